/*
 * Test helpers that create self-removing temporary folders, write and read files byte for byte,
 * snapshot folder trees and compare snapshots, and run code in child processes. Run writes the
 * given input into a private TempDir and forks. The child's standard streams are redirected to
 * files there, and argv[0] is executed by path with no PATH search. After waitpid the parent reads
 * both output files back. AsUnprivilegedUser forks only when running as root, drops to 65534 and
 * returns the body's text through a pipe.
 */
#include "TestSupport.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace tolvane::test {

TempDir::TempDir() {
    const char* base = std::getenv("TMPDIR");
    // When TMPDIR is unset or empty, /tmp is used; mkdtemp rewrites the six X's in place, so it
    // needs a writable NUL-terminated buffer.
    std::string tmpl = std::string(base && *base ? base : "/tmp") + "/tolvane-test-XXXXXX";
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back('\0');
    if (!::mkdtemp(buf.data()))
        throw std::runtime_error("cannot create a temporary folder");
    m_path = buf.data();
}

TempDir::~TempDir() {
    std::error_code ec;
    // Restoring owner permissions first lets remove_all enter folders a test made unreadable; the
    // error_code overloads keep the destructor from throwing.
    std::filesystem::permissions(m_path, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(m_path, ec);
}

void WriteFile(const std::string& path, const std::string& bytes) {
    // Missing parent folders are created, so fixtures can name deep paths directly.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!f)
        throw std::runtime_error("cannot write " + path);
}

std::string ReadFile(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

FileTree ReadTree(const std::string& root) {
    namespace fs = std::filesystem;
    FileTree files;
    if (fs::exists(root))
        for (const auto& e : fs::recursive_directory_iterator(root))
            if (e.is_regular_file())
                files[e.path().lexically_relative(root).string()] = ReadFile(e.path().string());
    return files;
}

std::vector<std::string> TreeDifferences(const FileTree& a, const FileTree& b) {
    std::vector<std::string> paths;
    // Paths that changed or are missing in b come first, then paths only in b; each path is listed
    // once.
    for (const auto& [path, bytes] : a)
        if (auto it = b.find(path); it == b.end() || it->second != bytes)
            paths.push_back(path);
    for (const auto& [path, bytes] : b)
        if (!a.count(path))
            paths.push_back(path);
    return paths;
}

RunResult Run(const std::vector<std::string>& argv, const std::string& input,
              const std::vector<std::string>& env) {
    TempDir io;
    std::string inPath = io / "in", outPath = io / "out", errPath = io / "err";
    WriteFile(inPath, input);
    // Flushing before fork keeps buffered parent output from being written a second time by the
    // child.
    std::fflush(stdout);
    std::fflush(stderr);
    pid_t pid = ::fork();
    if (pid == 0) {
        for (const auto& e : env)
            ::putenv(::strdup(e.c_str()));
        if (!std::freopen(inPath.c_str(), "rb", stdin) ||
            !std::freopen(outPath.c_str(), "wb", stdout) ||
            !std::freopen(errPath.c_str(), "wb", stderr))
            ::_exit(127);
        std::vector<char*> args;
        for (const auto& a : argv)
            args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        ::execv(args[0], args.data());
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    RunResult r;
    // A child ended by a signal reports -1.
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = ReadFile(outPath);
    r.err = ReadFile(errPath);
    return r;
}

std::string AsUnprivilegedUser(const std::function<std::string()>& body) {
    if (::geteuid() != 0)
        return body();
    int fds[2];
    if (::pipe(fds) != 0)
        throw std::runtime_error("pipe failed");
    pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        // 65534 is the unprivileged "nobody" user and group.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(2);
        std::string out = body();
        ssize_t n = ::write(fds[1], out.data(), out.size());
        ::_exit(n == static_cast<ssize_t>(out.size()) ? 0 : 1);
    }
    ::close(fds[1]);
    // The parent closed its write end, so read returns 0 once the child exits.
    std::string out;
    char buf[4096];
    for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;)
        out.append(buf, static_cast<size_t>(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // Exit 2 means dropping privileges failed; exit 1 means a short write.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("the unprivileged child failed");
    return out;
}

} // namespace tolvane::test
