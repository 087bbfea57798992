/*
 * Prepares and writes the HTML Help project of a workspace. Blank help names get defaults, the
 * dialog's names are copied out, candidate default pages are listed, and the names are checked and
 * completed. GenerateHtmlHelp then stores the names back into the workspace and writes the
 * project, contents and index files through CGenHtmlHelpClass. GenerateHtmlHelp makes none of
 * CheckHelpNames' checks itself, so callers run CheckHelpNames first; the writers still throw on
 * names that would leave the help base.
 */
#include "htmlhelp/HtmlHelpBuild.h"

#include <exception>

#include "htmlhelp/GenHtmlHelpClass.h"
#include "model/WorkSpaceObj.h"
#include "platform/FileUtil.h"
#include "platform/Text.h"

namespace tolvane {

// Only empty fields are filled, so names already chosen survive; with projectName "Demo" and an
// empty index name the index becomes "Demo.hhk".
void SetDefaultHelpNames(CWorkSpaceObj& ws, const std::string& projectName) {
    auto setIfEmpty = [](std::string& field, const std::string& value) {
        if (field.empty())
            field = value;
    };
    setIfEmpty(ws.m_strHelpContentsFile, projectName + ".hhc");
    setIfEmpty(ws.m_strHelpIndexFile, projectName + ".hhk");
    setIfEmpty(ws.m_strHelpCompiledFile, projectName + ".chm");
    setIfEmpty(ws.m_strHelpProjectFile, projectName + ".hhp");
    setIfEmpty(ws.m_strHelpTitle, ws.m_strTitle);
    setIfEmpty(ws.m_strHelpDefaultFile, "index.htm");
}

HtmlHelpNames HelpNamesOf(const CWorkSpaceObj& ws) {
    return {ws.m_strHelpTitle,       ws.m_strHelpContentsFile, ws.m_strHelpIndexFile,
            ws.m_strHelpProjectFile, ws.m_strHelpCompiledFile, ws.m_strHelpDefaultFile};
}

std::vector<std::string> DefaultFileChoices(const CWorkSpaceObj& ws,
                                            const std::string& projectDir) {
    // The page root: the project folder (given with or without a trailing "/"), then the language
    // folder, then "Htmls/".
    std::string root =
        EnsureTrailingSlash(projectDir) + HelpLanguageFolder(ws.m_nLanguage) + "Htmls/";
    std::vector<std::string> choices;
    // Only files directly in the root; the suffix is compared in lower case, so "Intro.HTM" is
    // offered but "intro.html" is not.
    for (const auto& entry : ListFolder(root))
        if (!entry.isFolder && !entry.isLink && EndsWith(ToLowerAscii(entry.name), ".htm"))
            choices.push_back(entry.name);
    return choices;
}

int FindDefaultFileChoice(const std::vector<std::string>& choices, const std::string& current) {
    // An empty `current` matches the first choice; "ind" against {"about.htm", "Index.htm"} gives
    // 1.
    std::string prefix = ToLowerAscii(current);
    for (size_t i = 0; i < choices.size(); ++i)
        if (StartsWith(ToLowerAscii(choices[i]), prefix))
            return static_cast<int>(i);
    return -1;
}

HelpNamesCheck CheckHelpNames(HtmlHelpNames& names, const std::vector<std::string>& choices) {
    // Negative when no page matches or when there are no choices at all, as before any build.
    int chosen = FindDefaultFileChoice(choices, names.m_strDefaultFile);
    if (chosen < 0)
        return {HelpNameField::DefaultFile, msg::kNoDefaultHelpFileText};
    // A typed prefix becomes the full page name, e.g. "ind" becomes "Index.htm".
    names.m_strDefaultFile = choices[static_cast<size_t>(chosen)];

    struct Rule {
        HelpNameField field;
        const std::string* value;
        const char* message;
    };
    // The order of the rules decides which empty name is reported when several are empty; the
    // pointers read `names` directly.
    const Rule rules[] = {
        {HelpNameField::ContentsFile, &names.m_strContentsFile, msg::kNoHelpContentsFileText},
        {HelpNameField::IndexFile, &names.m_strIndexFile, msg::kNoHelpIndexFileText},
        {HelpNameField::ProjectFile, &names.m_strProjectFile, msg::kNoHelpProjectFileText},
        {HelpNameField::Title, &names.m_strTitle, msg::kNoHelpTitleText},
        {HelpNameField::CompiledFile, &names.m_strCompiledFile, msg::kNoHelpCompiledFileText},
    };
    for (const auto& rule : rules)
        if (rule.value->empty())
            return {rule.field, rule.message};
    // The title is checked too, since every value here becomes one line of the project file.
    for (const auto& rule : rules)
        if (rule.value->find_first_of("\r\n") != std::string::npos)
            return {rule.field, "A help file name or title cannot contain a line break."};
    // The files are written into the language folder only: no folder part, "..", or root.
    const struct {
        HelpNameField field;
        const char* what;
        const std::string* value;
    } files[] = {
        {HelpNameField::ContentsFile, "contents file name", &names.m_strContentsFile},
        {HelpNameField::IndexFile, "index file name", &names.m_strIndexFile},
        {HelpNameField::ProjectFile, "project file name", &names.m_strProjectFile},
        {HelpNameField::CompiledFile, "compiled file name", &names.m_strCompiledFile},
    };
    // The title is left out here, as it is not a file name; the first offending name is reported.
    for (const auto& file : files)
        if (std::string why = HelpFileNameProblem(file.what, *file.value); !why.empty())
            return {file.field, why};
    return {};
}

void StoreHelpNames(CWorkSpaceObj& ws, const HtmlHelpNames& names) {
    ws.m_strHelpTitle = names.m_strTitle;
    ws.m_strHelpContentsFile = names.m_strContentsFile;
    ws.m_strHelpIndexFile = names.m_strIndexFile;
    ws.m_strHelpProjectFile = names.m_strProjectFile;
    ws.m_strHelpCompiledFile = names.m_strCompiledFile;
    ws.m_strHelpDefaultFile = names.m_strDefaultFile;
}

HtmlHelpResult GenerateHtmlHelp(CWorkSpaceObj& ws, const std::string& projectDir,
                                const HtmlHelpNames& names, StatusSink& status) {
    // Stored before any file is written, so the names become the workspace's defaults even when
    // writing fails.
    StoreHelpNames(ws, names);
    ws.m_bModified = 1;

    CGenHtmlHelpClass help(ws, projectDir);
    help.m_strHelpContentsFile = names.m_strContentsFile;
    help.m_strHelpIndexFile = names.m_strIndexFile;
    help.m_strHelpCompiledFile = names.m_strCompiledFile;
    help.m_strHelpDefaultFile = names.m_strDefaultFile;
    help.m_strHelpTitle = names.m_strTitle;

    HtmlHelpResult result;
    std::string base = help.HelpBase();
    // HelpBase ends in the language folder's "/", so a plain name joins directly.
    result.m_strProjectFile = base + names.m_strProjectFile;
    result.m_strContentsFile = base + names.m_strContentsFile;
    result.m_strIndexFile = base + names.m_strIndexFile;

    // Each file is attempted even when an earlier one failed, as the command always did;
    // unlike it, the failures are reported instead of passed over.
    std::vector<std::string> failed;
    // `writer` is a member pointer; a thrown refusal becomes one message, so a bad name does not
    // stop the later files.
    auto write = [&](const std::string& path, auto writer) {
        status.SetStatusText("Writing " + path);
        try {
            if (!(help.*writer)(path))
                failed.push_back("cannot write " + path);
        } catch (const std::exception& e) {
            failed.push_back(e.what());
        }
    };
    write(result.m_strProjectFile, &CGenHtmlHelpClass::WriteProjectFile);
    write(result.m_strContentsFile, &CGenHtmlHelpClass::WriteContentsFile);
    write(result.m_strIndexFile, &CGenHtmlHelpClass::WriteIndexFile);
    // Failures are joined with "; ", e.g. "cannot write a.hhc; cannot write a.hhk".
    for (const auto& f : failed)
        result.m_strError += (result.m_strError.empty() ? "" : "; ") + f;
    return result;
}

} // namespace tolvane
