/*
 * Turns command-line arguments into what the project subcommands work with: UTF-8 texts into
 * code-page bytes, language tokens into LANGUAGE_* values, a folder into its one .tlx path, and a
 * file to copy into an absolute path. Each of these throws CommandError or UsageError with a
 * message ready for the user. CliHost answers the project session's questions from its two flags
 * and prints messages on standard error. OpenProjectOrThrow resolves its argument through
 * ProjectFileArgument and opens the project while a silent host is in place. It then warns about
 * each header that could not be read.
 */
#include "ProjectArgs.h"

#include <cerrno>
#include <cstdio>

#include "platform/Encoding.h"
#include "platform/FileUtil.h"
#include "platform/FolderListing.h"
#include "platform/Text.h"

namespace tolvane::cli {

std::string ToProjectText(const std::string& utf8, int language, const std::string& what) {
    // An empty result covers two causes; the test below tells them apart by whether the bytes are
    // valid UTF-8 at all.
    auto converted = ToProjectCodePage(utf8, language);
    // Bytes that are no UTF-8 at all are not a question of the code page.
    if (!converted && !ConvertEncoding(utf8, "UTF-8", "UTF-8"))
        throw CommandError(what + " is not UTF-8 text; texts are given in UTF-8");
    if (!converted)
        throw CommandError(CodePageRefusal(what, language));
    return *converted;
}

int ParseLanguage(const std::string& text) {
    if (text == "eng")
        return LANGUAGE_ENG;
    if (text == "chs")
        return LANGUAGE_CHS;
    if (text == "gb5")
        return LANGUAGE_GB5;
    throw UsageError("--language must be eng, chs or gb5");
}

bool CliHost::AskYesNo(int, const std::string& text) {
    // The overwrite flag wins over asking. With neither flag the answer is no, so nothing is
    // overwritten unasked. The id is not used.
    if (m_bOverwrite)
        return true;
    if (m_bAsk)
        return cli::AskYesNo(text);
    return false;
}

// Messages go to standard error so that standard output holds only a command's result.
void CliHost::ShowMessage(int, const std::string& text) { std::fprintf(stderr, "%s\n", text.c_str()); }

std::string ProjectFileArgument(const std::string& path) {
    // A path that is not a folder is returned unchanged, whether or not anything exists there.
    if (!FolderExists(path))
        return path;
    std::vector<FolderEntry> entries;
    if (!ListFolder(path, entries))
        throw CommandError("cannot read the folder " + path + ": " + ErrorText(errno));
    std::vector<std::string> projects;
    // Only regular files whose name has something before a case-sensitive .tlx count: Lib.tlx
    // does, while a file named just .tlx or Lib.TLX does not.
    for (const auto& e : entries)
        if (e.isFile && e.name.size() > 4 && e.name.compare(e.name.size() - 4, 4, ".tlx") == 0)
            projects.push_back(e.name);
    if (projects.size() == 1)
        return JoinPath(path, projects[0]);
    if (projects.empty())
        throw CommandError(path + " is a folder without a project file (NAME.tlx)");
    std::string names;
    for (const auto& name : projects)
        names += (names.empty() ? "" : ", ") + name;
    throw CommandError(path + " is a folder with several project files (" + names +
                       "); name one of them");
}

std::string CopyableFileArgument(const std::string& path, const std::string& projectArg) {
    if (FolderExists(path))
        throw CommandError(path + " is a folder; copy its files with 'tolvane add-folder " +
                           projectArg + " " + path + "'");
    if (!FileExists(path))
        throw CommandError("no such file: " + path);
    return AbsolutePath(path);
}

void OpenProjectOrThrow(CWorkSpaceObj& ws, CProjectSession& session, const std::string& argument) {
    const std::string path = ProjectFileArgument(argument);
    std::string error;
    CProjectHost* host = &session.Host();
    TerminalProgress progress;
    // The tool reports the failure itself, once.
    CProjectHost quiet;
    // The original host is put back right after the open and before any throw, so the session's
    // later questions reach it again.
    session.SetHost(&quiet);
    bool ok = OpenProjectForTool(ws, session, path, error, progress);
    session.SetHost(host);
    if (!ok)
        throw CommandError(path + ": " + error);
    for (const auto& header : session.m_lstUnreadableHeaders) {
        // A FIFO, socket or device is never opened for reading: it could block for ever.
        if (PathExists(header) && !FileExists(header))
            std::fprintf(stderr, "warning: skipped %s: not a regular file\n",
                         TerminalText(header).c_str());
        else
            std::fprintf(stderr, "warning: cannot read %s; it adds no classes\n",
                         TerminalText(header).c_str());
    }
}

} // namespace tolvane::cli
