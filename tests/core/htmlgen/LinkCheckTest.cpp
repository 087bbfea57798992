// Writes every page of a small project into a folder and follows each relative link:
// the page paths and the links written into the pages must agree, also for class and
// member names that need cleaning or escaping.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "Fixture.h"
#include "TestSupport.h"
#include "htmlgen/ClassPages.h"
#include "htmlgen/FileNames.h"
#include "htmlgen/PageForms.h"
#include "platform/FileUtil.h"
#include "platform/Text.h"

namespace tolvane::test {
namespace {

std::string Unescape(std::string s) {
    s = ReplaceAll(s, "&lt;", "<");
    s = ReplaceAll(s, "&gt;", ">");
    s = ReplaceAll(s, "&quot;", "\"");
    return ReplaceAll(s, "&amp;", "&");
}

// Builds the tree of one language form and counts the links it followed.
void CheckLinks(int language, int* followed) {
    const CPageForms& forms = PageFormsFor(language);
    auto ws = MakeShapeProject();
    CFileObj& nested = AddClass(*ws, "Outer::Inner", "Outer");
    nested.m_strBaseClass = "CShape";
    nested.m_lstBaseClasses = {"CShape", "A/B"};
    AddFunction(nested, ACCESS_PUBLIC, "int", "operator&", {"int"});
    AddFunction(nested, ACCESS_PUBLIC, "int", "operator&", {"long"});
    AddVariable(nested, ACCESS_PRIVATE, "int", "m_a;b");
    CFileObj& slash = AddClass(*ws, "A/B", "AB");
    slash.m_lstBaseClasses = {"Outer::Inner"};
    slash.m_strBaseClass = "Outer::Inner";
    AddFunction(slash, ACCESS_PROTECTED, "void", "Go", {});

    TempDir dir;
    const std::string root = dir.Path() + "/Htmls/";
    ASSERT_TRUE(CreateFolders(root + "Image2/"));
    ASSERT_TRUE(WriteFileBytes(IndexPagePath(root), forms.indexPage(*ws)));
    ASSERT_TRUE(WriteFileBytes(HierarchyChartPagePath(root), forms.chartPage(*ws)));
    ASSERT_TRUE(WriteFileBytes(root + "Image2/A_Hierarchy_Chart.jpg", "jpg"));
    std::vector<std::string> written = {IndexPagePath(root), HierarchyChartPagePath(root)};
    for (const auto& cls : ws->m_lstClasses) {
        const std::string folder = ClassFolderPath(root, cls->m_strClassName);
        ASSERT_TRUE(CreateFolders(folder + MEMBER_FUNCTIONS_FOLDER));
        ASSERT_TRUE(CreateFolders(folder + MEMBER_VARS_FOLDER));
        // Stand-in for the chart image, saved under the cleaned name.
        ASSERT_TRUE(WriteFileBytes(
            root + "Image2/" + SanitizeFileName(cls->m_strClassName) + ".jpg", "jpg"));
        for (const CPageFile& page : forms.classPages(*ws, *cls, root)) {
            ASSERT_TRUE(WriteFileBytes(page.m_strPath, page.m_strBytes)) << page.m_strPath;
            written.push_back(page.m_strPath);
        }
    }

    const std::regex link("(?:href|src)=\"([^\"]*)\"");
    int checked = 0;
    for (const std::string& path : written) {
        const std::string bytes = ReadFile(path);
        for (std::sregex_iterator it(bytes.begin(), bytes.end(), link), end; it != end; ++it) {
            std::string target = Unescape((*it)[1].str());
            if (target.empty() || Contains(target, "://") || Contains(target, "@"))
                continue;
            const std::filesystem::path resolved =
                std::filesystem::path(FolderOf(path)) / std::filesystem::path(target);
            EXPECT_TRUE(std::filesystem::exists(resolved)) << path << " -> " << target;
            ++checked;
        }
    }
    *followed = checked;
}

TEST(LinkCheck, EveryRelativeLinkOfTheTreeResolves) {
    // The Simplified pages add the class pages' navigation links; the Traditional ones have
    // no member page footers.
    const struct {
        int language;
        int least;
    } forms[] = {{LANGUAGE_ENG, 40}, {LANGUAGE_CHS, 40}, {LANGUAGE_GB5, 15}};
    for (const auto& form : forms) {
        SCOPED_TRACE(form.language);
        int followed = 0;
        CheckLinks(form.language, &followed);
        EXPECT_GT(followed, form.least);
    }
}

} // namespace
} // namespace tolvane::test
