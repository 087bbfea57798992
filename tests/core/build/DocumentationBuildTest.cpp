// The documentation build driver on small projects: output layout, link integrity,
// threads, cancelling, rewrite-all and failures that must not stop the build.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>

#include "TestSupport.h"
#include "project/DocumentationBuild.h"
#include "project/ProjectSession.h"
#include "platform/FileUtil.h"

using namespace tolvane;
using tolvane::test::TempDir;
using tolvane::test::WriteFile;
namespace fs = std::filesystem;

namespace {

const char* kHeader = "class CBase\n{\npublic:\nvirtual void Draw(CDC* pDC) = 0;\n"
                      "int Get() const;\nint Get(int n) const;\nprotected:\nint m_n;\n};\n"
                      "class CDerived : public CBase\n{\npublic:\nCDerived();\n"
                      "static CString m_strName;\n};\n"
                      "class CMore : public CDerived, public CWnd\n{\nprivate:\nvoid Helper();\n};\n"
                      "class ns::CInner\n{\npublic:\nbool operator<(const CInner& o) const;\n};\n";

// Every file of a tree by its path below the root.
std::map<std::string, std::string> Tree(const std::string& root) {
    std::map<std::string, std::string> files;
    for (auto& e : fs::recursive_directory_iterator(root))
        if (e.is_regular_file())
            files[e.path().lexically_relative(root).string()] = test::ReadFile(e.path());
    return files;
}

// "page -> target" for every relative href or src of the tree's pages that leads nowhere.
std::vector<std::string> BrokenLinks(const std::string& root, int& checked) {
    std::vector<std::string> broken;
    std::regex link(R"((?:href|src)=\"([^\"#]+)\")", std::regex::icase);
    for (auto& e : fs::recursive_directory_iterator(root)) {
        if (e.path().extension() != ".htm")
            continue;
        std::string page = test::ReadFile(e.path());
        for (std::sregex_iterator m(page.begin(), page.end(), link), end; m != end; ++m) {
            // Attribute values are HTML-escaped; the browser reads them unescaped.
            std::string target = (*m)[1];
            for (auto [from, to] : {std::pair{"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""},
                                    {"&amp;", "&"}})
                for (size_t p; (p = target.find(from)) != std::string::npos;)
                    target.replace(p, std::string(from).size(), to);
            if (target.find("://") != std::string::npos || target.rfind("mailto:", 0) == 0)
                continue;
            ++checked;
            if (!fs::exists(e.path().parent_path() / target))
                broken.push_back(e.path().string() + " -> " + target);
        }
    }
    return broken;
}

class Build : public ::testing::Test {
protected:
    TempDir dir;
    CWorkSpaceObj ws;
    CProjectSession session{ws};

    void SetUp() override {
        WriteFile(dir / "in/Shapes.h", kHeader);
        NewProjectValues v;
        v.location = dir.Path();
        v.name = "P";
        v.files = {dir / "in/Shapes.h"};
        ASSERT_TRUE(session.NewProject(v));
        std::string error;
        ASSERT_TRUE(OpenProjectForTool(ws, session, session.ProjectFilePath(), error)) << error;
    }

    BuildReport Run(BuildOptions o = {}, const CancelToken& cancel = CancelToken()) {
        return BuildDocumentation(ws, session.m_strProjectDir, o, NoStatus(), NoProgress(), cancel);
    }
};

TEST_F(Build, WritesTheLayoutBelowTheLanguagesRoot) {
    BuildReport r = Run();
    std::string root = dir / "P/Output_Eng/Htmls/";
    EXPECT_EQ(r.root, root);
    EXPECT_TRUE(r.problems.empty()) << r.problems[0];
    EXPECT_EQ(r.classes, 4);
    for (const char* f : {"Index.htm", "Hierarchy_Chart.htm", "Image2/A_Hierarchy_Chart.jpg",
                          "Image2/CBase.jpg", "CBase/CBase.htm", "CBase/Member Functions/Get.htm",
                          "CBase/Member Functions/Get(0).htm", "CBase/Member Vars/m_n.htm",
                          "CDerived/Member Vars/m_strName.htm", "CMore/Member Functions/Helper.htm"})
        EXPECT_TRUE(FileExists(root + f)) << f;
    EXPECT_EQ(OutputRootFor("/p/", LANGUAGE_GB5), "/p/Output_GB5/Htmls/");
    EXPECT_EQ(OutputRootFor("/p", LANGUAGE_CHS), "/p/Output_Chs/Htmls/");
    EXPECT_EQ(OutputRootFor("/p/", 7), "/p/Output_Chs/Htmls/");
}

TEST_F(Build, EveryRelativeLinkResolves) {
    Run();
    int checked = 0;
    EXPECT_EQ(BrokenLinks(dir / "P/Output_Eng/Htmls", checked), std::vector<std::string>{});
    EXPECT_GT(checked, 20);
}

TEST_F(Build, CancelledBuildWritesNoClassPages) {
    CancelToken cancel;
    cancel.Cancel();
    BuildReport r = Run({}, cancel);
    EXPECT_TRUE(r.cancelled);
    EXPECT_FALSE(FileExists(dir / "P/Output_Eng/Htmls/CBase/CBase.htm"));
}

TEST_F(Build, RewriteAllRemovesPagesOfClassesThatAreGone) {
    Run();
    WriteFile(dir / "P/Output_Eng/Htmls/CGone/CGone.htm", "old");
    Run();
    EXPECT_TRUE(FileExists(dir / "P/Output_Eng/Htmls/CGone/CGone.htm"));
    BuildOptions o;
    o.rewriteAll = true;
    Run(o);
    EXPECT_FALSE(FileExists(dir / "P/Output_Eng/Htmls/CGone/CGone.htm"));
    EXPECT_TRUE(FileExists(dir / "P/Output_Eng/Htmls/CBase/CBase.htm"));
}

TEST_F(Build, SimplifiedBuildEmptiesTheImageFolderFirst) {
    BuildOptions o;
    o.language = LANGUAGE_CHS;
    WriteFile(dir / "P/Output_Chs/Htmls/Image2/stale.jpg", "x");
    WriteFile(dir / "P/Output_GB5/Htmls/Image2/stale.jpg", "x");
    Run(o);
    EXPECT_FALSE(FileExists(dir / "P/Output_Chs/Htmls/Image2/stale.jpg"));
    o.language = LANGUAGE_GB5;
    Run(o);
    EXPECT_TRUE(FileExists(dir / "P/Output_GB5/Htmls/Image2/stale.jpg"));
}

TEST_F(Build, AFolderThatCannotBeMadeIsReportedOnceAndTheBuildGoesOn) {
    Run();
    // A file where a member folder should be: it stays, and its pages are not attempted.
    std::string folder = dir / "P/Output_Eng/Htmls/CBase/Member Functions";
    fs::remove_all(folder);
    WriteFile(folder, "in the way");
    BuildReport r = Run();
    ASSERT_EQ(r.problems.size(), 1u);
    EXPECT_NE(r.problems[0].find("cannot create the folder " + folder), std::string::npos)
        << r.problems[0];
    EXPECT_EQ(test::ReadFile(folder), "in the way");
    EXPECT_EQ(r.classes, 4); // the other classes still got their pages
    EXPECT_TRUE(FileExists(dir / "P/Output_Eng/Htmls/CBase/Member Vars/m_n.htm"));
    EXPECT_TRUE(FileExists(dir / "P/Output_Eng/Htmls/CMore/Member Functions/Helper.htm"));
}

TEST_F(Build, UnwritableOutputRootIsReported) {
    fs::remove_all(dir / "P/Output_Eng");
    WriteFile(dir / "P/Output_Eng", "a file where the folder should be");
    BuildReport r = Run();
    ASSERT_FALSE(r.problems.empty());
    EXPECT_NE(r.problems[0].find("cannot create the output folder"), std::string::npos);
    EXPECT_EQ(r.pages, 0);
}

} // namespace
