/*
 * Keeps each header's parse results between scans so that a later scan parses again only the
 * headers a change can reach. CClangIncrementalScan::Scan holds a lock, passes the options to its
 * keeper through Begin, and runs ClangScanReusing with the keeper as its CParseReuse. The keeper's
 * Choose marks which headers to parse and fills the others from kept results, and its Keep stores
 * what was parsed. ClangLiveBuildScan wraps one such scan, shared by every call, into a scan
 * function over a folder's files.
 */
#include "scanner/clang/IncrementalParse.h"

#include <algorithm>
#include <optional>

#include "platform/FileUtil.h"
#include "platform/FolderListing.h"
#include "scanner/clang/FileMap.h"
#include "scanner/clang/IncludeGraph.h"
#include "scanner/clang/ParseReuse.h"

namespace tolvane {

using namespace clangscan;

namespace {

// Any difference in these options makes Choose start over and parse every header.
bool SameOptions(const CClangScanOptions& a, const CClangScanOptions& b) {
    return a.includeFolders == b.includeFolders && a.standard == b.standard &&
           a.memoryLimitMB == b.memoryLimitMB && a.cpuLimitSeconds == b.cpuLimitSeconds &&
           a.docComments == b.docComments;
}

// What a header's parse gave, as the worker answers it, and the bytes it was parsed from.
struct CKeptHeader {
    std::string bytes;
    // The text WriteResults made of the header's parse; ReadResults reads it back when the header
    // is reused.
    std::string results;
    std::vector<std::string> refused; // the scan's notes of files its parse refused
};

} // namespace

class CClangIncrementalScan::CKeep : public CParseReuse {
public:
    void Begin(const CClangScanOptions& options) {
        // True on the first scan, since no options are stored yet; Begin must come before Choose,
        // which reads m_pOptions.
        m_bOptionsChanged = !m_pOptions || !SameOptions(*m_pOptions, options);
        m_pOptions = options;
    }

    void Choose(const CParseRequest& base, std::vector<CHeaderJob>& jobs,
                std::vector<bool>& parse) override {
        std::vector<std::string> paths;
        for (const auto& job : jobs)
            paths.push_back(job.path);
        // The overlay is a new file each scan; what it maps follows from the headers' bytes.
        std::vector<std::string> roots = base.roots;
        // The overlay's real path is taken out of the roots, so that a new overlay file alone does
        // not force a full parse.
        if (!base.overlayFile.empty())
            roots.erase(std::remove(roots.begin(), roots.end(), RealPath(base.overlayFile)),
                        roots.end());
        // Starts over when the header list (order included), prelude, roots or real paths differ,
        // since each of these can change any header's parse.
        const bool full = m_bOptionsChanged || paths != m_lstPaths ||
                          base.prelude != m_strPrelude || roots != m_lstRoots ||
                          base.realPaths != m_lstRealPaths;
        if (full) {
            m_lstPaths = std::move(paths);
            m_strPrelude = base.prelude;
            m_lstRoots = std::move(roots);
            m_lstRealPaths = base.realPaths;
            // Nothing kept fits a new list; `parse` is left as given, and every readable header is
            // listed as parsed.
            m_lstKept.assign(jobs.size(), std::nullopt);
            m_pGraph = std::make_unique<CIncludeGraph>(m_lstPaths, m_pOptions->includeFolders);
            m_lstParsed.clear();
            for (const auto& job : jobs)
                if (job.text)
                    m_lstParsed.push_back(job.path);
            return;
        }
        // The graph remembers what the headers named at the last question; after a scan
        // that did not end, that may be what no header says any more.
        if (m_bUnkept)
            m_pGraph = std::make_unique<CIncludeGraph>(m_lstPaths, m_pOptions->includeFolders);
        // Stays set until Keep clears it, so that a scan stopping between Choose and Keep makes
        // the next one rebuild the graph.
        m_bUnkept = true;
        std::vector<bool> changed(jobs.size());
        std::vector<const std::string*> texts(jobs.size());
        for (size_t i = 0; i < jobs.size(); ++i) {
            texts[i] = jobs[i].text ? &jobs[i].text->Text() : nullptr;
            const auto& kept = m_lstKept[i];
            // A readable header has changed when nothing is kept for it or its bytes differ; an
            // unreadable one has changed when something was kept for it.
            changed[i] = texts[i] ? !kept || kept->bytes != *texts[i] : kept.has_value();
        }
        // When the graph cannot tell, every header is parsed.
        if (!m_pGraph->Affected(texts, changed))
            changed.assign(jobs.size(), true);
        m_lstParsed.clear();
        for (size_t i = 0; i < jobs.size(); ++i) {
            int64_t openBrace = -1;
            // A header is reused only when it is unchanged, readable and its kept results read
            // back into its job. Unchanged and readable means a kept entry exists, so the
            // dereference is reached only then.
            parse[i] = changed[i] || !texts[i] ||
                       !ReadResults(m_lstKept[i]->results, {&jobs[i]}, openBrace);
            if (parse[i] && texts[i])
                m_lstParsed.push_back(jobs[i].path);
        }
    }

    void Keep(const std::vector<CHeaderJob>& jobs, const std::vector<bool>& parse,
              std::vector<std::string>& notes) override {
        // Keep must follow Choose with the same jobs, because m_lstKept is indexed by their order.
        m_bUnkept = false;
        for (size_t i = 0; i < jobs.size(); ++i) {
            const CHeaderJob& job = jobs[i];
            auto& kept = m_lstKept[i];
            const std::string ownNote = job.path + ": the clang parse ";
            if (!job.text) {
                kept.reset();
            } else if (parse[i]) {
                kept = CKeptHeader{
                    job.text->Text(), WriteResults({const_cast<CHeaderJob*>(&job)}, -1), {}};
                // The notes that begin with this header's path and " : the clang parse " are
                // stored as its refused notes.
                for (const auto& note : notes)
                    if (note.compare(0, ownNote.size(), ownNote) == 0)
                        kept->refused.push_back(note);
            } else if (kept) {
                // A reused header was not parsed, so its earlier refusals are added back to this
                // scan's notes, once each.
                for (const auto& note : kept->refused)
                    if (std::find(notes.begin(), notes.end(), note) == notes.end())
                        notes.push_back(note);
            }
        }
    }

    std::vector<std::string> m_lstParsed;

private:
    std::optional<CClangScanOptions> m_pOptions;
    bool m_bOptionsChanged = true;
    std::vector<std::string> m_lstPaths, m_lstRoots, m_lstRealPaths;
    std::string m_strPrelude;
    std::vector<std::optional<CKeptHeader>> m_lstKept; // by header number
    std::unique_ptr<CIncludeGraph> m_pGraph;
    bool m_bUnkept = false; // a scan chose, and did not keep what it parsed
};

CClangIncrementalScan::CClangIncrementalScan() : m_pKeep(std::make_unique<CKeep>()) {}

// Defined here, where CKeep is complete, because the unique_ptr needs the complete type to destroy
// it.
CClangIncrementalScan::~CClangIncrementalScan() = default;

void CClangIncrementalScan::Scan(CWorkSpaceObj& ws, const std::vector<std::string>& files,
                                 const CClangScanOptions& options, Progress& progress,
                                 const CancelToken* cancel, std::vector<std::string>* problems) {
    // The lock keeps a scan and LastParsed from running at once, since both use the keeper.
    std::lock_guard<std::mutex> hold(m_lock);
    m_pKeep->Begin(options);
    ClangScanReusing(ws, files, options, progress, cancel, problems, m_pKeep.get());
}

std::vector<std::string> CClangIncrementalScan::LastParsed() const {
    std::lock_guard<std::mutex> hold(m_lock);
    return m_pKeep->m_lstParsed;
}

HeaderScanFunction ClangLiveBuildScan(const CScannerChoice& choice, const std::string& folder) {
    // One scan object is captured and shared by every call of the returned function, so the parses
    // one call keeps serve the next.
    auto scan = std::make_shared<CClangIncrementalScan>();
    CClangScanOptions options = ClangOptionsOf(choice);
    return [scan, options, folder](CWorkSpaceObj& ws, Progress& progress, const CancelToken& cancel,
                                   std::vector<std::string>& problems) {
        CClangScanOptions withDocs = options;
        // The documentation-comment option is taken from the workspace on each call; a change
        // there makes the next scan start over, because SameOptions compares it.
        withDocs.docComments = ws.m_bDocComments != 0;
        std::vector<std::string> files;
        // Only the folder's direct entries that are not folders are scanned; subfolders are not
        // entered.
        for (const auto& entry : ListFolder(folder))
            if (!entry.isFolder)
                files.push_back(JoinPath(folder, entry.name));
        scan->Scan(ws, files, withDocs, progress, &cancel, &problems);
    };
}

} // namespace tolvane
