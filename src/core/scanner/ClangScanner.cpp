#include "scanner/ClangScanner.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <map>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>

#include <unistd.h>

#include "platform/FileUtil.h"
#include "platform/FolderListing.h"
#include "scanner/HeaderScanner.h"
#include "scanner/HeaderTree.h"
#include "scanner/clang/ClangNotes.h"
#include "scanner/clang/CompileCommands.h"
#include "scanner/clang/DeclarationText.h"
#include "scanner/clang/FileMap.h"
#include "scanner/clang/HeaderJob.h"
#include "scanner/clang/ParseReuse.h"
#include "scanner/clang/UnreadClasses.h"
#include "scanner/clang/WorkerProcess.h"

namespace tolvane {

using namespace clangscan;

namespace {

// A path that cannot stand between the quotes of an #include line.
bool NeedsMapping(const std::string& path) {
    return std::any_of(path.begin(), path.end(), [](char c) {
        return c == '"' || c == '\\' || static_cast<unsigned char>(c) < 0x20;
    });
}

// What the scan of a group shares: the request each of its parses starts from, the notes of
// the whole scan (the lock: groups are parsed at once on several threads).
struct CScanState {
    CParseRequest base;
    const CancelToken* cancel = nullptr;
    std::mutex lock;
    std::string unavailable; // why the worker cannot parse, once it has said so
    std::vector<std::string> notes;
    std::set<std::string> refused;
};

// The headers to parse, their texts read, and what every parse of them shares.
void ReadJobs(const std::vector<std::string>& files, const CClangScanOptions& options,
              std::vector<CHeaderJob>& jobs, CScanState& state) {
    std::set<std::string> macros, roots, includes;
    std::vector<CMappedHeader> mapped;
    for (size_t i = 0; i < files.size(); ++i) {
        CHeaderJob& job = jobs[i];
        job.path = files[i];
        job.includeName = AbsolutePath(files[i]);
        const std::string real = RealPath(files[i]);
        state.base.realPaths.push_back(real);
        roots.insert(real.substr(0, real.rfind('/') + 1));
        if (NeedsMapping(job.includeName)) {
            mapped.push_back({job.includeName, i});
            job.includeName = MappedName(job.includeName, i);
        }
        if (auto bytes = ReadRegularFileBytes(files[i])) {
            macros.merge(ExportMacroCandidates(*bytes));
            IncludeSpellings(*bytes, includes);
            job.text = std::make_unique<CHeaderText>(std::move(*bytes));
            if (options.docComments)
                job.docs = std::make_unique<CDocCommentIndex>(job.text->Text());
        }
    }
    // The library's own macros first: an export macro it gives is not made empty.
    for (const auto& define : options.defines) {
        if (!IsScannerDefine(define))
            continue;
        const size_t eq = define.find('=');
        state.base.prelude += "#define " + define.substr(0, eq) + " " +
                              (eq == std::string::npos ? "1" : define.substr(eq + 1)) + "\n";
    }
    for (const auto& m : macros)
        state.base.prelude += "#ifndef " + m + "\n#define " + m + "\n#endif\n";
    state.base.options = options;
    state.base.overlayFile =
        WriteOverlay(files, options.includeFolders, mapped, includes, state.notes);
    for (const auto& dir : options.includeFolders)
        roots.insert(RealPath(dir) + "/");
    // The system's headers, and clang's own (/usr/lib/llvm-19/lib/clang/19/include).
    for (const char* system :
         {"/usr/include/", "/usr/local/include/", "/usr/lib/gcc/", "/usr/lib/llvm-"})
        roots.insert(system);
    if (!state.base.overlayFile.empty())
        roots.insert(RealPath(state.base.overlayFile));
    state.base.roots.assign(roots.begin(), roots.end());
}

// Headers are parsed in groups of consecutive ones, each group one translation unit: what
// they include is read once per group, not once per header. A header with an error keeps
// what the group's parse read of it, with the errors in its own text (and in the files its
// includes reach first).
std::vector<std::vector<CHeaderJob*>> GroupsOf(std::vector<CHeaderJob>& jobs,
                                               const std::vector<bool>& parse) {
    constexpr size_t kGroup = 1024;
    std::vector<std::vector<CHeaderJob*>> groups;
    for (CHeaderJob& job : jobs) {
        if (!job.text || !parse[static_cast<size_t>(&job - jobs.data())])
            continue;
        if (groups.empty() || groups.back().size() == kGroup)
            groups.emplace_back();
        groups.back().push_back(&job);
    }
    return groups;
}

void ResetJobs(const std::vector<CHeaderJob*>& jobs) {
    for (CHeaderJob* job : jobs) {
        job->out = CScannedHeader();
        job->records.DeleteClasses();
    }
}

// A header whose parse stopped is read as the textual scanner reads it.
void ReadByTextualRules(CHeaderJob& job, const std::string& cause) {
    job.out = CScannedHeader();
    job.records.DeleteClasses();
    job.records.m_bDocComments = job.docs ? 1 : 0;
    ScanHeaderText(job.records, job.path, job.text->Text());
    job.out.notes.push_back("the clang parse stopped: " + cause +
                            "; the header is read as the textual scanner reads it");
}

void NoteOpenBrace(CHeaderJob& job) {
    const std::string& t = job.text->Text();
    const size_t lastLine = t.rfind('\n') + 1; // 0 when the text has one line
    job.out.problems.push_back(std::to_string(std::count(t.begin(), t.end(), '\n') + 1) + ":" +
                               std::to_string(t.size() - lastLine + 1) +
                               ": expected '}' by the end of the header");
}

void NoteRefused(CScanState& state, const std::vector<CHeaderJob*>& rest,
                 const CParseOutcome& outcome) {
    std::lock_guard<std::mutex> hold(state.lock);
    for (const auto& [header, note] : outcome.refused) {
        std::string line = (header >= 0 ? rest[static_cast<size_t>(header)]->path + ": " : "") +
                           "the clang parse " + note;
        if (state.refused.insert(line).second)
            state.notes.push_back(line);
    }
}

// The header a stopped parse is blamed on: the one it opened last when the parse spent most of
// the limit it reached after opening it, else of the last ones it opened the first that stops
// a parse of its own too. Null when none does: the headers together pass the limits, not one
// of them.
CHeaderJob* Culprit(const std::vector<CHeaderJob*>& rest, const CParseOutcome& outcome,
                    CScanState& state) {
    constexpr size_t kTried = 4;
    if (outcome.opened.empty())
        return nullptr;
    if (rest.size() == 1 || MostlySpentOnLastOpened(outcome, state.base.options))
        return rest[outcome.opened.back()];
    for (size_t k = 0; k < kTried && k < outcome.opened.size(); ++k) {
        CHeaderJob* job = rest[outcome.opened[outcome.opened.size() - 1 - k]];
        CParseRequest alone = state.base;
        alone.jobs = {job};
        const CParseOutcome single = RunWorkerParse(alone, state.cancel, [](size_t) {});
        job->out = CScannedHeader();
        job->records.DeleteClasses();
        if (single.kind == CParseOutcome::kCancelled)
            return nullptr;
        if (single.kind == CParseOutcome::kStopped)
            return job;
    }
    return nullptr;
}

// One group's parses, each in a worker. The others are parsed again without a header that
// leaves a brace open (what they declare after its include was read into its declaration),
// and without one whose parse stopped (the header the parse had opened last).
void ParseGroup(std::vector<CHeaderJob*> rest, CScanState& state,
                const std::function<void(size_t)>& opened) {
    while (!rest.empty()) {
        CParseRequest request = state.base;
        request.jobs = rest;
        const CParseOutcome outcome = RunWorkerParse(request, state.cancel, opened);
        if (outcome.kind == CParseOutcome::kCancelled)
            return;
        if (outcome.kind == CParseOutcome::kUnavailable) {
            std::lock_guard<std::mutex> hold(state.lock);
            state.unavailable = outcome.cause;
            return;
        }
        NoteRefused(state, rest, outcome);
        CHeaderJob* out = nullptr;
        if (outcome.kind == CParseOutcome::kStopped) {
            out = Culprit(rest, outcome, state);
            if (state.cancel && state.cancel->IsCancelled())
                return;
            if (!out) { // no one header to blame: all are read so
                for (CHeaderJob* job : rest)
                    ReadByTextualRules(*job, outcome.cause);
                return;
            }
            ReadByTextualRules(*out, outcome.cause);
        } else if (outcome.openBrace >= 0) {
            out = rest[static_cast<size_t>(outcome.openBrace)];
            NoteOpenBrace(*out);
        } else {
            return;
        }
        rest.erase(std::find(rest.begin(), rest.end(), out));
        if (state.cancel && state.cancel->IsCancelled())
            return;
        ResetJobs(rest);
    }
}

void ParseGroups(const std::vector<std::vector<CHeaderJob*>>& groups, CScanState& state,
                 int threads, Progress& progress) {
    std::atomic<size_t> next{0}, done{0};
    auto work = [&](bool reports) {
        for (size_t g; (g = next.fetch_add(1)) < groups.size();) {
            if (state.cancel && state.cancel->IsCancelled())
                break;
            // The parse tells which headers it has opened: they show how far it has come.
            std::vector<bool> seen(groups[g].size());
            size_t count = 0;
            const size_t before = done.load();
            ParseGroup(groups[g], state, [&](size_t n) {
                if (reports && n < seen.size() && !seen[n]) {
                    seen[n] = true;
                    progress.SetPos(static_cast<int>(before + ++count));
                }
            });
            const size_t n = done.fetch_add(groups[g].size()) + groups[g].size();
            if (reports)
                progress.SetPos(static_cast<int>(n));
        }
    };
    // One parse at a time by default: a parse holds every header its group includes, and two
    // of a large library at once would double the memory.
    unsigned count = threads > 0 ? static_cast<unsigned>(threads) : 1u;
    std::vector<std::thread> helpers;
    for (unsigned t = 1; t < count && t < groups.size(); ++t)
        helpers.emplace_back(work, false);
    work(true);
    for (auto& t : helpers)
        t.join();
}

// Records join in listing order, each header's with its classes' namespaces; a problem of a
// file outside the project is named once.
std::vector<std::string> JoinRecords(CWorkSpaceObj& ws, std::vector<CHeaderJob>& jobs,
                                     std::vector<std::string>* problems,
                                     const std::string& headerTree) {
    const std::string treeRoot = headerTree.empty() ? std::string() : EnsureTrailingSlash(headerTree);
    std::vector<std::string> namespaces;
    std::set<std::string> named, read;
    for (const CHeaderJob& job : jobs)
        for (const auto& cls : job.records.m_lstClasses)
            read.insert(cls->m_strClassName);
    for (CHeaderJob& job : jobs) {
        job.out.namespaces.resize(job.records.m_lstClasses.size());
        job.out.starts.resize(job.records.m_lstClasses.size());
        AddUnreadClasses(job, read);
        if (!treeRoot.empty() && job.path.compare(0, treeRoot.size(), treeRoot) == 0)
            for (auto& cls : job.records.m_lstClasses)
                NameHeaderInTree(*cls, job.path.substr(treeRoot.size()));
        for (size_t k = 0; k < job.records.m_lstClasses.size(); ++k) {
            ws.m_lstClasses.push_back(std::move(job.records.m_lstClasses[k]));
            namespaces.push_back(job.out.namespaces[k]);
        }
        job.records.m_lstClasses.clear();
        ws.m_apiRecords.Append(std::move(job.records.m_apiRecords));
        if (!problems)
            continue;
        if (std::string note = ProblemNote(job.path, job.out.problems, named); !note.empty())
            problems->push_back(note);
        for (const auto& note : job.out.notes)
            problems->push_back(job.path + ": " + note);
    }
    return namespaces;
}

// Classes of one name in different namespaces are named apart by their namespace; a class
// nested in one of them goes with it.
void QualifyByNamespace(CWorkSpaceObj& ws, size_t first,
                        const std::vector<std::string>& namespaces) {
    auto top = [](const std::string& name) { return std::string(OutermostName(name)); };
    std::map<std::string, std::set<std::string>> spaces;
    for (size_t k = 0; k < namespaces.size(); ++k)
        spaces[top(ws.m_lstClasses[first + k]->m_strClassName)].insert(namespaces[k]);
    for (size_t k = 0; k < namespaces.size(); ++k) {
        CFileObj& cls = *ws.m_lstClasses[first + k];
        if (namespaces[k].empty() || spaces[top(cls.m_strClassName)].size() < 2)
            continue;
        cls.m_strClassName = namespaces[k] + "::" + cls.m_strClassName;
        for (auto& f : cls.m_lstFunctions)
            f->m_strClassName = cls.m_strClassName;
        for (auto& v : cls.m_lstVariables)
            v->m_strClassName = cls.m_strClassName;
    }
}

int LimitFromEnvironment(const char* name, int fallback) {
    const char* value = std::getenv(name);
    if (!value || !*value)
        return fallback;
    char* end = nullptr;
    const long n = std::strtol(value, &end, 10);
    return *end == '\0' && n > 0 && n < 1 << 20 ? static_cast<int>(n) : fallback;
}

} // namespace

bool ClangScannerAvailable(std::string* why) {
    return WorkerAvailable(why);
}

CClangScanOptions ClangOptionsOf(const CScannerChoice& choice) {
    CClangScanOptions options;
    options.includeFolders = choice.m_lstIncludeFolders;
    options.standard = choice.m_strStandard;
    if (!choice.m_strCompileCommands.empty()) {
        const CBuildFlags flags = ReadCompileCommands(choice.m_strCompileCommands);
        for (const auto& dir : flags.includeFolders)
            if (std::find(options.includeFolders.begin(), options.includeFolders.end(), dir) ==
                    options.includeFolders.end() &&
                FolderExists(dir))
                options.includeFolders.push_back(dir);
        options.defines = flags.defines;
        if (!flags.standard.empty() && choice.m_strStandard == CScannerChoice::kDefaultStandard)
            options.standard = flags.standard;
    }
    options.defines.insert(options.defines.end(), choice.m_lstDefines.begin(),
                           choice.m_lstDefines.end());
    options.memoryLimitMB = LimitFromEnvironment("TOLVANE_CLANG_MEMORY_MB", options.memoryLimitMB);
    options.cpuLimitSeconds =
        LimitFromEnvironment("TOLVANE_CLANG_CPU_SECONDS", options.cpuLimitSeconds);
    return options;
}

void ClangScanHeaderFiles(CWorkSpaceObj& ws, const std::vector<std::string>& files,
                          const CClangScanOptions& options, Progress& progress,
                          const CancelToken* cancel, std::vector<std::string>* problems) {
    clangscan::ClangScanReusing(ws, files, options, progress, cancel, problems, nullptr);
}

void clangscan::ClangScanReusing(CWorkSpaceObj& ws, const std::vector<std::string>& files,
                                 const CClangScanOptions& options, Progress& progress,
                                 const CancelToken* cancel, std::vector<std::string>* problems,
                                 CParseReuse* reuse) {
    const size_t count = files.size();
    progress.Begin("Parsing the headers with clang...", count < 1 ? 1 : static_cast<int>(count));
    std::vector<CHeaderJob> jobs(count);
    CScanState state;
    state.cancel = cancel;
    ReadJobs(files, options, jobs, state);
    std::vector<bool> parse(count, true);
    if (reuse)
        reuse->Choose(state.base, jobs, parse);
    ParseGroups(GroupsOf(jobs, parse), state, options.threads, progress);
    if (!state.base.overlayFile.empty())
        ::unlink(state.base.overlayFile.c_str());
    // Without libclang nothing was read: say what is missing rather than give no classes.
    if (!state.unavailable.empty()) {
        progress.End();
        throw std::runtime_error(state.unavailable);
    }
    if (reuse && !(cancel && cancel->IsCancelled()))
        reuse->Keep(jobs, parse, state.notes);
    progress.SetPos(static_cast<int>(count));
    const size_t first = ws.m_lstClasses.size();
    QualifyByNamespace(ws, first, JoinRecords(ws, jobs, problems, options.headerTree));
    ws.m_apiRecords.AssignFunctionPageNames();
    if (problems)
        problems->insert(problems->end(), state.notes.begin(), state.notes.end());
    progress.End();
}

HeaderScanFunction ClangBuildScan(const CScannerChoice& choice, const std::string& folder) {
    // The compile commands are read by each build: the library's build may have changed them.
    return [choice, folder](CWorkSpaceObj& ws, Progress& progress, const CancelToken& cancel,
                            std::vector<std::string>& problems) {
        CClangScanOptions withDocs = ClangOptionsOf(choice);
        withDocs.docComments = ws.m_bDocComments != 0;
        ClangScanHeaderFolder(ws, folder, withDocs, progress, &cancel, &problems);
    };
}

void ClangScanHeaderFolder(CWorkSpaceObj& ws, const std::string& folder,
                           const CClangScanOptions& options, Progress& progress,
                           const CancelToken* cancel, std::vector<std::string>* problems) {
    std::vector<std::string> files;
    std::vector<FolderEntry> entries;
    bool tree = false;
    ListHeaderFiles(folder, entries, &tree);
    for (const auto& entry : entries)
        if (!entry.isFolder)
            files.push_back(JoinPath(folder, entry.name));
    CClangScanOptions inTree = options;
    if (tree)
        inTree.headerTree = folder;
    ClangScanHeaderFiles(ws, files, inTree, progress, cancel, problems);
}

} // namespace tolvane
