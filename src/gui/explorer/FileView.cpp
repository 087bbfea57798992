/*
 * Builds the File tab: a bold root named after the project, holding "Source Files" and "Header
 * Files" read from the project's "Source Code/" and "Header Files/" folders on disk every time
 * FillTree runs. Each node carries a FILE_DATA code that decides how it is opened or removed, and
 * files in subfolders also carry their relative path. Double-click, the context menu and the
 * Enter/Delete keys all lead to OpenItem or RemoveItem, the latter two through RunCommand after
 * its enablement check; the import commands are passed on to the main frame. Removing a header
 * deletes the file, rescans the headers and calls m_fnHeadersChanged. A ".h" node dragged far
 * enough becomes an #include line.
 */
#include "explorer/FileView.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDrag>
#include <QFile>
#include <QMenu>
#include <QMimeData>

#include "app/Commands.h"
#include "app/Desktop.h"
#include "app/MainFrame.h"
#include "app/MessageBox.h"
#include "app/SarnithApp.h"
#include "app/StatusBar.h"
#include "explorer/ExplorerOpen.h"
#include "explorer/ExplorerTree.h"
#include "import/GWExtFileSystem.h"
#include "platform/FolderListing.h"
#include "scanner/HeaderScanner.h"

namespace tolvane::gui {

// Example: "wx/button.h" gives a tab and CR LF, then #include "wx/button.h", then another tab and
// CR LF.
QString IncludeDragText(const QString& headerName) {
    return QStringLiteral("\t\r\n#include \"") + headerName + QStringLiteral("\"\t\r\n");
}

FileView::FileView(CSarnithApp& app, QWidget* parent) : QTreeWidget(parent), m_app(app) {
    setObjectName(QStringLiteral("FileView"));
    SetUpExplorerTree(this);
    connect(this, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item) { OpenItem(item); });
    // The tree is filled at construction, so without a project it still shows the root with two
    // empty folders.
    FillTree();
}

void FileView::Refresh() {
    FillTree();
    viewport()->update();
}

namespace {

// A file's path below "Header Files/" or "Source Code/" in a tree project ("wx/button.h").
constexpr int kPathRole = Qt::UserRole + 8;

// Top-level files have no stored path and fall back to their node text; files in subfolders return
// a path such as "wx/button.h".
QString PathBelow(const QTreeWidgetItem* item) {
    const QVariant path = item->data(0, kPathRole);
    return path.isValid() ? path.toString() : item->text(0);
}

// The plain files of a folder (no folders, hidden or special files), in listing order, and its
// real folders (never a link) that hold files, each with its files below it: a project that
// keeps its library's tree shows it.
QList<QTreeWidgetItem*> FileNodes(const std::string& folder, int data, const QString& below = {}) {
    QList<QTreeWidgetItem*> nodes;
    GWExtFileSystem fs;
    std::string name;
    // `folder` must end with '/' for this pattern, and for the subfolder paths below, to be formed
    // correctly.
    const std::string pattern = folder + "*.*";
    // Each call writes the next matching name into `name` until it returns false.
    while (fs.ListEntries(pattern, 0, name)) {
        auto* node = MakeNode(ImageList::File, FromPath(name), FILE_IMAGE_FILE, data);
        // `below` is empty at the top level, so only files in subfolders store a path.
        if (!below.isEmpty())
            node->setData(0, kPathRole, below + FromPath(name));
        nodes << node;
    }
    for (const FolderEntry& e : ListFolder(folder)) {
        if (!e.isFolder || e.isLink)
            continue;
        auto* sub = MakeNode(ImageList::File, FromPath(e.name), FILE_IMAGE_FOLDER, FILE_DATA_FOLDER,
                             FILE_IMAGE_FOLDER_OPEN);
        // The recursion extends both the disk path and the relative path. For example, subfolder
        // "wx" of ".../Header Files/" is listed as ".../Header Files/wx/" with relative path
        // "wx/".
        QList<QTreeWidgetItem*> children =
            FileNodes(folder + e.name + "/", data, below + FromPath(e.name) + QLatin1Char('/'));
        // A folder with no file below it is no part of the library's tree.
        if (children.isEmpty()) {
            delete sub;
            continue;
        }
        // Only the children are sorted here; the caller sorts the top level, where folders and
        // files are mixed together by name.
        SortNodesNoCase(children);
        sub->addChildren(children);
        nodes << sub;
    }
    return nodes;
}

} // namespace

void FileView::FillTree() {
    // clear() deletes every node, so any item pointer a command kept from before is stale after a
    // refill.
    clear();
    const bool open = m_app.IsProjectOpen();
    const std::string& dir = m_app.Session().m_strProjectDir;
    auto* root = MakeNode(ImageList::File,
                          FromBytes(m_app.Session().m_strProjectName) + QStringLiteral(" Files"),
                          FILE_IMAGE_ROOT, FILE_DATA_FOLDER);
    addTopLevelItem(root);
    MakeTopLevelBold(root);
    auto* sources = MakeNode(ImageList::File, QStringLiteral("Source Files"), FILE_IMAGE_FOLDER,
                             FILE_DATA_FOLDER, FILE_IMAGE_FOLDER_OPEN);
    auto* headers = MakeNode(ImageList::File, QStringLiteral("Header Files"), FILE_IMAGE_FOLDER,
                             FILE_DATA_FOLDER, FILE_IMAGE_FOLDER_OPEN);
    root->addChild(sources);
    root->addChild(headers);
    // Without an open project the two folders stay empty, but the root still uses the session's
    // project name.
    if (open) {
        QList<QTreeWidgetItem*> s = FileNodes(dir + "Source Code/", FILE_DATA_SOURCE);
        QList<QTreeWidgetItem*> h = FileNodes(dir + "Header Files/", FILE_DATA_HEADER);
        SortNodesNoCase(s);
        SortNodesNoCase(h);
        sources->addChildren(s);
        headers->addChildren(h);
    }
    // Keeping the root current leaves Open and Remove enabled; OpenItem and RemoveItem then do
    // nothing for folder data.
    setCurrentItem(root);
    root->setExpanded(true);
}

void FileView::OpenItem(QTreeWidgetItem* item) {
    switch (ItemData(item)) {
    case FILE_DATA_SOURCE:
        OpenSourceFile(m_app, PathBelow(item));
        break;
    case FILE_DATA_HEADER:
        OpenHeaderFile(m_app, PathBelow(item));
        break;
    default:
        break;
    }
}

void FileView::RemoveItem(QTreeWidgetItem* item) {
    const int data = ItemData(item);
    if (data != FILE_DATA_SOURCE && data != FILE_DATA_HEADER)
        return;
    const std::string& dir = m_app.Session().m_strProjectDir;
    // The path is built before the dialog because the node may be gone after it.
    QString path = FromPath(dir) +
                   (data == FILE_DATA_SOURCE ? QStringLiteral("Source Code/")
                                             : QStringLiteral("Header Files/")) +
                   PathBelow(item);
    // The tree is checked only after a Yes, since the dialog runs events during which a refill may
    // have deleted this node.
    if (AppMessageBox(RemoveQuestion(item->text(0), false), MB_YESNO | MB_ICONINFORMATION, this) !=
            IDYES ||
        !TreeHoldsItem(this, item))
        return;
    QFile file(path);
    // If the deletion fails, an error is shown and the node stays in the tree.
    if (!file.remove()) {
        AppMessageBox(tr("\"%1\" could not be deleted: %2").arg(path, file.errorString()),
                      MB_ICONINFORMATION, this);
        return;
    }
    // Deleting the item also removes it from its parent in the tree.
    delete item;
    // Only headers feed the class trees. The classes are dropped and the whole "Header Files"
    // folder is rescanned.
    if (data == FILE_DATA_HEADER && m_app.IsProjectOpen()) {
        CWorkSpaceObj& ws = m_app.WorkSpace();
        ws.DeleteClasses();
        ScanHeaderFolder(ws, dir + "Header Files", StatusBarProgress(m_app));
        // The two class trees refill; the output tree is not touched.
        if (m_fnHeadersChanged)
            m_fnHeadersChanged();
    }
}

bool FileView::IsCommandEnabled(int id) const {
    switch (id) {
    case ID_EXPLORER_INSERT_FILES:
    case ID_EXPLORER_INSERT_FOLDER:
    case ID_PROJECT_INSERT_MSVC:
        return m_app.IsProjectOpen();
    case ID_EXPLORER_OPEN:
    case ID_EXPLORER_REMOVE:
        // Open and Remove only need a current item; the node's data is checked later by OpenItem
        // and RemoveItem.
        return currentItem() != nullptr;
    default:
        return false;
    }
}

void FileView::RunCommand(int id) {
    // The check is repeated because key presses and queued menu actions can arrive after the
    // project state has changed.
    if (!IsCommandEnabled(id))
        return;
    CMainFrame* frame = m_app.MainFrame();
    switch (id) {
    case ID_EXPLORER_OPEN:
        OpenItem(currentItem());
        break;
    case ID_EXPLORER_REMOVE:
        RemoveItem(currentItem());
        break;
    case ID_EXPLORER_INSERT_FILES:
        // Without a main frame, the command is dropped.
        if (frame)
            frame->RunCommand(ID_PROJECT_INSERT_FILES);
        break;
    case ID_EXPLORER_INSERT_FOLDER:
        if (frame)
            frame->RunCommand(ID_PROJECT_INSERT_FOLDER);
        break;
    case ID_PROJECT_INSERT_MSVC:
        if (frame)
            frame->RunCommand(ID_PROJECT_INSERT_MSVC);
        break;
    default:
        break;
    }
}

QMenu* FileView::CreateContextMenu(QTreeWidgetItem* item) {
    auto* menu = new QMenu(this);
    // Only source and header nodes can be opened or removed from the menu.
    const bool isFile = ItemData(item) == FILE_DATA_SOURCE || ItemData(item) == FILE_DATA_HEADER;
    auto add = [&](const char* text, int id, bool enabled) {
        QAction* a = menu->addAction(QString::fromLatin1(text));
        a->setData(id);
        a->setEnabled(enabled);
        // Run once the menu is closed and gone: the command's dialogs and refills must
        // not run inside the menu's own signal.
        connect(
            a, &QAction::triggered, this, [this, id] { RunCommand(id); }, Qt::QueuedConnection);
    };
    add("&Open", ID_EXPLORER_OPEN, isFile);
    menu->addSeparator();
    add("Insert &Files Into Project...\tF4", ID_EXPLORER_INSERT_FILES, m_app.IsProjectOpen());
    add("&Insert files from live folder into Project...\tCtrl+F4", ID_EXPLORER_INSERT_FOLDER,
        m_app.IsProjectOpen());
    add("Insert Files from MSVC &Project...", ID_PROJECT_INSERT_MSVC, m_app.IsProjectOpen());
    menu->addSeparator();
    add("&Remove", ID_EXPLORER_REMOVE, isFile);
    return menu;
}

void FileView::contextMenuEvent(QContextMenuEvent* e) {
    QTreeWidgetItem* item = itemAt(e->pos());
    // Every node built here has non-zero data (root, folders and files), so any node gets the
    // menu; empty space gets the default handling.
    if (!PopUpNodeMenu(this, e, ItemData(item) != 0,
                       [this](QTreeWidgetItem* node) { return CreateContextMenu(node); }))
        QTreeWidget::contextMenuEvent(e);
}

void FileView::keyPressEvent(QKeyEvent* e) {
    if (!HandleOpenRemoveKeys(e, [this](int id) { RunCommand(id); }))
        QTreeWidget::keyPressEvent(e);
}

void FileView::mousePressEvent(QMouseEvent* e) {
    // The base handler runs first so the selection follows the press. Any earlier drag candidate
    // is cleared on each press.
    QTreeWidget::mousePressEvent(e);
    m_pDragItem = nullptr;
    if (e->button() != Qt::LeftButton)
        return;
    QTreeWidgetItem* item = itemAt(e->position().toPoint());
    // Only names ending in ".h" or ".H" can be dragged; other header extensions cannot.
    if (item && (item->text(0).endsWith(QLatin1String(".h")) ||
                 item->text(0).endsWith(QLatin1String(".H")))) {
        m_pDragItem = item;
        m_ptPress = e->position().toPoint();
    }
}

void FileView::mouseMoveEvent(QMouseEvent* e) {
    if (m_pDragItem && (e->buttons() & Qt::LeftButton) &&
        (e->position().toPoint() - m_ptPress).manhattanLength() >=
            QApplication::startDragDistance()) {
        // The candidate is cleared before exec, so each press gives at most one drag. exec blocks
        // until the drop, with Copy as the default action.
        QTreeWidgetItem* item = m_pDragItem;
        m_pDragItem = nullptr;
        auto* drag = new QDrag(this);
        auto* data = new QMimeData;
        data->setText(IncludeDragText(PathBelow(item)));
        drag->setMimeData(data);
        drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
        // Returning here skips the base handler, so the tree does not also start its own drag or
        // extend the selection.
        return;
    }
    QTreeWidget::mouseMoveEvent(e);
}

} // namespace tolvane::gui
