#pragma once
// A button showing a colour; clicking it drops down a palette of 40 named colours with
// "Automatic" (the picker's default colour) above and "More Colours..." (the desktop's
// colour dialog) below. The palette works with the keyboard: arrows move, Enter chooses,
// Escape cancels; it closes when it loses the focus.
#include <QColor>
#include <QPushButton>
#include <QWidget>
#include <vector>

namespace tolvane::gui {

struct NamedColour {
    const char* name;
    QColor colour;
};
const std::vector<NamedColour>& PaletteColours(); // the 40, in palette order

class CColourPopup : public QWidget {
    Q_OBJECT
public:
    static constexpr int kColumns = 8;
    CColourPopup(const QColor& current, const QColor& automatic, QWidget* parent = nullptr);

    // The cell under the keyboard: -1 "Automatic", 0..39 the colours, 40 "More Colours...".
    int Current() const { return m_nCurrent; }
    void SetCurrent(int cell);
    void Choose(int cell);

signals:
    void Chosen(const QColor& colour);
    void Cancelled();

protected:
    void paintEvent(QPaintEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    bool event(QEvent* e) override;

private:
    QRect CellRect(int cell) const;
    int CellAt(const QPoint& pt) const;
    void Close(bool chosen);

    QColor m_clrAutomatic;
    int m_nCurrent = -1;
    bool m_bDone = false;
};

class CColourPicker : public QPushButton {
    Q_OBJECT
public:
    explicit CColourPicker(QWidget* parent = nullptr);
    // The drop-downs go first, while their "destroyed" still reaches a whole picker.
    ~CColourPicker() override;

    QColor Colour() const { return m_clrColour; }
    void SetColour(const QColor& c);
    QColor DefaultColour() const { return m_clrDefault; }
    void SetDefaultColour(const QColor& c) { m_clrDefault = c; }
    // Opens the palette (the click does the same).
    CColourPopup* DropDown();
    CColourPopup* Popup() const { return m_pPopup; }

signals:
    void SelectionChanged(const QColor& colour);
    void PopupClosed(bool chosen);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QColor m_clrColour = Qt::black;
    QColor m_clrDefault = Qt::black;
    CColourPopup* m_pPopup = nullptr;
};

// COLORREF (0x00BBGGRR) and QColor.
QColor FromColorRef(int ref);
int ToColorRef(const QColor& c);

} // namespace tolvane::gui
