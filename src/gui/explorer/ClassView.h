#pragma once
// The "Class" tree (every class with its variables and functions) and the "Hier" tree (the
// class hierarchy from the root classes down). Double-clicking a node opens the header or
// source file at the declaration.
#include <QTreeWidget>
#include <memory>
#include <string>
#include <vector>

namespace tolvane::gui {

class CSarnithApp;

// What a class-tree node opens: copies of the model's texts, so it stays valid across scans.
struct CFindItemObj {
    // KIND_NAMESPACE and KIND_DECLARATION (a free function, enum, alias, variable or macro)
    // come only from the clang scanner's records.
    enum Kind : int {
        KIND_CLASS = 1000,
        KIND_FUNCTION = 1001,
        KIND_VARIABLE = 1002,
        KIND_NAMESPACE = 1003,
        KIND_DECLARATION = 1004
    };
    std::string m_strFind; // the declaration text as the scanner read it
    std::string m_strHeaderFile;
    std::string m_strSourceFile; // member functions only
    int m_nKind = KIND_CLASS;
};

class ClassView : public QTreeWidget {
    Q_OBJECT
public:
    explicit ClassView(CSarnithApp& app, QWidget* parent = nullptr);
    void Refresh();
    void FillTree();
    // Opens the node's file at its declaration (double-click, Enter).
    void OpenItem(QTreeWidgetItem* item);
    // Shows only the nodes that match `text` (see FilterTreeNodes); kept across refreshes.
    void SetFilter(const QString& text);

    std::vector<std::unique_ptr<CFindItemObj>> m_lstFindItems;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    CSarnithApp& m_app;
    QString m_strFilter;
};

// Node data of the hierarchy tree.
enum : int { HIER_DATA_ROOT = 900, HIER_DATA_DERIVED = 1000 };

class ClassViewStruct : public QTreeWidget {
    Q_OBJECT
public:
    explicit ClassViewStruct(CSarnithApp& app, QWidget* parent = nullptr);
    void Refresh();
    void FillTree();
    void OpenItem(QTreeWidgetItem* item);

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    CSarnithApp& m_app;
};

} // namespace tolvane::gui
