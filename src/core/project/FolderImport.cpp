/*
 * Brings files from a folder into the project and manages the project's own "Header Files/" and
 * "Source Code/" folders. CFolderImport lists each folder's plain files, keeps those whose
 * lower-case extension is in m_lstWantedExt, adds each through the session into m_lstResults, and
 * notes folders that could not be listed. AddFolderFiles does the top folder, then
 * AddSubfolderFiles recurses; the "below" path passed down is built only when m_bTree is set.
 * CopyFolder, ListProjectFiles and RemoveProjectFile are free helpers over the same file-system
 * wrapper.
 */
#include "project/FolderImport.h"

#include <sys/stat.h>
#include <unistd.h>

#include "import/GWExtFileSystem.h"
#include "platform/FileUtil.h"
#include "platform/Text.h"
#include "scanner/HeaderTree.h"

namespace tolvane {

// Built once on first call; FindFileTypesItem hands out pointers into this static list, which stay
// valid for the program's life.
const std::vector<FileTypesItem>& FileTypesItems() {
    static const std::vector<FileTypesItem> items = {
        {".h;.hpp;.tlh;.inl;.rc;.c;.cpp;.cxx;.tli",
         {"c", "cpp", "cxx", "tli", "h", "hpp", "tlh", "inl", "rc"}},
        {".c;.cpp;.cxx;.tli", {"c", "cpp", "cxx", "tli"}},
        {".h;.hpp;.hxx;.inl;.tlh", {"h", "hpp", "hxx", "inl", "tlh"}},
        {".h;.inl", {"h", "inl"}},
        {".c;.cpp", {"c", "cpp"}},
        {".h", {"h"}},
        {".cpp", {"cpp"}},
        {".h;.cpp", {"h", "cpp"}},
        {".h;.inl;.cpp", {"h", "cpp", "inl"}},
        {"*.*", {"*"}},
    };
    return items;
}

const FileTypesItem* FindFileTypesItem(const std::string& text) {
    for (const auto& item : FileTypesItems())
        if (text == item.text)
            return &item;
    return nullptr;
}

// A "*" entry accepts every extension, even an empty one; otherwise the match is exact, so callers
// pass the extension already lower-cased and trimmed.
bool CFolderImport::IsWantedExtension(const std::string& ext) const {
    for (const auto& wanted : m_lstWantedExt)
        if (wanted == "*" || wanted == ext)
            return true;
    return false;
}

void CFolderImport::AddFilesIn(const std::string& folder, const std::string& below) {
    GWExtFileSystem fs;
    // Plain files only: folders, pipes and devices are no project files (and reading a pipe
    // would never end); hidden files count like any other.
    for (const auto& path :
         fs.GetFileList(GWExtFileSystem::JoinPath(folder, "*.*"), FS_ATTR_ARCHIVE, false)) {
        std::string name = GWExtFileSystem::FileNameOf(path);
        // "Foo.Hpp" gives "hpp", which then matches the lower-case entries of the wanted list.
        std::string ext = Trim(ToLowerAscii(AfterLast(name, ".")));
        if (IsWantedExtension(ext))
            m_lstResults.push_back(AddFileChecked(m_session, path, below));
    }
    // The listing error is read once after the loop and recorded as "folder: reason".
    if (int error = fs.LastListError())
        m_lstUnreadableFolders.push_back(folder + ": " + ErrorText(error));
}

void CFolderImport::AddFolderFiles(const std::string& folder, bool bSubfolders) {
    if (!m_session.IsProjectOpen())
        return;
    // The top folder's files always get an empty below path, so even in tree mode they go straight
    // into the project folder.
    AddFilesIn(folder, {});
    if (bSubfolders)
        AddSubfolderFiles(folder, {});
}

void CFolderImport::AddSubfolderFiles(const std::string& folder) { AddSubfolderFiles(folder, {}); }

void CFolderImport::AddSubfolderFiles(const std::string& folder, const std::string& below) {
    GWExtFileSystem fs;
    for (const auto& sub : fs.GetSubfolders(folder, true)) {
        // With m_bTree off every level passes an empty path, flattening the tree; with it on,
        // DIR/wx then DIR/wx/gtk give "wx/" then "wx/gtk/".
        const std::string inside = m_bTree ? below + FileNameOf(sub) + "/" : std::string();
        AddFilesIn(sub, inside);
        AddSubfolderFiles(sub, inside);
    }
}

FolderCopyResult CopyFolder(const std::string& source, const std::string& target, bool bSubfolders,
                            StatusSink& status, const CancelToken& cancel) {
    GWExtFileSystem fs;
    if (bSubfolders) {
        fs.CopyFolderTree(status, source, target, &cancel);
    } else {
        fs.MakeFolderChain(target);
        fs.CopyFiles(status, GWExtFileSystem::JoinPath(source, "*.*"), target, false,
                     FS_ATTR_NORMAL, &cancel);
    }
    // The result reflects only the cancel token; a file that failed to copy still gives Done.
    return cancel.IsCancelled() ? FolderCopyResult::Cancelled : FolderCopyResult::Done;
}

namespace {

std::string ProjectFolderFor(const CProjectSession& session, int nFileType) {
    // Any type other than ORGANIZE_SOURCE_CODE means header files; the project folder is joined as
    // is, so it must already end in "/".
    return session.m_strProjectDir +
           (nFileType == ORGANIZE_SOURCE_CODE ? "Source Code/" : "Header Files/");
}

} // namespace

std::vector<std::string> ListProjectFiles(const CProjectSession& session, int nFileType) {
    std::vector<std::string> names;
    if (!session.IsProjectOpen())
        return names;
    // A project that keeps its library's tree lists every file below the folder by its path.
    const std::string folder = ProjectFolderFor(session, nFileType);
    std::vector<FolderEntry> entries;
    // The folder goes in without its trailing slash; the flat listing below is used when listing
    // fails or the project keeps no tree.
    if (bool tree = false; ListHeaderFiles(folder.substr(0, folder.size() - 1), entries, &tree) &&
                           tree) {
        for (const FolderEntry& entry : entries)
            if (!entry.isFolder)
                names.push_back(entry.name);
        return names;
    }
    GWExtFileSystem fs;
    std::string pattern = folder + "*.*";
    std::string name;
    while (fs.ListEntries(pattern, FS_FILTER_ALL, name))
        if (!(fs.LastAttributes() & FS_ATTR_FOLDER))
            names.push_back(name);
    return names;
}

bool RemoveProjectFile(const CProjectSession& session, int nFileType, const std::string& name) {
    if (!session.IsProjectOpen())
        return false;
    // A path below the folder (a tree project's) goes down through real folders only: no
    // empty, "." or ".." part, no link on the way.
    std::string path = ProjectFolderFor(session, nFileType);
    struct stat st {};
    // For "wx/gtk/x.h" this checks that "wx" and "wx/gtk" are real folders, then stops at the last
    // part "x.h" after checking only its name.
    for (size_t start = 0;;) {
        const size_t slash = name.find('/', start);
        const std::string part = name.substr(start, slash - start);
        if (part.empty() || part == "." || part == "..")
            return false;
        if (slash == std::string::npos)
            break;
        path += part; // no slash yet: with one, lstat would follow a link
        if (::lstat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
            return false;
        path += "/";
        start = slash + 1;
    }
    // lstat on the full path means a final link is itself removed, never its target; folders are
    // refused.
    path = ProjectFolderFor(session, nFileType) + name;
    if (::lstat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode))
        return false;
    return ::unlink(path.c_str()) == 0;
}

} // namespace tolvane
