#include "app/ChildFrame.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QMenu>

#include "app/DocWindow.h"
#include "app/MessageBox.h"

namespace tolvane::gui {

CChildFrame::CChildFrame(CDocWindow* view, QWidget* parent) : QMdiSubWindow(parent), m_pView(view) {
    setWidget(view);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(view->Title());
    // The window menu's own keys (Ctrl+W, Ctrl+F4 for Close) would make the main menu's
    // keys ambiguous, and then neither works: its items stay, without keys.
    if (QMenu* menu = systemMenu())
        for (QAction* a : menu->actions())
            a->setShortcuts({});
    connect(view, &CDocWindow::TitleChanged, this, [this] { setWindowTitle(m_pView->Title()); });
    // Shown maximized every time it becomes the active child, not only when it opens.
    connect(this, &QMdiSubWindow::windowStateChanged, this,
            [this](Qt::WindowStates before, Qt::WindowStates now) {
                if ((now & Qt::WindowActive) && !(before & Qt::WindowActive) &&
                    !(now & (Qt::WindowMaximized | Qt::WindowMinimized)))
                    showMaximized();
            });
}

void CChildFrame::CloseWithoutPrompt() {
    m_bNoPrompt = true;
    close();
}

bool CChildFrame::SaveModified() {
    // Only the last window of a document asks; the others close as they are.
    if (!m_pView->IsModified() || !m_pView->IsLastView())
        return true;
    int answer =
        AppMessageBox(tr("Save changes to %1?").arg(m_pView->Title()), MB_YESNOCANCEL, this);
    if (answer == IDCANCEL)
        return false;
    if (answer == IDYES)
        return m_pView->Save();
    return true;
}

void CChildFrame::closeEvent(QCloseEvent* e) {
    if (!m_bNoPrompt && !SaveModified()) {
        e->ignore();
        return;
    }
    QMdiSubWindow::closeEvent(e);
    // Out of the area's list at once; the window itself is deleted later.
    if (e->isAccepted())
        if (QMdiArea* area = mdiArea())
            area->removeSubWindow(this);
}

} // namespace tolvane::gui
