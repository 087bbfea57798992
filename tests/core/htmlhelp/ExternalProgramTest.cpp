// Starting the compiler and the opener: arguments reach the program untouched, and each
// way of failing gives its own message.
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "htmlhelp/ExternalProgram.h"
#include "platform/FileUtil.h"

using namespace tolvane;
using tolvane::test::TempDir;
using tolvane::test::WriteFile;

// Each argument holds something a shell would change: a space, a command substitution, unbalanced
// quotes and a glob. printf puts every argument it gets inside brackets, so the expected output
// shows each one arrived as a single unchanged word. The missing file x shows that "$(touch x)"
// was never run.
TEST(ExternalProgram, ArgumentsArePassedWithoutAShell) {
    TempDir dir;
    ProgramRun run =
        RunProgram({"printf", "[%s]", "a b", "$(touch x)", "'q\"", "*"}, dir.Path(), true);
    ASSERT_TRUE(run.m_bStarted);
    EXPECT_EQ(run.m_nExitCode, 0);
    EXPECT_EQ(run.m_strOutput, "[a b][$(touch x)]['q\"][*]");
    EXPECT_FALSE(PathExists(dir / "x"));

    // With -P, pwd prints the working folder with links resolved. Matching it against AbsolutePath
    // of the temporary folder shows that the child ran in the folder given as the second argument.
    ProgramRun pwd = RunProgram({"pwd", "-P"}, dir.Path(), true);
    EXPECT_EQ(pwd.m_strOutput, AbsolutePath(dir.Path()) + "\n");
}

// Three outcomes must stay apart. A program that cannot be found never starts and keeps the errno
// of the failed start. A working folder that does not exist also stops the start. A program that
// starts and then exits with a nonzero status counts as started and reports that status.
TEST(ExternalProgram, StartFailuresAndExitCodes) {
    // An empty working folder does not by itself stop a start: the run of false below also passes
    // "" and still starts.
    ProgramRun missing = RunProgram({"tolvane-no-such-program"}, "", true);
    EXPECT_FALSE(missing.m_bStarted);
    EXPECT_EQ(missing.m_nStartErrno, ENOENT);

    ProgramRun badDir = RunProgram({"true"}, "/nonexistent-folder-of-tolvane", true);
    EXPECT_FALSE(badDir.m_bStarted);

    ProgramRun failing = RunProgram({"false"}, "", true);
    EXPECT_TRUE(failing.m_bStarted);
    EXPECT_EQ(failing.m_nExitCode, 1);
}

// CompileHtmlHelp checks four things in turn, each with its own message. The project file must
// exist, the compiler must be found, the compiler must exit with 0, and it must leave a newly
// written compiled file.
TEST(ExternalProgram, CompileFailures) {
    TempDir dir;
    std::string hhp = dir / "a.hhp";
    std::string chm = dir / "a.chm";
    // No project has been written yet, so this first check fails before any program is looked for.
    EXPECT_EQ(CompileHtmlHelp(hhp, chm).m_strError, "no help project at " + hhp);

    WriteFile(hhp, "[OPTIONS]\n");
    // The third argument names the compiler program. Calls without it use the default compiler, as
    // the later tests show.
    ChmCompileResult missing = CompileHtmlHelp(hhp, chm, "tolvane-no-such-chmcmd");
    EXPECT_EQ(missing.m_strError,
              "tolvane-no-such-chmcmd was not found; install the Free Pascal utilities (Debian "
              "package fp-utils) to compile help projects");

    ChmCompileResult failed = CompileHtmlHelp(hhp, chm, "false");
    EXPECT_EQ(failed.m_strError, "false failed (exit status 1) on " + hhp);

    // A compiler that exits with 0 but leaves no (or only the old) result has failed too.
    ChmCompileResult nothing = CompileHtmlHelp(hhp, chm, "true");
    EXPECT_EQ(nothing.m_strError, "true did not write " + chm);
    // The compiled file exists before the run here, so its presence alone is not enough to pass.
    WriteFile(chm, "old");
    ChmCompileResult stale = CompileHtmlHelp(hhp, chm, "true");
    EXPECT_EQ(stale.m_strError, "true did not write " + chm);
}

// This runs only where the real compiler can be started. The --help run only probes whether it
// starts, and its exit status is ignored.
TEST(ExternalProgram, CompilesWithChmcmd) {
    if (!RunProgram({"chmcmd", "--help"}, "", true).m_bStarted)
        GTEST_SKIP() << "chmcmd is not installed";
    TempDir dir;
    WriteFile(dir / "Htmls/Index.htm", "<html><body>Hello</body></html>");
    // The project name begins with '-'. The compile can only succeed if that path reaches the
    // compiler as a file name and not as an option.
    WriteFile(dir / "-a.hhp", "[OPTIONS]\nCompiled file=a.chm\nDefault topic=Htmls/Index.htm\n"
                              "Title=T\n\n[FILES]\nHtmls/Index.htm\n");
    ChmCompileResult r = CompileHtmlHelp(dir / "-a.hhp", dir / "a.chm");
    // On failure both the error and the compiler's own output are printed, so a broken compile can
    // be diagnosed from the test log.
    ASSERT_TRUE(r.Ok()) << r.m_strError << "\n" << r.m_strOutput;
    EXPECT_EQ(r.m_strChmFile, dir / "a.chm");
    EXPECT_GT(tolvane::test::ReadFile(dir / "a.chm").size(), 0u);
}

// ChmcmdProjectText rewrites project text before it goes to the compiler. Inside [FILES], a line
// that contains '=' gets one more '=' in front. Lines without '=', lines in other sections such as
// "Title=a = b" or "x = y", and empty text are left as they are. For example, "Htmls\\C\\operator
// =.htm" becomes "=Htmls\\C\\operator =.htm", while "Htmls\\a&b.htm" passes unchanged.
TEST(ExternalProgram, ChmcmdGetsFileLinesWithEqualsSignsWhole) {
    struct {
        const char* hhp;
        const char* given;
    } cases[] = {
        {"[OPTIONS]\nTitle=a = b\n\n[FILES]\nHtmls\\Index.htm\nHtmls\\C\\operator =.htm\n"
         "Htmls\\C\\operator==.htm\n[ALIAS]\nx = y\n",
         "[OPTIONS]\nTitle=a = b\n\n[FILES]\nHtmls\\Index.htm\n=Htmls\\C\\operator =.htm\n"
         "=Htmls\\C\\operator==.htm\n[ALIAS]\nx = y\n"},
        {"[FILES]\nHtmls\\a b.htm\nHtmls\\a&b.htm", "[FILES]\nHtmls\\a b.htm\nHtmls\\a&b.htm"},
        {"[FILES]\nHtmls\\q= r.htm", "[FILES]\n=Htmls\\q= r.htm"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ChmcmdProjectText(c.hhp), c.given) << c.hhp;
}

// Page names with every character that file names may hold and chmcmd's reader trips on.
TEST(ExternalProgram, CompilesPagesWhateverTheirNames) {
    // Both programs must start: one to compile and the other to list what the compiled file holds.
    if (!RunProgram({"chmcmd", "--help"}, "", true).m_bStarted ||
        !RunProgram({"chmls"}, "", true).m_bStarted)
        GTEST_SKIP() << "chmcmd and chmls (fp-utils) are not installed";
    TempDir dir;
    const std::string names[] = {"operator =", "operator==", "operator= ", "a = b",
                                 "a= b",       "operator&",  "operator<",  "operator#",
                                 "operator%",  "operator+",  "two words",  "\xD6\xD0 = \xCE\xC4"};
    std::string hhp = "[OPTIONS]\nCompiled file=a.chm\nDefault topic=Htmls\\Index.htm\nTitle=T\n\n"
                      "[FILES]\nHtmls\\Index.htm\n";
    WriteFile(dir / "Htmls/Index.htm", "<html><body>Index</body></html>");
    for (const std::string& n : names) {
        // Each page's body is its own name, so every page file has different content.
        WriteFile(dir / ("Htmls/C/" + n + ".htm"), "<html><body>" + n + "</body></html>");
        hhp += "Htmls\\C\\" + n + ".htm\n";
    }
    WriteFile(dir / "a.hhp", hhp);
    ChmCompileResult r = CompileHtmlHelp(dir / "a.hhp", dir / "a.chm");
    ASSERT_TRUE(r.Ok()) << r.m_strError << "\n" << r.m_strOutput;
    // The listing prints each stored path after two spaces and ends it with a newline. The search
    // below matches whole paths, so a name cut short at '=' or at a space would not be found.
    std::string listing = RunProgram({"chmls", "list", dir / "a.chm"}, "", true).m_strOutput;
    for (const std::string& n : names)
        EXPECT_NE(listing.find("  /Htmls/C/" + n + ".htm\n"), std::string::npos) << n;
    // The project stays as written, and its compile copy is gone, also after a failure.
    EXPECT_EQ(tolvane::test::ReadFile(dir / "a.hhp"), hhp);
    // The failing compile with false checks that the compile copy is removed even when the
    // compiler fails.
    EXPECT_FALSE(CompileHtmlHelp(dir / "a.hhp", dir / "a.chm", "false").Ok());
    // Only Htmls, a.hhp and a.chm are left, so no extra project copy stays behind after either
    // compile.
    EXPECT_EQ(ListFolder(dir.Path()).size(), 3u); // Htmls, a.hhp, a.chm
}

// OpenWithDesktop returns an empty string on success and a message otherwise. Its failures come in
// this order: nothing to open at the path, an opener that cannot be found, and an opener that
// exits with a nonzero status, which gives the status and the path.
TEST(ExternalProgram, OpenFailures) {
    TempDir dir;
    EXPECT_EQ(OpenWithDesktop(dir / "none.hhp"), "nothing to open at " + dir / "none.hhp");
    WriteFile(dir / "a.hhp", "x");
    EXPECT_EQ(OpenWithDesktop(dir / "a.hhp", "tolvane-no-such-opener"),
              "tolvane-no-such-opener was not found; install xdg-utils to open files with the "
              "desktop's programs");
    EXPECT_EQ(OpenWithDesktop(dir / "a.hhp", "false"),
              "false could not open " + dir / "a.hhp" + " (exit status 1)");
    EXPECT_EQ(OpenWithDesktop(dir / "a.hhp", "true"), "");
}
