/*
 * Lists the MDI area's subwindows and acts on those selected in the list. FillWindowList rebuilds
 * the list and m_lstWindows together in the same order, so row i is m_lstWindows[i], which
 * Selected relies on. Every action that changes the windows ends by calling it again, and
 * UpdateButtons enables each button by how many rows are selected.
 */
#include "app/WindowDlg.h"

#include <QApplication>
#include <QFontDatabase>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>

#include "app/ChildFrame.h"
#include "app/Desktop.h"
#include "app/DocWindow.h"

namespace tolvane::gui {

CWindowDlg::CWindowDlg(QMdiArea* mdi, QWidget* parent)
    : CResizableDialog(parent), m_pMdi(mdi), m_pList(new QListWidget(this)) {
    setWindowTitle(tr("Windows"));
    resize(420, 250);
    m_pList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_pList->setFont(EditorFont());
    // Only the starting layout; the anchors added below keep the list stretching and the buttons
    // at the right edge when the dialog is resized.
    m_pList->setGeometry(10, 10, 290, 230);
    // Buttons stack 28 px apart in a column at x 310: row 3 starts at y 94.
    auto button = [this](const QString& text, int row) {
        auto* b = new QPushButton(text, this);
        b->setGeometry(310, 10 + row * 28, 100, 24);
        return b;
    };
    m_pActivate = button(tr("&Actvate"), 0);
    m_pOk = button(tr("&Ok"), 1);
    m_pSave = button(tr("&Save"), 2);
    m_pClose = button(tr("&Close Window(s)"), 3);
    m_pCascade = button(tr("Cascade"), 4);
    m_pTileHorz = button(tr("Tile &Horizontaly"), 5);
    m_pTileVert = button(tr("Tile &Verticaly"), 6);
    m_pMinimize = button(tr("Minimize"), 7);
    m_pActivate->setDefault(true);

    AddAnchoredControl(m_pList, ANCHOR_TOPLEFT, ANCHOR_BOTTOMRIGHT);
    for (QPushButton* b :
         {m_pActivate, m_pOk, m_pSave, m_pClose, m_pCascade, m_pTileHorz, m_pTileVert, m_pMinimize})
        AddAnchoredControl(b, ANCHOR_TOPRIGHT, ANCHOR_NONE);
    FinishInit();

    connect(m_pList, &QListWidget::itemSelectionChanged, this, [this] { UpdateButtons(); });
    connect(m_pList, &QListWidget::itemDoubleClicked, this, [this] { OnActivate(); });
    connect(m_pActivate, &QPushButton::clicked, this, [this] { OnActivate(); });
    connect(m_pOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_pSave, &QPushButton::clicked, this, [this] { OnSave(); });
    connect(m_pClose, &QPushButton::clicked, this, [this] { OnCloseWindows(); });
    connect(m_pMinimize, &QPushButton::clicked, this, [this] { OnMinimize(); });
    connect(m_pCascade, &QPushButton::clicked, this, [this] { OnArrange(0); });
    connect(m_pTileHorz, &QPushButton::clicked, this, [this] { OnArrange(1); });
    connect(m_pTileVert, &QPushButton::clicked, this, [this] { OnArrange(2); });
    // Filled after the connections, so the buttons match the preselected active window from the
    // start.
    FillWindowList();
}

void CWindowDlg::FillWindowList() {
    m_pList->clear();
    m_lstWindows.clear();
    QMdiSubWindow* active = m_pMdi->activeSubWindow();
    for (QMdiSubWindow* sub : m_pMdi->subWindowList()) {
        // Titles are cut to 255 characters.
        auto* item = new QListWidgetItem(sub->windowIcon(), sub->windowTitle().left(255), m_pList);
        m_lstWindows.push_back(sub);
        // Preselecting the active window leaves Activate usable at once.
        if (sub == active)
            item->setSelected(true);
    }
    UpdateButtons();
}

std::vector<QMdiSubWindow*> CWindowDlg::Selected() const {
    std::vector<QMdiSubWindow*> out;
    for (int i = 0; i < m_pList->count(); ++i)
        if (m_pList->item(i)->isSelected())
            out.push_back(m_lstWindows[i]);
    return out;
}

void CWindowDlg::UpdateButtons() {
    size_t n = Selected().size();
    m_pActivate->setEnabled(n == 1);
    m_pSave->setEnabled(n >= 1);
    m_pClose->setEnabled(n >= 1);
    m_pMinimize->setEnabled(n >= 1);
    m_pCascade->setEnabled(n >= 2);
    m_pTileHorz->setEnabled(n >= 2);
    m_pTileVert->setEnabled(n >= 2);
}

void CWindowDlg::OnActivate() {
    auto sel = Selected();
    if (sel.size() != 1)
        return;
    // A minimised window is restored first, so it is shown at its normal size once active.
    if (sel[0]->isMinimized())
        sel[0]->showNormal();
    m_pMdi->setActiveSubWindow(sel[0]);
    // Activating also ends the dialog as accepted.
    accept();
}

void CWindowDlg::OnSave() {
    // Only subwindows that are CChildFrame objects are saved; the others are skipped.
    for (QMdiSubWindow* sub : Selected())
        if (auto* child = qobject_cast<CChildFrame*>(sub))
            child->SaveModified();
    FillWindowList();
}

void CWindowDlg::OnCloseWindows() {
    auto sel = Selected();
    // From the bottom of the list up; stop at the first window that stays open.
    for (auto it = sel.rbegin(); it != sel.rend(); ++it) {
        QPointer<QMdiSubWindow> sub = *it;
        // When a window refuses to close, the windows above it in the list stay open.
        if (!sub->close())
            break;
    }
    // Rebuilt from the MDI area, so closed windows drop out and the selection goes back to the
    // active window.
    FillWindowList();
}

void CWindowDlg::OnMinimize() {
    for (QMdiSubWindow* sub : Selected())
        sub->showMinimized();
    FillWindowList();
}

void CWindowDlg::OnArrange(int how) {
    auto sel = Selected();
    // Placing windows by geometry needs the subwindow view, not tabs.
    m_pMdi->setViewMode(QMdiArea::SubWindowView);
    // Repaints are held until every window is placed.
    m_pMdi->setUpdatesEnabled(false);
    // Unselected windows are minimised, so only the chosen ones share the area.
    for (QMdiSubWindow* sub : m_pMdi->subWindowList()) {
        bool chosen = std::find(sel.begin(), sel.end(), sub) != sel.end();
        if (chosen)
            sub->showNormal();
        else
            sub->showMinimized();
    }
    // Sizes come from the viewport, the visible inner area of the MDI area.
    QRect area = m_pMdi->viewport()->rect();
    const int n = static_cast<int>(sel.size());
    for (int i = 0; i < n; ++i) {
        if (how == 0) {
            // Cascade: each window 24 px further right and down, two thirds of the area in size;
            // in a 900x600 area the third window sits at (48,48), 600x400.
            sel[i]->setGeometry(i * 24, i * 24, area.width() * 2 / 3, area.height() * 2 / 3);
        } else if (how == 1) {
            // Full-width strips top to bottom: height 600 and 3 windows give strips 200 high at y
            // 0, 200 and 400. The remainder of the division stays unused at the bottom.
            sel[i]->setGeometry(0, i * (area.height() / n), area.width(), area.height() / n);
        } else {
            // Full-height columns left to right, split the same way as the strips.
            sel[i]->setGeometry(i * (area.width() / n), 0, area.width() / n, area.height());
        }
    }
    m_pMdi->setUpdatesEnabled(true);
    // Rebuilt because windows were minimised and restored.
    FillWindowList();
}

} // namespace tolvane::gui
