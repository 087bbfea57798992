// Nothing is read or written outside the tree through a link, and every failure is reported as
// one: a table of links (conversion, help files, the output root) and a table of failures
// with their exit codes and messages.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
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

class Outside : public tolvane::test::CliProjectTest {
protected:
    // The path ends in a slash so that names can be appended directly, as in htmls + "priv".
    std::string htmls = dir / "P/Output_Eng/Htmls/";

    void SetUp() override {
        CliProjectTest::SetUp();
        // Every test starts from a built project, so Index.htm and the A/ pages already exist
        // under Htmls/.
        ASSERT_EQ(Tolvane({"build", tlx}).exitCode, 0);
    }
    bool Contains(const std::string& text, const std::string& part) {
        return text.find(part) != std::string::npos;
    }
};

} // namespace

TEST_F(Outside, LinksInsideTheTreeAreNotFollowed) {
    const std::string secret = "<html><head></head><body>private</body></html>\n";
    WriteFile(dir / "private/secret.htm", secret);
    // The cases run in order on one shared folder, so each setup must not clash with the files
    // that earlier cases left behind.
    const struct {
        const char* name;
        std::function<void()> setup;
        std::vector<std::string> args;
        std::function<void(const RunResult&)> check;
    } cases[] = {
        {"convert never descends through a link to a folder",
         [&] {
             WriteFile(dir / "t/parent.htm", secret);
             WriteFile(dir / "t/Htmls/a.htm", secret);
             // "up" leads back to t/ and "priv" to private/. Following either would reach
             // parent.htm or secret.htm, and neither may appear in the output.
             fs::create_directory_symlink("..", dir / "t/Htmls/up");
             fs::create_directory_symlink(dir / "private", dir / "t/Htmls/priv");
         },
         {"convert", "--to-big5", dir / "t/Htmls"},
         [&](const RunResult& r) {
             EXPECT_EQ(r.exitCode, 0) << r.err;
             EXPECT_TRUE(Contains(r.out, "converted " + dir / "t/Htmls/a.htm")) << r.out;
             EXPECT_FALSE(Contains(r.out, "parent.htm")) << r.out;
             EXPECT_FALSE(Contains(r.out, "secret.htm")) << r.out;
             // parent.htm still holds its first bytes, so nothing was converted through the "up"
             // link.
             EXPECT_EQ(ReadFile(dir / "t/parent.htm"), secret);
         }},
        {"convert leaves a page that is a link alone and says so",
         [&] { fs::create_symlink(dir / "private/secret.htm", dir / "u/leak.htm"); },
         {"convert", "--to-gb", dir / "u"},
         [&](const RunResult& r) {
             // The page link is reported as skipped and is still a link afterwards, not a
             // converted file.
             EXPECT_EQ(r.exitCode, 0) << r.err;
             EXPECT_TRUE(Contains(r.out, "skipped " + dir / "u/leak.htm: a link: not followed"))
                 << r.out;
             EXPECT_TRUE(fs::is_symlink(dir / "u/leak.htm"));
         }},
        {"the help files list nothing a link in Htmls/ points to",
         [&] {
             // A link to a folder, a link to a file, and a loop from A/ back to Htmls/ itself;
             // following the loop would never end.
             fs::create_directory_symlink(dir / "private", htmls + "priv");
             fs::create_symlink(dir / "private/secret.htm", htmls + "leak.htm");
             fs::create_directory_symlink(htmls, htmls + "A/loop");
         },
         {"htmlhelp", tlx},
         [&](const RunResult& r) {
             EXPECT_EQ(r.exitCode, 0) << r.err;
             for (const char* file : {"P.hhp", "P.hhc", "P.hhk"}) {
                 const std::string text = ReadFile(dir / "P/Output_Eng/" + file);
                 // A.htm must still be listed, so the check fails if the help files come out
                 // empty.
                 EXPECT_TRUE(Contains(text, "A.htm")) << file;
                 for (const char* leaked : {"secret", "priv", "leak", "loop"})
                     EXPECT_FALSE(Contains(text, leaked)) << file << " lists " << leaked;
             }
         }},
        {"a linked output root is written through, with a note naming the real folder",
         [&] {
             // Htmls/ is replaced by a link to www/. Here the build writes through the link, exits
             // with 0, and names the real folder by its canonical path on standard error.
             fs::remove_all(htmls);
             fs::create_directory(dir / "www");
             fs::create_directory_symlink(dir / "www", dir / "P/Output_Eng/Htmls");
         },
         {"build", tlx},
         [&](const RunResult& r) {
             EXPECT_EQ(r.exitCode, 0) << r.err;
             EXPECT_TRUE(fs::exists(dir / "www/A/A.htm"));
             const std::string note = "note: the output folder " + htmls +
                                      " is a link: the pages are written into " +
                                      fs::canonical(dir / "www").string() + "/\n";
             EXPECT_TRUE(Contains(r.err, note)) << r.err;
         }},
    };
    // u/ must exist before the loop, because the second case makes a link inside it.
    fs::create_directories(dir / "u");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.setup();
        c.check(Tolvane(c.args));
    }
}

TEST_F(Outside, FailuresExitWithOneAndSayWhat) {
    // These are read before any case runs, so a check can show that a failing command left them
    // unchanged.
    const std::string index = ReadFile(htmls + "Index.htm");
    const std::string project = ReadFile(tlx);
    // 256 bytes, one more than the 255 the message names as the limit.
    const std::string longName(256, 'n');
    const struct {
        const char* name;
        std::function<void()> setup;
        std::vector<std::string> args;
        std::string err; // what stderr holds
        std::function<void(const RunResult&)> check;
    } cases[] = {
        {"a Header Files folder that cannot be listed stops the build before it writes",
         [&] {
             // Header Files is moved aside and replaced by a plain file, and the check moves it
             // back so that later cases see the original folder.
             fs::rename(dir / "P/Header Files", dir / "headers");
             WriteFile(dir / "P/Header Files", "not a folder");
         },
         {"build", tlx},
         "tolvane build: cannot list the folder " + dir / "P/Header Files" +
             ": Not a directory; nothing was written\n",
         [&](const RunResult&) {
             // Index.htm is unchanged, which shows the build stopped before writing anything.
             EXPECT_EQ(ReadFile(htmls + "Index.htm"), index);
             fs::remove(dir / "P/Header Files");
             fs::rename(dir / "headers", dir / "P/Header Files");
         }},
        {"scan --json of a file it cannot read",
         [] {},
         {"scan", "--json", dir / "P/Source Code"},
         "tolvane scan: cannot read " + dir / "P/Source Code" + ": not a regular file\n",
         nullptr},
        {"scan --json of a missing file",
         [] {},
         {"scan", "--json", dir / "missing.h"},
         "tolvane scan: cannot read " + dir / "missing.h" + ": no such file or folder\n",
         nullptr},
        {"add-folder with a copy that failed",
         [&] {
             WriteFile(dir / "src/b.h", "class B {};\n");
             // A folder named b.h where the copy must go makes the copy fail even with
             // --overwrite, so it is counted as failed, not as not copied.
             fs::create_directory(dir / "P/Header Files/b.h");
         },
         {"add-folder", tlx, dir / "src", "--overwrite"},
         "tolvane add-folder: 1 file(s) could not be copied\n",
         [&](const RunResult& r) {
             EXPECT_TRUE(Contains(r.out, "failed: " + dir / "src/b.h (could not be copied)"))
                 << r.out;
         }},
        {"a help file name too long for any file system is not stored",
         [] {},
         {"htmlhelp", tlx, "--contents", longName},
         "tolvane htmlhelp: The contents file name is too long: a file name holds at most 255 "
         "bytes, this one has 256.\n",
         [&](const RunResult&) { EXPECT_EQ(ReadFile(tlx), project); }},
        {"--threads that is not a number",
         [] {},
         {"build", tlx, "--threads", "abc"},
         "tolvane build: --threads must be a whole number (0: one per core)\n",
         nullptr},
        {"a project name with a blank",
         [] {},
         {"new", dir.Path(), "--name", "My Project"},
         "tolvane new: --name: a project name holds letters, digits and underscores only, not a "
         "blank\n",
         nullptr},
    };
    // Every case exits with 1, and standard error only has to contain the expected message. A null
    // check is skipped.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.setup();
        RunResult r = Tolvane(c.args);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_TRUE(Contains(r.err, c.err)) << r.err;
        if (c.check)
            c.check(r);
    }
}

TEST_F(Outside, UnreadableFoldersAndFilesAreNamed) {
    // Root reads everything, so these run as an unprivileged user on a tree opened to them.
    WriteFile(dir / "src/a.h", "class A2 {};\n");
    WriteFile(dir / "src/locked/c.h", "class C {};\n");
    WriteFile(dir / "secret.h", "class S {};\n");
    // Opens the whole tree to any user, then locks src/locked and secret.h with mode 0, so only
    // those two fail for the unprivileged user.
    for (const auto& e : fs::recursive_directory_iterator(dir.Path()))
        ::chmod(e.path().c_str(), e.is_directory() ? 0777 : 0666);
    ::chmod(dir.Path().c_str(), 0777);
    ::chmod((dir / "src/locked").c_str(), 0);
    ::chmod((dir / "secret.h").c_str(), 0);
    // Both commands run inside the lambda, and their exit codes and standard error are joined into
    // one string that is compared as a whole.
    const std::string got = tolvane::test::AsUnprivilegedUser([&] {
        RunResult add = Tolvane({"add-folder", tlx, dir / "src", "--subfolders"});
        RunResult scan = Tolvane({"scan", "--json", dir / "secret.h"});
        return std::to_string(add.exitCode) + "\n" + add.err + std::to_string(scan.exitCode) +
               "\n" + scan.err;
    });
    ::chmod((dir / "src/locked").c_str(), 0755);
    // src/a.h differs from the project's a.h: it is named as not copied as well.
    EXPECT_EQ(got, "1\ntolvane add-folder: cannot read the folder " + dir / "src/locked" +
                       ": permission denied\ntolvane add-folder: 1 file(s) not copied "
                       "(--overwrite replaces them), 1 folder(s) could not be read\n"
                       "1\ntolvane scan: cannot read " +
                       dir / "secret.h" + ": permission denied\n");
}
