#pragma once
// `tolvane build --watch`: the watch after the first build, and its one line per rebuild.
#include <memory>
#include <string>

#include "project/BuildWatch.h"

namespace tolvane::cli {

// Starts watching before the first build, so a change made while it runs is not missed.
// The rebuilds keep the access filters of `ws` and the threads and header scanner of `build`.
// Throws CommandError when nothing can be watched.
std::unique_ptr<CBuildWatch> StartBuildWatch(const std::string& tlxPath, const CWorkSpaceObj& ws,
                                             const BuildOptions& build);

// Rebuilds after each change until Ctrl+C; returns the exit status (0).
int RunBuildWatch(CBuildWatch& watch);

// A rebuild's line without its time: "CShape.h changed: 3 pages written, 2 unchanged classes
// kept, 0.21 s".
std::string RebuildLine(const WatchRebuild& r);

} // namespace tolvane::cli
