// The command line against a project folder set up by someone hostile or careless: help
// file names that lead elsewhere, links, FIFOs, read-only and linked project files, and
// nesting deep enough to break a recursive reader. Each starts from the one-class project
// a user makes with `new` and `build`.
#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

#include "CliProjectTest.h"
#include "model/WorkSpaceObj.h"

using namespace tolvane;
using tolvane::test::ReadFile;
using tolvane::test::RunResult;
using tolvane::test::TempDir;
using tolvane::test::WriteFile;
namespace fs = std::filesystem;

namespace {

// Uses dir, tlx and Tolvane() as CliProjectTest provides them. Build() requires a clean build
// before the hostile part of a test starts.
class Hostile : public tolvane::test::CliProjectTest {
protected:
    void Build() { ASSERT_EQ(Tolvane({"build", tlx}).exitCode, 0); }
};

TEST_F(Hostile, HelpFileNamesThatLeadOutOfTheProjectAreRefused) {
    Build();
    std::string before = ReadFile(tlx);
    // Each name tries a different way out: a relative climb, an absolute path, a subfolder, a bare
    // "..", and a backslash climb. Both `set` and `htmlhelp --compiled` must reject every one of
    // them.
    for (const std::string& name :
         {std::string("../../victim.txt"), dir / "victim.txt", std::string("sub/P.hhc"),
          std::string(".."), std::string("..\\victim.txt")}) {
        RunResult r = Tolvane({"set", tlx, "m_strHelpContentsFile=" + name});
        EXPECT_EQ(r.exitCode, 1) << name;
        EXPECT_NE(r.err.find("The contents file name \"" + name + "\" must be a plain file name"),
                  std::string::npos)
            << r.err;
        r = Tolvane({"htmlhelp", tlx, "--compiled", name});
        EXPECT_EQ(r.exitCode, 1) << name;
        EXPECT_NE(r.err.find("compiled file name"), std::string::npos) << r.err;
    }
    // No refused run may have rewritten the project file.
    EXPECT_EQ(ReadFile(tlx), before);

    // A project file received from someone else carries such a name already.
    CWorkSpaceObj ws;
    // The bad name is saved through the model, so set's check never sees it. htmlhelp must catch
    // it on reading the file and write neither the outside file nor the .hhp.
    ASSERT_TRUE(ws.LoadProjectFile(tlx));
    ws.m_strHelpIndexFile = "../../victim.txt";
    ASSERT_TRUE(ws.SaveProjectFile(tlx));
    RunResult r = Tolvane({"htmlhelp", tlx});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("The index file name \"../../victim.txt\""), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(dir / "victim.txt"));
    EXPECT_FALSE(fs::exists(dir / "P/Output_Eng/P.hhp"));
}

TEST_F(Hostile, ReadOnlyProjectFileStopsSetAndBuildBeforeAnythingChanges) {
    std::string before = ReadFile(tlx);
    // With the file at mode 0444, both commands must stop with the read-only message. The
    // unchanged content, the unchanged mode and the missing Htmls folder show that nothing was
    // written first.
    ASSERT_EQ(::chmod(tlx.c_str(), 0444), 0);
    for (const auto& args : {std::vector<std::string>{"set", tlx, "m_strAuthor=X"},
                             std::vector<std::string>{"build", tlx, "--title", "T"}}) {
        RunResult r = Tolvane(args);
        EXPECT_EQ(r.exitCode, 1) << args[0];
        EXPECT_NE(r.err.find(": the project file is read-only"), std::string::npos) << r.err;
    }
    EXPECT_EQ(ReadFile(tlx), before);
    EXPECT_EQ(fs::status(tlx).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    EXPECT_FALSE(fs::exists(dir / "P/Output_Eng/Htmls"));
}

TEST_F(Hostile, LinkedProjectFileKeepsItsLinkAndGetsTheChange) {
    // The project path becomes a relative link to a file one folder up. `set` must write the
    // change into that file and leave the link itself in place.
    fs::rename(tlx, dir / "kept.tlx");
    fs::create_symlink("../kept.tlx", tlx);
    ASSERT_EQ(Tolvane({"set", tlx, "m_strAuthor=Linked"}).exitCode, 0);
    EXPECT_TRUE(fs::is_symlink(tlx));
    CWorkSpaceObj ws;
    ASSERT_TRUE(ws.LoadProjectFile(dir / "kept.tlx"));
    EXPECT_EQ(ws.m_strAuthor, "Linked");
}

TEST_F(Hostile, FifoInHeaderFilesIsSkippedAndNamed) {
    // Opening a FIFO for reading blocks until a writer appears, so each command must skip it with
    // a message on stderr and still exit 0.
    ASSERT_EQ(::mkfifo((dir / "P/Header Files/f.h").c_str(), 0644), 0);
    for (const auto& args : {std::vector<std::string>{"show", tlx},
                             std::vector<std::string>{"set", tlx, "m_strAuthor=X"},
                             std::vector<std::string>{"build", tlx}}) {
        RunResult r = Tolvane(args);
        EXPECT_EQ(r.exitCode, 0) << args[0] << r.err;
        EXPECT_NE(r.err.find("skipped " + dir.Path() + "/P/Header Files/f.h: not a regular file"),
                  std::string::npos)
            << r.err;
    }
}

TEST_F(Hostile, NamesAndTextsThatAreNoPlainTextAreToldAsSuch) {
    // A header name with a terminal's escape sequence in it is shown with it escaped.
    ASSERT_EQ(::mkfifo((dir / "P/Header Files/f\x1B]0;owned\x07.h").c_str(), 0644), 0);
    // The escape and bell bytes in the name must reach stderr written out as \x1B and \x07, and no
    // raw ESC byte may appear anywhere in stderr.
    RunResult r = Tolvane({"build", tlx});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.err.find("skipped " + dir.Path() +
                         "/P/Header Files/f\\x1B]0;owned\\x07.h: not a regular file"),
              std::string::npos)
        << r.err;
    EXPECT_EQ(r.err.find('\x1B'), std::string::npos) << r.err;
    // Bytes that are no UTF-8 are said to be so, before any code page is asked.
    fs::remove(dir / "P/Header Files/f\x1B]0;owned\x07.h");
    const std::string before = ReadFile(tlx);
    // The title's bytes are not UTF-8, so set must refuse with exactly this one line and leave the
    // project file as it was.
    r = Tolvane({"set", tlx, "title=\xFF\xFE"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "tolvane set: title is not UTF-8 text; texts are given in UTF-8\n");
    EXPECT_EQ(ReadFile(tlx), before);
}

TEST_F(Hostile, AddNeverWritesThroughALinkInTheProject) {
    // The project's b.h is a link to a file outside that does not exist. A plain add must refuse
    // rather than create outside.h by writing through the link.
    fs::create_symlink(dir / "outside.h", dir / "P/Header Files/b.h");
    WriteFile(dir / "b.h", "class B {};\n");
    RunResult r = Tolvane({"add", tlx, dir / "b.h"});
    EXPECT_EQ(r.exitCode, 1); // the link is not the file offered: b.h is not copied
    EXPECT_FALSE(fs::exists(dir / "outside.h"));
    // Told to overwrite, the link is replaced by a copy in the project.
    r = Tolvane({"add", tlx, dir / "b.h", "--overwrite"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_FALSE(fs::exists(dir / "outside.h"));
    EXPECT_FALSE(fs::is_symlink(dir / "P/Header Files/b.h"));
    EXPECT_EQ(ReadFile(dir / "P/Header Files/b.h"), "class B {};\n");
}

TEST_F(Hostile, DeeplyNestedGroupsImportWithoutExhaustingTheStack) {
    std::string dsp = "# Begin Project\n";
    // Half a million nested groups open before the one source file and close after it. The import
    // must still reach the file and copy it into Header Files.
    const int depth = 500000;
    for (int i = 0; i < depth; ++i)
        dsp += "# Begin Group \"g\"\n";
    dsp += "# Begin Source File\nSOURCE=.\\deep.h\n# End Source File\n";
    for (int i = 0; i < depth; ++i)
        dsp += "# End Group\n";
    dsp += "# End Project\n";
    WriteFile(dir / "deep.dsp", dsp);
    WriteFile(dir / "deep.h", "class Deep {};\n");
    RunResult r = Tolvane({"import", tlx, dir / "deep.dsp"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(ReadFile(dir / "P/Header Files/deep.h"), "class Deep {};\n");
}

TEST_F(Hostile, ConvertNamesWhatItLeavesAlone) {
    std::string utf8Page = dir / "u.htm", readOnly = dir / "r.htm";
    // One page declares UTF-8 and must be skipped, with the reason on stdout and its bytes
    // unchanged. The other page is read-only, and converting it must fail with exit 1 and keep its
    // bytes.
    WriteFile(utf8Page, "<head><meta charset=\"utf-8\"></head>\xE5\x9B\xBD\n");
    WriteFile(readOnly, "\xB9\xFA\n");
    ASSERT_EQ(::chmod(readOnly.c_str(), 0444), 0);

    RunResult r = Tolvane({"convert", "--to-big5", utf8Page});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("skipped " + utf8Page + ": declares charset=utf-8"), std::string::npos)
        << r.out;
    EXPECT_EQ(ReadFile(utf8Page), "<head><meta charset=\"utf-8\"></head>\xE5\x9B\xBD\n");

    r = Tolvane({"convert", "--to-big5", readOnly});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("could not convert " + readOnly + ": the page is read-only"),
              std::string::npos)
        << r.err;
    EXPECT_EQ(ReadFile(readOnly), "\xB9\xFA\n");
}

} // namespace
