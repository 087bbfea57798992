/*
 * Hosts the four explorer trees as tabs in the main frame's explorer bar and connects them to the
 * frame. The constructor builds the Hier, Class, File and Output tabs, wraps the Class tree in a
 * filter pane, opens on the File tab, and makes a header removal in the File tab refresh both
 * class trees. InstallExplorer hands the window to the frame together with refresh hooks and the
 * handlers for the import and reorganise commands. FindExplorer, ShowExplorerTab and
 * ExplorerTabsPicture all locate the window again through the frame's explorer bar.
 */
#include "explorer/ProjectWorkspaceWnd.h"

#include <QDockWidget>
#include <QPainter>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/Commands.h"
#include "app/MainFrame.h"
#include "app/SarnithApp.h"
#include "app/StatusBar.h"
#include "app/WeightedTabWidget.h"
#include "build/ImportCommands.h"
#include "explorer/ClassTreePane.h"
#include "explorer/ClassView.h"
#include "explorer/DatabaseView.h"
#include "explorer/ExplorerTree.h"
#include "explorer/FileView.h"
#include "scanner/HeaderScanner.h"

namespace tolvane::gui {

ProjectWorkspaceWnd::ProjectWorkspaceWnd(CSarnithApp& app, QWidget* parent)
    : QWidget(parent), m_pTabs(new CWeightedTabWidget(this)) {
    setObjectName(QStringLiteral("ProjectWorkspaceWnd"));
    m_pTabs->setTabPosition(QTabWidget::South);
    m_pTabs->setDocumentMode(true);
    // All four tabs stay in sight in the narrow bar.
    m_pTabs->setIconSize(QSize(14, 14));
    m_pTabs->setUsesScrollButtons(false);
    m_pTabs->setElideMode(Qt::ElideNone);
    m_pTabs->tabBar()->setExpanding(false);
    m_pClassViewStruct = new ClassViewStruct(app, m_pTabs);
    m_pClassView = new ClassView(app, m_pTabs);
    m_pFileView = new FileView(app, m_pTabs);
    m_pDatabaseView = new DatabaseView(app, m_pTabs);
    m_pTabs->addTab(m_pClassViewStruct, ExplorerImage(ImageList::Class, CLASS_IMAGE_ROOT),
                    QStringLiteral("Hier"));
    // The Class tab's page is the pane rather than the tree, which is why ShowExplorerTab searches
    // the page's children for a tree.
    m_pTabs->addTab(new CClassTreePane(m_pClassView, m_pTabs), ExplorerImage(ImageList::Class, CLASS_IMAGE_CLASS),
                    QStringLiteral("Class"));
    m_pTabs->addTab(m_pFileView, ExplorerImage(ImageList::File, FILE_IMAGE_FOLDER),
                    QStringLiteral("File"));
    m_pTabs->addTab(m_pDatabaseView, ExplorerImage(ImageList::Output, OUTPUT_IMAGE_ROOT),
                    QStringLiteral("Output"));
    // TAB_FILE must match the File tab's position in the addTab order above, which is third.
    m_pTabs->setCurrentIndex(TAB_FILE);
    m_pFileView->m_fnHeadersChanged = [this] { RefreshClassTrees(); };
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pTabs);
}

void ProjectWorkspaceWnd::RefreshAll() {
    m_pClassView->Refresh();
    m_pClassViewStruct->Refresh();
    m_pFileView->Refresh();
    m_pDatabaseView->Refresh();
}

void ProjectWorkspaceWnd::RefreshClassTrees() {
    m_pClassView->Refresh();
    m_pClassViewStruct->Refresh();
}

ProjectWorkspaceWnd* FindExplorer(const CMainFrame& frame) {
    // Gives null when the explorer bar holds no widget or holds a widget of another type.
    return qobject_cast<ProjectWorkspaceWnd*>(frame.ProjectExplorerBar()->widget());
}

void ShowExplorerTab(CMainFrame& frame, const QString& caption) {
    ProjectWorkspaceWnd* wnd = FindExplorer(frame);
    if (!wnd)
        return;
    QTabWidget* tabs = wnd->Tabs();
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->tabText(i).compare(caption, Qt::CaseInsensitive) == 0) {
            tabs->setCurrentIndex(i);
            // The class tree stands below its filter box.
            auto* tree = qobject_cast<QTreeWidget*>(tabs->widget(i));
            if (!tree)
                tree = tabs->widget(i)->findChild<QTreeWidget*>();
            if (tree)
                tree->expandToDepth(1);
        }
}

QImage ExplorerTabsPicture(CMainFrame& frame) {
    ProjectWorkspaceWnd* wnd = FindExplorer(frame);
    if (!wnd)
        return QImage();
    QDockWidget* bar = frame.ProjectExplorerBar();
    const int n = wnd->Tabs()->count(), gap = 8;
    QList<QPixmap> shots;
    for (int i = 0; i < n; ++i) {
        // Each tab is made current in turn and the whole bar is grabbed, so the last tab is left
        // current afterwards.
        ShowExplorerTab(frame, wnd->Tabs()->tabText(i));
        shots << bar->grab();
    }
    const QSize one = shots.front().size();
    // The shots are placed side by side with 8-pixel gaps. Four shots 250 pixels wide give 4*250 +
    // 8*3 = 1008 pixels.
    QImage image(one.width() * n + gap * (n - 1), one.height(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    for (int i = 0; i < n; ++i)
        p.drawPixmap(i * (one.width() + gap), 0, shots[i]);
    return image;
}

ProjectWorkspaceWnd* InstallExplorer(CMainFrame& frame, CSarnithApp& app) {
    // Created without a parent; SetExplorerWidget places it in the frame.
    auto* wnd = new ProjectWorkspaceWnd(app);
    frame.SetExplorerWidget(wnd);
    frame.SetProjectViewsHooks(
        {[wnd] { wnd->RefreshAll(); }, [wnd] { wnd->Output()->Refresh(); },
         [wnd] { wnd->Tabs()->setCurrentIndex(ProjectWorkspaceWnd::TAB_OUTPUT); }});
    // A raw pointer is captured, so the app must outlive the handlers the frame keeps.
    CSarnithApp* a = &app;
    frame.SetCommandHandler(ID_PROJECT_INSERT_FOLDER, [a] { OnInsertLiveFolder(*a); });
    frame.SetCommandHandler(ID_PROJECT_INSERT_MSVC, [a] { OnInsertMsvcProject(*a); });
    frame.SetCommandHandler(
        ID_PROJECT_REORGANISE_FILES,
        [a, wnd] {
            // When the reorganisation reports success, the headers are rescanned and the File tab
            // and both class trees are refreshed. The Output tree is left as it is.
            if (!OnOrganizeFiles(*a))
                return;
            CWorkSpaceObj& ws = a->WorkSpace();
            ws.DeleteClasses();
            ScanHeaderFolder(ws, a->Session().m_strProjectDir + "Header Files",
                             *a->MainFrame()->StatusBar());
            wnd->Files()->Refresh();
            wnd->RefreshClassTrees();
        },
        [a] { return a->IsProjectOpen(); });
    return wnd;
}

} // namespace tolvane::gui
