/*
 * Builds the Traditional Chinese (Big5) pages with its own writers instead of a framed style: the
 * class page and its trailer, the member function and variable pages, and the index. All fixed
 * text comes from kTextsUtf8, converted to Big5 once through Texts(). The writers index it by Text
 * enumerators, and access sentences pick their ending by offset from the public entry. The
 * workspace overloads read the record's comments with RecordDoc and render them through CDocHtml.
 * When m_bDocComments is off, they fall back to the plain writers. PrepareTraditionalTexts runs
 * the conversions ahead of the first page.
 */
#include "htmlgen/PagesGb5.h"

#include <iterator>

#include "htmlgen/ApiPages.h"
#include "htmlgen/AuthoredText.h"
#include "htmlgen/DocCommentHtml.h"
#include "htmlgen/FileNames.h"
#include "htmlgen/LocalTexts.h"
#include "htmlgen/PageCommon.h"
#include "htmlgen/PhraseTables.h"
#include "model/WorkSpaceObj.h"

namespace tolvane {

namespace {

// Passed to every PageHead in this file.
constexpr const char* kCharset = "big5";

// The fixed texts, written here in UTF-8; the pages get their Big5 bytes, made on first use.
enum Text {
    // Each enumerator is the position of its text in kTextsUtf8, so the two lists must keep the
    // same order.
    kClassTitle,
    kDerivedOpen,
    kDerivedMiddle,
    kDerivedClose,
    kStandaloneClose,
    kDefinedIn,
    kFunctionsHeading,
    kVariablesHeading,
    kSeeAlsoHeading,
    kFunctionIs,
    // These three must stay consecutive, public then protected then private, because AccessEnd
    // reaches them as kFunctionPublic plus an offset.
    kFunctionPublic,
    kFunctionProtected,
    kFunctionPrivate,
    kFunctionVirtual,
    kFunctionStatic,
    kVariableIs,
    // The same consecutive order is needed here, reached from kVariablePublic.
    kVariablePublic,
    kVariableProtected,
    kVariablePrivate,
    kVariableStatic,
    kFunctionDefinedIn,
    kReturnHeading,
    kParameterHeading,
    kRemarksHeading,
    kRemarksClose,
    kSeeAlso,
    kIndexHeading,
    kIndexDerived,
    kIndexDerivedClose,
    kIndexDefinedIn,
    kTemplateParameterHeading,
    kExceptionsHeading,
    kNoteHeading, // the labels in CDocLabelled::Label order
    kWarningHeading,
    kDeprecatedHeading,
    kSinceHeading,
    kPreHeading,
    kPostHeading,
    // A count sentinel with no text of its own.
    kTextCount,
};
// Many entries are sentence fragments. For example, kFunctionIs is followed by the escaped class
// name and then one of the access endings.
const char* const kTextsUtf8[] = {
    "<h1><a name=\"secbrowseeditbase\"></a>類別名:",
    "<p>類別",
    "是從類別",
    "繼承下來的一個類別</p>\n",
    "是一個獨立的類別.</p>\n",
    "<p>定義文件: ",
    "<h1>類別物件列表</h1>\n<h1>成員函數: </h1>\n",
    "<h1>成員變數:</h1>\n",
    "<h4>參見</h4>  \n",
    "此函數是類別",
    "的一個公有成員函數，您可以直接訪問此函數，",
    "的一個保護成員函數，您可以在繼承類別或者友元類別中訪問此函數，",
    "的一個私有成員函數，您不能直接訪問此函數，",
    "的虛擬函數，您可以在必要時直接重載此函數來實現您自己的功能，",
    "此函數是靜態成員函數.",
    "此變數是類別",
    "的一個公有成員變數，您可以直接訪問此變數，",
    "的一個保護成員變數，您可以在繼承類別或者友元類別中訪問此變數，",
    "的一個私有成員變數，您可以通過外部接口函數訪問此變數，",
    "<p>此變數是靜態成員變數.</p>  \n",
    "<P>定義文件: ",
    "<P><B>返回值</B></P>\n",
    "<P><B>參數</B></P>\n",
    "<P><B>注釋</B></P>\n",
    "您可以根據需要調用此函數.</P>\n",
    "<P><B>參見</B></P>\n",
    "<h1>類別庫基本類別列表</h1>\n",
    "<p class=\"indent\">此類別是從類別",
    "繼承下來的</p> \n",
    "<p class=\"indent\">定義文件:</b>",
    "<P><B>模板參數</B></P>\n",
    "<P><B>異常</B></P>\n",
    "<P><B>注意</B></P>\n",
    "<P><B>警告</B></P>\n",
    "<P><B>已過時</B></P>\n",
    "<P><B>始於</B></P>\n",
    "<P><B>前置條件</B></P>\n",
    "<P><B>後置條件</B></P>\n",
};
// Adding an enumerator without a text, or a text without an enumerator, stops the build here.
static_assert(std::size(kTextsUtf8) == kTextCount);

// The first call converts every text. If the conversion throws, the static stays uninitialized and
// the next call tries again.
const CLocalTexts& Texts() {
    static const CLocalTexts texts(kTextsUtf8, kPageCodeBig5);
    return texts;
}

// The end of an access sentence: `first` is the public text, followed by the protected and
// the private one. Empty for an unknown access code.
const std::string& AccessEnd(Text first, int access) {
    // A static empty string lets the function return a reference even for an unknown access code.
    static const std::string none;
    // A negative index means the access code is unknown. Otherwise the offset is added to first;
    // for example, an offset of 2 from kFunctionPublic selects kFunctionPrivate.
    const int index = AccessIndex(access);
    return index < 0 ? none : Texts()[first + index];
}

// A member's brief under its entry, when the project shows documentation comments.
std::string BriefLine(bool docs, const std::string& docComment, const std::string& comment) {
    // Without documentation comments, no brief line is written at all.
    if (!docs)
        return std::string();
    const std::string brief = DocBriefRun(docComment, comment, LANGUAGE_GB5);
    // An empty brief is returned as it is, so no empty paragraph appears.
    return brief.empty() ? brief : "<p class=\"indent\">" + brief + "</p> \n";
}

// Writes each labelled block, in list order, under the heading found at kNoteHeading plus its
// m_nLabel.
std::string Labelled(const CDocComment& doc, const CDocHtml& html) {
    std::string out;
    for (const CDocLabelled& l : doc.m_lstLabelled)
        out += Texts()[kNoteHeading + l.m_nLabel] + html.Blocks(l.m_text);
    return out;
}

// Writes one member function entry in this order: the return type, the linked name and the joined
// parameters, then the brief, the access sentence, and the virtual and static sentences when they
// apply.
void AppendFunctionEntry(std::string& out, const CFileObj& cls, const CMemberFunctionObj& fn,
                         bool docs) {
    const CLocalTexts& t = Texts();
    const std::string cl = HtmlEscape(cls.m_strClassName);
    out += "<p class=\"dt\"><b>" + HtmlEscape(fn.m_strReturnType) + "</b> <a href=\"" +
           MemberFunctionHref(fn.m_strPageName) + "\">" + HtmlEscape(fn.m_strName) + "</a><b>\n(" +
           JoinParameters(fn.m_lstParameters) + ")</b></p> \n";
    out += BriefLine(docs, fn.m_strDocComment, fn.m_strComment);
    // For an unknown access code the ending is empty, so the sentence keeps only its opening and
    // the class name. The member pages instead leave this sentence out.
    out += "<p class=\"indent\">" + t[kFunctionIs] + cl + AccessEnd(kFunctionPublic, fn.m_nAccess) +
           "</p> \n";
    if (fn.m_bVirtual)
        out += "<p class=\"indent\">" + t[kFunctionIs] + cl + t[kFunctionVirtual] + "</p> \n";
    if (fn.m_bStatic)
        out += "<p class=\"indent\">" + t[kFunctionStatic] + "</p> \n";
}

void AppendVariableEntry(std::string& out, const CFileObj& cls, const CVariableObj& var,
                         bool docs) {
    const CLocalTexts& t = Texts();
    out += "<p class=\"dt\"><b>" + HtmlEscape(var.m_strType) + "</b> <a href=\"" +
           MemberVariableHref(var.m_strPageName) + "\">" + HtmlEscape(var.m_strName) +
           "</a></p> \n";
    out += BriefLine(docs, var.m_strDocComment, var.m_strComment);
    // The variable entry has no parameter list and no virtual or static lines. It writes only the
    // brief and the access sentence.
    out += "<p class=\"indent\">" + t[kVariableIs] + HtmlEscape(cls.m_strClassName) +
           AccessEnd(kVariablePublic, var.m_nAccess) + "</p> \n";
}

// The index's entries of the given classes.
std::string ClassEntriesGb5(const CWorkSpaceObj& ws, const std::vector<const CFileObj*>& classes) {
    // Index entries here are paragraphs rather than table rows. Each one gives the linked class,
    // its base class and its header file.
    const CLocalTexts& t = Texts();
    std::string out;
    for (const CFileObj* cls : classes) {
        out += "<p class=\"dt\">" + ClassIndexLink(*cls) + "<b>\n";
        out += t[kIndexDerived] + BaseNameHtml(ws, cls->m_strBaseClass) + t[kIndexDerivedClose];
        out += t[kIndexDefinedIn] + HtmlEscape(cls->m_strHeaderFile) + "</p> \n<b>\n";
    }
    return out;
}

} // namespace

std::string WriteClassPageGb5(const CWorkSpaceObj& ws, const CFileObj& cls) {
    const CLocalTexts& t = Texts();
    const std::string cl = HtmlEscape(cls.m_strClassName);
    const std::string base = BaseNameHtml(ws, cls.m_strBaseClass);
    std::string out = PageHead(kCharset, cl);

    out += t[kClassTitle] + cl + "</h1> \n";
    // ChartImageLine comes before the declaration line.
    out += ChartImageLine(ws, cls);
    // The choice depends on whether m_lstBaseClasses is empty, while the shown base name comes
    // from m_strBaseClass through BaseNameHtml.
    if (!cls.m_lstBaseClasses.empty())
        out += "<p><b>class " + cl + ": public " + base + "</b></p> \n";
    else
        out += "<p><b>class " + cl + "</b></p> \n";
    const bool docs = ws.m_bDocComments != 0;
    // When docs is off, doc stays default-constructed. Its brief, details and labelled lists then
    // add nothing, and the fixed derived or standalone sentence is written.
    CDocComment doc;
    if (docs)
        doc = RecordDoc(cls.m_strDocComment, cls.m_strComment, LANGUAGE_GB5);
    const CDocHtml html(true, DocLinker(ws, cls, 1));
    // A documented brief replaces the derived sentence. Without one, a base class name selects the
    // derived wording, and no base name selects the standalone wording.
    if (!doc.m_brief.empty())
        out += "<p>" + html.Run(doc.m_brief) + "</p>\n";
    else if (!cls.m_strBaseClass.empty())
        out += t[kDerivedOpen] + cl + t[kDerivedMiddle] + base + t[kDerivedClose];
    else
        out += t[kDerivedOpen] + cl + t[kStandaloneClose];
    out += html.Blocks(doc.m_details) + Labelled(doc, html);
    out += t[kDefinedIn] + HtmlEscape(cls.m_strHeaderFile) + "</p> \n";
    out += IncludeLine(cls);

    // One list in declaration order; a member left out still leaves its "<b>" line.
    out += t[kFunctionsHeading];
    // IsFunctionDocumented decides per member, using the workspace settings.
    for (const auto& fn : cls.m_lstFunctions) {
        if (IsFunctionDocumented(ws, *fn))
            AppendFunctionEntry(out, cls, *fn, docs);
        out += "<b>\n";
    }
    out += t[kVariablesHeading];
    for (const auto& var : cls.m_lstVariables) {
        if (IsVariableDocumented(ws, *var))
            AppendVariableEntry(out, cls, *var, docs);
        out += "<b>\n";
    }
    // The page stops right after the see-also heading. WriteClassPageTrailerGb5 supplies what
    // comes after it.
    out += t[kSeeAlsoHeading];
    return out;
}

std::string WriteClassPageTrailerGb5(const CWorkSpaceObj& ws, const CFileObj& cls) {
    std::string seeAlso;
    // The class's comment is parsed again here, not handed over from WriteClassPageGb5. Without
    // documentation comments the see-also list stays empty.
    if (ws.m_bDocComments)
        seeAlso = CDocHtml(true, DocLinker(ws, cls, 1))
                      .SeeAlso(RecordDoc(cls.m_strDocComment, cls.m_strComment, LANGUAGE_GB5).m_seeAlso,
                               "<P>", "</P>\n");
    // The base-class lines and PageTail follow the see-also list.
    return seeAlso + BaseClassLines(ws, cls) + PageTail();
}

// In the plain function page, the return value, each parameter and the remarks all come from the
// phrase tables, looked up by return type, parameter text, and function and class name.
std::string WriteMemberFunctionPageGb5(const CFileObj& cls, const CMemberFunctionObj& fn) {
    const CLocalTexts& t = Texts();
    const std::string cl = HtmlEscape(cls.m_strClassName);
    const std::string name = HtmlEscape(fn.m_strName);
    std::string out = PageHead(kCharset, HtmlEscape(fn.m_strPageName));

    out += "<P><A name=" + name + "></A><B>" + cl + "::" + name + "</B></P>\n";
    out += FunctionSignature(cls, fn);
    // Unlike the index entry, this page leaves out the whole access sentence when the access code
    // is unknown.
    if (AccessIndex(fn.m_nAccess) >= 0)
        out += "<P>" + t[kFunctionIs] + cl + AccessEnd(kFunctionPublic, fn.m_nAccess) + "</P>  \n";
    if (fn.m_bVirtual)
        out += "<P>" + t[kFunctionIs] + cl + t[kFunctionVirtual] + "</P>  \n";
    if (fn.m_bStatic)
        out += "<p>" + t[kFunctionStatic] + "</p>  \n";
    out += t[kFunctionDefinedIn] + HtmlEscape(fn.m_strSourceFile) + "</P>\n";

    out += t[kReturnHeading] + FindReturnPhrase(LANGUAGE_GB5, fn.m_strReturnType);
    out += t[kParameterHeading];
    // Each parameter is shown as its escaped declaration text, followed by the phrase found for
    // it.
    for (const std::string& parameter : fn.m_lstParameters)
        out += "<P><I>" + HtmlEscape(parameter) + "</I></P>\n" +
               FindParameterPhrase(LANGUAGE_GB5, parameter);
    out +=
        t[kRemarksHeading] +
        FindRemarkPhrase(LANGUAGE_GB5, PhraseForm::MemberPage, fn.m_strName, cls.m_strClassName) +
        t[kRemarksClose];
    // kMemberPageTail closes the page.
    out += t[kSeeAlso] + kMemberPageTail;
    return out;
}

std::string WriteMemberFunctionPageGb5(const CWorkSpaceObj& ws, const CFileObj& cls,
                                       const CMemberFunctionObj& fn) {
    if (!ws.m_bDocComments)
        return WriteMemberFunctionPageGb5(cls, fn);
    const CLocalTexts& t = Texts();
    // Both the documentation comment and the plain comment are passed to RecordDoc.
    const CDocComment doc = RecordDoc(fn.m_strDocComment, fn.m_strComment, LANGUAGE_GB5);
    const CDocHtml html(true, DocLinker(ws, cls, 2));
    const std::string cl = HtmlEscape(cls.m_strClassName);
    const std::string name = HtmlEscape(fn.m_strName);
    std::string out = PageHead(kCharset, HtmlEscape(fn.m_strPageName));

    out += "<P><A name=" + name + "></A><B>" + cl + "::" + name + "</B></P>\n";
    out += FunctionSignature(cls, fn);
    // The brief comes before the access sentences, while the plain page has no brief.
    out += html.Blocks(doc.m_brief, "<P>", "</P>\n");
    if (AccessIndex(fn.m_nAccess) >= 0)
        out += "<P>" + t[kFunctionIs] + cl + AccessEnd(kFunctionPublic, fn.m_nAccess) + "</P>  \n";
    if (fn.m_bVirtual)
        out += "<P>" + t[kFunctionIs] + cl + t[kFunctionVirtual] + "</P>  \n";
    if (fn.m_bStatic)
        out += "<p>" + t[kFunctionStatic] + "</p>  \n";
    out += t[kFunctionDefinedIn] + HtmlEscape(fn.m_strSourceFile) + "</P>\n";

    // Renders one documented entry: the name in italics, then the direction in brackets when one
    // is present, then the text's blocks. For example, a direction of "in" on x gives "<P><I>x</I>
    // [in]</P>" followed by the text.
    auto entry = [&](const std::string& shown, const CDocEntry& e) {
        std::string line = "<P><I>" + shown + "</I>";
        if (!e.m_strDirection.empty())
            line += " [" + HtmlEscape(e.m_strDirection) + "]";
        return line + "</P>\n" + html.Blocks(e.m_text, "<P>", "</P>\n");
    };
    out += t[kReturnHeading];
    // The fixed return phrase is used only when the comment documents neither a return value nor
    // any retvals.
    if (doc.m_returns.empty() && doc.m_lstRetvals.empty())
        out += FindReturnPhrase(LANGUAGE_GB5, fn.m_strReturnType);
    out += html.Blocks(doc.m_returns, "<P>", "</P>\n");
    for (const CDocEntry& r : doc.m_lstRetvals)
        out += entry(html.Inline(r.m_strName), r);
    out += t[kParameterHeading];
    for (const std::string& parameter : fn.m_lstParameters) {
        // ParameterName reduces the declaration text to a name for FindParam. A parameter with no
        // match, or with empty text, falls back to the phrase table. Each declared parameter
        // appears once, in declaration order, so a documented name that matches no declared
        // parameter is not shown.
        if (const CDocEntry* p = doc.FindParam(ParameterName(parameter)); p && !p->m_text.empty())
            out += entry(HtmlEscape(parameter), *p);
        else
            out += "<P><I>" + HtmlEscape(parameter) + "</I></P>\n" +
                   FindParameterPhrase(LANGUAGE_GB5, parameter);
    }
    // The template parameter and exception headings appear only when their lists are non-empty.
    if (!doc.m_lstTemplateParams.empty()) {
        out += t[kTemplateParameterHeading];
        for (const CDocEntry& p : doc.m_lstTemplateParams)
            out += entry(HtmlEscape(p.m_strName), p);
    }
    if (!doc.m_lstThrows.empty()) {
        out += t[kExceptionsHeading];
        for (const CDocEntry& e : doc.m_lstThrows)
            out += entry(html.Inline(e.m_strName), e);
    }
    out += t[kRemarksHeading];
    // HasDescription chooses between the documented details and the fixed remark phrase with its
    // closing sentence.
    if (doc.HasDescription())
        out += html.Blocks(doc.m_details, "<P>", "</P>\n");
    else
        out += FindRemarkPhrase(LANGUAGE_GB5, PhraseForm::MemberPage, fn.m_strName,
                                cls.m_strClassName) +
               t[kRemarksClose];
    out += Labelled(doc, html);
    // The see-also heading is written even when the comment names nothing to see.
    out += t[kSeeAlso] + html.SeeAlso(doc.m_seeAlso, "<P>", "</P>\n") + kMemberPageTail;
    return out;
}

std::string WriteMemberVariablePageGb5(const CWorkSpaceObj& ws, const CFileObj& cls,
                                       const CVariableObj& var) {
    if (!ws.m_bDocComments)
        return WriteMemberVariablePageGb5(cls, var);
    const CLocalTexts& t = Texts();
    const CDocComment doc = RecordDoc(var.m_strDocComment, var.m_strComment, LANGUAGE_GB5);
    const CDocHtml html(true, DocLinker(ws, cls, 2));
    const std::string cl = HtmlEscape(cls.m_strClassName);
    const std::string name = HtmlEscape(var.m_strName);
    std::string out = PageHead(kCharset, HtmlEscape(var.m_strPageName));

    out += "<h1>" + cl + "::" + name + "</h1>\n";
    // Links back to the class page at "../" plus the sanitized class name plus ".htm".
    out += "<p><b>" + HtmlEscape(var.m_strType) + "</b>  <a href=\"../" +
           HtmlEscape(SanitizeFileName(cls.m_strClassName)) + ".htm\">" + cl + "</a><b>::" + name +
           "</b></p>  \n";
    // The brief and details come before the access sentence, the reverse of the function page's
    // order for the details.
    out += html.Blocks(doc.m_brief) + html.Blocks(doc.m_details);
    if (AccessIndex(var.m_nAccess) >= 0)
        out += "<p>" + t[kVariableIs] + cl + AccessEnd(kVariablePublic, var.m_nAccess) + "</p>  \n";
    // The type phrase serves as the description only when the comment has none.
    if (!doc.HasDescription())
        out += FindTypePhrase(LANGUAGE_GB5, PhraseForm::MemberPage, var.m_strType);
    out += Labelled(doc, html);
    // The static sentence follows the labelled blocks.
    if (var.m_bStatic)
        out += t[kVariableStatic];
    // This page uses the class page's kSeeAlsoHeading text, not the function page's kSeeAlso.
    out += t[kSeeAlsoHeading] + html.SeeAlso(doc.m_seeAlso, "<p>", "</p>\n") + kMemberPageTail;
    return out;
}

std::string WriteMemberVariablePageGb5(const CFileObj& cls, const CVariableObj& var) {
    const CLocalTexts& t = Texts();
    const std::string cl = HtmlEscape(cls.m_strClassName);
    const std::string name = HtmlEscape(var.m_strName);
    std::string out = PageHead(kCharset, HtmlEscape(var.m_strPageName));

    out += "<h1>" + cl + "::" + name + "</h1>\n";
    out += "<p><b>" + HtmlEscape(var.m_strType) + "</b>  <a href=\"../" +
           HtmlEscape(SanitizeFileName(cls.m_strClassName)) + ".htm\">" + cl + "</a><b>::" + name +
           "</b></p>  \n";
    if (AccessIndex(var.m_nAccess) >= 0)
        out += "<p>" + t[kVariableIs] + cl + AccessEnd(kVariablePublic, var.m_nAccess) + "</p>  \n";
    // Without documentation comments, the type phrase is always written.
    out += FindTypePhrase(LANGUAGE_GB5, PhraseForm::MemberPage, var.m_strType);
    if (var.m_bStatic)
        out += t[kVariableStatic];
    out += t[kSeeAlsoHeading] + kMemberPageTail;
    return out;
}

std::string WriteIndexPageGb5(const CWorkSpaceObj& ws) {
    const CLocalTexts& t = Texts();
    const std::string title = AuthoredHtml(ws.m_strTitle);
    std::string out = PageHead(kCharset, title);

    // An empty title gets the fixed "Help Title" heading.
    out += "<h1><a name=\"secbrowseeditbase\"></a>" +
           (ws.m_strTitle.empty() ? std::string("Help Title") : title) + "</h1> \n";
    out += "<p>" + AuthoredHtml(ws.m_strDescription) + "</p> \n";
    // This line stays English in the Big5 index.
    out += "<p><b>The <a href=\"Hierarchy_Chart.htm\">class hierarchy chart</a>details the class "
           "relationships in the class library.</b></p>\n";
    // ShowsApiPages chooses grouped sections filled through ClassEntriesGb5. Otherwise one heading
    // is followed by every class in m_lstClasses order.
    if (ShowsApiPages(ws)) {
        out += ApiIndexSections(ws, LANGUAGE_GB5, ClassEntriesGb5);
    } else {
        out += t[kIndexHeading];
        std::vector<const CFileObj*> classes;
        for (const auto& cls : ws.m_lstClasses)
            classes.push_back(cls.get());
        out += ClassEntriesGb5(ws, classes);
    }
    out += PageTail();
    return out;
}

// This form has no framed style, so only its phrase table and its fixed texts need warming.
void PrepareTraditionalTexts() {
    TraditionalPhrases();
    Texts();
}

} // namespace tolvane
