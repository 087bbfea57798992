#pragma once
// One source for every help text: `tolvane --help`, each command's --help (the `usage` of its
// entry in the command table), the manual pages tolvane(1) and tolvane-gui(1) and the bash
// completion are all made from the command table, the desktop program's --help text and the
// sections here. The build writes the pages and the completion with `tolvane --generate`.
#include <map>
#include <string>
#include <vector>

namespace tolvane::cli {

// The text of `tolvane --help`.
std::string ProgramUsage();

// What a usage text says about the arguments: its options (from the synopsis and the option
// lists), the value each valued option takes ("T", "DIR", or words "eng|chs|gb5") and the
// positional arguments of the synopsis ("PROJECT.tlx", "FILE...").
struct UsageSyntax {
    std::vector<std::string> options;
    std::map<std::string, std::string> values;
    std::vector<std::string> positionals;
};
UsageSyntax ParseUsage(const std::string& usage);

// The manual page of "tolvane" or "tolvane-gui" in roff; empty for any other name.
std::string ManPage(const std::string& program);

// The bash completion script of both programs.
std::string BashCompletion();

// `tolvane --generate WHAT FILE`: writes "tolvane.1", "tolvane-gui.1" or "bash-completion".
int Generate(const std::vector<std::string>& args);

} // namespace tolvane::cli
