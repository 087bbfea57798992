// `tolvane import`: copies the files of a Visual C++ 6 workspace, project or makefile into a
// documentation project, then rescans its headers.
#include <cstdio>

#include "Command.h"
#include "ImportReport.h"
#include "project/ProjectObj.h"

namespace tolvane::cli {

namespace {

// Opens the project, reads the Visual C++ file, copies the files it names and reports on them. Any
// failure is thrown as CommandError, which main turns into exit code 1. A run in which every file
// made it in returns 0.
int RunImport(const std::vector<std::string>& argv) {
    Args args(argv, {}, {"--overwrite"});
    if (args.Positionals().size() != 2)
        throw UsageError("expected PROJECT.tlx and FILE.dsw|.dsp|.mak (see --help)");
    // The host answers every overwrite question with the --overwrite flag, so without it the files
    // already in the project are kept and no one is asked.
    CImportHost host(args.Flag("--overwrite"));
    CWorkSpaceObj ws;
    CProjectSession session(ws, &host);
    OpenProjectForImport(ws, session, args.Positionals()[0]);

    // The importer is built on the same session, so the files it adds go into the project opened
    // just above.
    CProjectObj import(session);
    std::string error;
    if (!import.OpenMsvcProject(args.Positionals()[1], &error))
        throw CommandError(error);
    import.AddImportedFiles();
    // Problems() is empty unless a file failed or was not copied. Kept and skipped files are only
    // reported and never make the command fail.
    std::string problems = ReportAndRescan(session, import.Results()).Problems();
    if (!problems.empty())
        throw CommandError(problems);
    return 0;
}

const Command kImport{
    "import", "copy the files of a Visual C++ 6 .dsw, .dsp or .mak into a project",
    "Usage: tolvane import PROJECT.tlx FILE.dsw|FILE.dsp|FILE.mak [--overwrite]\n"
    "\n"
    "Reads a Visual C++ 6 workspace, project or exported makefile and copies every file it\n"
    "names into the project: sources (.c .cc .cpp .cxx .def .rc .rc2) into \"Source Code\",\n"
    "headers (.h .hpp .hxx .inl .hm) into \"Header Files\"; other files are skipped. Paths\n"
    "are resolved against the folder of the file read; letter case is ignored when the exact\n"
    "name does not exist. Then the project's headers are scanned again.\n"
    "\n"
    "  --overwrite   replace files already in the project (default: keep them)\n"
    "\n"
    "Prints one line per file (copied, overwritten, kept, not copied, skipped, failed) and a\n"
    "summary. A file is \"not copied\" when a different file of its name is already in the\n"
    "project; the command then exits with 1, as it does when a file could not be copied.\n",
    RunImport};

} // namespace

// Registers the command so that main can find it by the name "import".
TOLVANE_REGISTER_COMMAND(kImport);

} // namespace tolvane::cli
