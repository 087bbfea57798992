/*
 * Turns class and member names into the folder, chart and page paths of the documentation tree. A
 * class folder is the class name with "/" and NUL made blanks. A folder name that matches one of
 * the build's own root entries, or a chart name that matches the hierarchy chart, gets " (class)"
 * appended. RenamedClassNote reports such renames. Every path helper builds on ClassFolderName, so
 * a renamed folder carries through to every page beneath it.
 */
#include "htmlgen/FileNames.h"

namespace tolvane {

namespace {

// Class outputs renamed so they cannot take the place of the build's own files.
constexpr const char* kRenamedSuffix = " (class)";

// Exact, case-sensitive match against the three names the build writes at the output root, so
// "image2" is not renamed.
bool IsBuildFolderEntry(const std::string& folder) {
    for (const char* own : {"Image2", "Index.htm", "Hierarchy_Chart.htm"})
        if (folder == own)
            return true;
    return false;
}

// Example: "a/b" becomes "a b". No other character changes, so "." and ".." come through as they
// are and are left to HasClassFolder.
std::string PlainFolderName(const std::string& className) {
    std::string folder = className;
    for (char& c : folder)
        if (c == '/' || c == '\0')
            c = ' ';
    return folder;
}

} // namespace

std::string ClassFolderName(const std::string& className) {
    std::string folder = PlainFolderName(className);
    if (IsBuildFolderEntry(folder))
        folder += kRenamedSuffix;
    return folder;
}

std::string ClassImageName(const std::string& className) {
    // Compared after sanitising rather than on the folder name, because the chart is stored in
    // Image2 under this name.
    std::string name = SanitizeFileName(className);
    if (name == "A_Hierarchy_Chart")
        name += kRenamedSuffix;
    return name;
}

// A class with no folder gets no note. The folder rename is checked first, and when it applies its
// note is returned alone.
std::string RenamedClassNote(const std::string& className) {
    if (!HasClassFolder(className))
        return std::string();
    const std::string plain = PlainFolderName(className);
    if (ClassFolderName(className) != plain)
        return "class " + className + ": its pages are in the folder \"" +
               ClassFolderName(className) + "\", since \"" + plain +
               "\" is a name the documentation itself uses";
    if (ClassImageName(className) != SanitizeFileName(className))
        return "class " + className + ": its chart is \"Image2/" + ClassImageName(className) +
               "\", since \"" + SanitizeFileName(className) +
               "\" is the name of the hierarchy chart";
    return std::string();
}

bool HasClassFolder(const std::string& className) {
    const std::string folder = ClassFolderName(className);
    return !folder.empty() && folder != "." && folder != "..";
}

std::string ClassFolderPath(const std::string& root, const std::string& className) {
    return root + ClassFolderName(className) + "/";
}

std::string ClassPagePath(const std::string& root, const std::string& className) {
    // The folder may carry " (class)", but the file inside uses the sanitised name without it.
    // Example: root "out/" and class "Image2" give "out/Image2 (class)/", then the sanitised name
    // and ".htm".
    return ClassFolderPath(root, className) + SanitizeFileName(className) + ".htm";
}

std::string MemberFunctionPagePath(const std::string& root, const std::string& className,
                                   const std::string& pageName) {
    // Member pages lie two folders below the root (class folder, then member folder). Their
    // footers therefore link "../../Index.htm", and their comment links use DocLinker depth 2.
    return ClassFolderPath(root, className) + MEMBER_FUNCTIONS_FOLDER + "/" +
           SanitizeFileName(pageName) + ".htm";
}

std::string MemberVariablePagePath(const std::string& root, const std::string& className,
                                   const std::string& pageName) {
    return ClassFolderPath(root, className) + MEMBER_VARS_FOLDER + "/" +
           SanitizeFileName(pageName) + ".htm";
}

std::string IndexPagePath(const std::string& root) {
    return root + "Index.htm";
}

std::string HierarchyChartPagePath(const std::string& root) {
    return root + "Hierarchy_Chart.htm";
}

} // namespace tolvane
