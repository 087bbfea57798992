/*
 * Filters a tree by a text that is matched against node names regardless of letter case. A node is
 * shown when its name holds the text, when a node above it matched, or when a node below it is
 * shown. CClassTreePane puts a filter box above a ClassView and passes every edit of the box to
 * the view's SetFilter.
 */
#include "explorer/ClassTreePane.h"

#include <QVBoxLayout>

#include "explorer/ClassView.h"

namespace tolvane::gui {

namespace {

// True when the node or a node below it is to be seen.
bool FilterNode(QTreeWidgetItem* node, const QString& text, bool shownAbove) {
    const bool match = shownAbove || node->text(0).contains(text, Qt::CaseInsensitive);
    bool below = false;
    for (int i = 0; i < node->childCount(); ++i)
        below = FilterNode(node->child(i), text, match) || below;
    node->setHidden(!match && !below);
    // A match found deeper is opened up to; a matching class keeps its own state.
    if (below && !match)
        node->setExpanded(true);
    return match || below;
}

} // namespace

void FilterTreeNodes(QTreeWidget* tree, const QString& text) {
    // Text made only of blanks counts as empty, which shows every node.
    const QString wanted = text.trimmed();
    for (int t = 0; t < tree->topLevelItemCount(); ++t) {
        QTreeWidgetItem* top = tree->topLevelItem(t);
        // Top-level nodes are never hidden; filtering starts at their children.
        for (int i = 0; i < top->childCount(); ++i)
            FilterNode(top->child(i), wanted, wanted.isEmpty());
    }
}

CClassTreePane::CClassTreePane(ClassView* tree, QWidget* parent)
    : QWidget(parent), m_pFilter(new QLineEdit(this)), m_pTree(tree) {
    setObjectName(QStringLiteral("ClassTreePane"));
    m_pFilter->setObjectName(QStringLiteral("ClassFilter"));
    m_pFilter->setPlaceholderText(QStringLiteral("Filter"));
    m_pFilter->setClearButtonEnabled(true);
    tree->setParent(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(m_pFilter);
    layout->addWidget(tree);
    // Each edit of the box refilters the whole tree. SetFilter also stores the text so that a
    // rebuild reapplies it.
    connect(m_pFilter, &QLineEdit::textChanged, this,
            [this](const QString& text) { m_pTree->SetFilter(text); });
}

} // namespace tolvane::gui
