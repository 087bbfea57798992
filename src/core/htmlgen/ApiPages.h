#pragma once
// The pages of what a library declares outside its classes, for a library read by the clang
// scanner: a page per namespace (its classes, functions, enums, type aliases and variables),
// a page per free function and per enum, and one page of macros; and the "Types" section
// that a class page gets for its nested types and member aliases.
//
// A namespace's pages live in a folder of their own below the output root, named
// "namespace NS" (NS with "::" as a blank) or "global namespace": blanks never occur in a
// class name, so no class folder can take its place. In it: the namespace page, named as a
// class page is after its class, "Functions/" with the function pages (named by their page
// names, overloads numbered) and "Enums/" with the enum pages. The macros page is
// "Macros.htm" in the output root.
#include <string>
#include <unordered_map>
#include <vector>

#include "htmlgen/ClassPages.h"

namespace tolvane {

class CWorkSpaceObj;
class CFileObj;
class CFunctionObj;
class CEnumObj;

// True when the build shows the pages of this file: the records come from the clang scanner.
bool ShowsApiPages(const CWorkSpaceObj& ws);

// Every namespace that gets a page, sorted by name with letter case aside: those the records
// name, those of classes and entities, and the global one ("") when something outside
// classes is declared there.
std::vector<std::string> ApiNamespaces(const CWorkSpaceObj& ws);

// Paths and links from the output root; `ns` is a qualified namespace name, "" the global one.
std::string NamespaceFolderName(const std::string& ns);
// "namespace NS/NS.htm", not escaped.
std::string NamespacePagePath(const std::string& ns);
std::string NamespacePageHref(const std::string& ns);
std::string FunctionPageHref(const CFunctionObj& fn);
// An enum's page is named after the enum, "(anonymous)" for one without a name, numbered
// like overloads when an enum before it in its namespace has that file name.
std::unordered_map<const CEnumObj*, std::string> EnumPageNames(const CWorkSpaceObj& ws);
inline constexpr const char* kMacrosPage = "Macros.htm";

// Every namespace, function, enum and macros page of the build, in the language's form.
// Empty unless ShowsApiPages. `root` ends in "/".
std::vector<CPageFile> BuildApiPages(const CWorkSpaceObj& ws, int language,
                                     const std::string& root);

// The class page's "Types" section in the language's form; empty for a class without types
// (and for every class of the textual scanner). Types are listed with the access flags of
// member functions.
std::string ClassTypesSection(const CWorkSpaceObj& ws, const CFileObj& cls, int language);

// The clang build's index: what the language's index shows in place of its class list.
// Sections in the order namespaces, classes (grouped by namespace), functions, enums, type
// aliases, macros; each sorted by name with letter case aside; an empty section is left out.
// `classRows` writes the language's entries of a group of classes.
std::string ApiIndexSections(const CWorkSpaceObj& ws, int language,
                             std::string (*classRows)(const CWorkSpaceObj& ws,
                                                      const std::vector<const CFileObj*>& group));

} // namespace tolvane
