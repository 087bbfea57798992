// The project subcommands driven through the real `tolvane` program.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <unistd.h>

#include "TestSupport.h"

using tolvane::test::RunResult;
using tolvane::test::TempDir;
using tolvane::test::WriteFile;

namespace {

// The same isolated config home as PlainSettings, but without a project; each test makes the files
// it needs.
class Cli : public ::testing::Test {
protected:
    TempDir dir;
    std::vector<std::string> env{"XDG_CONFIG_HOME=" + dir.Path() + "/config"};

    // input is passed to the program as its standard input.
    RunResult Tolvane(std::vector<std::string> args, const std::string& input = "") {
        args.insert(args.begin(), TOLVANE_CLI);
        return tolvane::test::Run(args, input, env);
    }
};

TEST_F(Cli, NewShowSetShowRoundTrip) {
    // The header declares one class, derived from CWnd, with one public method. The source file is
    // empty, which checks that an empty file is copied as well.
    WriteFile(dir / "in/Grid.h", "class CGrid : public CWnd\n{\npublic:\nint GetRows();\n};\n");
    WriteFile(dir / "in/Grid.cpp", "");
    auto r = Tolvane({"new", dir.Path(), "--name", "Lib", "--title", "Grid Library",
                      "--author", "Ann", "--email", "ann@example.org", dir / "in/Grid.h",
                      dir / "in/Grid.cpp"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // Source files are copied into the project's "Source Code" folder with their contents
    // unchanged, here empty.
    EXPECT_EQ(tolvane::test::ReadFile(dir / "Lib/Source Code/Grid.cpp"), "");

    r = Tolvane({"show", dir / "Lib/Lib.tlx"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("\"m_strTitle\": \"Grid Library\","), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\"m_strAuthor\": \"Ann\","), std::string::npos);
    // No --description was given, so the project carries its default description.
    EXPECT_NE(r.out.find("\"m_strDescription\": \"This Library is the essential reference"),
              std::string::npos);
    // "classes": 1 is the final entry, counting CGrid from the header.
    EXPECT_NE(r.out.find("\"classes\": 1\n}"), std::string::npos);

    // Member names are accepted here. m_lstOpenWindows takes a list separated by semicolons.
    r = Tolvane({"set", dir / "Lib/Lib.tlx", "m_clrBackground=0xFFFF00", "m_nLanguage=1000",
                 "m_strTitle=\xE7\xBD\x91\xE6\xA0\xBC", "m_lstOpenWindows=Grid.h;Grid.cpp"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    r = Tolvane({"show", dir / "Lib/Lib.tlx"});
    EXPECT_NE(r.out.find("\"m_clrBackground\": 16776960,"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\"m_nLanguage\": 1000,"), std::string::npos);
    // UTF-8 on the command line is stored as GB2312 bytes (wang ge: CD F8 B8 F1).
    EXPECT_NE(r.out.find("\"m_strTitle\": \"\\u00cd\\u00f8\\u00b8\\u00f1\","), std::string::npos);
    // The semicolon list is shown as a JSON array, keeping the order in which it was given.
    EXPECT_NE(r.out.find("\"m_lstOpenWindows\": [\"Grid.h\",\"Grid.cpp\"],"), std::string::npos);
}

TEST_F(Cli, ErrorsAreOneLineAndExitOne) {
    // The project the set case refers to has to exist, so that the refusal comes from the setting
    // rather than from a missing file.
    ASSERT_EQ(Tolvane({"new", dir.Path(), "--name", "Lib"}).exitCode, 0);
    struct {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"new", dir.Path(), "--name", "X", "--language", "fr"}, "--language must be"},
        {{"show", dir / "nothing.tlx"}, "no project file at"},
        {{"set", dir / "Lib/Lib.tlx", "m_bDocPublicFunctions=0"}, "unknown setting"},
        {{"set", dir / "Lib/Lib.tlx", "m_nLanguage=7"}, "m_nLanguage must be"},
        {{"add", dir / "Lib/Lib.tlx", dir / "missing.h"}, "no such file"},
        {{"scan", "--json", dir / "missing.h"}, "cannot read"},
        {{"frobnicate"}, "unknown command"},
        {{"show", "--bogus"}, "unknown option --bogus"},
    };
    for (const auto& c : cases) {
        auto r = Tolvane(c.args);
        EXPECT_EQ(r.exitCode, 1) << c.args[0];
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        // Exactly one newline in standard error means every error is a single line.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
    // The literal is split because "\x05ab" would be read as one hex escape that also swallows a
    // and b.
    WriteFile(dir / "garbage.tlx", "\x05" "ab");
    auto r = Tolvane({"show", dir / "garbage.tlx"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("This project file is not a valid project file and cannot be opened."),
              std::string::npos);
}

// The command line words its refusals for a command line: the options to use, the file
// that is in the way, the command that does what was meant.
TEST_F(Cli, NewAddBuildRefusalsNameWhatToTypeInstead) {
    ASSERT_EQ(Tolvane({"new", dir.Path(), "--name", "Lib"}).exitCode, 0);
    // Two project files in one folder make `build` ambiguous. The refusal lists them as A.tlx,
    // b.tlx.
    WriteFile(dir / "two/A.tlx", "");
    WriteFile(dir / "two/b.tlx", "");
    WriteFile(dir / "in/x.h", "class X\n{\npublic:\n int f();\n};\n");
    const std::string lib = dir / "Lib/Lib.tlx";
    // Builds the refusal expected when a folder is given where files belong. project is the path
    // the command would use; for `new`, that project is never made.
    auto folderGiven = [&](const std::string& command, const std::string& project) {
        return "tolvane " + command + ": " + (dir / "in") +
               " is a folder; copy its files with 'tolvane add-folder " + project + " " +
               (dir / "in") + "'\n";
    };
    struct {
        std::vector<std::string> args;
        std::string err;
    } cases[] = {
        {{}, "tolvane: missing COMMAND (see 'tolvane --help')\n"},
        {{"new", dir.Path()},
         "tolvane new: missing --name NAME (the project's name: letters, digits and "
         "underscores)\n"},
        {{"new", dir.Path(), "--name", "  "},
         "tolvane new: missing --name NAME (the project's name: letters, digits and "
         "underscores)\n"},
        {{"new", dir.Path(), "--name", "Lib"},
         "tolvane new: " + lib + " exists already; choose another --name\n"},
        {{"new", dir.Path(), "--name", "my-lib"},
         "tolvane new: --name: a project name holds letters, digits and underscores only, "
         "not '-'\n"},
        {{"new", dir.Path(), "--name", "My Lib"},
         "tolvane new: --name: a project name holds letters, digits and underscores only, "
         "not a blank\n"},
        {{"new", dir.Path(), "--name", "Lib\x1b]0;x"},
         "tolvane new: --name: a project name holds letters, digits and underscores only, "
         "not a control or non-ASCII character\n"},
        {{"new", dir.Path(), "--name", "New", dir / "in"}, folderGiven("new", dir / "New/New.tlx")},
        {{"add", lib, dir / "in"}, folderGiven("add", lib)},
        {{"add", lib, dir / "in/missing.h"},
         "tolvane add: no such file: " + (dir / "in/missing.h") + "\n"},
        {{"build", dir / "in"},
         "tolvane build: " + (dir / "in") + " is a folder without a project file (NAME.tlx)\n"},
        {{"build", dir / "two"},
         "tolvane build: " + (dir / "two") +
             " is a folder with several project files (A.tlx, b.tlx); name one of them\n"},
    };
    // The whole of standard error is compared exactly, and nothing may appear on standard output.
    for (const auto& c : cases) {
        auto r = Tolvane(c.args);
        EXPECT_EQ(r.exitCode, 1) << r.err;
        EXPECT_EQ(r.err, c.err);
        EXPECT_EQ(r.out, "");
    }
    // Nothing was made by a refused `new`.
    EXPECT_FALSE(std::filesystem::exists(dir / "New"));
    EXPECT_FALSE(std::filesystem::exists(dir / "my-lib"));

    // A folder with one project file stands for it, also for the commands after build.
    auto r = Tolvane({"build", dir / "Lib"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // The new project's language is eng, so the build output appears under Output_Eng.
    EXPECT_NE(r.out.find("Output_Eng/Htmls/Index.htm"), std::string::npos) << r.out;
    // A trailing slash on the folder still resolves to the project.
    r = Tolvane({"add", dir / "Lib/", dir / "in/x.h"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // Lib was made with no files, so x.h's class X is the only one counted.
    EXPECT_EQ(r.out, "x.h: copied\n1 classes in the project\n");
}

TEST_F(Cli, AddKeepsExistingFilesUnlessOverwrite) {
    WriteFile(dir / "a/View.h", "old");
    WriteFile(dir / "b/View.h", "new");
    WriteFile(dir / "b/notes.txt", "x");
    // View.h with the content "old" now sits in the project's "Header Files" folder.
    ASSERT_EQ(Tolvane({"new", dir.Path(), "--name", "Lib", dir / "a/View.h"}).exitCode, 0);
    // The same file again is kept; a different one of that name is named and not copied.
    auto r = Tolvane({"add", dir / "Lib/Lib.tlx", dir / "a/View.h", dir / "b/notes.txt"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("View.h: kept"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("notes.txt: skipped"), std::string::npos);
    // A file with the same name but different content is refused and the call exits with 1.
    r = Tolvane({"add", dir / "Lib/Lib.tlx", dir / "b/View.h"});
    EXPECT_EQ(r.exitCode, 1);
    // The per-file refusal goes to standard output, while the one-line summary goes to standard
    // error and suggests --overwrite.
    EXPECT_NE(r.out.find("not copied: a different " + dir / "b/View.h" +
                         " is already in the project as View.h\n"),
              std::string::npos)
        << r.out;
    EXPECT_EQ(r.err, "tolvane add: 1 file(s) not copied (--overwrite replaces them)\n");
    // The file in the project still holds its old content.
    EXPECT_EQ(tolvane::test::ReadFile(dir / "Lib/Header Files/View.h"), "old");
    r = Tolvane({"add", dir / "Lib/Lib.tlx", dir / "b/View.h", "--overwrite"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("View.h: overwritten"), std::string::npos);
    EXPECT_EQ(tolvane::test::ReadFile(dir / "Lib/Header Files/View.h"), "new");
}

TEST_F(Cli, UnreadableHeaderIsNamedAndTheRestIsScanned) {
    WriteFile(dir / "in/A.h", "class CA\n{\n};\n");
    ASSERT_EQ(Tolvane({"new", dir.Path(), "--name", "Lib", dir / "in/A.h"}).exitCode, 0);
    // A link to nothing stands for a header that cannot be read.
    ASSERT_EQ(::symlink((dir / "gone.h").c_str(), (dir / "Lib/Header Files/B.h").c_str()), 0);
    auto r = Tolvane({"show", dir / "Lib/Lib.tlx"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // The unreadable header only earns a warning on standard error, and `show` still exits with 0.
    EXPECT_EQ(r.err, "warning: cannot read " + dir / "Lib/Header Files/B.h" +
                         "; it adds no classes\n");
    // Only CA from A.h is counted.
    EXPECT_NE(r.out.find("\"classes\": 1\n"), std::string::npos);
}

TEST_F(Cli, ScanJsonKeepsEveryByte) {
    // This holds a lone byte 0xE9, which is not valid UTF-8 on its own, and quotes inside a
    // comment line that sits between the declaration and the brace.
    WriteFile(dir / "A.h", "class CA : public CB\n// caf\xE9 \"q\"\n{\npublic:\n"
                           "virtual void F(int a, char* b) const;\nstatic int m_n;\n};\n");
    auto r = Tolvane({"scan", "--json", dir / "A.h"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out,
              "{\"classes\":[\n"
              "{\"m_strClassName\":\"CA\",\"m_strBaseClass\":\"CB\",\"m_lstBaseClasses\":[\"CB\"],"
              "\"m_strHeaderFile\":\"A.h\",\"m_strSourceFile\":\"A.cpp\","
              "\"m_strDeclaration\":\"class CA : public CB\",\"m_strComment\":\"  caf\\u00e9 \\\"q\\\"\","
              "\"m_lstFunctions\":[{\"m_nAccess\":1002,"
              "\"m_strDeclaration\":\"virtual void F(int a, char* b) const;\","
              "\"m_strReturnType\":\"void\",\"m_strName\":\"F\",\"m_strHeaderFile\":\"A.h\","
              "\"m_strSourceFile\":\"A.cpp\",\"m_lstParameters\":[\"int a\",\"char* b\"],"
              "\"m_strClassName\":\"CA\",\"m_strPageName\":\"F\",\"m_bVirtual\":1,\"m_bStatic\":0,"
              "\"m_strComment\":\"\"}],"
              "\"m_lstVariables\":[{\"m_nAccess\":1002,\"m_strType\":\"int\",\"m_strName\":\"m_n\","
              "\"m_strPageName\":\"m_n\",\"m_strHeaderFile\":\"A.h\",\"m_strClassName\":\"CA\","
              "\"m_strDeclaration\":\"static int m_n;\",\"m_strComment\":\"\",\"m_bStatic\":1}]}\n"
              "]}\n");
}

TEST_F(Cli, HelpForEveryCommand) {
    auto r = Tolvane({"--help"});
    EXPECT_EQ(r.exitCode, 0);
    for (const char* c : {"new", "add", "show", "set", "scan"}) {
        // Each command must appear in the top-level help indented by two spaces and followed by a
        // blank.
        EXPECT_NE(r.out.find(std::string("  ") + c + " "), std::string::npos) << c;
        auto h = Tolvane({c, "--help"});
        EXPECT_EQ(h.exitCode, 0);
        // Every command also has its own help, starting with a usage line.
        EXPECT_NE(h.out.find("Usage: tolvane "), std::string::npos) << c;
    }
}

} // namespace
