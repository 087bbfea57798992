// Scanning throughput: megabytes of header text per second on one core, on the synthetic
// library and on a real header set (the Qt 6 headers when installed).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "SyntheticLibrary.h"
#include "platform/FileUtil.h"
#include "scanner/HeaderScanner.h"

using namespace tolvane;

namespace {

struct Corpus {
    std::vector<std::pair<std::string, std::string>> files;
    size_t bytes = 0;
};

Corpus Synthetic(int classes) {
    Corpus c;
    for (auto& h : bench::MakeSyntheticLibrary(classes, 20)) {
        c.bytes += h.text.size();
        c.files.emplace_back(h.name, std::move(h.text));
    }
    return c;
}

const Corpus& QtHeaders() {
    static Corpus c = [] {
        Corpus c;
        const char* roots[] = {"/usr/include/x86_64-linux-gnu/qt6", "/usr/include/qt6"};
        for (const char* root : roots) {
            std::error_code ec;
            if (!std::filesystem::is_directory(root, ec))
                continue;
            for (auto& e : std::filesystem::recursive_directory_iterator(root, ec)) {
                if (!e.is_regular_file() || e.path().extension() != ".h")
                    continue;
                if (auto text = ReadFileBytes(e.path().string())) {
                    c.bytes += text->size();
                    c.files.emplace_back(e.path().filename().string(), std::move(*text));
                }
            }
            break;
        }
        return c;
    }();
    return c;
}

// The timed part is the scan: the records built in a fresh workspace. Freeing the workspace
// afterwards is timed apart; "with_freeing" is the throughput counting both (the programs
// free the records once, when the project closes).
void Scan(benchmark::State& state, const Corpus& corpus) {
    using Clock = std::chrono::steady_clock;
    size_t classes = 0;
    double scanning = 0, freeing = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        auto ws = std::make_unique<CWorkSpaceObj>();
        for (const auto& [name, text] : corpus.files)
            ScanHeaderText(*ws, name, text);
        classes = ws->m_lstClasses.size();
        benchmark::DoNotOptimize(classes);
        auto scanned = Clock::now();
        state.PauseTiming();
        auto freeStart = Clock::now();
        ws.reset();
        freeing += std::chrono::duration<double>(Clock::now() - freeStart).count();
        scanning += std::chrono::duration<double>(scanned - start).count();
        state.ResumeTiming();
    }
    double bytes = static_cast<double>(state.iterations()) * static_cast<double>(corpus.bytes);
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
    state.counters["classes"] = static_cast<double>(classes);
    state.counters["MB"] = static_cast<double>(corpus.bytes) / 1e6;
    state.counters["with_freeing_MB/s"] = bytes / 1e6 / (scanning + freeing);
}

void BM_ScanSynthetic(benchmark::State& state) {
    static Corpus small = Synthetic(500), mid = Synthetic(2000), big = Synthetic(8000);
    const Corpus& c = state.range(0) == 500 ? small : state.range(0) == 2000 ? mid : big;
    Scan(state, c);
}
BENCHMARK(BM_ScanSynthetic)->Arg(500)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond);

void BM_ScanQtHeaders(benchmark::State& state) {
    if (QtHeaders().files.empty()) {
        state.SkipWithError("Qt 6 headers not installed (qt6-base-dev)");
        return;
    }
    Scan(state, QtHeaders());
}
BENCHMARK(BM_ScanQtHeaders)->Unit(benchmark::kMillisecond);

// Hostile input: one block comment of 5 MB (400,000 doc-comment lines) inside a class. The
// goal is a scan well under 0.2 s, which a join that rescans the joined text cannot reach.
void BM_ScanHostileBlockComment(benchmark::State& state) {
    static const Corpus c = [] {
        Corpus c;
        std::string text = "class CHuge\n{\n/**";
        while (text.size() < 5000000)
            text += "\n * sizes, px";
        text += "\n */\nint m_n;\n};\n";
        c.bytes = text.size();
        c.files.emplace_back("Huge.h", std::move(text));
        return c;
    }();
    Scan(state, c);
}
BENCHMARK(BM_ScanHostileBlockComment)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
