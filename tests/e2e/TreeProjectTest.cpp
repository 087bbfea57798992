// Projects that keep their library's folder tree (`add-folder --tree`): every header comes in,
// both scanners read the tree, pages name the header's path and its #include line, and
// `--watch` sees headers in subfolders.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include "TestSupport.h"

using tolvane::test::ReadFile;
using tolvane::test::TempDir;
using tolvane::test::WriteFile;
namespace fs = std::filesystem;

namespace {

// The two-folder library: a/ and b/ each with a button.h declaring another class.
struct TreeLibrary {
    // The library has two headers with the same file name, button.h, in a/ and b/, and they
    // declare different classes. Only a copy that keeps the folder tree can hold both.
    TempDir t;
    std::string lib = t / "lib";
    std::string tlx = t / "P/P.tlx";
    TreeLibrary() {
        WriteFile(t / "lib/top.h", "class CTop\n{\n};\n");
        WriteFile(t / "lib/a/button.h", "class CButtonA\n{\npublic:\n    int Press();\n};\n");
        WriteFile(t / "lib/b/button.h", "class CButtonB\n{\npublic:\n    int Press();\n};\n");
        WriteFile(t / "lib/b/button.cpp", "int CButtonB::Press() { return 0; }\n");
        // `new` is given no header, so the project starts empty and each test fills it with
        // add-folder.
        auto made = tolvane::test::Run({TOLVANE_CLI, "new", t.Path(), "--name", "P"});
        EXPECT_EQ(made.exitCode, 0) << made.err;
    }
    tolvane::test::RunResult Tolvane(std::vector<std::string> args) const {
        args.insert(args.begin(), TOLVANE_CLI);
        return tolvane::test::Run(args, "", {"XDG_CONFIG_HOME=" + t / "config"});
    }
    // A class page lives at Htmls/<class>/<class>.htm under the English output folder.
    std::string Page(const std::string& cls) const {
        return ReadFile(t / ("P/Output_Eng/Htmls/" + cls + "/" + cls + ".htm"));
    }
};

TEST(TreeProject, AddFolderKeepsTheTreeAndNamesWhatItCannotCopy) {
    TreeLibrary l;
    auto r = l.Tolvane({"add-folder", l.tlx, l.lib, "--tree"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // The files are listed with top.h first, then a/, then b/, where button.cpp comes before
    // button.h. The three classes are CTop, CButtonA and CButtonB. The .cpp file adds none,
    // because only "Header Files" is scanned.
    EXPECT_EQ(r.out, "copied: " + l.lib + "/top.h\n"
                     "copied: " + l.lib + "/a/button.h\n"
                     "copied: " + l.lib + "/b/button.cpp\n"
                     "copied: " + l.lib + "/b/button.h\n"
                     "4 copied, 0 overwritten, 0 kept, 0 not copied, 0 skipped, 0 failed\n"
                     "Scanned \"Header Files\": 3 classes\n");
    // Headers keep their subpath under "Header Files", and the .cpp keeps its subpath under
    // "Source Code".
    EXPECT_EQ(ReadFile(l.t / "P/Header Files/a/button.h"), ReadFile(l.lib + "/a/button.h"));
    EXPECT_EQ(ReadFile(l.t / "P/Header Files/b/button.h"), ReadFile(l.lib + "/b/button.h"));
    EXPECT_TRUE(fs::is_regular_file(l.t / "P/Source Code/b/button.cpp"));

    // Again, with b/button.h changed: the same files are kept, the changed one is named by
    // its place in the project and not copied until --overwrite.
    WriteFile(l.lib + "/b/button.h", "class CButtonB2\n{\n};\n");
    r = l.Tolvane({"add-folder", l.tlx, l.lib, "--tree"});
    // Status 1 reports that a file was left uncopied. The unchanged a/button.h is reported as
    // kept, not as copied again.
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.out.find("kept: " + l.lib + "/a/button.h (already in the project)\n"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("not copied: a different " + l.lib +
                         "/b/button.h is already in the project as b/button.h\n"),
              std::string::npos)
        << r.out;
    // --overwrite replaces the changed header, and the run succeeds.
    r = l.Tolvane({"add-folder", l.tlx, l.lib, "--tree", "--overwrite"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(ReadFile(l.t / "P/Header Files/b/button.h"), "class CButtonB2\n{\n};\n");
}

TEST(TreeProject, BothScannersDocumentEveryHeaderWithItsPath) {
    struct {
        const char* scanner;
    } cases[] = {{"text"}, {"clang"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scanner);
        // Each scanner gets its own fresh library, so the second case never sees the first case's
        // output.
        TreeLibrary l;
        ASSERT_EQ(l.Tolvane({"add-folder", l.tlx, l.lib, "--tree"}).exitCode, 0);
        auto r = l.Tolvane({"build", l.tlx, "--scanner", c.scanner});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        // rfind with position 0 is a starts-with test: the summary line must begin with "3
        // classes,".
        EXPECT_EQ(r.out.rfind("3 classes,", 0), 0u) << r.out;
        const std::string a = l.Page("CButtonA"), b = l.Page("CButtonB"), top = l.Page("CTop");
        const std::string font = "<font face=\"verdana,arial,helvetica\" size=\"2\">";
        // The path shown is relative to "Header Files". The #include line puts that path in angle
        // brackets, escaped as &lt; and &gt; in the HTML.
        EXPECT_NE(a.find("<p>" + font + "Defined in: a/button.h</font></p> \n"
                                        "<p><code>#include &lt;a/button.h&gt;</code></p>\n"),
                  std::string::npos)
            << a;
        EXPECT_NE(b.find("Defined in: b/button.h</font>"), std::string::npos);
        EXPECT_NE(b.find("#include &lt;b/button.h&gt;"), std::string::npos);
        EXPECT_NE(top.find("#include &lt;top.h&gt;"), std::string::npos);
        const std::string index = ReadFile(l.t / "P/Output_Eng/Htmls/Index.htm");
        // The index table names each class's header path too, so the two button.h files stay apart
        // there.
        EXPECT_NE(index.find("<b>Defined in:</b>a/button.h</td>"), std::string::npos);
        EXPECT_NE(index.find("<b>Defined in:</b>b/button.h</td>"), std::string::npos);
    }
}

TEST(TreeProject, NothingIsReadOrWrittenThroughALinkInTheTree) {
    TreeLibrary l;
    ASSERT_EQ(l.Tolvane({"add-folder", l.tlx, l.lib, "--tree"}).exitCode, 0);
    // A folder of the project's tree that is a link: the copy refuses it, the scan skips it.
    WriteFile(l.t / "outside/evil.h", "class CEvil\n{\n};\n");
    // The copied b folder is replaced by a link to a folder outside the project, and that folder
    // holds a header of its own.
    fs::remove_all(l.t / "P/Header Files/b");
    fs::create_directory_symlink(l.t / "outside", l.t / "P/Header Files/b");
    auto r = l.Tolvane({"add-folder", l.tlx, l.lib, "--tree"});
    EXPECT_EQ(r.exitCode, 1);
    // Copying through the link fails, the run ends with status 1, and nothing is written into the
    // folder the link points to.
    EXPECT_NE(r.out.find("failed: " + l.lib + "/b/button.h (could not be copied)\n"),
              std::string::npos)
        << r.out;
    EXPECT_FALSE(fs::exists(l.t / "outside/button.h"));
    // The build still succeeds. CEvil, which can only be reached through the link, gets no page,
    // while the classes outside the link are still documented.
    r = l.Tolvane({"build", l.tlx});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_FALSE(fs::exists(l.t / "P/Output_Eng/Htmls/CEvil"));
    EXPECT_TRUE(fs::exists(l.t / "P/Output_Eng/Htmls/CButtonA/CButtonA.htm"));
}

// `build --watch` on a tree project: a header saved into a subfolder is built.
TEST(TreeProject, WatchSeesAHeaderAddedInASubfolder) {
    TreeLibrary l;
    ASSERT_EQ(l.Tolvane({"add-folder", l.tlx, l.lib, "--tree"}).exitCode, 0);
    int out[2];
    ASSERT_EQ(::pipe(out), 0);
    const pid_t pid = ::fork();
    // In the child, standard output goes into the pipe. _exit(127) runs only if execl fails, and
    // it ends the forked copy without running the test process's exit handlers.
    if (pid == 0) {
        ::dup2(out[1], 1);
        ::execl(TOLVANE_CLI, TOLVANE_CLI, "build", l.tlx.c_str(), "--watch", (char*)nullptr);
        ::_exit(127);
    }
    ::close(out[1]);
    std::string text;
    // Waits (up to a minute: a fault) until standard output holds `what`.
    auto waitFor = [&](const std::string& what) {
        while (text.find(what) == std::string::npos) {
            pollfd p{out[0], POLLIN, 0};
            char buffer[4096];
            ssize_t n;
            if (::poll(&p, 1, 60000) <= 0 || (n = ::read(out[0], buffer, sizeof buffer)) <= 0)
                return false;
            text.append(buffer, size_t(n));
        }
        return true;
    };
    // The first build ends with the Index.htm line. Waiting for it means the new header is saved
    // only after the initial build has finished.
    EXPECT_TRUE(waitFor("Index.htm\n")) << text;
    // The header goes into a folder two levels deep, inside a subfolder that did not exist when
    // the watch started.
    WriteFile(l.t / "P/Header Files/a/deep/slider.h", "class CSlider\n{\n};\n");
    // The rebuild line names the new header by its path relative to "Header Files".
    EXPECT_TRUE(waitFor(" a/deep/slider.h added: ")) << text;
    ::kill(pid, SIGINT);
    ::waitpid(pid, nullptr, 0);
    ::close(out[0]);
    // The watcher is stopped and reaped before this check, so the page has been fully written when
    // it is read.
    EXPECT_NE(l.Page("CSlider").find("#include &lt;a/deep/slider.h&gt;"), std::string::npos);
}

} // namespace
