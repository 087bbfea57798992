#pragma once
// The prompt every menu item shows in the status bar's first pane while it is highlighted.
#include <QString>

namespace tolvane::gui {

class CMainFrame;

// The prompt of a command: its own text where it has one, else the menu text without
// its mnemonic, shortcut and trailing dots.
QString StatusPrompt(int id, const QString& menuText);
void InstallStatusPrompts(CMainFrame& frame);

} // namespace tolvane::gui
