// tolvane add: copies files into a project by their extension.
#include <cstdio>

#include "Command.h"
#include "ProjectArgs.h"
#include "platform/FileUtil.h"

namespace tolvane::cli {
namespace {

// Every FILE is passed through CopyableFileArgument before the project is opened, and the results
// are kept in `files` in the order given. Each one is then added through the session and reported
// on its own line. The counts of failed and not-copied files decide the exit status at the end.
int RunAdd(const std::vector<std::string>& argv) {
    Args args(argv, {}, {"--overwrite"});
    if (args.Positionals().size() < 2)
        throw UsageError("needs PROJECT.tlx and at least one FILE");
    std::vector<std::string> files;
    // Positional 0 is the project, so files[i] comes from positional i + 1. The NotCopied message
    // relies on that index to print the name exactly as the user typed it.
    for (size_t i = 1; i < args.Positionals().size(); ++i)
        files.push_back(CopyableFileArgument(args.Positionals()[i], args.Positionals()[0]));
    CWorkSpaceObj ws;
    CliHost host(args.Flag("--overwrite"), StdinIsTerminal());
    CProjectSession session(ws, &host);
    OpenProjectOrThrow(ws, session, args.Positionals()[0]);
    int failed = 0, notCopied = 0;
    for (size_t i = 0; i < files.size(); ++i) {
        const std::string& f = files[i];
        const char* what = "";
        switch (session.AddFile(f)) {
        case AddFileResult::Copied:
            what = "copied";
            break;
        case AddFileResult::Overwritten:
            what = "overwritten";
            break;
        case AddFileResult::Kept:
            what = "kept (the same file is already in the project)";
            break;
        // NotCopied prints its own, longer line and uses continue to skip the shared printf below.
        // It is counted apart from Failed so that the final error can point at --overwrite.
        case AddFileResult::NotCopied:
            std::printf("not copied: a different %s is already in the project as %s\n",
                        args.Positionals()[i + 1].c_str(), FileNameOf(f).c_str());
            ++notCopied;
            continue;
        case AddFileResult::NotProjectFile:
            what = "skipped (not a header or source file)";
            break;
        case AddFileResult::Failed:
            what = "FAILED (cannot copy)";
            ++failed;
            break;
        }
        std::printf("%s: %s\n", FileNameOf(f).c_str(), what);
    }
    // The project views are updated once, after all the files, rather than once per file.
    session.UpdateProjectViews();
    std::printf("%zu classes in the project\n", ws.m_lstClasses.size());
    // For example, failed = 2 and notCopied = 1 give "2 file(s) could not be copied, 1 file(s) not
    // copied (--overwrite replaces them)". It is thrown as a CommandError, which main turns into
    // exit status 1.
    std::string problems;
    if (failed)
        problems = std::to_string(failed) + " file(s) could not be copied";
    if (notCopied)
        problems += (problems.empty() ? "" : ", ") + std::to_string(notCopied) +
                    " file(s) not copied (--overwrite replaces them)";
    if (!problems.empty())
        throw CommandError(problems);
    return 0;
}

const Command kAdd{
    "add", "copy files into a project",
    "Usage: tolvane add PROJECT.tlx FILE... [--overwrite]\n\n"
    "Copies each FILE into the project's \"Header Files\" (.h .hpp .hxx .inl .hm) or\n"
    "\"Source Code\" (.c .cc .cpp .cxx .def .rc .rc2); other files are skipped. A file that is\n"
    "already in the project is kept unless --overwrite is given (on a terminal you are asked);\n"
    "when it differs from FILE, FILE is \"not copied\" and the command exits with 1.\n"
    "The files of a folder are copied with tolvane add-folder.\n",
    RunAdd};
TOLVANE_REGISTER_COMMAND(kAdd);

} // namespace
} // namespace tolvane::cli
