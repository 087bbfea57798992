#pragma once
// Write Documentation: the options dialog, then the build behind the wait dialog.
namespace tolvane::gui {

class CMainFrame;
class CSarnithApp;

// False when the user cancelled the options dialog.
bool RunWriteDocumentation(CMainFrame& frame, CSarnithApp& app);

} // namespace tolvane::gui
