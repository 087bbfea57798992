/*
 * Holds the subcommand registry, the option parser and the terminal helpers shared by the
 * subcommands. Each command file registers its Command during static initialization through
 * TOLVANE_REGISTER_COMMAND, and FindCommand looks one up by name. A command's run function builds
 * an Args from its argument vector and the names of its valued options and flags, then reads
 * Positionals, Value, Values and Flag. TerminalProgress and AskYesNo act only when stderr or stdin
 * is a terminal, so piped runs show no progress line and ask nothing.
 */
#include "Command.h"

#include <chrono>
#include <cstdio>
#include <iostream>
#include <unistd.h>

#include "platform/Text.h"

namespace tolvane::cli {

// The list is a function-local static, so it is constructed on first use. Registrations made from
// other files' static initializers therefore never find it unconstructed.
std::vector<const Command*>& Commands() {
    static std::vector<const Command*> commands;
    return commands;
}

bool RegisterCommand(const Command* c) {
    auto& list = Commands();
    auto it = list.begin();
    // Inserts before the first name that is not smaller, keeping the list sorted by name whatever
    // order the registrations run in. For example, registering "add-folder" into [add, build]
    // gives [add, add-folder, build].
    while (it != list.end() && std::string((*it)->name) < c->name)
        ++it;
    list.insert(it, c);
    return true;
}

const Command* FindCommand(const std::string& name) {
    for (const auto* c : Commands())
        if (name == c->name)
            return c;
    return nullptr;
}

Args::Args(const std::vector<std::string>& args, std::set<std::string> valued,
           std::set<std::string> flags) {
    bool optionsDone = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Words without a leading '-', a lone "-", and anything after "--" are positionals. A text
        // such as "-2" starts with '-' and is two characters long, so it is treated as an option
        // and refused as unknown.
        if (optionsDone || a.size() < 2 || a[0] != '-' || a == "-") {
            m_positionals.push_back(a);
            continue;
        }
        if (a == "--") {
            optionsDone = true;
            continue;
        }
        std::string name = a, value;
        bool hasValue = false;
        // Only "--" options are split at '='. "--types=*.h" gives the name "--types" and the value
        // "*.h", while "-x=1" keeps "-x=1" as its name.
        if (size_t eq = a.find('='); eq != std::string::npos && a.rfind("--", 0) == 0) {
            name = a.substr(0, eq);
            value = a.substr(eq + 1);
            hasValue = true;
        }
        // A valued option without "=" takes the next argument as its value, even when that
        // argument starts with '-'. At the end of the list the missing value is an error.
        if (valued.count(name)) {
            if (!hasValue) {
                if (i + 1 >= args.size())
                    throw UsageError("option " + name + " needs a value");
                value = args[++i];
            }
            m_values.emplace(name, value);
        } else if (flags.count(name) && !hasValue) {
            m_flags.insert(name);
        } else {
            throw UsageError("unknown option " + a);
        }
    }
}

std::optional<std::string> Args::Value(const std::string& name) const {
    auto range = m_values.equal_range(name);
    if (range.first == range.second)
        return std::nullopt;
    // A multimap keeps equal keys in insertion order, so the last element of the range is the
    // value given last.
    return std::prev(range.second)->second;
}

std::vector<std::string> Args::Values(const std::string& name) const {
    std::vector<std::string> out;
    auto range = m_values.equal_range(name);
    for (auto it = range.first; it != range.second; ++it)
        out.push_back(it->second);
    return out;
}

bool StdinIsTerminal() { return ::isatty(0) == 1; }
bool StderrIsTerminal() { return ::isatty(2) == 1; }

void TerminalProgress::Begin(const std::string& label, int range) {
    m_strLabel = label;
    // A range of zero or less is shown as 1, so the line never reads "/0".
    m_nRange = range > 0 ? range : 1;
    m_bActive = StderrIsTerminal();
    SetPos(0);
}

void TerminalProgress::SetPos(int pos) {
    if (!m_bActive)
        return;
    long long now = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::steady_clock::now().time_since_epoch())
                        .count();
    // Redraws are throttled to one per 100 ms. Position 0 and the final position are always drawn,
    // so the line starts and ends exact.
    if (pos != 0 && pos < m_nRange && now - m_nLastDrawMs < 100)
        return;
    m_nLastDrawMs = now;
    std::fprintf(stderr, "\r%s %d/%d", m_strLabel.c_str(), pos, m_nRange);
    std::fflush(stderr);
}

void TerminalProgress::End() {
    if (m_bActive)
        std::fprintf(stderr, "\r\033[K");
    m_bActive = false;
}

void StderrStatus::SetStatusText(const std::string& text) {
    std::fprintf(stderr, "%s\n", TerminalText(text).c_str());
}

bool AskYesNo(const std::string& question) {
    // Without a terminal, and at end of input, the answer is no, so scripts never block waiting
    // for a reply.
    if (!StdinIsTerminal())
        return false;
    std::fprintf(stderr, "%s [y/N] ", question.c_str());
    std::fflush(stderr);
    std::string answer;
    if (!std::getline(std::cin, answer))
        return false;
    // Only an answer that starts with 'y' or 'Y' counts as yes. An empty line takes the [N]
    // default.
    return !answer.empty() && (answer[0] == 'y' || answer[0] == 'Y');
}

std::string JsonList(const std::vector<std::string>& list) {
    std::string out = "[";
    for (size_t i = 0; i < list.size(); ++i) {
        if (i)
            out += ',';
        out += JsonString(list[i]);
    }
    out += ']';
    return out;
}

std::string JsonString(const std::string& bytes) {
    std::string out = "\"";
    static const char* hex = "0123456789abcdef";
    for (unsigned char c : bytes) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        default:
            if (c < 0x20 || c >= 0x7F) {
                out += "\\u00";
                out += hex[c >> 4];
                out += hex[c & 15];
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    out += "\"";
    return out;
}

} // namespace tolvane::cli
