/*
 * Runs one clang parse in a separate worker process and turns the way it ended into a
 * CParseOutcome. RunWorkerParse makes a socket pair for the request and answers, plus a
 * non-blocking pipe for the worker's standard error. It starts the worker through Start with the
 * scan's CPU and memory limits. CWatch then sends the framed request and reads framed messages
 * until the worker closes its socket, killing it on cancel or after a wall-clock deadline. Once
 * the child is reaped, its exit status, resource usage and the tail of its standard error decide
 * the outcome. WorkerAvailable runs the worker with --check to see whether it runs at all.
 */
#include "scanner/clang/WorkerProcess.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/FileUtil.h"

namespace tolvane::clangscan {

namespace {

constexpr int kPollMs = 100; // how soon a cancel ends a parse
// Only the last this many bytes of the worker's standard error are kept; CauseOf searches them,
// and they may become a cause text.
constexpr size_t kKeptErrors = 4096;

std::string ProgramFolder() {
    char buf[4096];
    // readlink writes no terminator, so the returned length builds the string. The result ends in
    // "/", or is empty when the link cannot be read.
    ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0)
        return std::string();
    std::string path(buf, static_cast<size_t>(n));
    return path.substr(0, path.rfind('/') + 1);
}

// The worker: named by TOLVANE_CLANG_WORKER, else installed beside the program's folder
// (bin/../libexec/tolvane), else the one of the build tree the program was built in.
std::string WorkerPath() {
    if (const char* env = std::getenv("TOLVANE_CLANG_WORKER"); env && *env)
        return env;
    // For example, /usr/bin/ gives /usr/bin/../libexec/tolvane/tolvane-clang-worker. When that
    // file is not executable, the built-in path is returned without a check of its own.
    const std::string installed = ProgramFolder() + "../libexec/tolvane/tolvane-clang-worker";
    if (::access(installed.c_str(), X_OK) == 0)
        return installed;
    return TOLVANE_CLANG_WORKER_BUILT;
}

// A value of -1 marks a process or descriptor not yet set.
struct CChild {
    pid_t pid = -1;
    int socket = -1;
    int errors = -1;
};

// Starts the worker with `args`; its fd 3 is `socket`'s other end, its standard error
// `errors`, its limits those given (0: none).
bool Start(const std::string& path, const char* arg, int socketEnd, int errorsEnd,
           const CClangScanOptions& options, pid_t& pid) {
    // These values are taken before fork so the child only has to use them. The parent's pid lets
    // the child exit when its parent died before PR_SET_PDEATHSIG took effect, since getppid then
    // differs.
    const pid_t parent = ::getpid();
    // Megabytes become bytes by a shift of 20; for example, 2048 gives 2^31.
    const rlim_t bytes = static_cast<rlim_t>(options.memoryLimitMB) << 20;
    const auto seconds = static_cast<rlim_t>(options.cpuLimitSeconds);
    const char* argv[] = {path.c_str(), arg, nullptr};
    pid = ::fork();
    if (pid < 0)
        return false;
    if (pid > 0)
        return true;
    // Only calls that are safe between fork and exec from here on.
    ::setpgid(0, 0); // a Ctrl+C at the terminal is the program's to pass on
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() != parent)
        ::_exit(127);
    // Standard input and output go to /dev/null. Answers travel only on fd 3, and error text only
    // on fd 2.
    int null = ::open("/dev/null", O_RDWR);
    ::dup2(null, 0);
    ::dup2(null, 1);
    ::dup2(errorsEnd, 2);
    ::dup2(socketEnd, 3);
    ::syscall(SYS_close_range, 4u, ~0u, 0u);
    // The signal mask survives exec, so it is emptied here; otherwise a mask set in the program's
    // thread would carry into the worker.
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    // A worker that crashes or reaches a limit leaves no core file.
    rlimit core{0, 0};
    ::setrlimit(RLIMIT_CORE, &core);
    if (bytes > 0 && kWorkerMemoryLimited) {
        rlimit as{bytes, bytes};
        ::setrlimit(RLIMIT_AS, &as);
    }
    if (seconds > 0) {
        // The soft limit sends SIGXCPU at `seconds`, and the hard limit a SIGKILL one second
        // later; CauseOf reads either one as the CPU limit.
        rlimit cpu{seconds, seconds + 1};
        ::setrlimit(RLIMIT_CPU, &cpu);
    }
    ::execv(path.c_str(), const_cast<char* const*>(argv));
    ::_exit(127);
}

// A file of /proc, read whole (its size says nothing).
std::string ProcText(const std::string& path) {
    std::string text;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return text;
    char chunk[1024];
    // Reads until end of file or until 8192 bytes are held. EINTR retries the read; any other
    // error returns what has been read so far.
    for (ssize_t n; text.size() < 8192 && (n = ::read(fd, chunk, sizeof chunk)) != 0;)
        if (n > 0)
            text.append(chunk, static_cast<size_t>(n));
        else if (errno != EINTR)
            break;
    ::close(fd);
    return text;
}

// What a running worker has used so far: CPU seconds and address space (MB), -1 when /proc
// does not say.
void UsageOf(pid_t pid, double& cpu, int64_t& memoryMB) {
    cpu = -1;
    memoryMB = -1;
    const std::string base = "/proc/" + std::to_string(pid);
    // The fields after the command name, which may hold blanks and parentheses; utime and
    // stime are the 14th and 15th of the line.
    const std::string stat = ProcText(base + "/stat");
    // The command name is in parentheses and may itself hold ")", so the last ")" is found and the
    // fields start two characters past it. fields[0] is the third field, so fields[11] and
    // fields[12] are utime and stime in clock ticks, which division by _SC_CLK_TCK turns into
    // seconds.
    if (const size_t close = stat.rfind(')'); close != std::string::npos) {
        std::vector<std::string> fields;
        for (size_t p = close + 2; p < stat.size() && fields.size() < 13;) {
            const size_t end = std::min(stat.find(' ', p), stat.size());
            fields.push_back(stat.substr(p, end - p));
            p = end + 1;
        }
        if (fields.size() == 13)
            cpu = static_cast<double>(std::strtoll(fields[11].c_str(), nullptr, 10) +
                                      std::strtoll(fields[12].c_str(), nullptr, 10)) /
                  static_cast<double>(::sysconf(_SC_CLK_TCK));
    }
    if (const std::string statm = ProcText(base + "/statm"); !statm.empty())
        memoryMB = std::strtoll(statm.c_str(), nullptr, 10) * ::sysconf(_SC_PAGESIZE) >> 20;
}

std::string MemoryText(int mb) {
    // For example, 2048 gives "2 GB" and 1500 gives "1500 MB".
    return mb % 1024 == 0 ? std::to_string(mb / 1024) + " GB" : std::to_string(mb) + " MB";
}

double CpuOf(const rusage& usage) {
    // User plus system time of the reaped worker, with seconds and microseconds added separately.
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// What ended a worker that gave no answer, and the limit it reached if one did.
std::string CauseOf(int status, const rusage& usage, const std::string& errors,
                    const CClangScanOptions& options, CParseOutcome::Limit& limit) {
    const double cpu = CpuOf(usage);
    const bool signalled = WIFSIGNALED(status);
    const int sig = signalled ? WTERMSIG(status) : 0;
    limit = CParseOutcome::kNoLimit;
    // A SIGKILL counts as the CPU limit only when the CPU used reached the limit, so a kill for
    // any other reason is not taken for it.
    if (options.cpuLimitSeconds > 0 &&
        (sig == SIGXCPU || (sig == SIGKILL && cpu >= options.cpuLimitSeconds))) {
        limit = CParseOutcome::kCpuLimit;
        return "more than " + std::to_string(options.cpuLimitSeconds) + " s of CPU time";
    }
    // A reached memory limit shows only in what the worker wrote to its standard error, so the
    // kept tail is searched for these allocation failure texts.
    if (errors.find("out of memory") != std::string::npos ||
        errors.find("bad_alloc") != std::string::npos ||
        errors.find("Cannot allocate memory") != std::string::npos) {
        limit = CParseOutcome::kMemoryLimit;
        return "more than " + MemoryText(options.memoryLimitMB) + " of memory";
    }
    if (signalled)
        return std::string("clang crashed (") + ::strsignal(sig) + ")";
    return "the parse ended without an answer (exit status " + std::to_string(WEXITSTATUS(status)) +
           ")";
}

class CWatch {
public:
    // The wall-clock deadline is twice the CPU limit plus 10 s, which also stops a worker that
    // waits without using CPU; for example, a 60 s limit gives 130 s. With no CPU limit, the
    // deadline is one day.
    CWatch(const CChild& child, const CancelToken* cancel, const CClangScanOptions& options)
        : m_child(child), m_cancel(cancel),
          m_deadline(std::chrono::steady_clock::now() +
                     std::chrono::seconds(options.cpuLimitSeconds > 0
                                              ? 2 * options.cpuLimitSeconds + 10
                                              : 24 * 3600)) {}

    // Sends `request`, and reads until the worker closes its socket. False when the parse
    // was cancelled or took too long (the worker is then killed).
    bool Run(std::string request, const std::function<void(char, std::string&)>& message) {
        size_t sent = 0;
        bool socketOpen = true, errorsOpen = true;
        std::string in, payload;
        while (socketOpen) {
            // This is checked on every turn of the loop, and poll waits at most kPollMs, so a
            // cancel is seen within about that time.
            if ((m_cancel && m_cancel->IsCancelled()) ||
                std::chrono::steady_clock::now() > m_deadline) {
                // Set only when the deadline, not a cancel, ended the wait.
                m_bTimedOut = !(m_cancel && m_cancel->IsCancelled());
                ::kill(m_child.pid, SIGKILL);
                return false;
            }
            // POLLOUT is asked for only while request bytes remain. An fd of -1 makes poll ignore
            // the error pipe once it is closed.
            pollfd fds[2] = {
                {m_child.socket, short(POLLIN | (sent < request.size() ? POLLOUT : 0)), 0},
                {errorsOpen ? m_child.errors : -1, POLLIN, 0}};
            // On EINTR both revents were set to 0 above, so nothing is read and the loop runs
            // again.
            if (::poll(fds, 2, kPollMs) < 0 && errno != EINTR)
                return false;
            if ((fds[0].revents & POLLOUT) && sent < request.size()) {
                // MSG_NOSIGNAL keeps a closed peer from raising SIGPIPE in the program. The
                // request goes out in pieces as the socket takes them, so sending never blocks the
                // reading of answers.
                ssize_t n = ::send(m_child.socket, request.data() + sent, request.size() - sent,
                                   MSG_NOSIGNAL | MSG_DONTWAIT);
                if (n > 0)
                    sent += static_cast<size_t>(n);
                else if (n < 0 && errno != EAGAIN && errno != EINTR)
                    sent = request.size(); // the worker is gone; its end tells why
            }
            if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
                char chunk[1 << 16];
                ssize_t n = ::recv(m_child.socket, chunk, sizeof chunk, MSG_DONTWAIT);
                if (n > 0) {
                    in.append(chunk, static_cast<size_t>(n));
                    // Every message Unframe can take from the bytes received so far is passed on
                    // at once; bytes it does not take stay in `in` for the next recv.
                    for (char kind; Unframe(in, kind, payload);)
                        message(kind, payload);
                } else if (n == 0 || (errno != EAGAIN && errno != EINTR)) {
                    socketOpen = false;
                }
            }
            // The standard error is read as it arrives, in step with the socket, and Keep holds
            // only its newest bytes.
            if (errorsOpen && (fds[1].revents & (POLLIN | POLLHUP | POLLERR)))
                errorsOpen = ReadErrors();
        }
        return true;
    }

    // The rest of what the worker wrote to its standard error, once it has ended.
    void Drain() {
        char chunk[4096];
        // The pipe was made with O_NONBLOCK, so this loop stops at the first empty read as well as
        // at end of file.
        for (ssize_t n; (n = ::read(m_child.errors, chunk, sizeof chunk)) > 0;)
            Keep(chunk, static_cast<size_t>(n));
    }

    bool TimedOut() const { return m_bTimedOut; }
    const std::string& Errors() const { return m_strErrors; }

private:
    // False once the worker's standard error is closed.
    bool ReadErrors() {
        char chunk[4096];
        ssize_t n = ::read(m_child.errors, chunk, sizeof chunk);
        if (n > 0)
            Keep(chunk, static_cast<size_t>(n));
        // EAGAIN or EINTR leaves the pipe open; end of file or any other error closes it for Run's
        // loop.
        return n > 0 || (n < 0 && (errno == EAGAIN || errno == EINTR));
    }

    void Keep(const char* bytes, size_t n) {
        m_strErrors.append(bytes, n);
        // Erasing from the front keeps the newest kKeptErrors bytes.
        if (m_strErrors.size() > kKeptErrors)
            m_strErrors.erase(0, m_strErrors.size() - kKeptErrors);
    }

    // Held by reference, so the CChild must outlive the watch, as it does in RunWorkerParse.
    const CChild& m_child;
    const CancelToken* m_cancel;
    std::chrono::steady_clock::time_point m_deadline;
    bool m_bTimedOut = false;
    std::string m_strErrors;
};

CParseOutcome Unavailable(std::string cause) {
    CParseOutcome outcome;
    outcome.kind = CParseOutcome::kUnavailable;
    outcome.cause = std::move(cause);
    return outcome;
}

} // namespace

CParseOutcome RunWorkerParse(const CParseRequest& request, const CancelToken* cancel,
                             const std::function<void(size_t)>& opened) {
    CParseOutcome outcome;
    int sockets[2], errors[2];
    // The CLOEXEC flags keep these descriptors out of other programs this process starts. The
    // worker gets its ends through dup2 in Start, and the copies dup2 makes do not carry the flag.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sockets) != 0)
        return Unavailable("the clang parse worker could not be started");
    if (::pipe2(errors, O_CLOEXEC | O_NONBLOCK) != 0) {
        ::close(sockets[0]);
        ::close(sockets[1]);
        return Unavailable("the clang parse worker could not be started");
    }
    CChild child;
    const std::string path = WorkerPath();
    const bool started = Start(path, nullptr, sockets[1], errors[1], request.options, child.pid);
    ::close(sockets[1]);
    ::close(errors[1]);
    // The program's copies of the child's ends were closed just above, so once the worker exits,
    // these two read end of file.
    child.socket = sockets[0];
    child.errors = errors[0];
    bool answered = false;
    if (started) {
        CWatch watch(child, cancel, request.options);
        const bool ended =
            watch.Run(Frame(kResults, WriteRequest(request)), [&](char kind, std::string& payload) {
                CWireReader r(payload);
                if (kind == kOpened) {
                    const int64_t n = r.Number();
                    // A job index that is unreadable or out of range is ignored. Each accepted
                    // index records the worker's CPU and memory at that moment, which
                    // MostlySpentOnLastOpened later compares with the totals.
                    if (r.Good() && n >= 0 && n < static_cast<int64_t>(request.jobs.size())) {
                        outcome.opened.push_back(static_cast<size_t>(n));
                        UsageOf(child.pid, outcome.cpuAtLastOpen, outcome.memoryMBAtLastOpen);
                        opened(static_cast<size_t>(n));
                    }
                } else if (kind == kRefused) {
                    // A refusal is tied to the last job opened, or to -1 before any job has
                    // opened.
                    outcome.refused.emplace_back(
                        outcome.opened.empty() ? -1 : static_cast<int64_t>(outcome.opened.back()),
                        payload);
                } else if (kind == kResults) {
                    answered = ReadResults(payload, request.jobs, outcome.openBrace);
                }
            });
        int status = 0;
        rusage usage{};
        // wait4 is retried on EINTR. It also gives the child's own resource usage, which supplies
        // cpuUsed and CauseOf's CPU check.
        while (::wait4(child.pid, &status, 0, &usage) < 0 && errno == EINTR) {
        }
        // The child has ended and its write end of the pipe is closed, so Drain reads whatever is
        // left.
        watch.Drain();
        outcome.cpuUsed = CpuOf(usage);
        // The cases are taken in order: a cancel, then a stop by the watch (deadline or poll
        // error), then a worker that exits without libclang, then any other ending with no answer
        // or a failing status. An answered worker that exits with 0 leaves kind as the
        // CParseOutcome was constructed.
        if (!ended && cancel && cancel->IsCancelled()) {
            outcome.kind = CParseOutcome::kCancelled;
        } else if (!ended) {
            outcome.kind = CParseOutcome::kStopped;
            outcome.cause = "no answer within " +
                            std::to_string(2 * request.options.cpuLimitSeconds + 10) + " s";
        } else if (!answered && WIFEXITED(status) &&
                   WEXITSTATUS(status) == kWorkerWithoutLibclang) {
            outcome.kind = CParseOutcome::kUnavailable;
            // The worker's standard error text becomes the cause.
            outcome.cause = watch.Errors();
        } else if (!answered || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            outcome.kind = CParseOutcome::kStopped;
            outcome.cause =
                CauseOf(status, usage, watch.Errors(), request.options, outcome.limit);
        }
    } else {
        outcome.kind = CParseOutcome::kUnavailable;
        outcome.cause = "the clang parse worker " + path + " could not be started";
    }
    ::close(child.socket);
    ::close(child.errors);
    return outcome;
}

// Tells whether the limit that stopped the parse was mostly spent on the last header opened. For
// example, 12 s of CPU at the last open out of 30 s in all gives 24 <= 30, which is true. For
// memory, the reading at the last open is compared with the limit itself. A reading of -1, an
// outcome with no limit, or no header opened gives false.
bool MostlySpentOnLastOpened(const CParseOutcome& outcome, const CClangScanOptions& options) {
    if (outcome.opened.empty())
        return false;
    switch (outcome.limit) {
    case CParseOutcome::kCpuLimit:
        return outcome.cpuAtLastOpen >= 0 && outcome.cpuAtLastOpen * 2 <= outcome.cpuUsed;
    case CParseOutcome::kMemoryLimit:
        return outcome.memoryMBAtLastOpen >= 0 &&
               outcome.memoryMBAtLastOpen * 2 <= options.memoryLimitMB;
    case CParseOutcome::kNoLimit:
        break;
    }
    return false;
}

bool WorkerAvailable(std::string* why) {
    const std::string path = WorkerPath();
    if (::access(path.c_str(), X_OK) != 0) {
        if (why)
            *why = "the clang parse worker " + path + " is missing: " + ErrorText(errno);
        return false;
    }
    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0) {
        if (why)
            *why = "the clang parse worker cannot be started";
        return false;
    }
    // --check runs with a 30 s CPU limit and no memory limit. Its fd 2 and fd 3 both go to one
    // pipe, whose text becomes `why` when the check fails.
    CClangScanOptions none;
    none.memoryLimitMB = 0;
    none.cpuLimitSeconds = 30;
    pid_t pid = -1;
    const bool started = Start(path, "--check", out[1], out[1], none, pid);
    ::close(out[1]);
    std::string text;
    char chunk[1024];
    // Reads until every copy of the pipe's write end is closed, which happens when the worker has
    // exited.
    for (ssize_t n; started && (n = ::read(out[0], chunk, sizeof chunk)) != 0;)
        if (n > 0)
            text.append(chunk, static_cast<size_t>(n));
        else if (errno != EINTR)
            break;
    ::close(out[0]);
    int status = 0;
    while (started && ::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // Only an exit status of 0 counts as available; otherwise `why` gets the worker's own text, or
    // a fixed message when it wrote none.
    if (started && WIFEXITED(status) && WEXITSTATUS(status) == 0)
        return true;
    if (why)
        *why = !text.empty() ? text : "the clang parse worker " + path + " does not run";
    return false;
}

} // namespace tolvane::clangscan
