// tolvane new: creates a project folder with its subfolders and project file.
#include <cctype>
#include <cstdio>

#include "Command.h"
#include "ProjectArgs.h"
#include "platform/FileUtil.h"
#include "platform/Text.h"

namespace tolvane::cli {
namespace {

// Names the first character a project name may not hold; the name becomes a folder and a
// file name, so only letters, digits and underscores are taken.
std::string NameRefusal(const std::string& name) {
    // Bytes above 0x7F are refused before isalnum sees them, so a byte of a UTF-8 name is never
    // taken as a letter.
    for (unsigned char c : name)
        if (c > 0x7F || (!std::isalnum(c) && c != '_')) {
            // Example: "my app" gives "not a blank", "a-b" gives "not '-'", and a tab gives the
            // control wording.
            std::string shown = c == ' '               ? "a blank"
                                : c < 0x20 || c > 0x7E ? "a control or non-ASCII character"
                                                       : "'" + std::string(1, c) + "'";
            return "--name: a project name holds letters, digits and underscores only, not " +
                   shown;
        }
    // An empty result means every character passed. RunNew calls this only after
    // IsValidProjectName has refused the name, to word the message.
    return "";
}

// The first positional is the folder in which the project folder is made, and any further
// positionals are files to copy in. Every check on the name, the .tlx path and the values runs
// before NewProject creates anything.
int RunNew(const std::vector<std::string>& argv) {
    Args args(argv,
              {"--name", "--title", "--language", "--description", "--author", "--department",
               "--company", "--email", "--url", "--copyright"});
    if (args.Positionals().empty())
        throw UsageError("missing DIR (the folder in which the project folder is made)");
    std::string location = args.Positionals()[0];
    std::vector<std::string> files(args.Positionals().begin() + 1, args.Positionals().end());

    NewProjectValues v;
    v.location = location;
    // The name is trimmed first, so " App " becomes "App" and a name made only of blanks counts as
    // missing.
    v.name = Trim(args.Value("--name").value_or(""));
    if (v.name.empty())
        throw UsageError("missing --name NAME (the project's name: letters, digits and "
                         "underscores)");
    if (!IsValidProjectName(v.name))
        throw UsageError(NameRefusal(v.name));
    // Example: DIR /tmp with NAME App gives /tmp/App/App.tlx. If a file is already there, the
    // command stops before any folder is made.
    const std::string tlx = JoinPath(JoinPath(location, v.name), v.name + ".tlx");
    if (FileExists(tlx))
        throw CommandError(tlx + " exists already; choose another --name");
    // The language is parsed before the texts, because ToProjectText converts each text into that
    // language's code page. The default description also depends on the language.
    if (auto l = args.Value("--language"))
        v.language = ParseLanguage(*l);
    v.description = DefaultProjectDescription(v.language);
    auto text = [&](const char* option, std::string& field) {
        if (auto value = args.Value(option))
            field = ToProjectText(*value, v.language, option);
    };
    text("--title", v.title);
    text("--description", v.description);
    text("--author", v.author);
    text("--department", v.department);
    text("--company", v.company);
    text("--email", v.email);
    text("--url", v.url);
    text("--copyright", v.copyright);
    for (const auto& f : files)
        v.files.push_back(CopyableFileArgument(f, tlx));

    CWorkSpaceObj ws;
    CliHost host;
    CProjectSession session(ws, &host);
    std::string error;
    // NewProject creates the folders and the project file. Its error text becomes the command's
    // failure message.
    if (!session.NewProject(v, &error))
        throw CommandError(error);
    std::printf("created %s (%zu classes)\n", session.ProjectFilePath().c_str(),
                ws.m_lstClasses.size());
    // Files left out because a different file of the same name came first are listed with the name
    // they clash with. They make the command exit with 1, even though the project has already been
    // created.
    for (const auto& f : session.m_lstNewNotCopied)
        std::printf("not copied: a different %s is already in the project as %s\n", f.c_str(),
                    FileNameOf(f).c_str());
    if (!session.m_lstNewNotCopied.empty())
        throw CommandError(std::to_string(session.m_lstNewNotCopied.size()) +
                           " file(s) not copied (a different file of that name came first)");
    return 0;
}

const Command kNew{
    "new", "create a project folder and its project file",
    "Usage: tolvane new DIR --name NAME [--title T] [--language eng|chs|gb5]\n"
    "                   [--description D] [--author A] [--department D] [--company C]\n"
    "                   [--email E] [--url U] [--copyright C] [FILE...]\n\n"
    "Creates DIR/NAME/ with the folders \"Header Files\", \"Source Code\", \"Output_Chs\",\n"
    "\"Output_GB5\" and \"Output_Eng\", copies each FILE into \"Header Files\" or \"Source Code\"\n"
    "by its extension, and writes DIR/NAME/NAME.tlx. NAME holds letters, digits and\n"
    "underscores only. Texts are UTF-8 and are stored in the project's code page\n"
    "(English CP1252, chs GBK, gb5 Big5).\n",
    RunNew};
TOLVANE_REGISTER_COMMAND(kNew);

} // namespace
} // namespace tolvane::cli
