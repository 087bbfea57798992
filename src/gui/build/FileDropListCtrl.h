#pragma once
// A list into which files and folders are dragged from a file manager. The mode says what it
// takes: files, folders, duplicates, only one extension, or a callback instead of an entry.
#include <QListWidget>
#include <functional>

namespace tolvane::gui {

class CFileDropListCtrl : public QListWidget {
    Q_OBJECT
public:
    enum DropMode : int {
        DL_ACCEPT_FILES = 0x01,
        DL_ACCEPT_FOLDERS = 0x02,
        DL_ALLOW_DUPLICATES = 0x04,
        DL_FILTER_EXTENSION = 0x10,
        DL_USE_CALLBACK = 0x20,
    };
    enum PathKind : int { DL_FOLDER_TYPE = 64, DL_FILE_TYPE = 128 };
    using Callback = std::function<void(CFileDropListCtrl* control, const QString& path, int kind)>;

    explicit CFileDropListCtrl(QWidget* parent = nullptr);

    // False (nothing changed) when the mode asks for a callback and none is given.
    bool SetDropMode(int mode, const QString& filterExt = QString(), Callback callback = {});
    int DropMode() const { return m_nDropMode; }
    // Inserts the path on top; -1 for a duplicate unless duplicates are allowed.
    virtual int InsertPathItem(const QString& path);
    // What a drop does with its paths (links resolved, each path checked against the mode).
    void HandleDroppedPaths(const QStringList& paths);

protected:
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragMoveEvent(QDragMoveEvent* e) override;
    void dropEvent(QDropEvent* e) override;

private:
    int m_nDropMode = DL_ACCEPT_FILES | DL_ACCEPT_FOLDERS;
    QString m_strFilterExt; // with its dot
    Callback m_pfnCallback;
};

} // namespace tolvane::gui
