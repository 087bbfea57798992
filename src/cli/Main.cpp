// `tolvane`: the command-line front end. Each subcommand lives in its own file and
// registers itself here; main only dispatches and turns failures into exit code 1.
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "Command.h"
#include "Help.h"
#include "platform/Text.h"

using namespace tolvane::cli;

// A failure's message for the terminal: the names in it may hold control characters, which
// are shown escaped; the message's own lines stay lines.
static std::string MessageText(const std::string& message) {
    std::string out;
    size_t start = 0;
    for (size_t nl; (nl = message.find('\n', start)) != std::string::npos; start = nl + 1)
        out += tolvane::TerminalText(message.substr(start, nl - start)) + "\n";
    return out + tolvane::TerminalText(message.substr(start));
}

int main(int argc, char** argv) {
    // Past the file-size limit a write fails with EFBIG and is reported, instead of the
    // signal ending the program in the middle of a file.
    std::signal(SIGXFSZ, SIG_IGN);
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) {
        std::fputs("tolvane: missing COMMAND (see 'tolvane --help')\n", stderr);
        return 1;
    }
    if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        std::fputs(ProgramUsage().c_str(), stdout);
        return 0;
    }
    if (args[0] == "--version") {
        std::printf("tolvane %s\n", TOLVANE_VERSION);
        return 0;
    }
    // Not in --help: the build writes the manual pages and the shell completion with it.
    if (args[0] == "--generate") {
        try {
            return Generate({args.begin() + 1, args.end()});
        } catch (const std::exception& e) {
            std::fprintf(stderr, "tolvane --generate: %s\n", e.what());
            return 1;
        }
    }
    const Command* cmd = FindCommand(args[0]);
    if (!cmd) {
        std::fprintf(stderr, "tolvane: unknown command '%s' (see 'tolvane --help')\n",
                     args[0].c_str());
        return 1;
    }
    args.erase(args.begin());
    for (const auto& a : args)
        if (a == "--help" || a == "-h") {
            std::printf("%s", cmd->usage);
            return 0;
        }
    try {
        return cmd->run(args);
    } catch (const UsageError& e) {
        std::fprintf(stderr, "tolvane %s: %s\n", cmd->name, MessageText(e.what()).c_str());
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tolvane %s: %s\n", cmd->name, MessageText(e.what()).c_str());
        return 1;
    }
}
