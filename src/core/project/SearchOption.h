#pragma once
// The search page as an option of the build: what a build writes or removes for it. Whether
// a project's builds write it is one of the project's options (project/ProjectOptions.h);
// earlier versions kept it in the user's settings file, one line per project file, which the
// functions below still read and write.
#include <future>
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

// The search files of one build. With `ws.m_bSearchPage` set and no class's folder taking
// one of their names (that is said in `notes`), the search page and its index, made on a
// thread of their own while the class pages are written (the workspace must not change
// until Files() returns). Otherwise none, and the files an earlier build left in `root`
// are removed at once (a file of the same name that this program did not write stays).
class CSearchFiles {
public:
    CSearchFiles(const CWorkSpaceObj& ws, int language, const std::string& root,
                 std::vector<std::string>& problems, std::vector<std::string>& notes);
    ~CSearchFiles();
    CSearchFiles(const CSearchFiles&) = delete;
    CSearchFiles& operator=(const CSearchFiles&) = delete;

    // Waits for the files; a fault in making them is added to `problems`.
    std::vector<CPageFile> Files();

private:
    std::vector<std::string>& m_problems;
    std::future<std::vector<CPageFile>> m_files;
};

} // namespace tolvane
