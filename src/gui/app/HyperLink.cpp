/*
 * A QLabel that draws and behaves like a link. Each state setter stores its flag and then calls
 * ApplyLook, which rebuilds the underline, the text colour from CurrentColour, and the size
 * policy. Entering and leaving the widget toggle the hover state. A left-button release inside the
 * label opens the address through OpenAddress; a code above 32 marks the link visited, and any
 * other code beeps and shows HyperLinkErrorText for that code.
 */
#include "app/HyperLink.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPalette>

#include "app/Desktop.h"
#include "app/MessageBox.h"

namespace tolvane::gui {

// The texts are keyed by the open result codes; any code not listed gives "Unknown Error (n)
// occurred." with its number filled in.
QString HyperLinkErrorText(int code) {
    switch (code) {
    case 0:
        return QStringLiteral("The operating system is out\nof memory or resources.");
    case 2:
        return QStringLiteral("The specified file was not found.");
    case 3:
        return QStringLiteral("The specified path was not found.");
    case 5:
        return QStringLiteral("The operating system denied\naccess to the specified file.");
    case 8:
        return QStringLiteral("There was not enough memory to complete the operation.");
    case 11:
        return QStringLiteral("The .EXE file is invalid\n(non-Win32 .EXE or error in .EXE image).");
    case 26:
        return QStringLiteral("A sharing violation occurred. ");
    case 27:
        return QStringLiteral("The filename association is\nincomplete or invalid.");
    case 28:
        return QStringLiteral(
            "The DDE transaction could not\nbe completed because the request timed out.");
    case 29:
        return QStringLiteral("The DDE transaction failed.");
    case 30:
        return QStringLiteral("The DDE transaction could not\nbe completed because other DDE "
                              "transactions\nwere being processed.");
    case 31:
        return QStringLiteral(
            "There is no application associated\nwith the given filename extension.");
    case 32:
        return QStringLiteral("The specified dynamic-link library was not found.");
    }
    return QStringLiteral("Unknown Error (%1) occurred.").arg(code);
}

CHyperLink::CHyperLink(const QString& text, QWidget* parent) : QLabel(text, parent) {
    setCursor(Qt::PointingHandCursor);
    setMouseTracking(true);
    ApplyLook();
}

void CHyperLink::SetAddress(const QString& address) {
    // The address becomes the visible text only while the label has no text of its own.
    m_strAddress = address;
    if (text().isEmpty())
        setText(address);
    setToolTip(address);
}

void CHyperLink::SetLinkColours(const QColor& link, const QColor& visited, const QColor& hover) {
    m_clrLink = link;
    m_clrVisited = visited;
    m_clrHover = hover;
    ApplyLook();
}

void CHyperLink::SetUnderlined(bool underline) {
    m_bUnderline = underline;
    ApplyLook();
}

void CHyperLink::SetFitToText(bool fit) {
    m_bFitToText = fit;
    ApplyLook();
}

void CHyperLink::SetVisitedState(bool visited) {
    m_bVisited = visited;
    ApplyLook();
}

void CHyperLink::SetHandCursor(const QCursor& cursor) {
    setCursor(cursor);
}

QColor CHyperLink::CurrentColour() const {
    // Hover takes precedence over the visited state. With no valid hover colour, the application
    // palette's highlight colour is used instead.
    if (m_bOverControl)
        return m_clrHover.isValid() ? m_clrHover
                                    : QApplication::palette().color(QPalette::Highlight);
    return m_bVisited ? m_clrVisited : m_clrLink;
}

void CHyperLink::ApplyLook() {
    // The underline goes through the font and the colour through the WindowText role of the
    // palette, because QLabel draws its text in that role.
    QFont f = font();
    f.setUnderline(m_bUnderline);
    setFont(f);
    QPalette p = palette();
    p.setColor(QPalette::WindowText, CurrentColour());
    setPalette(p);
    // Fit-to-text fixes the size and shrinks the label to its text, so the clickable area is no
    // wider than the words. Otherwise it stretches with the layout.
    if (m_bFitToText)
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    else
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    if (m_bFitToText)
        adjustSize();
    update();
}

void CHyperLink::enterEvent(QEnterEvent* e) {
    m_bOverControl = true;
    ApplyLook();
    QLabel::enterEvent(e);
}

void CHyperLink::leaveEvent(QEvent* e) {
    m_bOverControl = false;
    ApplyLook();
    QLabel::leaveEvent(e);
}

int CHyperLink::OpenAddress(const QString& address) {
    // The desktop either takes the address or has no program for it.
    return OpenWithDesktop(QUrl::fromUserInput(address)) ? 33 : 31;
}

void CHyperLink::mouseReleaseEvent(QMouseEvent* e) {
    // Releasing outside the label cancels the click, so the user can press, drag off and let go to
    // abort.
    if (e->button() != Qt::LeftButton || !rect().contains(e->position().toPoint()))
        return;
    // With no address set, the label's own text is what gets opened.
    QString address = m_strAddress.isEmpty() ? text() : m_strAddress;
    int result = OpenAddress(address);
    if (result > 32) {
        SetVisitedState(true);
        return;
    }
    QApplication::beep();
    AppMessageBox(QStringLiteral("Unable to open hyperlink:\n\n") + HyperLinkErrorText(result),
                  MB_ICONEXCLAMATION, this);
}

} // namespace tolvane::gui
