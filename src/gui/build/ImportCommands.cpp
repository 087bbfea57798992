/*
 * Runs the commands that add files to the open project: adding a live folder, importing a Visual
 * C++ project, and organizing the project's files. Each On... function shows its dialog and then
 * passes the choice to a ...Chosen function, which does the work and can also be called directly.
 * Both ...Chosen functions do nothing when no project is open. After files are added they refresh
 * the session's project views.
 */
#include "build/ImportCommands.h"

#include <QApplication>
#include <QFileDialog>

#include "app/Desktop.h"
#include "app/FileFilters.h"
#include "app/MainFrame.h"
#include "app/MessageBox.h"
#include "app/SarnithApp.h"
#include "app/WaitCursor.h"
#include "build/ImportDialogs.h"
#include "project/FolderImport.h"
#include "project/ProjectObj.h"

namespace tolvane::gui {

void OnInsertLiveFolder(CSarnithApp& app) {
    CAddLiveFolderDlg dlg(app.MainFrame());
    if (dlg.exec() != QDialog::Accepted)
        return;
    // The dialog's public members are read only after exec() returns Accepted, because its
    // accept() copies the widget state into them.
    InsertLiveFolderChosen(app, dlg.m_strFolder, dlg.m_lstExtensions, dlg.m_bSubfolders,
                           dlg.m_bTree);
}

void InsertLiveFolderChosen(CSarnithApp& app, const QString& folder,
                            const std::vector<std::string>& extensions, bool bSubfolders,
                            bool bTree) {
    if (!app.IsProjectOpen())
        return;
    // Keeping the tree needs every subfolder, so AddFolderFiles searches recursively when either
    // flag is set. For example, bSubfolders false with bTree true still searches subfolders.
    CFolderImport import(app.Session());
    import.m_lstWantedExt = extensions;
    import.m_bTree = bTree;
    import.AddFolderFiles(ToPath(folder), bSubfolders || bTree);
    // The wait cursor is made after the files are added, so it is in scope only for the view
    // update below.
    CWaitCursor wait;
    app.Session().UpdateProjectViews();
}

void OnInsertMsvcProject(CSarnithApp& app) {
    QFileDialog dlg(app.MainFrame(), QStringLiteral("Open"));
    dlg.setFileMode(QFileDialog::ExistingFile);
    dlg.setNameFilters(QtFilters(kMsvcProjectFilter));
    // If the dialog is cancelled or no file is selected, the command returns without doing
    // anything.
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return;
    InsertMsvcProjectChosen(app, dlg.selectedFiles().front());
}

bool InsertMsvcProjectChosen(CSarnithApp& app, const QString& path) {
    if (!app.IsProjectOpen())
        return false;
    CProjectObj import(app.Session());
    std::string error;
    bool opened;
    {
        // The inner scope ends the wait cursor before the error message box can appear.
        CWaitCursor wait;
        opened = import.OpenMsvcProject(ToPath(path), &error);
    }
    if (!opened) {
        // The error text is shown as it comes from OpenMsvcProject, and no files are added.
        AppMessageBox(FromBytes(error), MB_OK, app.MainFrame());
        return false;
    }
    {
        CWaitCursor wait;
        import.AddImportedFiles();
    }
    app.Session().UpdateProjectViews();
    return true;
}

bool OnOrganizeFiles(CSarnithApp& app) {
    COrgSourceFileDlg dlg(app.Session(), app.MainFrame());
    dlg.exec();
    // Returns true only if the dialog removed at least one file and a project is still open. The
    // dialog's own result is ignored, since Exit always accepts.
    return dlg.m_bModified && app.IsProjectOpen();
}

} // namespace tolvane::gui
