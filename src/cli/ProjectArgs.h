#pragma once
// Helpers the project subcommands share.
#include <string>

#include "Command.h"
#include "project/ProjectSession.h"

namespace tolvane::cli {

// Texts on the command line are UTF-8; the project keeps its code page's bytes.
// Throws CommandError when the text cannot be written in that code page.
std::string ToProjectText(const std::string& utf8, int language, const std::string& what);

int ParseLanguage(const std::string& text); // eng|chs|gb5 -> LANGUAGE_*, throws UsageError

// A front end without windows: answers the overwrite question from a flag or, with a
// terminal, by asking.
class CliHost : public CProjectHost {
public:
    explicit CliHost(bool overwrite = false, bool ask = false) : m_bOverwrite(overwrite), m_bAsk(ask) {}
    bool AskYesNo(int id, const std::string& text) override;
    void ShowMessage(int id, const std::string& text) override;
    Progress& ScanProgress() override { return m_progress; }

private:
    bool m_bOverwrite;
    bool m_bAsk;
    TerminalProgress m_progress;
};

// The project file a PROJECT.tlx argument names: a folder that holds one .tlx file stands for
// it; a folder with none or several throws CommandError naming what the folder holds.
std::string ProjectFileArgument(const std::string& path);

// A FILE argument that is to be copied into a project, made absolute; throws CommandError
// for a folder (pointing to add-folder) or a missing file. `projectArg` completes the hint.
std::string CopyableFileArgument(const std::string& path, const std::string& projectArg);

// Loads the project and scans its headers; throws CommandError with a one-line message.
void OpenProjectOrThrow(CWorkSpaceObj& ws, CProjectSession& session, const std::string& path);

} // namespace tolvane::cli
