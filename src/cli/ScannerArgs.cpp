#include "ScannerArgs.h"

#include "platform/FileUtil.h"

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
        choice.m_lstIncludeFolders.clear();
        for (const auto& dir : includes) {
            if (!FolderExists(dir))
                throw CommandError("--include " + dir + ": no such folder");
            choice.m_lstIncludeFolders.push_back(AbsolutePath(dir));
        }
    }
    return choice;
}

} // namespace tolvane::cli
