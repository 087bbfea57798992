// The documentation build driver on small projects: output layout, link integrity,
// threads, cancelling, rewrite-all and failures that must not stop the build.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sys/resource.h>
#include <thread>

#include "../htmlgen/Fixture.h"
#include "TestSupport.h"
#include "platform/FileUtil.h"
#include "project/DocumentationBuild.h"
#include "project/ProjectSession.h"

using namespace tolvane;
using tolvane::test::AddClass;
using tolvane::test::AddFunction;
using tolvane::test::AddVariable;
using tolvane::test::ReadTree;
using tolvane::test::TempDir;
using tolvane::test::TreeDifferences;
using tolvane::test::WriteFile;
namespace fs = std::filesystem;

namespace {

const char* kHeader =
    "class CBase\n{\npublic:\nvirtual void Draw(CDC* pDC) = 0;\n"
    "int Get() const;\nint Get(int n) const;\nprotected:\nint m_n;\n};\n"
    "class CDerived : public CBase\n{\npublic:\nCDerived();\n"
    "static CString m_strName;\n};\n"
    "class CMore : public CDerived, public CWnd\n{\nprivate:\nvoid Helper();\n};\n"
    "class ns::CInner\n{\npublic:\nbool operator<(const CInner& o) const;\n};\n";

// "page -> target" for every relative href or src of the tree's pages that leads nowhere.
std::vector<std::string> BrokenLinks(const std::string& root, int& checked) {
    // Collects one "page -> target" entry for each relative link that has no file, and counts
    // every relative link it looks at in `checked`, which the caller sets to zero first.
    std::vector<std::string> broken;
    // Captures a quoted href or src value in either letter case. The value must reach its closing
    // quote with no '#' in it, so a value holding '#' is not matched and is neither counted nor
    // checked.
    std::regex link(R"((?:href|src)=\"([^\"#]+)\")", std::regex::icase);
    // Walks every file below the root, so the pages in class folders and member folders are
    // scanned too.
    for (auto& e : fs::recursive_directory_iterator(root)) {
        // Only .htm pages are read for links; images count only as link targets.
        if (e.path().extension() != ".htm")
            continue;
        std::string page = test::ReadFile(e.path());
        for (std::sregex_iterator m(page.begin(), page.end(), link), end; m != end; ++m) {
            // Attribute values are HTML-escaped; the browser reads them unescaped.
            std::string target = (*m)[1];
            // "&amp;" is decoded last so that an escaped entity stays one level escaped. For
            // example, "&amp;lt;" holds no "&lt;", so it first passes unchanged and then becomes
            // "&lt;", not "<".
            for (auto [from, to] :
                 {std::pair{"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&amp;", "&"}})
                for (size_t p; (p = target.find(from)) != std::string::npos;)
                    target.replace(p, std::string(from).size(), to);
            // Absolute URLs (anything with "://") and mailto: links are skipped. rfind with
            // position 0 only tests for the prefix.
            if (target.find("://") != std::string::npos || target.rfind("mailto:", 0) == 0)
                continue;
            // Counting every relative link lets a test demand that links were really found, not
            // merely that none were broken.
            ++checked;
            // The target is resolved against the linking page's own folder, as a browser would.
            // Spaces such as those in "Member Functions" appear literally in the href values these
            // pages carry.
            if (!fs::exists(e.path().parent_path() / target))
                broken.push_back(e.path().string() + " -> " + target);
        }
    }
    // An empty vector means every checked link leads to an existing file.
    return broken;
}

// Each test gets a new temporary folder holding a project P made from kHeader, opened the way the
// tool opens a project file, so that Run builds real output under P.
class Build : public ::testing::Test {
protected:
    TempDir dir;
    CWorkSpaceObj ws;
    // The session keeps a reference to ws, so ws must be declared above it: members are built in
    // declaration order.
    CProjectSession session{ws};

    // An ASSERT inside SetUp ends the test before its body when the project cannot be made or
    // opened.
    void SetUp() override {
        WriteFile(dir / "in/Shapes.h", kHeader);
        NewProjectValues v;
        v.location = dir.Path();
        v.name = "P";
        v.files = {dir / "in/Shapes.h"};
        // The project folder comes out as P under the temporary folder; every path the tests check
        // starts at dir/P.
        ASSERT_TRUE(session.NewProject(v));
        std::string error;
        // On failure, error carries the reason, which is streamed into the assertion message.
        ASSERT_TRUE(OpenProjectForTool(ws, session, session.ProjectFilePath(), error)) << error;
    }

    // Builds the project folder with the given options and a cancel token that is not yet
    // cancelled; status and progress go to sinks that show nothing.
    BuildReport Run(BuildOptions o = {}, const CancelToken& cancel = CancelToken()) {
        return BuildDocumentation(ws, session.m_strProjectDir, o, NoStatus(), NoProgress(), cancel);
    }
};

TEST_F(Build, WritesTheLayoutBelowTheLanguagesRoot) {
    // Default options give the English layout.
    BuildReport r = Run();
    std::string root = dir / "P/Output_Eng/Htmls/";
    EXPECT_EQ(r.root, root);
    // The streamed r.problems[0] is only evaluated when the check fails, and the check only fails
    // when there is at least one problem to print.
    EXPECT_TRUE(r.problems.empty()) << r.problems[0];
    // Four classes, one for each class in kHeader, including ns::CInner.
    EXPECT_EQ(r.classes, 4);
    // The two overloads of CBase::Get get two pages, Get.htm and Get(0).htm.
    for (const char* f :
         {"Index.htm", "Hierarchy_Chart.htm", "Image2/A_Hierarchy_Chart.jpg", "Image2/CBase.jpg",
          "CBase/CBase.htm", "CBase/Member Functions/Get.htm", "CBase/Member Functions/Get(0).htm",
          "CBase/Member Vars/m_n.htm", "CDerived/Member Vars/m_strName.htm",
          "CMore/Member Functions/Helper.htm"})
        EXPECT_TRUE(FileExists(root + f)) << f;
    // OutputRootFor adds the missing slash after "/p". The value 7, which is not a named language,
    // gets the Output_Chs folder.
    EXPECT_EQ(OutputRootFor("/p/", LANGUAGE_GB5), "/p/Output_GB5/Htmls/");
    EXPECT_EQ(OutputRootFor("/p", LANGUAGE_CHS), "/p/Output_Chs/Htmls/");
    EXPECT_EQ(OutputRootFor("/p/", 7), "/p/Output_Chs/Htmls/");
}

TEST_F(Build, EveryRelativeLinkResolves) {
    Run();
    int checked = 0;
    // Comparing against an empty vector makes gtest print every broken link when the check fails.
    EXPECT_EQ(BrokenLinks(dir / "P/Output_Eng/Htmls", checked), std::vector<std::string>{});
    // Requiring more than 20 links guards against a pattern that silently matched nothing.
    EXPECT_GT(checked, 20);
}

TEST_F(Build, CancelledBuildWritesNoClassPages) {
    // The token is cancelled before the build starts, so the report must say so and no class page
    // may appear.
    CancelToken cancel;
    cancel.Cancel();
    BuildReport r = Run({}, cancel);
    EXPECT_TRUE(r.cancelled);
    EXPECT_FALSE(FileExists(dir / "P/Output_Eng/Htmls/CBase/CBase.htm"));
}

TEST_F(Build, RewriteAllRemovesPagesOfClassesThatAreGone) {
    // A page for a class that is not in the project is planted after the first build. A plain
    // rebuild keeps it; only rewriteAll deletes it and still writes the real pages.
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

// A scanner that cannot run (libclang missing) is reported, and the records and pages stay
// as they were, even when every page was to be written again.
TEST_F(Build, AScannerThatFailsLeavesRecordsAndPagesAsTheyWere) {
    // The first build gives a tree to compare with after the failing scan.
    Run();
    const auto before = ReadTree(dir / "P/Output_Eng/Htmls");
    BuildOptions o;
    o.rewriteAll = true;
    // The injected scan leaves an extra record in the workspace and then throws. The build must
    // report only the message, go back to the four earlier records, and leave every page untouched
    // even though rewriteAll asks for all of them.
    o.scan = [](CWorkSpaceObj& w, Progress&, const CancelToken&, std::vector<std::string>&) {
        w.m_lstClasses.push_back(std::make_unique<CFileObj>()); // half done
        throw std::runtime_error("libclang 19 cannot be loaded");
    };
    BuildReport r = Run(o);
    EXPECT_EQ(r.problems, std::vector<std::string>{"libclang 19 cannot be loaded"});
    EXPECT_EQ(ws.m_lstClasses.size(), 4u);
    EXPECT_TRUE(ReadTree(dir / "P/Output_Eng/Htmls") == before);
}

// A stale image is planted in both the simplified and the traditional image folders. Only the
// LANGUAGE_CHS build empties its own folder first; the LANGUAGE_GB5 build leaves its stale file.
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
    // The first build creates the folder, which is then swapped for a plain file of the same name.
    Run();
    // A file where a member folder should be: it stays, and its pages are not attempted.
    std::string folder = dir / "P/Output_Eng/Htmls/CBase/Member Functions";
    fs::remove_all(folder);
    WriteFile(folder, "in the way");
    BuildReport r = Run();
    // Exactly one problem: the blocked folder is reported once, not once for each page that
    // belongs in it.
    ASSERT_EQ(r.problems.size(), 1u);
    EXPECT_NE(r.problems[0].find("cannot create the folder " + folder), std::string::npos)
        << r.problems[0];
    EXPECT_EQ(test::ReadFile(folder), "in the way");
    // CBase's variable page and the other classes' function pages are still written after the
    // failure.
    EXPECT_EQ(r.classes, 4); // the other classes still got their pages
    EXPECT_TRUE(FileExists(dir / "P/Output_Eng/Htmls/CBase/Member Vars/m_n.htm"));
    EXPECT_TRUE(FileExists(dir / "P/Output_Eng/Htmls/CMore/Member Functions/Helper.htm"));
}

TEST_F(Build, UnwritableOutputRootIsReported) {
    // A file stands where Output_Eng should be, so nothing below it can be created. The first
    // problem must say so and no page may be counted.
    fs::remove_all(dir / "P/Output_Eng");
    WriteFile(dir / "P/Output_Eng", "a file where the folder should be");
    BuildReport r = Run();
    ASSERT_FALSE(r.problems.empty());
    EXPECT_NE(r.problems[0].find("cannot create the output folder"), std::string::npos);
    EXPECT_EQ(r.pages, 0);
}

// Builds from records, so names the scanner would rarely give can be tried. Every build
// starts from a fresh workspace, as every run of the command does (drawing the chart
// reorders the class list).
class DocumentationBuildTest : public ::testing::Test {
protected:
    TempDir dir;
    // Runs on each freshly filled workspace just before it is built, so a test can vary the input
    // between builds. The default changes nothing.
    std::function<void(CWorkSpaceObj&)> m_change = [](CWorkSpaceObj&) {};

    // Declares 18 classes. Two are named CDup (the first with Clear() and OnlyInFirst, the second
    // with Clear(int n)). Twelve form a chain CWork0..CWork11, each deriving from the one before,
    // with F0..F2 and a protected m_n. The rest are names that differ only in case or that hold
    // "::", ";" or "|".
    static void Fill(CWorkSpaceObj& ws) {
        ws.m_nImageType = IMAGE_JPEG;
        CFileObj& first = AddClass(ws, "CDup", "first");
        AddFunction(first, ACCESS_PUBLIC, "int", "Clear", {});
        AddFunction(first, ACCESS_PUBLIC, "int", "OnlyInFirst", {});
        for (int i = 0; i < 12; ++i) {
            CFileObj& c = AddClass(ws, "CWork" + std::to_string(i), "work");
            if (i > 0)
                c.m_lstBaseClasses = {"CWork" + std::to_string(i - 1)};
            // The single base name mirrors the first listed base; it is empty for CWork0, which
            // has no base.
            c.m_strBaseClass = c.m_lstBaseClasses.empty() ? "" : c.m_lstBaseClasses[0];
            for (int f = 0; f < 3; ++f)
                AddFunction(c, ACCESS_PUBLIC, "void", "F" + std::to_string(f), {"int n"});
            AddVariable(c, ACCESS_PROTECTED, "int", "m_n");
        }
        CFileObj& second = AddClass(ws, "CDup", "second");
        AddFunction(second, ACCESS_PUBLIC, "void", "Clear", {"int n"});
        for (const char* name : {"CCase", "ccase", "A::B", "A;B", "A|B"})
            AddFunction(AddClass(ws, name, "odd"), ACCESS_PUBLIC, "void", "Run", {});
    }

    // Builds into root with a new workspace each time. Four threads unless a test asks for another
    // count.
    BuildReport Build(const std::string& root, int threads = 4) {
        CWorkSpaceObj ws;
        Fill(ws);
        m_change(ws);
        return BuildDocumentationEng(ws, root, NoStatus(), NoProgress(), CancelToken(), threads);
    }
    // Returns the first class with that name (for "CDup", the first one added). It throws with the
    // name when none matches, so a misspelled name fails the test.
    CFileObj& Find(CWorkSpaceObj& ws, const std::string& name) {
        for (auto& cls : ws.m_lstClasses)
            if (cls->m_strClassName == name)
                return *cls;
        throw std::runtime_error(name);
    }
    // The trailing slash lets callers append relative page paths directly.
    std::string Root(const std::string& name = "out") { return dir / name + "/"; }
};

TEST_F(DocumentationBuildTest, ThreadsWriteTheSameBytesAsOne) {
    // The single-threaded build serves as the reference for every many-threaded run.
    BuildReport one = Build(Root("one"), 1);
    ASSERT_EQ(one.problems, std::vector<std::string>{});
    const auto reference = ReadTree(Root("one"));
    // The later of two same-named classes replaces the pages they share; the earlier one's
    // other pages stay.
    EXPECT_NE(reference.at("CDup/CDup.htm").find("second.h"), std::string::npos);
    // Clear.htm carries the second CDup's "int n", so the later class wins the shared page.
    EXPECT_NE(reference.at("CDup/Member Functions/Clear.htm").find("int n"), std::string::npos);
    EXPECT_TRUE(reference.count("CDup/Member Functions/OnlyInFirst.htm"));
    // CCase and ccase must both exist as separate pages. The names with "::", ";" and "|" keep
    // their own folders but share the page name "A B.htm" and the one image "Image2/A B.jpg".
    for (const char* page : {"CCase/CCase.htm", "ccase/ccase.htm", "A::B/A B.htm", "A;B/A B.htm",
                             "A|B/A B.htm", "Image2/A B.jpg"})
        EXPECT_TRUE(reference.count(page)) << page;

    // Twenty eight-thread runs, each into its own new root, give races many chances to change
    // bytes or page counts. The ASSERT stops at the first run that differs.
    for (int run = 0; run < 20; ++run) {
        const std::string root = Root("many" + std::to_string(run));
        BuildReport r = Build(root, 8);
        EXPECT_EQ(r.problems, std::vector<std::string>{}) << run;
        EXPECT_EQ(r.pages, one.pages) << run;
        ASSERT_EQ(TreeDifferences(ReadTree(root), reference), std::vector<std::string>{}) << run;
    }
}

TEST_F(DocumentationBuildTest, RebuildTouchesOnlyTheFilesWhoseBytesChange) {
    const std::string root = Root();
    BuildReport first = Build(root);
    ASSERT_EQ(first.problems, std::vector<std::string>{});
    // The root starts empty, so nothing can be counted as unchanged yet.
    EXPECT_EQ(first.unchanged, 0);

    // Pages changed, cut, deleted by hand, and a member folder deleted.
    WriteFile(root + "CWork5/CWork5.htm", "edited");
    std::string page = test::ReadFile(root + "CWork8/CWork8.htm");
    // Flipping the low bit of the middle byte keeps the size, so the build cannot rely on size
    // alone to spot the edit.
    page[page.size() / 2] ^= 1; // same size, other bytes
    WriteFile(root + "CWork8/CWork8.htm", page);
    // The page is resized to 100 bytes, so its length no longer matches.
    fs::resize_file(root + "CWork7/CWork7.htm", 100);
    fs::remove(root + "CWork9/Member Vars/m_n.htm");
    fs::remove_all(root + "CWork6/Member Functions");
    std::string chart = test::ReadFile(root + "Image2/A_Hierarchy_Chart.jpg");
    chart[chart.size() / 2] ^= 1;
    WriteFile(root + "Image2/A_Hierarchy_Chart.jpg", chart);
    // The next build also adds a member to CWork3, which changes its class page and adds one
    // member page.
    m_change = [&](CWorkSpaceObj& ws) {
        AddFunction(Find(ws, "CWork3"), ACCESS_PUBLIC, "void", "Added", {});
    };

    // Every file is set 48 hours back, so any file the rebuild writes gets a different time and
    // every untouched file keeps exactly this one.
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(48);
    for (auto& e : fs::recursive_directory_iterator(root))
        if (e.is_regular_file())
            fs::last_write_time(e.path(), old);
    BuildReport again = Build(root);
    EXPECT_EQ(again.problems, std::vector<std::string>{});
    std::set<std::string> touched;
    for (auto& e : fs::recursive_directory_iterator(root))
        if (e.is_regular_file() && fs::last_write_time(e.path()) != old)
            touched.insert(e.path().lexically_relative(root).string());
    // Ten files: CWork3's class page and new member page, the five hand-damaged or removed pages,
    // the three pages of the deleted folder, and the chart.
    const std::set<std::string> expected = {"CWork3/CWork3.htm",
                                            "CWork3/Member Functions/Added.htm",
                                            "CWork5/CWork5.htm",
                                            "CWork8/CWork8.htm",
                                            "CWork7/CWork7.htm",
                                            "CWork9/Member Vars/m_n.htm",
                                            "CWork6/Member Functions/F0.htm",
                                            "CWork6/Member Functions/F1.htm",
                                            "CWork6/Member Functions/F2.htm",
                                            "Image2/A_Hierarchy_Chart.jpg"};
    EXPECT_EQ(touched, expected);
    // Nine pages for ten written files, because an image is not counted in pages.
    EXPECT_EQ(again.pages, static_cast<int>(expected.size()) - 1);
    // The total grows by exactly one, the new Added.htm.
    EXPECT_EQ(again.pages + again.unchanged, first.pages + first.unchanged + 1);

    // A build from nothing with the same change must give the same bytes as the repaired tree.
    Build(Root("fresh"));
    EXPECT_EQ(TreeDifferences(ReadTree(root), ReadTree(Root("fresh"))), std::vector<std::string>{});
}

// A rebuild knows unchanged files by the record beside the root, so it must still find what
// was changed by hand in ways a stamp could hide, and a damaged record only costs reading.
TEST_F(DocumentationBuildTest, ARebuildFindsEveryHandChangeWhateverTheRecordSays) {
    const std::string root = Root();
    Build(root);
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    Build(root); // every stamp is now older than the record
    Build(Root("fresh"));
    const auto fresh = ReadTree(Root("fresh"));
    // The record sits beside the root folder, named after it: "out/" gives ".out.output-record" in
    // dir.
    const std::string record = dir / ".out.output-record";
    ASSERT_TRUE(fs::exists(record));
    // Same size, bytes changed, the old time put back.
    auto edit = [&](const std::string& path) {
        const auto time = fs::last_write_time(root + path);
        std::string bytes = test::ReadFile(root + path);
        bytes[bytes.size() / 2] ^= 1;
        WriteFile(root + path, bytes);
        fs::last_write_time(root + path, time);
    };
    // The first pass runs with a sound record; the second cuts the record to its first 200 bytes.
    for (bool damaged : {false, true}) {
        if (damaged)
            WriteFile(record, test::ReadFile(record).substr(0, 200));
        edit("CWork4/CWork4.htm");
        edit("CWork5/Member Functions/F1.htm");
        edit("Image2/CWork6.jpg");
        edit("Index.htm");
        fs::remove(root + "CWork7/Member Vars/m_n.htm");
        fs::remove(root + "Image2/CWork8.jpg");
        BuildReport r = Build(root);
        EXPECT_EQ(r.problems, std::vector<std::string>{});
        // Four .htm files are written. The two images are restored too (the tree check proves it)
        // but are not counted in pages.
        EXPECT_EQ(r.pages, 4) << damaged;
        EXPECT_EQ(TreeDifferences(ReadTree(root), fresh), std::vector<std::string>{}) << damaged;
    }
}

// The hierarchy chart is drawn again exactly when what it shows changes; otherwise the build
// lays it out (the class order and the chart page's size) without drawing it.
TEST_F(DocumentationBuildTest, TheHierarchyChartFollowsWhatItShows) {
    const std::string root = Root();
    // The baseline build for the chain of changes below.
    Build(root);
    // Each change comes on top of the ones before.
    std::vector<std::function<void(CWorkSpaceObj&)>> changes;
    for (auto change : std::vector<std::function<void(CWorkSpaceObj&)>>{
             [](CWorkSpaceObj&) {},
             [](CWorkSpaceObj& ws) { ws.m_strTitle = "Another title"; },
             [](CWorkSpaceObj& ws) { AddClass(ws, "CNew", "new").m_lstBaseClasses = {"CWork4"}; },
             [](CWorkSpaceObj& ws) { ws.m_bShadow = 1; },
         }) {
        changes.push_back(change);
        // The lambda captures changes by reference, so each later build applies the whole list as
        // it stands at that moment.
        m_change = [&](CWorkSpaceObj& ws) {
            for (auto& c : changes)
                c(ws);
        };
        EXPECT_EQ(Build(root).problems, std::vector<std::string>{});
        // The fresh tree is removed first, so each reference is built from nothing with the same
        // accumulated changes.
        fs::remove_all(Root("fresh"));
        Build(Root("fresh"));
        ASSERT_EQ(TreeDifferences(ReadTree(root), ReadTree(Root("fresh"))),
                  std::vector<std::string>{});
    }
    // The fresh tree still holds the result of all four changes, which matches this rebuild's
    // input.
    fs::remove(root + "Image2/A_Hierarchy_Chart.jpg"); // deleted by hand: drawn again
    Build(root);
    EXPECT_EQ(TreeDifferences(ReadTree(root), ReadTree(Root("fresh"))), std::vector<std::string>{});
}

// A group of classes whose page inputs are those of the last build is kept without building
// its pages; each change below shows on pages of classes other than the one changed, or
// through a setting, and must still reach them.
TEST_F(DocumentationBuildTest, KeptPagesFollowEveryChangeTheyShow) {
    const std::string root = Root();
    const BuildReport first = Build(root);
    // The total number of files the build produces, whether written or kept.
    const int files = first.pages + first.unchanged;
    // Files written in the record's own clock tick are compared once more by the next build;
    // after that every group is known by its inputs.
    for (int run = 0; run < 2; ++run) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        // Neither of the two repeat builds writes anything.
        EXPECT_EQ(Build(root).pages, 0);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // The status still names each class page as the build goes by.
    struct Status : StatusSink {
        std::set<std::string> texts;
        void SetStatusText(const std::string& text) override { texts.insert(text); }
    } status;
    CWorkSpaceObj ws;
    Fill(ws);
    // Built directly, rather than through Build, so the status texts can be captured.
    BuildReport again = BuildDocumentationEng(ws, root, status, NoProgress(), CancelToken(), 4);
    EXPECT_EQ(again.pages, 0);
    // Every file is kept, yet the class and image counts still match the first build: kept groups
    // are counted as if built.
    EXPECT_EQ(again.unchanged, files);
    EXPECT_EQ(again.classes, first.classes);
    EXPECT_EQ(again.images, first.images);
    // "A B.htm" is the page name shared by the three classes with punctuation in their names.
    for (const char* page : {"CWork0.htm", "CWork11.htm", "CDup.htm", "A B.htm"})
        EXPECT_TRUE(status.texts.count(page)) << page;

    // Each change replaces the last one rather than adding to it. They cover a base leaving the
    // project, a documentation setting, the image format, and the later CDup's members, which show
    // on pages shared with the earlier CDup.
    const std::vector<std::pair<const char*, std::function<void(CWorkSpaceObj&)>>> changes = {
        {"the base of CWork1 leaves the project",
         [&](CWorkSpaceObj& ws) {
             // Deleting CWork0 changes what CWork1's pages show about its base.
             std::erase_if(ws.m_lstClasses,
                           [](const auto& c) { return c->m_strClassName == "CWork0"; });
         }},
        {"protected variables left out",
         [](CWorkSpaceObj& ws) { ws.m_bDocProtectedVariables = 0; }},
        {"BMP charts", [](CWorkSpaceObj& ws) { ws.m_nImageType = IMAGE_BMP; }},
        {"the later CDup loses a member",
         [&](CWorkSpaceObj& ws) {
             for (auto& c : ws.m_lstClasses)
                 if (c->m_strClassName == "CDup" && c->m_strHeaderFile == "second.h")
                     c->m_lstFunctions.clear();
         }},
        {"nothing", [](CWorkSpaceObj&) {}},
    };
    for (const auto& [what, change] : changes) {
        m_change = change;
        EXPECT_EQ(Build(root).problems, std::vector<std::string>{}) << what;
        fs::remove_all(Root("fresh"));
        Build(Root("fresh"));
        // Pages of a class that left the project stay (the fresh tree lacks them).
        const auto tree = ReadTree(root);
        // Only fresh being a subset of root is checked, because root may hold pages the fresh
        // build no longer makes.
        for (const auto& [path, bytes] : ReadTree(Root("fresh")))
            ASSERT_TRUE(tree.count(path) && tree.at(path) == bytes) << what << ": " << path;
        // The pause moves the next build's files out of the record's clock tick.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

// A group with a page that could not be written is not known by its inputs next time, so
// the page is written as soon as it can be.
TEST_F(DocumentationBuildTest, APageThatFailedIsWrittenByTheNextBuild) {
    const std::string root = Root();
    Build(root);
    m_change = [&](CWorkSpaceObj& ws) {
        AddFunction(Find(ws, "CWork3"), ACCESS_PUBLIC, "void", "Added", {});
    };
    const std::string added = root + "CWork3/Member Functions/Added.htm";
    // A folder with a file inside stands where the new page must go, so that page cannot be
    // written.
    WriteFile(added + "/in the way", "a folder where the page belongs");
    // Twice, so the group's other files are older than the record.
    for (int run = 0; run < 2; ++run) {
        // Each of the two builds reports the single blocked page.
        EXPECT_EQ(Build(root).problems.size(), 1u);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    fs::remove_all(added);
    BuildReport r = Build(root);
    EXPECT_EQ(r.problems, std::vector<std::string>{});
    // Once the way is clear, exactly the one page that failed is written.
    EXPECT_EQ(r.pages, 1);
    Build(Root("fresh"));
    EXPECT_EQ(TreeDifferences(ReadTree(root), ReadTree(Root("fresh"))), std::vector<std::string>{});
}

TEST_F(DocumentationBuildTest, AFailedWriteLeavesTheOldCompletePageAndNoTemporaryFile) {
    const std::string root = Root();
    Build(root);
    const auto before = ReadTree(root);
    // A 3000-character comment on every class makes the class pages grow, so that they pass the
    // size limit set below.
    m_change = [](CWorkSpaceObj& ws) {
        for (auto& cls : ws.m_lstClasses)
            cls->m_strComment = std::string(3000, 'x');
    };
    Build(Root("fresh"));
    // The expected bytes once every write succeeds.
    const auto after = ReadTree(Root("fresh"));

    // Writes past 4 KB fail as on a full disk, with EFBIG instead of the signal.
    rlimit saved{};
    // The current limit is saved so that it can be put back for the rest of the test process.
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    auto handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    BuildReport r = Build(root);
    // The limit and the signal handler are restored before any ASSERT, so a failed check cannot
    // leave them in force.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, handler);

    ASSERT_FALSE(r.problems.empty());
    for (const std::string& p : r.problems)
        EXPECT_NE(p.find("File too large"), std::string::npos) << p;
    int kept = 0;
    for (const auto& [path, bytes] : ReadTree(root)) {
        // No temporary file may be left behind by a write that failed.
        EXPECT_EQ(path.find(".tolvane-"), std::string::npos) << path;
        // Each file holds either its old bytes or its new bytes, never a partly written page.
        EXPECT_TRUE(bytes == after.at(path) || bytes == before.at(path)) << path;
        // Counts the files that did not reach their new bytes.
        kept += bytes != after.at(path);
    }
    EXPECT_GT(kept, 12); // the class pages grew past the limit and kept their old bytes
}

TEST_F(DocumentationBuildTest, LinksInTheTreeAreReplacedNeverWrittenThrough) {
    const std::string root = Root();
    Build(root);
    WriteFile(dir / "outside/page.htm", "precious");
    // CWork9's link target holds exactly the page's bytes, so comparing bytes alone would leave
    // the link in place.
    WriteFile(dir / "outside/same.htm", test::ReadFile(root + "CWork9/CWork9.htm"));
    WriteFile(dir / "outside/chart.jpg", "precious");
    WriteFile(dir / "elsewhere/keep.txt", "mine");
    fs::remove(root + "CWork1/CWork1.htm");
    fs::create_symlink(dir / "outside/page.htm", root + "CWork1/CWork1.htm");
    fs::remove(root + "CWork9/CWork9.htm"); // a link to a file with the very bytes of the page
    fs::create_symlink(dir / "outside/same.htm", root + "CWork9/CWork9.htm");
    fs::remove(root + "Image2/CWork4.jpg");
    fs::create_symlink(dir / "outside/chart.jpg", root + "Image2/CWork4.jpg");
    fs::remove_all(root + "CWork2");
    // CWork2's whole class folder becomes a link to a folder outside the tree.
    fs::create_directory_symlink(dir / "elsewhere", root + "CWork2");

    BuildReport r = Build(root);
    EXPECT_EQ(r.problems, std::vector<std::string>{});
    EXPECT_EQ(test::ReadFile(dir / "outside/page.htm"), "precious");
    EXPECT_EQ(test::ReadFile(dir / "outside/chart.jpg"), "precious");
    // Nothing was written through the folder link: the linked folder still holds only keep.txt.
    EXPECT_EQ(ReadTree(dir / "elsewhere"),
              (std::map<std::string, std::string>{{"keep.txt", "mine"}}));
    // Each link, whether to a file or to a folder, must have been replaced by a real entry.
    for (const char* path :
         {"CWork1/CWork1.htm", "CWork9/CWork9.htm", "Image2/CWork4.jpg", "CWork2"})
        EXPECT_FALSE(fs::is_symlink(root + path)) << path;
    Build(Root("fresh"));
    EXPECT_EQ(TreeDifferences(ReadTree(root), ReadTree(Root("fresh"))), std::vector<std::string>{});
}

TEST_F(DocumentationBuildTest, AReadOnlyPageIsRefusedAndLeftAsItIs) {
    const std::string root = Root();
    Build(root);
    const std::string changed = root + "CWork1/CWork1.htm";
    const std::string same = root + "CWork2/CWork2.htm";
    // One read-only page gets wrong bytes. The other keeps the right bytes and needs no write.
    WriteFile(changed, "old");
    for (const std::string& path : {changed, same})
        fs::permissions(path,
                        fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    BuildReport r = Build(root);
    ASSERT_EQ(r.problems.size(), 1u); // the unchanged read-only page needs no write
    EXPECT_NE(r.problems[0].find(changed), std::string::npos) << r.problems[0];
    EXPECT_NE(r.problems[0].find("read-only"), std::string::npos) << r.problems[0];
    // The refused page keeps both its bytes and its read-only mode.
    EXPECT_EQ(test::ReadFile(changed), "old");
    EXPECT_EQ(fs::status(changed).permissions() & fs::perms::owner_write, fs::perms::none);
}

TEST_F(DocumentationBuildTest, NamesThatAreNoFileNamesAsTheyStand) {
    m_change = [](CWorkSpaceObj& ws) {
        // The fixture's classes are cleared, so exactly the five classes below are built.
        ws.m_lstClasses.clear();
        for (const char* name : {"A_Hierarchy_Chart", "Image2", "Index.htm", "Hierarchy_Chart.htm"})
            AddFunction(AddClass(ws, name, "own"), ACCESS_PUBLIC, "void", "F", {});
        // The NUL byte is written out with an explicit length, since a C string would end at the
        // NUL.
        CFileObj& nul = AddClass(ws, std::string("C\0D", 3), "nul");
        AddFunction(nul, ACCESS_PUBLIC, "int", std::string("f\0g", 3), {});
        AddFunction(nul, ACCESS_PUBLIC, "int", "operator|", {});
        AddFunction(nul, ACCESS_PUBLIC, "int", "operator/", {});
    };

    const std::string root = Root();
    BuildReport r = Build(root);
    EXPECT_EQ(r.problems, std::vector<std::string>{});
    // No problems, but four notes about names that had to change.
    EXPECT_EQ(r.notes.size(), 4u);
    EXPECT_EQ(r.classes, 5);
    const auto tree = ReadTree(root);
    // A class whose name clashes with a name the layout uses itself gets " (class)" added to its
    // folder or image. NUL becomes a space ("C D", "f g"). "operator|" and "operator/" both become
    // "operator ", so the second of them gets "(0)": "operator (0).htm".
    for (const char* path :
         {"Index.htm", "Hierarchy_Chart.htm", "Image2/A_Hierarchy_Chart.jpg",
          "Image2/A_Hierarchy_Chart (class).jpg", "A_Hierarchy_Chart/Member Functions/F.htm",
          "Image2 (class)/Image2.htm", "Image2 (class)/Member Functions/F.htm", "Image2/Image2.jpg",
          "Index.htm (class)/Index.htm.htm", "Hierarchy_Chart.htm (class)/Member Functions/F.htm",
          "C D/C D.htm", "Image2/C D.jpg", "C D/Member Functions/f g.htm",
          "C D/Member Functions/operator .htm", "C D/Member Functions/operator (0).htm"})
        EXPECT_TRUE(tree.count(path)) << path;
    // The class image renamed to "A_Hierarchy_Chart (class).jpg" is a different file from the
    // hierarchy chart.
    EXPECT_NE(tree.at("Image2/A_Hierarchy_Chart.jpg"),
              tree.at("Image2/A_Hierarchy_Chart (class).jpg"));
    // Each operator's entry leads to its own page.
    EXPECT_NE(tree.at("C D/Member Functions/operator (0).htm").find("operator/"),
              std::string::npos);
    const std::string& page = tree.at("C D/C D.htm");
    // The class page links "operator/" to its own renamed page.
    EXPECT_NE(page.find("href=\"Member Functions/operator (0).htm\">operator/<"),
              std::string::npos);
    // Even with all these renamed paths, no relative link may be broken.
    int checked = 0;
    EXPECT_EQ(BrokenLinks(root, checked), std::vector<std::string>{});
}

TEST_F(DocumentationBuildTest, AnImageTypeWithoutFilesWritesAndCountsNoImage) {
    // Image type 2 is one for which the build writes no files.
    m_change = [](CWorkSpaceObj& ws) { ws.m_nImageType = 2; };
    BuildReport r = Build(Root());
    EXPECT_EQ(r.images, 0);
    EXPECT_EQ(r.problems, std::vector<std::string>{});
    // The build reports the type as a single note, not as a problem.
    ASSERT_EQ(r.notes.size(), 1u);
    EXPECT_NE(r.notes[0].find("image type 2"), std::string::npos);
    // The Image2 folder exists but stays empty, and the chart page carries no <img tag.
    EXPECT_TRUE(fs::is_empty(Root() + "Image2"));
    EXPECT_EQ(test::ReadFile(Root() + "Hierarchy_Chart.htm").find("<img"), std::string::npos);
}

} // namespace
