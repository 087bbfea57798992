#pragma once
// The main frame's status bar: five panes (message, the position pane 132 the editor and the
// diagram view write into, CAP, NUM, SCRL), each able to carry colours, an alignment, a
// picture, a cursor or a child control; and a progress control placed after a label text.
#include <QStatusBar>
#include <vector>

#include "platform/Progress.h"

class QLabel;
class QProgressBar;

namespace tolvane::gui {

class MySECCustomStatusBar : public QStatusBar, public tolvane::Progress {
    Q_OBJECT
public:
    enum Pane { kMessagePane = 0, kPositionPane = 1, kCapsPane = 2, kNumPane = 3, kScrollPane = 4 };

    explicit MySECCustomStatusBar(QWidget* parent = nullptr);

    int PaneCount() const { return static_cast<int>(m_lstPanes.size()); }
    QLabel* PaneLabel(int pane) const { return m_lstPanes.at(pane); }
    void SetPaneText(int pane, const QString& text);
    QString PaneText(int pane) const;
    void SetPaneTextColor(int pane, const QColor& color);
    void SetPaneBackColor(int pane, const QColor& color);
    void SetPaneAlignment(int pane, Qt::Alignment alignment);
    void SetPaneBitmap(int pane, const QPixmap& pixmap);
    void SetPaneCursor(int pane, const QCursor& cursor);
    // Puts a child control into the pane in place of its text.
    void SetPaneControl(int pane, QWidget* control);

    // The progress control: replaces the message pane with `label` followed by a bar.
    void BeginProgress(const QString& label, int range);
    void SetProgressPos(int pos);
    void EndProgress();
    bool IsProgressShown() const { return m_bProgress; }
    QProgressBar* ProgressBar() const { return m_pProgress; }
    QLabel* ProgressLabel() const { return m_pProgressLabel; }

    // The CAP, NUM and SCRL panes follow the keyboard's lock lights: on an X server its
    // keyboard indicators, elsewhere the LED class of the kernel (every "*::capslock",
    // "*::numlock", "*::scrolllock" entry). A folder set here is read in place of both.
    void SetLedFolder(const QString& folder) {
        m_strLedFolder = folder;
        m_bUseXkb = false;
    }
    void UpdateLockPanes();

    // tolvane::Progress, for core work on this thread (the scan of "Header Files/").
    void Begin(const std::string& label, int range) override;
    void SetPos(int pos) override;
    void End() override;

private:
    std::vector<QLabel*> m_lstPanes;
    QLabel* m_pProgressLabel;
    QProgressBar* m_pProgress;
    bool m_bProgress = false;
    QString m_strLedFolder = QStringLiteral("/sys/class/leds");
    bool m_bUseXkb = true;
};

} // namespace tolvane::gui
