#pragma once
// Plugs the New Project wizard, Settings, the picture viewer and export, the HTML Help
// command and the problem report form into the main frame.
namespace tolvane::gui {

class CMainFrame;
class CSarnithApp;

void InstallWizardCommands(CMainFrame& frame, CSarnithApp& app);

// Settings for the open project; true when OK was pressed.
bool RunProjectSettings(CMainFrame& frame, CSarnithApp& app);

} // namespace tolvane::gui
