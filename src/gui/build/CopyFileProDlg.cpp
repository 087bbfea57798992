/*
 * Runs a documentation build on a worker thread behind a modal, topmost wait dialog whose only
 * content is CAnimateCtrl's hand-painted loop. The worker reports status texts through Sink, which
 * converts them with the build's language and posts them to the StatusText signal, shown as the
 * caption. Progress goes through ProgressRelay to the bar given to SetProgress. When the build
 * returns, its report and the end are posted back to the dialog's thread, so Report holds the
 * result once the dialog has closed.
 */
#include "build/CopyFileProDlg.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>
#include <pthread.h>
#include <sched.h>

#include "app/Desktop.h"
#include "app/StatusBar.h"
#include "preview/BackgroundBuild.h"

namespace tolvane::gui {

// ---------------------------------------------------------------------------------------
// Animation

CAnimateCtrl::CAnimateCtrl(QWidget* parent) : QWidget(parent), m_pTimer(new QTimer(this)) {
    // 80 ms a frame over 24 frames: one flight takes 1.92 s, then the page starts again at the
    // left.
    m_pTimer->setInterval(80);
    connect(m_pTimer, &QTimer::timeout, this, [this] {
        m_nFrame = (m_nFrame + 1) % 24;
        update();
    });
    setMinimumSize(160, 80);
}

void CAnimateCtrl::Play() {
    m_pTimer->start();
}
void CAnimateCtrl::Stop() {
    m_pTimer->stop();
}
bool CAnimateCtrl::IsPlaying() const {
    return m_pTimer->isActive();
}

void CAnimateCtrl::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), Qt::white);
    const QRectF r = rect();
    const qreal h = r.height();
    // A source folder on the left, a target folder on the right, a page between them.
    auto folder = [&](qreal x, const QColor& c) {
        // With h 80, a folder body is 36 by 25.6 px from y 36; its tab on top is 0.4 of the body's
        // width.
        QRectF body(x, h * 0.45, h * 0.45, h * 0.32);
        p.setPen(c.darker(140));
        p.setBrush(c);
        p.drawRect(QRectF(body.left(), body.top() - h * 0.07, body.width() * 0.4, h * 0.08));
        p.drawRect(body);
    };
    folder(r.left() + 10, QColor(0xe8, 0xc0, 0x50));
    folder(r.right() - 10 - h * 0.45, QColor(0xe8, 0xc0, 0x50));
    // t runs from 0 to 1 over frames 0 to 23, so the first and last frames sit over the two
    // folders.
    const qreal t = m_nFrame / 23.0;
    const qreal x0 = r.left() + 10 + h * 0.1, x1 = r.right() - 10 - h * 0.35;
    const qreal x = x0 + (x1 - x0) * t;
    // A half-sine arc: at t 0.5 the page rises 0.3 h to y 0.12 h, 9.6 px when h is 80.
    const qreal y = h * 0.42 - std::sin(t * 3.14159) * h * 0.3;
    QRectF page(x, y, h * 0.2, h * 0.26);
    p.setPen(QColor(0x40, 0x40, 0x40));
    p.setBrush(Qt::white);
    p.drawRect(page);
    p.setPen(QColor(0x3c, 0x7d, 0xc4));
    // Three text lines at a quarter, a half and three quarters of the page's height.
    for (int i = 1; i <= 3; ++i)
        p.drawLine(QPointF(page.left() + 3, page.top() + i * page.height() / 4),
                   QPointF(page.right() - 3, page.top() + i * page.height() / 4));
}

// ---------------------------------------------------------------------------------------
// Status from the worker: marshalled to the dialog's thread.

class CCopyFileProDlg::Sink : public StatusSink {
public:
    Sink(CCopyFileProDlg* dlg, int language) : m_pDlg(dlg), m_nLanguage(language) {}
    void SetStatusText(const std::string& text) override {
        // Converted from the build's code page on the worker, so the queued signal carries a
        // QString.
        QString s = FromCodePage(text, m_nLanguage);
        QMetaObject::invokeMethod(
            m_pDlg, [dlg = m_pDlg, s] { emit dlg->StatusText(s); }, Qt::QueuedConnection);
        if (m_pDlg->m_fnWorkerStatusHook)
            m_pDlg->m_fnWorkerStatusHook(text);
    }

private:
    CCopyFileProDlg* m_pDlg;
    int m_nLanguage;
};

// Progress from the worker, replayed on the dialog's thread into the target display.
class CCopyFileProDlg::ProgressRelay : public Progress {
public:
    ProgressRelay(CCopyFileProDlg* dlg, MySECCustomStatusBar* target)
        : m_pDlg(dlg), m_pTarget(target) {}
    void Begin(const std::string& label, int range) override {
        QString text = FromBytes(label);
        Post([t = m_pTarget, text, range] { t->BeginProgress(text, range); });
    }
    void SetPos(int pos) override {
        Post([t = m_pTarget, pos] { t->SetProgressPos(pos); });
    }
    void End() override {
        Post([t = m_pTarget] { t->EndProgress(); });
    }

private:
    template <class F> void Post(F f) {
        // With no target set, progress is dropped.
        if (m_pTarget)
            QMetaObject::invokeMethod(m_pDlg, std::move(f), Qt::QueuedConnection);
    }
    CCopyFileProDlg* m_pDlg;
    MySECCustomStatusBar* m_pTarget;
};

// ---------------------------------------------------------------------------------------
// Dialog

CCopyFileProDlg::CCopyFileProDlg(CWorkSpaceObj& ws, std::string projectDir, BuildOptions options,
                                 QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint |
                          Qt::WindowStaysOnTopHint),
      m_ws(ws), m_strProjectDir(std::move(projectDir)), m_options(options),
      m_pSink(std::make_unique<Sink>(this, options.language)), m_pAnimate(new CAnimateCtrl(this)),
      m_pWait(new QLabel(tr("Please wait..."), this)) {
    setModal(true);
    setWindowTitle(tr("Please wait..."));
    m_pWait->hide();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pAnimate);
    resize(300, 130);
    connect(this, &CCopyFileProDlg::StatusText, this,
            [this](const QString& s) { setWindowTitle(s); });
}

CCopyFileProDlg::~CCopyFileProDlg() {
    // Never leave a worker behind that still reports to this dialog.
    m_cancel.Cancel();
    if (m_worker.joinable())
        m_worker.join();
}

void CCopyFileProDlg::StartWorker() {
    // Only the first call starts the worker, whether it comes from a test or from the show.
    if (m_bStarted)
        return;
    m_bStarted = true;
    m_bRunning = true;
    m_pAnimate->Play();
    // The relay keeps the target as it is now, so SetProgress after the start does not reach this
    // build.
    m_pRelay = std::make_unique<ProgressRelay>(this, m_pProgressTarget);
    m_worker = std::thread([this] {
        // Idle priority: the build must not slow the desktop down.
        sched_param param{};
        pthread_setschedparam(pthread_self(), SCHED_IDLE, &param);
        // After a background build under way, never beside it.
        std::unique_lock<std::mutex> gate(DocumentationBuildGate());
        BuildReport report =
            BuildDocumentation(m_ws, m_strProjectDir, m_options, *m_pSink, *m_pRelay, m_cancel);
        // Released before posting back, so a waiting background build can go on while the dialog
        // closes.
        gate.unlock();
        // The report is moved into the posted call and stored before OnWorkerDone, so it is in
        // place when done ends the dialog.
        QMetaObject::invokeMethod(
            this,
            [this, report = std::move(report)]() mutable {
                m_report = std::move(report);
                OnWorkerDone();
            },
            Qt::QueuedConnection);
    });
}

void CCopyFileProDlg::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    StartWorker();
}

void CCopyFileProDlg::OnWorkerDone() {
    // The worker posts this as its last step, so the join waits only for the thread to return.
    if (m_worker.joinable())
        m_worker.join();
    m_bRunning = false;
    m_pAnimate->Stop();
    // A cancel raised before this point gives Rejected, even if the build had finished.
    done(m_cancel.IsCancelled() ? QDialog::Rejected : QDialog::Accepted);
}

void CCopyFileProDlg::reject() {
    // The dialog stays until the worker has stopped at its next safe point: the workspace
    // it reads must not change under it.
    if (m_bRunning) {
        m_cancel.Cancel();
        return;
    }
    QDialog::reject();
}

void CCopyFileProDlg::closeEvent(QCloseEvent* e) {
    // The close box is ignored; only done or a reject after the worker ends the dialog.
    e->ignore();
}

void CCopyFileProDlg::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // A white ground to match the animation's.
    p.fillRect(rect(), Qt::white);
}

} // namespace tolvane::gui
