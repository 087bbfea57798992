#pragma once
// The header scanner options of `build` and `scan`: --scanner text|clang, --include DIR
// (repeatable), --std C++STANDARD, --define NAME[=VALUE] (repeatable) and
// --compile-commands FILE.
#include <string>

#include "Command.h"
#include "scanner/ScannerChoice.h"

namespace tolvane::cli {

inline const char* const kScannerOptionNames[] = {"--scanner", "--include", "--std", "--define",
                                                  "--compile-commands"};

// `base` with the options given applied; throws UsageError on a bad value.
CScannerChoice ScannerChoiceFromArgs(const Args& args, CScannerChoice base = CScannerChoice());

} // namespace tolvane::cli
