#include "scanner/clang/worker/ClangParse.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <string>

#include "platform/FileUtil.h"
#include "platform/Text.h"
#include "scanner/clang/worker/CursorWalk.h"

namespace tolvane::clangscan {

namespace {

const char* const kPrelude = "/tolvane-clang-prelude.h";
const char* const kUnit = "/tolvane-clang-unit.cpp";
// After each header an empty namespace: one that a parse does not find at the top level was
// read inside a brace its header (or one before it) left open.
const std::string kAfter = "tolvane_clang_after_";

std::vector<std::string> ParseArguments(const std::vector<CHeaderJob*>& jobs,
                                        const CClangScanOptions& options,
                                        const CSharedInput& shared) {
    std::vector<std::string> args = {
        "-x", "c++", "-std=" + options.standard, "-ferror-limit=0", "-fdeclspec", "-w",
        "-Wno-pragma-once-outside-header",
        // No corrections proposed for an unknown name: a library's missing headers cause
        // many, and each costs a search through every name clang knows.
        "-fno-spell-checking", "-include", kPrelude};
    if (!shared.overlayFile.empty())
        args.push_back("-ivfsoverlay" + shared.overlayFile);
    for (const auto& dir : options.includeFolders)
        args.push_back("-I" + dir);
    // The project's own folders come after the system's: a library's string.h is reached by
    // its quoted includes (beside the including header), never by <string.h> of the system.
    std::set<std::string> own;
    for (const CHeaderJob* job : jobs) {
        std::string folder = FolderOf(AbsolutePath(job->path));
        if (folder.size() > 1 && own.insert(folder).second)
            args.push_back("-idirafter" + folder.substr(0, folder.size() - 1));
    }
    if (!shared.overlayFile.empty())
        args.push_back(std::string("-idirafter") + kProjectIncludes);
    return args;
}

CXTranslationUnit ParseUnit(CXIndex index, const std::vector<CHeaderJob*>& jobs,
                            const CClangScanOptions& options, const CSharedInput& shared) {
    std::string unit;
    for (size_t i = 0; i < jobs.size(); ++i)
        unit += "#include \"" + jobs[i]->includeName + "\"\nnamespace " + kAfter +
                std::to_string(i) + " {}\n";
    const std::vector<std::string> args = ParseArguments(jobs, options, shared);
    std::vector<const char*> argv;
    for (const auto& a : args)
        argv.push_back(a.c_str());
    CXUnsavedFile unsaved[] = {
        {kPrelude, shared.prelude.c_str(), static_cast<unsigned long>(shared.prelude.size())},
        {kUnit, unit.c_str(), static_cast<unsigned long>(unit.size())}};
    CXTranslationUnit tu = nullptr;
    // Warnings are off ("-w"); the notes of errors stay, since they say where a brace opens.
    const unsigned flags = CXTranslationUnit_SkipFunctionBodies | CXTranslationUnit_KeepGoing;
    CXErrorCode rc = clang_parseTranslationUnit2(
        index, kUnit, argv.data(), static_cast<int>(argv.size()), unsaved, 2, flags, &tu);
    return rc == CXError_Success ? tu : nullptr;
}

// For each file a parse read, the header of `files` whose include brought it in first.
std::map<FileKey, CHeaderJob*> IncludersOf(CXTranslationUnit tu, const CJobFiles& files) {
    struct Ctx {
        const CJobFiles* files;
        std::map<FileKey, CHeaderJob*> out;
    } ctx{&files, {}};
    clang_getInclusions(
        tu,
        [](CXFile file, CXSourceLocation* stack, unsigned depth, CXClientData data) {
            auto* x = static_cast<Ctx*>(data);
            FileKey key;
            if (!KeyOf(file, key))
                return;
            for (unsigned i = 0; i < depth; ++i)
                if (CHeaderJob* job = x->files->Of(stack[i])) {
                    x->out.emplace(key, job);
                    return;
                }
        },
        &ctx);
    return std::move(ctx.out);
}

// The errors of a parse, each given to the header it concerns, and where the braces open
// that the parse's end (the unit's text) finds unclosed: in the notes of its errors.
class CDiagnostics {
public:
    CDiagnostics(CXTranslationUnit tu, const CJobFiles& files, const CSharedInput& shared)
        : m_tu(tu), m_files(files), m_shared(shared) {}

    void Read() {
        const unsigned count = clang_getNumDiagnostics(m_tu);
        for (unsigned i = 0; i < count; ++i) {
            CXDiagnostic d = clang_getDiagnostic(m_tu, i);
            if (clang_getDiagnosticSeverity(d) >= CXDiagnostic_Error)
                Error(d);
            clang_disposeDiagnostic(d);
        }
    }

    std::vector<CHeaderJob*> m_lstOpeners;
    bool m_bOpenedElsewhere = false;

private:
    void Error(CXDiagnostic d) {
        CXFile file = nullptr;
        unsigned line = 0, col = 0;
        clang_getFileLocation(clang_getDiagnosticLocation(d), &file, &line, &col, nullptr);
        if (file && Take(clang_getFileName(file)) == kUnit)
            Openers(d);
        std::string message = std::to_string(line) + ":" + std::to_string(col) + ": " +
                              Take(clang_getDiagnosticSpelling(d));
        std::string name = file ? Take(clang_File_tryGetRealPathName(file)) : std::string();
        if (CHeaderJob* owner = m_files.Of(file)) {
            owner->out.problems.push_back(message);
        } else if (FileKey key; KeyOf(file, key) && !m_shared.realPaths.count(RealPath(name))) {
            // A file outside the project, named with the header that includes it.
            if (!m_bIncludersKnown) {
                m_includers = IncludersOf(m_tu, m_files);
                m_bIncludersKnown = true;
            }
            if (auto it = m_includers.find(key); it != m_includers.end())
                it->second->out.problems.push_back(name + ":" + message);
        }
    }

    void Openers(CXDiagnostic d) {
        CXDiagnosticSet notes = clang_getChildDiagnostics(d);
        for (unsigned n = 0; n < clang_getNumDiagnosticsInSet(notes); ++n) {
            CXDiagnostic note = clang_getDiagnosticInSet(notes, n);
            CXFile at = nullptr;
            clang_getFileLocation(clang_getDiagnosticLocation(note), &at, nullptr, nullptr,
                                  nullptr);
            if (CHeaderJob* job = m_files.Of(at))
                m_lstOpeners.push_back(job);
            else if (at)
                m_bOpenedElsewhere = true;
            clang_disposeDiagnostic(note);
        }
    }

    CXTranslationUnit m_tu;
    const CJobFiles& m_files;
    const CSharedInput& m_shared;
    std::map<FileKey, CHeaderJob*> m_includers;
    bool m_bIncludersKnown = false;
};

// Per header of the unit, whether the empty namespace after it stands at the top level.
std::vector<bool> ClosedHeaders(CXTranslationUnit tu, size_t count) {
    std::vector<bool> closed(count);
    clang_visitChildren(
        clang_getTranslationUnitCursor(tu),
        [](CXCursor c, CXCursor, CXClientData data) {
            if (clang_getCursorKind(c) == CXCursor_Namespace) {
                const std::string name = Take(clang_getCursorSpelling(c));
                if (StartsWith(name, kAfter)) {
                    auto& flags = *static_cast<std::vector<bool>*>(data);
                    const size_t i = std::strtoul(name.c_str() + kAfter.size(), nullptr, 10);
                    if (i < flags.size())
                        flags[i] = true;
                }
            }
            return CXChildVisit_Continue;
        },
        &closed);
    return closed;
}

} // namespace

CHeaderJob* ScanTogether(CXIndex index, const std::vector<CHeaderJob*>& jobs,
                         const CClangScanOptions& options, const CSharedInput& shared) {
    CXTranslationUnit tu = ParseUnit(index, jobs, options, shared);
    for (CHeaderJob* job : jobs)
        job->out.parsed = true;
    if (!tu) {
        for (CHeaderJob* job : jobs)
            job->out.problems.push_back("clang could not parse it");
        return nullptr;
    }
    const CJobFiles files(tu, jobs);
    CDiagnostics diagnostics(tu, files, shared);
    diagnostics.Read();
    CHeaderScan scan(tu, files);
    scan.Run();
    const std::vector<bool> closed = ClosedHeaders(tu, jobs.size());
    clang_disposeTranslationUnit(tu);
    if (std::find(closed.begin(), closed.end(), false) == closed.end())
        return nullptr;
    // The first header whose brace is open; a brace of a header already put aside (one the
    // others include) is no fault of theirs. Without notes, the header the first empty
    // namespace missing comes after.
    const auto& openers = diagnostics.m_lstOpeners;
    for (CHeaderJob* job : jobs)
        if (std::find(openers.begin(), openers.end(), job) != openers.end())
            return job;
    if (diagnostics.m_bOpenedElsewhere)
        return nullptr;
    return jobs[std::find(closed.begin(), closed.end(), false) - closed.begin()];
}

} // namespace tolvane::clangscan
