#pragma once
// The state of the open project and the project commands (new, open, save, close), the
// rule that copies files into a project, and the recent project list. Front ends supply
// the window parts (open windows, views, questions) through CProjectHost.
#include <functional>
#include <string>
#include <vector>

#include "model/WorkSpaceObj.h"
#include "platform/Progress.h"

namespace tolvane {

class CProfile;

// What a project command needs from the front end. The defaults suit a front end without
// windows: nothing to collect, close or show, and every question answered No.
class CProjectHost {
public:
    virtual ~CProjectHost() = default;
    // Replaces `titles` with the texts of the open document windows (before each save).
    virtual void CollectOpenWindowTitles(std::vector<std::string>& titles) { (void)titles; }
    // Called after the class records were rebuilt, to refresh the trees.
    virtual void RefreshProjectViews() {}
    virtual void ShowProjectExplorer(bool show) { (void)show; }
    virtual void CloseAllDocuments() {}
    virtual void SaveAllDocuments() {}
    virtual void ShowMessage(int id, const std::string& text) { (void)id, (void)text; }
    virtual bool AskYesNo(int id, const std::string& text) { return (void)id, (void)text, false; }
    virtual bool OpenDocument(const std::string& path) { return (void)path, false; }
    virtual void SetWindowTitle(const std::string& title) { (void)title; }
    virtual Progress& ScanProgress() { return NoProgress(); }
};

// How one file fared in AddFileToProject.
enum class AddFileResult {
    Copied,        // copied into the project
    NotProjectFile, // extension not one a project keeps: nothing copied
    Overwritten,   // existed; the user chose to overwrite it
    Kept,          // existed with the same bytes (or was the project's own copy): left as it was
    NotCopied,     // a different file of that name is in the project; it was not replaced
    Failed,        // the copy could not be made (unreadable source, unwritable folder)
};

// The values the New Project wizard hands over.
struct NewProjectValues {
    std::string location; // the folder in which the project folder is made
    std::string name;
    int nTemplate = 100;
    std::string title = "Caption";
    int language = LANGUAGE_ENG;
    int component = 0;
    std::vector<std::string> files;
    std::string description = " ";
    std::string author = "Author Name";
    std::string department;
    std::string email = "mailto:";
    std::string url = "http://";
    std::string company = "Author Company Name";
    std::string copyright = "(C)Copyright ? 2000,All Rights Reversed";
};

// The wizard's default description for a language, in that language's code page.
std::string DefaultProjectDescription(int language);

// "cannot list the folder F: why", for a header folder that could not be listed.
std::string HeaderFolderError(const std::string& folder, int error);

// True when the name is not empty and holds only ASCII letters, digits and underscores.
bool IsValidProjectName(const std::string& name);

class CProjectSession {
public:
    explicit CProjectSession(CWorkSpaceObj& ws, CProjectHost* host = nullptr);

    CWorkSpaceObj& m_ws;
    std::string m_strProjectDir;  // ends in "/"; empty when no project is open
    std::string m_strProjectName; // empty when no project is open
    std::vector<std::string> m_lstRecentProjects;
    int m_nWizardValue = 100;
    // Headers the last refresh could not read (they add no classes).
    std::vector<std::string> m_lstUnreadableHeaders;
    // Set when the last refresh could not list "Header Files/" at all: the class list is then
    // empty for want of reading, and nothing may be built from it.
    std::string m_strHeaderFolderError;
    // The files of the last NewProject that were not copied: a different file of the same
    // name was already in the project.
    std::vector<std::string> m_lstNewNotCopied;
    // The desktop program works relative to the project folder; tools keep their own.
    bool m_bChangeCurrentDirectory = false;

    bool IsProjectOpen() const { return !m_strProjectName.empty(); }
    std::string ProjectFilePath() const { return m_strProjectDir + m_strProjectName + ".tlx"; }
    CProjectHost& Host() { return *m_pHost; }
    void SetHost(CProjectHost* host);

    bool IsOtherProject(const std::string& path) const;
    void SetProjectPath(const std::string& path);
    bool CreateProjectFolders();
    // Copies a file into "Header Files/" or "Source Code/" by its extension; asks the host
    // (message 245) before overwriting. `below` ("wx/gtk/", from a tree import) puts it into
    // that folder below them, made as needed; a folder on the way that is a link, or a
    // `below` that would lead out, fails the copy.
    AddFileResult AddFile(const std::string& path, const std::string& below = {});
    // The classic form: false only when a file of that name already was in the project.
    bool AddFileToProject(const std::string& path);

    void MoveRecentToFront(const std::string& path);
    void RemoveRecent(const std::string& path);
    void LoadRecentProjects(const CProfile& profile);
    bool SaveRecentProjects(CProfile& profile) const;

    // Project commands. OpenProject always returns true, as the command does; use
    // LastOpenFailed() to learn whether the file was refused.
    bool OpenProject(const std::string& path);
    bool LastOpenFailed() const { return m_bLastOpenFailed; }
    // Why the last OpenProject refused the file, in words (empty for a missing file).
    const std::string& LastOpenError() const { return m_strLastOpenError; }
    bool SaveProject();
    bool SaveAll();
    void CloseProject();
    void CloseCurrentProject();
    // Runs steps 2 to 7 of New Project; false when the project folder or file could not be
    // written (the error says which).
    bool NewProject(const NewProjectValues& values, std::string* error = nullptr);

    // Deletes the class records and, when a project is open, scans its "Header Files/".
    void UpdateProjectViews();
    void ReopenRememberedWindows();

private:
    CProjectHost* m_pHost;
    bool m_bLastOpenFailed = false;
    std::string m_strLastOpenError;
};

// Opens a project for a command-line job: what opening it in the desktop program does to
// the model (load the file, scan "Header Files/" in listing order, order the classes as the
// class tree does). False with a one-line error when the file is missing or not a project.
bool OpenProjectForTool(CWorkSpaceObj& ws, CProjectSession& session, const std::string& tlxPath,
                        std::string& error, Progress& progress = NoProgress());

} // namespace tolvane
