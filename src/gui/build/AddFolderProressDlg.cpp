/*
 * Runs a job on a worker thread behind a modal wait dialog: by default a folder copy built from
 * m_strSource, m_strTarget and m_bSubfolders, otherwise the job given to SetJob. Status texts
 * reach the label through the queued StatusPosted signal, and progress reaches the status bar
 * through ProgressRelay. The worker's end is posted back to OnWorkerDone, which closes the dialog.
 * The worker starts on the first show; while it runs, Escape only raises the cancel token.
 */
#include "build/AddFolderProressDlg.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <pthread.h>
#include <sched.h>

#include "app/Desktop.h"
#include "app/StatusBar.h"
#include "build/CopyFileProDlg.h"
#include "project/FolderImport.h"

namespace tolvane::gui {

class CAddFolderProressDlg::Sink : public StatusSink {
public:
    explicit Sink(CAddFolderProressDlg* dlg) : m_pDlg(dlg) {}
    void SetStatusText(const std::string& text) override {
        QString s = FromPath(text);
        // Queued onto the dialog's thread, since the label is touched only there; the hook then
        // runs on the worker.
        QMetaObject::invokeMethod(
            m_pDlg, [dlg = m_pDlg, s] { emit dlg->StatusPosted(s); }, Qt::QueuedConnection);
        if (m_pDlg->m_fnWorkerStatusHook)
            m_pDlg->m_fnWorkerStatusHook(text);
    }

private:
    CAddFolderProressDlg* m_pDlg;
};

// Progress of the worker, replayed on the dialog's thread into the status bar.
class CAddFolderProressDlg::ProgressRelay : public Progress {
public:
    ProgressRelay(CAddFolderProressDlg* dlg, MySECCustomStatusBar* bar)
        : m_pDlg(dlg), m_pBar(bar) {}
    void Begin(const std::string& label, int range) override {
        QString text = FromBytes(label);
        Post([b = m_pBar, text, range] { b->BeginProgress(text, range); });
    }
    void SetPos(int pos) override {
        Post([b = m_pBar, pos] { b->SetProgressPos(pos); });
    }
    void End() override {
        Post([b = m_pBar] { b->EndProgress(); });
    }

private:
    template <class F> void Post(F f) {
        // With no status bar given, progress is dropped.
        if (m_pBar)
            QMetaObject::invokeMethod(m_pDlg, std::move(f), Qt::QueuedConnection);
    }
    CAddFolderProressDlg* m_pDlg;
    MySECCustomStatusBar* m_pBar;
};

CAddFolderProressDlg::CAddFolderProressDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint),
      m_pSink(std::make_unique<Sink>(this)), m_pAnimate(new CAnimateCtrl(this)),
      m_pStatus(new QLabel(this)) {
    setObjectName(QStringLiteral("AddFolderProressDlg"));
    setModal(true);
    setWindowTitle(tr("Please wait..."));
    m_pStatus->setObjectName(QStringLiteral("Status"));
    m_pStatus->setMinimumWidth(280);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pAnimate);
    layout->addWidget(m_pStatus);
    resize(320, 150);
    connect(this, &CAddFolderProressDlg::StatusPosted, m_pStatus, &QLabel::setText);
}

CAddFolderProressDlg::~CAddFolderProressDlg() {
    // Cancel before join, so the job sees the token and stops instead of running to its end.
    m_cancel.Cancel();
    if (m_worker.joinable())
        m_worker.join();
    // Ends the bar's progress directly, since an End still queued to the dialog is dropped once
    // the dialog is destroyed.
    if (m_pRelay && m_pBar)
        m_pBar->EndProgress();
}

void CAddFolderProressDlg::SetJob(Job job, MySECCustomStatusBar* bar) {
    m_job = std::move(job);
    m_pBar = bar;
}

QString CAddFolderProressDlg::StatusText() const {
    return m_pStatus->text();
}

void CAddFolderProressDlg::StartWorker() {
    // Only the first call starts a worker; later shows do nothing.
    if (m_bStarted)
        return;
    m_bStarted = true;
    m_bRunning = true;
    m_pAnimate->Play();
    m_pRelay = std::make_unique<ProgressRelay>(this, m_pBar);
    if (!m_job) {
        // Paths and flag are copied into the job, so the worker never reads the dialog's fields.
        const std::string source = ToPath(m_strSource), target = ToPath(m_strTarget);
        const bool sub = m_bSubfolders;
        m_job = [source, target, sub](StatusSink& status, Progress&, const CancelToken& cancel) {
            CopyFolder(source, target, sub, status, cancel);
        };
    }
    m_worker = std::thread([this] {
        sched_param param{};
        // Idle scheduling keeps the job from slowing the desktop.
        pthread_setschedparam(pthread_self(), SCHED_IDLE, &param);
        m_job(*m_pSink, *m_pRelay, m_cancel);
        // Posted back, so the join and done run on the dialog's thread.
        QMetaObject::invokeMethod(
            this, [this] { OnWorkerDone(); }, Qt::QueuedConnection);
    });
}

void CAddFolderProressDlg::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    StartWorker();
}

void CAddFolderProressDlg::OnWorkerDone() {
    if (m_worker.joinable())
        m_worker.join();
    m_bRunning = false;
    m_pAnimate->Stop();
    // A cancel raised before this point gives Rejected, even if the job had already done all its
    // work.
    done(m_cancel.IsCancelled() ? QDialog::Rejected : QDialog::Accepted);
}

void CAddFolderProressDlg::reject() {
    // The worker stops between two files; the dialog ends when it has.
    if (m_bRunning) {
        m_cancel.Cancel();
        return;
    }
    QDialog::reject();
}

void CAddFolderProressDlg::closeEvent(QCloseEvent* e) {
    // The close box is ignored; the dialog ends only through done or a reject after the worker.
    e->ignore();
}

void CAddFolderProressDlg::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // A white ground to match the animation's.
    p.fillRect(rect(), Qt::white);
}

} // namespace tolvane::gui
