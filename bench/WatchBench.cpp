// `build --watch` over many rebuilds: the time from a saved header to the end of its rebuild
// (quiet period included) and the memory the process holds after 1, 10, 100, ... rebuilds.
// Each rebuild follows a one-line comment change in HEADER (a file of "Header Files/"), or with
// CHANGE "decl" a new declaration at its top. The project's own scanner reads the headers
// (the clang scanner when its options say so); the memory then counts the largest parse
// worker too. SCAN "full" parses every header at each rebuild, as builds did before a
// watch kept what it parsed.
// Usage: watch_bench PROJECT.tlx HEADER [REBUILDS=1000] [QUIET_MS=200] [CHANGE=comment|decl]
//                    [SCAN=live|full]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/resource.h>

#include "platform/FileUtil.h"
#include "project/BuildWatch.h"
#include "project/ProjectOptions.h"
#include "scanner/clang/IncrementalParse.h"

using namespace tolvane;
using Clock = std::chrono::steady_clock;

namespace {

long ResidentKb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0)
            return std::atol(line.c_str() + 6);
    return -1;
}

long LargestChildKb() {
    rusage usage{};
    ::getrusage(RUSAGE_CHILDREN, &usage);
    return usage.ru_maxrss;
}

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    if (argc < 3) {
        std::fprintf(stderr, "usage: watch_bench PROJECT.tlx HEADER [REBUILDS] [QUIET_MS]\n");
        return 1;
    }
    const std::string tlx = AbsolutePath(argv[1]);
    const std::string header = FolderOf(tlx) + "Header Files/" + argv[2];
    const int rebuilds = argc > 3 ? std::atoi(argv[3]) : 1000;
    WatchOptions options;
    options.quietMs = argc > 4 ? std::atoi(argv[4]) : 200;
    const bool declaration = argc > 5 && std::string(argv[5]) == "decl";
    const CProjectOptions project = CProjectOptions::Load(tlx, nullptr);
    if (project.m_scanner.IsClang()) {
        const std::string folder = FolderOf(tlx) + "Header Files";
        options.scan = argc > 6 && std::string(argv[6]) == "full"
                           ? ClangBuildScan(project.m_scanner, folder)
                           : ClangLiveBuildScan(project.m_scanner, folder);
        options.scanner = project.m_scanner.Identity();
        // As `build --watch`, whose first build has parsed every header before it watches.
        CWorkSpaceObj ws;
        project.ApplyTo(ws);
        CancelToken never;
        std::vector<std::string> notes;
        const auto start = Clock::now();
        options.scan(ws, NoProgress(), never, notes);
        std::printf("first clang scan: %.2f s, %ld kB resident\n",
                    std::chrono::duration<double>(Clock::now() - start).count(), ResidentKb());
    }
    const std::string original = ReadAll(header);
    if (original.empty()) {
        std::fprintf(stderr, "cannot read %s\n", header.c_str());
        return 1;
    }
    CBuildWatch watch(tlx, options);
    std::string error;
    if (!watch.Start(error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    auto save = [&](int n) {
        std::ofstream out(header, std::ios::binary | std::ios::trunc);
        if (declaration)
            out << "struct SWatchBench" << n << " { int m_n; };\n" << original;
        else
            out << "// Watch bench, save " << n << ".\n" << original;
    };
    std::vector<double> latency, build;
    int done = 0;
    Clock::time_point saved = Clock::now();
    save(0);
    watch.Run([&](const WatchRebuild& r) {
        latency.push_back(std::chrono::duration<double>(Clock::now() - saved).count());
        build.push_back(r.seconds);
        ++done;
        if (done == 1 || done == 10 || done == 100 || done == 1000 || done == rebuilds)
            std::printf("after %4d rebuilds: %ld kB resident; largest parse worker %ld kB\n", done,
                        ResidentKb(), LargestChildKb());
        if (!r.built || !r.report.problems.empty())
            std::printf("rebuild %d: not clean\n", done);
        if (done == rebuilds) {
            watch.Stop();
            return;
        }
        saved = Clock::now();
        save(done);
    });
    std::ofstream(header, std::ios::binary | std::ios::trunc) << original;
    std::sort(latency.begin(), latency.end());
    std::sort(build.begin(), build.end());
    std::printf("%d rebuilds, quiet period %d ms: save to rebuilt median %.3f s (max %.3f s), "
                "rebuild alone median %.3f s\n",
                done, options.quietMs, latency[latency.size() / 2], latency.back(),
                build[build.size() / 2]);
    return 0;
}
