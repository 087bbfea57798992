/*
 * Shows a floating progress window for long work. The constructor lays it out, places it and shows
 * it. The work reports through Begin, SetPos and StepIt, and SetPos moves the bar and writes the
 * percentage into the caption. GoModal disables the main window; Cancel or the destructor enables
 * it again. Cancel sets the flag and the cancel token and hides the window. The position is read
 * from the profile in PlaceWindow and written back in the destructor.
 */
#include "app/ProgressWnd.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

#include "app/MainFrame.h"
#include "app/SarnithApp.h"
#include "platform/Profile.h"

namespace tolvane::gui {

namespace {
// The application's main frame, or null when no application object exists.
QWidget* MainWindowOf() {
    if (CSarnithApp* app = TheApp())
        return app->MainFrame();
    return nullptr;
}
} // namespace

// The parent falls back to the main frame. m_pMainWindow is always the main frame, whatever parent
// is passed.
CProgressWnd::CProgressWnd(QWidget* parent, const QString& title, bool smooth)
    : QWidget(parent ? parent : MainWindowOf(),
              Qt::Tool | Qt::WindowTitleHint | Qt::CustomizeWindowHint | Qt::WindowStaysOnTopHint),
      m_strTitle(title), m_pText(new QLabel(this)), m_pBar(new QProgressBar(this)),
      m_pCancel(new QPushButton(QStringLiteral(" Cancel "), this)), m_pMainWindow(MainWindowOf()) {
    setWindowTitle(m_strTitle);
    setCursor(Qt::BusyCursor);
    // The message-box font, for the text and the button.
    const QFont font = QApplication::font("QMessageBox");
    m_pText->setFont(font);
    m_pCancel->setFont(font);
    m_pText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_pText->setTextFormat(Qt::PlainText);
    m_pText->setWordWrap(false);
    m_pBar->setRange(0, 100);
    m_pBar->setTextVisible(false);
    (void)smooth; // Qt's bar is drawn smooth by every style
    m_pCancel->setCursor(Qt::ArrowCursor);
    connect(m_pCancel, &QPushButton::clicked, this, [this] { Cancel(); });
    resize(390, 130);
    // Layout fixes the final size, so it must run before PlaceWindow, which centres the window
    // using that size.
    Layout(m_nTextLines, 390);
    PlaceWindow();
    show();
}

CProgressWnd::~CProgressWnd() {
    SavePosition();
    if (m_bModal && m_pMainWindow)
        m_pMainWindow->setEnabled(true);
}

// The text area starts 10 px from the top-left corner, is width - 20 wide, and is tall enough for
// `lines` lines. The Cancel button sits below it, right-aligned, and the bar fills the space to
// its left. Fixed margins of 20 px on the right and 30 px below give the window size.
void CProgressWnd::Layout(int lines, int width) {
    QFontMetrics fm(m_pText->font());
    QString probe = QStringLiteral("M");
    for (int i = 1; i < lines; ++i)
        probe += QStringLiteral("\nM");
    // The height of `lines` stacked "M" lines; the default of 4 reserves room for four lines of
    // message.
    int textHeight = fm.boundingRect(QRect(0, 0, 1000, 1000), 0, probe).height();
    QRect text(10, 10, width - 20, textHeight);
    const int edgeX = style()->pixelMetric(QStyle::PM_DefaultFrameWidth) + 1;
    const int edgeY = edgeX;
    QSize label = fm.size(0, QStringLiteral("   Cancel   "));
    int bw = label.width() + 4 * edgeX;
    int bh = label.height() + 3 * edgeY;
    QRect button(text.right() + 1 - bw, text.bottom() + 1 + 10, bw, bh);
    // The bar runs from the text's left edge to 10 px before the button and is inset by the frame
    // width at the top and bottom.
    QRect bar(text.left(), button.top() + edgeY, button.left() - 10 - text.left(), bh - 2 * edgeY);
    m_pText->setGeometry(text);
    m_pCancel->setGeometry(button);
    m_pBar->setGeometry(bar);
    setFixedSize(button.right() + 1 + 20, button.bottom() + 1 + 30);
}

void CProgressWnd::PlaceWindow() {
    QScreen* screen = QGuiApplication::primaryScreen();
    // The whole primary-screen rectangle is used, or 1024x768 when no screen is reported.
    QRect avail = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    if (m_bSavePosition) {
        CSarnithApp* app = TheApp();
        if (app) {
            int x = app->Profile().GetInt(AppSection("Settings"), "X", -1);
            int y = app->Profile().GetInt(AppSection("Settings"), "Y", -1);
            // -1 means no stored position. A stored point is used only when it lies inside the
            // screen's size measured from the origin.
            if (x >= 0 && x < avail.width() && y >= 0 && y < avail.height()) {
                move(x, y);
                return;
            }
        }
    }
    move(avail.center() - QPoint(width() / 2, height() / 2));
}

void CProgressWnd::SavePosition() {
    if (!m_bSavePosition)
        return;
    if (CSarnithApp* app = TheApp()) {
        app->Profile().WriteInt(AppSection("Settings"), "X", x());
        app->Profile().WriteInt(AppSection("Settings"), "Y", y());
    }
}

// An empty title keeps the current one.
void CProgressWnd::GoModal(const QString& title, bool smooth) {
    (void)smooth;
    if (!title.isEmpty()) {
        m_strTitle = title;
        setWindowTitle(title);
    }
    if (m_pMainWindow)
        m_pMainWindow->setEnabled(false);
    setEnabled(true);
    m_bModal = true;
}

void CProgressWnd::SetRange(int lower, int upper, int step) {
    m_nLower = lower;
    m_nUpper = upper;
    m_nStep = step;
    // With upper <= lower, the bar gets range lower..lower+1 so it never has an empty range; the
    // caption percentage then stays 0.
    m_pBar->setRange(lower, upper > lower ? upper : lower + 1);
}

void CProgressWnd::SetPos(int pos) {
    // A later SetPos shows a window that Cancel hid.
    if (isHidden())
        show();
    m_nPos = pos;
    // With range 0..200 and pos 50, percent = 50*100/200 = 25, giving "Progress [25%]". The
    // caption is rewritten only when the percentage changes.
    int percent = m_nUpper > m_nLower ? pos * 100 / (m_nUpper - m_nLower) : 0;
    if (percent != m_nPercent) {
        m_nPercent = percent;
        setWindowTitle(QStringLiteral("%1 [%2%]").arg(m_strTitle).arg(percent));
    }
    m_pBar->setValue(pos);
}

void CProgressWnd::Begin(const std::string& label, int range) {
    SetRange(0, range, 1);
    SetText(QString::fromStdString(label));
}

// Advances by the step from SetRange; Begin sets the step to 1.
void CProgressWnd::StepIt() {
    SetPos(m_nPos + m_nStep);
}

void CProgressWnd::SetText(const QString& text) {
    // The message keeps within 511 characters, as the caller's buffer did.
    m_pText->setText(text.left(511));
}

// The flag and the token are set before the window is hidden, so the worker sees the request even
// if nothing reads Cancelled.
void CProgressWnd::Cancel() {
    m_bCancelled = true;
    if (m_pCancelToken)
        m_pCancelToken->Cancel();
    hide();
    if (m_bModal && m_pMainWindow) {
        m_pMainWindow->setEnabled(true);
        m_bModal = false;
    }
    if (m_pMainWindow)
        m_pMainWindow->activateWindow();
}

// Escape cancels only once; later presses are swallowed.
void CProgressWnd::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        if (!m_bCancelled)
            Cancel();
        e->accept();
        return;
    }
    QWidget::keyPressEvent(e);
}

void CProgressWnd::mouseReleaseEvent(QMouseEvent* e) {
    // While modal, a click anywhere in the window cancels.
    if (m_bModal && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        Cancel();
    QWidget::mouseReleaseEvent(e);
}

// A close request never closes the window; only Cancel hides it.
void CProgressWnd::closeEvent(QCloseEvent* e) {
    e->ignore();
}

} // namespace tolvane::gui
