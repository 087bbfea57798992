#pragma once
// The documentation build the Page Preview starts when a header is saved: the same
// incremental build as Write Documentation, with the project's current language and
// settings, on a worker thread and without a dialog. Its headers are scanned afresh on the
// worker into a workspace of its own, so the window's class records are not touched. One
// build at a time: a request during a build starts one more after it.
#include <QObject>
#include <QStringList>
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "model/WorkSpaceObj.h"
#include "project/DocumentationBuild.h"
#include "platform/Progress.h"

namespace tolvane::gui {

class MySECCustomStatusBar;

// Held by every documentation build of this program while it writes, so a build started
// from the menu waits for a background one and never two write the same tree at once.
std::mutex& DocumentationBuildGate();

struct CBackgroundResult {
    std::string strRoot;       // the output root written
    bool bTreeChanged = false; // files came or went (the Output tree lists names only)
    bool bCancelled = false;
    int nPages = 0; // pages written
    double dSeconds = 0;
    QStringList lstProblems;   // files that could not be written
    QStringList lstUnreadable; // headers that could not be read, each with the reason
    QStringList lstNotes;      // what the scan said of the headers (a parse that stopped, ...)
};

class CBackgroundBuild : public QObject {
    Q_OBJECT
public:
    explicit CBackgroundBuild(QObject* parent = nullptr);
    // Cancels a build under way and waits for it a second at most: a build that does not
    // end (a parse stuck on a file that never ends) is left to finish on its own.
    ~CBackgroundBuild() override;

    // Asks for a build of the project in `projectDir` with the settings and access filters
    // of `settings` (copied now), its headers read by `scan` (named `scanner`) when given.
    void Request(const CWorkSpaceObj& settings, const std::string& projectDir,
                 HeaderScanFunction scan = {}, std::string scanner = {});
    // Drops a waiting request and stops a build under way at its next page.
    void Cancel();
    bool IsRunning() const { return m_bRunning; }
    bool IsPending() const { return m_pPending != nullptr; }
    // Where the progress goes while a build runs (the main frame's status bar), or none.
    void SetProgressTarget(MySECCustomStatusBar* bar) { m_pProgressTarget = bar; }

signals:
    void Started();
    void Finished(const tolvane::gui::CBackgroundResult& result);

private:
    struct Job {
        std::unique_ptr<CWorkSpaceObj> pWorkSpace;
        std::string strProjectDir;
        HeaderScanFunction scan; // the project's header scanner, when not the textual one
        std::string strScanner;
    };
    class ProgressRelay;
    // What a build's worker shares with this object; it outlives this object when a build
    // is left running at the end.
    struct Shared;
    void StartNext();
    void OnWorkerDone(CBackgroundResult result);

    std::unique_ptr<Job> m_pPending;
    std::shared_ptr<Shared> m_pShared; // of the build under way
    MySECCustomStatusBar* m_pProgressTarget = nullptr;
    std::thread m_worker;
    bool m_bRunning = false;
};

} // namespace tolvane::gui

Q_DECLARE_METATYPE(tolvane::gui::CBackgroundResult)
