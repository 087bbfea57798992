#pragma once
// One file offered to the project by an import, and how it fared.
#include <string>

#include "project/ProjectSession.h"

namespace tolvane {

struct CAddedFile {
    std::string m_strPath; // the path the import named
    bool m_bFound = false; // false: no such file, nothing was tried
    AddFileResult m_result = AddFileResult::Failed;
    std::string m_strInProject; // its name in the project's folder ("button.h", "wx/button.h")
};

// AddFile for a path that must exist. A path that is missing is reported without asking
// anything; a file that already is the project's own copy is kept without a question, since
// copying a file onto itself would empty it.
// `below` is the folder below "Header Files/" or "Source Code/" of a tree import ("wx/").
CAddedFile AddFileChecked(CProjectSession& session, const std::string& path,
                          const std::string& below = {});

} // namespace tolvane
