// `tolvane htmlhelp` on a new project with a documentation tree: the refusal without a
// build, the names kept in the project file, a real chmcmd compile checked with chmls, and
// the opener.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <sys/stat.h>

#include "TestSupport.h"
#include "model/WorkSpaceObj.h"
#include "platform/FileUtil.h"
#include "platform/Text.h"

using namespace tolvane;
using tolvane::test::ReadFile;
using tolvane::test::RunResult;
using tolvane::test::TempDir;
using tolvane::test::WriteFile;

namespace {

// Title and body are both the given text. AddPage passes the file's base name, so each page is
// titled after its file.
std::string Page(const std::string& title) {
    return "<html><head><title>" + title + "</title></head><body>" + title + "</body></html>\n";
}

// The "Local" values of a sitemap file, with the entities undone.
std::vector<std::string> LocalPages(const std::string& sitemap) {
    // Walks every occurrence of the Local param and cuts each value at the next double quote.
    // &amp; is undone last, so &amp;lt; becomes &lt; and not <.
    std::vector<std::string> pages;
    const std::string key = "<param name=\"Local\" value=\"";
    for (size_t at = sitemap.find(key); at != std::string::npos; at = sitemap.find(key, at + 1)) {
        size_t start = at + key.size();
        std::string value = sitemap.substr(start, sitemap.find('"', start) - start);
        value = ReplaceAll(value, "&quot;", "\"");
        value = ReplaceAll(value, "&lt;", "<");
        value = ReplaceAll(value, "&gt;", ">");
        value = ReplaceAll(value, "&amp;", "&");
        pages.push_back(value);
    }
    return pages;
}

// Full path of an installed program; empty when it is not installed.
std::string FindProgram(const char* name) {
    // Looks only in these three fixed folders, not in PATH, so a program installed elsewhere
    // counts as absent and the tests that need it are skipped.
    for (const char* dir : {"/usr/bin/", "/bin/", "/usr/local/bin/"})
        if (FileExists(std::string(dir) + name))
            return std::string(dir) + name;
    return std::string();
}

// The file names chmls lists ("/Htmls/Index.htm"); only entries with a path.
std::set<std::string> ChmEntries(const std::string& chm) {
    // Runs chmls list and keeps, from each output line, the text from the slash that follows two
    // spaces. A line ending in "  /Htmls/Index.htm" yields "/Htmls/Index.htm". Lines without that
    // pattern are dropped.
    RunResult r = tolvane::test::Run({FindProgram("chmls"), "list", chm});
    std::set<std::string> names;
    std::string_view rest = r.out;
    while (!rest.empty()) {
        std::string line(BeforeFirst(rest, "\n"));
        // A last line without a newline is taken whole, and the empty rest then ends the loop.
        rest = Contains(rest, "\n") ? AfterFirst(rest, "\n") : std::string_view();
        size_t slash = line.find("  /");
        if (slash != std::string::npos)
            names.insert(line.substr(slash + 2));
    }
    return names;
}

// Makes project MyLib titled "My Library" with `new`, then writes pages by hand instead of
// building. The help commands therefore see a known, small tree.
struct Fixture {
    TempDir dir;
    std::string project, tlx, base, htmls;
    Fixture() {
        RunResult r = tolvane::test::Run(
            {TOLVANE_CLI, "new", dir.Path(), "--name", "MyLib", "--title", "My Library"});
        EXPECT_EQ(r.exitCode, 0) << r.err;
        project = dir / "MyLib/";
        tlx = project + "MyLib.tlx";
        base = project + "Output_Eng/";
        htmls = base + "Htmls/";
    }
    // Creates the page's folder first, since the relative path may name nested folders that do not
    // exist yet.
    void AddPage(const std::string& relative) {
        CreateFolders(FolderOf(htmls + relative));
        WriteFile(htmls + relative, Page(BaseNameOf(relative)));
    }
    // Gives the file name without its last extension: "Member Functions/GetAt(0).htm" gives
    // "GetAt(0)". With no dot, rfind returns npos and substr keeps the whole name.
    static std::string BaseNameOf(const std::string& path) {
        std::string name = FileNameOf(path);
        return name.substr(0, name.rfind('.'));
    }
    // What a documentation build of one class leaves, plus a folder name that needs escaping.
    void AddDocumentation() {
        // The tree holds two overload pages, an image that is not real JPEG data, and a folder
        // name with &, < and > that the sitemaps must carry.
        AddPage("Index.htm");
        AddPage("Hierarchy_Chart.htm");
        CreateFolders(htmls + "Image2");
        WriteFile(htmls + "Image2/A_Hierarchy_Chart.jpg", "not really a jpeg");
        AddPage("CList/CList.htm");
        AddPage("CList/Member Functions/GetAt(0).htm");
        AddPage("CList/Member Functions/GetAt(1).htm");
        AddPage("CList/Member Vars/m_nCount.htm");
        AddPage("R&D <Notes>/Plan.htm");
    }
};

} // namespace

// With no pages there is no default topic, so htmlhelp stops with exit 1 before writing an .hhp or
// changing the .tlx. A missing project file is reported by its name.
TEST(HtmlHelpCli, RefusesWithoutDocumentationAndLeavesTheProjectAlone) {
    Fixture f;
    std::string before = ReadFile(f.tlx);
    RunResult r = tolvane::test::Run({TOLVANE_CLI, "htmlhelp", f.tlx});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "tolvane htmlhelp: You must specify a default HTML file for the HTML Help "
                     "Project file you want to create.\n");
    EXPECT_FALSE(FileExists(f.base + "MyLib.hhp"));
    EXPECT_EQ(ReadFile(f.tlx), before);

    RunResult missing = tolvane::test::Run({TOLVANE_CLI, "htmlhelp", f.dir / "none.tlx"});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.err.find("none.tlx"), std::string::npos) << missing.err;
}

// With no options given, each help file is named after the project, and the title comes from the
// project's title.
TEST(HtmlHelpCli, WritesDefaultsAndKeepsChosenNamesInTheProject) {
    Fixture f;
    f.AddDocumentation();
    RunResult r = tolvane::test::Run({TOLVANE_CLI, "htmlhelp", f.tlx});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "Wrote " + f.base + "MyLib.hhp\nWrote " + f.base + "MyLib.hhc\nWrote " +
                         f.base + "MyLib.hhk\n");
    std::string hhp = ReadFile(f.base + "MyLib.hhp");
    // Only the [OPTIONS] part is compared, up to the [FILES] heading. Default topic is
    // Htmls/Index.htm.
    EXPECT_EQ(hhp.substr(0, hhp.find("[FILES]")), "[OPTIONS]\n"
                                                  "Compatibility=1.1\n"
                                                  "Compiled file=MyLib.chm\n"
                                                  "Contents file=MyLib.hhc\n"
                                                  "Default topic=Htmls/Index.htm\n"
                                                  "Display compile progress=No\n"
                                                  "Index file=MyLib.hhk\n"
                                                  "Language=0x409 English (United States)\n"
                                                  "Title=My Library\n"
                                                  "\n\n");

    // Names given here are stored in the project file. --default takes a prefix: "hier" matches
    // Hierarchy_Chart.htm. The project's own title stays unchanged.
    r = tolvane::test::Run({TOLVANE_CLI, "htmlhelp", f.tlx, "--title", "Reference", "--contents",
                            "toc.hhc", "--index", "keys.hhk", "--project", "ref.hhp", "--compiled",
                            "ref.chm", "--default", "hier"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    CWorkSpaceObj ws;
    ASSERT_TRUE(ws.LoadProjectFile(f.tlx));
    EXPECT_EQ(ws.m_strHelpTitle, "Reference");
    EXPECT_EQ(ws.m_strHelpContentsFile, "toc.hhc");
    EXPECT_EQ(ws.m_strHelpIndexFile, "keys.hhk");
    EXPECT_EQ(ws.m_strHelpProjectFile, "ref.hhp");
    EXPECT_EQ(ws.m_strHelpCompiledFile, "ref.chm");
    EXPECT_EQ(ws.m_strHelpDefaultFile, "Hierarchy_Chart.htm"); // the page the prefix found
    EXPECT_EQ(ws.m_strTitle, "My Library");

    // The next run starts from the stored names.
    r = tolvane::test::Run({TOLVANE_CLI, "htmlhelp", f.tlx});
    // A run without options uses the stored names: ref.hhp is written with toc.hhc and the chart
    // page as its default topic.
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::string ref = ReadFile(f.base + "ref.hhp");
    EXPECT_NE(ref.find("Contents file=toc.hhc\nDefault topic=Htmls/Hierarchy_Chart.htm\n"),
              std::string::npos)
        << ref;
    EXPECT_NE(ref.find("Title=Reference\n"), std::string::npos);
    EXPECT_TRUE(FileExists(f.base + "keys.hhk"));

    // An empty --title is refused with exit 1 instead of falling back to the stored title.
    RunResult empty = tolvane::test::Run({TOLVANE_CLI, "htmlhelp", f.tlx, "--title", ""});
    EXPECT_EQ(empty.exitCode, 1);
    EXPECT_EQ(empty.err, "tolvane htmlhelp: You must specify a Title for the HTML Help Project "
                         "file you want to create.\n");
}

TEST(HtmlHelpCli, CompiledHelpHoldsEveryPageOfTheContents) {
    // Skipped unless chmcmd is in one of the folders FindProgram checks.
    if (FindProgram("chmcmd").empty())
        GTEST_SKIP() << "chmcmd (fp-utils) is not installed";
    Fixture f;
    f.AddDocumentation();
    RunResult r = tolvane::test::Run({TOLVANE_CLI, "htmlhelp", f.tlx, "--compile"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::string chm = f.base + "MyLib.chm";
    EXPECT_NE(r.out.find("Compiled " + chm + "\n"), std::string::npos) << r.out;

    std::vector<std::string> pages = LocalPages(ReadFile(f.base + "MyLib.hhc"));
    EXPECT_EQ(pages.size(), 6u); // Index, CList, two overloads, m_nCount, Plan (no chart page)
    // The index must list as many pages as the contents.
    EXPECT_EQ(LocalPages(ReadFile(f.base + "MyLib.hhk")).size(), pages.size());
    // Without chmls, the .chm can only be checked for a nonzero size before the rest is skipped.
    if (FindProgram("chmls").empty()) {
        struct stat st {};
        ASSERT_EQ(::stat(chm.c_str(), &st), 0);
        EXPECT_GT(st.st_size, 0);
        GTEST_SKIP() << "chmls is not installed: only checked that the .chm was made";
    }
    // Every contents page must be in the .chm under a leading slash. The image is packed as well,
    // while the chart page, which is not in the contents, is not.
    std::set<std::string> entries = ChmEntries(chm);
    for (const auto& page : pages)
        EXPECT_TRUE(entries.count("/" + page)) << page;
    EXPECT_TRUE(entries.count("/Htmls/Image2/A_Hierarchy_Chart.jpg"));
    EXPECT_FALSE(entries.count("/Htmls/Hierarchy_Chart.htm"));
}

// The whole road on the bundled sample: build, help project, compile.
TEST(HtmlHelpCli, SampleDocumentationCompilesWithEveryContentsPage) {
    // Copies the whole sample, rewrites every page, and compiles with the default topic found by
    // the prefix "index". More than 200 contents pages must each be found in the .chm.
    if (FindProgram("chmcmd").empty() || FindProgram("chmls").empty())
        GTEST_SKIP() << "chmcmd and chmls (fp-utils) are not installed";
    TempDir dir;
    std::filesystem::copy(std::string(TOLVANE_SOURCE_DIR) + "/examples/Shapes", dir / "Shapes",
                          std::filesystem::copy_options::recursive);
    std::string tlx = dir / "Shapes/Shapes.tlx";
    std::vector<std::string> env{"XDG_CONFIG_HOME=" + dir.Path()};
    RunResult r = tolvane::test::Run({TOLVANE_CLI, "build", tlx, "--rewrite-all"}, "", env);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    r = tolvane::test::Run({TOLVANE_CLI, "htmlhelp", tlx, "--default", "index", "--compile"}, "",
                           env);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::string base = dir / "Shapes/Output_Eng/";
    std::vector<std::string> pages = LocalPages(ReadFile(base + "Shapes.hhc"));
    EXPECT_GT(pages.size(), 200u);
    std::set<std::string> entries = ChmEntries(base + "Shapes.chm");
    for (const auto& page : pages)
        EXPECT_TRUE(entries.count("/" + page)) << page;
}

// Operator pages hold characters that chmcmd's reader of the file list trips on ("|" is
// written as a blank, so operator|= gets the page "operator =.htm"); the help file still
// holds every page, and the help project stays as written.
TEST(HtmlHelpCli, OperatorPagesAreCompiled) {
    if (FindProgram("chmcmd").empty() || FindProgram("chmls").empty())
        GTEST_SKIP() << "chmcmd and chmls (fp-utils) are not installed";
    TempDir dir;
    // A class whose operators give page names holding =, |, &, < and %.
    WriteFile(dir / "Foo.h", "class CFoo\n{\npublic:\n"
                             "    CFoo& operator =(const CFoo& other);\n"
                             "    CFoo& operator|=(const CFoo& other);\n"
                             "    bool operator==(const CFoo& other) const;\n"
                             "    CFoo operator&(const CFoo& other) const;\n"
                             "    bool operator<(const CFoo& other) const;\n"
                             "    CFoo operator%(int n) const;\n"
                             "};\n");
    std::vector<std::string> env{"XDG_CONFIG_HOME=" + dir.Path()};
    RunResult r = tolvane::test::Run(
        {TOLVANE_CLI, "new", dir.Path(), "--name", "Ops", dir / "Foo.h"}, "", env);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::string tlx = dir / "Ops/Ops.tlx";
    r = tolvane::test::Run({TOLVANE_CLI, "build", tlx}, "", env);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    r = tolvane::test::Run({TOLVANE_CLI, "htmlhelp", tlx, "--compile"}, "", env);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::string base = dir / "Ops/Output_Eng/";
    std::string hhp = ReadFile(base + "Ops.hhp");
    std::vector<std::string> pages = LocalPages(ReadFile(base + "Ops.hhc"));
    std::set<std::string> entries = ChmEntries(base + "Ops.chm");
    // Each expected page name must stand on its own line in the .hhp's file list and appear in the
    // contents.
    for (const char* op :
         {"=", "operator =", "operator==", "operator&", "operator<", "operator%"}) {
        std::string page = std::string("Htmls/CFoo/Member Functions/") + op + ".htm";
        EXPECT_NE(hhp.find("\n" + page + "\n"), std::string::npos) << page;
        EXPECT_NE(std::find(pages.begin(), pages.end(), page), pages.end()) << page;
    }
    for (const auto& page : pages)
        EXPECT_TRUE(entries.count("/" + page)) << page;
    // After the compile, no entry of the output folder may start with ".tolvane-".
    for (const auto& e : ListFolder(base))
        EXPECT_NE(e.name.rfind(".tolvane-", 0), 0u) << "left behind: " << e.name;
}

TEST(HtmlHelpCli, CompileAndOpenReportMissingOrFailingPrograms) {
    Fixture f;
    f.AddDocumentation();
    TempDir bin;
    // A PATH with none of the outside programs.
    RunResult noCompiler = tolvane::test::Run({TOLVANE_CLI, "htmlhelp", f.tlx, "--compile"}, "",
                                              {"PATH=" + bin.Path()});
    // With PATH holding only the empty bin folder, --compile fails with the install hint, but the
    // files written before the compile step stay.
    EXPECT_EQ(noCompiler.exitCode, 1);
    EXPECT_NE(noCompiler.err.find("chmcmd was not found; install the Free Pascal utilities "
                                  "(Debian package fp-utils)"),
              std::string::npos)
        << noCompiler.err;
    EXPECT_TRUE(FileExists(f.base + "MyLib.hhp")); // the written files stay

    RunResult noOpener =
        tolvane::test::Run({TOLVANE_CLI, "htmlhelp", f.tlx, "--open"}, "", {"PATH=" + bin.Path()});
    EXPECT_EQ(noOpener.exitCode, 1);
    EXPECT_EQ(noOpener.err, "tolvane htmlhelp: xdg-open was not found; install xdg-utils to "
                            "open files with the desktop's programs\n");

    // A stand-in opener records what it was given; the path arrives as one argument.
    std::string opener = bin / "xdg-open";
    // The script writes "$#:$1", for example "1:<base>MyLib.hhp", to a file named "opened" beside
    // itself. /usr/bin and /bin are added to PATH below so that the script can run dirname.
    WriteFile(opener, "#!/bin/sh\nprintf '%s\\n' \"$#:$1\" > \"$(dirname \"$0\")/opened\"\n");
    ::chmod(opener.c_str(), 0755);
    RunResult opened = tolvane::test::Run({TOLVANE_CLI, "htmlhelp", f.tlx, "--open"}, "",
                                          {"PATH=" + bin.Path() + ":/usr/bin:/bin"});
    EXPECT_EQ(opened.exitCode, 0) << opened.err;
    EXPECT_EQ(ReadFile(bin / "opened"), "1:" + f.base + "MyLib.hhp\n");

    // An opener that exits with status 4 must make htmlhelp exit 1 and quote that status.
    WriteFile(opener, "#!/bin/sh\nexit 4\n");
    RunResult failing = tolvane::test::Run({TOLVANE_CLI, "htmlhelp", f.tlx, "--open"}, "",
                                           {"PATH=" + bin.Path() + ":/usr/bin:/bin"});
    EXPECT_EQ(failing.exitCode, 1);
    EXPECT_EQ(failing.err, "tolvane htmlhelp: xdg-open could not open " + f.base +
                               "MyLib.hhp (exit status 4)\n");
}
