#pragma once
// The clang header scanner: parses each header with libclang as C++ and makes the same class
// and member records the textual scanner makes, so every page writer works on them unchanged.
// It also documents what the textual scanner cannot see: structs, class templates (named
// without their parameters, the template head in the declaration), classes nested in classes
// ("Outer::Inner") and classes in namespaces. Only entities of the scanned headers become
// records, never those of the headers they include. Texts (declarations, comments, types) are
// taken from the header as the textual scanner takes them, so plain classes read the same.
#include <functional>
#include <string>
#include <vector>

#include "model/WorkSpaceObj.h"
#include "platform/Progress.h"
#include "scanner/ScannerChoice.h"

namespace tolvane {

struct CClangScanOptions {
    std::vector<std::string> includeFolders; // searched after the header's own folder
    std::string standard = CScannerChoice::kDefaultStandard;
    std::vector<std::string> defines; // "NAME" or "NAME=VALUE" (checked: IsScannerDefine)
    int threads = 0; // parses run at once; 0 = one
    // Each parse runs in a process of its own under these limits (0: none); a parse that
    // passes one stops, and its header is read by the textual rules.
    int memoryLimitMB = 1536; // address space: the Qt 6 headers need less than 1024
    int cpuLimitSeconds = 60;
    bool docComments = false; // records get their documentation comments
    // A tree project's "Header Files" (see HeaderTree.h): records name their header by its
    // path below it. Empty for a flat project.
    std::string headerTree;
};

// Appends the records of `files`, header by header in the given order and each header's in
// file order. A header clang cannot read whole still gives what clang read; one line per
// such header goes to `problems` (when given), naming its first errors. Stops between
// headers when `cancel` is set.
void ClangScanHeaderFiles(CWorkSpaceObj& ws, const std::vector<std::string>& files,
                          const CClangScanOptions& options, Progress& progress = NoProgress(),
                          const CancelToken* cancel = nullptr,
                          std::vector<std::string>* problems = nullptr);

// The files of `folder` in the listing the textual scan uses (the whole tree of a tree
// project).
void ClangScanHeaderFolder(CWorkSpaceObj& ws, const std::string& folder,
                           const CClangScanOptions& options, Progress& progress = NoProgress(),
                           const CancelToken* cancel = nullptr,
                           std::vector<std::string>* problems = nullptr);

// The choice's options, with the flags of its compile_commands.json (read now: its -I and
// -isystem folders after the choice's, its macros before the choice's, its -std when the
// choice keeps the default standard). Throws std::runtime_error when the file cannot be read.
CClangScanOptions ClangOptionsOf(const CScannerChoice& choice);

// Whether the clang scanner can run here: libclang 19 is loaded when first asked for. When it
// cannot be, `why` says what is missing. The scan functions throw std::runtime_error with that
// text rather than read nothing.
bool ClangScannerAvailable(std::string* why = nullptr);

// The build's scanner for this choice: the files of `folder`, parsed with clang.
HeaderScanFunction ClangBuildScan(const CScannerChoice& choice, const std::string& folder);

} // namespace tolvane
