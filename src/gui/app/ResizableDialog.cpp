/*
 * Keeps hand-placed child controls at fixed offsets from anchor points of the client area while
 * the dialog is resized. Offsets are measured against rect() when a control is added, so controls
 * are added once the dialog has its starting size. FinishInit then makes that size the minimum,
 * and resizeEvent reapplies every offset and pins the grip to the bottom-right corner.
 */
#include "app/ResizableDialog.h"

#include <QResizeEvent>
#include <QSizeGrip>

namespace tolvane::gui {

CResizableDialog::CResizableDialog(QWidget* parent)
    : QDialog(parent), m_pGrip(new QSizeGrip(this)) {
    // QDialog's own grip is switched off so that only m_pGrip, which resizeEvent places, is shown.
    setSizeGripEnabled(false);
    m_pGrip->resize(m_pGrip->sizeHint());
}

QPoint CResizableDialog::AnchorPoint(const QRect& client, int anchor) {
    int col = (anchor - 1) % 3; // 0 left, 1 centre, 2 right
    int row = (anchor - 1) / 3; // 0 top, 1 middle, 2 bottom
    int x = col == 0 ? 0 : col == 1 ? client.width() / 2 : client.width();
    int y = row == 0 ? 0 : row == 1 ? client.height() / 2 : client.height();
    return {x, y};
}

void CResizableDialog::AddAnchoredControl(QWidget* control, int topLeft, int bottomRight) {
    QRect client = rect();
    QRect g = control->geometry();
    Anchored a{control, topLeft, bottomRight, {}, {}};
    a.ptTopLeftOffset = g.topLeft() - AnchorPoint(client, topLeft);
    // The exclusive corner (right()+1) is stored because QRect::right() is one less than left plus
    // width. On a 300x200 client, a control ending at x 289 and anchored to 9 gets offset -10, so
    // at width 400 resizeEvent gives it right 389.
    if (bottomRight != ANCHOR_NONE)
        a.ptBottomRightOffset =
            QPoint(g.right() + 1, g.bottom() + 1) - AnchorPoint(client, bottomRight);
    m_lstControls.push_back(a);
}

void CResizableDialog::FinishInit() {
    if (m_bKeepMinimumSize)
        setMinimumSize(size());
    m_pGrip->setVisible(m_bShowGrip);
}

void CResizableDialog::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    QRect client = rect();
    for (const Anchored& a : m_lstControls) {
        QPoint tl = AnchorPoint(client, a.nTopLeft) + a.ptTopLeftOffset;
        QRect r;
        if (a.nBottomRight == ANCHOR_NONE)
            r = QRect(tl, a.pControl->size());
        else
            r = QRect(tl,
                      AnchorPoint(client, a.nBottomRight) + a.ptBottomRightOffset - QPoint(1, 1));
        if (r != a.pControl->geometry())
            a.pControl->setGeometry(r);
    }
    m_pGrip->move(client.width() - m_pGrip->width(), client.height() - m_pGrip->height());
    m_pGrip->raise();
}

} // namespace tolvane::gui
