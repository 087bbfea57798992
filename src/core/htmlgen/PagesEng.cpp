#include "htmlgen/PagesEng.h"

#include "htmlgen/FileNames.h"
#include "htmlgen/PageCommon.h"
#include "htmlgen/PhraseTables.h"
#include "model/WorkSpaceObj.h"

namespace tolvane {

namespace {

constexpr const char* kCharset = "iso-8859-1";
constexpr const char* kFont2 = "<font face=\"verdana,arial,helvetica\" size=\"2\">";
constexpr const char* kFont4 = "<font face=\"verdana,arial,helvetica\" size=\"4\">";

// The member pages end with a line feed of their own before the closing tags.
constexpr const char* kMemberPageTail = "\n</body> \n \n</html> \n";

const char* AccessWord(int access) {
    switch (access) {
    case ACCESS_PUBLIC:
        return " public";
    case ACCESS_PROTECTED:
        return " protected";
    default:
        return " private";
    }
}

std::string JoinParameters(const StringList& parameters) {
    std::string out;
    for (size_t i = 0; i < parameters.size(); ++i) {
        if (i)
            out += ',';
        out += HtmlEscape(parameters[i]);
    }
    return out;
}

std::string SectionHeading(int access) {
    return std::string("<h4><font face=\"verdana,arial,helvetica\" size=\"2\" color=\"#FF0000\">") +
           AccessWord(access) + "</font></h4>\n";
}

void AppendFunctionEntry(std::string& out, const CFileObj& cls, const CMemberFunctionObj& fn) {
    const std::string cl = HtmlEscape(cls.m_strClassName);
    out += "<p class=\"dt\"><b>";
    out += kFont2;
    if (fn.m_bVirtual)
        out += "virtual ";
    out += HtmlEscape(fn.m_strReturnType);
    out += "</font></b> <a href=\"";
    out += MemberFunctionHref(fn.m_strPageName);
    out += "\">";
    out += HtmlEscape(fn.m_strName);
    out += "</a><b>\n(";
    out += JoinParameters(fn.m_lstParameters);
    out += ")</b></p> \n";
    if (fn.m_bStatic) {
        out += "<p class=\"indent\">";
        out += kFont2;
        out += "this function is also a static member of class " + cl + ".</font></p> \n";
    }
    if (fn.m_strComment.empty())
        out +=
            FindRemarkPhrase(LANGUAGE_ENG, PhraseForm::ClassPage, fn.m_strName, cls.m_strClassName);
    else
        out += fn.m_strComment + "\n";
}

void AppendVariableEntry(std::string& out, const CFileObj& cls, const CVariableObj& var) {
    out += "<p class=\"dt\"><b>";
    out += kFont2;
    out += HtmlEscape(var.m_strType);
    out += "</font></b> ";
    out += kFont2;
    out += "<a href=\"";
    out += MemberVariableHref(var.m_strPageName);
    out += "\">";
    out += HtmlEscape(var.m_strName);
    out += "</font></a></p> \n";
    if (var.m_bStatic) {
        out += "<p class=\"indent\">";
        out += kFont2;
        out += "this variable is also a static member of class " + HtmlEscape(cls.m_strClassName) +
               ".</font></p> \n";
    }
    if (var.m_strComment.empty())
        out += FindTypePhrase(LANGUAGE_ENG, PhraseForm::ClassPage, var.m_strType);
    else if (var.m_nAccess == ACCESS_PRIVATE)
        out += " " + var.m_strComment + "\n";
    else
        out += var.m_strComment + "\n";
}

} // namespace

std::string WriteClassPageEng(const CWorkSpaceObj& ws, const CFileObj& cls) {
    const std::string cl = HtmlEscape(cls.m_strClassName);
    const std::string base = HtmlEscape(cls.m_strBaseClass);
    std::string out = PageHead(kCharset, cl);

    out += "<h1>";
    out += kFont4;
    out += "<a name=\"" + cl + "\"></a>" + cl + " Class Members</font></h1> \n";

    if (ws.m_nImageType == IMAGE_BMP || ws.m_nImageType == IMAGE_JPEG) {
        // The chart file carries the sanitised name, so the image source does too.
        out += "<p><img border=\"0\" src=\"../Image2/" +
               HtmlEscape(SanitizeFileName(cls.m_strClassName));
        out += ws.m_nImageType == IMAGE_BMP ? ".bmp\" width=\"" : ".jpg\" width=\"";
        out += std::to_string(cls.m_nChartWidth) + "\" height=\"" +
               std::to_string(cls.m_nChartHeight) + "\"></p>\n";
    }

    if (!cls.m_lstBaseClasses.empty()) {
        out += "<p><b>";
        out += kFont2;
        out += "class " + cl + ": public " + base + "</font></b></p> \n";
    } else {
        out += "<p><b>class " + cl + "</b></p> \n";
    }

    out += "<p>";
    out += kFont2;
    if (!cls.m_strBaseClass.empty())
        out += "the " + cl + " class derived from " + base + ".</font></p>\n";
    else
        out += "To use a " + cl + " object, just call the constructor.</font></p>\n";

    if (!cls.m_strComment.empty()) {
        out += "<p>";
        out += kFont2;
        out += cls.m_strComment + "</font></p>\n";
    }

    out += "<p>";
    out += kFont2;
    out += "Defined in: " + HtmlEscape(cls.m_strHeaderFile) + "</font></p> \n";

    out += "<h1>";
    out += kFont4;
    out += "Class Members</font></h1>\n<h1>";
    out += kFont4;
    out += "Member Functions</font></h1>\n";

    for (int access : {ACCESS_PUBLIC, ACCESS_PROTECTED, ACCESS_PRIVATE}) {
        if (!IsFunctionAccessDocumented(ws, access))
            continue;
        bool headed = false;
        for (const auto& fn : cls.m_lstFunctions) {
            if (fn->m_nAccess != access)
                continue;
            if (!headed) {
                out += SectionHeading(access);
                headed = true;
            }
            AppendFunctionEntry(out, cls, *fn);
        }
    }

    out += "<h1>";
    out += kFont4;
    out += "Data Members</font></h1>\n";

    for (int access : {ACCESS_PUBLIC, ACCESS_PROTECTED, ACCESS_PRIVATE}) {
        if (!IsVariableAccessDocumented(ws, access))
            continue;
        bool headed = false;
        for (const auto& var : cls.m_lstVariables) {
            if (var->m_nAccess != access)
                continue;
            if (!headed) {
                out += SectionHeading(access);
                headed = true;
            }
            AppendVariableEntry(out, cls, *var);
        }
    }

    out += "<h4>";
    out += kFont2;
    out += "See Also</font></h4>  \n";
    return out;
}

std::string WriteClassPageTrailerEng(const CWorkSpaceObj& ws, const CFileObj& cls) {
    std::string out;
    for (const std::string& name : cls.m_lstBaseClasses) {
        if (ws.IsProjectClass(name) && HasClassFolder(name))
            out += "<P><B><a href=\"" + ClassHrefFromSibling(name) + "\">" + HtmlEscape(name) +
                   "</a></P></B>\n";
        else
            out += "<P><B>" + HtmlEscape(name) + "</P></B>\n";
    }
    out += PageTail();
    return out;
}

std::string WriteMemberFunctionPageEng(const CFileObj& cls, const CMemberFunctionObj& fn) {
    const std::string cl = HtmlEscape(cls.m_strClassName);
    const std::string name = HtmlEscape(fn.m_strName);
    std::string out = PageHead(kCharset, HtmlEscape(fn.m_strPageName));

    out += "<h1>";
    out += kFont4;
    out += "<a name=\"" + cl + "__" + name + "\"></a>" + cl + "::" + name + "</font></h1>\n";

    out += "<P><B>" + HtmlEscape(fn.m_strReturnType) + "</B> <B>" + cl + "::" + name + "(" +
           JoinParameters(fn.m_lstParameters) + "\n) </B></P>\n";

    const std::string pre = fn.m_strComment.empty() ? std::string() : fn.m_strComment + ",";
    switch (fn.m_nAccess) {
    case ACCESS_PUBLIC:
        out += pre + "<P>This function is a public member of class " + cl + ".</P>  \n";
        break;
    case ACCESS_PRIVATE:
        out += pre + "<P>This function is a private member of class " + cl + ".</P>  \n";
        break;
    case ACCESS_PROTECTED:
        out += pre + "<P>This function is a protected member of class " + cl + ",</P>  \n";
        break;
    default:
        break;
    }

    if (fn.m_bStatic)
        out += "<p>This member function is also a static function.</p>  \n";

    out += "<P>Defined in: " + HtmlEscape(fn.m_strSourceFile) + "</P>\n";

    out += "<P><B>Return Value</B></P>\n";
    out += FindReturnPhrase(LANGUAGE_ENG, fn.m_strReturnType);

    out += "<P><B>Parameters</B></P>\n";
    for (const std::string& parameter : fn.m_lstParameters) {
        out += "<P><I>" + HtmlEscape(parameter) + "</I></P>\n";
        out += FindParameterPhrase(LANGUAGE_ENG, parameter);
    }

    out += "<P><B>Remarks</B></P>\n";
    out += FindRemarkPhrase(LANGUAGE_ENG, PhraseForm::MemberPage, fn.m_strName, cls.m_strClassName);

    out += "<P><B>See Also</B></P>\n";

    out += "<P><a href=\"../" + HtmlEscape(SanitizeFileName(cls.m_strClassName)) + ".htm\"><b>";
    out += kFont2;
    out += cl + " Overview</font></b></a><b>|</b><a href=\"../../Index.htm\"><b>";
    out += kFont2;
    out += " Base Class Members</font></b></a><b> |&nbsp; </b><a "
           "href=\"../../Hierarchy_Chart.htm\"><b>";
    out += kFont2;
    out += " Hierarchy Chart </font></b></a></P>\n";

    out += kMemberPageTail;
    return out;
}

std::string WriteMemberVariablePageEng(const CFileObj& cls, const CVariableObj& var) {
    const std::string cl = HtmlEscape(cls.m_strClassName);
    const std::string name = HtmlEscape(var.m_strName);
    const std::string classHref = "../" + HtmlEscape(SanitizeFileName(cls.m_strClassName)) + ".htm";
    std::string out = PageHead(kCharset, HtmlEscape(var.m_strPageName));

    out += "<h1>";
    out += kFont4;
    out += cl + "::" + name + "</font></h1>\n";

    out += "<p><b>";
    out += kFont2;
    out += HtmlEscape(var.m_strType) + "</font></b>  <a href=\"" + classHref + "\">";
    out += kFont2;
    out += cl + "</font></a><b>";
    out += kFont2;
    out += "::" + name + "</font></b></p>  \n";

    if (var.m_nAccess == ACCESS_PUBLIC || var.m_nAccess == ACCESS_PRIVATE ||
        var.m_nAccess == ACCESS_PROTECTED) {
        out += "<p class=\"indent\">";
        out += kFont2;
        if (!var.m_strComment.empty())
            out += var.m_strComment + ",";
        if (var.m_nAccess == ACCESS_PUBLIC)
            out += "This variable is a public member of class " + cl + ".</font></p> \n";
        else if (var.m_nAccess == ACCESS_PRIVATE)
            out += "This variable is a private member of class " + cl +
                   ",you can not visit it directly </font></p> \n";
        else
            out += "This variable is a protected member of class " + cl + "</font></p> \n";
    }

    out += FindTypePhrase(LANGUAGE_ENG, PhraseForm::MemberPage, var.m_strType);

    if (var.m_bStatic) {
        out += "<P>";
        out += kFont2;
        out += "This member is also a static member.</font></P>  \n";
    }

    out += "<P>";
    out += kFont2;
    out += "Defined in: " + HtmlEscape(var.m_strHeaderFile) + "</font></P>\n";

    out += "<h4>";
    out += kFont2;
    out += "See Also</font></h4>  \n";

    out += "<P><a href=\"" + classHref + "\"><b>";
    out += kFont2;
    out += " " + cl + " Overview </font></b></a><b>|</b><a href=\"../../Index.htm\"><b>";
    out += kFont2;
    out += " Base Class Members </font></b></a><b> |&nbsp; </b><a "
           "href=\"../../Hierarchy_Chart.htm\"><b>";
    out += kFont2;
    out += " Hierarchy Chart</font></b></a></P>\n";

    out += kMemberPageTail;
    return out;
}

std::string WriteIndexPageEng(const CWorkSpaceObj& ws) {
    std::string out = PageHead(kCharset, ws.m_strTitle);

    out += "<h1><font face=\"verdana,arial,helvetica\" size=\"5\"><a name=\"" + ws.m_strCompany +
           "\"></a>";
    if (ws.m_strTitle.empty())
        out += "Welcome to our world!.</font></h1> \n";
    else
        out += "Welcome to the " + ws.m_strTitle + "</font></h1> \n";

    out += "<p>" + ws.m_strDescription + "</p>\n";

    out += "<p><b>";
    out += kFont2;
    out += "The <a href=\"Hierarchy_Chart.htm\">class hierarchy chart</a>details the class "
           "relationships in the class library.</font></b></p>\n";

    // A typographic apostrophe as an entity: the page's charset has no byte for it.
    out += "<h4>The library&#8217;s classes are presented here in the following categories: "
           "</h4>\n";

    out += "\n<p class=\"label\"><b>";
    out += kFont2;
    out += "Classes</font></b></p>\n";

    out += "<table border=\"1\" cellPadding=\"5\" cols=\"2\" frame=\"below\" rules=\"rows\">\n"
           "  <tbody>\n";

    for (const auto& cls : ws.m_lstClasses) {
        const std::string name = HtmlEscape(cls->m_strClassName);
        out += "<tr vAlign=\"top\">\n      <td width=\"22%\">";
        out += kFont2;
        // A class that gets no folder has no page to link to.
        if (HasClassFolder(cls->m_strClassName))
            out += "<a href=\"" + ClassHrefFromRoot(cls->m_strClassName) + "\">" + name + "</a>";
        else
            out += name;
        out += "</font></td>\n      <td width=\"78%\">";
        out += kFont2;
        out += "<b>Description:</b>";
        out += cls->m_strComment.empty() ? std::string("Class Description") : cls->m_strComment;
        out += "\n        <p><b>Base class name:</b>" + HtmlEscape(cls->m_strBaseClass) +
               ", <b>Defined in:</b>" + HtmlEscape(cls->m_strHeaderFile) + "</td>\n";
        out += "    </font></tr>\n";
    }

    out += "  </tbody>\n</table>\n\n";

    out += "<p class=\"indent\"><b>";
    out += kFont2;
    out += ws.m_strCompany + ".Copyright 2001-2003.All rights reserved.</font></b></p>\n";

    out += "<p class=\"indent\"><b>";
    out += kFont2;
    out += "Home page:<a href=\"" + ws.m_strURL + "\">" + ws.m_strURL + "</a>,E-Mail:<a href=\"" +
           ws.m_strEMail + "\">" + ws.m_strEMail + "</a></font></b></p>\n";

    out += PageTail();
    return out;
}

} // namespace tolvane
