#pragma once
// Plugs the source editor into the application: the language configurations, and the
// activation of editor views inside the main frame.
namespace tolvane::gui {

class CMainFrame;
class CSarnithApp;

void InstallEditor(CMainFrame& frame, CSarnithApp& app);

} // namespace tolvane::gui
