#pragma once
// A dialog whose controls keep their distances from anchor points as it is resized, with a
// size grip and the opening size as its minimum. Controls are placed by hand (no layout).
#include <QDialog>
#include <vector>

class QSizeGrip;

namespace tolvane::gui {

// Anchor points of the client area: 1 top-left ... 9 bottom-right; 0 for the bottom-right
// corner keeps the control's size.
enum Anchor {
    ANCHOR_NONE = 0,
    ANCHOR_TOPLEFT = 1,
    ANCHOR_TOP = 2,
    ANCHOR_TOPRIGHT = 3,
    ANCHOR_LEFT = 4,
    ANCHOR_CENTER = 5,
    ANCHOR_RIGHT = 6,
    ANCHOR_BOTTOMLEFT = 7,
    ANCHOR_BOTTOM = 8,
    ANCHOR_BOTTOMRIGHT = 9,
};

class CResizableDialog : public QDialog {
    Q_OBJECT
public:
    explicit CResizableDialog(QWidget* parent = nullptr);

    // Records the control's corners against their anchors in the current client area.
    void AddAnchoredControl(QWidget* control, int topLeft, int bottomRight);
    // Ends the initialisation: the current size becomes the minimum.
    void FinishInit();

    bool m_bShowGrip = true;
    bool m_bKeepMinimumSize = true;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    struct Anchored {
        QWidget* pControl;
        int nTopLeft, nBottomRight;
        QPoint ptTopLeftOffset, ptBottomRightOffset;
    };
    static QPoint AnchorPoint(const QRect& client, int anchor);

    std::vector<Anchored> m_lstControls;
    QSizeGrip* m_pGrip;
};

} // namespace tolvane::gui
