/*
 * Decides for each build whether the search page and its two index scripts are written into the
 * output root. It also remembers a per-project search-page flag in the user's settings, under a
 * key built from the project file's resolved path. The page is written only when the workspace
 * asks for it and no class's folder would share a name with one of the three files. Otherwise a
 * note may say why, and earlier copies that this program recognises as its own are removed.
 * CSearchFiles starts building the files on a separate thread in its constructor, and Files
 * collects them once.
 */
#include "project/SearchOption.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "htmlgen/FileNames.h"
#include "htmlgen/SearchIndex.h"
#include "htmlgen/SearchPage.h"
#include "model/WorkSpaceObj.h"
#include "platform/FileUtil.h"
#include "platform/Profile.h"

namespace tolvane {

namespace {

const std::string& SearchSection() {
    static const std::string section = AppSection("Search Page");
    return section;
}

// The project file by its real path, so every way of naming it finds one line; "%", "=" and
// control characters are written as %XX, since the settings file reads a key up to its "=".
std::string ProjectKey(const std::string& projectFile) {
    std::string path = AbsolutePath(projectFile);
    // realpath resolves links and "..", so differently written paths share one key; when it fails,
    // for example on a missing file, the absolute path is used as it is.
    if (char* real = ::realpath(path.c_str(), nullptr)) {
        path = real;
        std::free(real);
    }
    std::string key;
    for (unsigned char c : path) {
        // Each such byte becomes "%" and two upper-case hex digits: "=" (0x3D) becomes "%3D", and
        // a tab becomes "%09".
        if (c == '%' || c == '=' || c < 0x20) {
            static const char kHex[] = "0123456789ABCDEF";
            key += '%';
            key += kHex[c >> 4];
            key += kHex[c & 15];
        } else {
            key += static_cast<char>(c);
        }
    }
    return key;
}

// The class whose folder would take the place of the search page or its index; empty
// when there is none.
std::string ClassInTheWay(const CWorkSpaceObj& ws) {
    // Returns the first class, in list order, whose folder name equals one of the three search
    // file names.
    for (const auto& cls : ws.m_lstClasses)
        if (HasClassFolder(cls->m_strClassName)) {
            const std::string folder = ClassFolderName(cls->m_strClassName);
            if (folder == kSearchPageName || folder == kSearchIndexName ||
                folder == kSearchDetailsName)
                return cls->m_strClassName;
        }
    return std::string();
}

bool WritesSearchPage(const CWorkSpaceObj& ws) {
    return ws.m_bSearchPage && ClassInTheWay(ws).empty();
}

// Removes `path` when it is a regular file that `own` recognises.
void RemoveOwnFile(const std::string& path, bool (*own)(const std::string&),
                   std::vector<std::string>& problems) {
    struct stat st {};
    // The lstat here and O_NOFOLLOW below leave a link or a non-regular entry alone.
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return;
    // Its start tells: the page names its writer in its head, the index in its first line.
    std::string start(1024, '\0');
    int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return;
    // Only the first 1024 bytes are read; a read error leaves an empty start, which own is then
    // asked about.
    ssize_t n = ::read(fd, start.data(), start.size());
    ::close(fd);
    start.resize(n > 0 ? static_cast<size_t>(n) : 0);
    if (!own(start))
        return;
    // ENOENT is not reported, since a file that is already gone is the wanted outcome.
    if (::unlink(path.c_str()) != 0 && errno != ENOENT)
        problems.push_back("cannot remove " + path + ": " + ErrorText(errno));
}

} // namespace

bool SearchPageRemembered(const CProfile& profile, const std::string& projectFile) {
    // An absent key reads as 0, which means off.
    return profile.GetInt(SearchSection(), ProjectKey(projectFile), 0) != 0;
}

bool RememberSearchPage(CProfile& profile, const std::string& projectFile, bool on) {
    return profile.WriteInt(SearchSection(), ProjectKey(projectFile), on ? 1 : 0);
}

std::string IndexPageOfBuild(std::string indexPage, const CWorkSpaceObj& ws, int language) {
    return WritesSearchPage(ws) ? AddSearchBox(indexPage, language) : indexPage;
}

CSearchFiles::CSearchFiles(const CWorkSpaceObj& ws, int language, const std::string& root,
                           std::vector<std::string>& problems, std::vector<std::string>& notes)
    : m_problems(problems) {
    if (WritesSearchPage(ws)) {
        // The task holds ws by reference, so the workspace must outlive this object; for that
        // reason the destructor waits for the task.
        m_files = std::async(std::launch::async, [&ws, language, root] {
            CSearchIndexScripts index = BuildSearchIndexScripts(ws, language);
            return std::vector<CPageFile>{
                {root + kSearchPageName, kSearchPageName, BuildSearchPage(language)},
                {root + kSearchIndexName, kSearchIndexName, std::move(index.m_strNames)},
                {root + kSearchDetailsName, kSearchDetailsName, std::move(index.m_strDetails)}};
        });
        return;
    }
    if (ws.m_bSearchPage)
        notes.push_back("class " + ClassInTheWay(ws) +
                        ": its folder has the name of the search page or its index, so no "
                        "search page is written");
    RemoveOwnFile(root + kSearchPageName, IsOwnSearchPage, problems);
    RemoveOwnFile(root + kSearchIndexName, IsOwnSearchIndex, problems);
    // The details file is checked with the same recogniser as the index.
    RemoveOwnFile(root + kSearchDetailsName, IsOwnSearchIndex, problems);
}

CSearchFiles::~CSearchFiles() {
    if (m_files.valid())
        m_files.wait();
}

// get can be called only once: after the first call the future is no longer valid, so a second
// call returns an empty list. An exception from the build becomes a problem line.
std::vector<CPageFile> CSearchFiles::Files() {
    if (!m_files.valid())
        return {};
    try {
        return m_files.get();
    } catch (const std::exception& e) {
        m_problems.push_back(std::string("the search page was not written: ") + e.what());
        return {};
    }
}

} // namespace tolvane
