#pragma once
// The "Class" tab: a filter box above the class tree. Typing in the box keeps in sight the
// nodes whose name holds the text (letter case aside), with the nodes above them, and
// everything below a class or namespace that matches; an empty box shows the whole tree.
#include <QLineEdit>
#include <QTreeWidget>
#include <QWidget>

namespace tolvane::gui {

class ClassView;

class CClassTreePane : public QWidget {
    Q_OBJECT
public:
    CClassTreePane(ClassView* tree, QWidget* parent = nullptr);
    QLineEdit* Filter() const { return m_pFilter; }
    ClassView* Tree() const { return m_pTree; }

private:
    QLineEdit* m_pFilter;
    ClassView* m_pTree;
};

// Hides the nodes of `tree` below its top-level nodes that neither hold `text` nor stand
// above or below a node that does; an empty text shows them all again.
void FilterTreeNodes(QTreeWidget* tree, const QString& text);

} // namespace tolvane::gui
