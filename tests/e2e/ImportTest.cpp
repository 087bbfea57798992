// `tolvane import` and `tolvane add-folder` through the real program.
#include <algorithm>
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "project/ProjectSession.h"
#include "platform/FileUtil.h"

using namespace tolvane;
using namespace tolvane::test;

namespace {

// Builds the path from TOLVANE_TEST_DATA plus the "import" subfolder and returns the file's whole
// text, which the Workspace constructor writes into a temporary folder.
std::string Fixture(const std::string& name) {
    return ReadFile(std::string(TOLVANE_TEST_DATA) + "/import/" + name);
}

// A new project "Doc" below the folder, as the New Project wizard leaves it.
std::string MakeProject(const TempDir& dir) {
    // Creates the project in this process through CProjectSession, not through the command line.
    // It throws when NewProject fails, so a test stops before it runs any command against a
    // project that does not exist. The returned project file path is the first argument that later
    // import and add-folder runs take.
    CWorkSpaceObj ws;
    CProjectSession session(ws);
    NewProjectValues v;
    v.location = dir.Path();
    v.name = "Doc";
    if (!session.NewProject(v))
        throw std::runtime_error("cannot create the test project");
    return session.ProjectFilePath();
}

// Splits on '\n' only, so any '\r' stays in the line. A final line without a newline is still
// kept, and a trailing newline adds no empty entry because the loop ends once start reaches the
// size: "a\nb\n" gives {"a","b"}, "a\n\nb" gives {"a","","b"}, and "" gives an empty vector.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t nl = text.find('\n', start);
        if (nl == std::string::npos)
            nl = text.size();
        lines.push_back(text.substr(start, nl - start));
        start = nl + 1;
    }
    return lines;
}

// The names are sorted so that the comparison does not depend on the order in which the file
// system lists the folder.
std::vector<std::string> Listing(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : ListFolder(folder))
        names.push_back(e.name);
    std::sort(names.begin(), names.end());
    return names;
}

// Lays out a workspace with a .dsw, a .dsp beside it and one in sub/. There is a source file
// outside ws/ in Common/, reached only through "../", and a ReadMe.txt that is neither a header
// nor a source file. The "not found" entries expected below are never written here.
struct Workspace {
    TempDir t;
    Workspace() {
        WriteFile(t / "ws/Work.dsw", Fixture("Work.dsw"));
        WriteFile(t / "ws/Main.dsp", Fixture("Main.dsp"));
        WriteFile(t / "ws/sub/Lib.dsp", Fixture("Lib.dsp"));
        WriteFile(t / "ws/Main.cpp", "// main\n");
        WriteFile(t / "ws/include/Main.h", "class CMain\n{\n};\n");
        WriteFile(t / "ws/ReadMe.txt", "");
        WriteFile(t / "Common/Util.cpp", "");
        WriteFile(t / "ws/sub/Lib.cpp", "");
        WriteFile(t / "ws/sub/Lib.h", "class CLib\n{\n};\n");
        WriteFile(t / "ws/Shared.h", "class CShared\n{\n};\n");
    }
};

} // namespace

TEST(ImportCommand, ImportsAWorkspaceAndReportsEachFile) {
    Workspace w;
    TempDir p;
    std::string tlx = MakeProject(p);
    // Imports the whole workspace, so the files of both .dsp fixtures are reported in one run.
    auto r = tolvane::test::Run({TOLVANE_CLI, "import", tlx, w.t / "ws/Work.dsw"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::string ws = w.t / "ws/";
    // Each path is printed as the workspace folder joined with the entry as given, without
    // normalising it, so "sub/../Shared.h" and the quoted "My Dir" name appear as written. The 6
    // copied and 3 skipped lines add up to the 9 reported files. The scan then finds 3 classes:
    // CMain, CLib and CShared.
    EXPECT_EQ(Lines(r.out), (std::vector<std::string>{
                                "copied: " + ws + "Main.cpp",
                                "copied: " + ws + "../Common/Util.cpp",
                                "skipped: " + ws + "\"../My Dir/Blank.cpp\" (not found)",
                                "copied: " + ws + "include/Main.h",
                                "skipped: C:/Lib/X.h (not found)",
                                "skipped: " + ws + "ReadMe.txt (not a header or source file)",
                                "copied: " + ws + "sub/Lib.cpp",
                                "copied: " + ws + "sub/Lib.h",
                                "copied: " + ws + "sub/../Shared.h",
                                "6 copied, 0 overwritten, 0 kept, 0 not copied, 3 skipped, 0 failed",
                                "Scanned \"Header Files\": 3 classes",
                            }));
    // Headers and sources are sorted into two folders by type, and the project keeps file names
    // only, so Util.cpp from ../Common sits beside Main.cpp.
    EXPECT_EQ(Listing(p / "Doc/Header Files"),
              (std::vector<std::string>{"Lib.h", "Main.h", "Shared.h"}));
    EXPECT_EQ(Listing(p / "Doc/Source Code"),
              (std::vector<std::string>{"Lib.cpp", "Main.cpp", "Util.cpp"}));

    // Again: files with the same bytes are kept; a changed one is named, not copied, and the
    // command fails until --overwrite is given.
    WriteFile(w.t / "ws/sub/Lib.h", "class CLib2\n{\n};\n");
    // Only Lib.dsp this time: Lib.cpp has the same bytes and is kept, while the changed Lib.h is
    // named but not copied, which alone makes the exit code 1.
    r = tolvane::test::Run({TOLVANE_CLI, "import", tlx, w.t / "ws/sub/Lib.dsp"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.out.find("kept: " + ws + "sub/Lib.cpp (already in the project)\n"),
              std::string::npos);
    EXPECT_NE(r.out.find("not copied: a different " + ws +
                         "sub/Lib.h is already in the project as Lib.h\n"),
              std::string::npos);
    EXPECT_NE(r.out.find("0 copied, 0 overwritten, 2 kept, 1 not copied, 0 skipped, 0 failed\n"),
              std::string::npos);
    EXPECT_EQ(r.err, "tolvane import: 1 file(s) not copied (--overwrite replaces them)\n");
    // The copy in the project still holds the first text, so a run that fails on "not copied"
    // leaves that file untouched.
    EXPECT_EQ(ReadFile(p / "Doc/Header Files/Lib.h"), "class CLib\n{\n};\n");

    // The same import with --overwrite replaces the differing file and exits with 0.
    r = tolvane::test::Run({TOLVANE_CLI, "import", tlx, w.t / "ws/sub/Lib.dsp", "--overwrite"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("overwritten: " + ws + "sub/Lib.h\n"), std::string::npos);
    EXPECT_EQ(ReadFile(p / "Doc/Header Files/Lib.h"), "class CLib2\n{\n};\n");
}

TEST(ImportCommand, Errors) {
    TempDir p;
    std::string tlx = MakeProject(p);
    // Notes.txt has an extension that is not a project type, and Bad.dsp has a project extension
    // with text that is not a project, so each reaches a different error.
    WriteFile(p / "x/Notes.txt", "");
    WriteFile(p / "x/Bad.dsp", "nothing\r\n");
    // Each case must exit with 1, print exactly its message on standard error and print nothing on
    // standard output.
    struct {
        std::vector<std::string> args;
        std::string err;
    } cases[] = {
        {{"import", tlx, p / "x/None.dsw"}, "tolvane import: Project does not exist.\n"},
        {{"import", tlx, p / "x/Notes.txt"}, "tolvane import: Unknown project type.\n"},
        {{"import", tlx, p / "x/Bad.dsp"}, "tolvane import: Project cannot be opened.\n"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> argv{TOLVANE_CLI};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        auto r = tolvane::test::Run(argv);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(r.err, c.err);
        EXPECT_EQ(r.out, "");
    }
    // A project file that does not exist is checked before the import source; the message only has
    // to name the file.
    auto r = tolvane::test::Run({TOLVANE_CLI, "import", p / "nothere.tlx", p / "x/Bad.dsp"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("nothere.tlx"), std::string::npos);
    // Without an import source the command fails with exit code 1.
    r = tolvane::test::Run({TOLVANE_CLI, "import", tlx});
    EXPECT_EQ(r.exitCode, 1);
}

TEST(AddFolderCommand, TypesAndSubfolders) {
    TempDir src;
    WriteFile(src / "lib/a.h", "class CA\n{\n};\n");
    // The upper-case ".CPP" extension still lands in "Source Code" below, so extensions are
    // matched without regard to case.
    WriteFile(src / "lib/a.CPP", "");
    WriteFile(src / "lib/b.inl", "");
    WriteFile(src / "lib/sub/deep/c.h", "class CC\n{\n};\n");
    TempDir p;
    std::string tlx = MakeProject(p);

    // With --types .h, a.CPP and b.inl are left out, and without --subfolders sub/deep/c.h is not
    // visited, so a single file is copied.
    auto r = tolvane::test::Run({TOLVANE_CLI, "add-folder", tlx, src / "lib", "--types", ".h"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(Lines(r.out), (std::vector<std::string>{
                                "copied: " + src / "lib/a.h",
                                "1 copied, 0 overwritten, 0 kept, 0 not copied, 0 skipped, 0 failed",
                                "Scanned \"Header Files\": 1 class",
                            }));

    // Default types: the first item, which takes .cpp and .inl too; with subfolders.
    r = tolvane::test::Run({TOLVANE_CLI, "add-folder", tlx, src / "lib", "--subfolders"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // a.h has the same bytes as the copy from the first run, so it is kept. The 3 copied files are
    // a.CPP, b.inl and c.h.
    EXPECT_NE(r.out.find("kept: " + src / "lib/a.h (already in the project)\n"), std::string::npos);
    EXPECT_NE(r.out.find("copied: " + src / "lib/sub/deep/c.h\n"), std::string::npos);
    EXPECT_NE(r.out.find("3 copied, 0 overwritten, 1 kept, 0 not copied, 0 skipped, 0 failed\n"),
              std::string::npos);
    // b.inl goes to "Header Files", and c.h from sub/deep is stored flat by its file name.
    EXPECT_EQ(Listing(p / "Doc/Header Files"), (std::vector<std::string>{"a.h", "b.inl", "c.h"}));
    EXPECT_EQ(Listing(p / "Doc/Source Code"), (std::vector<std::string>{"a.CPP"}));

    // An extension that no type item knows is rejected with exit code 1.
    r = tolvane::test::Run({TOLVANE_CLI, "add-folder", tlx, src / "lib", "--types", ".hpp"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("unknown --types '.hpp'"), std::string::npos);
    // A missing folder gives exactly one line on standard error.
    r = tolvane::test::Run({TOLVANE_CLI, "add-folder", tlx, src / "none"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "tolvane add-folder: no folder at " + src / "none" + "\n");
}

// The two-folder case: a/ and b/ each hold a button.h declaring another class.
TEST(AddFolderCommand, ADifferentFileOfTheSameNameIsNamedNotDropped) {
    TempDir src;
    WriteFile(src / "lib/a/button.h", "class CButtonA\n{\n};\n");
    WriteFile(src / "lib/b/button.h", "class CButtonB\n{\n};\n");
    TempDir p;
    std::string tlx = MakeProject(p);
    const std::string lib = src / "lib";

    // a/ is reported before b/, so a/button.h is copied, and b/button.h, whose bytes differ but
    // whose name is the same, is named as not copied.
    auto r = tolvane::test::Run({TOLVANE_CLI, "add-folder", tlx, lib, "--subfolders"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(Lines(r.out),
              (std::vector<std::string>{
                  "copied: " + lib + "/a/button.h",
                  "not copied: a different " + lib + "/b/button.h is already in the project as button.h",
                  "1 copied, 0 overwritten, 0 kept, 1 not copied, 0 skipped, 0 failed",
                  "Scanned \"Header Files\": 1 class",
              }));
    EXPECT_EQ(r.err, "tolvane add-folder: 1 file(s) not copied (--overwrite replaces them)\n");
    // The first file stays in the project, because the second is not copied without --overwrite.
    EXPECT_EQ(ReadFile(p / "Doc/Header Files/button.h"), "class CButtonA\n{\n};\n");

    // With --overwrite, b/button.h replaces the project's button.h and the run succeeds.
    r = tolvane::test::Run({TOLVANE_CLI, "add-folder", tlx, lib, "--subfolders", "--overwrite"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("overwritten: " + lib + "/b/button.h\n"), std::string::npos);
    EXPECT_EQ(ReadFile(p / "Doc/Header Files/button.h"), "class CButtonB\n{\n};\n");

    // `new` with both files says the same of the second.
    TempDir q;
    // Both files are passed to `new` in one run, so the second collides with the first inside a
    // single command.
    r = tolvane::test::Run({TOLVANE_CLI, "new", q.Path(), "--name", "Two", lib + "/a/button.h",
                            lib + "/b/button.h"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.out.find("not copied: a different " + lib +
                         "/b/button.h is already in the project as button.h\n"),
              std::string::npos)
        << r.out;
}
