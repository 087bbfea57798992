#include "htmlgen/FramedPages.h"

#include "htmlgen/AuthoredText.h"
#include "htmlgen/FileNames.h"
#include "htmlgen/LocalTexts.h"
#include "htmlgen/PageCommon.h"
#include "htmlgen/PhraseTables.h"
#include "model/WorkSpaceObj.h"

namespace tolvane {

namespace {

void AppendFunctionEntry(std::string& out, const CFramedStyle& style, const CFileObj& cls,
                         const CMemberFunctionObj& fn) {
    const CClassPageStyle& s = style.m_class;
    out += "<p class=\"dt\"><b>" + s.m_strEntryFont;
    if (fn.m_bVirtual)
        out += "virtual ";
    out += HtmlEscape(fn.m_strReturnType);
    out += "</font></b> <a href=\"" + MemberFunctionHref(fn.m_strPageName) + "\">";
    out += HtmlEscape(fn.m_strName);
    out += "</a><b>\n(" + JoinParameters(fn.m_lstParameters) + ")</b></p> \n";
    if (fn.m_bStatic)
        out +=
            s.m_strStaticFunctionOpen + HtmlEscape(cls.m_strClassName) + s.m_strStaticFunctionClose;
    if (fn.m_strComment.empty())
        out += FindRemarkPhrase(style.m_nLanguage, PhraseForm::ClassPage, fn.m_strName,
                                cls.m_strClassName);
    else
        out += AuthoredHtml(fn.m_strComment) + "\n";
}

void AppendVariableEntry(std::string& out, const CFramedStyle& style, const CFileObj& cls,
                         const CVariableObj& var) {
    const CClassPageStyle& s = style.m_class;
    out += "<p class=\"dt\"><b>" + s.m_strEntryFont + HtmlEscape(var.m_strType) + "</font></b> " +
           s.m_strEntryFont + "<a href=\"" + MemberVariableHref(var.m_strPageName) + "\">" +
           HtmlEscape(var.m_strName) + "</font></a></p> \n";
    if (var.m_bStatic)
        out +=
            s.m_strStaticVariableOpen + HtmlEscape(cls.m_strClassName) + s.m_strStaticVariableClose;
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

} // namespace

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
    encodeAll(c.m_lstFunctionHeadings);
    encodeAll(c.m_lstVariableHeadings);

    CFunctionPageStyle& f = out.m_function;
    for (std::string* text :
         {&f.m_strTitleOpen, &f.m_strAccessOpen, &f.m_strVirtual, &f.m_strStatic,
          &f.m_strDefinedOpen, &f.m_strReturnHeading, &f.m_strParameterHeading,
          &f.m_strParameterOpen, &f.m_strRemarksHeading, &f.m_strSeeAlso, &f.m_strFooterFont})
        encode(*text);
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

std::string WriteFramedClassPage(const CFramedStyle& style, const CWorkSpaceObj& ws,
                                 const CFileObj& cls) {
    const CClassPageStyle& s = style.m_class;
    const std::string cl = HtmlEscape(cls.m_strClassName);
    const std::string base = HtmlEscape(cls.m_strBaseClass);
    std::string out = PageHead(style.m_strCharset, cl);

    out += s.m_strTitleOpen + "<a name=\"" + cl + "\"></a>" + cl + s.m_strTitleClose;
    out += ChartImageLine(ws, cls);

    if (!cls.m_lstBaseClasses.empty())
        out += s.m_strDeclarationOpen + cl + ": public " + base + "</font></b></p> \n";
    else
        out += "<p><b>class " + cl + "</b></p> \n";

    if (!cls.m_strBaseClass.empty())
        out += s.m_strDerivedOpen + cl + s.m_strDerivedMiddle + base + s.m_strDerivedClose;
    else
        out += s.m_strStandaloneOpen + cl + s.m_strStandaloneClose;

    if (!cls.m_strComment.empty())
        out += s.m_strCommentOpen + AuthoredHtml(cls.m_strComment) + "</font></p>\n";

    out += s.m_strDefinedOpen + HtmlEscape(cls.m_strHeaderFile) + "</font></p> \n";
    out += s.m_strMemberHeadings;

    AppendSections(out, cls.m_lstFunctions, s.m_lstFunctionHeadings, IsFunctionAccessDocumented, ws,
                   [&](const CMemberFunctionObj& fn) { AppendFunctionEntry(out, style, cls, fn); });
    out += s.m_strDataHeading;
    AppendSections(out, cls.m_lstVariables, s.m_lstVariableHeadings, IsVariableAccessDocumented, ws,
                   [&](const CVariableObj& var) { AppendVariableEntry(out, style, cls, var); });

    out += s.m_strSeeAlso;
    return out;
}

std::string WriteFramedClassPageTrailer(const CFramedStyle& style, const CWorkSpaceObj& ws,
                                        const CFileObj& cls) {
    return BaseClassLines(ws, cls) + style.m_class.m_strNavigation + PageTail();
}

std::string WriteFramedFunctionPage(const CFramedStyle& style, const CFileObj& cls,
                                    const CMemberFunctionObj& fn) {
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

    const std::string& f = s.m_strFooterFont;
    out += "<P><a href=\"../" + HtmlEscape(SanitizeFileName(cls.m_strClassName)) + ".htm\"><b>" +
           f + cl + " Overview</font></b></a><b>|</b><a href=\"../../Index.htm\"><b>" + f +
           " Base Class Members</font></b></a><b> |&nbsp; </b><a "
           "href=\"../../Hierarchy_Chart.htm\"><b>" +
           f + " Hierarchy Chart </font></b></a></P>\n";

    out += kMemberPageTail;
    return out;
}

std::string WriteFramedVariablePage(const CFramedStyle& style, const CFileObj& cls,
                                    const CVariableObj& var) {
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

    out += "<P><a href=\"" + classHref + "\"><b>" + f + " " + cl +
           " Overview </font></b></a><b>|</b><a href=\"../../Index.htm\"><b>" + f +
           " Base Class Members </font></b></a><b> |&nbsp; </b><a "
           "href=\"../../Hierarchy_Chart.htm\"><b>" +
           f + " Hierarchy Chart</font></b></a></P>\n";

    out += kMemberPageTail;
    return out;
}

} // namespace tolvane
