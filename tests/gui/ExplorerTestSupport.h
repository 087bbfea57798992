#pragma once
// Helpers of the Project Explorer tests: finding nodes by their texts, reading a level's
// texts and images, and acting on the next modal dialog.
#include <QApplication>
#include <QTimer>
#include <QTreeWidget>
#include <functional>

#include "GuiTestSupport.h"
#include "explorer/ExplorerTree.h"
#include "explorer/ProjectWorkspaceWnd.h"

namespace tolvane::gui::test {

inline ProjectWorkspaceWnd* Explorer(CMainFrame& frame) {
    return FindExplorer(frame);
}

inline QTreeWidgetItem* Child(QTreeWidgetItem* node, const QString& text) {
    for (int i = 0; node && i < node->childCount(); ++i)
        if (node->child(i)->text(0) == text)
            return node->child(i);
    return nullptr;
}

// The node reached from the first top-level node through the texts.
inline QTreeWidgetItem* Node(QTreeWidget* tree, const QStringList& texts) {
    QTreeWidgetItem* node = tree->topLevelItem(0);
    for (const QString& t : texts)
        node = Child(node, t);
    return node;
}

inline QStringList Texts(QTreeWidgetItem* node) {
    QStringList out;
    for (int i = 0; node && i < node->childCount(); ++i)
        out << node->child(i)->text(0);
    return out;
}

// "text:image" for each child, in order.
inline QStringList TextsAndImages(QTreeWidgetItem* node) {
    QStringList out;
    for (int i = 0; node && i < node->childCount(); ++i)
        out << QStringLiteral("%1:%2").arg(node->child(i)->text(0)).arg(ItemImage(node->child(i)));
    return out;
}

// Runs `act` on the next modal dialog of type T once it is up.
template <class T> void OnModal(std::function<void(T*)> act) {
    QTimer::singleShot(0, [act] {
        for (int i = 0; i < 200; ++i) {
            if (auto* dlg = qobject_cast<T*>(QApplication::activeModalWidget())) {
                act(dlg);
                return;
            }
            QTest::qWait(10);
        }
        qWarning("no modal dialog came up");
    });
}

} // namespace tolvane::gui::test
