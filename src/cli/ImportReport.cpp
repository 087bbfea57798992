/*
 * Opens a project for an import and reports what the import did to each file. ReportAndRescan
 * walks the per-file results once, printing one line and counting one outcome for each. It then
 * prints the totals, has the session update its views and prints how many classes the workspace
 * holds afterwards. It returns only the failed and not-copied counts, which Problems() turns into
 * the command's error text.
 */
#include "ImportReport.h"

#include <cstdio>

#include "ProjectArgs.h"
#include "platform/FileUtil.h"
#include "platform/Text.h"

namespace tolvane::cli {

// Opening shows its progress on the terminal, and an error from OpenProjectForTool is thrown as
// CommandError with its message.
void OpenProjectForImport(CWorkSpaceObj& ws, CProjectSession& session, const std::string& tlx) {
    std::string error;
    TerminalProgress progress;
    if (!OpenProjectForTool(ws, session, ProjectFileArgument(tlx), error, progress))
        throw CommandError(error);
}

// Example: failed 2 and notCopied 1 give "2 file(s) could not be copied, 1 file(s) not copied
// (--overwrite replaces them)". The comma is added only when the first part is present.
std::string ImportTally::Problems() const {
    std::string what;
    if (failed)
        what = std::to_string(failed) + " file(s) could not be copied";
    if (notCopied)
        what += (what.empty() ? "" : ", ") + std::to_string(notCopied) +
                " file(s) not copied (--overwrite replaces them)";
    return what;
}

ImportTally ReportAndRescan(CProjectSession& session, const std::vector<CAddedFile>& results) {
    int copied = 0, overwritten = 0, kept = 0, notCopied = 0, skipped = 0, failed = 0;
    for (const auto& r : results) {
        const char* what = "";
        const char* note = "";
        // A file the import did not find counts as skipped, whatever its result holds.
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
            // This line names both the path and the file it clashes with, so it is printed here,
            // and continue skips the common line below.
            case AddFileResult::NotCopied:
                ++notCopied;
                std::printf("not copied: a different %s is already in the project as %s\n",
                            r.m_strPath.c_str(), r.m_strInProject.c_str());
                continue;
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
    std::printf("%d copied, %d overwritten, %d kept, %d not copied, %d skipped, %d failed\n",
                copied, overwritten, kept, notCopied, skipped, failed);
    // The class count is read after the views are updated, so it is the count from the new scan.
    session.UpdateProjectViews();
    size_t classes = session.m_ws.m_lstClasses.size();
    std::printf("Scanned \"Header Files\": %zu %s\n", classes, classes == 1 ? "class" : "classes");
    return {failed, notCopied};
}

} // namespace tolvane::cli
