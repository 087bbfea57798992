/*
 * Starts outside programs with fork and execvp and waits for them, and uses that to compile a help
 * project with chmcmd and to hand a file to the desktop's opener. RunProgram learns of a failed
 * chdir or exec through a close-on-exec pipe, collects output through a second pipe, and checks a
 * cancel token while it reads and waits. CompileHtmlHelp first writes a hidden compile copy when
 * ChmcmdProjectText changes the project, stamps the target file, runs the compiler in the
 * project's folder, and then judges the result by the exit status and by whether the stamp
 * changed. The copy's destructor removes it on every return path.
 */
#include "htmlhelp/ExternalProgram.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/FileUtil.h"
#include "platform/Text.h"

namespace tolvane {

namespace {

// Setting the descriptor to -1 lets the error paths below close every pipe end without tracking
// which ones were opened.
void CloseFd(int& fd) {
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

// Modification time and size of a file, to tell a freshly written file from an old one.
struct FileStamp {
    bool exists = false;
    struct timespec mtime {};
    off_t size = 0;
    ino_t inode = 0;
};

// A path that is missing, is not a regular file, or fails stat gives a stamp with exists false and
// all other fields zero.
FileStamp StampOf(const std::string& path) {
    FileStamp s;
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
        s.exists = true;
        s.mtime = st.st_mtim;
        s.size = st.st_size;
        s.inode = st.st_ino;
    }
    return s;
}

bool SameStamp(const FileStamp& a, const FileStamp& b) {
    return a.exists == b.exists && a.mtime.tv_sec == b.mtime.tv_sec &&
           a.mtime.tv_nsec == b.mtime.tv_nsec && a.size == b.size && a.inode == b.inode;
}

} // namespace

ProgramRun RunProgram(const std::vector<std::string>& argv, const std::string& workDir,
                      bool captureOutput, const CancelToken* cancel) {
    ProgramRun run;
    // An empty argv has no program to start, so EINVAL is reported as the start error and
    // m_bStarted stays false.
    if (argv.empty()) {
        run.m_nStartErrno = EINVAL;
        return run;
    }
    // The child reports a failed chdir/exec through this pipe; it closes on a good exec.
    int errPipe[2] = {-1, -1};
    int outPipe[2] = {-1, -1};
    // With O_CLOEXEC the child's copy of the write end closes on a good exec, so the parent's read
    // sees end of file instead of an errno.
    if (::pipe2(errPipe, O_CLOEXEC) != 0) {
        run.m_nStartErrno = errno;
        return run;
    }
    if (captureOutput && ::pipe2(outPipe, O_CLOEXEC) != 0) {
        run.m_nStartErrno = errno;
        CloseFd(errPipe[0]);
        CloseFd(errPipe[1]);
        return run;
    }
    // execvp takes char pointers, and the list must end with a null pointer; the pointers stay
    // valid because argv outlives the call.
    std::vector<char*> args;
    for (const auto& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    pid_t pid = ::fork();
    if (pid < 0) {
        run.m_nStartErrno = errno;
        CloseFd(errPipe[0]);
        CloseFd(errPipe[1]);
        CloseFd(outPipe[0]);
        CloseFd(outPipe[1]);
        return run;
    }
    if (pid == 0) {
        // Standard input comes from /dev/null so the program cannot wait for input from our
        // terminal.
        int nullFd = ::open("/dev/null", O_RDONLY);
        if (nullFd >= 0)
            ::dup2(nullFd, STDIN_FILENO);
        if (captureOutput) {
            ::dup2(outPipe[1], STDOUT_FILENO);
            ::dup2(outPipe[1], STDERR_FILENO);
        }
        int err = 0;
        if (!workDir.empty() && ::chdir(workDir.c_str()) != 0)
            err = errno;
        else {
            ::execvp(args[0], args.data());
            err = errno;
        }
        // The parent takes a whole int from this pipe as the sign that the start failed; _exit
        // skips the exit handlers and stream buffers copied from the parent.
        ssize_t ignored = ::write(errPipe[1], &err, sizeof err);
        (void)ignored;
        ::_exit(127);
    }
    // The parent must drop its own write ends, or reads on either pipe would never reach end of
    // file.
    CloseFd(errPipe[1]);
    CloseFd(outPipe[1]);
    // A cancel ends the program; it is looked at a few times a second while it runs.
    auto stopIfCancelled = [&] {
        // m_bCancelled makes sure SIGTERM is sent only once, however often this is called.
        if (cancel && cancel->IsCancelled() && !run.m_bCancelled) {
            run.m_bCancelled = true;
            ::kill(pid, SIGTERM);
        }
    };
    if (captureOutput) {
        char buf[4096];
        for (;;) {
            stopIfCancelled();
            // With a token, poll waits at most 100 ms, so the token is checked about ten times a
            // second; without one, read blocks until output or end of file.
            if (cancel) {
                struct pollfd pfd {
                    outPipe[0], POLLIN, 0
                };
                int ready = ::poll(&pfd, 1, 100);
                if (ready == 0 || (ready < 0 && errno == EINTR))
                    continue;
            }
            ssize_t n = ::read(outPipe[0], buf, sizeof buf);
            if (n > 0)
                run.m_strOutput.append(buf, static_cast<size_t>(n));
            else if (n == 0 || errno != EINTR)
                break;
        }
        CloseFd(outPipe[0]);
    }
    // The error pipe is read only after the output pipe has reached end of file; zero bytes here
    // means the exec succeeded.
    int childErr = 0;
    ssize_t got;
    do
        got = ::read(errPipe[0], &childErr, sizeof childErr);
    while (got < 0 && errno == EINTR);
    CloseFd(errPipe[0]);

    int status = 0;
    for (;;) {
        stopIfCancelled();
        // With a token, WNOHANG and 50 ms sleeps let the loop keep checking it; without one,
        // waitpid blocks, and any error other than EINTR also ends the wait.
        pid_t done = ::waitpid(pid, &status, cancel ? WNOHANG : 0);
        if (done == pid)
            break;
        if (done < 0 && errno != EINTR)
            break;
        if (done == 0)
            ::usleep(50 * 1000);
    }
    // The child is reaped before this check, so a failed start leaves no zombie behind.
    if (got == static_cast<ssize_t>(sizeof childErr)) {
        run.m_nStartErrno = childErr;
        return run;
    }
    run.m_bStarted = true;
    // A program ended by a signal, including a cancel's SIGTERM, gets -1.
    run.m_nExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// Example: within [FILES], "Htmls/operator =.htm" becomes "=Htmls/operator =.htm"; lines in other
// sections pass through unchanged.
std::string ChmcmdProjectText(std::string_view hhpText) {
    std::string out;
    out.reserve(hhpText.size() + 64);
    bool files = false;
    while (!hhpText.empty()) {
        size_t end = hhpText.find('\n');
        std::string_view line = hhpText.substr(0, end);
        hhpText = end == std::string_view::npos ? std::string_view() : hhpText.substr(end + 1);
        // Any line starting with "[" begins a new section, and only an exact "[FILES]" line turns
        // the prefixing on.
        if (StartsWith(line, "["))
            files = line == "[FILES]";
        else if (files && line.find('=') != std::string_view::npos)
            out += '=';
        out.append(line);
        // A last line without a newline keeps that form, so text with nothing to change comes back
        // equal byte for byte, which CCompileCopy relies on.
        if (end != std::string_view::npos)
            out += '\n';
    }
    return out;
}

namespace {

// The compile-only copy of a help project: a hidden file beside it (so every path in it
// means what it means in the original), removed when the compile is over.
class CCompileCopy {
public:
    // Empty path when no copy is needed or it could not be made (the error says which).
    CCompileCopy(const std::string& hhpPath, std::string& error) {
        auto text = ReadFileBytes(hhpPath);
        if (!text) {
            error = "cannot read " + hhpPath;
            return;
        }
        std::string copy = ChmcmdProjectText(*text);
        // When no [FILES] line holds "=", no copy is made: the path stays empty, there is no
        // error, and the project itself is compiled.
        if (copy == *text)
            return;
        std::string tmpl = FolderOf(hhpPath) + ".tolvane-XXXXXX.hhp";
        std::vector<char> name(tmpl.begin(), tmpl.end());
        name.push_back('\0');
        // mkstemps replaces the six X's and keeps the four-byte ".hhp" suffix; the ".tolvane-"
        // prefix is one that IsLeftoverTemporary skips.
        int fd = ::mkstemps(name.data(), 4);
        if (fd < 0) {
            error = "cannot write a compile copy of " + hhpPath + " in its folder";
            return;
        }
        ::close(fd);
        // The path is set before the write, so the destructor removes the file even when the write
        // fails.
        m_strPath = name.data();
        if (!WriteFileBytes(m_strPath, copy))
            error = "cannot write " + m_strPath;
    }
    ~CCompileCopy() {
        if (!m_strPath.empty())
            ::unlink(m_strPath.c_str());
    }
    // Copying is deleted so that only one object unlinks the file.
    CCompileCopy(const CCompileCopy&) = delete;
    CCompileCopy& operator=(const CCompileCopy&) = delete;
    const std::string& Path() const { return m_strPath; }

private:
    std::string m_strPath;
};

} // namespace

ChmCompileResult CompileHtmlHelp(const std::string& hhpPath, const std::string& chmPath,
                                 const std::string& compiler, const CancelToken* cancel) {
    ChmCompileResult result;
    if (!FileExists(hhpPath)) {
        result.m_strError = "no help project at " + hhpPath;
        return result;
    }
    CCompileCopy copy(hhpPath, result.m_strError);
    if (!result.m_strError.empty())
        return result;
    // The stamp is taken before the run so that a result left by an earlier build does not count.
    FileStamp before = StampOf(chmPath);
    // A leading "./" keeps a project named like an option from being read as one.
    std::string name = FileNameOf(copy.Path().empty() ? hhpPath : copy.Path());
    if (StartsWith(name, "-"))
        name = "./" + name;
    ProgramRun run = RunProgram({compiler, name}, FolderOf(hhpPath), true, cancel);
    result.m_strOutput = run.m_strOutput;
    if (run.m_bCancelled) {
        result.m_bCancelled = true;
        result.m_strError = compiler + " was stopped; no help file was compiled";
        return result;
    }
    if (!run.m_bStarted) {
        if (run.m_nStartErrno == ENOENT)
            result.m_strError = compiler +
                                " was not found; install the Free Pascal utilities (Debian "
                                "package fp-utils) to compile help projects";
        else
            result.m_strError =
                "cannot start " + compiler + ": " + std::strerror(run.m_nStartErrno);
        return result;
    }
    if (run.m_nExitCode != 0) {
        result.m_strError = compiler + " failed (exit status " + std::to_string(run.m_nExitCode) +
                            ") on " + hhpPath;
        return result;
    }
    // chmcmd reports most failures only in its output and still exits with 0, so the
    // result file is what tells.
    FileStamp after = StampOf(chmPath);
    // An unchanged stamp or an empty file means this run produced no help file.
    if (!after.exists || after.size == 0 || SameStamp(before, after)) {
        result.m_strError = compiler + " did not write " + chmPath;
        return result;
    }
    result.m_strChmFile = chmPath;
    return result;
}

std::string OpenWithDesktop(const std::string& path, const std::string& opener) {
    if (!PathExists(path))
        return "nothing to open at " + path;
    // Without capture or a token, the opener's messages go to our stderr, and the call waits until
    // the opener exits.
    ProgramRun run = RunProgram({opener, path}, std::string(), false);
    if (!run.m_bStarted) {
        if (run.m_nStartErrno == ENOENT)
            return opener + " was not found; install xdg-utils to open files with the "
                            "desktop's programs";
        return "cannot start " + opener + ": " + std::strerror(run.m_nStartErrno);
    }
    if (run.m_nExitCode != 0)
        return opener + " could not open " + path + " (exit status " +
               std::to_string(run.m_nExitCode) + ")";
    return std::string();
}

} // namespace tolvane
