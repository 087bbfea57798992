#pragma once
// What the four explorer trees share: the node roles (item data, image index, record),
// the pictures of their image lists, their fonts and the case-blind sort of node texts.
#include <QElapsedTimer>
#include <QIcon>
#include <QTreeWidget>
#include <functional>

class QContextMenuEvent;
class QKeyEvent;
class QMenu;

#include "platform/Progress.h"

namespace tolvane::gui {

class CSarnithApp;

enum ExplorerRole : int {
    kItemDataRole = Qt::UserRole,  // the node's small code (0 when it has none)
    kImageRole = Qt::UserRole + 1, // the image index of its tree's image list
    kRecordRole = Qt::UserRole + 2 // the node record owned by the view, or none
};

// The image lists: one picture per image index of each tree.
enum class ImageList { File, Class, Output };
QIcon ExplorerImage(ImageList list, int index);

// Image indices.
enum : int {
    FILE_IMAGE_FOLDER = 0,
    FILE_IMAGE_FOLDER_OPEN = 1,
    FILE_IMAGE_FILE = 2,
    FILE_IMAGE_ROOT = 4,
    CLASS_IMAGE_ROOT = 0,
    CLASS_IMAGE_CLASS = 3,
    CLASS_IMAGE_FUNCTION_PUBLIC = 4,
    CLASS_IMAGE_FUNCTION_PROTECTED = 5,
    CLASS_IMAGE_FUNCTION_PRIVATE = 6,
    CLASS_IMAGE_VARIABLE_PUBLIC = 7,
    CLASS_IMAGE_VARIABLE_PROTECTED = 8,
    CLASS_IMAGE_VARIABLE_PRIVATE = 9,
    OUTPUT_IMAGE_ROOT = 0,
    OUTPUT_IMAGE_CHM = 1,
    OUTPUT_IMAGE_PAGE = 3,
    OUTPUT_IMAGE_FOLDER = 4,
    OUTPUT_IMAGE_OTHER = 5,
    OUTPUT_IMAGE_HHC = 6,
    OUTPUT_IMAGE_HHK = 7,
    OUTPUT_IMAGE_HHP = 8,
    OUTPUT_IMAGE_PICTURE = 9,
    OUTPUT_IMAGE_DOC_FILE = 10,
};

// A node with its text, image and item data; `selectedImage` differs only for folders.
QTreeWidgetItem* MakeNode(ImageList list, const QString& text, int image, int data = 0,
                          int selectedImage = -1);
inline int ItemData(const QTreeWidgetItem* item) {
    return item ? item->data(0, kItemDataRole).toInt() : 0;
}
inline int ItemImage(const QTreeWidgetItem* item) {
    return item ? item->data(0, kImageRole).toInt() : -1;
}
template <class T> T* ItemRecord(const QTreeWidgetItem* item) {
    return item ? static_cast<T*>(item->data(0, kRecordRole).value<void*>()) : nullptr;
}
inline void SetItemRecord(QTreeWidgetItem* item, void* record) {
    item->setData(0, kRecordRole, QVariant::fromValue(record));
}

// Ascending by text without regard to letter case, at every level below `node`.
void SortChildrenNoCase(QTreeWidgetItem* node);
// The same order for nodes not yet in a tree (sorting before insertion is far cheaper).
void SortNodesNoCase(QList<QTreeWidgetItem*>& nodes);

// A node text from the project's code page; plain ASCII (nearly every name) skips the
// converter, which costs more than the node itself.
QString NodeText(const std::string& bytes, int language);

// The tree look all four share: lines, buttons, no header, the explorer fonts (top-level
// nodes bold).
void SetUpExplorerTree(QTreeWidget* tree);
void MakeTopLevelBold(QTreeWidgetItem* item);

// The context menu and the keys the File and Output trees share: a right click on a node with
// a record pops up `makeMenu`'s menu for it (others get the default), Enter and Delete run
// the explorer's Open and Remove commands through `run`. False: not handled.
bool PopUpNodeMenu(QTreeWidget* tree, QContextMenuEvent* e, bool hasRecord,
                   const std::function<QMenu*(QTreeWidgetItem*)>& makeMenu);
bool HandleOpenRemoveKeys(QKeyEvent* e, const std::function<void(int)>& run);
// Whether `item` is still a node of `tree` (compared by address, never dereferenced): a
// command checks it after each dialog, since a refill may have replaced the node meanwhile.
bool TreeHoldsItem(const QTreeWidget* tree, const QTreeWidgetItem* item);

// The main frame's status bar as a progress display (none without a frame).
Progress& StatusBarProgress(CSarnithApp& app);

// The status bar's progress during a fill: shown at once, advanced a few times a second
// (each repaint costs more than many nodes), and removed at the end however the fill ends.
class FillProgress {
public:
    FillProgress(Progress& progress, const char* label, int range);
    ~FillProgress();
    void Step(int pos);

private:
    Progress& m_progress;
    QElapsedTimer m_timer;
};

} // namespace tolvane::gui
