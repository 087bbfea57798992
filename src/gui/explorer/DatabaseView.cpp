/*
 * Builds and manages the output tree for the open project's current output language. The tree has
 * a bold root named after the project and language, an "HTML Files" folder filled from disk level
 * by level, a "Diagrams" node listing the Htmls/Image2 folder, and the output folder's recognised
 * top-level files. Each node that has a record points to a CItemFileObj owned by m_lstItems, which
 * holds its full path and whether it is a folder. Commands from the context menu, the keys or
 * outside callers all pass through RunCommand, which checks IsCommandEnabled before calling an On*
 * handler. Each handler shows its dialog, checks with TreeHoldsItem that the node survived the
 * dialog, acts on disk, then edits the node or rebuilds the folder from disk.
 */
#include "explorer/DatabaseView.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QUrl>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include "app/Commands.h"
#include "app/Desktop.h"
#include "app/FileFilters.h"
#include "app/FolderDialogs.h"
#include "app/MainFrame.h"
#include "app/MessageBox.h"
#include "app/SarnithApp.h"
#include "app/StatusBar.h"
#include "app/WaitCursor.h"
#include "build/AddFolderProressDlg.h"
#include "build/ImportDialogs.h"
#include "explorer/ExplorerOpen.h"
#include "explorer/ExplorerTree.h"
#include "explorer/PropDlgMain.h"
#include "import/CodeConversion.h"
#include "import/GWExtFileSystem.h"
#include "platform/FileUtil.h"

namespace tolvane::gui {

namespace {

// The text after the last dot of the name, in lower case.
QString ExtensionOf(const QString& name) {
    // Takes the text after the last dot, so "notes.tar.GZ" gives "gz" and ".hhp" gives "hhp"; a
    // name with no dot, or one ending in a dot, gives an empty string.
    int dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.mid(dot + 1).toLower();
}

// Expects the lower-case extensions that ExtensionOf returns; "bmp" is not in the list, so
// FillTree handles it in a separate branch.
bool IsPictureName(const QString& ext) {
    static const QStringList kPictures{"gif", "tga", "jpg", "jpeg", "tif", "pcx", "png"};
    return kPictures.contains(ext);
}

// The plain files and the real folders directly in a folder, each in name order (the core's
// listing order, case-blind), from one pass over the folder. Links to files count as files;
// links to folders are not walked into (they could lead in circles).
struct FolderListing {
    std::vector<std::string> files;
    std::vector<std::string> folders; // full paths
};

// Folders come back as full paths (base plus name) but files as bare names, so callers prefix file
// names with the folder themselves. An empty folder argument is listed as the current directory.
FolderListing ListOutputFolder(const std::string& folder) {
    FolderListing out;
    const std::string base = EnsureTrailingSlash(folder);
    for (FolderEntry& e : ListFolder(folder.empty() ? "." : folder)) {
        if (e.isFolder && !e.isLink)
            out.folders.push_back(base + e.name);
        else if (e.isFile)
            out.files.push_back(std::move(e.name));
    }
    return out;
}

// The name's extension in lower case, for the image rules.
QString ExtensionOfName(const std::string& name) {
    return ExtensionOf(FromPath(name));
}

// Renames inside one folder: fails, saying why, when the old entry is gone or the new name
// is taken.
bool RenameEntry(const std::string& from, const std::string& to, std::string& why) {
    // Asking to rename an entry to itself succeeds at once without touching the disk.
    if (from == to)
        return true;
    // lstat is used so that a dangling symbolic link still counts as present. The target is
    // checked first because std::rename on POSIX silently replaces an existing file.
    struct stat st {};
    if (::lstat(from.c_str(), &st) != 0) {
        why = "it is no longer on the disk.";
        return false;
    }
    if (::lstat(to.c_str(), &st) == 0) {
        why = "that name is taken.";
        return false;
    }
    if (std::rename(from.c_str(), to.c_str()) != 0) {
        // The system's message for the failed rename becomes the text shown after the colon in
        // OnRename's message box.
        why = std::strerror(errno);
        return false;
    }
    return true;
}

} // namespace

// The tree is filled here only when a project is already open; otherwise it starts empty until
// FillTree or Refresh runs.
DatabaseView::DatabaseView(CSarnithApp& app, QWidget* parent) : QTreeWidget(parent), m_app(app) {
    setObjectName(QStringLiteral("DatabaseView"));
    SetUpExplorerTree(this);
    QPalette pal = palette();
    pal.setColor(QPalette::Base, Qt::white);
    pal.setColor(QPalette::Text, Qt::black);
    pal.setColor(QPalette::HighlightedText, palette().color(QPalette::Active, QPalette::Highlight));
    pal.setColor(QPalette::Highlight, QColor(0xe0, 0xe8, 0xf4));
    setPalette(pal);
    connect(this, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item) { OpenItem(item); });
    if (m_app.IsProjectOpen())
        FillTree();
}

// Compares against upper-case names only, so callers must upper-case first: "jpg" gives false and
// "JPG" gives true.
bool DatabaseView::IsPictureExtension(const QString& ext) {
    static const QStringList kExt{"BMP", "DIB", "EMF", "GIF", "ICO", "JPG", "WMF"};
    return kExt.contains(ext);
}

void DatabaseView::Refresh() {
    CWaitCursor wait;
    FillTree();
    viewport()->update();
}

// The node shows only the file name, while the record keeps the full path. The record is owned by
// m_lstItems and the node holds only a pointer to it, so the record must outlive the node.
QTreeWidgetItem* DatabaseView::AddFileNode(QTreeWidgetItem* parent, const std::string& path,
                                           int image) {
    auto* node = MakeNode(ImageList::Output, FromPath(FileNameOf(path)), image);
    m_lstItems.push_back(std::make_unique<CItemFileObj>(CItemFileObj{path, false}));
    SetItemRecord(node, m_lstItems.back().get());
    node->setData(0, kItemDataRole, 1);
    parent->addChild(node);
    return node;
}

QTreeWidgetItem* DatabaseView::AddFolderNode(QTreeWidgetItem* parent, const QString& text,
                                             const std::string& path) {
    // Folder nodes carry the same kItemDataRole value as file nodes; they differ in their icon and
    // in the record's folder flag.
    auto* node = MakeNode(ImageList::Output, text, OUTPUT_IMAGE_FOLDER);
    m_lstItems.push_back(std::make_unique<CItemFileObj>(CItemFileObj{path, true}));
    SetItemRecord(node, m_lstItems.back().get());
    node->setData(0, kItemDataRole, 1);
    parent->addChild(node);
    return node;
}

void DatabaseView::FillTree() {
    setUpdatesEnabled(false);
    // The nodes are cleared before the records so that no node is left pointing at a freed record.
    clear();
    m_lstItems.clear();
    // The early return must re-enable updates, because they were turned off above.
    if (!m_app.IsProjectOpen()) {
        setUpdatesEnabled(true);
        return;
    }
    // The paths are built by plain concatenation, so m_strProjectDir must end with a separator.
    // For example, "/p/" with L "English" gives "/p/English/Htmls/".
    const std::string L = OutputFolderForLanguage(m_app.WorkSpace().m_nLanguage);
    const std::string& dir = m_app.Session().m_strProjectDir;
    auto* root = MakeNode(ImageList::Output, FromBytes(m_app.Session().m_strProjectName + " " + L),
                          OUTPUT_IMAGE_ROOT);
    const std::string H = dir + L + "/Htmls/";
    QTreeWidgetItem* html = AddFolderNode(root, QStringLiteral("HTML Files"), H);
    FillFolderNode(H, html);

    // The Diagrams node gets no record, so OpenItem ignores it and every command that needs a
    // record does nothing on it.
    auto* diagrams = MakeNode(ImageList::Output, QStringLiteral("Diagrams"), OUTPUT_IMAGE_FOLDER);
    root->addChild(diagrams);
    const std::string images = H + "Image2/";
    // Only files directly in Image2 are listed here; its subfolders are not. FillFolderNode skips
    // the Image2 folder under HTML Files, so these images appear only under Diagrams.
    for (const std::string& name : ListOutputFolder(images).files) {
        const QString ext = ExtensionOfName(name);
        // Only "htm" counts as a page: "map.htm" gets the page icon, "fig.PNG" gives "png" and the
        // picture icon, and "x.html" gets the generic icon.
        int image = ext == QLatin1String("htm") ? OUTPUT_IMAGE_PAGE
                    : IsPictureName(ext)        ? OUTPUT_IMAGE_PICTURE
                                                : OUTPUT_IMAGE_OTHER;
        AddFileNode(diagrams, images + name, image);
    }

    const std::string out = dir + L + "/";
    // Only recognised help, page and picture files are added at the root; any other file, such as
    // "readme.txt", keeps image -1 and is left out.
    for (const std::string& name : ListOutputFolder(out).files) {
        const QString ext = ExtensionOfName(name);
        int image = -1;
        if (ext == QLatin1String("hhc"))
            image = OUTPUT_IMAGE_HHC;
        else if (ext == QLatin1String("hhk"))
            image = OUTPUT_IMAGE_HHK;
        else if (ext == QLatin1String("hhp"))
            image = OUTPUT_IMAGE_HHP;
        else if (ext == QLatin1String("chm"))
            image = OUTPUT_IMAGE_CHM;
        else if (ext == QLatin1String("htm"))
            image = OUTPUT_IMAGE_PAGE;
        else if (IsPictureName(ext))
            image = OUTPUT_IMAGE_PICTURE;
        else if (ext == QLatin1String("bmp"))
            image = OUTPUT_IMAGE_OTHER;
        if (image >= 0)
            AddFileNode(root, out + name, image);
    }
    // Inserted whole: a node added below a node already in the tree costs a model update.
    insertTopLevelItem(0, root);
    MakeTopLevelBold(root);
    root->setExpanded(true);
    setUpdatesEnabled(true);
}

void DatabaseView::AddFolderFiles(const std::string& folder, const std::vector<std::string>& files,
                                  QTreeWidgetItem* node) {
    const std::string base = EnsureTrailingSlash(folder);
    for (const std::string& name : files) {
        const QString ext = ExtensionOfName(name);
        int image = ext == QLatin1String("htm") ? OUTPUT_IMAGE_PAGE
                    : IsPictureName(ext)        ? OUTPUT_IMAGE_PICTURE
                                                : OUTPUT_IMAGE_DOC_FILE;
        AddFileNode(node, base + name, image);
    }
}

// Adds this folder's files first, then each subfolder with its whole subtree. The progress bar
// counts only this level's subfolders, and it is stepped even for a skipped Image2 folder so that
// it reaches its total.
void DatabaseView::FillFolderNode(const std::string& folder, QTreeWidgetItem* node) {
    FolderListing listing = ListOutputFolder(folder);
    AddFolderFiles(folder, listing.files, node);
    const std::vector<std::string>& subfolders = listing.folders;
    FillProgress progress(StatusBarProgress(m_app), "Loading output files...",
                          static_cast<int>(subfolders.size()));
    int n = 0;
    for (const std::string& sub : subfolders) {
        const QString name = FromPath(FileNameOf(sub));
        // The match is trimmed and case-blind, so "Image2" and "IMAGE2 " are both skipped. The
        // skip applies only at this level, because AddFolderTree below does not skip Image2.
        if (name.trimmed().toLower() != QLatin1String("image2")) {
            QTreeWidgetItem* child = AddFolderNode(node, name, sub);
            AddFolderTree(sub, child);
        }
        progress.Step(++n);
    }
}

// Unlike FillFolderNode, this adds no files of the folder itself, only its subfolders, each filled
// completely by AddFolderTree.
void DatabaseView::AddSubfolders(const std::string& folder, QTreeWidgetItem* node) {
    for (const std::string& sub : ListOutputFolder(folder).folders) {
        QTreeWidgetItem* child = AddFolderNode(node, FromPath(FileNameOf(sub)), sub);
        AddFolderTree(sub, child);
    }
}

void DatabaseView::AddFolderTree(const std::string& folder, QTreeWidgetItem* node) {
    FolderListing listing = ListOutputFolder(folder);
    AddFolderFiles(folder, listing.files, node);
    for (const std::string& sub : listing.folders) {
        QTreeWidgetItem* child = AddFolderNode(node, FromPath(FileNameOf(sub)), sub);
        AddFolderTree(sub, child);
    }
}

QTreeWidgetItem* DatabaseView::RebuildFolderNode(QTreeWidgetItem* node, const QString& text,
                                                 const std::string& path) {
    // The parent is read before the delete, because deleting the item also detaches it and its
    // children. A top-level node is deleted without a replacement, and null is returned.
    QTreeWidgetItem* parent = node->parent();
    delete node;
    if (!parent)
        return nullptr;
    QTreeWidgetItem* fresh = AddFolderNode(parent, text, path);
    FillFolderNode(path, fresh);
    // The selection moves to the rebuilt node, which replaces the deleted current item.
    setCurrentItem(fresh);
    return fresh;
}

// ---------------------------------------------------------------------------------------
// Opening

void DatabaseView::OpenItem(QTreeWidgetItem* item) {
    // Nodes without a record, such as the root and Diagrams, and all folders do nothing.
    const auto* r = ItemRecord<CItemFileObj>(item);
    if (!r || r->m_bFolder)
        return;
    const QString path = FromPath(r->m_strPath);
    // The lower-cased extension is upper-cased to match IsPictureExtension. "a.jpg" opens through
    // OpenPictureFile, while "a.png" gives "PNG", which is not in that list, so it goes to the
    // desktop handler.
    if (IsPictureExtension(ExtensionOfName(FileNameOf(r->m_strPath)).toUpper()))
        OpenPictureFile(m_app, path);
    else if (!OpenWithDesktop(QUrl::fromLocalFile(path)))
        AppMessageBox(NoProgramText(path), MB_ICONINFORMATION, this);
}

// ---------------------------------------------------------------------------------------
// Commands

bool DatabaseView::IsCommandEnabled(int id) const {
    // The root and Diagrams nodes have no record, so they fail every check that needs one. Remove
    // is enabled for any current item, and OnRemove itself deals with nodes it cannot remove.
    // Rename, conversion, refresh and properties are always enabled and leave their own checks to
    // their handlers.
    const auto* r = ItemRecord<CItemFileObj>(currentItem());
    switch (id) {
    case ID_EXPLORER_OPEN:
        return r && !r->m_bFolder;
    case ID_EXPLORER_NEW_FOLDER:
    case ID_EXPLORER_ADD_FILES:
    case ID_EXPLORER_INSERT_LIVE_FOLDER:
        return r && r->m_bFolder;
    case ID_EXPLORER_REMOVE:
        return currentItem() != nullptr;
    case ID_EXPLORER_RENAME:
    case ID_EXPLORER_GB_TO_BIG5:
    case ID_EXPLORER_BIG5_TO_GB:
    case ID_EXPLORER_REFRESH:
    case ID_EXPLORER_PROPERTIES:
        return true;
    default:
        return false;
    }
}

void DatabaseView::RunCommand(int id) {
    // Every path into a command is gated here, including keys and outside callers. A menu entry
    // enabled on a node without a record therefore still does nothing.
    if (!IsCommandEnabled(id))
        return;
    switch (id) {
    case ID_EXPLORER_OPEN:
        OpenItem(currentItem());
        break;
    case ID_EXPLORER_NEW_FOLDER:
        OnNewFolder();
        break;
    case ID_EXPLORER_ADD_FILES:
        OnAddFiles();
        break;
    case ID_EXPLORER_INSERT_LIVE_FOLDER:
        OnInsertLiveFolder();
        break;
    case ID_EXPLORER_RENAME:
        OnRename();
        break;
    case ID_EXPLORER_GB_TO_BIG5:
        OnConvert(false);
        break;
    case ID_EXPLORER_BIG5_TO_GB:
        OnConvert(true);
        break;
    case ID_EXPLORER_REMOVE:
        OnRemove();
        break;
    case ID_EXPLORER_REFRESH:
        Refresh();
        break;
    case ID_EXPLORER_PROPERTIES:
        OnProperties();
        break;
    default:
        break;
    }
}

QMenu* DatabaseView::CreateContextMenu(QTreeWidgetItem* item) {
    auto* menu = new QMenu(this);
    const auto* r = ItemRecord<CItemFileObj>(item);
    // When the node has no record, or there is no node, both flags are false. The folder commands
    // are then enabled in the menu, and Open is too.
    const bool folder = r && r->m_bFolder, file = r && !r->m_bFolder;
    auto add = [&](const char* text, int id, bool enabled) {
        QAction* a = menu->addAction(QString::fromLatin1(text));
        a->setData(id);
        a->setEnabled(enabled);
        // Run once the menu is closed and gone: the command's dialogs and refills must
        // not run inside the menu's own signal.
        connect(
            a, &QAction::triggered, this, [this, id] { RunCommand(id); }, Qt::QueuedConnection);
        return a;
    };
    add("&New Folder...", ID_EXPLORER_NEW_FOLDER, !file);
    add("&Add Files to Folder...", ID_EXPLORER_ADD_FILES, !file);
    add("&Insert files from Live Folder into Project...", ID_EXPLORER_INSERT_LIVE_FOLDER, !file)
        ->setStatusTip(QStringLiteral("Insert files from Live Folder into Project"));
    menu->addSeparator();
    add("&Open", ID_EXPLORER_OPEN, !folder);
    add("&Rename...", ID_EXPLORER_RENAME, true);
    menu->addSeparator();
    add("Convert Code From &GB to Big5", ID_EXPLORER_GB_TO_BIG5, true);
    add("Convert Code From &Big5 to GB", ID_EXPLORER_BIG5_TO_GB, true);
    menu->addSeparator();
    add("&Remove", ID_EXPLORER_REMOVE, true);
    QAction* refresh = add("Refre&sh", ID_EXPLORER_REFRESH, true);
    refresh->setStatusTip(QStringLiteral("Refresh output files"));
    refresh->setToolTip(QStringLiteral("Refresh"));
    menu->addSeparator();
    QAction* props = add("Properties", ID_EXPLORER_PROPERTIES, true);
    props->setStatusTip(QStringLiteral("Project Settings"));
    props->setToolTip(QStringLiteral("File Properties"));
    return menu;
}

void DatabaseView::contextMenuEvent(QContextMenuEvent* e) {
    QTreeWidgetItem* item = itemAt(e->pos());
    // The flag tells PopUpNodeMenu whether the clicked node has a record. When PopUpNodeMenu does
    // not handle the event, the base class gets it.
    if (!PopUpNodeMenu(this, e, ItemRecord<CItemFileObj>(item) != nullptr,
                       [this](QTreeWidgetItem* node) { return CreateContextMenu(node); }))
        QTreeWidget::contextMenuEvent(e);
}

void DatabaseView::keyPressEvent(QKeyEvent* e) {
    // Keys that HandleOpenRemoveKeys handles run through RunCommand, so they follow the same
    // enabling rules as the menu.
    if (!HandleOpenRemoveKeys(e, [this](int id) { RunCommand(id); }))
        QTreeWidget::keyPressEvent(e);
}

void DatabaseView::OnNewFolder() {
    QTreeWidgetItem* node = currentItem();
    const auto* r = ItemRecord<CItemFileObj>(node);
    if (!r || !r->m_bFolder)
        return;
    CNewFolderDlg dlg(this);
    dlg.m_strParentFolder = FromPath(EnsureTrailingSlash(r->m_strPath));
    // The modal dialog runs its own event loop, during which the tree may be refilled. A refill
    // frees both the node and the records, so r is used only after TreeHoldsItem confirms the node
    // is still there.
    if (dlg.exec() != QDialog::Accepted || !TreeHoldsItem(this, node))
        return;
    AddFolderNode(node, dlg.m_strFolderName,
                  EnsureTrailingSlash(r->m_strPath) + ToPath(dlg.m_strFolderName));
    CWaitCursor wait;
    // The new node is added as the last child, then sorted into place without regard to case.
    SortChildrenNoCase(node);
}

void DatabaseView::OnAddFiles() {
    QTreeWidgetItem* node = currentItem();
    const auto* r = ItemRecord<CItemFileObj>(node);
    if (!r || !r->m_bFolder)
        return;
    QFileDialog dlg(this, QStringLiteral("Open"));
    dlg.setFileMode(QFileDialog::ExistingFiles);
    dlg.setNameFilters(QtFilters(kAddFilesFilter));
    // The dialog is made 120 pixels taller than its size hint.
    dlg.resize(dlg.sizeHint() + QSize(0, 120));
    if (dlg.exec() != QDialog::Accepted || !TreeHoldsItem(this, node))
        return;
    AddFilesChosen(node, dlg.selectedFiles());
}

void DatabaseView::AddFilesChosen(QTreeWidgetItem* node, const QStringList& files) {
    const auto* r = ItemRecord<CItemFileObj>(node);
    if (!r || !r->m_bFolder)
        return;
    // The path is copied because each copy may show an overwrite prompt, during which the node and
    // its record can be freed. The TreeHoldsItem check after every file stops the loop in that
    // case.
    const std::string folder = r->m_strPath;
    for (const QString& file : files) {
        CopyToFolderResult result = CopyFileToFolder(FromPath(folder), file);
        if (!TreeHoldsItem(this, node))
            return;
        const QString name = QFileInfo(file).fileName();
        // A file that was there already has its node; declining the overwrite adds none.
        if (result == CopyToFolderResult::Declined || result == CopyToFolderResult::Overwritten) {
            bool shown = false;
            for (int i = 0; i < node->childCount() && !shown; ++i)
                shown = node->child(i)->text(0) == name;
            if (shown)
                continue;
        }
        // Every added file gets the page icon, whatever its extension.
        AddFileNode(node, EnsureTrailingSlash(folder) + ToPath(name), OUTPUT_IMAGE_PAGE);
    }
    SortChildrenNoCase(node);
}

void DatabaseView::OnInsertLiveFolder() {
    QTreeWidgetItem* node = currentItem();
    const auto* r = ItemRecord<CItemFileObj>(node);
    if (!r || !r->m_bFolder)
        return;
    // The target is copied before the dialogs, which may outlast the node and its record.
    const std::string target = r->m_strPath;
    CAutoGenHelpDlg choose(this);
    choose.m_strLocation = FromPath(target);
    choose.m_strSource.clear();
    choose.m_bSubfolders = true;
    if (choose.exec() != QDialog::Accepted)
        return;
    // No source folder means nothing to copy (an empty path would name the current folder).
    if (!choose.m_strSource.isEmpty()) {
        CAddFolderProressDlg copy(this);
        copy.m_strSource = choose.m_strSource;
        copy.m_strTarget = FromPath(target);
        copy.m_bSubfolders = choose.m_bSubfolders;
        copy.exec();
    }
    // The folder is rebuilt from disk whenever the dialog is accepted, even when nothing was
    // copied, so changes made outside the program also show up.
    if (TreeHoldsItem(this, node))
        RebuildFolderNode(node, node->text(0), target);
}

void DatabaseView::OnRename() {
    QTreeWidgetItem* node = currentItem();
    auto* r = ItemRecord<CItemFileObj>(node);
    const auto* p = ItemRecord<CItemFileObj>(node ? node->parent() : nullptr);
    // A parent record is required. This rules out nodes without a record and the "HTML Files"
    // folder, whose parent, the root, has none.
    if (!r || !p)
        return;
    CReNameFileDlg dlg(this);
    dlg.m_strCurrentName = node->text(0);
    dlg.m_strNewName = node->text(0);
    if (dlg.exec() != QDialog::Accepted || !TreeHoldsItem(this, node) ||
        dlg.m_strNewName == node->text(0))
        return;
    const QString name = dlg.m_strNewName;
    // A folder's record path has no trailing slash, so it is built from the parent's path instead.
    // For example, a parent "/p/En/Htmls/" and the name "sub" give "/p/En/Htmls/sub".
    const std::string to = r->m_bFolder ? EnsureTrailingSlash(p->m_strPath) + ToPath(name)
                                        : FolderOf(r->m_strPath) + ToPath(name);
    std::string why;
    if (!RenameEntry(r->m_strPath, to, why)) {
        AppMessageBox(tr("\"%1\" could not be renamed to \"%2\": %3")
                          .arg(node->text(0), name, FromBytes(why)),
                      MB_ICONINFORMATION, this);
        return;
    }
    if (r->m_bFolder) {
        // A renamed folder is rebuilt from disk because every descendant record still holds the
        // old path. Only a file's record and text are updated in place, and that file is not
        // re-sorted.
        RebuildFolderNode(node, name, to);
        return;
    }
    r->m_strPath = to;
    node->setText(0, name);
}

// bToGb is true for the Big5-to-GB command. The file's new path comes back from ConvertFileCode,
// and the node is renamed from that path.
void DatabaseView::OnConvert(bool bToGb) {
    QTreeWidgetItem* node = currentItem();
    auto* r = ItemRecord<CItemFileObj>(node);
    const auto* p = ItemRecord<CItemFileObj>(node ? node->parent() : nullptr);
    if (!r || !p)
        return;
    // A file that IsConvertiblePage rejects is skipped without a message; folders are always
    // offered.
    if (!r->m_bFolder && !IsConvertiblePage(r->m_strPath))
        return;
    const QString question = QString::fromLatin1(bToGb ? kConvertToGbText : kConvertToBig5Text);
    if (AppMessageBox(question, MB_YESNO | MB_ICONINFORMATION, this) != IDYES ||
        !TreeHoldsItem(this, node))
        return;
    if (!r->m_bFolder) {
        CConvertReport report;
        CWaitCursor wait;
        r->m_strPath = ConvertFileCode(r->m_strPath, bToGb, report);
        node->setText(0, FromPath(FileNameOf(r->m_strPath)));
        return;
    }
    const std::string folder = r->m_strPath;
    {
        CAddFolderProressDlg work(this);
        CMainFrame* frame = m_app.MainFrame();
        const std::string bytes = folder;
        // The job captures a copy of the path and the flag by value, so it never touches the node
        // or record while it runs. The conversion report is discarded.
        work.SetJob(
            [bytes, bToGb](StatusSink& status, Progress& progress, const CancelToken& cancel) {
                CConvertReport report;
                status.SetStatusText(bytes);
                ConvertFolderCode(bytes, bToGb, report, progress, &cancel);
            },
            frame ? frame->StatusBar() : nullptr);
        work.exec();
    }
    if (!TreeHoldsItem(this, node))
        return;
    std::string trimmed = folder;
    // Trailing slashes are stripped so that FileNameOf gives the last part: "/p/En/Htmls/sub/"
    // becomes "sub". A lone "/" is kept.
    while (trimmed.size() > 1 && trimmed.back() == '/')
        trimmed.pop_back();
    RebuildFolderNode(node, FromPath(FileNameOf(trimmed)), folder);
}

void DatabaseView::OnRemove() {
    QTreeWidgetItem* node = currentItem();
    const auto* r = ItemRecord<CItemFileObj>(node);
    const auto* p = ItemRecord<CItemFileObj>(node ? node->parent() : nullptr);
    if (!r)
        return;
    // A node with a record but no parent record can only be the "HTML Files" folder.
    if (!p) {
        // The output folder itself stays; say so rather than do nothing.
        AppMessageBox(
            tr("\"%1\" is the project's output folder and cannot be removed.").arg(node->text(0)),
            MB_ICONINFORMATION, this);
        return;
    }
    if (AppMessageBox(RemoveQuestion(node->text(0), r->m_bFolder), MB_YESNO | MB_ICONINFORMATION,
                      this) != IDYES ||
        !TreeHoldsItem(this, node))
        return;
    const std::string path = r->m_strPath;
    bool removed;
    if (r->m_bFolder) {
        // If the entry has already gone from the disk, the node is left in place with no message.
        if (!FolderExists(path))
            return;
        GWExtFileSystem fs;
        CWaitCursor wait;
        removed = fs.DeleteFolderTree(path, NoStatus(), true);
    } else {
        if (!PathExists(path))
            return;
        removed = ::unlink(path.c_str()) == 0;
    }
    if (!removed) {
        AppMessageBox(QString::fromLatin1(kRemoveFailedText), MB_ICONINFORMATION, this);
        return;
    }
    // Deleting the item also removes its child nodes. Their records stay in m_lstItems until the
    // next FillTree.
    delete node;
}

void DatabaseView::OnProperties() {
    // Any node with a record, file or folder, opens the properties dialog with its full path.
    const auto* r = ItemRecord<CItemFileObj>(currentItem());
    if (!r)
        return;
    CPropDlgMain dlg(FromPath(r->m_strPath), this);
    dlg.exec();
}

} // namespace tolvane::gui
