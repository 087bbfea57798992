/*
 * Shows one tip at a time from a text file read line by line into pieces, drawn by a CTipFrame
 * panel under a heading. The dialog keeps a 1-based current tip number and the show-at-startup
 * flag in fields the caller reads back after exec(). A tip count of -1 marks a file that could not
 * be opened; then a warning is shown and only the number changes.
 */
#include "app/TipDlg.h"

#include <QCheckBox>
#include <QFile>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <cstdio>

#include "app/Desktop.h"

namespace tolvane::gui {

// ok is written on both paths and must not be null.
std::vector<std::string> ReadTipPieces(const QString& path, bool* ok) {
    std::vector<std::string> pieces;
    FILE* f = std::fopen(QFile::encodeName(path).constData(), "r");
    if (!f) {
        *ok = false;
        return pieces;
    }
    *ok = true;
    // fgets with a 512-byte buffer: each call reads one line or its next 511 characters.
    char buf[512];
    while (std::fgets(buf, sizeof buf, f)) {
        // A line longer than 511 characters therefore becomes several pieces, with the line ending
        // in the last one. Blank lines stay as empty tips.
        std::string piece(buf);
        while (!piece.empty() && (piece.back() == '\n' || piece.back() == '\r'))
            piece.pop_back();
        pieces.push_back(piece);
    }
    std::fclose(f);
    return pieces;
}

// The white panel with the icon, the heading and the tip.
class CTipFrame : public QWidget {
public:
    explicit CTipFrame(QWidget* parent) : QWidget(parent) { setMinimumSize(400, 230); }
    QString m_strTip;

    QRect TipRect() const {
        // For a 400x230 frame, the panel is (5,10)-(394,219) and the tip area is
        // (15,66)-(384,209), below the icon and heading.
        QRect r = rect().adjusted(5, 10, -5, -10);
        return QRect(QPoint(r.left() + 10, r.top() + 56), QPoint(r.right() - 10, r.bottom() - 10));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        QRect r = rect().adjusted(5, 10, -5, -10);
        p.fillRect(r, Qt::white);
        p.setPen(palette().color(QPalette::Dark));
        // The rectangle is shrunk by one pixel so the border lies on the panel's last row and
        // column instead of beyond them.
        p.drawRect(r.adjusted(0, 0, -1, -1));
        QIcon icon = style()->standardIcon(QStyle::SP_MessageBoxInformation);
        p.drawPixmap(r.left() + 10, r.top() + 10, icon.pixmap(32, 32));
        QFont heading(QStringLiteral("Arial"));
        heading.setPixelSize(19);
        heading.setBold(true);
        p.setFont(heading);
        p.setPen(Qt::black);
        // The heading starts 50 pixels in, to the right of the 32-pixel icon drawn at 10.
        p.drawText(
            QRect(QPoint(r.left() + 50, r.top() + 26), QPoint(r.right() - 10, r.bottom() - 10)),
            Qt::TextWordWrap, tr("Did you know..."));
        QFont body(QStringLiteral("Arial"));
        body.setPixelSize(17);
        p.setFont(body);
        p.drawText(TipRect(), Qt::TextWordWrap, m_strTip);
    }
};

COurOwnTipDlg::COurOwnTipDlg(const QString& tipFile, int firstTip, int showAtStartup,
                             QWidget* parent)
    : QDialog(parent), m_strFile(tipFile), m_bShowAtStartup(showAtStartup),
      m_pFrame(new CTipFrame(this)), m_pCheck(new QCheckBox(tr("Show Tips at Startup."), this)) {
    setWindowTitle(tr("Tips Of Day"));
    auto* ok = new QPushButton(tr("&OK"), this);
    auto* next = new QPushButton(tr("&Next Tip"), this);
    auto* prev = new QPushButton(tr("&Previous Tip"), this);
    auto* help = new QPushButton(tr("&Help"), this);
    ok->setObjectName(QStringLiteral("ok"));
    next->setObjectName(QStringLiteral("next"));
    prev->setObjectName(QStringLiteral("previous"));
    ok->setDefault(true);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(ok);
    buttons->addWidget(next);
    buttons->addWidget(prev);
    buttons->addWidget(help);
    buttons->addStretch();
    auto* top = new QHBoxLayout;
    top->addWidget(m_pFrame, 1);
    top->addLayout(buttons);
    auto* outer = new QVBoxLayout(this);
    outer->addLayout(top);
    outer->addWidget(m_pCheck);

    // m_bShowAtStartup is an int; the check box maps it to 0 or 1 in both directions.
    m_pCheck->setChecked(m_bShowAtStartup != 0);
    connect(m_pCheck, &QCheckBox::toggled, this,
            [this](bool on) { m_bShowAtStartup = on ? 1 : 0; });
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(next, &QPushButton::clicked, this, [this] { NextTip(); });
    connect(prev, &QPushButton::clicked, this, [this] { PreviousTip(); });

    bool opened = false;
    m_lstTips = ReadTipPieces(tipFile, &opened);
    // -1 tells an unopened file apart from an empty one, which has count 0.
    m_nTipCount = opened ? static_cast<int>(m_lstTips.size()) : -1;
    if (m_nTipCount == -1) {
        m_nCurrentTip = firstTip;
        m_strTip = QStringLiteral("WARNING: Could not find: \"%1\"...").arg(tipFile);
        m_pFrame->m_strTip = m_strTip;
    } else {
        // firstTip is 1-based and wraps as in LoadTip.
        LoadTip(firstTip);
    }
}

void COurOwnTipDlg::LoadTip(int n) {
    if (m_nTipCount == -1) {
        // Without a file only the number moves.
        m_nCurrentTip = n;
        return;
    }
    // Numbers wrap: with 5 tips, 0 gives 5 and 6 gives 1.
    if (n <= 0)
        n = m_nTipCount;
    if (n > m_nTipCount)
        n = 1;
    m_nCurrentTip = n;
    // With an empty file, n ends as 0 or 1, and this guard keeps it from indexing; the text is
    // then empty.
    m_strTip = m_nTipCount > 0 ? FromBytes(m_lstTips[n - 1]) : QString();
    m_pFrame->m_strTip = m_strTip;
    // Only the tip area is repainted, since the icon and heading do not change.
    m_pFrame->update(m_pFrame->TipRect());
}

} // namespace tolvane::gui
