// `build --watch` over many rebuilds: the time from a saved header to the end of its rebuild
// (quiet period included) and the memory the process holds after 1, 10, 100, ... rebuilds.
// Each rebuild follows a one-line comment change in HEADER (a file of "Header Files/").
// Usage: watch_bench PROJECT.tlx HEADER [REBUILDS=1000] [QUIET_MS=200]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/FileUtil.h"
#include "project/BuildWatch.h"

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
            std::printf("after %4d rebuilds: %ld kB resident\n", done, ResidentKb());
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
