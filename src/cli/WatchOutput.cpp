/*
 * Connects the command line to a build watch. StartBuildWatch copies the workspace's access
 * filters and the build's thread and scanner settings into the watch options, then starts the
 * watch. RunBuildWatch installs the signal handlers and prints one time-stamped line per rebuild
 * to standard output, with errors, problems and changed notes going to standard error. The
 * file-scope watch pointer is the only state shared with the signal handler: it is set before the
 * handlers go in and cleared after they are reset. RebuildLine and ChangesText turn one rebuild's
 * result into that line's text.
 */
#include "WatchOutput.h"

#include <csignal>
#include <cstdio>
#include <ctime>
#include <vector>

#include "Command.h"
#include "platform/Text.h"

namespace tolvane::cli {
namespace {

// The watch the handler stops; it is non-null only while RunBuildWatch is between installing and
// resetting the handlers.
CBuildWatch* g_pWatch = nullptr;

// Ctrl+C ends the watch; a rebuild under way stops at its next page.
extern "C" void OnWatchInterrupt(int) {
    if (g_pWatch)
        g_pWatch->Stop();
}

// Strips the "Header Files/" prefix so a change in the watched folder prints by its relative name,
// e.g. "Header Files/CShape.h" gives "CShape.h"; any other path comes back unchanged.
std::string NameOf(const WatchChange& c) {
    const std::string prefix = "Header Files/";
    return c.path.compare(0, prefix.size(), prefix) == 0 ? c.path.substr(prefix.size()) : c.path;
}

// Every kind other than Added and Removed reads as "changed".
const char* Verb(WatchChange::Kind kind) {
    switch (kind) {
    case WatchChange::Added:
        return "added";
    case WatchChange::Removed:
        return "removed";
    default:
        return "changed";
    }
}

// Overflow or an empty list gives the generic text, a removed-plus-other pair reads as a rename,
// four or more gives a count, and one to three are listed.
std::string ChangesText(const WatchRebuild& r) {
    const auto& c = r.changes;
    if (r.overflow || c.empty())
        return "files changed";
    // Two changes of different kinds, neither of them Changed, are shown as one rename, with the
    // Removed entry as the old name.
    if (c.size() == 2 && c[0].kind != c[1].kind && c[0].kind != WatchChange::Changed &&
        c[1].kind != WatchChange::Changed) {
        const WatchChange& from = c[0].kind == WatchChange::Removed ? c[0] : c[1];
        const WatchChange& to = c[0].kind == WatchChange::Removed ? c[1] : c[0];
        return NameOf(from) + " renamed to " + NameOf(to);
    }
    // Five changes give "5 files changed"; one to three are joined, e.g. "A.h added, B.h changed".
    if (c.size() > 3)
        return std::to_string(c.size()) + " files changed";
    std::string text;
    for (const WatchChange& one : c)
        text += (text.empty() ? "" : ", ") + NameOf(one) + " " + Verb(one.kind);
    return text;
}

} // namespace

std::string RebuildLine(const WatchRebuild& r) {
    std::string line = ChangesText(r) + ": ";
    // A project that could not be opened is reported before cancellation, and only a finished
    // build gets figures.
    if (!r.built)
        return line + "not built, the project could not be opened";
    if (r.report.cancelled)
        return line + "stopped; the pages written so far are complete";
    // 160 bytes holds the fixed wording with two ints; the same buffer is reused for the time
    // below.
    char figures[160];
    std::snprintf(figures, sizeof figures, "%d pages written, %d unchanged classes kept",
                  r.report.pages, r.report.kept);
    line += figures;
    if (!r.removed.empty())
        line += ", " + std::to_string(r.removed.size()) + " files removed";
    // Seconds with two decimals, e.g. 0.214 becomes ", 0.21 s".
    std::snprintf(figures, sizeof figures, ", %.2f s", r.seconds);
    return line + figures;
}

std::unique_ptr<CBuildWatch> StartBuildWatch(const std::string& tlxPath, const CWorkSpaceObj& ws,
                                             const BuildOptions& build) {
    WatchOptions options;
    // Notices are flushed at once so they keep their order among the rebuild lines.
    options.fnNotice = [](const std::string& text) {
        std::fprintf(stderr, "%s\n", TerminalText(text).c_str());
        std::fflush(stderr);
    };
    options.threads = build.threads;
    options.scan = build.scan;
    options.scanner = build.scanner;
    // The filters are copied into a vector captured by value, so the prepare callback never refers
    // to `ws` after this returns; the indices in the callback must follow the order of this array.
    const int filters[] = {ws.m_bDocPublicFunctions,    ws.m_bDocProtectedFunctions,
                           ws.m_bDocPrivateFunctions,   ws.m_bDocPublicVariables,
                           ws.m_bDocProtectedVariables, ws.m_bDocPrivateVariables,
                           ws.m_bSearchPage};
    options.fnPrepare =
        [f = std::vector<int>(std::begin(filters), std::end(filters))](CWorkSpaceObj& w) {
            w.m_bDocPublicFunctions = f[0];
            w.m_bDocProtectedFunctions = f[1];
            w.m_bDocPrivateFunctions = f[2];
            w.m_bDocPublicVariables = f[3];
            w.m_bDocProtectedVariables = f[4];
            w.m_bDocPrivateVariables = f[5];
            w.m_bSearchPage = f[6];
        };
    auto watch = std::make_unique<CBuildWatch>(tlxPath, std::move(options));
    std::string error;
    // A watch that cannot start ends the command through CommandError.
    if (!watch->Start(error))
        throw CommandError(error);
    return watch;
}

int RunBuildWatch(CBuildWatch& watch) {
    std::fprintf(stderr, "watching \"Header Files\" and the project file; Ctrl+C ends\n");
    std::vector<std::string> lastNotes;
    // The pointer is set before the handlers are installed, so a signal that comes at once finds
    // the watch.
    g_pWatch = &watch;
    std::signal(SIGINT, OnWatchInterrupt);
    std::signal(SIGTERM, OnWatchInterrupt);
    watch.Run([&](const WatchRebuild& r) {
        // If local time cannot be had, the stamp stays empty and the line starts with a space.
        char stamp[16] = "";
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        if (localtime_r(&now, &local))
            std::strftime(stamp, sizeof stamp, "%H:%M:%S", &local);
        std::printf("%s %s\n", stamp, TerminalText(RebuildLine(r)).c_str());
        std::fflush(stdout);
        for (const std::string& e : r.errors)
            std::fprintf(stderr, "%s\n", TerminalText(e).c_str());
        for (const std::string& p : r.report.problems)
            std::fprintf(stderr, "%s\n", TerminalText(p).c_str());
        // A note stays true from build to build; it is said again only when it changes.
        if (r.built && r.report.notes != lastNotes) {
            for (const std::string& n : r.report.notes)
                std::fprintf(stderr, "note: %s\n", TerminalText(n).c_str());
            // Kept only after a built rebuild, so a failed open neither prints nor forgets the
            // notes.
            lastNotes = r.report.notes;
        }
        std::fflush(stderr);
    });
    // The handlers are reset before the pointer is cleared; the handler also checks for null.
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    g_pWatch = nullptr;
    return 0;
}

} // namespace tolvane::cli
