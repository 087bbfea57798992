#pragma once
// The project commands that bring files in from elsewhere: a live folder, a Visual C++
// project, and "Organize files". Each has its dialog step and the step after it, so that
// scripts and tests can run the second with a choice already made.
#include <QString>
#include <string>
#include <vector>

namespace tolvane::gui {

class CMainFrame;
class CSarnithApp;

inline constexpr const char* kMsvcProjectFilter =
    "Supported Projects (.dsw;.dsp;.mak)|*.dsw;*.dsp;*.mak|MSVC Workspaces (.dsw)|*.dsw|MSVC "
    "Projects (.dsp)|*.dsp|MSVC Makefiles (.mak)|*.mak|All Files (*.*)|*.*||";

void OnInsertLiveFolder(CSarnithApp& app);
// With bTree the folder's tree is kept below "Header Files" and "Source Code".
void InsertLiveFolderChosen(CSarnithApp& app, const QString& folder,
                            const std::vector<std::string>& extensions, bool bSubfolders,
                            bool bTree = false);
void OnInsertMsvcProject(CSarnithApp& app);
// False when the project file was refused (its message shown).
bool InsertMsvcProjectChosen(CSarnithApp& app, const QString& path);
// Runs the dialog; true when it deleted files (the class list is then rebuilt).
bool OnOrganizeFiles(CSarnithApp& app);

} // namespace tolvane::gui
