/*
 * Builds the five status panes as QLabels in the order of the Pane enum, so each enum value is an
 * index into m_lstPanes, followed by a hidden label and progress bar. A half-second timer drives
 * UpdateLockPanes, which greys the lock panes from the X keyboard state or a LED folder.
 * BeginProgress hides the message pane and shows the bar until EndProgress. The Progress overrides
 * wrap these calls and repaint at once.
 */
#include "app/StatusBar.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>

#include "app/XkbLocks.h"

namespace tolvane::gui {

MySECCustomStatusBar::MySECCustomStatusBar(QWidget* parent)
    : QStatusBar(parent), m_pProgressLabel(new QLabel(this)), m_pProgress(new QProgressBar(this)) {
    setObjectName(QStringLiteral("StatusBar"));
    // A sizing text gives a minimum width of its pixel advance plus 8. Permanent panes get a
    // sunken frame and sit at the right end; the others are added from the left.
    auto make = [this](const QString& sizing, int stretch, bool permanent) {
        auto* label = new QLabel(this);
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        label->setIndent(1);
        if (!sizing.isEmpty())
            label->setMinimumWidth(label->fontMetrics().horizontalAdvance(sizing) + 8);
        if (permanent) {
            label->setFrameShape(QFrame::Panel);
            label->setFrameShadow(QFrame::Sunken);
            addPermanentWidget(label, stretch);
        } else {
            addWidget(label, stretch);
        }
        m_lstPanes.push_back(label);
        return label;
    };
    // The message pane is the only one that stretches, taking the space the fixed panes leave.
    make(QString(), 1, false);
    // Pane 132: a run of spaces fixes its width; "Ln 9999, Col 999" fits.
    make(QStringLiteral("Ln 99999, Col 9999"), 0, true);
    // The lock-key panes keep their width; they are greyed while their lock is off.
    make(QStringLiteral("CAP"), 0, true)->setEnabled(false);
    make(QStringLiteral("NUM"), 0, true)->setEnabled(false);
    make(QStringLiteral("SCRL"), 0, true)->setEnabled(false);
    // The text is set once here; UpdateLockPanes only toggles the enabled state.
    m_lstPanes[kCapsPane]->setText(QStringLiteral("CAP"));
    m_lstPanes[kNumPane]->setText(QStringLiteral("NUM"));
    m_lstPanes[kScrollPane]->setText(QStringLiteral("SCRL"));
    SetPaneText(kMessagePane, tr("Ready"));

    // These are added after the message pane, so they fill the area it leaves when BeginProgress
    // hides it.
    addWidget(m_pProgressLabel);
    addWidget(m_pProgress, 1);
    // The bar is capped at one text line so it does not make the status bar taller.
    m_pProgress->setMaximumHeight(fontMetrics().height());
    m_pProgressLabel->hide();
    m_pProgress->hide();

    auto* timer = new QTimer(this);
    timer->setInterval(500);
    connect(timer, &QTimer::timeout, this, [this] { UpdateLockPanes(); });
    timer->start();
    // Called once now so the panes are right before the first tick 500 ms later.
    UpdateLockPanes();
}

void MySECCustomStatusBar::UpdateLockPanes() {
    const struct {
        const char* suffix;
        int pane;
    } locks[] = {{"::capslock", kCapsPane}, {"::numlock", kNumPane}, {"::scrolllock", kScrollPane}};
    // The X server knows the locks of the keyboard the user types on; the kernel's LED
    // entries are the fallback (missing on most desktops and in virtual machines).
    CLockStates x;
    // When the X read fails, or a LED folder was set, the LED entries decide.
    if (m_bUseXkb && ReadXkbLockStates(x)) {
        m_lstPanes[kCapsPane]->setEnabled(x.m_bCaps);
        m_lstPanes[kNumPane]->setEnabled(x.m_bNum);
        m_lstPanes[kScrollPane]->setEnabled(x.m_bScroll);
        return;
    }
    QDir dir(m_strLedFolder);
    // A missing or unreadable folder gives no entries, so all three panes end greyed.
    const QStringList entries = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::System);
    for (const auto& lock : locks) {
        bool on = false;
        // Every entry with the suffix is read; any brightness above zero lights the pane.
        for (const QString& e : entries) {
            if (!e.endsWith(QLatin1String(lock.suffix)))
                continue;
            QFile f(dir.filePath(e) + QStringLiteral("/brightness"));
            if (f.open(QIODevice::ReadOnly) && f.readAll().trimmed().toInt() > 0)
                on = true;
        }
        m_lstPanes[lock.pane]->setEnabled(on);
    }
}

void MySECCustomStatusBar::SetPaneText(int pane, const QString& text) {
    // at() throws std::out_of_range for an index outside 0..4. repaint paints the new text before
    // control returns to the event loop, so it shows during long work on this thread.
    m_lstPanes.at(pane)->setText(text);
    m_lstPanes.at(pane)->repaint();
}

QString MySECCustomStatusBar::PaneText(int pane) const {
    return m_lstPanes.at(pane)->text();
}

void MySECCustomStatusBar::SetPaneTextColor(int pane, const QColor& color) {
    QPalette p = m_lstPanes.at(pane)->palette();
    p.setColor(QPalette::WindowText, color);
    m_lstPanes.at(pane)->setPalette(p);
}

void MySECCustomStatusBar::SetPaneBackColor(int pane, const QColor& color) {
    QLabel* l = m_lstPanes.at(pane);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, color);
    l->setPalette(p);
    // Without auto-fill, the label does not paint its Window colour, so the background would not
    // show.
    l->setAutoFillBackground(true);
}

void MySECCustomStatusBar::SetPaneAlignment(int pane, Qt::Alignment alignment) {
    // Vertical centring is always added, whatever the caller passes.
    m_lstPanes.at(pane)->setAlignment(alignment | Qt::AlignVCenter);
}

void MySECCustomStatusBar::SetPaneBitmap(int pane, const QPixmap& pixmap) {
    m_lstPanes.at(pane)->setPixmap(pixmap);
}

void MySECCustomStatusBar::SetPaneCursor(int pane, const QCursor& cursor) {
    m_lstPanes.at(pane)->setCursor(cursor);
}

void MySECCustomStatusBar::SetPaneControl(int pane, QWidget* control) {
    QLabel* l = m_lstPanes.at(pane);
    // The layout is made on the first call only; later controls line up beside the earlier ones.
    if (!l->layout()) {
        auto* layout = new QHBoxLayout(l);
        layout->setContentsMargins(1, 1, 1, 1);
    }
    control->setParent(l);
    l->layout()->addWidget(control);
    control->show();
}

void MySECCustomStatusBar::BeginProgress(const QString& label, int range) {
    m_lstPanes[kMessagePane]->hide();
    m_pProgressLabel->setText(label);
    // An empty label hides the label widget, so only the bar shows.
    m_pProgressLabel->setVisible(!label.isEmpty());
    // A range of 0 or below becomes 1, because QProgressBar treats 0..0 as a busy indicator.
    m_pProgress->setRange(0, range > 0 ? range : 1);
    m_pProgress->setValue(0);
    m_pProgress->show();
    m_bProgress = true;
}

void MySECCustomStatusBar::SetProgressPos(int pos) {
    // Positions that arrive outside a BeginProgress/EndProgress pair are dropped.
    if (m_bProgress)
        m_pProgress->setValue(pos);
}

void MySECCustomStatusBar::EndProgress() {
    m_pProgress->hide();
    m_pProgressLabel->hide();
    m_lstPanes[kMessagePane]->show();
    m_bProgress = false;
}

void MySECCustomStatusBar::Begin(const std::string& label, int range) {
    // The core passes the label as bytes in the local encoding.
    BeginProgress(QString::fromLocal8Bit(label.c_str()), range);
    // Painted at once rather than by pumping events: a pump here would run other handlers
    // (and deletions) in the middle of the caller's work.
    if (layout())
        layout()->activate();
    // The layout is activated first so the widgets just shown have their geometry when they are
    // repainted.
    m_pProgressLabel->repaint();
    m_pProgress->repaint();
}

void MySECCustomStatusBar::SetPos(int pos) {
    SetProgressPos(pos);
    // Repainted at once, for the same reason as in Begin.
    m_pProgress->repaint();
}

void MySECCustomStatusBar::End() {
    EndProgress();
}

} // namespace tolvane::gui
