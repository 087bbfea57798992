#include "preview/BackgroundBuild.h"

#include <QMetaObject>
#include <chrono>

#include "app/Desktop.h"
#include "app/StatusBar.h"
#include "diagram/ClassRelations.h"
#include "project/DocumentationBuild.h"
#include "project/OutputRecord.h"
#include "scanner/HeaderScanner.h"

namespace tolvane::gui {

std::mutex& DocumentationBuildGate() {
    static std::mutex gate;
    return gate;
}

// Progress from the worker, replayed on the window's thread a few times a second: a bar
// repainted for every class would cost the window more than the build.
class CBackgroundBuild::ProgressRelay : public Progress {
public:
    ProgressRelay(QObject* owner, MySECCustomStatusBar* target)
        : m_pOwner(owner), m_pTarget(target) {}
    void Begin(const std::string& label, int range) override {
        QString text = FromBytes(label);
        Post([t = m_pTarget, text, range] { t->BeginProgress(text, range); });
    }
    void SetPos(int pos) override {
        const auto now = std::chrono::steady_clock::now();
        if (now - m_last < std::chrono::milliseconds(100))
            return;
        m_last = now;
        Post([t = m_pTarget, pos] {
            if (t->IsProgressShown())
                t->SetProgressPos(pos);
        });
    }
    void End() override {
        Post([t = m_pTarget] { t->EndProgress(); });
    }

private:
    template <class F> void Post(F f) {
        if (m_pTarget)
            QMetaObject::invokeMethod(m_pOwner, std::move(f), Qt::QueuedConnection);
    }
    QObject* m_pOwner;
    MySECCustomStatusBar* m_pTarget;
    std::chrono::steady_clock::time_point m_last{};
};

CBackgroundBuild::CBackgroundBuild(QObject* parent) : QObject(parent) {
    qRegisterMetaType<CBackgroundResult>();
}

CBackgroundBuild::~CBackgroundBuild() {
    m_pPending.reset();
    if (m_pCancel)
        m_pCancel->Cancel();
    if (m_worker.joinable())
        m_worker.join();
}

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
    if (!m_bRunning)
        StartNext();
}

void CBackgroundBuild::Cancel() {
    m_pPending.reset();
    if (m_pCancel)
        m_pCancel->Cancel();
}

void CBackgroundBuild::StartNext() {
    if (!m_pPending)
        return;
    std::shared_ptr<Job> job(std::move(m_pPending));
    m_bRunning = true;
    m_pCancel = std::make_unique<CancelToken>();
    m_pRelay = std::make_unique<ProgressRelay>(this, m_pProgressTarget);
    emit Started();
    CancelToken* cancel = m_pCancel.get();
    Progress* progress = m_pRelay.get();
    m_worker = std::thread([this, job, cancel, progress] {
        const auto start = std::chrono::steady_clock::now();
        CWorkSpaceObj& ws = *job->pWorkSpace;
        CBackgroundResult result;
        {
            std::lock_guard<std::mutex> gate(DocumentationBuildGate());
            // What opening the project does to the records: every header, in listing
            // order, then the class tree's order.
            ScanHeaderFolder(ws, job->strProjectDir + "Header Files");
            BuildRootList(ws);
            BuildOptions options;
            options.language = ws.m_nLanguage;
            options.scan = job->scan;
            options.scanner = job->strScanner;
            const std::string root = OutputRootFor(job->strProjectDir, options.language);
            const std::vector<std::string> before = COutputRecord(root).Paths();
            BuildReport report =
                BuildDocumentation(ws, job->strProjectDir, options, NoStatus(), *progress, *cancel);
            result.bTreeChanged = COutputRecord(root).Paths() != before;
            result.strRoot = report.root;
            result.bCancelled = report.cancelled;
            result.nPages = report.pages;
            for (const std::string& p : report.problems)
                result.lstProblems << FromPath(p);
        }
        // The records are freed here, on the worker, not on the window's thread.
        job->pWorkSpace.reset();
        result.dSeconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        QMetaObject::invokeMethod(
            this, [this, result] { OnWorkerDone(result); }, Qt::QueuedConnection);
    });
}

void CBackgroundBuild::OnWorkerDone(CBackgroundResult result) {
    if (m_worker.joinable())
        m_worker.join();
    m_bRunning = false;
    emit Finished(result);
    StartNext();
}

} // namespace tolvane::gui
