#pragma once
// Pieces every page writer shares, whatever the language: HTML escaping of code texts,
// the page head and tail, relative links between pages, and which members get documented.
#include <string>
#include <string_view>
#include <vector>

namespace tolvane {

class CWorkSpaceObj;
class CFileObj;
class CMemberFunctionObj;
class CVariableObj;

// "&", "<", ">" and '"' as entities. Code texts (names, types, parameters) go through this;
// comments and the project's own texts go through AuthoredHtml.
std::string HtmlEscape(std::string_view text);

// The line that shows how to include the class's header, for a class of a project that keeps
// its library's tree ("<p><code>#include &lt;wx/button.h&gt;</code></p>"); empty otherwise.
std::string IncludeLine(const CFileObj& cls);

// <html> up to and including the blank line after <body>, with the given charset and an
// already prepared title text.
std::string PageHead(std::string_view charset, std::string_view title);
// " \n</body> \n \n</html> \n"
std::string PageTail();
// The member pages end with a line feed of their own before the closing tags.
inline constexpr const char* kMemberPageTail = "\n</body> \n \n</html> \n";
// The start and end of the class table of the English and Simplified Chinese index pages.
inline constexpr const char* kIndexTableOpen =
    "<table border=\"1\" cellPadding=\"5\" cols=\"2\" frame=\"below\" rules=\"rows\">\n"
    "  <tbody>\n";
inline constexpr const char* kIndexTableClose = "  </tbody>\n</table>\n\n";

// A base class name as the page shows it, escaped: a library read by the clang scanner shows
// the scopes of a base as C++ writes them ("std::true_type"), which the textual scanner's
// records spell with "$".
std::string BaseNameHtml(const CWorkSpaceObj& ws, const std::string& name);
// The name of the project class a base name stands for, or empty: the name itself, or, for a
// library read by the clang scanner, the class the written name ("ns$base<T>") names.
std::string ProjectBaseClass(const CWorkSpaceObj& ws, const std::string& name);

// Link from the output root to a class page ("C/C.htm"), escaped for an attribute.
std::string ClassHrefFromRoot(const std::string& className);
// Link from a sibling class folder to a class page ("../C/C.htm"), escaped.
std::string ClassHrefFromSibling(const std::string& className);
// Link from a class folder into its member pages ("Member Functions/P.htm"), escaped.
std::string MemberFunctionHref(const std::string& pageName);
std::string MemberVariableHref(const std::string& pageName);

// The position of an access code in per-access text lists (public, protected, private), or
// -1 for a code that is none of the three.
int AccessIndex(int access);

// The parameter texts, escaped, joined with "," and no blank.
std::string JoinParameters(const std::vector<std::string>& parameters);

// The class's derivation chart line of a class page; empty for an image type without files.
std::string ChartImageLine(const CWorkSpaceObj& ws, const CFileObj& cls);
// One line per base class: linked when it is a class of the project that has a page.
std::string BaseClassLines(const CWorkSpaceObj& ws, const CFileObj& cls);
// A member function page's signature: return type, qualified name and parameters, with the
// closing parenthesis at the start of the second line.
std::string FunctionSignature(const CFileObj& cls, const CMemberFunctionObj& fn);
// A class's entry on the index page: a link to its page, or the bare name when it has none.
std::string ClassIndexLink(const CFileObj& cls);

// The index page's owner links: `<a href="URL">URL</a>,E-Mail:<a href="MAIL">MAIL</a>`; an
// address that IsSafeLinkTarget refuses is shown without its link.
std::string OwnerLinks(const CWorkSpaceObj& ws);

// A member gets a page (and an entry on its class page) when the flag of its access is set.
bool IsFunctionDocumented(const CWorkSpaceObj& ws, const CMemberFunctionObj& fn);
bool IsVariableDocumented(const CWorkSpaceObj& ws, const CVariableObj& var);
bool IsFunctionAccessDocumented(const CWorkSpaceObj& ws, int access);
bool IsVariableAccessDocumented(const CWorkSpaceObj& ws, int access);

} // namespace tolvane
