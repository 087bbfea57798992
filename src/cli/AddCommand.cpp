// tolvane add: copies files into a project by their extension.
#include <cstdio>

#include "Command.h"
#include "ProjectArgs.h"
#include "platform/FileUtil.h"

namespace tolvane::cli {
namespace {

int RunAdd(const std::vector<std::string>& argv) {
    Args args(argv, {}, {"--overwrite"});
    if (args.Positionals().size() < 2)
        throw UsageError("needs PROJECT.tlx and at least one FILE");
    std::vector<std::string> files;
    for (size_t i = 1; i < args.Positionals().size(); ++i)
        files.push_back(CopyableFileArgument(args.Positionals()[i], args.Positionals()[0]));
    CWorkSpaceObj ws;
    CliHost host(args.Flag("--overwrite"), StdinIsTerminal());
    CProjectSession session(ws, &host);
    OpenProjectOrThrow(ws, session, args.Positionals()[0]);
    int failed = 0;
    for (const auto& f : files) {
        const char* what = "";
        switch (session.AddFile(f)) {
        case AddFileResult::Copied:
            what = "copied";
            break;
        case AddFileResult::Overwritten:
            what = "overwritten";
            break;
        case AddFileResult::Kept:
            what = "kept (already in the project; --overwrite replaces it)";
            break;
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
    session.UpdateProjectViews();
    std::printf("%zu classes in the project\n", ws.m_lstClasses.size());
    if (failed)
        throw CommandError(std::to_string(failed) + " file(s) could not be copied");
    return 0;
}

const Command kAdd{
    "add", "copy files into a project",
    "Usage: tolvane add PROJECT.tlx FILE... [--overwrite]\n\n"
    "Copies each FILE into the project's \"Header Files\" (.h .hpp .hxx .inl .hm) or\n"
    "\"Source Code\" (.c .cc .cpp .cxx .def .rc .rc2); other files are skipped. A file that is\n"
    "already in the project is kept unless --overwrite is given (on a terminal you are asked).\n"
    "The files of a folder are copied with tolvane add-folder.\n",
    RunAdd};
TOLVANE_REGISTER_COMMAND(kAdd);

} // namespace
} // namespace tolvane::cli
