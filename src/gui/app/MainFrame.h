#pragma once
// The main window: menus, toolbar, status bar, the tabbed MDI area ("workbook") and the
// docked Project Explorer. It is the project session's host, routes commands to the active
// view first and to its own handlers second, and lets later windows plug in handlers.
#include <QMainWindow>
#include <QUrl>
#include <functional>
#include <map>
#include <vector>

#include "app/Commands.h"
#include "app/GenMenuObj.h"
#include "project/ProjectSession.h"

class QMdiArea;
class QMdiSubWindow;
class QDockWidget;
class QMenu;
class QToolBar;
class QToolButton;
class QDialog;

namespace tolvane::gui {

class CSarnithApp;
class CDocWindow;
class MySECCustomStatusBar;
class CPagePreview;

// One document type: the extensions it opens and how it makes its view.
struct CDocTemplate {
    QString strName;
    QStringList lstExtensions; // lower case, with the dot
    // Makes a view on `path`, or an untitled one named `untitled` when path is empty;
    // null when the file cannot be opened.
    std::function<CDocWindow*(const QString& path, const QString& untitled)> fnCreate;
};

// What the Project Explorer offers the frame; the explorer sets it when it is created.
struct CProjectViewsHooks {
    std::function<void()> fnRefreshAll;    // file, class, hierarchy and output trees
    std::function<void()> fnRefreshOutput; // the "Output" tree after a build
    std::function<void()> fnShowOutputTab;
};

class CMainFrame : public QMainWindow, public CProjectHost {
    Q_OBJECT
public:
    explicit CMainFrame(CSarnithApp& app, QWidget* parent = nullptr);
    ~CMainFrame() override;

    // Commands.
    QAction* Action(int id) const; // the first action with that number
    std::vector<QAction*> Actions(int id) const;
    void RunCommand(int id);
    bool IsCommandEnabled(int id) const;
    // Plugs a handler in (or replaces one); `enabled` refines the rule of the command.
    void SetCommandHandler(int id, std::function<void()> run,
                           std::function<bool()> enabled = std::function<bool()>());
    void UpdateCommandUI();
    QMenu* RecentWorkspacesMenu() const { return m_pRecentWorkspaces; }
    QMenu* RecentFilesMenu() const { return m_pRecentFiles; }
    void RebuildRecentWorkspaces();
    void RebuildRecentFiles();
    QToolBar* ToolBar() const { return m_pToolBar; }

    // Documents.
    QMdiArea* MdiArea() const { return m_pMdi; }
    CDocWindow* ActiveDocWindow() const;
    // Makes the topmost document window the active one, when none is (after start-up).
    void ActivateTopDocument();
    std::vector<CDocWindow*> DocWindows() const;
    QMdiSubWindow* AddDocWindow(CDocWindow* view);
    void RegisterDocTemplate(CDocTemplate tmpl, bool replaceSameName = true);
    // The template that lists the extension (lower case, with the dot), or null.
    const CDocTemplate* FindDocTemplate(const QString& ext) const;
    // Opens a file by its extension (a project file through the project route).
    bool OpenDocumentFile(const QString& path);
    CDocWindow* NewFile();
    void AddRecentFile(const QString& path);
    bool IsWorkbookMode() const;
    void SetWorkbookMode(bool on);
    bool IsFullScreen() const { return m_bFullScreen; }
    void EnterFullScreen();
    void ExitFullScreen();

    // Project Explorer.
    QDockWidget* ProjectExplorerBar() const { return m_pExplorer; }
    CPagePreview* PagePreview() const { return m_pPreview; }
    void SetExplorerWidget(QWidget* widget);
    void SetProjectViewsHooks(CProjectViewsHooks hooks) { m_hooks = std::move(hooks); }

    // The one refresh of the project views: rescans "Header Files/" and refreshes the trees.
    void UpdateProjectViews();
    // Flashes the window in the task bar until it is activated; callable from any thread
    // (the file watchers of the editor call it).
    void FlashUntilActive();

    // Status bar.
    MySECCustomStatusBar* StatusBar() const { return m_pStatus; }
    void SetStatusText(const QString& text);

    // The title rule: "<project> - Visual Tolvane" while a project is open.
    QString FrameTitle() const;
    void OnUpdateFrameTitle();

    // Project commands (the dialogs call these with the chosen paths).
    void OpenProjectChosen(const QString& path);
    void InsertFilesChosen(const QStringList& paths);
    void OpenRecentWorkspace(int index);
    // Files dropped on the window from the desktop.
    void OpenDroppedFiles(const QList<QUrl>& urls);

    // Bar layout in the settings store.
    // False when the settings file could not be written.
    bool SaveBarState();
    void LoadBarState();

    // CProjectHost
    void CollectOpenWindowTitles(std::vector<std::string>& titles) override;
    void RefreshProjectViews() override;
    void ShowProjectExplorer(bool show) override;
    void CloseAllDocuments() override;
    void SaveAllDocuments() override;

    // Before a command closes every document: one question lists the modified ones (Save,
    // Discard, Cancel; Save is the default). Save writes them (a save that does not happen,
    // such as Cancel in the name dialog, counts as Cancel); Discard marks them unmodified so
    // the closing steps neither save nor ask again, and puts them in `discarded` when given.
    // False when the user cancelled: nothing was discarded.
    bool QueryCloseDocuments(std::vector<CDocWindow*>* discarded = nullptr);
    void ShowMessage(int id, const std::string& text) override;
    bool AskYesNo(int id, const std::string& text) override;
    bool OpenDocument(const std::string& path) override;
    void SetWindowTitle(const std::string& title) override;
    Progress& ScanProgress() override;

signals:
    // Another project was opened, or the project was closed.
    void ProjectSwitched();

protected:
    void closeEvent(QCloseEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dropEvent(QDropEvent* e) override;

private:
    struct Handler {
        CommandRule rule = CommandRule::Always;
        std::function<void()> fnRun;
        std::function<bool()> fnEnabled;
        std::function<bool()> fnChecked;
    };

    void CreateMenus();
    void CreateToolBar();
    void CreateAccelerators();
    void CreateHandlers();
    void FitWorkbookTabs();
    QAction* AddItem(QMenu* menu, const char* text, int id, CommandRule rule);
    void SetRule(int id, CommandRule rule);
    void Handle(int id, std::function<void()> run, std::function<bool()> enabled = {},
                std::function<bool()> checked = {});

    // Handlers of this frame.
    void OnOpenFile();
    void OnOpenProject();
    void OnSaveProject();
    void OnCloseProject();
    void OnSaveAll();
    void OnInsertFiles();
    void OnWriteDocumentation();
    void OnWindowCloseAll();
    void OnTile(bool horizontal);
    void OnArrangeIcons();
    void OnWindowsDialog();
    void OnTipOfTheDay();
    void OnAbout();
    void OnHomePage();
    void OnNewWindow();
    void OnFileClose();

    CSarnithApp& m_app;
    QMdiArea* m_pMdi;
    QDockWidget* m_pExplorer;
    MySECCustomStatusBar* m_pStatus;
    CPagePreview* m_pPreview = nullptr;
    QToolBar* m_pToolBar = nullptr;
    QMenu* m_pRecentWorkspaces = nullptr;
    QMenu* m_pRecentFiles = nullptr;
    QToolButton* m_pFullScreenButton = nullptr;
    std::multimap<int, QAction*> m_mapActions;
    std::map<int, Handler> m_mapHandlers;
    CProjectViewsHooks m_hooks;
    std::vector<CDocTemplate> m_lstTemplates;
    int m_nUntitled = 0;
    bool m_bFullScreen = false;
    Qt::WindowStates m_nStateBeforeFullScreen;
    bool m_bMenuBarBeforeFullScreen = true;
    bool m_bToolBarBeforeFullScreen = true;
    bool m_bStatusBarBeforeFullScreen = true;
    std::string m_strViewsProject; // the project the views were last refreshed for

public:
    // A search the next source editor view runs when it becomes active: windows that open a
    // file at a given text set it, the editor consumes it.
    QString m_strPendingFind;
    bool m_bPendingFind = false;
    // The file the pending search is meant for; empty: whichever view comes first.
    QString m_strPendingFindPath;

    // Tip of the Day state remembered between uses of the command.
    int m_bTipShowAtStartup = 1;
    int m_nTipCurrent = 0;

    // The component libraries of "Component.dat", read once at creation.
    std::vector<CGenMenuObj> m_lstComponents;
};

// A dialog opened for the open project is cancelled when that project closes, so it never
// acts on another one.
void CancelWithProject(QDialog& dialog, CMainFrame& frame);

} // namespace tolvane::gui
