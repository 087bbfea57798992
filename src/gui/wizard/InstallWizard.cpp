/*
 * Binds the main frame's New Project, Project Settings, HTML Help and technical support commands
 * to their handlers, then lets the viewer and the status prompts register theirs. Each handler
 * captures the frame and the app by reference, so both must outlive the frame's handler table.
 */
#include "wizard/InstallWizard.h"

#include "app/MainFrame.h"
#include "app/SarnithApp.h"
#include "app/StatusPrompts.h"
#include "build/GenHelpDlg.h"
#include "mail/BugReportDlg.h"
#include "viewer/InstallViewer.h"
#include "wizard/NewProjectWizard.h"
#include "wizard/ProjectSettingsDlg.h"

namespace tolvane::gui {

bool RunProjectSettings(CMainFrame& frame, CSarnithApp& app) {
    // With no project open nothing is shown, and the result is the same as Cancel.
    if (!app.IsProjectOpen())
        return false;
    CMainProjectSetDlg dlg(app.WorkSpace(), &frame);
    CancelWithProject(dlg, frame);
    if (dlg.exec() != QDialog::Accepted)
        return false;
    // The Output tree shows the folder of the project's language.
    if (dlg.LanguageChanged())
        frame.RefreshProjectViews();
    return true;
}

void InstallWizardCommands(CMainFrame& frame, CSarnithApp& app) {
    frame.SetCommandHandler(ID_FILE_NEW_PROJECT, [&frame, &app] { RunNewProject(frame, app); });
    frame.SetCommandHandler(ID_PROJECT_SETTINGS,
                            [&frame, &app] { RunProjectSettings(frame, app); });
    frame.SetCommandHandler(ID_PROJECT_HTML_HELP,
                            [&frame, &app] { OnAutoGenerateHtmlHelp(frame, app); });
    frame.SetCommandHandler(ID_HELP_TECH_SUPPORT,
                            [&frame, &app] { RunTechnicalSupport(&frame, app.Profile()); });
    InstallViewer(frame, app);
    InstallStatusPrompts(frame);
}

} // namespace tolvane::gui
