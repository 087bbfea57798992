#pragma once
// Cost tests: the work runs in a child process whose CPU time is capped with RLIMIT_CPU, so
// work that grows out of bounds is stopped by the kernel (SIGXCPU) instead of running on. The
// cap is a bound against runaway cost, far above what the work needs, not a timing.
#include <csignal>
#include <functional>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tolvane::test {

// Unoptimised and sanitised builds run the same work several times slower (about ten times
// under ASan at -O0); the cap grows with them so it still bounds runaway cost, not speed.
#if defined(__SANITIZE_ADDRESS__) || !defined(__OPTIMIZE__)
inline constexpr int kCpuCapFactor = 8;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr int kCpuCapFactor = 8;
#else
inline constexpr int kCpuCapFactor = 1;
#endif
#else
inline constexpr int kCpuCapFactor = 1;
#endif

// Empty when `body` returned true within `seconds` of CPU time (in an optimised build);
// otherwise what happened.
inline std::string WithinCpuSeconds(int seconds, const std::function<bool()>& body) {
    seconds *= kCpuCapFactor;
    const pid_t pid = ::fork();
    if (pid < 0)
        return "fork failed";
    if (pid == 0) {
        rlimit limit{static_cast<rlim_t>(seconds), static_cast<rlim_t>(seconds) + 1};
        ::setrlimit(RLIMIT_CPU, &limit);
        ::_exit(body() ? 0 : 1);
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
    }
    if (WIFEXITED(status))
        return WEXITSTATUS(status) == 0 ? "" : "the work gave a wrong result";
    if (WIFSIGNALED(status) && (WTERMSIG(status) == SIGXCPU || WTERMSIG(status) == SIGKILL))
        return "the work ran past " + std::to_string(seconds) + " s of CPU time";
    return "the work ended with signal " + std::to_string(WTERMSIG(status));
}

} // namespace tolvane::test
