#pragma once
// A small topmost window with a message, a progress bar and a Cancel button, showing the
// percentage reached in its caption ("Title [42%]"). It can be modal over the main window
// and remembers its position in the settings ("Settings", X and Y).
#include <QWidget>

#include "platform/Progress.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace tolvane::gui {

// It is also a Progress: Begin sets the range and the text, and Cancel (the button, a click
// in the modal window, Escape) sets the token given with SetCancelToken, so the work, run
// on a worker, stops at its next safe point. It never runs events itself.
class CProgressWnd : public QWidget, public tolvane::Progress {
    Q_OBJECT
public:
    explicit CProgressWnd(QWidget* parent = nullptr,
                          const QString& title = QStringLiteral("Progress"), bool smooth = false);
    ~CProgressWnd() override;

    void GoModal(const QString& title = QStringLiteral("Progress"), bool smooth = false);
    void SetRange(int lower, int upper, int step = 1);
    void SetPos(int pos) override;
    void Begin(const std::string& label, int range) override;
    void End() override {}
    void SetCancelToken(tolvane::CancelToken* token) { m_pCancelToken = token; }
    void StepIt();
    void SetText(const QString& text);
    bool Cancelled() const { return m_bCancelled; }
    void Cancel();

    int Percent() const { return m_nPercent; }
    int Position() const { return m_nPos; }
    bool IsModal() const { return m_bModal; }
    QPushButton* CancelButton() const { return m_pCancel; }
    QLabel* MessageLabel() const { return m_pText; }
    QProgressBar* Bar() const { return m_pBar; }

    bool m_bSavePosition = true;
    int m_nTextLines = 4;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void Layout(int lines, int width);
    void PlaceWindow();
    void SavePosition();

    QString m_strTitle;
    QLabel* m_pText;
    QProgressBar* m_pBar;
    QPushButton* m_pCancel;
    QWidget* m_pMainWindow;
    int m_nLower = 0, m_nUpper = 100, m_nStep = 1, m_nPos = 0, m_nPercent = 0;
    bool m_bCancelled = false;
    bool m_bModal = false;
    tolvane::CancelToken* m_pCancelToken = nullptr;
};

} // namespace tolvane::gui
