#pragma once
// The wait dialog of a folder copy into the project's output: a looping animation and the
// name of the file being copied, the copy on a worker thread. Escape stops the copy at the
// next file and keeps what was copied; the close box does nothing. Other long file jobs of
// the explorer (code conversions) run behind the same dialog.
#include <QDialog>
#include <QString>
#include <functional>
#include <memory>
#include <thread>

#include "platform/Progress.h"

class QLabel;

namespace tolvane::gui {

class CAnimateCtrl;
class MySECCustomStatusBar;

class CAddFolderProressDlg : public QDialog {
    Q_OBJECT
public:
    explicit CAddFolderProressDlg(QWidget* parent = nullptr);
    ~CAddFolderProressDlg() override;

    // The folder copy's parameters (the default job).
    QString m_strSource;
    QString m_strTarget;
    bool m_bSubfolders = true;

    // Another job in place of the copy; it runs on the worker and reports file names to the
    // sink and its steps to the progress (relayed to `bar` on this thread when given).
    using Job = std::function<void(StatusSink&, Progress&, const CancelToken&)>;
    void SetJob(Job job, MySECCustomStatusBar* bar = nullptr);

    void StartWorker(); // done by the first show
    bool IsRunning() const { return m_bRunning; }
    bool WasCancelled() const { return m_cancel.IsCancelled(); }
    QString StatusText() const;
    CAnimateCtrl* Animation() const { return m_pAnimate; }
    void reject() override;

    // Called on the worker after each status text was posted (tests hold the worker there).
    std::function<void(const std::string&)> m_fnWorkerStatusHook;

signals:
    void StatusPosted(const QString& text);

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    class Sink;
    class ProgressRelay;
    void OnWorkerDone();

    Job m_job;
    MySECCustomStatusBar* m_pBar = nullptr;
    CancelToken m_cancel;
    std::unique_ptr<Sink> m_pSink;
    std::unique_ptr<ProgressRelay> m_pRelay;
    std::thread m_worker;
    bool m_bStarted = false;
    bool m_bRunning = false;
    CAnimateCtrl* m_pAnimate;
    QLabel* m_pStatus;
};

} // namespace tolvane::gui
