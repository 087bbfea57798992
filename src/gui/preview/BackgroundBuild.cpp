/*
 * Runs a documentation build on one worker thread at a time, keeping at most one pending request
 * behind it. Request copies the settings into a new workspace Job. StartNext hands the pending Job
 * to a thread that shares a Shared block with this object. The worker scans the headers and builds
 * under a global gate mutex, then queues OnWorkerDone, which joins the thread, emits Finished and
 * starts any pending Job. Progress reaches the status bar through a throttled ProgressRelay. The
 * destructor cancels the build, waits up to a second and clears pOwner, so a worker that outlives
 * the object posts nothing.
 */
#include "preview/BackgroundBuild.h"

#include <QMetaObject>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include "app/Desktop.h"
#include "app/StatusBar.h"
#include "diagram/ClassRelations.h"
#include "project/DocumentationBuild.h"
#include "project/OutputRecord.h"
#include "scanner/HeaderScanner.h"

namespace tolvane::gui {

// Allocated and never freed, so destroying statics at exit cannot destroy a mutex a detached
// worker still holds. Every caller of the gate builds one at a time.
std::mutex& DocumentationBuildGate() {
    // Never destroyed: a build left running at the end may still hold it.
    static std::mutex* gate = new std::mutex;
    return *gate;
}

namespace {

// Why a header could not be read, as the system says it.
std::string ReadFailure(const std::string& path) {
    // Opens the file again to learn the error: errno's text when open fails, a generic phrase when
    // it opens. O_NONBLOCK keeps the open of a FIFO from blocking.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return std::strerror(errno);
    ::close(fd);
    return "it could not be read";
}

} // namespace

// The object and the worker both keep this alive through shared_ptr. The mutex guards bEnded and
// pOwner, and Post checks pOwner under that same mutex, so the destructor can clear the owner
// without racing a post.
struct CBackgroundBuild::Shared {
    std::mutex mutex;
    std::condition_variable ended;
    bool bEnded = false;
    QObject* pOwner = nullptr; // null once the owner is gone
    CancelToken cancel;
    std::unique_ptr<Progress> pRelay;

    // Runs `f` on the owner's thread, unless the owner is gone.
    template <class F> void Post(F f) {
        std::lock_guard<std::mutex> lock(mutex);
        if (pOwner)
            QMetaObject::invokeMethod(pOwner, std::move(f), Qt::QueuedConnection);
    }
};

// Progress from the worker, replayed on the window's thread a few times a second: a bar
// repainted for every class would cost the window more than the build.
class CBackgroundBuild::ProgressRelay : public Progress {
public:
    ProgressRelay(Shared& shared, MySECCustomStatusBar* target)
        : m_shared(shared), m_pTarget(target) {}
    void Begin(const std::string& label, int range) override {
        QString text = FromBytes(label);
        Post([t = m_pTarget, text, range] { t->BeginProgress(text, range); });
    }
    void SetPos(int pos) override {
        const auto now = std::chrono::steady_clock::now();
        // Calls within 100 ms of the last one forwarded are dropped; the first call always passes,
        // since m_last starts at the clock's zero. For example, calls at 0, 40, 90 and 130 ms
        // forward 0 and 130. Begin and End are never dropped.
        if (now - m_last < std::chrono::milliseconds(100))
            return;
        m_last = now;
        Post([t = m_pTarget, pos] {
            // Skipped when the bar is not shown, for example when End has already run on the
            // window's thread.
            if (t->IsProgressShown())
                t->SetProgressPos(pos);
        });
    }
    void End() override {
        Post([t = m_pTarget] { t->EndProgress(); });
    }

private:
    template <class F> void Post(F f) {
        // With no status bar target the progress is discarded.
        if (m_pTarget)
            m_shared.Post(std::move(f));
    }
    Shared& m_shared;
    MySECCustomStatusBar* m_pTarget;
    std::chrono::steady_clock::time_point m_last{};
};

CBackgroundBuild::CBackgroundBuild(QObject* parent) : QObject(parent) {
    // Registered so CBackgroundResult can travel through queued calls and the Finished signal.
    qRegisterMetaType<CBackgroundResult>();
}

CBackgroundBuild::~CBackgroundBuild() {
    // The pending request is dropped first, so nothing new starts. With no worker there is nothing
    // to wait for.
    m_pPending.reset();
    if (!m_worker.joinable())
        return;
    m_pShared->cancel.Cancel();
    std::unique_lock<std::mutex> lock(m_pShared->mutex);
    const bool ended = m_pShared->ended.wait_for(lock, std::chrono::seconds(1),
                                                 [this] { return m_pShared->bEnded; });
    // Cleared under the lock, so the worker's later Posts and its final invokeMethod are skipped.
    // The worker is joined if it ended within the second, detached otherwise; it keeps its own
    // Shared and Job.
    m_pShared->pOwner = nullptr;
    lock.unlock();
    if (ended)
        m_worker.join();
    else
        m_worker.detach();
}

// The worker gets its own workspace and never touches the caller's. Only the CProjectSettings
// base, the Doc flags, the search page, comments and box sizes are copied; the rest starts
// default-built and is filled by the worker's header scan.
void CBackgroundBuild::Request(const CWorkSpaceObj& settings, const std::string& projectDir,
                               HeaderScanFunction scan, std::string scanner) {
    auto job = std::make_unique<Job>();
    job->pWorkSpace = std::make_unique<CWorkSpaceObj>();
    CWorkSpaceObj& ws = *job->pWorkSpace;
    static_cast<CProjectSettings&>(ws) = settings;
    ws.m_bDocPublicFunctions = settings.m_bDocPublicFunctions;
    ws.m_bDocProtectedFunctions = settings.m_bDocProtectedFunctions;
    ws.m_bDocPrivateFunctions = settings.m_bDocPrivateFunctions;
    ws.m_bDocPublicVariables = settings.m_bDocPublicVariables;
    ws.m_bDocProtectedVariables = settings.m_bDocProtectedVariables;
    ws.m_bDocPrivateVariables = settings.m_bDocPrivateVariables;
    ws.m_bSearchPage = settings.m_bSearchPage;
    ws.m_bDocComments = settings.m_bDocComments;
    ws.m_nBoxWidth = settings.m_nBoxWidth;
    ws.m_nBoxHeight = settings.m_nBoxHeight;
    job->strProjectDir = projectDir;
    job->scan = std::move(scan);
    job->strScanner = std::move(scanner);
    // A newer request replaces one that has not started: it builds the newer headers.
    m_pPending = std::move(job);
    // While a build runs, the request waits in m_pPending until OnWorkerDone calls StartNext.
    if (!m_bRunning)
        StartNext();
}

// A cancelled build still ends through OnWorkerDone, which reports bCancelled and Finished as
// usual.
void CBackgroundBuild::Cancel() {
    m_pPending.reset();
    if (m_pShared)
        m_pShared->cancel.Cancel();
}

void CBackgroundBuild::StartNext() {
    if (!m_pPending)
        return;
    std::shared_ptr<Job> job(std::move(m_pPending));
    m_bRunning = true;
    // Each build gets a fresh Shared, so cancelling an earlier build's token never affects this
    // one. The progress target is the one set at this moment.
    auto shared = std::make_shared<Shared>();
    shared->pOwner = this;
    shared->pRelay = std::make_unique<ProgressRelay>(*shared, m_pProgressTarget);
    m_pShared = shared;
    emit Started();
    // The worker reaches this object only through `shared`, which it keeps: it may outlive
    // this object.
    m_worker = std::thread([shared, job] {
        const auto start = std::chrono::steady_clock::now();
        CWorkSpaceObj& ws = *job->pWorkSpace;
        CBackgroundResult result;
        {
            std::lock_guard<std::mutex> gate(DocumentationBuildGate());
            // What opening the project does to the records: every header, in listing
            // order, then the class tree's order.
            std::vector<std::string> unreadable;
            // The folder is the project directory plus "Header Files", so projectDir must end with
            // a separator: "/p/" gives "/p/Header Files".
            ScanHeaderFolder(ws, job->strProjectDir + "Header Files", NoProgress(), &unreadable);
            for (const std::string& path : unreadable)
                result.lstUnreadable << FromPath(path.substr(path.rfind('/') + 1)) +
                                            QStringLiteral(" (") +
                                            FromBytes(ReadFailure(path)) + QStringLiteral(")");
            BuildRootList(ws);
            BuildOptions options;
            options.language = ws.m_nLanguage;
            options.scan = job->scan;
            options.scanner = job->strScanner;
            const std::string root = OutputRootFor(job->strProjectDir, options.language);
            // bTreeChanged compares the recorded output paths before and after the build; it is
            // false only when both lists hold the same paths in the same order.
            const std::vector<std::string> before = COutputRecord(root).Paths();
            BuildReport report = BuildDocumentation(ws, job->strProjectDir, options, NoStatus(),
                                                    *shared->pRelay, shared->cancel);
            result.bTreeChanged = COutputRecord(root).Paths() != before;
            result.strRoot = report.root;
            result.bCancelled = report.cancelled;
            result.nPages = report.pages;
            for (const std::string& p : report.problems)
                result.lstProblems << FromPath(p);
            for (const std::string& n : report.notes)
                result.lstNotes << FromBytes(n);
        }
        // The records are freed here, on the worker, not on the window's thread.
        job->pWorkSpace.reset();
        result.dSeconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // bEnded and the final post happen under the mutex the destructor waits on, so the
        // destructor either sees the build ended or has already stopped the post by clearing
        // pOwner.
        std::lock_guard<std::mutex> lock(shared->mutex);
        shared->bEnded = true;
        shared->ended.notify_all();
        if (QObject* owner = shared->pOwner)
            QMetaObject::invokeMethod(
                owner,
                [owner, result] { static_cast<CBackgroundBuild*>(owner)->OnWorkerDone(result); },
                Qt::QueuedConnection);
    });
}

// The worker has posted this as its last act, so the join only waits for it to release its lock
// and return. Finished is emitted before StartNext picks up a request that arrived during the
// build.
void CBackgroundBuild::OnWorkerDone(CBackgroundResult result) {
    if (m_worker.joinable())
        m_worker.join();
    m_bRunning = false;
    emit Finished(result);
    StartNext();
}

} // namespace tolvane::gui
