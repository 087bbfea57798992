/*
 * Builds the HTML of the framed output: a class page split into a body and a trailer, plus one
 * page per member function and member variable. Each builder picks one of two forms. When the
 * workspace turns documentation comments on, text comes from RecordDoc and CDocHtml, with links
 * made by DocLinker at the page's folder depth. Otherwise it comes from the record's line comment
 * through AuthoredHtml and from generated phrases. Every fixed piece of markup comes from a
 * CFramedStyle, which EncodeFramedStyle can re-encode for a code page before the writers use it.
 */
#include "htmlgen/FramedPages.h"

#include "htmlgen/AuthoredText.h"
#include "htmlgen/DocCommentHtml.h"
#include "htmlgen/FileNames.h"
#include "htmlgen/LocalTexts.h"
#include "htmlgen/PageCommon.h"
#include "htmlgen/PhraseTables.h"
#include "model/WorkSpaceObj.h"

namespace tolvane {

namespace {

// Only the style's language is used; the brief or its fallback is chosen by DocBriefRun.
std::string BriefRun(const CFramedStyle& style, const std::string& docComment,
                     const std::string& comment) {
    return DocBriefRun(docComment, comment, style.m_nLanguage);
}

// The labelled paragraphs (note, warning, deprecated ...) in the order written.
std::string LabelledParagraphs(const CFramedStyle& style, const CDocComment& doc,
                               const CDocHtml& html, std::string_view open,
                               std::string_view close) {
    // Each label's text is looked up by m_nLabel in the function page style's label list. This
    // holds for class and variable pages too, since only that list exists.
    std::string out;
    for (const CDocLabelled& l : doc.m_lstLabelled)
        out += style.m_function.m_lstLabels[l.m_nLabel] + html.Blocks(l.m_text, open, close);
    return out;
}

// With docs on, the description is the brief run, falling back to the generated remark phrase when
// it is empty. The early return keeps the line-comment path below for docs off only.
void AppendFunctionEntry(std::string& out, const CFramedStyle& style, const CFileObj& cls,
                         const CMemberFunctionObj& fn, bool docs) {
    const CClassPageStyle& s = style.m_class;
    out += "<p class=\"dt\"><b>" + s.m_strEntryFont;
    if (fn.m_bVirtual)
        out += "virtual ";
    out += HtmlEscape(fn.m_strReturnType);
    // MemberFunctionHref takes the page name, so the link follows the same naming as the member
    // page files.
    out += "</font></b> <a href=\"" + MemberFunctionHref(fn.m_strPageName) + "\">";
    out += HtmlEscape(fn.m_strName);
    out += "</a><b>\n(" + JoinParameters(fn.m_lstParameters) + ")</b></p> \n";
    if (fn.m_bStatic)
        out +=
            s.m_strStaticFunctionOpen + HtmlEscape(cls.m_strClassName) + s.m_strStaticFunctionClose;
    if (docs) {
        const std::string brief = BriefRun(style, fn.m_strDocComment, fn.m_strComment);
        out += brief.empty() ? FindRemarkPhrase(style.m_nLanguage, PhraseForm::ClassPage,
                                                fn.m_strName, cls.m_strClassName)
                             : brief + "\n";
        return;
    }
    if (fn.m_strComment.empty())
        out += FindRemarkPhrase(style.m_nLanguage, PhraseForm::ClassPage, fn.m_strName,
                                cls.m_strClassName);
    else
        out += AuthoredHtml(fn.m_strComment) + "\n";
}

// Private members put one blank before an author's text (brief or line comment) but not before a
// generated type phrase.
void AppendVariableEntry(std::string& out, const CFramedStyle& style, const CFileObj& cls,
                         const CVariableObj& var, bool docs) {
    const CClassPageStyle& s = style.m_class;
    out += "<p class=\"dt\"><b>" + s.m_strEntryFont + HtmlEscape(var.m_strType) + "</font></b> " +
           s.m_strEntryFont + "<a href=\"" + MemberVariableHref(var.m_strPageName) + "\">" +
           HtmlEscape(var.m_strName) + "</font></a></p> \n";
    if (var.m_bStatic)
        out +=
            s.m_strStaticVariableOpen + HtmlEscape(cls.m_strClassName) + s.m_strStaticVariableClose;
    if (docs) {
        const std::string brief = BriefRun(style, var.m_strDocComment, var.m_strComment);
        if (brief.empty())
            out += FindTypePhrase(style.m_nLanguage, PhraseForm::ClassPage, var.m_strType);
        else
            out += (var.m_nAccess == ACCESS_PRIVATE ? " " : "") + brief + "\n";
        return;
    }
    if (var.m_strComment.empty())
        out += FindTypePhrase(style.m_nLanguage, PhraseForm::ClassPage, var.m_strType);
    else if (var.m_nAccess == ACCESS_PRIVATE)
        out += " " + AuthoredHtml(var.m_strComment) + "\n";
    else
        out += AuthoredHtml(var.m_strComment) + "\n";
}

// The sections in the order public, protected, private; each headed only when it has members.
template <typename Member, typename AppendEntry>
void AppendSections(std::string& out, const std::vector<std::unique_ptr<Member>>& members,
                    const std::string (&headings)[3], bool (*documented)(const CWorkSpaceObj&, int),
                    const CWorkSpaceObj& ws, AppendEntry append) {
    // Sections always come in the order public, protected, private. A section whose access the
    // workspace leaves undocumented is skipped whole. The headed flag writes the heading once,
    // before the first matching member, so an access with no members gets no heading.
    for (int access : {ACCESS_PUBLIC, ACCESS_PROTECTED, ACCESS_PRIVATE}) {
        if (!documented(ws, access))
            continue;
        bool headed = false;
        for (const auto& member : members) {
            if (member->m_nAccess != access)
                continue;
            if (!headed) {
                out += headings[AccessIndex(access)];
                headed = true;
            }
            append(*member);
        }
    }
}

// Links are relative to a member page inside the class folder. Example: class "A" links
// "../A.htm", and the root pages are two levels up.
std::string FunctionFooter(const CFunctionPageStyle& s, const CFileObj& cls) {
    const std::string& f = s.m_strFooterFont;
    return "<P><a href=\"../" + HtmlEscape(SanitizeFileName(cls.m_strClassName)) + ".htm\"><b>" +
           f + HtmlEscape(cls.m_strClassName) +
           " Overview</font></b></a><b>|</b><a href=\"../../Index.htm\"><b>" + f +
           " Base Class Members</font></b></a><b> |&nbsp; </b><a "
           "href=\"../../Hierarchy_Chart.htm\"><b>" +
           f + " Hierarchy Chart </font></b></a></P>\n";
}

std::string VariableFooter(const CVariablePageStyle& s, const CFileObj& cls) {
    const std::string& f = s.m_strFont;
    const std::string classHref = "../" + HtmlEscape(SanitizeFileName(cls.m_strClassName)) + ".htm";
    return "<P><a href=\"" + classHref + "\"><b>" + f + " " + HtmlEscape(cls.m_strClassName) +
           " Overview </font></b></a><b>|</b><a href=\"../../Index.htm\"><b>" + f +
           " Base Class Members </font></b></a><b> |&nbsp; </b><a "
           "href=\"../../Hierarchy_Chart.htm\"><b>" +
           f + " Hierarchy Chart</font></b></a></P>\n";
}

// An entry of a parameter, exception or return value list: its name, then the author's text.
std::string DocEntry(const CFunctionPageStyle& s, const CDocHtml& html, const std::string& name,
                     const CDocEntry& entry) {
    // The name goes in unescaped. Callers pass either escaped text or Inline output, so markup
    // written in a retval or exception name survives. A direction such as "in" shows as " [in]".
    std::string out = s.m_strParameterOpen + name + "</I>";
    if (!entry.m_strDirection.empty())
        out += " [" + HtmlEscape(entry.m_strDirection) + "]";
    return out + "</P>\n" + html.Blocks(entry.m_text, s.m_strDocOpen, s.m_strDocClose);
}

// The member function page with the author's documentation comment: the description after
// the signature, the author's texts for parameters, return value and exceptions (generated
// phrases only where the author wrote none), the details as remarks, labelled paragraphs and
// the see-also entries.
std::string WriteDocFunctionPage(const CFramedStyle& style, const CFileObj& cls,
                                 const CMemberFunctionObj& fn, const CWorkSpaceObj& ws) {
    // DocLinker depth 2 matches the member page's place: class folder, then member functions
    // folder.
    const CFunctionPageStyle& s = style.m_function;
    const int language = style.m_nLanguage;
    const CDocComment doc = RecordDoc(fn.m_strDocComment, fn.m_strComment, language);
    const CDocHtml html(IsDoubleByteLanguage(language), DocLinker(ws, cls, 2));
    const std::string cl = HtmlEscape(cls.m_strClassName);
    const std::string name = HtmlEscape(fn.m_strName);
    std::string out = PageHead(style.m_strCharset, HtmlEscape(fn.m_strPageName));

    out += s.m_strTitleOpen + "<a name=\"" + cl + "__" + name + "\"></a>" + cl + "::" + name +
           "</font></h1>\n";
    out += FunctionSignature(cls, fn);
    out += html.Blocks(doc.m_brief, s.m_strDocOpen, s.m_strDocClose);

    const int access = AccessIndex(fn.m_nAccess);
    // An access that AccessIndex gives a negative index for writes no access line, and the index
    // guards the lookups in the style's access lists.
    if (access >= 0)
        out += s.m_strAccessOpen + s.m_lstAccessStart[access] + cl + s.m_lstAccessEnd[access];
    if (fn.m_bVirtual)
        out += s.m_strVirtual;
    if (fn.m_bStatic)
        out += s.m_strStatic;
    out += s.m_strDefinedOpen + HtmlEscape(fn.m_strSourceFile) + "</P>\n";

    out += s.m_strReturnHeading;
    // The generated return phrase is written only when the author wrote neither a returns text nor
    // any retval entry. Otherwise the author's texts follow the heading.
    if (doc.m_returns.empty() && doc.m_lstRetvals.empty())
        out += FindReturnPhrase(language, fn.m_strReturnType);
    out += html.Blocks(doc.m_returns, s.m_strDocOpen, s.m_strDocClose);
    for (const CDocEntry& r : doc.m_lstRetvals)
        out += DocEntry(s, html, html.Inline(r.m_strName), r);

    out += s.m_strParameterHeading;
    // Parameters follow the declaration, not the comment. A documented name that matches no
    // declared parameter is not shown. A matching entry with empty text counts as undocumented and
    // gets the generated phrase.
    for (const std::string& parameter : fn.m_lstParameters) {
        if (const CDocEntry* p = doc.FindParam(ParameterName(parameter)); p && !p->m_text.empty()) {
            out += DocEntry(s, html, HtmlEscape(parameter), *p);
        } else {
            out += s.m_strParameterOpen + HtmlEscape(parameter) + "</I></P>\n";
            out += FindParameterPhrase(language, parameter);
        }
    }
    // Template parameter and exception sections, heading included, appear only when the comment
    // has entries, unlike the return, parameter and remarks headings, which are always written.
    if (!doc.m_lstTemplateParams.empty()) {
        out += s.m_strTemplateParameterHeading;
        for (const CDocEntry& t : doc.m_lstTemplateParams)
            out += DocEntry(s, html, HtmlEscape(t.m_strName), t);
    }
    if (!doc.m_lstThrows.empty()) {
        out += s.m_strExceptionsHeading;
        for (const CDocEntry& t : doc.m_lstThrows)
            out += DocEntry(s, html, html.Inline(t.m_strName), t);
    }

    out += s.m_strRemarksHeading;
    // The details become the remarks only when HasDescription holds; otherwise the generated
    // remark phrase stands in.
    if (doc.HasDescription())
        out += html.Blocks(doc.m_details, s.m_strDocOpen, s.m_strDocClose);
    else
        out += FindRemarkPhrase(language, PhraseForm::MemberPage, fn.m_strName, cls.m_strClassName);
    out += LabelledParagraphs(style, doc, html, s.m_strDocOpen, s.m_strDocClose);
    out += s.m_strSeeAlso;
    out += html.SeeAlso(doc.m_seeAlso, s.m_strDocOpen, s.m_strDocClose);
    out += FunctionFooter(s, cls);
    out += kMemberPageTail;
    return out;
}

// The member variable page with the author's description in place of the generated one.
std::string WriteDocVariablePage(const CFramedStyle& style, const CFileObj& cls,
                                 const CVariableObj& var, const CWorkSpaceObj& ws) {
    // Brief and details both follow the declaration line in the same paragraph form. The generated
    // type phrase is added after the access line only when HasDescription is false.
    const CVariablePageStyle& s = style.m_variable;
    const int language = style.m_nLanguage;
    const CDocComment doc = RecordDoc(var.m_strDocComment, var.m_strComment, language);
    const CDocHtml html(IsDoubleByteLanguage(language), DocLinker(ws, cls, 2));
    const std::string& f = s.m_strFont;
    const std::string cl = HtmlEscape(cls.m_strClassName);
    const std::string name = HtmlEscape(var.m_strName);
    const std::string classHref = "../" + HtmlEscape(SanitizeFileName(cls.m_strClassName)) + ".htm";
    const std::string open = "<p>" + f, close = "</font></p>\n";
    std::string out = PageHead(style.m_strCharset, HtmlEscape(var.m_strPageName));

    out += s.m_strTitleOpen + cl + "::" + name + "</font></h1>\n";
    out += "<p><b>" + f + HtmlEscape(var.m_strType) + "</font></b>  <a href=\"" + classHref +
           "\">" + f + cl + "</font></a><b>" + f + "::" + name + "</font></b></p>  \n";
    out += html.Blocks(doc.m_brief, open, close);
    out += html.Blocks(doc.m_details, open, close);

    const int access = AccessIndex(var.m_nAccess);
    // The access line opens its own indented paragraph; the rest of that line comes from the
    // style's access texts.
    if (access >= 0)
        out += "<p class=\"indent\">" + f + s.m_lstAccessStart[access] + cl + s.m_lstAccessEnd[access];
    if (!doc.HasDescription())
        out += FindTypePhrase(language, PhraseForm::MemberPage, var.m_strType);
    out += LabelledParagraphs(style, doc, html, open, close);
    if (var.m_bStatic)
        out += s.m_strStatic;
    out += s.m_strDefinedOpen + HtmlEscape(var.m_strHeaderFile) + "</font></P>\n";
    out += s.m_strSeeAlso;
    out += html.SeeAlso(doc.m_seeAlso, open, close);
    out += VariableFooter(s, cls);
    out += kMemberPageTail;
    return out;
}

} // namespace

// Works on a copy; the UTF-8 style passed in is unchanged. Only the listed texts are re-encoded,
// so a style field missing from these lists is copied as UTF-8.
CFramedStyle EncodeFramedStyle(const CFramedStyle& utf8, const char* codePage) {
    CFramedStyle out = utf8;
    auto encode = [&](std::string& text) { text = EncodeFixedText(text, codePage); };
    auto encodeAll = [&](std::string(&texts)[3]) {
        for (std::string& text : texts)
            encode(text);
    };
    encode(out.m_strCharset);

    CClassPageStyle& c = out.m_class;
    for (std::string* text :
         {&c.m_strTitleOpen, &c.m_strTitleClose, &c.m_strDeclarationOpen, &c.m_strDerivedOpen,
          &c.m_strDerivedMiddle, &c.m_strDerivedClose, &c.m_strStandaloneOpen,
          &c.m_strStandaloneClose, &c.m_strCommentOpen, &c.m_strDefinedOpen, &c.m_strMemberHeadings,
          &c.m_strEntryFont, &c.m_strStaticFunctionOpen, &c.m_strStaticFunctionClose,
          &c.m_strDataHeading, &c.m_strStaticVariableOpen, &c.m_strStaticVariableClose,
          &c.m_strSeeAlso, &c.m_strNavigation})
        encode(*text);
    // The three-entry lists are indexed by AccessIndex elsewhere, so every entry is encoded.
    encodeAll(c.m_lstFunctionHeadings);
    encodeAll(c.m_lstVariableHeadings);

    CFunctionPageStyle& f = out.m_function;
    for (std::string* text :
         {&f.m_strTitleOpen, &f.m_strAccessOpen, &f.m_strVirtual, &f.m_strStatic,
          &f.m_strDefinedOpen, &f.m_strReturnHeading, &f.m_strParameterHeading,
          &f.m_strParameterOpen, &f.m_strRemarksHeading, &f.m_strSeeAlso, &f.m_strFooterFont,
          &f.m_strTemplateParameterHeading, &f.m_strExceptionsHeading, &f.m_strDocOpen,
          &f.m_strDocClose})
        encode(*text);
    // The label list is encoded whatever its length, since LabelledParagraphs indexes it by the
    // comment's label numbers.
    for (std::string& text : f.m_lstLabels)
        encode(text);
    encodeAll(f.m_lstAccessStart);
    encodeAll(f.m_lstAccessEnd);

    CVariablePageStyle& v = out.m_variable;
    for (std::string* text :
         {&v.m_strTitleOpen, &v.m_strFont, &v.m_strStatic, &v.m_strDefinedOpen, &v.m_strSeeAlso})
        encode(*text);
    encodeAll(v.m_lstAccessStart);
    encodeAll(v.m_lstAccessEnd);
    encodeAll(v.m_lstAccessEndAfterComment);
    return out;
}

// The declaration line uses BaseNameHtml of m_strBaseClass, but only when m_lstBaseClasses is
// non-empty. The page ends with the see-also heading; its entries come from
// WriteFramedClassPageTrailer.
std::string WriteFramedClassPage(const CFramedStyle& style, const CWorkSpaceObj& ws,
                                 const CFileObj& cls) {
    const CClassPageStyle& s = style.m_class;
    const std::string cl = HtmlEscape(cls.m_strClassName);
    const std::string base = BaseNameHtml(ws, cls.m_strBaseClass);
    std::string out = PageHead(style.m_strCharset, cl);

    out += s.m_strTitleOpen + "<a name=\"" + cl + "\"></a>" + cl + s.m_strTitleClose;
    out += ChartImageLine(ws, cls);

    if (!cls.m_lstBaseClasses.empty())
        out += s.m_strDeclarationOpen + cl + ": public " + base + "</font></b></p> \n";
    else
        out += "<p><b>class " + cl + "</b></p> \n";

    // With docs off, doc stays default-built, so its brief is empty and the generated derived or
    // standalone sentence is written.
    const bool docs = ws.m_bDocComments != 0;
    CDocComment doc;
    if (docs)
        doc = RecordDoc(cls.m_strDocComment, cls.m_strComment, style.m_nLanguage);
    // Depth 1 because the class page sits in its class folder, one below the output root.
    const CDocHtml html(IsDoubleByteLanguage(style.m_nLanguage), DocLinker(ws, cls, 1));
    // The author's brief is the class's description, in place of the sentence made up for it.
    if (!doc.m_brief.empty())
        out += s.m_strCommentOpen + html.Run(doc.m_brief) + "</font></p>\n";
    else if (!cls.m_strBaseClass.empty())
        out += s.m_strDerivedOpen + cl + s.m_strDerivedMiddle + base + s.m_strDerivedClose;
    else
        out += s.m_strStandaloneOpen + cl + s.m_strStandaloneClose;

    // With docs on, the line comment is not written on its own; RecordDoc already takes it as the
    // fallback when there is no documentation comment.
    if (docs) {
        out += html.Blocks(doc.m_details, s.m_strCommentOpen, "</font></p>\n");
        out += LabelledParagraphs(style, doc, html, s.m_strCommentOpen, "</font></p>\n");
    } else if (!cls.m_strComment.empty()) {
        out += s.m_strCommentOpen + AuthoredHtml(cls.m_strComment) + "</font></p>\n";
    }

    out += s.m_strDefinedOpen + HtmlEscape(cls.m_strHeaderFile) + "</font></p> \n";
    out += IncludeLine(cls);
    out += s.m_strMemberHeadings;

    AppendSections(out, cls.m_lstFunctions, s.m_lstFunctionHeadings, IsFunctionAccessDocumented, ws,
                   [&](const CMemberFunctionObj& fn) { AppendFunctionEntry(out, style, cls, fn, docs); });
    // The data heading is written even when no variable section follows.
    out += s.m_strDataHeading;
    AppendSections(out, cls.m_lstVariables, s.m_lstVariableHeadings, IsVariableAccessDocumented, ws,
                   [&](const CVariableObj& var) { AppendVariableEntry(out, style, cls, var, docs); });

    out += s.m_strSeeAlso;
    return out;
}

// The class comment is parsed again here rather than shared with WriteFramedClassPage. The entries
// go under the see-also heading that the class page body ended with, followed by the base class
// lines, navigation and page tail.
std::string WriteFramedClassPageTrailer(const CFramedStyle& style, const CWorkSpaceObj& ws,
                                        const CFileObj& cls) {
    std::string seeAlso;
    if (ws.m_bDocComments) {
        const CDocComment doc = RecordDoc(cls.m_strDocComment, cls.m_strComment, style.m_nLanguage);
        seeAlso = CDocHtml(IsDoubleByteLanguage(style.m_nLanguage), DocLinker(ws, cls, 1))
                      .SeeAlso(doc.m_seeAlso, "<P>", "</P>\n");
    }
    return seeAlso + BaseClassLines(ws, cls) + style.m_class.m_strNavigation + PageTail();
}

// A null workspace always gives the generated page, since the doc comment form needs the workspace
// for RecordDoc's links.
std::string WriteFramedFunctionPage(const CFramedStyle& style, const CFileObj& cls,
                                    const CMemberFunctionObj& fn, const CWorkSpaceObj* ws) {
    if (ws && ws->m_bDocComments)
        return WriteDocFunctionPage(style, cls, fn, *ws);
    const CFunctionPageStyle& s = style.m_function;
    const std::string cl = HtmlEscape(cls.m_strClassName);
    const std::string name = HtmlEscape(fn.m_strName);
    std::string out = PageHead(style.m_strCharset, HtmlEscape(fn.m_strPageName));

    out += s.m_strTitleOpen + "<a name=\"" + cl + "__" + name + "\"></a>" + cl + "::" + name +
           "</font></h1>\n";
    out += FunctionSignature(cls, fn);

    const int access = AccessIndex(fn.m_nAccess);
    if (access >= 0) {
        out += s.m_strAccessOpen;
        // The author's line comment leads the access line, followed by a comma and then the access
        // text.
        if (!fn.m_strComment.empty())
            out += AuthoredHtml(fn.m_strComment) + ",";
        out += s.m_lstAccessStart[access] + cl + s.m_lstAccessEnd[access];
    }
    if (fn.m_bVirtual)
        out += s.m_strVirtual;
    if (fn.m_bStatic)
        out += s.m_strStatic;

    out += s.m_strDefinedOpen + HtmlEscape(fn.m_strSourceFile) + "</P>\n";

    out += s.m_strReturnHeading;
    out += FindReturnPhrase(style.m_nLanguage, fn.m_strReturnType);

    out += s.m_strParameterHeading;
    for (const std::string& parameter : fn.m_lstParameters) {
        out += s.m_strParameterOpen + HtmlEscape(parameter) + "</I></P>\n";
        out += FindParameterPhrase(style.m_nLanguage, parameter);
    }

    out += s.m_strRemarksHeading;
    out += FindRemarkPhrase(style.m_nLanguage, PhraseForm::MemberPage, fn.m_strName,
                            cls.m_strClassName);
    out += s.m_strSeeAlso;

    // Same markup as FunctionFooter builds, so a change to one should go to both.
    const std::string& f = s.m_strFooterFont;
    out += "<P><a href=\"../" + HtmlEscape(SanitizeFileName(cls.m_strClassName)) + ".htm\"><b>" +
           f + cl + " Overview</font></b></a><b>|</b><a href=\"../../Index.htm\"><b>" + f +
           " Base Class Members</font></b></a><b> |&nbsp; </b><a "
           "href=\"../../Hierarchy_Chart.htm\"><b>" +
           f + " Hierarchy Chart </font></b></a></P>\n";

    out += kMemberPageTail;
    return out;
}

// A null workspace, or one with doc comments off, gives this generated page.
std::string WriteFramedVariablePage(const CFramedStyle& style, const CFileObj& cls,
                                    const CVariableObj& var, const CWorkSpaceObj* ws) {
    if (ws && ws->m_bDocComments)
        return WriteDocVariablePage(style, cls, var, *ws);
    const CVariablePageStyle& s = style.m_variable;
    const std::string& f = s.m_strFont;
    const std::string cl = HtmlEscape(cls.m_strClassName);
    const std::string name = HtmlEscape(var.m_strName);
    const std::string classHref = "../" + HtmlEscape(SanitizeFileName(cls.m_strClassName)) + ".htm";
    std::string out = PageHead(style.m_strCharset, HtmlEscape(var.m_strPageName));

    out += s.m_strTitleOpen + cl + "::" + name + "</font></h1>\n";
    out += "<p><b>" + f + HtmlEscape(var.m_strType) + "</font></b>  <a href=\"" + classHref +
           "\">" + f + cl + "</font></a><b>" + f + "::" + name + "</font></b></p>  \n";

    const int access = AccessIndex(var.m_nAccess);
    if (access >= 0) {
        out += "<p class=\"indent\">" + f;
        // With a line comment, the access line ends with m_lstAccessEndAfterComment instead of
        // m_lstAccessEnd, to fit the comment and comma before it.
        if (var.m_strComment.empty())
            out += s.m_lstAccessStart[access] + cl + s.m_lstAccessEnd[access];
        else
            out += AuthoredHtml(var.m_strComment) + "," + s.m_lstAccessStart[access] + cl +
                   s.m_lstAccessEndAfterComment[access];
    }

    out += FindTypePhrase(style.m_nLanguage, PhraseForm::MemberPage, var.m_strType);
    if (var.m_bStatic)
        out += s.m_strStatic;
    out += s.m_strDefinedOpen + HtmlEscape(var.m_strHeaderFile) + "</font></P>\n";
    out += s.m_strSeeAlso;

    // Same markup as VariableFooter builds, so a change to one should go to both.
    out += "<P><a href=\"" + classHref + "\"><b>" + f + " " + cl +
           " Overview </font></b></a><b>|</b><a href=\"../../Index.htm\"><b>" + f +
           " Base Class Members </font></b></a><b> |&nbsp; </b><a "
           "href=\"../../Hierarchy_Chart.htm\"><b>" +
           f + " Hierarchy Chart</font></b></a></P>\n";

    out += kMemberPageTail;
    return out;
}

} // namespace tolvane
