// A hostile header for page naming: one class with hundreds of thousands of overloads of one
// name (each gets "Set(n)"), and the same with names that only differ in characters a file
// name cannot hold; beside them the same amount of members with distinct names, which need
// no numbering at all. Page naming must stay linear in the number of overloads.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "model/WorkSpaceObj.h"
#include "scanner/HeaderScanner.h"

using namespace tolvane;

namespace {

enum class Names { Overloads, FileNameTwins, Distinct };

// About `megabytes` of "void Set(int n);" lines, or alternating "operator|" / "operator/", or
// (for comparison, with no numbering at all) distinct names of the same length.
std::string OverloadHeader(double megabytes, Names names) {
    std::string text = "class CHostile\n{\npublic:\n";
    const size_t target = static_cast<size_t>(megabytes * 1e6);
    for (size_t i = 0; text.size() < target; ++i) {
        switch (names) {
        case Names::Overloads:
            text += "void Set(int n);\n";
            break;
        case Names::FileNameTwins:
            text += i % 2 ? "int operator/(int n);\n" : "int operator|(int n);\n";
            break;
        case Names::Distinct: {
            const char digits[] = {char('A' + i % 26), char('A' + i / 26 % 26),
                                   char('A' + i / 676 % 26), char('A' + i / 17576 % 26), 0};
            text += "void " + std::string(digits) + "(int n);\n";
            break;
        }
        }
    }
    text += "};\n";
    return text;
}

void ScanOverloads(benchmark::State& state, Names names) {
    const std::string header = OverloadHeader(5.0, names);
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
    ScanOverloads(state, Names::Overloads);
}
BENCHMARK(BM_ScanOverloadsOfOneName)->Unit(benchmark::kMillisecond);

void BM_ScanOverloadsSharingAFileName(benchmark::State& state) {
    ScanOverloads(state, Names::FileNameTwins);
}
BENCHMARK(BM_ScanOverloadsSharingAFileName)->Unit(benchmark::kMillisecond);

void BM_ScanDistinctNames(benchmark::State& state) {
    ScanOverloads(state, Names::Distinct);
}
BENCHMARK(BM_ScanDistinctNames)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
