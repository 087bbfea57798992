#pragma once
// One parse: a group of headers read by clang as one translation unit, and the records and
// problems it gives each of them.
#include <clang-c/Index.h>

#include <vector>

#include "scanner/ClangScanner.h"
#include "scanner/clang/FileMap.h"
#include "scanner/clang/worker/JobFiles.h"

namespace tolvane::clangscan {

// Parses the headers of `jobs` as one translation unit (each header once, however often the
// others include it) and fills each job's records and problems. An error goes to the header
// it is in; one in a file outside the project to the header whose include reached that file.
// Returns the first header (in the order of `jobs`) that leaves a brace open, so that what
// follows it was not read as it is written; null when none does (or the parse failed).
CHeaderJob* ScanTogether(CXIndex index, const std::vector<CHeaderJob*>& jobs,
                         const CClangScanOptions& options, const CSharedInput& shared);

} // namespace tolvane::clangscan
