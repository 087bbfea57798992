// `tolvane htmlhelp`: writes the HTML Help project, contents and index files of a project's
// documentation, optionally compiles them with chmcmd and opens the result.
#include <cstdio>
#include <string>
#include <vector>

#include "Command.h"
#include "ProjectArgs.h"
#include "htmlhelp/ExternalProgram.h"
#include "htmlhelp/GenHtmlHelpClass.h"
#include "htmlhelp/HtmlHelpBuild.h"
#include "project/ProjectSession.h"
#include "model/WorkSpaceObj.h"
#include "platform/Text.h"

namespace tolvane::cli {
namespace {

int RunHtmlHelp(const std::vector<std::string>& argv) {
    Args args(argv, {"--title", "--contents", "--index", "--project", "--compiled", "--default"},
              {"--compile", "--open"});
    if (args.Positionals().size() != 1)
        throw UsageError("expects one project file (see 'tolvane htmlhelp --help')");

    CWorkSpaceObj ws;
    CliHost host;
    CProjectSession session(ws, &host);
    OpenProjectOrThrow(ws, session, args.Positionals()[0]);

    // The names start from those stored with the project (or their defaults), and the
    // options replace them, as editing the dialog's fields would.
    SetDefaultHelpNames(ws, session.m_strProjectName);
    HtmlHelpNames names = HelpNamesOf(ws);
    auto take = [&](const char* option, std::string& field) {
        if (auto v = args.Value(option))
            field = *v;
    };
    // The title is text in the project's code page; the file names stay the bytes the
    // file system uses.
    if (auto v = args.Value("--title"))
        names.m_strTitle = ToProjectText(*v, ws.m_nLanguage, "--title");
    take("--contents", names.m_strContentsFile);
    take("--index", names.m_strIndexFile);
    take("--project", names.m_strProjectFile);
    take("--compiled", names.m_strCompiledFile);
    take("--default", names.m_strDefaultFile);

    HelpNamesCheck check = CheckHelpNames(names, DefaultFileChoices(ws, session.m_strProjectDir));
    if (!check.Ok())
        throw CommandError(check.message);
    // Names from the options and names the project file brought along alike: a file name
    // that leads out of the language folder is refused before anything is written.
    if (std::string why = HelpFileNamesProblem(names.m_strContentsFile, names.m_strIndexFile,
                                               names.m_strProjectFile, names.m_strCompiledFile);
        !why.empty())
        throw CommandError(why);

    HtmlHelpResult result = GenerateHtmlHelp(ws, session.m_strProjectDir, names);
    // The names are kept with the project even when a file failed, as the dialog keeps them.
    std::string why;
    bool saved = ws.UpdateProjectFile(
        session.ProjectFilePath(),
        [&](CWorkSpaceObj& w) { StoreHelpNames(w, names); },
        &why);
    if (!saved)
        throw CommandError(why);
    if (!result.Ok())
        throw CommandError(result.m_strError);
    std::printf("Wrote %s\nWrote %s\nWrote %s\n", result.m_strProjectFile.c_str(),
                result.m_strContentsFile.c_str(), result.m_strIndexFile.c_str());

    std::string toOpen = result.m_strProjectFile;
    if (args.Flag("--compile")) {
        CGenHtmlHelpClass help(ws, session.m_strProjectDir);
        ChmCompileResult chm =
            CompileHtmlHelp(result.m_strProjectFile, help.HelpBase() + names.m_strCompiledFile);
        // The compiler's own notes (missing files and the like) go to stderr, without its
        // banner.
        for (std::string_view rest = chm.m_strOutput; !rest.empty();) {
            std::string_view line = BeforeFirst(rest, "\n");
            rest = Contains(rest, "\n") ? AfterFirst(rest, "\n") : std::string_view();
            if (!line.empty() && !StartsWith(line, "chmcmd, a CHM compiler"))
                std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
        }
        if (!chm.Ok())
            throw CommandError(chm.m_strError);
        std::printf("Compiled %s\n", chm.m_strChmFile.c_str());
        toOpen = chm.m_strChmFile;
    }
    if (args.Flag("--open")) {
        std::fflush(stdout);
        if (std::string why = OpenWithDesktop(toOpen); !why.empty())
            throw CommandError(why);
    }
    return 0;
}

const Command kHtmlHelpCommand{
    "htmlhelp", "write (and compile) the HTML Help project of the documentation",
    "Usage: tolvane htmlhelp PROJECT.tlx [--title T] [--contents F] [--index F]\n"
    "                        [--project F] [--compiled F] [--default F] [--compile] [--open]\n"
    "\n"
    "Writes the HTML Help project (.hhp), contents (.hhc) and index (.hhk) files of the\n"
    "documentation last written for the project's language, next to its Htmls/ folder\n"
    "(Output_Eng/, Output_Chs/ or Output_GB5/). The names are stored in the project file\n"
    "and are the defaults of the next run; a new project uses its own name with .hhp,\n"
    ".hhc, .hhk and .chm, the project title and index.htm.\n"
    "\n"
    "  --title T      title of the help file (UTF-8, stored in the project's code page)\n"
    "  --contents F   contents file name (.hhc)\n"
    "  --index F      index file name (.hhk)\n"
    "  --project F    help project file name (.hhp)\n"
    "  --compiled F   compiled help file name (.chm)\n"
    "  --default F    default page: the first page of Htmls/ whose name begins with F\n"
    "                 (letter case ignored)\n"
    "  --compile      compile the project with chmcmd (Debian package fp-utils)\n"
    "  --open         open the .hhp (with --compile: the .chm) with xdg-open\n",
    RunHtmlHelp};

TOLVANE_REGISTER_COMMAND(kHtmlHelpCommand);

} // namespace
} // namespace tolvane::cli
