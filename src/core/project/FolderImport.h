#pragma once
// Files entering the project from a folder ("Insert files from live folder"), the folder copy
// used by the output tree, and the "Organize files" listing and removal.
#include <string>
#include <vector>

#include "project/AddedFile.h"
#include "project/ProjectSession.h"
#include "platform/Progress.h"

namespace tolvane {

// The File Types choices of the live-folder import, in their order.
struct FileTypesItem {
    const char* text;
    std::vector<std::string> extensions; // lower case, without dot; "*" takes every extension
};
const std::vector<FileTypesItem>& FileTypesItems();
// The item with exactly this text, or nullptr.
const FileTypesItem* FindFileTypesItem(const std::string& text);

class CFolderImport {
public:
    explicit CFolderImport(CProjectSession& session) : m_session(session) {}

    // The extensions the last live-folder choice wants.
    std::vector<std::string> m_lstWantedExt;
    // Keep the folder's tree: a file of DIR/wx/gtk goes to "Header Files/wx/gtk/" (or
    // "Source Code/wx/gtk/"), so headers of one name in different folders both come in.
    bool m_bTree = false;

    // Adds the wanted files of folder, and with bSubfolders those of every folder below it,
    // parents before children, each folder's entries in name order. Folder links are not
    // walked into.
    void AddFolderFiles(const std::string& folder, bool bSubfolders);
    void AddSubfolderFiles(const std::string& folder);
    bool IsWantedExtension(const std::string& ext) const;

    const std::vector<CAddedFile>& Results() const { return m_lstResults; }
    // "FOLDER: why" for each folder whose files could not be listed (nothing of it was added).
    const std::vector<std::string>& UnreadableFolders() const { return m_lstUnreadableFolders; }

private:
    void AddFilesIn(const std::string& folder, const std::string& below);
    void AddSubfolderFiles(const std::string& folder, const std::string& below);

    CProjectSession& m_session;
    std::vector<CAddedFile> m_lstResults;
    std::vector<std::string> m_lstUnreadableFolders;
};

enum class FolderCopyResult { Done, Cancelled };

// Copies the plain files of source into target (created when missing); with bSubfolders the
// whole tree, leaving out empty folders. Within one folder the copy stops at the first file
// that cannot be copied (one of that name already in the target). Each file's name goes to
// `status`; `cancel` is checked between files.
FolderCopyResult CopyFolder(const std::string& source, const std::string& target, bool bSubfolders,
                            StatusSink& status, const CancelToken& cancel);

// "Organize files": the two kinds of project file.
enum : int { ORGANIZE_HEADER_FILES = 1000, ORGANIZE_SOURCE_CODE = 2000 };

// The names (without folder) of the project's header or source files, in listing order.
std::vector<std::string> ListProjectFiles(const CProjectSession& session, int nFileType);
// Deletes one listed file of the project (no question); false when there was none to delete.
// A name is a plain file name: anything that would lead out of the folder is refused.
bool RemoveProjectFile(const CProjectSession& session, int nFileType, const std::string& name);

} // namespace tolvane
