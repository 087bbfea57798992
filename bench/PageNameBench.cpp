// A hostile header for page naming: one class with hundreds of thousands of overloads of one
// name (each gets "Set(n)"), and the same with names that only differ in characters a file
// name cannot hold. Page naming must stay linear: a 5 MB header scans in well under 0.2 s.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "model/WorkSpaceObj.h"
#include "scanner/HeaderScanner.h"

using namespace tolvane;

namespace {

// About `megabytes` of "void Set(int n);" lines (or alternating "operator|" / "operator/").
std::string OverloadHeader(double megabytes, bool fileNameTwins) {
    std::string text = "class CHostile\n{\npublic:\n";
    const size_t target = static_cast<size_t>(megabytes * 1e6);
    for (size_t i = 0; text.size() < target; ++i) {
        if (fileNameTwins)
            text += i % 2 ? "int operator/(int n);\n" : "int operator|(int n);\n";
        else
            text += "void Set(int n);\n";
    }
    text += "};\n";
    return text;
}

void ScanOverloads(benchmark::State& state, bool fileNameTwins) {
    const std::string header = OverloadHeader(5.0, fileNameTwins);
    size_t functions = 0;
    for (auto _ : state) {
        auto ws = std::make_unique<CWorkSpaceObj>();
        ScanHeaderText(*ws, "hostile.h", header);
        functions = ws->m_lstClasses.empty() ? 0 : ws->m_lstClasses[0]->m_lstFunctions.size();
        benchmark::DoNotOptimize(functions);
        state.PauseTiming();
        ws.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * header.size()));
    state.counters["MB"] = static_cast<double>(header.size()) / 1e6;
    state.counters["overloads"] = static_cast<double>(functions);
}

void BM_ScanOverloadsOfOneName(benchmark::State& state) {
    ScanOverloads(state, false);
}
BENCHMARK(BM_ScanOverloadsOfOneName)->Unit(benchmark::kMillisecond);

void BM_ScanOverloadsSharingAFileName(benchmark::State& state) {
    ScanOverloads(state, true);
}
BENCHMARK(BM_ScanOverloadsSharingAFileName)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
