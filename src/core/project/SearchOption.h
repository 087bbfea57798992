#pragma once
// The search page as an option of the build: whether a project's builds write it (kept in
// the user's settings file, one line per project file, since the project file's format is
// fixed), and what a build writes or removes for it.
#include <string>
#include <vector>

#include "htmlgen/ClassPages.h"

namespace tolvane {

class CProfile;
class CWorkSpaceObj;

// The choice last made for the project file at `projectFile`; off when none was made.
bool SearchPageRemembered(const CProfile& profile, const std::string& projectFile);
// False when the settings file could not be saved.
bool RememberSearchPage(CProfile& profile, const std::string& projectFile, bool on);

// `indexPage` with the search box at its top when the build writes the search page.
std::string IndexPageOfBuild(std::string indexPage, const CWorkSpaceObj& ws, int language);

// The search page and its index when `ws.m_bSearchPage` is set and no class's folder takes
// one of their names (that is said in `notes`); otherwise nothing, and the two files an
// earlier build left in `root` are removed (a file of the same name that this program did
// not write is left alone).
std::vector<CPageFile> SearchFilesOfBuild(const CWorkSpaceObj& ws, int language,
                                          const std::string& root,
                                          std::vector<std::string>& problems,
                                          std::vector<std::string>& notes);

} // namespace tolvane
