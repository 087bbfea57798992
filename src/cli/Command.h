#pragma once
// Subcommand registry and option parsing shared by the `tolvane` subcommands.
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Progress.h"

namespace tolvane::cli {

struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A failure with a one-line message; main prints it and exits with 1.
struct CommandError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Command {
    const char* name;
    const char* summary;
    const char* usage; // the full --help text
    int (*run)(const std::vector<std::string>& args);
};

std::vector<const Command*>& Commands();
const Command* FindCommand(const std::string& name);
bool RegisterCommand(const Command* c);

#define TOLVANE_REGISTER_COMMAND(cmd) \
    static const bool cmd##_registered = ::tolvane::cli::RegisterCommand(&cmd)

// Options: "--name VALUE" or "--name=VALUE" for valued options, "--flag" for flags; values
// may repeat (the last wins for Value, all are kept for Values). Everything else is a
// positional argument; "--" ends the options.
class Args {
public:
    Args(const std::vector<std::string>& args, std::set<std::string> valued,
         std::set<std::string> flags = {});
    std::optional<std::string> Value(const std::string& name) const;
    std::vector<std::string> Values(const std::string& name) const;
    bool Flag(const std::string& name) const { return m_flags.count(name) > 0; }
    const std::vector<std::string>& Positionals() const { return m_positionals; }

private:
    std::multimap<std::string, std::string> m_values;
    std::vector<std::string> m_valueOrder;
    std::set<std::string> m_flags;
    std::vector<std::string> m_positionals;
};

// Progress on stderr: a rewritten line on a terminal, nothing otherwise.
class TerminalProgress final : public Progress {
public:
    void Begin(const std::string& label, int range) override;
    void SetPos(int pos) override;
    void End() override;

private:
    std::string m_strLabel;
    int m_nRange = 1;
    bool m_bActive = false;
    long long m_nLastDrawMs = 0; // redrawn at most ten times a second
};

// Status texts on stderr, one per line.
class StderrStatus final : public StatusSink {
public:
    void SetStatusText(const std::string& text) override;
};

bool StdinIsTerminal();
bool StderrIsTerminal();
// Asks a yes/no question on the terminal; false when there is no terminal.
bool AskYesNo(const std::string& question);

// JSON string with every byte 0x80-0xFF written as \u0080-\u00FF, so any byte string
// round-trips.
std::string JsonString(const std::string& bytes);
// A JSON array of such strings.
std::string JsonList(const std::vector<std::string>& list);

} // namespace tolvane::cli
