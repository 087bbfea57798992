/*
 * Builds the list of header files a scan reads. ListHeaderFiles lists the folder flat and, only
 * when it holds a real (non-link) subfolder, walks the whole tree through ListHeaderTree and
 * AddTree, naming each file by its '/'-joined path relative to the folder. The tree listing
 * replaces the flat one only when some file name holds a '/', that is, when the file lies below
 * the top. NameHeaderInTree then puts that relative path on a class and its members.
 */
#include "scanner/HeaderTree.h"

#include <cerrno>

#include "model/Records.h"
#include "platform/FileUtil.h"

namespace tolvane {

namespace {

// Recursive step: links are skipped, folders recurse with their name added to the prefix, and
// files get the prefix. A folder that cannot be listed adds nothing.
void AddTree(const std::string& folder, const std::string& prefix, std::vector<FolderEntry>& out) {
    std::vector<FolderEntry> entries;
    if (!ListFolder(folder, entries))
        return;
    for (FolderEntry& e : entries) {
        if (e.isLink)
            continue;
        if (e.isFolder) {
            AddTree(JoinPath(folder, e.name), prefix + e.name + "/", out);
        } else if (e.isFile) {
            e.name = prefix + e.name;
            out.push_back(std::move(e));
        }
    }
}

} // namespace

bool ListHeaderTree(const std::string& folder, std::vector<FolderEntry>& files) {
    files.clear();
    std::vector<FolderEntry> top;
    if (!ListFolder(folder, top))
        return false;
    // At the top, links to folders are dropped, and every entry that is not a folder is kept,
    // links to files included.
    for (FolderEntry& e : top) {
        if (e.isFolder && !e.isLink)
            AddTree(JoinPath(folder, e.name), e.name + "/", files);
        else if (!e.isFolder) // the top keeps what a flat listing reads, links to files too
            files.push_back(std::move(e));
    }
    return true;
}

bool ListHeaderFiles(const std::string& folder, std::vector<FolderEntry>& entries, bool* tree) {
    if (tree)
        *tree = false;
    if (!ListFolder(folder, entries))
        return false;
    // Only the first real folder starts the tree walk, which covers all folders at once; the
    // function returns right after it either way.
    for (const FolderEntry& e : entries)
        if (e.isFolder && !e.isLink) {
            std::vector<FolderEntry> files;
            if (!ListHeaderTree(folder, files))
                return false;
            // Folders with no file anywhere below them leave a project flat.
            for (const FolderEntry& f : files)
                if (f.name.find('/') != std::string::npos) {
                    if (tree)
                        *tree = true;
                    entries = std::move(files);
                    return true;
                }
            return true;
        }
    return true;
}

// Overwrites the header and include path of the class, and the header of each of its functions and
// variables, with the same relative path.
void NameHeaderInTree(CFileObj& cls, const std::string& relative) {
    cls.m_strHeaderFile = relative;
    cls.m_strIncludePath = relative;
    for (auto& fn : cls.m_lstFunctions)
        fn->m_strHeaderFile = relative;
    for (auto& var : cls.m_lstVariables)
        var->m_strHeaderFile = relative;
}

} // namespace tolvane
