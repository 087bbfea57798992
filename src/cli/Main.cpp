// `tolvane`: the command-line front end. Each subcommand lives in its own file and
// registers itself here; main only dispatches and turns failures into exit code 1.
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "Command.h"

using namespace tolvane::cli;

static void PrintUsage(std::FILE* to) {
    std::fprintf(to, "Usage: tolvane COMMAND [ARGS...]\n\n"
                     "Writes the reference documentation of a C++ class library.\n\nCommands:\n");
    for (const auto* c : Commands())
        std::fprintf(to, "  %-14s %s\n", c->name, c->summary);
    std::fprintf(to, "\nRun 'tolvane COMMAND --help' for the options of one command.\n");
}

int main(int argc, char** argv) {
    // Past the file-size limit a write fails with EFBIG and is reported, instead of the
    // signal ending the program in the middle of a file.
    std::signal(SIGXFSZ, SIG_IGN);
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) {
        PrintUsage(stderr);
        return 1;
    }
    if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        PrintUsage(stdout);
        return 0;
    }
    if (args[0] == "--version") {
        std::printf("tolvane %s\n", TOLVANE_VERSION);
        return 0;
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
        std::fprintf(stderr, "tolvane %s: %s\n", cmd->name, e.what());
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tolvane %s: %s\n", cmd->name, e.what());
        return 1;
    }
}
