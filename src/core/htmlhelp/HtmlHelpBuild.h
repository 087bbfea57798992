#pragma once
// The "Automatic Generate HTML Help" command without its dialog: default names, the
// checks the dialog makes on OK, and the writing of the three help files. The desktop
// program and `tolvane htmlhelp` both go through these.
#include <string>
#include <vector>

#include "platform/Progress.h"

namespace tolvane {

class CWorkSpaceObj;

namespace msg {
inline constexpr const char* kNoDefaultHelpFileText =
    "You must specify a default HTML file for the HTML Help Project file you want to create.";
inline constexpr const char* kNoHelpContentsFileText =
    "You must specify a Content file name for the HTML Help Project file you want to create.";
inline constexpr const char* kNoHelpIndexFileText =
    "You must specify a Index file name for the HTML Help Project file you want to create.";
inline constexpr const char* kNoHelpProjectFileText =
    "You must specify a file name for the HTML Help Project file you want to create.";
inline constexpr const char* kNoHelpTitleText =
    "You must specify a Title for the HTML Help Project file you want to create.";
inline constexpr const char* kNoHelpCompiledFileText =
    "You must specify a Compiled file name for the HTML Help Project file you want to create.";
inline constexpr const char* kHelpWorkshopMissingText =
    "Please make sure you have correct installed Microsoft HTML Help Workshop Version "
    "4.74.8702.0!";
} // namespace msg

// The six names of a help project as the dialog edits them.
struct HtmlHelpNames {
    std::string m_strTitle;
    std::string m_strContentsFile;
    std::string m_strIndexFile;
    std::string m_strProjectFile;
    std::string m_strCompiledFile;
    std::string m_strDefaultFile;
};

// Fills every empty help name of the workspace with its default: the project name with
// ".hhc", ".hhk", ".chm" and ".hhp", the project title, and "index.htm".
void SetDefaultHelpNames(CWorkSpaceObj& ws, const std::string& projectName);

HtmlHelpNames HelpNamesOf(const CWorkSpaceObj& ws);

// The pages offered as default page: the names of the ".htm" files (extension in any case)
// directly in the language's "Htmls/" folder, in name order; links are not offered. Empty
// without a build.
std::vector<std::string> DefaultFileChoices(const CWorkSpaceObj& ws, const std::string& projectDir);

// Index of the first choice that begins with `current`, ignoring ASCII case; -1 when none.
int FindDefaultFileChoice(const std::vector<std::string>& choices, const std::string& current);

// Which name a failed check points at (the control that gets the focus).
enum class HelpNameField {
    None,
    DefaultFile,
    ContentsFile,
    IndexFile,
    ProjectFile,
    Title,
    CompiledFile
};

struct HelpNamesCheck {
    HelpNameField field = HelpNameField::None;
    std::string message; // empty when the names pass
    bool Ok() const { return field == HelpNameField::None; }
};

// The checks of the dialog's OK, in its order: the default page must be one of `choices`
// (by prefix search; the chosen entry's full name replaces `names.m_strDefaultFile`), then
// no name may be empty. A name with a line break is refused as well, since it would split
// a line of the project file.
HelpNamesCheck CheckHelpNames(HtmlHelpNames& names, const std::vector<std::string>& choices);

// Puts the names into the workspace's help fields (the defaults of the next run).
void StoreHelpNames(CWorkSpaceObj& ws, const HtmlHelpNames& names);

struct HtmlHelpResult {
    std::string m_strProjectFile; // full paths of the three files
    std::string m_strContentsFile;
    std::string m_strIndexFile;
    std::string m_strError; // empty on success; otherwise names what could not be written
    bool Ok() const { return m_strError.empty(); }
};

// Stores the names in the workspace (setting m_bModified) and writes the project, contents
// and index files into the help base (project folder + language folder). A file that cannot
// be written does not stop the others; the result names it.
HtmlHelpResult GenerateHtmlHelp(CWorkSpaceObj& ws, const std::string& projectDir,
                                const HtmlHelpNames& names, StatusSink& status = NoStatus());

} // namespace tolvane
