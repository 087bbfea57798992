#include "ImportReport.h"

#include <cstdio>

#include "ProjectArgs.h"
#include "platform/FileUtil.h"
#include "platform/Text.h"

namespace tolvane::cli {

void OpenProjectForImport(CWorkSpaceObj& ws, CProjectSession& session, const std::string& tlx) {
    std::string error;
    TerminalProgress progress;
    if (!OpenProjectForTool(ws, session, ProjectFileArgument(tlx), error, progress))
        throw CommandError(error);
}

int ReportAndRescan(CProjectSession& session, const std::vector<CAddedFile>& results) {
    int copied = 0, overwritten = 0, kept = 0, skipped = 0, failed = 0;
    for (const auto& r : results) {
        const char* what = "";
        const char* note = "";
        if (!r.m_bFound) {
            what = "skipped";
            note = " (not found)";
            ++skipped;
        } else {
            switch (r.m_result) {
            case AddFileResult::Copied:
                what = "copied";
                ++copied;
                break;
            case AddFileResult::Overwritten:
                what = "overwritten";
                ++overwritten;
                break;
            case AddFileResult::Kept:
                what = "kept";
                note = " (already in the project)";
                ++kept;
                break;
            case AddFileResult::NotProjectFile:
                what = "skipped";
                note = " (not a header or source file)";
                ++skipped;
                break;
            case AddFileResult::Failed:
                what = "failed";
                note = " (could not be copied)";
                ++failed;
                break;
            }
        }
        std::printf("%s: %s%s\n", what, r.m_strPath.c_str(), note);
    }
    std::printf("%d copied, %d overwritten, %d kept, %d skipped, %d failed\n", copied, overwritten,
                kept, skipped, failed);
    session.UpdateProjectViews();
    size_t classes = session.m_ws.m_lstClasses.size();
    std::printf("Scanned \"Header Files\": %zu %s\n", classes, classes == 1 ? "class" : "classes");
    return failed;
}

} // namespace tolvane::cli
