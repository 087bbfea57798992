// `tolvane build --doc-comments`: the sample's class comments, one header in each language's
// encoding, the pages without the option, and the project's options file that keeps the
// choices with the project folder.
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "platform/FileUtil.h"

using namespace tolvane;
using tolvane::test::ReadFile;
using tolvane::test::ReadTree;
using tolvane::test::RunResult;
using tolvane::test::TempDir;

namespace {

// Runs the CLI with XDG_CONFIG_HOME under the temporary folder, so any settings file a run reads
// or writes lies inside the test's own folder.
class DocCommentsCli : public ::testing::Test {
protected:
    TempDir dir;
    std::vector<std::string> env{"XDG_CONFIG_HOME=" + dir.Path() + "/config"};

    // Prepends the CLI path, so callers give only the subcommand and its arguments, and hands
    // every run the fixture's environment.
    RunResult Tolvane(std::vector<std::string> args) {
        args.insert(args.begin(), TOLVANE_CLI);
        return test::Run(args, std::string(), env);
    }
    // A copy of the bundled sample at `name`.
    std::string CopySample(const std::string& name) {
        // Each test builds its own copy of the whole sample folder. The return value is the .tlx
        // inside it: name "S" gives <dir>/S/Shapes.tlx.
        const RunResult r = test::Run(
            {"/bin/cp", "-r", std::string(TOLVANE_SOURCE_DIR) + "/examples/Shapes", dir / name});
        EXPECT_EQ(r.exitCode, 0) << r.err;
        return dir / (name + "/Shapes.tlx");
    }
    // A failing ASSERT here returns only from this helper. The calling test goes on, and its later
    // checks report as well.
    void Build(std::vector<std::string> args) {
        args.insert(args.begin(), "build");
        const RunResult r = Tolvane(args);
        ASSERT_EQ(r.exitCode, 0) << r.err;
    }
};

// The sample's class comment must appear twice. It shows on the class page inside the page's font
// tag, and as the Description text on Index.htm.
TEST_F(DocCommentsCli, SampleShowsTheClassCommentAboveTheClass) {
    const std::string tlx = CopySample("S");
    Build({tlx, "--doc-comments"});
    const std::string htmls = dir / "S/Output_Eng/Htmls/";
    const std::string page = ReadFile(htmls + "CRectShape/CRectShape.htm");
    EXPECT_NE(page.find("<p><font face=\"verdana,arial,helvetica\" size=\"2\">A rectangle, "
                        "optionally filled.</font></p>\n"),
              std::string::npos)
        << page;
    EXPECT_NE(ReadFile(htmls + "Index.htm").find("<b>Description:</b>A rectangle, optionally filled."),
              std::string::npos);
}

// Building with the option on and then off must leave exactly the tree of a copy that was never
// built with it, so nothing from the first build may linger.
TEST_F(DocCommentsCli, OffGivesTheTreeOfABuildThatNeverHadThem) {
    const std::string plain = CopySample("plain");
    const std::string turned = CopySample("turned");
    Build({plain});
    Build({turned, "--doc-comments"});
    Build({turned, "--no-doc-comments"});
    const auto a = ReadTree(dir / "plain/Output_Eng/Htmls");
    const auto b = ReadTree(dir / "turned/Output_Eng/Htmls");
    // Guards against two empty trees comparing equal.
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(test::TreeDifferences(a, b), std::vector<std::string>{});
}

// One row per output language: the build flag, the output folder that flag writes to, a short text
// in that language's encoding, and the markup expected right after the class description.
struct Language {
    const char* flag;
    const char* folder;
    const char* brief; // "a rectangle" in the language's encoding
    const char* close; // after the class's description
};

TEST_F(DocCommentsCli, OneHeaderInEachEncoding) {
    // The gb5 row expects no closing font tag after the description, unlike the other two rows.
    const Language languages[] = {
        {"eng", "Output_Eng", "A rectangle.", "</font></p>\n"},
        {"chs", "Output_Chs", "\xBE\xD8\xD0\xCE\xA1\xA3", "</font></p>\n"}, // 矩形。 in GB2312
        {"gb5", "Output_GB5", "\xAF\x78\xA7\xCE\xA1\x43\xB3\x5C", "</p>\n"}, // 矩形。許 in Big5
    };
    for (const Language& l : languages) {
        SCOPED_TRACE(l.flag);
        const std::string header = dir / (std::string("in_") + l.flag + "/Rect.h");
        test::WriteFile(header, std::string("/**\n * @brief ") + l.brief +
                                    "\n */\nclass CRect\n{\npublic:\n"
                                    "    /// @param nWidth " +
                                    l.brief + "\n    /// @return \\p x " + l.brief +
                                    "\n    int Size(int nWidth);\n};\n");
        const std::string name = std::string("L") + l.flag;
        // `new` makes project L<flag> in the temporary folder from this one header, and the build
        // then writes into the language's own output folder.
        RunResult r = Tolvane({"new", dir.Path(), "--name", name, header});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const std::string tlx = dir / (name + "/" + name + ".tlx");
        Build({tlx, "--doc-comments", "--language", l.flag});
        const std::string root = dir / (name + "/" + l.folder + "/Htmls/");
        const std::string cls = ReadFile(root + "CRect/CRect.htm");
        EXPECT_NE(cls.find(std::string(l.brief) + l.close), std::string::npos) << cls;
        const std::string fn = ReadFile(root + "CRect/Member Functions/Size.htm");
        // The parameter line comes from the declaration. The text and the \p x, shown as
        // <code>x</code>, come from the comment.
        EXPECT_NE(fn.find("<I>int nWidth</I></P>\n"), std::string::npos) << fn;
        EXPECT_NE(fn.find(l.brief), std::string::npos) << fn;
        EXPECT_NE(fn.find(std::string("<code>x</code> ") + l.brief), std::string::npos) << fn;
        // No raw comment marker may survive on either the class page or the member page.
        for (const char* raw : {"@brief", "@param", "@return", "\\p", "/**", "///"})
            EXPECT_EQ(fn.find(raw) == std::string::npos && cls.find(raw) == std::string::npos,
                      true)
                << raw;
    }
}

// Options given to build are written to Shapes.options beside the .tlx, so a copied folder builds
// the same way with no options given.
TEST_F(DocCommentsCli, ACopiedProjectFolderKeepsItsChoices) {
    const std::string tlx = CopySample("orig");
    Build({tlx, "--search", "--doc-comments"});
    const std::string options = ReadFile(dir / "orig/Shapes.options");
    EXPECT_NE(options.find("search-page = on\n"), std::string::npos) << options;
    EXPECT_NE(options.find("doc-comments = on\n"), std::string::npos) << options;

    // The copy is made after the build, so it carries the options file and the built tree with it.
    ASSERT_EQ(test::Run({"/bin/cp", "-r", dir / "orig", dir / "copy"}).exitCode, 0);
    Build({dir / "copy/Shapes.tlx"});
    const std::string htmls = dir / "copy/Output_Eng/Htmls/";
    EXPECT_TRUE(FileExists(htmls + "Search.htm"));
    EXPECT_NE(ReadFile(htmls + "CRectShape/CRectShape.htm").find("A rectangle, optionally filled."),
              std::string::npos);
    // The copy's rebuilt tree must equal the original's, page for page.
    EXPECT_EQ(test::TreeDifferences(ReadTree(dir / "orig/Output_Eng/Htmls"), ReadTree(htmls)),
              std::vector<std::string>{});
}

TEST_F(DocCommentsCli, SetAndShowTheOption) {
    const std::string tlx = CopySample("P");
    // `set` writes the option to the options file, and `show --plain` reports both options, the
    // untouched one as off. A value other than on or off is refused with exit 1.
    RunResult r = Tolvane({"set", tlx, "doc-comments=on"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(ReadFile(dir / "P/Shapes.options").find("doc-comments = on\n"), std::string::npos);
    r = Tolvane({"show", tlx, "--plain"});
    EXPECT_NE(r.out.find("\"doc-comments\": \"on\""), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\"search-page\": \"off\""), std::string::npos) << r.out;
    r = Tolvane({"set", tlx, "doc-comments=maybe"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("doc-comments must be on or off, not 'maybe'"), std::string::npos) << r.err;
}

// A search-page choice kept in the settings file under the project file's path is read on the
// first build and written to the options file. After that, `set` on the options file wins, and the
// old settings entry no longer brings the search page back.
TEST_F(DocCommentsCli, ChoicesOfTheSettingsFileMoveToTheOptionsFileOnce) {
    const std::string tlx = CopySample("old");
    // What earlier versions kept: the search page by the project file's path.
    test::WriteFile(dir / "config/Brevantic Software/Visual Tolvane.ini",
                    "[Software/Brevantic Software/Visual Tolvane/english/IDE4.0/Search Page]\n" +
                        tlx + "=1\n");
    Build({tlx});
    EXPECT_TRUE(FileExists(dir / "old/Output_Eng/Htmls/Search.htm"));
    EXPECT_NE(ReadFile(dir / "old/Shapes.options").find("search-page = on\n"), std::string::npos);
    // From now on the options file decides.
    ASSERT_EQ(Tolvane({"set", tlx, "search-page=off"}).exitCode, 0);
    Build({tlx});
    EXPECT_FALSE(FileExists(dir / "old/Output_Eng/Htmls/Search.htm"));
}

TEST_F(DocCommentsCli, ABadOptionsFileLineIsNamedAndSkipped) {
    const std::string tlx = CopySample("bad");
    test::WriteFile(dir / "bad/Shapes.options", "doc-comments = yes\nsearch-page = on\ncolour\n");
    const RunResult r = Tolvane({"build", tlx});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.err.find("Shapes.options: line 1: doc-comments must be on or off, not 'yes'"),
              std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("Shapes.options: line 3: expected NAME = VALUE"), std::string::npos);
    EXPECT_TRUE(FileExists(dir / "bad/Output_Eng/Htmls/Search.htm"));
}

} // namespace
