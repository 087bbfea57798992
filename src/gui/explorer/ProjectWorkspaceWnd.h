#pragma once
// The Project Explorer's widget: the "Hier", "Class", "File" and "Output" trees on four tabs.
#include <QImage>
#include <QWidget>

class QTabWidget;

namespace tolvane::gui {

class CMainFrame;
class CSarnithApp;
class ClassView;
class ClassViewStruct;
class DatabaseView;
class FileView;

class ProjectWorkspaceWnd : public QWidget {
    Q_OBJECT
public:
    enum Tab { TAB_HIER = 0, TAB_CLASS = 1, TAB_FILE = 2, TAB_OUTPUT = 3 };
    explicit ProjectWorkspaceWnd(CSarnithApp& app, QWidget* parent = nullptr);

    ClassView* Classes() const { return m_pClassView; }
    ClassViewStruct* Hierarchy() const { return m_pClassViewStruct; }
    FileView* Files() const { return m_pFileView; }
    DatabaseView* Output() const { return m_pDatabaseView; }
    QTabWidget* Tabs() const { return m_pTabs; }

    // The order of the project views' refresh: class, class structure, file, output.
    void RefreshAll();
    void RefreshClassTrees();

private:
    ClassView* m_pClassView;
    ClassViewStruct* m_pClassViewStruct;
    DatabaseView* m_pDatabaseView;
    FileView* m_pFileView;
    QTabWidget* m_pTabs;
};

// Docks the explorer in the frame and plugs in its hooks and the import commands.
ProjectWorkspaceWnd* InstallExplorer(CMainFrame& frame, CSarnithApp& app);
// The frame's explorer, or null.
ProjectWorkspaceWnd* FindExplorer(const CMainFrame& frame);
// Brings the tab of that caption to the front, with its first levels expanded.
void ShowExplorerTab(CMainFrame& frame, const QString& caption);
// The explorer bar once per tab, side by side (the manual's picture).
QImage ExplorerTabsPicture(CMainFrame& frame);

} // namespace tolvane::gui
