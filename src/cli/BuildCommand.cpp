// tolvane build: writes the documentation of a project, as Write Documentation does.
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "Command.h"
#include "ProjectArgs.h"
#include "ScannerArgs.h"
#include "WatchOutput.h"
#include "platform/Profile.h"
#include "platform/Text.h"
#include "project/DocumentationBuild.h"
#include "project/ProjectOptions.h"
#include "scanner/ClangScanner.h"
#include "scanner/clang/ClangNotes.h"
#include "scanner/clang/IncrementalParse.h"

namespace tolvane::cli {
namespace {

// Points at the running build's token only while BuildDocumentation runs. A SIGINT arriving before
// or after that finds nullptr and does nothing.
CancelToken* g_pCancel = nullptr;

// Ctrl+C stops the build at the next page boundary; no file is left half written.
extern "C" void OnInterrupt(int) {
    // Only calls Cancel on the token. The build checks it and stops between pages.
    if (g_pCancel)
        g_pCancel->Cancel();
}

// Status texts are only shown on a terminal, on the progress line.
class QuietStatus final : public StatusSink {
public:
    // Discards every status text, because TerminalProgress already shows the build's progress on
    // the terminal.
    void SetStatusText(const std::string&) override {}
};

// Accepts "jpeg" as a second spelling of jpg. Every other text, including "BMP" in capitals, is
// refused.
int ParseImageType(const std::string& text) {
    if (text == "bmp")
        return IMAGE_BMP;
    if (text == "jpg" || text == "jpeg")
        return IMAGE_JPEG;
    throw UsageError("--image-type must be bmp or jpg");
}

// A whole number of threads (0: one per core; the build uses at most 16). Anything else
// ("abc", "4x", "-2", "") is refused rather than read as some number.
int ParseThreads(const std::string& text) {
    // With at most four digits, std::stoi can never overflow or throw. For example, "0016" gives
    // 16, while "12345", "-2" and "" are all refused.
    if (text.empty() || text.size() > 4 ||
        text.find_first_not_of("0123456789") != std::string::npos)
        throw UsageError("--threads must be a whole number (0: one per core)");
    return std::stoi(text);
}

// The project's options with those given on the command line, saved when any was given (a
// file that cannot be saved leaves the choice to this build, with a note).
CProjectOptions ProjectOptionsOfBuild(const Args& args, const std::string& projectFile) {
    // Load reports its problems in a list; they are printed as notes and the build goes on with
    // whatever options could be read.
    CProfile profile;
    std::vector<std::string> problems;
    CProjectOptions options = CProjectOptions::Load(projectFile, &profile, &problems);
    for (const auto& p : problems)
        std::fprintf(stderr, "note: %s\n", p.c_str());
    bool given = false;
    // Any scanner option counts as given when it appears at all, even with an empty value. An
    // empty --define "" therefore also triggers a save, which is how remembered macros get
    // forgotten.
    for (const char* name : kScannerOptionNames)
        given = given || !args.Values(name).empty();
    // ScannerChoiceFromArgs starts from the choice loaded from the project, so options left off
    // the command line keep their remembered values.
    options.m_scanner = ScannerChoiceFromArgs(args, options.m_scanner);
    // RunBuild has already refused both flags together, so whichever single flag is present
    // decides the value.
    if (args.Flag("--search") || args.Flag("--no-search")) {
        options.m_bSearchPage = args.Flag("--search");
        given = true;
    }
    if (args.Flag("--doc-comments") || args.Flag("--no-doc-comments")) {
        options.m_bDocComments = args.Flag("--doc-comments");
        given = true;
    }
    // The file is saved only when something was given. If saving fails, the merged options are
    // still returned, so this build uses them anyway.
    if (std::string why; given && !options.Save(projectFile, &why))
        std::fprintf(stderr, "note: %s; the options given apply to this build only\n",
                     why.c_str());
    return options;
}

// The steps run in this order: parse and validate the arguments, open the project, save the stored
// choices, set this run's filters, choose the scanner, optionally start the watch, build under a
// SIGINT handler, then report.
int RunBuild(const std::vector<std::string>& argv) {
    Args args(argv,
              {"--language", "--image-type", "--title", "--threads", "--scanner", "--include",
               "--std", "--define", "--compile-commands"},
              {"--rewrite-all", "--no-public-functions", "--no-protected-functions",
               "--no-private-functions", "--no-public-variables", "--no-protected-variables",
               "--no-private-variables", "--watch", "--search", "--no-search", "--doc-comments",
               "--no-doc-comments"});
    if (args.Positionals().size() != 1)
        throw UsageError("needs exactly one PROJECT.tlx");
    // Both pairs of opposite flags are refused here, before anything is opened or saved.
    if (args.Flag("--search") && args.Flag("--no-search"))
        throw UsageError("--search and --no-search cannot both be given");
    if (args.Flag("--doc-comments") && args.Flag("--no-doc-comments"))
        throw UsageError("--doc-comments and --no-doc-comments cannot both be given");
    CWorkSpaceObj ws;
    CliHost host;
    CProjectSession session(ws, &host);
    // A header folder that could not be read would leave an empty class list, so the build stops
    // here instead of writing empty documentation.
    OpenProjectOrThrow(ws, session, args.Positionals()[0]);
    // Nothing is written from a class list that is empty only for want of reading.
    if (!session.m_strHeaderFolderError.empty())
        throw CommandError(session.m_strHeaderFolderError + "; nothing was written");

    // The options the Write Documentation dialog stores go into the project file.
    std::optional<int> language, imageType;
    std::optional<std::string> title;
    if (auto l = args.Value("--language"))
        language = ParseLanguage(*l);
    if (auto i = args.Value("--image-type"))
        imageType = ParseImageType(*i);
    title = args.Value("--title");
    // The project file is rewritten only when at least one of the stored options was given.
    if (language || title || imageType) {
        // Read again under the project file's lock, so a change another program saved
        // meanwhile is kept; a read-only project file stops the build before it starts.
        std::string why;
        // The lambda runs on the workspace as read again under the lock. Only the given fields are
        // overwritten, so other values saved meanwhile survive.
        bool saved = ws.UpdateProjectFile(
            session.ProjectFilePath(),
            [&](CWorkSpaceObj& w) {
                if (language)
                    w.m_nLanguage = *language;
                // The title is converted for w.m_nLanguage after the lambda has set the new
                // language. Running "--language chs --title T" therefore converts T for chs.
                if (title)
                    w.m_strTitle = ToProjectText(*title, w.m_nLanguage, "--title");
                if (imageType)
                    w.m_nImageType = *imageType;
            },
            &why);
        if (!saved)
            throw CommandError(why);
    }
    // These filters are set on the in-memory workspace only and never saved. Each run without a
    // --no-... flag documents that access again.
    ws.m_bDocPublicFunctions = !args.Flag("--no-public-functions");
    ws.m_bDocProtectedFunctions = !args.Flag("--no-protected-functions");
    ws.m_bDocPrivateFunctions = !args.Flag("--no-private-functions");
    ws.m_bDocPublicVariables = !args.Flag("--no-public-variables");
    ws.m_bDocProtectedVariables = !args.Flag("--no-protected-variables");
    ws.m_bDocPrivateVariables = !args.Flag("--no-private-variables");

    // The search page, documentation comments and the scanner are the project's options,
    // kept in its options file; those given here are saved there for the next builds.
    const CProjectOptions project = ProjectOptionsOfBuild(args, session.ProjectFilePath());
    // ApplyTo copies the merged search, doc-comment and scanner choices into the workspace that
    // the build reads.
    project.ApplyTo(ws);

    BuildOptions options;
    // The language is read from ws after the update, so it is either the new --language or the
    // stored value.
    options.language = ws.m_nLanguage;
    options.rewriteAll = args.Flag("--rewrite-all");
    if (auto t = args.Value("--threads"))
        options.threads = ParseThreads(*t);
    const CScannerChoice& scanner = project.m_scanner;
    // The clang scanner's availability is checked before any page is written. When clang cannot be
    // used, the command fails and the output stays as it was.
    if (scanner.IsClang()) {
        if (std::string why; !ClangScannerAvailable(&why))
            throw CommandError(why + "; nothing was written");
        // A watch builds again and again: each build parses only what a save can change.
        options.scan = args.Flag("--watch")
                           ? ClangLiveBuildScan(scanner, session.m_strProjectDir + "Header Files")
                           : ClangBuildScan(scanner, session.m_strProjectDir + "Header Files");
        options.scanner = scanner.Identity();
    }

    // Messages about waiting go straight to stderr, one per line, even when stderr is not a
    // terminal.
    options.onWaiting = [](const std::string& text) { std::fprintf(stderr, "%s\n", text.c_str()); };

    std::unique_ptr<CBuildWatch> watch;
    // The watch is started before the first build, so a change made while that build runs is not
    // missed.
    if (args.Flag("--watch"))
        watch = StartBuildWatch(session.ProjectFilePath(), ws, options);

    CancelToken cancel;
    g_pCancel = &cancel;
    // The handler is installed only after g_pCancel points at the live token.
    std::signal(SIGINT, OnInterrupt);
    TerminalProgress progress;
    QuietStatus status;
    auto start = std::chrono::steady_clock::now();
    BuildReport report =
        BuildDocumentation(ws, session.m_strProjectDir, options, status, progress, cancel);
    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // The default action is restored before `cancel` goes out of scope, so a later Ctrl+C ends the
    // process instead of touching a dead token.
    std::signal(SIGINT, SIG_DFL);
    g_pCancel = nullptr;

    // A header clang could not read whole is one line, with its first error.
    for (const auto& n : clangscan::ShortNotes(report.notes))
        std::fprintf(stderr, "note: %s\n", TerminalText(n).c_str());
    for (const auto& p : report.problems)
        std::fprintf(stderr, "%s\n", TerminalText(p).c_str());
    // The summary is printed even after a cancel, so the pages that were finished are still
    // counted.
    std::printf("%d classes, %d pages written, %d unchanged, %d images in %.2f s\n", report.classes,
                report.pages, report.unchanged, report.images, seconds);
    // A cancelled build ends with an error and does not print the index path.
    if (report.cancelled)
        throw CommandError("cancelled; the pages written so far are complete");
    std::printf("%s\n", TerminalText(report.indexPath).c_str());
    // stdout is flushed before a possible watch so the summary and path appear at once, even when
    // stdout is a pipe.
    std::fflush(stdout);
    // With --watch, the watch loop's result becomes the exit status, and problems from the first
    // build do not end the command.
    if (watch)
        return RunBuildWatch(*watch);
    if (!report.problems.empty())
        throw CommandError(std::to_string(report.problems.size()) +
                           " file(s) could not be written (listed above)");
    return 0;
}

const Command kBuild{
    "build", "write the HTML documentation of a project",
    "Usage: tolvane build PROJECT.tlx [--language eng|chs|gb5] [--image-type bmp|jpg]\n"
    "                     [--rewrite-all] [--title T] [--threads N] [--watch]\n"
    "                     [--scanner text|clang] [--include DIR] [--std STANDARD]\n"
    "                     [--define MACRO] [--compile-commands FILE]\n"
    "                     [--no-public-functions] [--no-protected-functions]\n"
    "                     [--no-private-functions] [--no-public-variables]\n"
    "                     [--no-protected-variables] [--no-private-variables]\n"
    "                     [--search | --no-search] [--doc-comments | --no-doc-comments]\n\n"
    "Scans the project's \"Header Files\" and writes one page per class and member, the class\n"
    "index (Index.htm), the hierarchy chart page and the chart images below\n"
    "Output_Eng/Htmls/ (Output_Chs/Htmls/ for chs, Output_GB5/Htmls/ for gb5).\n"
    "PROJECT.tlx may be the project's folder when it holds one project file.\n"
    "--language, --title and --image-type are stored in the project file; the --no-...\n"
    "filters leave out members of that access for this run only. --rewrite-all empties the\n"
    "output folder first. Prints a summary and the path of Index.htm. Ctrl+C stops the build\n"
    "at the next page. --search also writes Search.htm and its index (SearchIndex.js and\n"
    "SearchDetails.js) beside Index.htm and puts a search box on Index.htm; --no-search\n"
    "removes them again.\n"
    "--doc-comments reads the documentation comments of the headers (/** */, ///, //!, a\n"
    "plain // right above a declaration, a trailing ///<) with their commands (@brief,\n"
    "@param, @return, @throws, @sa, @note, ...) and Markdown, and shows them on the pages:\n"
    "the brief as the class's description and on the index, the author's parameter, return\n"
    "and exception texts, notes and see-also links. --no-doc-comments goes back to the\n"
    "pages without them.\n"
    "--watch keeps watching \"Header Files\" and the project file after the build and builds\n"
    "again 200 ms after the last change, one line per rebuild, until Ctrl+C; without file\n"
    "watches left it checks every second, and a project folder that goes is waited for.\n"
    "With --scanner clang a rebuild parses only the saved headers and those that include\n"
    "them.\n"
    "--scanner clang parses the headers with clang (structs, templates, nested classes,\n"
    "namespaces) as --std (default c++17), with each --include folder on the include path\n"
    "and the project's headers after the system's: an include whose path ends in the name of\n"
    "a project header (<QtCore/qglobal.h>, \"../wx/button.h\") reads that header, and a\n"
    "project header named like a system header (string.h) never hides the system's.\n"
    "--define MACRO (repeatable; NAME or NAME=VALUE) defines a macro as -D does;\n"
    "--compile-commands FILE takes the -I, -isystem, -D and -std flags of the library's own\n"
    "build from its compile_commands.json, read again by each build (--std, when not the\n"
    "default, wins; --define adds to its macros). An empty value (--define \"\") forgets the\n"
    "remembered ones.\n"
    "A header clang cannot read whole gets a note: one line with its first error, and a\n"
    "total at the end. Each parse runs in a process of its own under limits\n"
    "(TOLVANE_CLANG_MEMORY_MB, default 1536; TOLVANE_CLANG_CPU_SECONDS, default 60): a\n"
    "header that passes one is named in a note and read by the textual rules; the parse\n"
    "opens no file but regular ones below the headers' folders, the include folders and the\n"
    "system's headers. The choice, the folders, the standard, the macros and the file are\n"
    "remembered for the project; --scanner text goes back\n"
    "to the textual scanner, the default.\n"
    "The search page, documentation comments and scanner choices are kept in the project's\n"
    "options file beside the project file (PROJECT.options), so a copied project folder\n"
    "keeps them; a project without that file gets it made from the choices earlier versions\n"
    "kept in the settings file.\n",
    RunBuild};
TOLVANE_REGISTER_COMMAND(kBuild);

} // namespace
} // namespace tolvane::cli
