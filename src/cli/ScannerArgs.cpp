/*
 * Applies the scanner options of the command line to a starting CScannerChoice and returns the
 * result, checking each value as it goes. An option that is not given leaves the starting value as
 * it is. The list options --include and --define replace the starting list rather than extend it,
 * and an empty --compile-commands value clears the file. Folders and the compile-commands path are
 * stored absolute. The compile-commands file is parsed once here, only so that a damaged one is
 * rejected early.
 */
#include "ScannerArgs.h"

#include <stdexcept>

#include "platform/FileUtil.h"
#include "scanner/clang/CompileCommands.h"

namespace tolvane::cli {

CScannerChoice ScannerChoiceFromArgs(const Args& args, CScannerChoice choice) {
    if (auto s = args.Value("--scanner")) {
        if (*s != CScannerChoice::kText && *s != CScannerChoice::kClang)
            throw UsageError("--scanner must be text or clang");
        choice.m_strScanner = *s;
    }
    if (auto s = args.Value("--std")) {
        if (!IsScannerStandard(*s)) {
            std::string all;
            for (const auto& standard : ScannerStandards())
                all += (all.empty() ? "" : ", ") + standard;
            throw UsageError("--std must be one of " + all);
        }
        choice.m_strStandard = *s;
    }
    auto includes = args.Values("--include");
    if (!includes.empty()) {
        // Any --include replaces the remembered folders. Each folder must exist and is kept as an
        // absolute path, independent of the current folder.
        choice.m_lstIncludeFolders.clear();
        for (const auto& dir : includes) {
            if (!FolderExists(dir))
                throw CommandError("--include " + dir + ": no such folder");
            choice.m_lstIncludeFolders.push_back(AbsolutePath(dir));
        }
    }
    auto defines = args.Values("--define");
    if (!defines.empty()) {
        // Each is one argument of the parse, never a shell's text: only its form is checked.
        choice.m_lstDefines.clear();
        for (const auto& define : defines) {
            if (define.empty())
                continue; // --define "" forgets the remembered ones
            if (!IsScannerDefine(define))
                throw UsageError("--define " + define +
                                 ": expected NAME or NAME=VALUE, NAME an identifier and VALUE "
                                 "on one line");
            choice.m_lstDefines.push_back(define);
        }
    }
    if (auto file = args.Value("--compile-commands")) {
        choice.m_strCompileCommands.clear();
        // --compile-commands "" leaves the file cleared.
        if (!file->empty()) {
            // Read now, so a damaged file is said before anything else is done.
            try {
                clangscan::ReadCompileCommands(*file);
            } catch (const std::runtime_error& e) {
                // The reader's runtime_error becomes a CommandError that names the option in front
                // of the reader's text.
                throw CommandError(std::string("--compile-commands ") + e.what());
            }
            choice.m_strCompileCommands = AbsolutePath(*file);
        }
    }
    return choice;
}

} // namespace tolvane::cli
