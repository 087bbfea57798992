#include "htmlgen/FileNames.h"

#include "platform/Text.h"

namespace tolvane {

std::string SanitizeFileName(const std::string& name) {
    std::string out;
    out.reserve(name.size());
    for (size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        if (c == ':' && i + 1 < name.size() && name[i + 1] == ':') {
            out += ' ';
            ++i;
        } else if (c == ';' || c == '|' || c == '/') {
            out += ' ';
        } else {
            out += c;
        }
    }
    return out;
}

std::string ClassFolderName(const std::string& className) {
    return ReplaceAll(className, "/", " ");
}

bool HasClassFolder(const std::string& className) {
    const std::string folder = ClassFolderName(className);
    return !folder.empty() && folder != "." && folder != "..";
}

std::string ClassFolderPath(const std::string& root, const std::string& className) {
    return root + ClassFolderName(className) + "/";
}

std::string ClassPagePath(const std::string& root, const std::string& className) {
    return ClassFolderPath(root, className) + SanitizeFileName(className) + ".htm";
}

std::string MemberFunctionPagePath(const std::string& root, const std::string& className,
                                   const std::string& pageName) {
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
