#pragma once
// The wait dialog of a documentation build: modal and topmost, a looping animation, the
// build's status texts in its caption. It runs the build on a worker thread and closes
// when the worker is done. Escape asks the build to stop at its next safe point (between
// pages); the close box does nothing.
#include <QDialog>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "project/DocumentationBuild.h"
#include "platform/Progress.h"

class QLabel;
class QTimer;

namespace tolvane::gui {

class MySECCustomStatusBar;

// A looping animation of pages flying into a folder, painted by hand.
class CAnimateCtrl : public QWidget {
    Q_OBJECT
public:
    explicit CAnimateCtrl(QWidget* parent = nullptr);
    void Play();
    void Stop();
    bool IsPlaying() const;
    int Frame() const { return m_nFrame; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QTimer* m_pTimer;
    int m_nFrame = 0;
};

class CCopyFileProDlg : public QDialog {
    Q_OBJECT
public:
    CCopyFileProDlg(CWorkSpaceObj& ws, std::string projectDir, BuildOptions options,
                    QWidget* parent = nullptr);
    ~CCopyFileProDlg() override;

    const BuildReport& Report() const { return m_report; }
    bool WasCancelled() const { return m_cancel.IsCancelled(); }
    CAnimateCtrl* Animation() const { return m_pAnimate; }
    // Where the build's progress goes (the main frame's status bar); set before it starts.
    void SetProgress(MySECCustomStatusBar* bar) { m_pProgressTarget = bar; }
    // Starts the worker (done by the first show; tests may start it earlier).
    void StartWorker();
    bool IsRunning() const { return m_bRunning; }

    void reject() override; // Escape: stop at the next safe point

    // Called on the worker thread after each status text was posted (tests hold the worker
    // there to press Escape at a known point).
    void SetWorkerStatusHook(std::function<void(const std::string&)> hook) {
        m_fnWorkerStatusHook = std::move(hook);
    }

signals:
    void StatusText(const QString& text);

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private slots:
    void OnWorkerDone();

private:
    class Sink;
    class ProgressRelay;
    CWorkSpaceObj& m_ws;
    std::string m_strProjectDir;
    BuildOptions m_options;
    CancelToken m_cancel;
    BuildReport m_report;
    std::unique_ptr<Sink> m_pSink;
    std::unique_ptr<ProgressRelay> m_pRelay;
    MySECCustomStatusBar* m_pProgressTarget = nullptr;
    std::thread m_worker;
    std::function<void(const std::string&)> m_fnWorkerStatusHook;
    bool m_bStarted = false;
    bool m_bRunning = false;
    CAnimateCtrl* m_pAnimate;
    QLabel* m_pWait;
};

} // namespace tolvane::gui
