#pragma once
// What `import` and `add-folder` share: the host that answers the overwrite question from
// the command line, and the report of what happened to each file.
#include <string>
#include <vector>

#include "Command.h"
#include "project/AddedFile.h"
#include "project/ProjectSession.h"

namespace tolvane::cli {

class CImportHost : public CProjectHost {
public:
    explicit CImportHost(bool bOverwrite) : m_bOverwrite(bOverwrite) {}
    bool AskYesNo(int, const std::string&) override { return m_bOverwrite; }
    Progress& ScanProgress() override { return m_progress; }

private:
    bool m_bOverwrite;
    TerminalProgress m_progress;
};

// Opens the project for an import; throws CommandError when it cannot be opened.
void OpenProjectForImport(CWorkSpaceObj& ws, CProjectSession& session, const std::string& tlx);

struct ImportTally {
    int failed = 0;    // could not be copied
    int notCopied = 0; // a different file of that name is already in the project
    // "2 file(s) could not be copied, 1 file(s) not copied" for the error line; empty when
    // every file made it in.
    std::string Problems() const;
};

// Prints one line per file and a summary, rescans the project's headers and reports the
// class count.
ImportTally ReportAndRescan(CProjectSession& session, const std::vector<CAddedFile>& results);

} // namespace tolvane::cli
