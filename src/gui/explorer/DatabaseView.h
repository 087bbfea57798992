#pragma once
// The "Output" tree: the documentation of the current output language (pages, diagram
// images, help files) and a small file manager over it.
#include <QStringList>
#include <QTreeWidget>
#include <memory>
#include <string>
#include <vector>

class QMenu;

namespace tolvane::gui {

class CSarnithApp;

// The record behind an output-tree node.
struct CItemFileObj {
    std::string m_strPath; // full path of the file or folder, as the file system spells it
    bool m_bFolder = false;
};

// Said when a removal failed (the item stays).
inline constexpr const char* kRemoveFailedText = "The item could not be removed.";
inline constexpr int kConvertToBig5Msg = 208;
inline constexpr const char* kConvertToBig5Text =
    "Are you sure you want to convert the selection folder or file to Big5?";
inline constexpr int kConvertToGbMsg = 209;
inline constexpr const char* kConvertToGbText =
    "Are you sure you want to convert the selection folder or file to GB?";
inline constexpr const char* kAddFilesFilter =
    "Html Files (.htm;.html|*.htm;*.html|All Files (*.*)|*.*||";

class DatabaseView : public QTreeWidget {
    Q_OBJECT
public:
    explicit DatabaseView(CSarnithApp& app, QWidget* parent = nullptr);
    void Refresh();
    void FillTree();
    void FillFolderNode(const std::string& folder, QTreeWidgetItem* node);
    void AddSubfolders(const std::string& folder, QTreeWidgetItem* node);
    static bool IsPictureExtension(const QString& ext);

    QMenu* CreateContextMenu(QTreeWidgetItem* item);
    void RunCommand(int id);
    bool IsCommandEnabled(int id) const;

    // The commands' steps after their dialogs, for callers that already hold the choice.
    void AddFilesChosen(QTreeWidgetItem* folderNode, const QStringList& files);
    void OpenItem(QTreeWidgetItem* item);

    std::vector<std::unique_ptr<CItemFileObj>> m_lstItems;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;

private:
    QTreeWidgetItem* AddFileNode(QTreeWidgetItem* parent, const std::string& path, int image);
    QTreeWidgetItem* AddFolderNode(QTreeWidgetItem* parent, const QString& text,
                                   const std::string& path);
    void AddFolderFiles(const std::string& folder, const std::vector<std::string>& files,
                        QTreeWidgetItem* node);
    // A folder's files, then its subfolders with theirs, recursively.
    void AddFolderTree(const std::string& folder, QTreeWidgetItem* node);
    // Replaces a folder node by a fresh one, as the parent's last child, filled from disk.
    QTreeWidgetItem* RebuildFolderNode(QTreeWidgetItem* node, const QString& text,
                                       const std::string& path);
    void OnNewFolder();
    void OnAddFiles();
    void OnInsertLiveFolder();
    void OnRename();
    void OnConvert(bool bToGb);
    void OnRemove();
    void OnProperties();

    CSarnithApp& m_app;
};

} // namespace tolvane::gui
