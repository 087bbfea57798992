#pragma once
// File and folder names of the documentation tree. Every name made from a class or member
// name goes through these helpers, so the pages, the charts and the build agree on where
// a file lies.
#include <string>

#include "platform/SafeFileName.h"

namespace tolvane {

class CFileObj;

// The folder a class's pages live in, below the output root: the class name with every "/"
// and NUL made a blank, so a name can never reach outside its folder. "::" stays. A class
// whose folder would be one of the build's own files ("Image2", "Index.htm",
// "Hierarchy_Chart.htm") gets the folder name followed by " (class)";
// class names hold no blanks, so that folder is its own.
std::string ClassFolderName(const std::string& className);

// The file name of a class's derivation chart without its suffix: the sanitised class
// name, or "A_Hierarchy_Chart (class)" for a class that would overwrite the hierarchy chart.
std::string ClassImageName(const std::string& className);

// What the build says about a class whose folder or chart was given another name than its
// own; empty for every other class.
std::string RenamedClassNote(const std::string& className);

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
