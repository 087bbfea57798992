// File names and paths of the documentation tree, escaping, and the per-class page list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Fixture.h"
#include "htmlgen/ClassPages.h"
#include "htmlgen/FileNames.h"
#include "htmlgen/PageCommon.h"
#include "htmlgen/PagesEng.h"

namespace tolvane::test {
namespace {

// Each of ::, ;, |, / and a NUL byte becomes one blank, while a lone colon stays. Runs are read
// left to right, so a:::b turns the first :: into a blank and keeps the third colon (a :b), and
// :::: gives two blanks. Dots are kept, so ../../etc becomes the single name .. .. etc with no
// separator left.
TEST(SanitizeFileName, ReplacesSeparatorsByOneBlank) {
    const struct {
        std::string in;
        std::string out;
    } cases[] = {
        {"Draw", "Draw"},
        {"Outer::Inner", "Outer Inner"},
        {"a;b|c", "a b c"},
        {"a/b", "a b"},
        {"../../etc", ".. .. etc"},
        {"a:b", "a:b"},
        {"a:::b", "a :b"},
        {"::::", "  "},
        {"operator<", "operator<"},
        {"", ""},
        {std::string("f\0g\0", 4), "f g "},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SanitizeFileName(c.in), c.out) << c.in;
        // NeedsSanitizing must agree with SanitizeFileName: it is true exactly when cleaning
        // changes the name.
        EXPECT_EQ(NeedsSanitizing(c.in), c.in != c.out) << c.in;
    }
}

// Classes named like the build's own files get folders and charts of their own.
TEST(PagePaths, ClassesNamedLikeTheBuildsFilesAreRenamed) {
    // A name equal to Image2, Index.htm or Hierarchy_Chart.htm gets (class) added to its folder,
    // while A_Hierarchy_Chart gets it only on its chart image. The comparison is case-sensitive
    // and made after cleaning, so image2 and Image2/ (cleaned to Image2 plus a blank) keep their
    // names.
    const struct {
        const char* name;
        const char* folder;
        const char* image;
        bool renamed; // and so noted in the build's report
    } cases[] = {
        {"Image2", "Image2 (class)", "Image2", true},
        {"Index.htm", "Index.htm (class)", "Index.htm", true},
        {"Hierarchy_Chart.htm", "Hierarchy_Chart.htm (class)", "Hierarchy_Chart.htm", true},
        {"A_Hierarchy_Chart", "A_Hierarchy_Chart", "A_Hierarchy_Chart (class)", true},
        {"image2", "image2", "image2", false},
        {"Image2/", "Image2 ", "Image2 ", false},
        {"CWnd", "CWnd", "CWnd", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ClassFolderName(c.name), c.folder) << c.name;
        EXPECT_EQ(ClassImageName(c.name), c.image) << c.name;
        EXPECT_EQ(RenamedClassNote(c.name).empty(), !c.renamed) << c.name;
    }
    // Only the folder is renamed; the page inside it keeps the class's own name.
    EXPECT_EQ(ClassPagePath("/o/", "Image2"), "/o/Image2 (class)/Image2.htm");
    EXPECT_EQ(ClassHrefFromRoot("Image2"), "Image2 (class)/Image2.htm");
}

TEST(HtmlEscape, EscapesTheFourMarkupCharacters) {
    // Only &, <, > and the double quote are replaced. The apostrophe stays, an existing entity is
    // escaped again, and bytes above 127 pass unchanged for the multibyte pages.
    EXPECT_EQ(HtmlEscape("a<b>&\"c\"'"), "a&lt;b&gt;&amp;&quot;c&quot;'");
    EXPECT_EQ(HtmlEscape("&amp;"), "&amp;amp;");
    EXPECT_EQ(HtmlEscape("\xA1\xAF plain"), "\xA1\xAF plain");
}

TEST(PagePaths, NamesAreCleanedButNotTheRoot) {
    const std::string root = "/p/Output_Eng/Htmls/";
    EXPECT_EQ(ClassPagePath(root, "CShape"), "/p/Output_Eng/Htmls/CShape/CShape.htm");
    // The folder keeps the ::, while the page file name has it cleaned to a blank.
    EXPECT_EQ(ClassPagePath(root, "Outer::Inner"),
              "/p/Output_Eng/Htmls/Outer::Inner/Outer Inner.htm");
    EXPECT_EQ(ClassFolderPath(root, "../x"), "/p/Output_Eng/Htmls/.. x/");
    EXPECT_EQ(MemberFunctionPagePath(root, "CShape", "Draw(0)"),
              "/p/Output_Eng/Htmls/CShape/Member Functions/Draw(0).htm");
    // Member variable page names are cleaned like class names.
    EXPECT_EQ(MemberVariablePagePath(root, "C", "a::b|c/d"),
              "/p/Output_Eng/Htmls/C/Member Vars/a b c d.htm");
    // A root holding "::" or ";" is used as it stands.
    EXPECT_EQ(IndexPagePath("/a::b;c/"), "/a::b;c/Index.htm");
    EXPECT_EQ(HierarchyChartPagePath("/a::b;c/"), "/a::b;c/Hierarchy_Chart.htm");

    EXPECT_EQ(ClassFolderPath(root, std::string("C\0D", 3)), "/p/Output_Eng/Htmls/C D/");

    // Names that cleaning cannot turn into a folder of their own get no folder. Three dots, a/..
    // (cleaned to a ..) and a leading dot are accepted.
    for (const char* bad : {"", ".", ".."})
        EXPECT_FALSE(HasClassFolder(bad)) << bad;
    for (const char* good : {"C", "...", "a/..", ".x"})
        EXPECT_TRUE(HasClassFolder(good)) << good;
}

TEST(BuildClassPagesEng, ClassPageThenVariablesThenFunctions) {
    auto ws = MakeShapeProject();
    const CFileObj& shape = *ws->m_lstClasses[0];
    const std::string root = "/out/";
    // Pages come out as the class page, then its variables, then its functions, each group in
    // declaration order. The second SetColor gets the (0) suffix from the page name the fixture
    // stored.
    const std::vector<CPageFile> pages = BuildClassPagesEng(*ws, shape, root);

    const std::vector<std::string> paths = {
        "/out/CShape/CShape.htm",
        "/out/CShape/Member Vars/m_strName.htm",
        "/out/CShape/Member Vars/m_pParent.htm",
        "/out/CShape/Member Vars/m_nCount.htm",
        "/out/CShape/Member Vars/m_ptOrigin.htm",
        "/out/CShape/Member Functions/CShape.htm",
        "/out/CShape/Member Functions/Draw.htm",
        "/out/CShape/Member Functions/GetCount.htm",
        "/out/CShape/Member Functions/SetColor.htm",
        "/out/CShape/Member Functions/SetColor(0).htm",
        "/out/CShape/Member Functions/OnPaint.htm",
        "/out/CShape/Member Functions/operator<.htm",
    };
    ASSERT_EQ(pages.size(), paths.size());
    for (size_t i = 0; i < paths.size(); ++i)
        EXPECT_EQ(pages[i].m_strPath, paths[i]);
    // The status holds only the file name, not the full path.
    EXPECT_EQ(pages[9].m_strStatus, "SetColor(0).htm");
    EXPECT_EQ(pages[0].m_strBytes,
              WriteClassPageEng(*ws, shape) + WriteClassPageTrailerEng(*ws, shape));
    // Index 9 is the fifth function, the SetColor(int) overload, and its page must equal what the
    // overload without a workspace writes.
    EXPECT_EQ(pages[9].m_strBytes, WriteMemberFunctionPageEng(shape, *shape.m_lstFunctions[4]));
}

TEST(BuildClassPagesEng, FlagsOfEachKindSelectOnlyThatKind) {
    auto ws = MakeShapeProject();
    // Clearing these two flags drops only m_nCount and the five public functions; the protected
    // and private members of the other kinds stay.
    ws->m_bDocPrivateVariables = 0;
    ws->m_bDocPublicFunctions = 0;
    const std::vector<CPageFile> pages = BuildClassPagesEng(*ws, *ws->m_lstClasses[0], "/o/");
    std::vector<std::string> names;
    for (const CPageFile& page : pages)
        names.push_back(page.m_strStatus);
    const std::vector<std::string> expected = {"CShape.htm",     "m_strName.htm", "m_pParent.htm",
                                               "m_ptOrigin.htm", "OnPaint.htm",   "operator<.htm"};
    EXPECT_EQ(names, expected);
}

TEST(BuildClassPagesEng, ClassesWithoutAFolderGetNoPages) {
    CWorkSpaceObj ws;
    // All three names go into the same workspace, and each gets no pages even though it has a
    // function.
    for (const char* name : {"", ".", ".."}) {
        CFileObj& cls = AddClass(ws, name, "X");
        AddFunction(cls, ACCESS_PUBLIC, "void", "F", {});
        EXPECT_TRUE(BuildClassPagesEng(ws, cls, "/o/").empty()) << name;
    }
    CFileObj& slash = AddClass(ws, "../../evil", "X");
    const std::vector<CPageFile> pages = BuildClassPagesEng(ws, slash, "/o/");
    // The class page is still written, under the cleaned name, inside the root folder.
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].m_strPath, "/o/.. .. evil/.. .. evil.htm");
}

} // namespace
} // namespace tolvane::test
