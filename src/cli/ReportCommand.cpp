// `tolvane report`: sends a problem report to the support mailbox, like the GUI's
// Technical Support form.
#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "Command.h"
#include "mail/ProblemReport.h"
#include "platform/FileUtil.h"
#include "platform/Text.h"

namespace tolvane::cli {

namespace {

// A problem report is read by a person; a few megabytes is far more than one writes.
constexpr size_t kMaxDetailsSize = 4 * 1024 * 1024;

// Status texts are the command's result, so they go to standard output as they come.
class StdoutStatus final : public StatusSink {
public:
    // Flushed after each text so that every status shows at once, even when standard output is a
    // pipe.
    void SetStatusText(const std::string& text) override {
        std::printf("%s\n", text.c_str());
        std::fflush(stdout);
    }
};

std::string Choose(const std::vector<std::string>& items, const std::string& value,
                   const char* what) {
    // SelectListItem gives an empty string when nothing matches. The error then lists every choice
    // in quotes, e.g. unknown type "y" (one of "A", "B").
    std::string item = SelectListItem(items, value);
    if (item.empty()) {
        std::string choices;
        for (const auto& i : items)
            choices += (choices.empty() ? "" : ", ") + ("\"" + i + "\"");
        throw UsageError(std::string("unknown ") + what + " \"" + value + "\" (one of " + choices +
                         ")");
    }
    return item;
}

// Long reports do not fit in an argument; they come from a file, a pipe (as with the
// shell's <(command)) or standard input, read as a stream up to the cap.
std::string ReadDetails(const std::string& path) {
    // "-" means standard input, which is never closed here. Any other path is opened in binary, so
    // its bytes are kept as they are.
    std::FILE* in = path == "-" ? stdin : std::fopen(path.c_str(), "rb");
    if (!in)
        throw CommandError("cannot read the details file " + path + ": " + ErrorText(errno));
    std::string text;
    char buf[65536];
    size_t n;
    // The size test follows the read, so once the text passes the cap one more block is read and
    // dropped, and the loop ends. With a cap of 4194304 bytes, 64 full blocks of 65536 still fit
    // and a 65th makes the text too large.
    while ((n = std::fread(buf, 1, sizeof buf, in)) > 0 && text.size() <= kMaxDetailsSize)
        text.append(buf, n);
    // A read error is told apart from a plain end of input before the file is closed.
    bool failed = std::ferror(in) != 0;
    if (in != stdin)
        std::fclose(in);
    std::string what =
        path == "-" ? std::string("the details on standard input") : "the details file " + path;
    if (failed)
        throw CommandError("cannot read " + what);
    // kMaxDetailsSize >> 20 turns bytes into megabytes for the message: 4194304 >> 20 is 4.
    if (text.size() > kMaxDetailsSize)
        throw CommandError(what + " is larger than " + std::to_string(kMaxDetailsSize >> 20) +
                           " MB");
    return text;
}

int RunReport(const std::vector<std::string>& argv) {
    Args args(argv, {"--name", "--email", "--type", "--priority", "--synopsis", "--details",
                     "--details-file", "--how-to-repeat", "--server", "--port"});
    // Every value comes from a named option, so any bare word is an error.
    if (!args.Positionals().empty())
        throw UsageError("unexpected argument '" + args.Positionals().front() + "'");

    CProfile profile;
    // The report starts from what NewProblemReport takes from the profile. Name, e-mail, type and
    // priority change only when their option is given.
    CProblemReport report = NewProblemReport(profile);
    if (auto v = args.Value("--name"))
        report.m_strSubmitterName = *v;
    if (auto v = args.Value("--email"))
        report.m_strSubmitterEMail = *v;
    if (auto v = args.Value("--type")) // an empty one means no type, as in the form
        report.m_strProblemType = v->empty() ? std::string() : Choose(ReportTypes(), *v, "type");
    if (auto v = args.Value("--priority"))
        report.m_strPriority = Choose(ReportPriorities(), *v, "priority");
    // Synopsis, details and how-to-repeat are always set, to empty text when their option is
    // missing.
    report.m_strSynopsis = args.Value("--synopsis").value_or("");
    report.m_strDetails = args.Value("--details").value_or("");
    if (auto f = args.Value("--details-file")) {
        // The conflict is only caught when --details-file is given; --details on its own was
        // already stored above.
        if (args.Value("--details"))
            throw UsageError("give --details or --details-file, not both");
        report.m_strDetails = ReadDetails(*f);
    }
    report.m_strHowToRepeat = args.Value("--how-to-repeat").value_or("");

    ReportSettings settings = LoadReportSettings(profile);
    if (auto v = args.Value("--server"))
        settings.m_strServer = *v;
    if (auto v = args.Value("--port")) {
        char* end = nullptr;
        // With the end pointer, the whole text must be a base-10 number: "25" passes, while "25x"
        // stops at x and is refused. The empty test is needed because strtol on "" also leaves end
        // at a '\0'.
        long n = std::strtol(v->c_str(), &end, 10);
        if (v->empty() || *end || n < 1 || n > 65535)
            throw UsageError("--port needs a number from 1 to 65535");
        settings.m_nPort = static_cast<int>(n);
    }

    StdoutStatus status;
    ReportOutcome outcome = SendProblemReport(report, settings, profile, status);
    // A refusal carries its own message, which is shown as it is. Any other outcome that is not
    // sent gets a general message, so 0 is returned only when the outcome says sent.
    if (outcome.m_Refused)
        throw CommandError(outcome.m_Refused->m_strMessage);
    if (!outcome.m_bSent)
        throw CommandError("the problem report was not sent");
    std::printf("%s\n", kStrReportThanks);
    return 0;
}

const Command kReportCommand = {
    "report", "send a problem report to the support mailbox",
    "Usage: tolvane report --name N --email E [--type T] [--priority P]\n"
    "                      --synopsis S (--details D | --details-file F)\n"
    "                      [--how-to-repeat H]\n"
    "                      [--server HOST] [--port N]\n\n"
    "Sends a problem report by mail (SMTP) to the support address and prints each status\n"
    "text. Exits with 0 only when the mail server accepted the report.\n\n"
    "  --name N           your name (default: the one remembered from the last report)\n"
    "  --email E          your e-mail address, for the answer (default: remembered)\n"
    "  --type T           Support request, Software bug, Suggestion or Documentation error\n"
    "                     (a leading part is enough; default: none)\n"
    "  --priority P       Low, Medium or High (default: Low)\n"
    "  --synopsis S       one line about the problem\n"
    "  --details D        the problem in detail\n"
    "  --details-file F   the details from file F (\"-\": standard input), up to 4 MB;\n"
    "                     lines longer than 998 bytes are folded\n"
    "  --how-to-repeat H  the steps that show it\n"
    "  --server HOST      mail server (default: setting \"Server\", else localhost)\n"
    "  --port N           SMTP port (default: setting \"Port\", else 25)\n\n"
    "Settings: section \"Problem report\" of the program's key in\n"
    "$XDG_CONFIG_HOME/Brevantic Software/Visual Tolvane.ini: \"Server\", \"Port\",\n"
    "\"Support address\" (required), \"Timeout\" (seconds, default 60).\n",
    RunReport};

} // namespace

TOLVANE_REGISTER_COMMAND(kReportCommand);

} // namespace tolvane::cli
