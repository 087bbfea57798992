/*
 * The main window: a tabbed MDI area of document views, a Project Explorer dock, a page-preview
 * dock, a toolbar and a status bar. Every command is an integer id. CreateMenus and
 * CreateAccelerators make actions for the ids, Handle and SetCommandHandler attach handlers with a
 * rule, IsCommandEnabled combines the rule, the active view's answer and the handler, RunCommand
 * gives the active view the first chance to run the command, and UpdateCommandUI refreshes every
 * action after almost any change. Documents are created from templates chosen by file extension.
 * Recent files live in four profile slots. The project-host methods let the session ask questions,
 * open documents and refresh the views through this frame.
 */
#include "app/MainFrame.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QDockWidget>
#include <QFileDialog>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMimeData>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStyle>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>
#include <QWhatsThis>

#include "app/AboutDlg.h"
#include "app/ChildFrame.h"
#include "app/Desktop.h"
#include "app/DocWindow.h"
#include "app/FileFilters.h"
#include "app/MessageBox.h"
#include "app/SarnithApp.h"
#include "app/StatusBar.h"
#include "app/TipDlg.h"
#include "app/WindowDlg.h"
#include "build/WriteDocumentation.h"
#include "diagram/ClassRelations.h"
#include "editor/EditCodeView.h"
#include "model/Messages.h"
#include "platform/FileUtil.h"
#include "platform/Profile.h"
#include "platform/Text.h"
#include "preview/PagePreview.h"
#include "wizard/InstallWizard.h"

namespace tolvane::gui {

namespace {

// A small pictogram for the toolbar when the desktop's icon theme has no icon of that name.
QIcon PaintedIcon(const QColor& color, const QString& letters) {
    // The pixmap is 22 pixels square. The rounded box is inset by 1.5 pixels so the antialiased
    // outline stays inside it. Labels of two letters such as "NP" use a 9-pixel font, single
    // letters a 12-pixel one.
    QPixmap pm(22, 22);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(color.darker(150));
    p.setBrush(color);
    p.drawRoundedRect(QRectF(1.5, 1.5, 19, 19), 3, 3);
    QFont f = p.font();
    f.setPixelSize(letters.size() > 1 ? 9 : 12);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 0, 22, 22), Qt::AlignCenter, letters);
    return QIcon(pm);
}

// The fallbacks for one command's icon, in the order they are tried: the theme icon name, a style
// pixmap (-1 skips it), then painted letters on the given colour.
struct IconSpec {
    int id;
    const char* theme;
    int standard; // QStyle::StandardPixmap, or -1
    const char* letters;
    unsigned rgb;
};

// Only the ids listed here get an icon. CommandIcon returns a null icon for any other id.
const IconSpec kIcons[] = {
    {ID_FILE_NEW_PROJECT, "folder-new", QStyle::SP_FileDialogNewFolder, "NP", 0x3c7dc4},
    {ID_FILE_OPEN, "document-open", QStyle::SP_DialogOpenButton, "O", 0x3c7dc4},
    {ID_FILE_SAVE, "document-save", QStyle::SP_DialogSaveButton, "S", 0x3c7dc4},
    {ID_FILE_SAVE_ALL, "document-save-all", -1, "SA", 0x3c7dc4},
    {ID_EDIT_CUT, "edit-cut", -1, "X", 0x777777},
    {ID_EDIT_COPY, "edit-copy", -1, "C", 0x777777},
    {ID_EDIT_PASTE, "edit-paste", -1, "P", 0x777777},
    {ID_EDIT_UNDO, "edit-undo", QStyle::SP_ArrowBack, "U", 0x777777},
    {ID_EDIT_REDO, "edit-redo", QStyle::SP_ArrowForward, "R", 0x777777},
    {ID_VIEW_PROJECT_EXPLORER, "view-list-tree", QStyle::SP_FileDialogDetailedView, "PE", 0x4a9a4a},
    {ID_WINDOW_WINDOWS, "window-new", QStyle::SP_TitleBarNormalButton, "W", 0x4a9a4a},
    {ID_VIEW_ZOOM_IN, "zoom-in", -1, "+", 0x8a5a9a},
    {ID_VIEW_ZOOM_OUT, "zoom-out", -1, "-", 0x8a5a9a},
    {ID_PROJECT_INSERT_FILES, "list-add", QStyle::SP_FileIcon, "F", 0xc47d3c},
    {ID_PROJECT_INSERT_FOLDER, "folder-open", QStyle::SP_DirOpenIcon, "D", 0xc47d3c},
    {ID_PROJECT_INSERT_MSVC, "document-import", -1, "VC", 0xc47d3c},
    {ID_PROJECT_EXPORT_IMAGES, "image-x-generic", -1, "IM", 0xb04040},
    {ID_PROJECT_WRITE_DOCUMENTATION, "text-html", -1, "W", 0xb04040},
    {ID_PROJECT_HTML_HELP, "help-browser", -1, "HH", 0xb04040},
    {ID_HELP_CONTENTS, "help-contents", QStyle::SP_DialogHelpButton, "?", 0x3c7dc4},
};

// Example: ID_EDIT_CUT uses the theme's "edit-cut" when the theme has it. Its standard entry is
// -1, so otherwise it falls through to a painted "X".
QIcon CommandIcon(const QWidget* w, int id) {
    for (const IconSpec& s : kIcons) {
        if (s.id != id)
            continue;
        QIcon themed = QIcon::fromTheme(QString::fromLatin1(s.theme));
        if (!themed.isNull())
            return themed;
        if (s.standard >= 0)
            return w->style()->standardIcon(static_cast<QStyle::StandardPixmap>(s.standard));
        return PaintedIcon(QColor::fromRgb(s.rgb), QString::fromLatin1(s.letters));
    }
    return QIcon();
}

// Example: "&Open File...\tCtrl+O" becomes "Open File": the key after the tab, the mnemonic "&"
// and the trailing dots are removed.
QString ToolTipText(const QString& menuText) {
    QString t = menuText.section(QLatin1Char('\t'), 0, 0);
    t.remove(QLatin1Char('&'));
    if (t.endsWith(QLatin1String("...")))
        t.chop(3);
    return t;
}

} // namespace

CMainFrame::CMainFrame(CSarnithApp& app, QWidget* parent)
    : QMainWindow(parent), m_app(app), m_pMdi(new QMdiArea(this)),
      m_pExplorer(new QDockWidget(tr("Project Explorer"), this)),
      m_pStatus(new MySECCustomStatusBar(this)) {
    setObjectName(QStringLiteral("MainFrame"));
    setAcceptDrops(true);
    m_pMdi->setObjectName(QStringLiteral("Workbook"));
    // The workbook is tabbed from the start; FitWorkbookTabs can only find the tab bar once this
    // view mode has created it.
    m_pMdi->setViewMode(QMdiArea::TabbedView);
    m_pMdi->setTabsClosable(true);
    m_pMdi->setTabsMovable(true);
    m_pMdi->setDocumentMode(true);
    FitWorkbookTabs();
    setCentralWidget(m_pMdi);
    setStatusBar(m_pStatus);

    m_pExplorer->setObjectName(QStringLiteral("ProjectExplorer"));
    m_pExplorer->setWidget(new QWidget(m_pExplorer));
    addDockWidget(Qt::LeftDockWidgetArea, m_pExplorer);
    // The explorer starts 220 pixels wide; a saved bar state restored later replaces this.
    resizeDocks({m_pExplorer}, {220}, Qt::Horizontal);
    // Off at the first start; the bar state remembers it afterwards.
    m_pPreview = new CPagePreview(*this, app);
    addDockWidget(Qt::RightDockWidgetArea, m_pPreview);
    m_pPreview->hide();

    // Order matters: the toolbar and the accelerators look up actions that CreateMenus made, and
    // CreateAccelerators gives keys only to ids that have no action yet.
    CreateMenus();
    CreateToolBar();
    CreateAccelerators();
    CreateHandlers();

    // Source files: the first template, so New File makes a source editor window.
    RegisterDocTemplate({QStringLiteral("TolvaneFile"),
                         {".cpp", ".h", ".hxx", ".txt", ".inl"},
                         &CEditCodeView::Create});

    // Which commands are enabled depends on the active window, the focus and the dock visibility,
    // so a change in any of them refreshes the actions.
    connect(m_pMdi, &QMdiArea::subWindowActivated, this, [this] { UpdateCommandUI(); });
    connect(qApp, &QApplication::focusChanged, this, [this] { UpdateCommandUI(); });
    connect(m_pExplorer, &QDockWidget::visibilityChanged, this, [this] { UpdateCommandUI(); });
    connect(m_pPreview, &QDockWidget::visibilityChanged, this, [this] { UpdateCommandUI(); });

    QIcon appIcon = PaintedIcon(QColor(0x3c, 0x7d, 0xc4), QStringLiteral("T"));
    setWindowIcon(appIcon);
    // The component list is read once here; a missing file leaves it empty.
    m_lstComponents = ReadComponentList(DataFile(QStringLiteral("Component.dat")));
    InstallWizardCommands(*this, app);
    // The bar state is restored only now, after every dock and toolbar has its object name,
    // because restoreState matches them by name. This can also show the preview that was hidden
    // above.
    LoadBarState();
    RebuildRecentWorkspaces();
    RebuildRecentFiles();
    OnUpdateFrameTitle();
    UpdateCommandUI();
}

CMainFrame::~CMainFrame() {
    // The widgets go after this body; none of their signals may reach the half-gone frame.
    disconnect(qApp, nullptr, this, nullptr);
    disconnect(m_pExplorer, nullptr, this, nullptr);
    disconnect(m_pPreview, nullptr, this, nullptr);
    disconnect(m_pMdi, nullptr, this, nullptr);
    // The preview follows the MDI area through its own connections, and these go too.
    disconnect(m_pMdi, nullptr, m_pPreview, nullptr);
    // Each child window and its view were connected to this frame when they were added in
    // AddDocWindow.
    for (QMdiSubWindow* sub : m_pMdi->subWindowList()) {
        disconnect(sub, nullptr, this, nullptr);
        if (QWidget* view = sub->widget())
            disconnect(view, nullptr, this, nullptr);
    }
    // The session must not call back into a frame that is going away.
    if (&m_app.Session().Host() == this)
        m_app.Session().SetHost(nullptr);
}

// ---------------------------------------------------------------------------------------
// Menus, toolbar, accelerators

QAction* CMainFrame::AddItem(QMenu* menu, const char* text, int id, CommandRule rule) {
    // The action's data holds its id. More than one action can be stored under an id: "&Tile" and
    // "Tile &Horizontally" share ID_WINDOW_TILE_HORZ, and Actions(id) collects them all.
    auto* a = new QAction(QString::fromLatin1(text), this);
    a->setData(id);
    menu->addAction(a);
    m_mapActions.emplace(id, a);
    connect(a, &QAction::triggered, this, [this, id] { RunCommand(id); });
    // The first item for an id sets its rule. A later Always item does not overwrite a stricter
    // rule that is already stored.
    if (m_mapHandlers.find(id) == m_mapHandlers.end() || rule != CommandRule::Always)
        SetRule(id, rule);
    return a;
}

void CMainFrame::SetRule(int id, CommandRule rule) {
    // operator[] creates the handler entry when it is missing, with no run or enabled function
    // yet.
    m_mapHandlers[id].rule = rule;
}

// The rules as IsCommandEnabled reads them: NoHandler is always disabled; Project needs an open
// project; Pending stays disabled until a handler is plugged in or the active view answers the id;
// Always is enabled whenever a handler exists.
void CMainFrame::CreateMenus() {
    using R = CommandRule;
    QMenuBar* bar = menuBar();
    auto addMenu = [&](QMenu* parent, const char* text) {
        QMenu* m = parent ? parent->addMenu(QString::fromLatin1(text))
                          : bar->addMenu(QString::fromLatin1(text));
        // Every menu refreshes the enabled and checked states just before it opens.
        connect(m, &QMenu::aboutToShow, this, [this] { UpdateCommandUI(); });
        return m;
    };

    QMenu* file = addMenu(nullptr, "&File");
    AddItem(file, "&New Project...\tCtrl+N", ID_FILE_NEW_PROJECT, R::Pending);
    file->addSeparator();
    AddItem(file, "&New File\tCtrl+Shift+N", ID_FILE_NEW, R::Always);
    AddItem(file, "&Open File...\tCtrl+O", ID_FILE_OPEN, R::Always);
    AddItem(file, "&Close", ID_FILE_CLOSE, R::Always);
    file->addSeparator();
    AddItem(file, "Open Pro&ject", ID_FILE_OPEN_PROJECT, R::Always);
    AddItem(file, "Save Proj&ect", ID_FILE_SAVE_PROJECT, R::Project);
    AddItem(file, "Close Proje&ct", ID_FILE_CLOSE_PROJECT, R::Project);
    file->addSeparator();
    AddItem(file, "&Save\tCtrl+S", ID_FILE_SAVE, R::Pending);
    AddItem(file, "Save &As...", ID_FILE_SAVE_AS, R::Pending);
    AddItem(file, "Save A&ll", ID_FILE_SAVE_ALL, R::Always);
    file->addSeparator();
    AddItem(file, "&Print...\tCtrl+P", ID_FILE_PRINT, R::Pending);
    AddItem(file, "Print Pre&view", ID_FILE_PRINT_PREVIEW, R::Pending);
    AddItem(file, "Page Set&up...", ID_FILE_PAGE_SETUP, R::Pending);
    AddItem(file, "Propert&ies", ID_FILE_PROPERTIES, R::NoHandler);
    file->addSeparator();
    m_pRecentFiles = addMenu(file, "&Recent Files");
    // The submenu's own action carries this id. UpdateCommandUI disables it while the first
    // recent-file slot is empty.
    m_pRecentFiles->menuAction()->setData(int(ID_FILE_MRU_FILE1));
    connect(m_pRecentFiles, &QMenu::aboutToShow, this, [this] { RebuildRecentFiles(); });
    m_pRecentWorkspaces = addMenu(file, "&Recent Workspaces");
    // The submenu action is tagged with the first workspace id; RebuildRecentWorkspaces clears
    // only the items inside the submenu.
    m_pRecentWorkspaces->menuAction()->setData(int(ID_RECENT_WORKSPACE_FIRST));
    connect(m_pRecentWorkspaces, &QMenu::aboutToShow, this, [this] { RebuildRecentWorkspaces(); });
    file->addSeparator();
    AddItem(file, "E&xit", ID_APP_EXIT, R::Always);

    QMenu* edit = addMenu(nullptr, "&Edit");
    AddItem(edit, "&Undo\tCtrl+Z", ID_EDIT_UNDO, R::Pending);
    AddItem(edit, "&Redo\tCtrl+Y", ID_EDIT_REDO, R::Pending);
    AddItem(edit, "&Cut\tCtrl+X", ID_EDIT_CUT, R::Pending);
    AddItem(edit, "&Copy\tCtrl+C", ID_EDIT_COPY, R::Pending);
    AddItem(edit, "&Paste\tCtrl+V", ID_EDIT_PASTE, R::Pending);
    AddItem(edit, "&Delete\tDelete", ID_EDIT_CLEAR, R::Pending);
    edit->addSeparator();
    AddItem(edit, "Select &All\tCtrl+A", ID_EDIT_SELECT_ALL, R::Pending);
    AddItem(edit, "Clear A&ll", ID_EDIT_CLEAR_ALL, R::Pending);
    edit->addSeparator();
    AddItem(edit, "&Find...\tCtrl+F", ID_EDIT_FIND, R::Pending);
    AddItem(edit, "&Replace...\tCtrl+H", ID_EDIT_REPLACE, R::Pending);
    edit->addSeparator();
    AddItem(edit, "&Goto Line...\tCtrl+G", ID_EDIT_GOTO_LINE, R::Pending);
    edit->addSeparator();
    QMenu* advance = addMenu(edit, "&Advance Operation");
    AddItem(advance, "Make Selection &Uppercase\tCtrl+Shift+U", ID_EDIT_UPPERCASE, R::Pending);
    AddItem(advance, "Make Selection &Lowercase\tCtrl+U", ID_EDIT_LOWERCASE, R::Pending);
    AddItem(advance, "View Whitespace\tCtrl+Shift+8", ID_EDIT_VIEW_WHITESPACE, R::Pending);
    AddItem(advance, "Add \"//\" For All Selection\tCtrl+Shift+M", ID_EDIT_COMMENT, R::Pending);
    AddItem(advance, "Remove \"//\" For All Selection\tCtrl+Shift+R", ID_EDIT_UNCOMMENT,
            R::Pending);
    edit->addSeparator();
    QMenu* bookmarks = addMenu(edit, "Boo&kmarks");
    AddItem(bookmarks, "&Toggle Bookmark\tCtrl+F2", ID_BOOKMARK_TOGGLE, R::Pending);
    AddItem(bookmarks, "&Next Bookmark\tF2", ID_BOOKMARK_NEXT, R::Pending);
    AddItem(bookmarks, "&Previous bookmark\tShift+F2", ID_BOOKMARK_PREV, R::Pending);
    AddItem(bookmarks, "Clear &All Bookmarks\tCtrl+Shift+F2", ID_BOOKMARK_CLEAR_ALL, R::Pending);

    QMenu* view = addMenu(nullptr, "&View");
    // The check marks of the View items come from the checked function each handler supplies.
    AddItem(view, "&Toolbar", ID_VIEW_TOOLBAR, R::Always)->setCheckable(true);
    AddItem(view, "&Status Bar", ID_VIEW_STATUS_BAR, R::Always)->setCheckable(true);
    view->addSeparator();
    AddItem(view, "&Workbook Mode", ID_VIEW_WORKBOOK, R::Always)->setCheckable(true);
    view->addSeparator();
    AddItem(view, "&Full Screen", ID_VIEW_FULLSCREEN, R::Always)->setCheckable(true);
    AddItem(view, "Project &Explorer", ID_VIEW_PROJECT_EXPLORER, R::Always)->setCheckable(true);
    AddItem(view, "Page Pre&view", ID_VIEW_PAGE_PREVIEW, R::Always)->setCheckable(true);
    view->addSeparator();
    AddItem(view, "Zoom &In\t+", ID_VIEW_ZOOM_IN, R::Pending);
    AddItem(view, "Zoom &Out\t-", ID_VIEW_ZOOM_OUT, R::Pending);

    QMenu* project = addMenu(nullptr, "&Project");
    AddItem(project, "Insert &Files Into Project...\tF4", ID_PROJECT_INSERT_FILES, R::Project);
    AddItem(project, "&Insert files from live folder into Project...\tCtrl+F4",
            ID_PROJECT_INSERT_FOLDER, R::Project);
    AddItem(project, "Insert Files from MSVC &Project...", ID_PROJECT_INSERT_MSVC, R::Project);
    project->addSeparator();
    AddItem(project, "&Export All Classes As Images...\tCtrl+R", ID_PROJECT_EXPORT_IMAGES,
            R::Project);
    AddItem(project, "&Write Documentation(HTML File)...\tF5", ID_PROJECT_WRITE_DOCUMENTATION,
            R::Project);
    AddItem(project, "Automatic &Generate HTML Help...\tF7", ID_PROJECT_HTML_HELP, R::Project);
    project->addSeparator();
    AddItem(project, "Project &Settings...\tShift+S", ID_PROJECT_SETTINGS, R::Project);

    QMenu* window = addMenu(nullptr, "&Window");
    AddItem(window, "&New Window", ID_WINDOW_NEW, R::Always);
    window->addSeparator();
    AddItem(window, "Ne&xt\tCtrl+F6", ID_WINDOW_NEXT, R::Always);
    AddItem(window, "Prev&ious\tCtrl+Shift+F6", ID_WINDOW_PREVIOUS, R::Always);
    AddItem(window, "Clo&se\tCtrl+W", ID_WINDOW_CLOSE, R::Always);
    AddItem(window, "Close &All", ID_WINDOW_CLOSE_ALL, R::Always);
    window->addSeparator();
    AddItem(window, "Tile &Horizontally", ID_WINDOW_TILE_HORZ, R::Always);
    AddItem(window, "Tile &Vertically", ID_WINDOW_TILE_VERT, R::Always);
    window->addSeparator();
    AddItem(window, "&Cascade", ID_WINDOW_CASCADE, R::Always);
    AddItem(window, "&Tile", ID_WINDOW_TILE_HORZ, R::Always);
    AddItem(window, "&Arrange Icons", ID_WINDOW_ARRANGE, R::Always);
    window->addSeparator();
    AddItem(window, "&Windows...", ID_WINDOW_WINDOWS, R::Always);

    QMenu* help = addMenu(nullptr, "&Help");
    AddItem(help, "Co&ntents\tF1", ID_HELP_CONTENTS, R::Always);
    AddItem(help, "&Index", ID_HELP_INDEX, R::Always);
    AddItem(help, "&Search", ID_HELP_SEARCH, R::NoHandler);
    help->addSeparator();
    AddItem(help, "Tip of  the &Day...", ID_HELP_TIP_OF_DAY, R::Always);
    help->addSeparator();
    QMenu* home = addMenu(help, "Visual Tolvane Ho&me");
    AddItem(home, "&Author ", ID_HELP_AUTHOR, R::Always);
    AddItem(home, "Visual Tol&vane Homepage", ID_HELP_HOMEPAGE, R::Always);
    AddItem(home, "Visual Tolvane Technical &Support", ID_HELP_SUPPORT_PAGE, R::Always);
    AddItem(home, "Visual Tolvane Fa&q", ID_HELP_FAQ, R::Always);
    AddItem(help, "Technical Su&pport", ID_HELP_TECH_SUPPORT, R::Pending);
    help->addSeparator();
    AddItem(help, "&About Visual Tolvane...", ID_APP_ABOUT, R::Always);
}

void CMainFrame::CreateToolBar() {
    m_pToolBar = addToolBar(tr("ToolBar"));
    m_pToolBar->setObjectName(QStringLiteral("ToolBar"));
    // A 0 marks a separator. Every other id must already have a menu action, because Action(id) is
    // used without a null check.
    const int order[] = {ID_FILE_NEW_PROJECT,
                         0,
                         ID_FILE_OPEN,
                         ID_FILE_SAVE,
                         ID_FILE_SAVE_ALL,
                         0,
                         ID_EDIT_CUT,
                         ID_EDIT_COPY,
                         ID_EDIT_PASTE,
                         0,
                         ID_EDIT_UNDO,
                         ID_EDIT_REDO,
                         0,
                         ID_VIEW_PROJECT_EXPLORER,
                         ID_WINDOW_WINDOWS,
                         0,
                         ID_VIEW_ZOOM_IN,
                         ID_VIEW_ZOOM_OUT,
                         0,
                         ID_PROJECT_INSERT_FILES,
                         ID_PROJECT_INSERT_FOLDER,
                         ID_PROJECT_INSERT_MSVC,
                         0,
                         ID_PROJECT_EXPORT_IMAGES,
                         ID_PROJECT_WRITE_DOCUMENTATION,
                         ID_PROJECT_HTML_HELP,
                         0,
                         ID_HELP_CONTENTS};
    for (int id : order) {
        if (id == 0) {
            m_pToolBar->addSeparator();
            continue;
        }
        QAction* a = Action(id);
        a->setIcon(CommandIcon(this, id));
        // The tooltip comes from the menu text, and the icons show only on the toolbar.
        a->setToolTip(ToolTipText(a->text()));
        a->setIconVisibleInMenu(false);
        m_pToolBar->addAction(a);
    }
}

void CMainFrame::CreateAccelerators() {
    struct Accel {
        int id;
        std::vector<QKeySequence> keys;
    };
    // Explicit keys, some with a second sequence (Ctrl+Insert copies as well as Ctrl+C). Context
    // help, reorganise files and next/previous pane have no menu item.
    const Accel table[] = {
        {ID_FILE_NEW_PROJECT, {QKeySequence(Qt::CTRL | Qt::Key_N)}},
        {ID_FILE_NEW, {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N)}},
        {ID_FILE_OPEN, {QKeySequence(Qt::CTRL | Qt::Key_O)}},
        {ID_FILE_SAVE, {QKeySequence(Qt::CTRL | Qt::Key_S)}},
        {ID_FILE_PRINT, {QKeySequence(Qt::CTRL | Qt::Key_P)}},
        {ID_PROJECT_SETTINGS, {QKeySequence(Qt::SHIFT | Qt::Key_S)}},
        {ID_EDIT_GOTO_LINE, {QKeySequence(Qt::CTRL | Qt::Key_G)}},
        {ID_EDIT_COPY,
         {QKeySequence(Qt::CTRL | Qt::Key_C), QKeySequence(Qt::CTRL | Qt::Key_Insert)}},
        {ID_EDIT_PASTE,
         {QKeySequence(Qt::CTRL | Qt::Key_V), QKeySequence(Qt::SHIFT | Qt::Key_Insert)}},
        {ID_EDIT_CUT,
         {QKeySequence(Qt::CTRL | Qt::Key_X), QKeySequence(Qt::SHIFT | Qt::Key_Delete)}},
        {ID_EDIT_UNDO,
         {QKeySequence(Qt::CTRL | Qt::Key_Z), QKeySequence(Qt::ALT | Qt::Key_Backspace)}},
        {ID_HELP_CONTENTS, {QKeySequence(Qt::Key_F1)}},
        {ID_CONTEXT_HELP, {QKeySequence(Qt::SHIFT | Qt::Key_F1)}},
        {ID_PROJECT_INSERT_FILES, {QKeySequence(Qt::Key_F4)}},
        {ID_PROJECT_INSERT_FOLDER, {QKeySequence(Qt::CTRL | Qt::Key_F4)}},
        {ID_PROJECT_REORGANISE_FILES, {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F4)}},
        {ID_PROJECT_WRITE_DOCUMENTATION, {QKeySequence(Qt::Key_F5)}},
        {ID_PROJECT_HTML_HELP, {QKeySequence(Qt::Key_F7)}},
        {ID_NEXT_PANE, {QKeySequence(Qt::Key_F6)}},
        {ID_PREV_PANE, {QKeySequence(Qt::SHIFT | Qt::Key_F6)}},
    };
    for (const Accel& acc : table) {
        QAction* a = Action(acc.id);
        if (!a) {
            // Keys without a menu item get an action of their own on the window.
            a = new QAction(this);
            a->setData(acc.id);
            m_mapActions.emplace(acc.id, a);
            addAction(a);
            const int id = acc.id;
            connect(a, &QAction::triggered, this, [this, id] { RunCommand(id); });
            // Reorganise files is Pending, so it stays disabled until a handler is plugged in.
            if (id == ID_PROJECT_REORGANISE_FILES)
                SetRule(id, CommandRule::Pending);
        }
        // setShortcuts replaces whatever keys the action had before. WindowShortcut makes the keys
        // work anywhere in the frame's window.
        a->setShortcuts(QList<QKeySequence>(acc.keys.begin(), acc.keys.end()));
        a->setShortcutContext(Qt::WindowShortcut);
    }
    // Every other key a menu item shows works from anywhere in the window: the editor's
    // keys are the editor's own while it has the focus (it claims them first). Delete stays
    // with the focused widget (in the trees it removes the node).
    for (auto& [id, a] : m_mapActions) {
        const qsizetype tab = a->text().indexOf(QLatin1Char('\t'));
        // Actions without a tab in their text, or already keyed by the table above, are skipped,
        // so alternates such as Shift+Insert are kept.
        if (tab < 0 || !a->shortcuts().isEmpty())
            continue;
        const QString key = a->text().mid(tab + 1);
        if (key == QLatin1String("Delete"))
            continue;
        // The key is parsed from the menu text. Example: "Make Selection &Uppercase\tCtrl+Shift+U"
        // gets Ctrl+Shift+U.
        a->setShortcut(QKeySequence::fromString(key));
        a->setShortcutContext(Qt::WindowShortcut);
    }
}

QAction* CMainFrame::Action(int id) const {
    auto it = m_mapActions.find(id);
    // When an id has several actions, this returns only one of them; Actions(id) returns all.
    return it == m_mapActions.end() ? nullptr : it->second;
}

std::vector<QAction*> CMainFrame::Actions(int id) const {
    std::vector<QAction*> out;
    auto range = m_mapActions.equal_range(id);
    for (auto it = range.first; it != range.second; ++it)
        out.push_back(it->second);
    return out;
}

// ---------------------------------------------------------------------------------------
// Command routing

void CMainFrame::Handle(int id, std::function<void()> run, std::function<bool()> enabled,
                        std::function<bool()> checked) {
    // This replaces the run, enabled and checked functions but leaves the rule that the menus set.
    Handler& h = m_mapHandlers[id];
    h.fnRun = std::move(run);
    h.fnEnabled = std::move(enabled);
    h.fnChecked = std::move(checked);
}

void CMainFrame::SetCommandHandler(int id, std::function<void()> run,
                                   std::function<bool()> enabled) {
    Handler& h = m_mapHandlers[id];
    // Plugging in a handler enables a Pending or NoHandler command; a Project command keeps its
    // rule.
    if (h.rule == CommandRule::Pending || h.rule == CommandRule::NoHandler)
        h.rule = CommandRule::Always;
    h.fnRun = std::move(run);
    h.fnEnabled = std::move(enabled);
    // Project commands keep their rule: a plugged-in handler still needs a project.
    UpdateCommandUI();
}

// The order decides the result. The rule vetoes first, then an answer from the active view wins,
// then the frame needs a run function, and finally its enabled function decides. Example: Copy is
// Pending with no handler, so with a text view active it follows that view's selection, and with
// no view it is disabled.
bool CMainFrame::IsCommandEnabled(int id) const {
    auto it = m_mapHandlers.find(id);
    const Handler* h = it == m_mapHandlers.end() ? nullptr : &it->second;
    if (h && h->rule == CommandRule::NoHandler)
        return false;
    if (h && h->rule == CommandRule::Project && !m_app.IsProjectOpen())
        return false;
    if (CDocWindow* view = ActiveDocWindow()) {
        if (auto enabled = view->IsCommandEnabled(id))
            return *enabled;
    }
    if (!h || !h->fnRun)
        return false;
    return h->fnEnabled ? h->fnEnabled() : true;
}

void CMainFrame::RunCommand(int id) {
    // A shortcut can fire while an action still shows a stale state, so the check is repeated
    // here.
    if (!IsCommandEnabled(id)) {
        UpdateCommandUI();
        return;
    }
    CDocWindow* view = ActiveDocWindow();
    // The optional is tested for having a value, not for its value: a view that answers the id at
    // all gets it first. If its HandleCommand returns false, the frame's handler runs instead.
    if (view && view->IsCommandEnabled(id) && view->HandleCommand(id)) {
        UpdateCommandUI();
        return;
    }
    auto it = m_mapHandlers.find(id);
    if (it != m_mapHandlers.end() && it->second.fnRun)
        it->second.fnRun();
    UpdateCommandUI();
}

void CMainFrame::UpdateCommandUI() {
    // Each action is re-enabled from IsCommandEnabled; check marks change only on checkable
    // actions whose handler has a checked function.
    for (auto& [id, action] : m_mapActions) {
        action->setEnabled(IsCommandEnabled(id));
        auto it = m_mapHandlers.find(id);
        if (action->isCheckable() && it != m_mapHandlers.end() && it->second.fnChecked)
            action->setChecked(it->second.fnChecked());
    }
    if (m_pRecentFiles) {
        QStringList files;
        // Only the first slot is read: the recent-files submenu is enabled whenever slot File1
        // holds a path.
        QString first = FromBytes(
            m_app.Profile().GetString(AppSection("Recent File List"), "File1", std::string()));
        m_pRecentFiles->menuAction()->setEnabled(!first.isEmpty());
    }
}

void CMainFrame::CreateHandlers() {
    Handle(ID_FILE_NEW, [this] { NewFile(); });
    Handle(ID_FILE_OPEN, [this] { OnOpenFile(); });
    Handle(
        ID_FILE_CLOSE, [this] { OnFileClose(); }, [this] { return ActiveDocWindow() != nullptr; });
    Handle(ID_FILE_OPEN_PROJECT, [this] { OnOpenProject(); });
    Handle(ID_FILE_SAVE_PROJECT, [this] { OnSaveProject(); });
    Handle(ID_FILE_CLOSE_PROJECT, [this] { OnCloseProject(); });
    Handle(ID_FILE_SAVE_ALL, [this] { OnSaveAll(); });
    Handle(ID_APP_EXIT, [this] { close(); });

    // These toggles use isVisibleTo, so the marks show the intended state even while the frame
    // itself is hidden.
    Handle(
        ID_VIEW_TOOLBAR, [this] { m_pToolBar->setVisible(!m_pToolBar->isVisible()); }, {},
        [this] { return m_pToolBar->isVisibleTo(this); });
    Handle(
        ID_VIEW_STATUS_BAR, [this] { m_pStatus->setVisible(!m_pStatus->isVisible()); }, {},
        [this] { return m_pStatus->isVisibleTo(this); });
    Handle(
        ID_VIEW_WORKBOOK, [this] { SetWorkbookMode(!IsWorkbookMode()); }, {},
        [this] { return IsWorkbookMode(); });
    Handle(
        ID_VIEW_FULLSCREEN, [this] { EnterFullScreen(); }, {}, [this] { return m_bFullScreen; });
    Handle(
        ID_VIEW_PROJECT_EXPLORER, [this] { m_pExplorer->setVisible(!m_pExplorer->isVisible()); },
        {}, [this] { return m_pExplorer->isVisibleTo(this); });
    Handle(
        ID_VIEW_PAGE_PREVIEW, [this] { m_pPreview->setVisible(m_pPreview->isHidden()); }, {},
        [this] { return !m_pPreview->isHidden(); });

    Handle(ID_PROJECT_INSERT_FILES, [this] { OnInsertFiles(); });
    Handle(ID_PROJECT_WRITE_DOCUMENTATION, [this] { OnWriteDocumentation(); });

    // Next and Previous need at least two windows; Close needs at least one.
    auto moreThanOne = [this] { return m_pMdi->subWindowList().size() > 1; };
    auto anyChild = [this] { return !m_pMdi->subWindowList().isEmpty(); };
    Handle(
        ID_WINDOW_NEW, [this] { OnNewWindow(); }, [this] { return ActiveDocWindow() != nullptr; });
    Handle(
        ID_WINDOW_NEXT, [this] { m_pMdi->activateNextSubWindow(); }, moreThanOne);
    Handle(
        ID_WINDOW_PREVIOUS, [this] { m_pMdi->activatePreviousSubWindow(); }, moreThanOne);
    Handle(
        ID_WINDOW_CLOSE,
        [this] {
            // The last window of a modified document asks, as its close box does.
            if (QMdiSubWindow* child = m_pMdi->activeSubWindow())
                child->close();
        },
        anyChild);
    Handle(ID_WINDOW_CLOSE_ALL, [this] { OnWindowCloseAll(); });
    Handle(ID_WINDOW_TILE_HORZ, [this] { OnTile(true); });
    Handle(ID_WINDOW_TILE_VERT, [this] { OnTile(false); });
    // Cascading only makes sense for free windows, so it leaves workbook mode first.
    Handle(ID_WINDOW_CASCADE, [this] {
        SetWorkbookMode(false);
        m_pMdi->cascadeSubWindows();
    });
    Handle(ID_WINDOW_ARRANGE, [this] { OnArrangeIcons(); });
    Handle(ID_WINDOW_WINDOWS, [this] { OnWindowsDialog(); });
    Handle(ID_NEXT_PANE, [this] { focusNextChild(); });
    Handle(ID_PREV_PANE, [this] { focusPreviousChild(); });

    Handle(ID_HELP_CONTENTS, [] { OpenWithDesktop(ManualUrl()); });
    Handle(ID_HELP_INDEX, [] { OpenWithDesktop(ManualUrl(QStringLiteral("index"))); });
    Handle(ID_CONTEXT_HELP, [] { QWhatsThis::enterWhatsThisMode(); });
    Handle(ID_HELP_TIP_OF_DAY, [this] { OnTipOfTheDay(); });
    // All four home-page items run the same handler, which opens the one configured address.
    for (int id : {ID_HELP_AUTHOR, ID_HELP_HOMEPAGE, ID_HELP_SUPPORT_PAGE, ID_HELP_FAQ})
        Handle(id, [this] { OnHomePage(); });
    Handle(ID_APP_ABOUT, [this] { OnAbout(); });
}

// ---------------------------------------------------------------------------------------
// Documents

CDocWindow* CMainFrame::ActiveDocWindow() const {
    // In tabbed view there can be a current tab while no sub-window counts as active, so that tab
    // is used.
    QMdiSubWindow* sub = m_pMdi->activeSubWindow();
    if (!sub && !m_pMdi->subWindowList().isEmpty() && m_pMdi->viewMode() == QMdiArea::TabbedView)
        sub = m_pMdi->currentSubWindow();
    // Before the area was ever active (a window opened while the frame was hidden or a
    // dialog had the focus) the topmost window is the document the commands are for.
    if (!sub && !m_pMdi->subWindowList().isEmpty())
        sub = m_pMdi->subWindowList(QMdiArea::StackingOrder).last();
    // The last entry in stacking order is the topmost window. A child whose widget is not a
    // CDocWindow gives null.
    return sub ? qobject_cast<CDocWindow*>(sub->widget()) : nullptr;
}

void CMainFrame::ActivateTopDocument() {
    // This runs only when no window is active, so it never steals the activation from another
    // window.
    if (!m_pMdi->activeSubWindow() && !m_pMdi->subWindowList().isEmpty()) {
        QMdiSubWindow* top = m_pMdi->subWindowList(QMdiArea::StackingOrder).last();
        m_pMdi->setActiveSubWindow(top);
        // Focus is set only while the frame is visible.
        if (isVisible())
            top->widget()->setFocus();
    }
    UpdateCommandUI();
}

std::vector<CDocWindow*> CMainFrame::DocWindows() const {
    std::vector<CDocWindow*> out;
    for (QMdiSubWindow* sub : m_pMdi->subWindowList())
        if (auto* v = qobject_cast<CDocWindow*>(sub->widget()))
            out.push_back(v);
    return out;
}

QMdiSubWindow* CMainFrame::AddDocWindow(CDocWindow* view) {
    // The child frame wraps the view and is what the MDI area lists.
    auto* child = new CChildFrame(view);
    m_pMdi->addSubWindow(child);
    connect(view, &CDocWindow::ModifiedChanged, this, [this] { UpdateCommandUI(); });
    m_pPreview->FollowDocWindow(view);
    // The connection is queued, so the count of remaining windows is checked after the destruction
    // has finished, when the list no longer holds the child.
    connect(
        child, &QObject::destroyed, this,
        [this] {
            // No window left: no caret position either.
            if (m_pMdi->subWindowList().isEmpty())
                m_pStatus->SetPaneText(MySECCustomStatusBar::kPositionPane, QString());
            UpdateCommandUI();
        },
        Qt::QueuedConnection);
    // Children always open maximized inside the workbook.
    child->showMaximized();
    m_pMdi->setActiveSubWindow(child);
    UpdateCommandUI();
    return child;
}

void CMainFrame::RegisterDocTemplate(CDocTemplate tmpl, bool replaceSameName) {
    // Replacing a template keeps its position, so replacing the first template keeps it as the one
    // New File uses.
    if (replaceSameName)
        for (auto& t : m_lstTemplates)
            if (t.strName == tmpl.strName) {
                t = std::move(tmpl);
                return;
            }
    m_lstTemplates.push_back(std::move(tmpl));
}

const CDocTemplate* CMainFrame::FindDocTemplate(const QString& ext) const {
    // Extensions include the dot and must match exactly, e.g. ".cpp"; the first template
    // registered for an extension wins.
    for (const auto& t : m_lstTemplates)
        if (t.lstExtensions.contains(ext))
            return &t;
    return nullptr;
}

CDocWindow* CMainFrame::NewFile() {
    if (m_lstTemplates.empty())
        return nullptr;
    // The counter only grows, so untitled names are never reused: TolvaneFile1, TolvaneFile2, and
    // so on, even after windows close.
    QString name = QStringLiteral("TolvaneFile%1").arg(++m_nUntitled);
    CDocWindow* view = m_lstTemplates.front().fnCreate(QString(), name);
    if (view)
        AddDocWindow(view);
    return view;
}

bool CMainFrame::OpenDocumentFile(const QString& path) {
    std::string bytes = ToPath(path);
    // The extension is taken after the last dot of the whole path. Example: "/a.v2/readme" gives
    // ".v2/readme", which matches no template, so the first template opens it.
    size_t dot = bytes.rfind('.');
    std::string ext = dot == std::string::npos ? std::string() : bytes.substr(dot);
    if (ToUpperAscii(ext) == ".TLX") {
        // A project file is opened only when it differs from the current project, and only if it
        // is missing or the user agreed to close the modified documents. Either way the path
        // counts as handled.
        if (m_app.Session().IsOtherProject(bytes) && (!FileExists(bytes) || QueryCloseDocuments()))
            m_app.Session().OpenProject(bytes);
        UpdateCommandUI();
        return true;
    }
    // An already open file is found by absolute path, so it is activated instead of being opened a
    // second time.
    QString canonical = QFileInfo(path).absoluteFilePath();
    for (CDocWindow* v : DocWindows())
        if (!v->Path().isEmpty() && QFileInfo(v->Path()).absoluteFilePath() == canonical) {
            m_pMdi->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(v->parentWidget()));
            // Already the active window: no activation runs the pending search.
            if (m_bPendingFind)
                v->HandleCommand(ID_FIND_PENDING_TEXT);
            return true;
        }
    if (m_lstTemplates.empty())
        return false;
    const CDocTemplate* chosen = &m_lstTemplates.front();
    // The match ignores case: "MAIN.CPP" finds the ".cpp" template.
    QString lowerExt = QString::fromStdString(ToLowerAscii(ext));
    for (const auto& t : m_lstTemplates)
        if (t.lstExtensions.contains(lowerExt)) {
            chosen = &t;
            break;
        }
    // The view gets the absolute path and no untitled name.
    CDocWindow* view = chosen->fnCreate(canonical, QString());
    if (!view) {
        AppMessageBox(tr("Failed to open document."), MB_OK, this);
        return false;
    }
    AddDocWindow(view);
    AddRecentFile(canonical);
    return true;
}

void CMainFrame::AddRecentFile(const QString& path) {
    CProfile& profile = m_app.Profile();
    const std::string section = AppSection("Recent File List");
    // The new path goes first, the old slots follow without it, and a fifth entry is dropped.
    // Example: [a,b,c,d] plus c gives [c,a,b,d], and plus e gives [e,a,b,c].
    QStringList files{path};
    for (int i = 1; i <= 4; ++i) {
        QString f = FromPath(profile.GetString(section, "File" + std::to_string(i), std::string()));
        if (!f.isEmpty() && f != path)
            files << f;
    }
    for (int i = 0; i < 4; ++i)
        profile.WriteString(section, "File" + std::to_string(i + 1),
                            i < files.size() ? ToPath(files[i]) : std::string());
    RebuildRecentFiles();
    UpdateCommandUI();
}

void CMainFrame::RebuildRecentFiles() {
    m_pRecentFiles->clear();
    const std::string section = AppSection("Recent File List");
    for (int i = 1; i <= 4; ++i) {
        QString f =
            FromPath(m_app.Profile().GetString(section, "File" + std::to_string(i), std::string()));
        if (f.isEmpty())
            continue;
        // Empty slots are skipped but each label keeps its slot number, e.g. "&3 /src/x.cpp" when
        // slot 2 is empty.
        QAction* a = m_pRecentFiles->addAction(QStringLiteral("&%1 %2").arg(i).arg(f));
        connect(a, &QAction::triggered, this, [this, f] { OpenDocumentFile(f); });
    }
}

bool CMainFrame::IsWorkbookMode() const {
    return m_pMdi->viewMode() == QMdiArea::TabbedView;
}

void CMainFrame::FitWorkbookTabs() {
    // Tabs as wide as their names, like the workbook's sheet tabs.
    for (QTabBar* bar : m_pMdi->findChildren<QTabBar*>())
        bar->setExpanding(false);
}

void CMainFrame::SetWorkbookMode(bool on) {
    m_pMdi->setViewMode(on ? QMdiArea::TabbedView : QMdiArea::SubWindowView);
    FitWorkbookTabs();
    // Leaving workbook mode shows each sub-window so none stays hidden in the free layout.
    if (!on)
        for (QMdiSubWindow* sub : m_pMdi->subWindowList())
            sub->show();
    UpdateCommandUI();
}

void CMainFrame::EnterFullScreen() {
    if (m_bFullScreen)
        return;
    // The flag doubles as a guard: entering twice would overwrite the remembered layout with the
    // full-screen one.
    m_bFullScreen = true;
    m_nStateBeforeFullScreen = windowState();
    // isVisibleTo records what each bar is set to, independent of whether the frame is on screen.
    m_bMenuBarBeforeFullScreen = menuBar()->isVisibleTo(this);
    m_bToolBarBeforeFullScreen = m_pToolBar->isVisibleTo(this);
    m_bStatusBarBeforeFullScreen = m_pStatus->isVisibleTo(this);
    menuBar()->hide();
    m_pToolBar->hide();
    m_pStatus->hide();
    // The button is made once and reused. Besides closeEvent, it is the only way out of full
    // screen, because the menu bar is hidden.
    if (!m_pFullScreenButton) {
        m_pFullScreenButton = new QToolButton(this);
        m_pFullScreenButton->setObjectName(QStringLiteral("FullScreenButton"));
        m_pFullScreenButton->setText(QStringLiteral("&Full Screen"));
        m_pFullScreenButton->setToolButtonStyle(Qt::ToolButtonTextOnly);
        connect(m_pFullScreenButton, &QToolButton::clicked, this, [this] { ExitFullScreen(); });
    }
    m_pFullScreenButton->adjustSize();
    m_pFullScreenButton->move(8, 8);
    m_pFullScreenButton->show();
    m_pFullScreenButton->raise();
    setWindowState(windowState() | Qt::WindowFullScreen);
    UpdateCommandUI();
}

void CMainFrame::ExitFullScreen() {
    if (!m_bFullScreen)
        return;
    m_bFullScreen = false;
    m_pFullScreenButton->hide();
    // Each bar gets back its own remembered visibility, and the window gets back its previous
    // state, e.g. maximized.
    menuBar()->setVisible(m_bMenuBarBeforeFullScreen);
    m_pToolBar->setVisible(m_bToolBarBeforeFullScreen);
    m_pStatus->setVisible(m_bStatusBarBeforeFullScreen);
    setWindowState(m_nStateBeforeFullScreen);
    UpdateCommandUI();
}

void CMainFrame::OnFileClose() {
    // Closing goes through the sub-window, so a child frame can still ask about unsaved changes.
    if (QMdiSubWindow* sub = m_pMdi->activeSubWindow())
        sub->close();
}

void CMainFrame::OnNewWindow() {
    if (CDocWindow* view = ActiveDocWindow())
        if (CDocWindow* second = view->NewWindow())
            AddDocWindow(second);
}

// ---------------------------------------------------------------------------------------
// Project Explorer and status bar

void CMainFrame::SetExplorerWidget(QWidget* widget) {
    QWidget* old = m_pExplorer->widget();
    m_pExplorer->setWidget(widget);
    m_pPreview->SetExplorer(widget);
    // The old widget is deleted later, not at once, because the call may come from inside it.
    if (old && old != widget)
        old->deleteLater();
}

void CMainFrame::UpdateProjectViews() {
    m_app.Session().UpdateProjectViews();
}

void CMainFrame::FlashUntilActive() {
    // Queued, so the alert is raised after the current event has been processed.
    QMetaObject::invokeMethod(
        this, [this] { QApplication::alert(this); }, Qt::QueuedConnection);
}

void CMainFrame::SetStatusText(const QString& text) {
    m_pStatus->SetPaneText(MySECCustomStatusBar::kMessagePane, text);
}

QString CMainFrame::FrameTitle() const {
    const std::string& name = m_app.Session().m_strProjectName;
    // With no project open the title is the bare program name; otherwise it is the project name
    // followed by the fixed suffix.
    if (name.empty())
        return QStringLiteral("Visual Tolvane");
    return FromBytes(name) + QStringLiteral(" - Visual Tolvane");
}

void CMainFrame::OnUpdateFrameTitle() {
    setWindowTitle(FrameTitle());
}

// ---------------------------------------------------------------------------------------
// CProjectHost

void CMainFrame::CollectOpenWindowTitles(std::vector<std::string>& titles) {
    titles.clear();
    // Topmost first, the order the MDI client lists its children in.
    QList<QMdiSubWindow*> subs = m_pMdi->subWindowList(QMdiArea::StackingOrder);
    for (auto it = subs.rbegin(); it != subs.rend(); ++it) {
        // The document's name, without the window's ":2" or "*".
        auto* view = qobject_cast<CDocWindow*>((*it)->widget());
        std::string text = ToBytes(view ? view->Title() : (*it)->windowTitle());
        // Each title is cut to at most 255 bytes.
        if (text.size() > 255)
            text.resize(255);
        titles.push_back(text);
    }
}

void CMainFrame::RefreshProjectViews() {
    if (m_hooks.fnRefreshAll)
        m_hooks.fnRefreshAll();
    m_pPreview->ProjectViewsRefreshed();
    // An empty string stands for no project, so closing a project also counts as a switch.
    const std::string project = m_app.IsProjectOpen() ? m_app.Session().ProjectFilePath() : "";
    if (project != m_strViewsProject) {
        m_strViewsProject = project;
        // What the status bar said was about the project before.
        SetStatusText(tr("Ready"));
        // Dialogs tied to the old project through CancelWithProject close on this signal.
        emit ProjectSwitched();
    }
    OnUpdateFrameTitle();
    RebuildRecentWorkspaces();
    UpdateCommandUI();
}

void CMainFrame::ShowProjectExplorer(bool show) {
    // The dock is touched only when its state has to change.
    if (m_pExplorer->isVisibleTo(this) != show)
        m_pExplorer->setVisible(show);
}

void CMainFrame::CloseAllDocuments() {
    // Nothing is asked here: callers first use QueryCloseDocuments or SaveModified. The list is a
    // copy, so closing windows during the loop is fine.
    for (QMdiSubWindow* sub : m_pMdi->subWindowList()) {
        if (auto* child = qobject_cast<CChildFrame*>(sub))
            child->CloseWithoutPrompt();
        else
            sub->close();
    }
}

bool CMainFrame::QueryCloseDocuments(std::vector<CDocWindow*>* discarded) {
    std::vector<CDocWindow*> modified;
    QStringList names;
    for (CDocWindow* v : DocWindows()) {
        if (!v->IsModified())
            continue;
        // Two windows of one document are one entry.
        const QString name = v->Path().isEmpty() ? v->Title() : v->Path();
        if (names.contains(name))
            continue;
        names << name;
        modified.push_back(v);
    }
    if (modified.empty())
        return true;
    QString text = tr("Save changes to the modified documents?");
    for (CDocWindow* v : modified)
        text += QStringLiteral("\n    ") + v->Title();
    text += tr("\n\nYes saves them, No discards the changes, Cancel keeps everything open.");
    const int answer = AppMessageBox(text, MB_YESNOCANCEL | MB_ICONEXCLAMATION, this);
    // Cancel returns false with nothing changed.
    if (answer == IDCANCEL)
        return false;
    for (CDocWindow* v : modified) {
        if (answer == IDYES) {
            // The flag is checked again just before saving. The first save that fails or is
            // cancelled stops everything and returns false.
            if (v->IsModified() && !v->Save())
                return false;
            continue;
        }
        // No clears each flag so closing does not ask again. The discarded views are handed back
        // so the caller can mark them modified again if the close is called off.
        v->SetModified(false);
        if (discarded)
            discarded->push_back(v);
    }
    return true;
}

void CMainFrame::SaveAllDocuments() {
    for (CDocWindow* v : DocWindows())
        if (v->IsModified() && v->Save())
            v->SetModified(false);
}

void CMainFrame::ShowMessage(int id, const std::string& text) {
    (void)id;
    AppMessageBox(FromBytes(text), MB_ICONINFORMATION, this);
}

bool CMainFrame::AskYesNo(int id, const std::string& text) {
    (void)id;
    return AppMessageBox(FromBytes(text), MB_YESNO | MB_ICONINFORMATION, this) == IDYES;
}

bool CMainFrame::OpenDocument(const std::string& path) {
    return OpenDocumentFile(FromPath(path));
}

void CMainFrame::SetWindowTitle(const std::string& title) {
    setWindowTitle(FromBytes(title));
}

Progress& CMainFrame::ScanProgress() {
    // The status bar doubles as the progress display for project scans.
    return *m_pStatus;
}

// ---------------------------------------------------------------------------------------
// Project commands

void CMainFrame::OnOpenFile() {
    QFileDialog dlg(this, QStringLiteral("Open"));
    dlg.setFileMode(QFileDialog::ExistingFiles);
    dlg.setNameFilters(QtFilters(kOpenFileFilter));
    // The dialog is made 120 pixels taller than its size hint, and each selected file is then
    // opened in turn.
    dlg.resize(dlg.sizeHint() + QSize(0, 120));
    if (dlg.exec() != QDialog::Accepted)
        return;
    for (const QString& f : dlg.selectedFiles())
        OpenDocumentFile(f);
}

void CMainFrame::OnOpenProject() {
    QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Open"), QString(),
                                                QtFilters(kProjectFilter).join(";;"));
    if (!path.isEmpty())
        OpenProjectChosen(path);
}

void CMainFrame::OpenProjectChosen(const QString& path) {
    std::string bytes = ToPath(path);
    // Choosing the project that is already open does nothing.
    if (!m_app.Session().IsOtherProject(bytes))
        return;
    std::string ext = std::string(AfterLast(bytes, "."));
    // A path without a dot is compared as a whole. Example: "/p/demo.tlx " gives "tlx ", which
    // Trim and the upper-casing turn into "TLX".
    if (bytes.find('.') == std::string::npos)
        ext = bytes;
    if (Trim(ToUpperAscii(ext)) == "TLX" && (!FileExists(bytes) || QueryCloseDocuments()))
        m_app.Session().OpenProject(bytes);
    RebuildRecentWorkspaces();
    UpdateCommandUI();
}

void CMainFrame::OnSaveProject() {
    m_app.Session().SaveProject();
    RebuildRecentWorkspaces();
}

void CMainFrame::OnCloseProject() {
    if (!QueryCloseDocuments())
        return;
    m_app.Session().CloseProject();
    RebuildRecentWorkspaces();
}

void CMainFrame::OnSaveAll() {
    m_app.Session().SaveAll();
    RebuildRecentWorkspaces();
}

void CMainFrame::OnInsertFiles() {
    QFileDialog dlg(this, QStringLiteral("Open"));
    dlg.setFileMode(QFileDialog::ExistingFiles);
    dlg.setNameFilters(QtFilters(kInsertFilesFilter));
    dlg.resize(dlg.sizeHint() + QSize(0, 120));
    if (dlg.exec() != QDialog::Accepted)
        return;
    InsertFilesChosen(dlg.selectedFiles());
}

void CMainFrame::InsertFilesChosen(const QStringList& paths) {
    // Without an open project the chosen files are ignored. With one, the views are updated once,
    // after all files have been added.
    if (!m_app.IsProjectOpen())
        return;
    for (const QString& p : paths)
        m_app.Session().AddFileToProject(ToPath(p));
    m_app.Session().UpdateProjectViews();
}

void CMainFrame::RebuildRecentWorkspaces() {
    QMenu* menu = m_pRecentWorkspaces;
    // Only items tagged with workspace ids are removed; they are deleted later because one of them
    // may be the action that is running.
    for (QAction* a : menu->actions()) {
        int id = a->data().toInt();
        if (id >= ID_RECENT_WORKSPACE_FIRST && id <= ID_RECENT_WORKSPACE_LAST) {
            menu->removeAction(a);
            a->deleteLater();
        }
    }
    const auto& list = m_app.Session().m_lstRecentProjects;
    // An empty list shows one disabled placeholder, tagged so the next rebuild removes it.
    if (list.empty()) {
        QAction* a = menu->addAction(QStringLiteral("Recent &File"));
        a->setData(int(ID_RECENT_WORKSPACE_FIRST));
        a->setEnabled(false);
        return;
    }
    // At most four projects are listed, labelled "&1, path" and so on.
    for (size_t i = 0; i < list.size() && i < 4; ++i) {
        QAction* a =
            menu->addAction(QStringLiteral("&%1, %2").arg(int(i) + 1).arg(FromPath(list[i])));
        a->setData(int(ID_RECENT_WORKSPACE_FIRST + i));
        const int index = static_cast<int>(i);
        // The index is captured, not the path, so OpenRecentWorkspace reads the current list again
        // and checks the bounds.
        connect(a, &QAction::triggered, this, [this, index] { OpenRecentWorkspace(index); });
    }
}

void CMainFrame::OpenRecentWorkspace(int index) {
    const auto& list = m_app.Session().m_lstRecentProjects;
    if (index < 0 || static_cast<size_t>(index) >= list.size())
        return;
    std::string path = list[index];
    // The last four characters must be ".TLX" in any case. A path shorter than four characters is
    // compared whole and never matches.
    std::string tail = path.size() >= 4 ? path.substr(path.size() - 4) : path;
    if (ToUpperAscii(tail) == ".TLX" && m_app.Session().IsOtherProject(path) &&
        (!FileExists(path) || QueryCloseDocuments()))
        m_app.Session().OpenProject(path);
    RebuildRecentWorkspaces();
    UpdateCommandUI();
}

void CMainFrame::OnWriteDocumentation() {
    RunWriteDocumentation(*this, m_app);
    // The hooks are optional and are called only when set.
    if (m_hooks.fnRefreshOutput)
        m_hooks.fnRefreshOutput();
    if (m_hooks.fnShowOutputTab)
        m_hooks.fnShowOutputTab();
    // The preview reloads so it shows the pages just written.
    m_pPreview->Reload();
}

// ---------------------------------------------------------------------------------------
// Window commands

void CMainFrame::OnWindowCloseAll() {
    // Each child may save or ask first. The first refusal stops the command and nothing is closed;
    // documents already saved stay saved.
    for (QMdiSubWindow* sub : m_pMdi->subWindowList())
        if (auto* child = qobject_cast<CChildFrame*>(sub))
            if (!child->SaveModified())
                return;
    CloseAllDocuments();
}

void CMainFrame::OnTile(bool horizontal) {
    QList<QMdiSubWindow*> subs;
    for (QMdiSubWindow* s : m_pMdi->subWindowList())
        if (!s->isMinimized())
            subs << s;
    if (subs.isEmpty())
        return;
    // Tiling needs free windows, so it leaves workbook mode first.
    SetWorkbookMode(false);
    QRect area = m_pMdi->viewport()->rect();
    const int n = static_cast<int>(subs.size());
    for (int i = 0; i < n; ++i) {
        subs[i]->showNormal();
        if (horizontal) {
            // Example: a viewport 600 high with three windows gives rows 200 high at 0, 200 and
            // 400. Any remainder of the division is left empty.
            int h = area.height() / n;
            subs[i]->setGeometry(0, i * h, area.width(), h);
        } else {
            int w = area.width() / n;
            subs[i]->setGeometry(i * w, 0, w, area.height());
        }
    }
}

void CMainFrame::OnArrangeIcons() {
    // In workbook mode there are no icons to arrange.
    if (IsWorkbookMode())
        return;
    QRect area = m_pMdi->viewport()->rect();
    int x = 0;
    for (QMdiSubWindow* s : m_pMdi->subWindowList()) {
        if (!s->isMinimized())
            continue;
        // Minimized windows are lined up from left to right along the bottom edge, each one placed
        // right after the previous.
        s->move(x, area.height() - s->height());
        x += s->width();
    }
}

void CMainFrame::OnWindowsDialog() {
    CWindowDlg dlg(m_pMdi, this);
    dlg.exec();
    UpdateCommandUI();
}

// ---------------------------------------------------------------------------------------
// Help

void CMainFrame::OnTipOfTheDay() {
    // The same setting the start-up tip reads, shown as it is and stored as left.
    const std::string section = AppSection("Tip");
    CProfile& profile = m_app.Profile();
    m_bTipShowAtStartup = profile.GetInt(section, "ShowAtStartup", 1) ? 1 : 0;
    const int current = profile.GetInt(section, "CurrentTip", 0);
    // The dialog starts at the tip after the stored one, e.g. stored 4 shows tip 5. The tip it
    // ends on is then stored, together with the checkbox.
    COurOwnTipDlg dlg(DataFile(QStringLiteral("todtest.tip")), current + 1, m_bTipShowAtStartup,
                      this);
    dlg.exec();
    m_nTipCurrent = dlg.m_nCurrentTip;
    m_bTipShowAtStartup = dlg.m_bShowAtStartup;
    profile.WriteInt(section, "CurrentTip", m_nTipCurrent);
    profile.WriteInt(section, "ShowAtStartup", m_bTipShowAtStartup);
}

void CMainFrame::OnAbout() {
    CAboutDlg dlg(this);
    dlg.exec();
}

void CMainFrame::OnHomePage() {
    std::string address =
        m_app.Profile().GetString(AppSection("Settings"), "HomePage", std::string());
    // A HomePage setting in the profile takes precedence; without one, the manual's "home" section
    // is opened.
    QUrl url = address.empty() ? ManualUrl(QStringLiteral("home"))
                               : QUrl::fromUserInput(FromBytes(address));
    OpenWithDesktop(url);
}

// ---------------------------------------------------------------------------------------
// Bar state, closing, drops

bool CMainFrame::SaveBarState() {
    // The binary layout is stored as base64 so it fits a profile string. The result says whether
    // the write succeeded.
    return m_app.Profile().WriteString(kProfileBarKey, "BarState",
                                       saveState().toBase64().toStdString());
}

void CMainFrame::LoadBarState() {
    auto state = m_app.Profile().GetString(kProfileBarKey, "BarState");
    // With no stored state the layout from the constructor stays.
    if (state)
        restoreState(QByteArray::fromBase64(QByteArray::fromStdString(*state)));
}

void CMainFrame::closeEvent(QCloseEvent* e) {
    if (m_bFullScreen)
        ExitFullScreen();
    // Modified documents are saved or discarded as the user says, never silently.
    std::vector<CDocWindow*> discarded;
    if (!QueryCloseDocuments(&discarded)) {
        e->ignore();
        return;
    }
    CWorkSpaceObj& ws = m_app.WorkSpace();
    if (ws.m_bModified && m_app.IsProjectOpen()) {
        int answer = AppMessageBox(QString::fromLatin1(msg::kProjectNotSavedText),
                                   MB_YESNOCANCEL | MB_ICONINFORMATION, this);
        if (answer == IDCANCEL) {
            // Still open: the discarded changes are changes again.
            for (CDocWindow* v : discarded)
                v->SetModified(true);
            e->ignore();
            return;
        }
        if (answer == IDYES) {
            m_app.Session().SaveProject();
            ws.m_bModified = 0;
        }
    }
    // A layout that cannot be written is reported, but the window still closes.
    if (!SaveBarState())
        AppMessageBox(tr("The settings file could not be written, so the window layout of this "
                         "session is not kept:\n%1")
                          .arg(FromPath(m_app.Profile().Path())),
                      MB_ICONEXCLAMATION, this);
    CloseAllDocuments();
    e->accept();
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* e) {
    // Only drops that carry URLs are accepted.
    if (e->mimeData()->hasUrls())
        e->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* e) {
    const QList<QUrl> urls = e->mimeData()->urls();
    e->acceptProposedAction();
    activateWindow();
    OpenDroppedFiles(urls);
}

void CMainFrame::OpenDroppedFiles(const QList<QUrl>& urls) {
    for (const QUrl& url : urls)
        if (url.isLocalFile())
            OpenDocumentFile(url.toLocalFile());
}

void CancelWithProject(QDialog& dialog, CMainFrame& frame) {
    // A dialog about the current project is rejected as soon as another project is opened or the
    // project closes.
    QObject::connect(&frame, &CMainFrame::ProjectSwitched, &dialog, &QDialog::reject);
}

} // namespace tolvane::gui
