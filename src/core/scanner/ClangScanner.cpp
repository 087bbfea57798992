#include "scanner/ClangScanner.h"

#include <clang-c/Index.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <thread>

#include <unistd.h>

#include "platform/FileOpenWatch.h"
#include "platform/FileUtil.h"
#include "platform/FolderListing.h"
#include "scanner/LibClang.h"
#include "scanner/clang/ClangJob.h"
#include "scanner/clang/ClangNotes.h"
#include "scanner/clang/ClangParse.h"
#include "scanner/clang/DeclarationText.h"
#include "scanner/clang/FileMap.h"
#include "scanner/clang/UnreadClasses.h"

namespace tolvane {

using namespace clangscan;

namespace {

// The headers to parse, their texts read, and what every parse of them shares.
void ReadJobs(const std::vector<std::string>& files, const CClangScanOptions& options,
              std::vector<CHeaderJob>& jobs, CSharedInput& shared) {
    std::set<std::string> macros;
    for (size_t i = 0; i < files.size(); ++i) {
        jobs[i].path = files[i];
        shared.realPaths.insert(RealPath(files[i]));
        if (auto bytes = ReadFileBytes(files[i])) {
            macros.merge(ExportMacroCandidates(*bytes));
            jobs[i].text = std::make_unique<CHeaderText>(std::move(*bytes));
        }
    }
    for (const auto& m : macros)
        shared.prelude += "#ifndef " + m + "\n#define " + m + "\n#endif\n";
    shared.overlayFile = WriteOverlay(files, options.includeFolders);
}

// Headers are parsed in groups of consecutive ones, each group one translation unit: what
// they include is read once per group, not once per header. A header with an error keeps
// what the group's parse read of it, with the errors in its own text (and in the files its
// includes reach first).
std::vector<std::vector<CHeaderJob*>> GroupsOf(std::vector<CHeaderJob>& jobs) {
    constexpr size_t kGroup = 1024;
    std::vector<std::vector<CHeaderJob*>> groups;
    for (CHeaderJob& job : jobs) {
        if (!job.text)
            continue;
        if (groups.empty() || groups.back().size() == kGroup)
            groups.emplace_back();
        groups.back().push_back(&job);
    }
    return groups;
}

// One group's parses: the others are read again without a header that leaves a brace open,
// since what they declare after its include was read into its declaration.
void ParseGroup(CXIndex index, std::vector<CHeaderJob*> rest, const CClangScanOptions& options,
                const CSharedInput& shared, const CancelToken* cancel) {
    while (CHeaderJob* open = ScanTogether(index, rest, options, shared)) {
        const std::string& t = open->text->Text();
        const size_t lastLine = t.rfind('\n') + 1; // 0 when the text has one line
        open->out.problems.push_back(std::to_string(std::count(t.begin(), t.end(), '\n') + 1) +
                                     ":" + std::to_string(t.size() - lastLine + 1) +
                                     ": expected '}' by the end of the header");
        rest.erase(std::find(rest.begin(), rest.end(), open));
        if (rest.empty() || (cancel && cancel->IsCancelled()))
            break;
        for (CHeaderJob* job : rest) {
            job->out = CScannedHeader();
            job->records.DeleteClasses();
        }
    }
}

void ParseGroups(const std::vector<std::vector<CHeaderJob*>>& groups,
                 const CClangScanOptions& options, const CSharedInput& shared, Progress& progress,
                 const CancelToken* cancel) {
    std::atomic<size_t> next{0}, done{0};
    auto work = [&](bool reports) {
        CXIndex index = clang_createIndex(0, 0);
        for (size_t g; (g = next.fetch_add(1)) < groups.size();) {
            if (cancel && cancel->IsCancelled())
                break;
            // The parse reports nothing until it is done: the headers it has opened show
            // how far it has come.
            std::optional<CFileOpenWatch> watch;
            if (reports) {
                std::vector<std::string> paths;
                for (const CHeaderJob* job : groups[g])
                    paths.push_back(AbsolutePath(job->path));
                watch.emplace(paths, [&progress, before = done.load()](int opened) {
                    progress.SetPos(static_cast<int>(before) + opened);
                });
            }
            ParseGroup(index, groups[g], options, shared, cancel);
            watch.reset();
            const size_t n = done.fetch_add(groups[g].size()) + groups[g].size();
            if (reports)
                progress.SetPos(static_cast<int>(n));
        }
        clang_disposeIndex(index);
    };
    // One parse at a time by default: a parse holds every header its group includes, and two
    // of a large library at once would double the memory.
    unsigned threads = options.threads > 0 ? static_cast<unsigned>(options.threads) : 1u;
    std::vector<std::thread> helpers;
    for (unsigned t = 1; t < threads && t < groups.size(); ++t)
        helpers.emplace_back(work, false);
    work(true);
    for (auto& t : helpers)
        t.join();
}

// Records join in listing order, each header's with its classes' namespaces; a problem of a
// file outside the project is named once.
std::vector<std::string> JoinRecords(CWorkSpaceObj& ws, std::vector<CHeaderJob>& jobs,
                                     std::vector<std::string>* problems) {
    std::vector<std::string> namespaces;
    std::set<std::string> named, read;
    for (const CHeaderJob& job : jobs)
        for (const auto& cls : job.records.m_lstClasses)
            read.insert(cls->m_strClassName);
    for (CHeaderJob& job : jobs) {
        job.out.namespaces.resize(job.records.m_lstClasses.size());
        job.out.starts.resize(job.records.m_lstClasses.size());
        AddUnreadClasses(job, read);
        for (size_t k = 0; k < job.records.m_lstClasses.size(); ++k) {
            ws.m_lstClasses.push_back(std::move(job.records.m_lstClasses[k]));
            namespaces.push_back(job.out.namespaces[k]);
        }
        job.records.m_lstClasses.clear();
        if (!problems)
            continue;
        if (std::string note = ProblemNote(job.path, job.out.problems, named); !note.empty())
            problems->push_back(note);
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

} // namespace

bool ClangScannerAvailable(std::string* why) {
    return LibClangLoaded(why);
}

CClangScanOptions ClangOptionsOf(const CScannerChoice& choice) {
    CClangScanOptions options;
    options.includeFolders = choice.m_lstIncludeFolders;
    options.standard = choice.m_strStandard;
    return options;
}

void ClangScanHeaderFiles(CWorkSpaceObj& ws, const std::vector<std::string>& files,
                          const CClangScanOptions& options, Progress& progress,
                          const CancelToken* cancel, std::vector<std::string>* problems) {
    if (std::string why; !LibClangLoaded(&why))
        throw std::runtime_error(why);
    const size_t count = files.size();
    progress.Begin("Parsing the headers with clang...", count < 1 ? 1 : static_cast<int>(count));
    std::vector<CHeaderJob> jobs(count);
    CSharedInput shared;
    ReadJobs(files, options, jobs, shared);
    ParseGroups(GroupsOf(jobs), options, shared, progress, cancel);
    if (!shared.overlayFile.empty())
        ::unlink(shared.overlayFile.c_str());
    progress.SetPos(static_cast<int>(count));
    const size_t first = ws.m_lstClasses.size();
    QualifyByNamespace(ws, first, JoinRecords(ws, jobs, problems));
    progress.End();
}

HeaderScanFunction ClangBuildScan(const CScannerChoice& choice, const std::string& folder) {
    CClangScanOptions options = ClangOptionsOf(choice);
    return [options, folder](CWorkSpaceObj& ws, Progress& progress, const CancelToken& cancel,
                             std::vector<std::string>& problems) {
        ClangScanHeaderFolder(ws, folder, options, progress, &cancel, &problems);
    };
}

void ClangScanHeaderFolder(CWorkSpaceObj& ws, const std::string& folder,
                           const CClangScanOptions& options, Progress& progress,
                           const CancelToken* cancel, std::vector<std::string>* problems) {
    std::vector<std::string> files;
    for (const auto& entry : ListFolder(folder))
        if (!entry.isFolder)
            files.push_back(JoinPath(folder, entry.name));
    ClangScanHeaderFiles(ws, files, options, progress, cancel, problems);
}

} // namespace tolvane
