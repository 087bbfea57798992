// `tolvane convert`: rewrites HTML pages between GB2312 and Big5, a page or a whole
// documentation folder, and converts the page names the same way.
#include <cstdio>
#include <string>
#include <vector>

#include "Command.h"
#include "import/CodeConversion.h"
#include "platform/FileUtil.h"

namespace tolvane::cli {
namespace {

// Exactly one direction flag and exactly one path are required. Because the two flags were checked
// to differ, bToGb alone picks the direction. A folder goes to ConvertFolderCode with terminal
// progress, a single file must pass IsConvertiblePage, and any other path is an error.
int RunConvert(const std::vector<std::string>& argv) {
    Args args(argv, {}, {"--to-big5", "--to-gb"});
    bool bToBig5 = args.Flag("--to-big5");
    bool bToGb = args.Flag("--to-gb");
    if (bToBig5 == bToGb)
        throw UsageError("give exactly one of --to-big5 and --to-gb");
    if (args.Positionals().size() != 1)
        throw UsageError("give one file or folder to convert");
    const std::string& path = args.Positionals()[0];

    // Both branches fill the same report. Its lists are printed only after the conversion has
    // finished, as converted, renamed and skipped lines followed by a one-line count summary.
    CConvertReport report;
    if (FolderExists(path)) {
        TerminalProgress progress;
        ConvertFolderCode(path, bToGb, report, progress);
    } else if (FileExists(path)) {
        if (!IsConvertiblePage(path))
            throw CommandError("not an HTML page (only .htm, .html and .asp files are "
                               "converted): " +
                               path);
        ConvertFileCode(path, bToGb, report, false);
    } else {
        throw CommandError("no such file or folder: " + path);
    }

    for (const std::string& file : report.m_lstConverted)
        std::printf("converted %s\n", file.c_str());
    for (const auto& r : report.m_lstRenamed)
        std::printf("renamed %s -> %s\n", r.m_strFrom.c_str(), r.m_strTo.c_str());
    for (const auto& s : report.m_lstSkipped)
        std::printf("skipped %s: %s\n", s.m_strPath.c_str(), s.m_strWhy.c_str());
    // The direction word is "GB2312" when bToGb is set and "Big5" otherwise, naming the target
    // encoding of the renamed pages.
    std::printf("%zu converted, %zu renamed to %s, %zu skipped\n", report.m_lstConverted.size(),
                report.m_lstRenamed.size(), bToGb ? "GB2312" : "Big5", report.m_lstSkipped.size());
    // Failures go to standard error after the summary on standard output.
    for (const auto& f : report.m_lstFailed)
        std::fprintf(stderr, "tolvane convert: could not convert %s: %s\n", f.m_strPath.c_str(),
                     f.m_strWhy.c_str());
    // A single failed file makes the whole command fail, even though the pages converted before it
    // stay written.
    if (!report.m_lstFailed.empty())
        throw CommandError(std::to_string(report.m_lstFailed.size()) +
                           " file(s) could not be converted");
    return 0;
}

// The usage text also drives --help, the manual and bash completion. ReadWords splits
// "--to-big5|--to-gb" into two flags, and "PATH" contains "PATH", so the positional completes as
// ":file".
const Command kConvert{
    "convert",
    "convert HTML pages between GB2312 and Big5",
    "Usage: tolvane convert --to-big5|--to-gb PATH\n\n"
    "Converts HTML pages (.htm, .html, .asp) between Simplified Chinese in GB2312 and\n"
    "Traditional Chinese in Big5, character by character, and converts their file names\n"
    "the same way. PATH is one page or a folder: a folder's pages are converted together\n"
    "with those of all its subfolders, except a subfolder \"image2\" directly inside it.\n\n"
    "Converted pages end their lines with a line feed and have tabs replaced by eight\n"
    "blanks. Going to Big5, the ideographic comma and full stop become \".\" and the curly\n"
    "double quotes become '\"'. A character with no counterpart becomes the ideographic\n"
    "space. A renamed page never replaces an existing file.\n\n"
    "Options:\n"
    "  --to-big5   GB2312 to Big5\n"
    "  --to-gb     Big5 to GB2312\n",
    RunConvert,
};

TOLVANE_REGISTER_COMMAND(kConvert);

} // namespace
} // namespace tolvane::cli
