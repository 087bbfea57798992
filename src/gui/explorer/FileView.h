#pragma once
// The "File" tree: the project's "Source Files" and "Header Files" with open, remove and the
// three import commands. Header nodes drag as an #include line.
#include <QPoint>
#include <QTreeWidget>
#include <functional>

class QMenu;

namespace tolvane::gui {

class CSarnithApp;

// Node data of the file tree.
enum : int { FILE_DATA_FOLDER = 1000, FILE_DATA_SOURCE = 2000, FILE_DATA_HEADER = 3000 };

// The text a header node drags into an editor.
QString IncludeDragText(const QString& headerName);

class FileView : public QTreeWidget {
    Q_OBJECT
public:
    explicit FileView(CSarnithApp& app, QWidget* parent = nullptr);
    void Refresh();
    void FillTree();

    // The context menu over `item` (the one a right click opens).
    QMenu* CreateContextMenu(QTreeWidgetItem* item);
    void RunCommand(int id);
    bool IsCommandEnabled(int id) const;
    void OpenItem(QTreeWidgetItem* item);
    void RemoveItem(QTreeWidgetItem* item);

    // Called after a removed header was rescanned (the class trees refill).
    std::function<void()> m_fnHeadersChanged;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    CSarnithApp& m_app;
    QPoint m_ptPress;
    QTreeWidgetItem* m_pDragItem = nullptr;
};

} // namespace tolvane::gui
