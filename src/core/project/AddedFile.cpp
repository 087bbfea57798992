/*
 * Adds one named file to a project after checking that it is a regular file and not already the
 * project's own copy.
 */
#include "project/AddedFile.h"

#include <sys/stat.h>

#include "platform/FileUtil.h"

namespace tolvane {

namespace {

// Device and inode identify a file whatever path or link reaches it, so a differently spelled path
// to the project's copy still matches.
bool SameFile(const struct stat& a, const std::string& path) {
    struct stat b {};
    return ::stat(path.c_str(), &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

} // namespace

CAddedFile AddFileChecked(CProjectSession& session, const std::string& path,
                          const std::string& below) {
    CAddedFile added;
    added.m_strPath = path;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return added;
    added.m_bFound = true;
    std::string name = FileNameOf(path);
    added.m_strInProject = below + name;
    for (const char* folder : {"Header Files/", "Source Code/"})
        if (SameFile(st, session.m_strProjectDir + folder + below + name)) {
            added.m_result = AddFileResult::Kept;
            return added;
        }
    added.m_result = session.AddFile(path, below);
    return added;
}

} // namespace tolvane
