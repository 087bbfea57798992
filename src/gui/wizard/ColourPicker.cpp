/*
 * Builds the colour drop-down: a fixed palette of 40 named colours, conversions between QColor and
 * a packed 0x00BBGGRR int, the popup that lays out and tracks its cells, and the button that opens
 * it. Cells are numbered -1 for Automatic, 0..39 for the swatches in rows of kColumns, and 40 for
 * More Colours. CellRect maps a number to its rectangle and CellAt maps a point back to a number.
 * Mouse and keyboard go through SetCurrent to highlight and through Choose or Close to finish.
 * m_bDone lets the popup emit at most one of Chosen or Cancelled before it closes and deletes
 * itself; CColourPicker updates its colour from these and re-emits them.
 */
#include "wizard/ColourPicker.h"

#include <QColorDialog>
#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QToolTip>

namespace tolvane::gui {

const std::vector<NamedColour>& PaletteColours() {
    // The index is the cell number, so the order here is the on-screen order, eight to a row. The
    // count must match kMore.
    static const std::vector<NamedColour> list = {
        {"Black", QColor(0, 0, 0)},
        {"Brown", QColor(165, 42, 0)},
        {"Dark Olive Green", QColor(0, 64, 64)},
        {"Dark Green", QColor(0, 85, 0)},
        {"Dark Teal", QColor(0, 0, 94)},
        {"Dark blue", QColor(0, 0, 139)},
        {"Indigo", QColor(75, 0, 130)},
        {"Dark grey", QColor(40, 40, 40)},
        {"Dark red", QColor(139, 0, 0)},
        {"Orange", QColor(255, 104, 32)},
        {"Dark yellow", QColor(139, 139, 0)},
        {"Green", QColor(0, 147, 0)},
        {"Teal", QColor(56, 142, 142)},
        {"Blue", QColor(0, 0, 255)},
        {"Blue-grey", QColor(123, 123, 192)},
        {"Grey - 40", QColor(102, 102, 102)},
        {"Red", QColor(255, 0, 0)},
        {"Light orange", QColor(255, 173, 91)},
        {"Lime", QColor(50, 205, 50)},
        {"Sea green", QColor(60, 179, 113)},
        {"Aqua", QColor(127, 255, 212)},
        {"Light blue", QColor(125, 158, 192)},
        {"Violet", QColor(128, 0, 128)},
        {"Grey - 50", QColor(127, 127, 127)},
        {"Pink", QColor(255, 192, 203)},
        {"Gold", QColor(255, 215, 0)},
        {"Yellow", QColor(255, 255, 0)},
        {"Bright green", QColor(0, 255, 0)},
        {"Turquoise", QColor(64, 224, 208)},
        {"Skyblue", QColor(192, 255, 255)},
        {"Plum", QColor(72, 0, 72)},
        {"Light grey", QColor(192, 192, 192)},
        {"Rose", QColor(255, 228, 225)},
        {"Tan", QColor(210, 180, 140)},
        {"Light yellow", QColor(255, 255, 224)},
        {"Pale green ", QColor(152, 251, 152)},
        {"Pale turquoise", QColor(175, 238, 238)},
        {"Pale blue", QColor(104, 131, 139)},
        {"Lavender", QColor(230, 230, 250)},
        {"White", QColor(255, 255, 255)},
    };
    return list;
}

QColor FromColorRef(int ref) {
    const unsigned v = static_cast<unsigned>(ref);
    // Red sits in the low byte. For example, 0x00FF8000 gives red 0, green 0x80 and blue 0xFF. The
    // cast to unsigned keeps the shifts from carrying a sign, and the top byte is ignored.
    return QColor(v & 0xff, (v >> 8) & 0xff, (v >> 16) & 0xff);
}

int ToColorRef(const QColor& c) {
    // This is the inverse of FromColorRef; alpha is dropped.
    return c.red() | (c.green() << 8) | (c.blue() << 16);
}

namespace {
constexpr int kCell = 18;
constexpr int kMargin = 4;
constexpr int kButtonHeight = 22;
// Equals the palette size, so cells 0..kMore-1 index PaletteColours directly.
constexpr int kMore = 40;
constexpr int kAutomatic = -1;
} // namespace

CColourPopup::CColourPopup(const QColor& current, const QColor& automatic, QWidget* parent)
    : QWidget(parent, Qt::Popup), m_clrAutomatic(automatic) {
    setAttribute(Qt::WA_DeleteOnClose);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // 8 + 8 x 18 = 152 wide and 16 + 44 + 90 = 150 high: four margins, two button rows and five
    // swatch rows.
    const int w = kMargin * 2 + kColumns * kCell;
    const int h = kMargin * 4 + kButtonHeight * 2 + 5 * kCell;
    setFixedSize(w, h);
    const auto& list = PaletteColours();
    // An exact colour match selects a swatch, and a later match wins. With no match m_nCurrent
    // stays -1, so Automatic is highlighted.
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].colour == current)
            m_nCurrent = static_cast<int>(i);
}

QRect CColourPopup::CellRect(int cell) const {
    const int w = kColumns * kCell;
    if (cell == kAutomatic)
        return QRect(kMargin, kMargin, w, kButtonHeight);
    if (cell == kMore)
        return QRect(kMargin, kMargin * 3 + kButtonHeight + 5 * kCell, w, kButtonHeight);
    // Swatches start below the Automatic button. For example, cell 9 is column 1, row 1, at x = 4
    // + 18 = 22 and y = 8 + 22 + 18 = 48.
    const int top = kMargin * 2 + kButtonHeight;
    return QRect(kMargin + (cell % kColumns) * kCell, top + (cell / kColumns) * kCell, kCell,
                 kCell);
}

int CColourPopup::CellAt(const QPoint& pt) const {
    // Cells are scanned from Automatic to More; -2 means the point is on a margin or gap, so
    // callers test >= kAutomatic.
    for (int cell = kAutomatic; cell <= kMore; ++cell)
        if (CellRect(cell).contains(pt))
            return cell;
    return -2;
}

void CColourPopup::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    p.setPen(palette().mid().color());
    // Shrinking by one keeps the one-pixel frame inside the widget.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    auto button = [&](int cell, const QString& text) {
        QRect r = CellRect(cell);
        if (cell == m_nCurrent)
            p.fillRect(r, palette().highlight());
        p.setPen(palette().dark().color());
        p.drawRect(r.adjusted(0, 0, -1, -1));
        p.setPen(cell == m_nCurrent ? palette().highlightedText().color()
                                    : palette().windowText().color());
        p.drawText(r, Qt::AlignCenter, text);
    };
    button(kAutomatic, QStringLiteral("Automatic"));
    button(kMore, QStringLiteral("More Colours..."));
    const auto& list = PaletteColours();
    for (int i = 0; i < static_cast<int>(list.size()); ++i) {
        QRect r = CellRect(i);
        if (i == m_nCurrent) {
            p.setPen(palette().highlight().color());
            p.drawRect(r.adjusted(0, 0, -1, -1));
        }
        // The swatch is inset by 3 so the highlight frame drawn at the cell edge stays visible
        // around it.
        p.fillRect(r.adjusted(3, 3, -3, -3), list[i].colour);
        p.setPen(palette().dark().color());
        p.drawRect(r.adjusted(3, 3, -4, -4));
    }
}

void CColourPopup::SetCurrent(int cell) {
    // Out-of-range or unchanged cells are ignored, so hovering does not repaint on every move.
    if (cell < kAutomatic || cell > kMore || cell == m_nCurrent)
        return;
    m_nCurrent = cell;
    // Only swatches set the tooltip; moving onto Automatic or More keeps the last one.
    if (cell >= 0 && cell < kMore)
        setToolTip(QString::fromLatin1(PaletteColours()[cell].name));
    update();
}

void CColourPopup::keyPressEvent(QKeyEvent* e) {
    int c = m_nCurrent;
    switch (e->key()) {
    case Qt::Key_Right:
        // Right runs 0..39 and then into More, and stays on More. Left from 0 goes to Automatic.
        SetCurrent(c == kAutomatic           ? 0
                   : c >= 0 && c < kMore - 1 ? c + 1
                   : c == kMore - 1          ? kMore
                                             : c);
        break;
    case Qt::Key_Left:
        SetCurrent(c == kMore ? kMore - 1 : c > 0 ? c - 1 : kAutomatic);
        break;
    case Qt::Key_Down:
        // Down from the last row (for example 35, since 35 + 8 >= 40) goes to More.
        SetCurrent(c == kAutomatic ? 0 : c >= 0 && c + kColumns < kMore ? c + kColumns : kMore);
        break;
    case Qt::Key_Up:
        // Up from More lands on 32, the first cell of the last row; from the top row it goes to
        // Automatic.
        SetCurrent(c == kMore ? kMore - kColumns : c >= kColumns ? c - kColumns : kAutomatic);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        Choose(m_nCurrent);
        break;
    case Qt::Key_Escape:
        Close(false);
        break;
    default:
        QWidget::keyPressEvent(e);
        return;
    }
    // Only handled keys reach here; other keys went to the base class and returned.
    e->accept();
}

void CColourPopup::mouseMoveEvent(QMouseEvent* e) {
    int cell = CellAt(e->position().toPoint());
    // A gap under the mouse (-2) keeps the current highlight.
    if (cell >= kAutomatic)
        SetCurrent(cell);
}

void CColourPopup::mouseReleaseEvent(QMouseEvent* e) {
    int cell = CellAt(e->position().toPoint());
    if (cell >= kAutomatic)
        Choose(cell);
    else if (!rect().contains(e->position().toPoint()))
        Close(false);
}

bool CColourPopup::event(QEvent* e) {
    if (e->type() == QEvent::ToolTip && m_nCurrent >= 0 && m_nCurrent < kMore)
        setToolTip(QString::fromLatin1(PaletteColours()[m_nCurrent].name));
    return QWidget::event(e);
}

void CColourPopup::focusOutEvent(QFocusEvent* e) {
    QWidget::focusOutEvent(e);
    // m_bDone stops a second signal after Choose has hidden the popup for the colour dialog; focus
    // changes made for popups are ignored.
    if (!m_bDone && e->reason() != Qt::PopupFocusReason)
        Close(false);
}

void CColourPopup::Choose(int cell) {
    if (m_bDone)
        return;
    QColor chosen;
    if (cell == kAutomatic) {
        chosen = m_clrAutomatic;
    } else if (cell == kMore) {
        // m_bDone is set and the popup hidden before the modal dialog opens, so the focus loss it
        // causes does not cancel. The dialog starts from the automatic colour.
        m_bDone = true;
        hide();
        chosen = QColorDialog::getColor(m_clrAutomatic, parentWidget());
        // An invalid colour means the dialog was cancelled.
        if (!chosen.isValid()) {
            emit Cancelled();
            close();
            return;
        }
        emit Chosen(chosen);
        close();
        return;
    } else if (cell >= 0 && cell < kMore) {
        chosen = PaletteColours()[cell].colour;
    } else {
        // An unknown cell does nothing and the popup stays open.
        return;
    }
    m_bDone = true;
    emit Chosen(chosen);
    close();
}

void CColourPopup::Close(bool chosen) {
    // After Chosen has gone out, this returns, so Cancelled cannot follow it.
    if (m_bDone)
        return;
    m_bDone = true;
    if (!chosen)
        emit Cancelled();
    // WA_DeleteOnClose makes close() delete the popup; its destroyed signal clears the picker's
    // m_pPopup.
    close();
}

CColourPicker::CColourPicker(QWidget* parent) : QPushButton(parent) {
    setMinimumSize(60, 24);
    connect(this, &QPushButton::clicked, this, [this] { DropDown(); });
}

void CColourPicker::SetColour(const QColor& c) {
    m_clrColour = c;
    update();
}

CColourPicker::~CColourPicker() {
    qDeleteAll(findChildren<CColourPopup*>(Qt::FindDirectChildrenOnly));
}

CColourPopup* CColourPicker::DropDown() {
    // The popup is a child of the picker but, with Qt::Popup, its own window; it starts from the
    // picker's current and default colours.
    m_pPopup = new CColourPopup(m_clrColour, m_clrDefault, this);
    // The window is placed in global coordinates, just below the button.
    m_pPopup->move(mapToGlobal(QPoint(0, height())));
    connect(m_pPopup, &CColourPopup::Chosen, this, [this](const QColor& c) {
        // The change is worked out before SetColour overwrites m_clrColour. SelectionChanged needs
        // a real change, but PopupClosed(true) goes out on every choice.
        bool changed = c != m_clrColour;
        SetColour(c);
        if (changed)
            emit SelectionChanged(c);
        emit PopupClosed(true);
    });
    connect(m_pPopup, &CColourPopup::Cancelled, this, [this] { emit PopupClosed(false); });
    connect(m_pPopup, &QObject::destroyed, this, [this] { m_pPopup = nullptr; });
    m_pPopup->show();
    m_pPopup->setFocus(Qt::PopupFocusReason);
    return m_pPopup;
}

void CColourPicker::paintEvent(QPaintEvent* e) {
    QPushButton::paintEvent(e);
    QPainter p(this);
    // The right 22 pixels are left free for the arrow.
    QRect swatch = rect().adjusted(6, 6, -22, -6);
    p.fillRect(swatch, m_clrColour);
    p.setPen(palette().dark().color());
    p.drawRect(swatch);
    // The drop-down arrow.
    const int x = rect().right() - 14, y = rect().center().y() - 2;
    QPolygon arrow({QPoint(x, y), QPoint(x + 7, y), QPoint(x + 3, y + 4)});
    p.setBrush(palette().buttonText());
    p.setPen(Qt::NoPen);
    p.drawPolygon(arrow);
}

} // namespace tolvane::gui
