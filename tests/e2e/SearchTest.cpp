// `tolvane build --search`: the choice kept in the project's options file, the files it
// adds and removes, and how the HTML Help project lists them.
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "platform/FileUtil.h"

using namespace tolvane;
using tolvane::test::ReadFile;
using tolvane::test::RunResult;
using tolvane::test::TempDir;

namespace {

// A fresh project named Lib in its own temporary folder, made from a one-class header. Each run of
// the command line gets XDG_CONFIG_HOME set to a config folder inside that temporary folder.
struct Project {
    TempDir dir;
    // Members are built in declaration order, so dir already exists here and dir.Path() can be
    // read.
    std::string config = "XDG_CONFIG_HOME=" + dir.Path() + "/config";
    std::string tlx, htmls;

    Project() {
        test::WriteFile(dir / "in/Shape.h", "class CShape\n{\npublic:\nvoid Draw();\n};\n");
        RunResult r = Tolvane({"new", dir.Path(), "--name", "Lib", dir / "in/Shape.h"});
        EXPECT_EQ(r.exitCode, 0) << r.err;
        // These are the paths that `new` is expected to create. htmls ends in a slash so that page
        // names can be appended to it directly.
        tlx = dir / "Lib/Lib.tlx";
        htmls = dir / "Lib/Output_Eng/Htmls/";
    }
    // Puts the binary in front as argv[0], then runs it with empty standard input and the
    // project's config variable.
    RunResult Tolvane(std::vector<std::string> args) {
        args.insert(args.begin(), TOLVANE_CLI);
        return test::Run(args, std::string(), {config});
    }
    // True only when all three search files exist and Index.htm also carries the search form. A
    // build that writes the files but not the form fails this check, and so does one that writes
    // the form but not the files.
    bool HasSearch() {
        return FileExists(htmls + "Search.htm") && FileExists(htmls + "SearchIndex.js") &&
               FileExists(htmls + "SearchDetails.js") &&
               ReadFile(htmls + "Index.htm").find("<form action=\"Search.htm\"") !=
                   std::string::npos;
    }
};

TEST(SearchCli, TheChoiceIsRememberedPerProjectUntilTurnedOff) {
    Project p;
    RunResult r = p.Tolvane({"build", p.tlx, "--search"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(p.HasSearch());
    // The choice is stored as a line in Lib/Lib.options beside the project file.
    EXPECT_NE(ReadFile(p.dir / "Lib/Lib.options").find("search-page = on\n"), std::string::npos);

    // With no flag given, search stays on because the stored choice is read back. " 0 pages
    // written" shows that nothing was rewritten for input that did not change.
    r = p.Tolvane({"build", p.tlx});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(p.HasSearch());
    EXPECT_NE(r.out.find(" 0 pages written"), std::string::npos) << r.out;

    r = p.Tolvane({"build", p.tlx, "--no-search"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_FALSE(EntryExists(p.htmls + "Search.htm"));
    EXPECT_FALSE(EntryExists(p.htmls + "SearchIndex.js"));
    EXPECT_FALSE(EntryExists(p.htmls + "SearchDetails.js"));
    // A later build with no flag stays off, so turning search off is remembered as well.
    r = p.Tolvane({"build", p.tlx});
    EXPECT_FALSE(p.HasSearch());

    // Giving both flags is refused with status 1 and a message on standard error.
    r = p.Tolvane({"build", p.tlx, "--search", "--no-search"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("--search and --no-search cannot both be given"), std::string::npos)
        << r.err;
}

TEST(SearchCli, HelpProjectCarriesTheSearchFilesButNoSearchTopic) {
    Project p;
    ASSERT_EQ(p.Tolvane({"build", p.tlx, "--search"}).exitCode, 0);
    RunResult r = p.Tolvane({"htmlhelp", p.tlx});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string base = p.dir / "Lib/Output_Eng/";
    const std::string hhp = ReadFile(base + "Lib.hhp");
    // The .hhp file lists each search file on its own line, which is why the search text has a
    // newline on both sides.
    EXPECT_NE(hhp.find("\nHtmls/Search.htm\n"), std::string::npos) << hhp;
    EXPECT_NE(hhp.find("\nHtmls/SearchIndex.js\n"), std::string::npos) << hhp;
    EXPECT_NE(hhp.find("\nHtmls/SearchDetails.js\n"), std::string::npos) << hhp;
    // The contents (.hhc) and index (.hhk) files still reach Index.htm, but "Search" must not
    // appear in them anywhere.
    for (const char* sitemap : {"Lib.hhc", "Lib.hhk"}) {
        const std::string text = ReadFile(base + sitemap);
        EXPECT_NE(text.find("Htmls/Index.htm"), std::string::npos) << sitemap;
        EXPECT_EQ(text.find("Search"), std::string::npos) << sitemap;
    }

    ASSERT_EQ(p.Tolvane({"build", p.tlx, "--no-search"}).exitCode, 0);
    ASSERT_EQ(p.Tolvane({"htmlhelp", p.tlx}).exitCode, 0);
    // Once search is turned off, a new help project no longer names any search file.
    EXPECT_EQ(ReadFile(base + "Lib.hhp").find("Search"), std::string::npos);
}

} // namespace
