// `tolvane add-folder`: copies the files of a folder (and its subfolders) into a
// documentation project by their types, then rescans its headers.
#include <cstdio>

#include "Command.h"
#include "ImportReport.h"
#include "project/FolderImport.h"
#include "platform/FileUtil.h"

namespace tolvane::cli {

namespace {

// Builds one line per FileTypesItems entry, each prefixed by `indent`. It is used both in the
// --help text and in the error for an unknown --types, so the two always list the same items.
std::string TypesList(const char* indent = "  ") {
    std::string list;
    for (const auto& item : FileTypesItems())
        list += indent + std::string(item.text) + "\n";
    return list;
}

int RunAddFolder(const std::vector<std::string>& argv) {
    Args args(argv, {"--types"}, {"--subfolders", "--tree", "--overwrite"});
    if (args.Positionals().size() != 2)
        throw UsageError("expected PROJECT.tlx and DIR (see --help)");
    // Without --types, the first item's text is the default. Any text that FindFileTypesItem does
    // not know is refused, and the error lists every item.
    std::string typesText = args.Value("--types").value_or(FileTypesItems().front().text);
    const FileTypesItem* types = FindFileTypesItem(typesText);
    if (!types)
        throw UsageError("unknown --types '" + typesText + "'; one of:\n" + TypesList());
    const std::string& folder = args.Positionals()[1];
    // The folder is checked before the project is opened, so a mistyped DIR changes nothing.
    if (!FolderExists(folder))
        throw CommandError("no folder at " + folder);

    CImportHost host(args.Flag("--overwrite"));
    CWorkSpaceObj ws;
    CProjectSession session(ws, &host);
    OpenProjectForImport(ws, session, args.Positionals()[0]);

    // The import is configured before AddFolderFiles runs. m_lstWantedExt limits which extensions
    // are taken, and m_bTree keeps the folder structure inside the project.
    CFolderImport import(session);
    import.m_lstWantedExt = types->extensions;
    import.m_bTree = args.Flag("--tree");
    import.AddFolderFiles(folder, import.m_bTree || args.Flag("--subfolders"));
    // ReportAndRescan prints the per-file results and rescans the headers before any folder error
    // is reported. Files that were copied are therefore scanned even when the command ends with an
    // error.
    const ImportTally tally = ReportAndRescan(session, import.Results());
    for (const std::string& why : import.UnreadableFolders())
        std::fprintf(stderr, "tolvane add-folder: cannot read the folder %s\n", why.c_str());
    const size_t unread = import.UnreadableFolders().size();
    std::string what = tally.Problems();
    // Problems with files and with folders are combined into one message. For example, a tally
    // text of "1 file(s) could not be copied" with 2 unread folders becomes "1 file(s) could not
    // be copied, 2 folder(s) could not be read".
    if (!what.empty() || unread) {
        if (unread)
            what += (what.empty() ? "" : ", ") + std::to_string(unread) +
                    " folder(s) could not be read";
        throw CommandError(what);
    }
    return 0;
}

// kUsage is a std::string built during static initialization because it embeds TypesList(). It is
// defined above kAddFolder in this file, so it is constructed first and lives for the whole
// program. That keeps the kUsage.c_str() pointer stored in kAddFolder valid.
const std::string kUsage =
    "Usage: tolvane add-folder PROJECT.tlx DIR [--subfolders | --tree] [--types ITEM]\n"
    "                          [--overwrite]\n"
    "\n"
    "Copies the files of DIR whose extension ITEM names into the project: sources into\n"
    "\"Source Code\", headers into \"Header Files\" (a file of another kind is skipped even\n"
    "when ITEM takes it). Then the project's headers are scanned again.\n"
    "\n"
    "  --subfolders   also every folder below DIR, parents before children; the files all\n"
    "                 go into \"Header Files\" and \"Source Code\" themselves\n"
    "  --tree         every folder below DIR, kept: DIR/wx/button.h becomes\n"
    "                 \"Header Files/wx/button.h\", so headers of one name in different\n"
    "                 folders are all documented, each page says where its class is\n"
    "                 defined (wx/button.h) and shows the #include line\n"
    "  --types ITEM   one of these (default the first; quote \"*.*\" in a shell):\n" +
    TypesList("                   ") +
    "  --overwrite    replace files already in the project (default: keep them)\n"
    "\n"
    "Prints one line per file (copied, overwritten, kept, not copied, skipped, failed) and a\n"
    "summary. A file is \"not copied\" when a different file of its name is already in the\n"
    "project; the command then exits with 1, as it does when a file could not be copied.\n";

const Command kAddFolder{"add-folder",
                         "copy the source and header files of a folder into a project",
                         kUsage.c_str(), RunAddFolder};

} // namespace

TOLVANE_REGISTER_COMMAND(kAddFolder);

} // namespace tolvane::cli
