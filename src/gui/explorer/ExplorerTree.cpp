/*
 * Draws the explorer icons in code and provides the helpers that the explorer trees share.
 * ExplorerImage turns a list and index into a Picture description through PictureOf, paints it
 * once with PaintImage and caches the icon. MakeNode stores the image index and item data in the
 * header's roles and sets that icon, pairing a second picture for the selected state when one is
 * given. The sort helpers order node texts without regard to case, and FillProgress limits how
 * often the status bar is updated during a fill. The menu, key and membership helpers let the
 * views share right-click handling, Enter/Delete handling and the check that a node still exists
 * after a dialog.
 */
#include "explorer/ExplorerTree.h"

#include <QContextMenuEvent>
#include <QHash>
#include <QKeyEvent>
#include <QMenu>
#include <QHeaderView>
#include <QPainter>
#include <QPainterPath>
#include <QTreeWidgetItemIterator>
#include <algorithm>

#include "app/Commands.h"
#include "app/Desktop.h"
#include "app/MainFrame.h"
#include "app/SarnithApp.h"
#include "app/StatusBar.h"

namespace tolvane::gui {

namespace {

// The outlines PaintImage can draw; Lines is drawn as a Page with three ruled lines inside.
enum class Shape { Folder, OpenFolder, Page, Root, Box, Diamond, Bar, Book, Picture, Lines };

// One icon's description: the outline, its fill colour, and letters drawn centred on top; an empty
// letters string draws no text.
struct Picture {
    Shape shape;
    QColor color;
    const char* letters;
};

// The list must be given because indices overlap between lists (File folder and Class root are
// both 0). Each list has its own fallback for other indices: File gives the blue "P" square, which
// is how FILE_IMAGE_ROOT (4) is drawn; Class gives a grey box; Output gives a plain page.
Picture PictureOf(ImageList list, int index) {
    const QColor folder(0xe8, 0xc0, 0x50), page(0xf4, 0xf4, 0xf4), blue(0x3c, 0x7d, 0xc4);
    const QColor pub(0x2e, 0x9a, 0x4a), prot(0xd0, 0x9a, 0x20), priv(0xc0, 0x40, 0x40);
    switch (list) {
    case ImageList::File:
        switch (index) {
        case FILE_IMAGE_FOLDER:
            return {Shape::Folder, folder, ""};
        case FILE_IMAGE_FOLDER_OPEN:
            return {Shape::OpenFolder, folder, ""};
        case FILE_IMAGE_FILE:
            return {Shape::Page, page, ""};
        default:
            return {Shape::Root, blue, "P"};
        }
    case ImageList::Class:
        switch (index) {
        case CLASS_IMAGE_ROOT:
            return {Shape::Root, blue, "P"};
        case CLASS_IMAGE_CLASS:
            return {Shape::Box, QColor(0x8a, 0x5a, 0x9a), ""};
        case CLASS_IMAGE_FUNCTION_PUBLIC:
            return {Shape::Diamond, pub, ""};
        case CLASS_IMAGE_FUNCTION_PROTECTED:
            return {Shape::Diamond, prot, ""};
        case CLASS_IMAGE_FUNCTION_PRIVATE:
            return {Shape::Diamond, priv, ""};
        case CLASS_IMAGE_VARIABLE_PUBLIC:
            return {Shape::Bar, pub, ""};
        case CLASS_IMAGE_VARIABLE_PROTECTED:
            return {Shape::Bar, prot, ""};
        case CLASS_IMAGE_VARIABLE_PRIVATE:
            return {Shape::Bar, priv, ""};
        default:
            return {Shape::Box, Qt::gray, ""};
        }
    case ImageList::Output:
        switch (index) {
        case OUTPUT_IMAGE_ROOT:
            return {Shape::Root, QColor(0xb0, 0x40, 0x40), "D"};
        case OUTPUT_IMAGE_CHM:
            return {Shape::Book, blue, "?"};
        case OUTPUT_IMAGE_PAGE:
            return {Shape::Page, page, "e"};
        case OUTPUT_IMAGE_FOLDER:
            return {Shape::Folder, folder, ""};
        case OUTPUT_IMAGE_OTHER:
            return {Shape::Page, QColor(0xdd, 0xdd, 0xdd), ""};
        case OUTPUT_IMAGE_HHC:
            return {Shape::Lines, page, "C"};
        case OUTPUT_IMAGE_HHK:
            return {Shape::Lines, page, "K"};
        case OUTPUT_IMAGE_HHP:
            return {Shape::Lines, page, "P"};
        case OUTPUT_IMAGE_PICTURE:
            return {Shape::Picture, QColor(0x7d, 0xb4, 0xe0), ""};
        default:
            return {Shape::Page, page, ""};
        }
    }
    // Reached only for an ImageList value outside the three enumerators.
    return {Shape::Page, page, ""};
}

// Outline coordinates end in .5 so that one-pixel antialiased lines fall on pixel centres. The
// edge colour is the fill darkened by a factor of 1.7.
QIcon PaintImage(const Picture& pic) {
    // 23 x 20 like the image lists' cells; the picture sits in a 16-pixel square.
    QPixmap pm(23, 20);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor edge = pic.color.darker(170);
    p.setPen(edge);
    p.setBrush(pic.color);
    switch (pic.shape) {
    case Shape::Folder:
        p.drawRect(QRectF(3.5, 4.5, 6, 2));
        p.drawRect(QRectF(3.5, 6.5, 15, 10));
        break;
    case Shape::OpenFolder:
        p.drawRect(QRectF(3.5, 4.5, 6, 2));
        p.drawRect(QRectF(3.5, 6.5, 13, 10));
        p.setBrush(pic.color.lighter(120));
        p.drawPolygon(QPolygonF({{5.5, 9.5}, {20.5, 9.5}, {17.5, 16.5}, {3.5, 16.5}}));
        break;
    case Shape::Page:
    case Shape::Lines: {
        QPainterPath path;
        path.moveTo(6.5, 2.5);
        path.lineTo(14.5, 2.5);
        path.lineTo(17.5, 5.5);
        path.lineTo(17.5, 17.5);
        path.lineTo(6.5, 17.5);
        path.closeSubpath();
        // Pages get a fixed grey outline instead of the darkened fill, so a near-white page still
        // shows a visible edge.
        p.setPen(QColor(0x50, 0x50, 0x50));
        p.drawPath(path);
        // Three lines, three pixels apart, at y 6.5, 9.5 and 12.5.
        if (pic.shape == Shape::Lines)
            for (int i = 0; i < 3; ++i)
                p.drawLine(QPointF(8.5, 6.5 + 3 * i), QPointF(15.5, 6.5 + 3 * i));
        break;
    }
    case Shape::Root:
        p.drawRoundedRect(QRectF(3.5, 2.5, 15, 15), 3, 3);
        break;
    case Shape::Box:
        p.drawRect(QRectF(4.5, 5.5, 13, 9));
        p.drawLine(QPointF(4.5, 9.5), QPointF(17.5, 9.5));
        break;
    case Shape::Diamond:
        p.drawPolygon(QPolygonF({{11, 3.5}, {17.5, 10}, {11, 16.5}, {4.5, 10}}));
        break;
    case Shape::Bar:
        p.drawRect(QRectF(4.5, 7.5, 13, 5));
        break;
    case Shape::Book:
        p.drawRect(QRectF(5.5, 3.5, 12, 14));
        p.setPen(Qt::white);
        p.drawLine(QPointF(7.5, 4), QPointF(7.5, 17));
        break;
    case Shape::Picture:
        p.drawRect(QRectF(3.5, 4.5, 16, 12));
        p.setBrush(QColor(0x4a, 0x9a, 0x4a));
        p.drawPolygon(QPolygonF({{4, 16}, {10, 9}, {14, 13}, {16, 11}, {19, 16}}));
        break;
    }
    if (*pic.letters) {
        QFont f = p.font();
        f.setPixelSize(9);
        f.setBold(true);
        p.setFont(f);
        // A lightness above 160 (out of 255) gets dark text. Example: the page grey f4f4f4 is
        // light, so its "e" is drawn dark. The blue 3c7dc4 has lightness (196+60)/2 = 128, so its
        // "P" is white.
        const bool light = pic.color.lightness() > 160;
        p.setPen(light ? QColor(0x30, 0x30, 0x30) : QColor(Qt::white));
        p.drawText(QRect(3, 2, 16, 16), Qt::AlignCenter, QString::fromLatin1(pic.letters));
    }
    return QIcon(pm);
}

} // namespace

// Function-local cache filled on the first request for each key. The key is list*100+index, so
// Output (2) index 9 becomes 209. Keys stay distinct only while indices are below 100.
QIcon ExplorerImage(ImageList list, int index) {
    static QHash<int, QIcon> cache;
    const int key = static_cast<int>(list) * 100 + index;
    auto it = cache.find(key);
    if (it == cache.end())
        it = cache.insert(key, PaintImage(PictureOf(list, index)));
    return *it;
}

QTreeWidgetItem* MakeNode(ImageList list, const QString& text, int image, int data,
                          int selectedImage) {
    // The caller owns the returned item until it is added to a tree or another node.
    auto* item = new QTreeWidgetItem(QStringList(text));
    item->setData(0, kImageRole, image);
    // A data value of 0 is not stored; ItemData returns 0 for a missing value anyway.
    if (data)
        item->setData(0, kItemDataRole, data);
    QIcon icon = ExplorerImage(list, image);
    // The default of -1, or a selected image equal to the normal one, leaves a single-state icon.
    if (selectedImage >= 0 && selectedImage != image) {
        // Folder nodes show the open folder while selected.
        QIcon both;
        both.addPixmap(icon.pixmap(23, 20), QIcon::Normal);
        both.addPixmap(ExplorerImage(list, selectedImage).pixmap(23, 20), QIcon::Selected);
        icon = both;
    }
    item->setIcon(0, icon);
    return item;
}

// Any byte of 0x80 or above sends the whole text through the code page converter. Pure ASCII is
// decoded as Latin-1, which gives the same characters.
QString NodeText(const std::string& bytes, int language) {
    for (unsigned char c : bytes)
        if (c >= 0x80)
            return FromCodePage(bytes, language);
    return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

// The stable sort keeps listing order among names that are equal without regard to case, such as
// "Readme.h" and "README.h".
void SortNodesNoCase(QList<QTreeWidgetItem*>& nodes) {
    std::stable_sort(nodes.begin(), nodes.end(), [](QTreeWidgetItem* a, QTreeWidgetItem* b) {
        return a->text(0).compare(b->text(0), Qt::CaseInsensitive) < 0;
    });
}

// All children are detached, sorted, and sorted recursively before being reattached, so the whole
// subtree is reordered. A null node or a leaf returns at once.
void SortChildrenNoCase(QTreeWidgetItem* node) {
    if (!node || node->childCount() == 0)
        return;
    QList<QTreeWidgetItem*> children = node->takeChildren();
    SortNodesNoCase(children);
    for (QTreeWidgetItem* c : children)
        SortChildrenNoCase(c);
    node->addChildren(children);
}

void SetUpExplorerTree(QTreeWidget* tree) {
    tree->setHeaderHidden(true);
    tree->setColumnCount(1);
    tree->setRootIsDecorated(true);
    tree->setUniformRowHeights(true);
    tree->setIconSize(QSize(23, 20));
    tree->setSelectionMode(QAbstractItemView::SingleSelection);
    tree->setExpandsOnDoubleClick(true);
    tree->setContextMenuPolicy(Qt::DefaultContextMenu);
    QFont f = EditorFont();
    // Weight 550 lies between Normal (400) and Bold (700); only top-level nodes are made fully
    // bold.
    f.setWeight(QFont::Weight(550));
    tree->setFont(f);
}

Progress& StatusBarProgress(CSarnithApp& app) {
    if (CMainFrame* frame = app.MainFrame())
        return *frame->StatusBar();
    // Without a main frame, progress goes to the NoProgress() object.
    return NoProgress();
}

FillProgress::FillProgress(Progress& progress, const char* label, int range)
    : m_progress(progress) {
    // A range of zero or less is raised to 1, so Begin always gets a non-empty range.
    m_progress.Begin(label, range > 0 ? range : 1);
    m_timer.start();
}

FillProgress::~FillProgress() {
    m_progress.End();
}

void FillProgress::Step(int pos) {
    // At most one update every 40 ms. Steps in between are dropped, including any within 40 ms of
    // construction, so the last position may never be shown before End.
    if (m_timer.elapsed() < 40)
        return;
    m_timer.restart();
    m_progress.SetPos(pos);
}

void MakeTopLevelBold(QTreeWidgetItem* item) {
    // A node not yet in a tree takes EditorFont, without the tree's 550 weight, before being made
    // bold.
    QFont f = item->treeWidget() ? item->treeWidget()->font() : EditorFont();
    f.setWeight(QFont::Bold);
    item->setFont(0, f);
}

bool PopUpNodeMenu(QTreeWidget* tree, QContextMenuEvent* e, bool hasRecord,
                   const std::function<QMenu*(QTreeWidgetItem*)>& makeMenu) {
    QTreeWidgetItem* item = tree->itemAt(e->pos());
    // Returns false so the caller runs the default handling: either no node is under the pointer,
    // or the caller says it has no record.
    if (!item || !hasRecord)
        return false;
    // The command acts on the node under the pointer.
    tree->setCurrentItem(item);
    QMenu* menu = makeMenu(item);
    // The menu deletes itself when closed. popup() does not block, so this returns true while the
    // menu is still showing.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(e->globalPos());
    return true;
}

bool TreeHoldsItem(const QTreeWidget* tree, const QTreeWidgetItem* item) {
    if (!tree || !item)
        return false;
    // Walks every node of the tree, so the cost grows with the tree's size; const_cast is needed
    // because the iterator takes a non-const tree.
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(tree)); *it; ++it)
        if (*it == item)
            return true;
    return false;
}

bool HandleOpenRemoveKeys(QKeyEvent* e, const std::function<void(int)>& run) {
    // Both the main Return key and the keypad Enter key map to Open.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        run(ID_EXPLORER_OPEN);
        return true;
    }
    if (e->key() == Qt::Key_Delete) {
        run(ID_EXPLORER_REMOVE);
        return true;
    }
    return false;
}

} // namespace tolvane::gui
