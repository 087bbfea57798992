#pragma once
// A synthetic class library for benchmarks: MFC-style headers with a deep and wide class
// tree, comments, overloads, inline bodies, static and virtual members.
#include <string>
#include <vector>

namespace tolvane::bench {

struct SyntheticHeader {
    std::string name;
    std::string text;
};

// `classes` classes with `membersPerClass` members each, spread over headers of
// `classesPerHeader` classes.
std::vector<SyntheticHeader> MakeSyntheticLibrary(int classes = 2000, int membersPerClass = 20,
                                                  int classesPerHeader = 20);

} // namespace tolvane::bench
