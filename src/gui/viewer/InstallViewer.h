#pragma once
namespace tolvane::gui {
class CMainFrame;
class CSarnithApp;
// The picture document type (every image format Qt reads) and the export command.
void InstallViewer(CMainFrame& frame, CSarnithApp& app);
} // namespace tolvane::gui
