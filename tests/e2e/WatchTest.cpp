// `tolvane build --watch` as a user runs it beside an editor: the first build, one line per
// rebuild after a save, and Ctrl+C ending it with status 0.
#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <regex>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "TestSupport.h"

using tolvane::test::ReadFile;
using tolvane::test::TempDir;
using tolvane::test::WriteFile;

namespace {

// The program with its standard output on a pipe read line by line.
class Running {
public:
    // The child sends standard output and standard error into two separate pipes, then calls
    // execv. execv does not search PATH, so args[0] must be a path to the binary.
    explicit Running(std::vector<std::string> args) {
        int out[2], err[2];
        EXPECT_EQ(::pipe(out), 0);
        EXPECT_EQ(::pipe(err), 0);
        m_pid = ::fork();
        if (m_pid == 0) {
            ::dup2(out[1], 1);
            ::dup2(err[1], 2);
            std::vector<char*> argv;
            for (auto& a : args)
                argv.push_back(a.data());
            argv.push_back(nullptr);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        ::close(out[1]);
        ::close(err[1]);
        // The parent keeps only the read ends. With the write ends closed on this side, each pipe
        // reports end of file once the child exits.
        m_nOut = out[0];
        m_nErr = err[0];
    }
    // If Stop was never reached (for example, after an assertion ended the test early), the child
    // is killed so that it does not keep running past the test.
    ~Running() {
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
        ::close(m_nOut);
        ::close(m_nErr);
    }
    // The next line of standard output; empty after a minute without one (a fault).
    std::string Line() {
        for (;;) {
            // Buffered lines are returned first, and whatever follows the newline stays buffered.
            // For example, a buffer holding "a\nb" returns "a" and keeps "b" for the next call.
            if (size_t nl = m_strOut.find('\n'); nl != std::string::npos) {
                std::string line = m_strOut.substr(0, nl);
                m_strOut.erase(0, nl + 1);
                return line;
            }
            pollfd p{m_nOut, POLLIN, 0};
            char buffer[4096];
            ssize_t n;
            // A timeout, end of file and a read error all return an empty string, which the caller
            // cannot tell apart from an empty line.
            if (::poll(&p, 1, 60000) <= 0 || (n = ::read(m_nOut, buffer, sizeof buffer)) <= 0)
                return std::string();
            m_strOut.append(buffer, size_t(n));
        }
    }
    // Sends the signal and waits: the exit status and what went to standard error.
    std::pair<int, std::string> Stop(int signal) {
        ::kill(m_pid, signal);
        std::string err;
        char buffer[4096];
        // Standard error is read to end of file before waitpid, so the child cannot block on a
        // full pipe while the parent waits for it. End of file arrives when the child exits.
        for (ssize_t n; (n = ::read(m_nErr, buffer, sizeof buffer)) > 0;)
            err.append(buffer, size_t(n));
        int status = 0;
        ::waitpid(m_pid, &status, 0);
        // Marks the child as reaped, so the destructor does not signal or wait for it again.
        m_pid = -1;
        // A process ended by a signal gives -1. A status of 0 after SIGINT therefore means the
        // program caught Ctrl+C and exited normally.
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, err};
    }

private:
    pid_t m_pid = -1;
    int m_nOut = -1, m_nErr = -1;
    std::string m_strOut;
};

TEST(WatchCli, RebuildsAfterASaveWithOneLineAndEndsOnCtrlC) {
    TempDir dir;
    WriteFile(dir / "in/Shape.h",
              "class CShape\n{\npublic:\n    // The first text.\n    int Area();\n};\n");
    auto made =
        tolvane::test::Run({TOLVANE_CLI, "new", dir.Path(), "--name", "P", dir / "in/Shape.h"});
    ASSERT_EQ(made.exitCode, 0) << made.err;
    const std::string header = dir / "P/Header Files/Shape.h";
    const std::string page = dir / "P/Output_Eng/Htmls/CShape/Member Functions/Area.htm";

    Running watch({TOLVANE_CLI, "build", dir / "P/P.tlx", "--watch"});
    // The first build prints a summary line that starts "1 classes, ", then the full path of
    // Index.htm.
    EXPECT_EQ(watch.Line().rfind("1 classes, ", 0), 0u);
    EXPECT_EQ(watch.Line(), dir / "P/Output_Eng/Htmls/Index.htm");
    EXPECT_NE(ReadFile(page).find("The first text."), std::string::npos);

    WriteFile(header, "class CShape\n{\npublic:\n    // The saved text.\n    int Area();\n};\n");
    // The rebuild line holds the time as HH:MM:SS, the header's name, at least one page written,
    // no unchanged classes (the only class changed), and the elapsed seconds with two decimals.
    const std::string line = watch.Line();
    EXPECT_TRUE(
        std::regex_match(line, std::regex(R"(\d\d:\d\d:\d\d Shape\.h changed: [1-9]\d* pages )"
                                          R"(written, 0 unchanged classes kept, \d+\.\d\d s)")))
        << line;
    EXPECT_NE(ReadFile(page).find("The saved text."), std::string::npos);

    auto [status, err] = watch.Stop(SIGINT);
    EXPECT_EQ(status, 0) << err;
    // The watching notice is written to standard error when the watch starts. It is only checked
    // here because standard error is read in Stop.
    EXPECT_NE(err.find("watching \"Header Files\" and the project file; Ctrl+C ends"),
              std::string::npos)
        << err;
}

TEST(WatchCli, NamesWithControlCharactersAreShownEscaped) {
    TempDir dir;
    WriteFile(dir / "in/Shape.h", "class CShape\n{\npublic:\n    int Area();\n};\n");
    auto made =
        tolvane::test::Run({TOLVANE_CLI, "new", dir.Path(), "--name", "P", dir / "in/Shape.h"});
    ASSERT_EQ(made.exitCode, 0) << made.err;
    Running watch({TOLVANE_CLI, "build", dir / "P/P.tlx", "--watch"});
    EXPECT_EQ(watch.Line().rfind("1 classes, ", 0), 0u);
    // Skips the Index.htm line of the first build.
    watch.Line();
    // A FIFO cannot be read: its "cannot read" line names it too.
    ASSERT_EQ(::mkfifo((dir / "P/Header Files/\x1B[2J\x1B]0;x\x07.h").c_str(), 0644), 0);
    const std::string line = watch.Line();
    // Each control byte appears as a backslash-x escape in the text. The check below also requires
    // that no raw escape byte reached either stream.
    EXPECT_NE(line.find(" \\x1B[2J\\x1B]0;x\\x07.h added: "), std::string::npos) << line;
    auto [status, err] = watch.Stop(SIGINT);
    EXPECT_EQ(status, 0);
    EXPECT_NE(err.find("cannot read Header Files/\\x1B[2J\\x1B]0;x\\x07.h; its classes are left "
                       "out"),
              std::string::npos)
        << err;
    EXPECT_EQ((line + err).find('\x1B'), std::string::npos);
}

} // namespace
