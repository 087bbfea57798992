#pragma once
// File and folder names of the documentation tree. Every name made from a class or member
// name goes through these helpers, so the pages, the charts and the build agree on where
// a file lies.
#include <string>

namespace tolvane {

class CFileObj;

// Every "::", ";", "|" and "/" becomes one blank. Applied to names only, never to a folder
// that is already a path (the output root keeps its separators).
std::string SanitizeFileName(const std::string& name);

// The folder a class's pages live in, below the output root: the class name with every "/"
// made a blank, so a name can never reach outside its folder. "::" stays.
std::string ClassFolderName(const std::string& className);

// False for the names that would make no folder of their own ("", ".", ".."): such a class
// gets no folder and no pages.
bool HasClassFolder(const std::string& className);

// Paths below the output root `root` (ending in "/").
std::string ClassFolderPath(const std::string& root, const std::string& className); // ends in "/"
std::string ClassPagePath(const std::string& root, const std::string& className);
std::string MemberFunctionPagePath(const std::string& root, const std::string& className,
                                   const std::string& pageName);
std::string MemberVariablePagePath(const std::string& root, const std::string& className,
                                   const std::string& pageName);
std::string IndexPagePath(const std::string& root);
std::string HierarchyChartPagePath(const std::string& root);

inline constexpr const char* MEMBER_FUNCTIONS_FOLDER = "Member Functions";
inline constexpr const char* MEMBER_VARS_FOLDER = "Member Vars";

} // namespace tolvane
