/*
 * Builds the HTML fragments that the page writers share: escaped code texts, the page head and
 * tail, relative links from the root, a class folder or its member folders, base class lines, the
 * chart image line and the owner links. Base class names are looked up among the workspace's
 * project classes. When m_strScanner is set, a second lookup rewrites "$" scopes as "::". The
 * workspace's access flags decide which members are documented.
 */
#include "htmlgen/PageCommon.h"

#include "htmlgen/AuthoredText.h"
#include "htmlgen/FileNames.h"
#include "model/WorkSpaceObj.h"

namespace tolvane {

// A class without an include path gets no line, and the path is escaped inside the literal &lt;
// and &gt;.
std::string IncludeLine(const CFileObj& cls) {
    if (cls.m_strIncludePath.empty())
        return std::string();
    return "<p><code>#include &lt;" + HtmlEscape(cls.m_strIncludePath) + "&gt;</code></p>\n";
}

std::string HtmlEscape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    // Only four ASCII characters are replaced and every other byte is copied, so multi-byte text
    // passes through; "a<b" becomes "a&lt;b".
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string PageHead(std::string_view charset, std::string_view title) {
    std::string out = "<html>\n\n<head>\n<meta http-equiv=\"Content-Type\" content=\"text/html; "
                      "charset=";
    // The charset and the title go in as given, without escaping.
    out += charset;
    out += "\">\n<meta name=\"GENERATOR\" content=\"Microsoft FrontPage 4.0\">\n"
           "<meta name=\"ProgId\" content=\"FrontPage.Editor.Document\">\n<title>";
    out += title;
    out += "</title>\n</head>\n\n<body>\n\n";
    return out;
}

std::string PageTail() {
    return " \n</body> \n \n</html> \n";
}

namespace {

// Every "$" becomes "::", so "a$b$c" gives "a::b::c".
std::string WrittenScopes(const std::string& name) {
    std::string out;
    out.reserve(name.size() + 8);
    for (char c : name) {
        if (c == '$')
            out += "::";
        else
            out += c;
    }
    return out;
}

} // namespace

std::string BaseNameHtml(const CWorkSpaceObj& ws, const std::string& name) {
    // With an empty m_strScanner the recorded name is shown as it is.
    return HtmlEscape(ws.m_strScanner.empty() ? name : WrittenScopes(name));
}

std::string ProjectBaseClass(const CWorkSpaceObj& ws, const std::string& name) {
    if (ws.IsProjectClass(name))
        return name;
    if (ws.m_strScanner.empty())
        return std::string();
    // "a$b$base<T>": the class "a::b::base", or "base" when its name stands alone.
    std::string written = WrittenScopes(name);
    // The template arguments are cut from the first "<". For example, "ns$list<int>" becomes
    // "ns::list<int>" and then "ns::list", which is tried whole and then as its last segment
    // "list".
    if (const size_t angle = written.find('<'); angle != std::string::npos)
        written.erase(angle);
    if (ws.IsProjectClass(written))
        return written;
    const size_t scope = written.rfind("::");
    if (scope != std::string::npos && ws.IsProjectClass(written.substr(scope + 2)))
        return written.substr(scope + 2);
    return std::string();
}

std::string ClassHrefFromRoot(const std::string& className) {
    const std::string folder = ClassFolderName(className);
    // A first path segment with a colon would read as a URL scheme ("A::B/..." as "A:");
    // "./" keeps such a link relative. Plain class names are written unchanged.
    const std::string lead = folder.find(':') != std::string::npos ? "./" : "";
    // Only the folder decides the "./" prefix; the file name is sanitised, and both parts are
    // escaped.
    return lead + HtmlEscape(folder) + "/" + HtmlEscape(SanitizeFileName(className)) + ".htm";
}

std::string ClassHrefFromSibling(const std::string& className) {
    return "../" + HtmlEscape(ClassFolderName(className)) + "/" +
           HtmlEscape(SanitizeFileName(className)) + ".htm";
}

std::string MemberFunctionHref(const std::string& pageName) {
    // The folder constant is joined as it is; only the page name is sanitised and escaped.
    return std::string(MEMBER_FUNCTIONS_FOLDER) + "/" + HtmlEscape(SanitizeFileName(pageName)) +
           ".htm";
}

std::string MemberVariableHref(const std::string& pageName) {
    return std::string(MEMBER_VARS_FOLDER) + "/" + HtmlEscape(SanitizeFileName(pageName)) + ".htm";
}

// Callers that index the three-entry per-access lists must check for -1 first.
int AccessIndex(int access) {
    switch (access) {
    case ACCESS_PUBLIC:
        return 0;
    case ACCESS_PROTECTED:
        return 1;
    case ACCESS_PRIVATE:
        return 2;
    default:
        return -1;
    }
}

std::string JoinParameters(const std::vector<std::string>& parameters) {
    std::string out;
    // {"int a", "char* b"} gives "int a,char* b".
    for (size_t i = 0; i < parameters.size(); ++i) {
        if (i)
            out += ',';
        out += HtmlEscape(parameters[i]);
    }
    return out;
}

std::string ChartImageLine(const CWorkSpaceObj& ws, const CFileObj& cls) {
    // Only BMP and JPEG charts have image files, and the extension follows the same choice.
    if (ws.m_nImageType != IMAGE_BMP && ws.m_nImageType != IMAGE_JPEG)
        return std::string();
    // A chart too large to draw is left out (0 x 0), and so is its image.
    if (cls.m_nChartWidth == 0 && cls.m_nChartHeight == 0)
        return std::string();
    // The chart file carries the sanitised name, so the image source does too.
    std::string out =
        "<p><img border=\"0\" src=\"../Image2/" + HtmlEscape(ClassImageName(cls.m_strClassName));
    out += ws.m_nImageType == IMAGE_BMP ? ".bmp\" width=\"" : ".jpg\" width=\"";
    out += std::to_string(cls.m_nChartWidth) + "\" height=\"" + std::to_string(cls.m_nChartHeight) +
           "\"></p>\n";
    return out;
}

std::string BaseClassLines(const CWorkSpaceObj& ws, const CFileObj& cls) {
    std::string out;
    for (const std::string& name : cls.m_lstBaseClasses) {
        const std::string base = ProjectBaseClass(ws, name);
        // A base is linked only when it resolves to a project class that has a folder. The link
        // uses the resolved name, while the text shows the name as written.
        if (!base.empty() && HasClassFolder(base))
            out += "<P><B><a href=\"" + ClassHrefFromSibling(base) + "\">" +
                   BaseNameHtml(ws, name) + "</a></P></B>\n";
        else
            out += "<P><B>" + BaseNameHtml(ws, name) + "</P></B>\n";
    }
    return out;
}

std::string FunctionSignature(const CFileObj& cls, const CMemberFunctionObj& fn) {
    // Return type "int", class "C", name "f" and parameters {"int a"} give "<P><B>int</B>
    // <B>C::f(int a\n) </B></P>\n".
    return "<P><B>" + HtmlEscape(fn.m_strReturnType) + "</B> <B>" + HtmlEscape(cls.m_strClassName) +
           "::" + HtmlEscape(fn.m_strName) + "(" + JoinParameters(fn.m_lstParameters) +
           "\n) </B></P>\n";
}

std::string ClassIndexLink(const CFileObj& cls) {
    const std::string name = HtmlEscape(cls.m_strClassName);
    // Without a class folder there is no page to link to, so only the escaped name is written.
    if (!HasClassFolder(cls.m_strClassName))
        return name;
    return "<a href=\"" + ClassHrefFromRoot(cls.m_strClassName) + "\">" + name + "</a>";
}

namespace {

// A link to an address of the project's owner texts; an address that is no http, https,
// mailto or relative one (a "javascript:" one, say) is shown but does not link.
std::string OwnerLink(const std::string& address) {
    if (!IsSafeLinkTarget(address))
        return AuthoredHtml(address);
    // The address is escaped for the attribute, while the shown text goes through AuthoredHtml
    // like the project's other texts.
    return "<a href=\"" + HtmlEscape(address) + "\">" + AuthoredHtml(address) + "</a>";
}

} // namespace

std::string OwnerLinks(const CWorkSpaceObj& ws) {
    // Each address is checked on its own, so one can be a link while the other is shown bare.
    return OwnerLink(ws.m_strURL) + ",E-Mail:" + OwnerLink(ws.m_strEMail);
}

bool IsFunctionAccessDocumented(const CWorkSpaceObj& ws, int access) {
    // A flag counts as set when it is nonzero, and an access code outside the three documents
    // nothing.
    switch (access) {
    case ACCESS_PUBLIC:
        return ws.m_bDocPublicFunctions != 0;
    case ACCESS_PROTECTED:
        return ws.m_bDocProtectedFunctions != 0;
    case ACCESS_PRIVATE:
        return ws.m_bDocPrivateFunctions != 0;
    default:
        return false;
    }
}

bool IsVariableAccessDocumented(const CWorkSpaceObj& ws, int access) {
    switch (access) {
    case ACCESS_PUBLIC:
        return ws.m_bDocPublicVariables != 0;
    case ACCESS_PROTECTED:
        return ws.m_bDocProtectedVariables != 0;
    case ACCESS_PRIVATE:
        return ws.m_bDocPrivateVariables != 0;
    default:
        return false;
    }
}

bool IsFunctionDocumented(const CWorkSpaceObj& ws, const CMemberFunctionObj& fn) {
    // Only the access flag decides; nothing else about the function is looked at.
    return IsFunctionAccessDocumented(ws, fn.m_nAccess);
}

bool IsVariableDocumented(const CWorkSpaceObj& ws, const CVariableObj& var) {
    return IsVariableAccessDocumented(ws, var.m_nAccess);
}

} // namespace tolvane
