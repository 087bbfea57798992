/*
 * Turns the text of a compile_commands.json into one CBuildFlags. ReadCompileCommands checks that
 * the path is a regular file within kMaxCompileCommandsBytes, reads its bytes and hands them to
 * BuildFlagsOf. BuildFlagsOf walks the top-level list with CJsonReader and takes each entry's
 * "directory" plus its "arguments", or its "command" split into words by SplitCommand. It feeds
 * each entry to one CFlagCollector, whose sets of folders and defines span every entry, so the
 * first sighting in the whole file wins. Finish must run once, after the last entry, to append the
 * -isystem folders; every failure is a std::runtime_error carrying the byte position, with the
 * path put in front by ReadCompileCommands.
 */
#include "scanner/clang/CompileCommands.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <optional>
#include <map>
#include <set>
#include <stdexcept>

#include <sys/stat.h>

#include "platform/FileUtil.h"
#include "scanner/ScannerChoice.h"
#include "scanner/clang/FileMap.h"

namespace tolvane::clangscan {

namespace {

// Arrays and objects nested deeper than any compile_commands.json has are refused: the
// reading recurses.
constexpr int kDeepest = 32;

// Just enough JSON for compile_commands.json: strings, and the rest stepped over.
class CJsonReader {
public:
    // Keeps a reference, not a copy, so the text must outlive the reader; reading starts at byte
    // 0.
    explicit CJsonReader(const std::string& text) : m_s(text) {}

    // The reported byte counts from 1: a failure with m_pos at 0 reads "at byte 1".
    [[noreturn]] void Fail(const std::string& what) const {
        throw std::runtime_error("not a valid compile_commands.json: " + what + " at byte " +
                                 std::to_string(m_pos + 1));
    }
    void Blanks() {
        while (m_pos < m_s.size() && (m_s[m_pos] == ' ' || m_s[m_pos] == '\t' ||
                                      m_s[m_pos] == '\n' || m_s[m_pos] == '\r'))
            ++m_pos;
    }
    // Skips blanks before looking, so callers never skip blanks themselves; the position moves
    // only when the character matches.
    bool Take(char c) {
        Blanks();
        if (m_pos < m_s.size() && m_s[m_pos] == c) {
            ++m_pos;
            return true;
        }
        return false;
    }
    void Expect(char c) {
        if (!Take(c))
            Fail(std::string("expected '") + c + "'");
    }
    // Returns '\0' at the end of the text; no value starts with it, so Skip then fails with
    // "expected a value".
    char Peek() {
        Blanks();
        return m_pos < m_s.size() ? m_s[m_pos] : '\0';
    }
    bool AtEnd() {
        Blanks();
        return m_pos == m_s.size();
    }

    // Bytes from 0x80 up are copied unchanged, so UTF-8 passes through unchecked, while raw bytes
    // below 0x20 are refused as JSON requires.
    std::string String() {
        Expect('"');
        std::string out;
        while (true) {
            if (m_pos >= m_s.size())
                Fail("a string without its closing quote");
            const char c = m_s[m_pos++];
            if (c == '"')
                return out;
            if (static_cast<unsigned char>(c) < 0x20)
                Fail("a control character in a string");
            if (c != '\\') {
                out += c;
                continue;
            }
            if (m_pos >= m_s.size())
                Fail("a string without its closing quote");
            const char e = m_s[m_pos++];
            switch (e) {
            case '"': case '\\': case '/': out += e; break;
            case 'b': out += '\b'; break;
            case 'f': out += '\f'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            case 'u': out += Unicode(); break;
            default: Fail("an unknown escape in a string");
            }
        }
    }

    // Any value, stepped over.
    void Skip(int depth) {
        // BuildFlagsOf starts unknown values at depth 1 and each nested list or object adds one,
        // so at most 32 levels are accepted before failing.
        if (depth > kDeepest)
            Fail("values nested too deep");
        const char c = Peek();
        if (c == '"') {
            String();
        } else if (c == '[') {
            Expect('[');
            if (Take(']'))
                return;
            do
                Skip(depth + 1);
            while (Take(','));
            Expect(']');
        } else if (c == '{') {
            Expect('{');
            if (Take('}'))
                return;
            do {
                String();
                Expect(':');
                Skip(depth + 1);
            } while (Take(','));
            Expect('}');
        } else {
            // Numbers and true/false/null are stepped over as any run of these characters, without
            // checking their form, because skipped values are never used.
            const size_t start = m_pos;
            while (m_pos < m_s.size() && std::string_view("+-.0123456789eEtruefalsn").find(
                                             m_s[m_pos]) != std::string_view::npos)
                ++m_pos;
            if (m_pos == start)
                Fail("expected a value");
        }
    }

private:
    // Builds the value most significant digit first: "00e9" gives 0xE9; fewer than four bytes left
    // fails before any is read.
    unsigned Hex4() {
        if (m_pos + 4 > m_s.size())
            Fail("a short \\u escape");
        unsigned v = 0;
        for (int k = 0; k < 4; ++k) {
            const char h = m_s[m_pos++];
            v <<= 4;
            if (h >= '0' && h <= '9')
                v |= static_cast<unsigned>(h - '0');
            else if (h >= 'a' && h <= 'f')
                v |= static_cast<unsigned>(h - 'a' + 10);
            else if (h >= 'A' && h <= 'F')
                v |= static_cast<unsigned>(h - 'A' + 10);
            else
                Fail("a bad \\u escape");
        }
        return v;
    }
    std::string Unicode() {
        unsigned cp = Hex4();
        if (cp >= 0xD800 && cp < 0xDC00 && m_pos + 6 <= m_s.size() && m_s[m_pos] == '\\' &&
            m_s[m_pos + 1] == 'u') {
            m_pos += 2;
            const unsigned low = Hex4();
            if (low < 0xDC00 || low > 0xDFFF)
                Fail("a bad surrogate pair");
            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
        }
        std::string out;
        // Encoded as UTF-8 by size: 0xE9 becomes 0xC3 0xA9, one byte below 0x80, four from
        // 0x10000.
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
        return out;
    }

    const std::string& m_s;
    size_t m_pos = 0;
};

// A "command" string split as a POSIX shell splits words (quotes and backslashes), with
// nothing expanded and nothing run.
std::vector<std::string> SplitCommand(const std::string& command) {
    // Blanks, tabs and newlines end a word; a word that starts with an empty quote pair ('') is
    // still pushed because inWord is already set.
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;
    for (size_t i = 0; i < command.size(); ++i) {
        const char c = command[i];
        if (c == ' ' || c == '\t' || c == '\n') {
            if (inWord)
                words.push_back(std::move(word));
            word.clear();
            inWord = false;
            continue;
        }
        inWord = true;
        // Outside quotes a backslash takes the next character as it is; a backslash at the very
        // end is kept as itself.
        if (c == '\\' && i + 1 < command.size()) {
            word += command[++i];
        } else if (c == '\'') {
            // Single quotes keep everything up to the next quote as written and join the word
            // around them: -DX='a b' gives the one word "-DXa b".
            const size_t end = command.find('\'', i + 1);
            if (end == std::string::npos)
                throw std::runtime_error("not a valid compile_commands.json: a command with "
                                         "an unclosed quote");
            word += command.substr(i + 1, end - i - 1);
            i = end;
        } else if (c == '"') {
            // Inside double quotes a backslash escapes only ", \, $ and `; before any other
            // character it is kept, so "a\nb" stays four characters.
            for (++i; i < command.size() && command[i] != '"'; ++i) {
                if (command[i] == '\\' && i + 1 < command.size() &&
                    std::string_view("\"\\$`").find(command[i + 1]) != std::string_view::npos)
                    ++i;
                word += command[i];
            }
            // The loop stops on the closing quote, which the outer loop's ++i then steps past;
            // reaching the end instead means it was never closed.
            if (i >= command.size())
                throw std::runtime_error("not a valid compile_commands.json: a command with "
                                         "an unclosed quote");
        } else {
            word += c;
        }
    }
    if (inWord)
        words.push_back(std::move(word));
    return words;
}

// Gathers the flags of every entry into the CBuildFlags it was given. -I folders go straight in
// and -isystem folders wait in m_system until Finish.
class CFlagCollector {
public:
    explicit CFlagCollector(CBuildFlags& out) : m_out(out) {}

    void Entry(const std::string& directory, const std::vector<std::string>& args) {
        // An entry without a directory resolves relative folders against the process's current
        // directory.
        const std::string base = directory.empty() ? CurrentDirectory() : directory;
        std::vector<std::string> system;
        for (size_t i = 0; i < args.size(); ++i) {
            const std::string& a = args[i];
            // Reads a flag's value either from the next argument ("-I" "inc", which advances i so
            // the value is not read again as a flag) or joined to it ("-Iinc"). A flag that ends
            // the list gives no value and is ignored.
            auto value = [&](const std::string& flag) -> std::optional<std::string> {
                if (a == flag)
                    return i + 1 < args.size() ? std::optional(args[++i]) : std::nullopt;
                if (a.size() > flag.size() && a.compare(0, flag.size(), flag) == 0)
                    return a.substr(flag.size());
                return std::nullopt;
            };
            if (a.rfind("-std=", 0) == 0 || a.rfind("--std=", 0) == 0) {
                // The first -std that names a known standard wins: an unknown one yields "", which
                // leaves the field free for a later entry.
                if (m_out.standard.empty())
                    m_out.standard = ScannerStandardOf(a.substr(a.find('=') + 1));
            } else if (auto dir = value("-isystem")) {
                Folder(base, *dir, m_system);
            } else if (auto dir = value("-I")) {
                Folder(base, *dir, m_out.includeFolders);
            } else if (auto define = value("-D")) {
                // Only defines IsScannerDefine accepts are kept, and duplicates are dropped by
                // exact text: "A=1" and "A=2" are both kept.
                if (IsScannerDefine(*define) && m_defines.insert(*define).second)
                    m_out.defines.push_back(*define);
            }
        }
    }

    // The -isystem folders are searched after the -I ones, as in the library's build.
    void Finish() {
        // Appends unconditionally, so a second call would add the -isystem folders twice.
        m_out.includeFolders.insert(m_out.includeFolders.end(), m_system.begin(), m_system.end());
    }

private:
    // Empty values and values holding a newline are dropped. Relative ones are joined to the
    // entry's directory and trailing slashes are trimmed, except a lone "/": base "/b" with "inc/"
    // gives "/b/inc". m_folders is shared by both lists, so a folder named by both -I and -isystem
    // is kept once, in the list where it was seen first.
    void Folder(const std::string& base, const std::string& dir, std::vector<std::string>& list) {
        if (dir.empty() || dir.find('\n') != std::string::npos)
            return;
        std::string path = dir[0] == '/' ? dir : JoinPath(base, dir);
        while (path.size() > 1 && path.back() == '/')
            path.pop_back();
        if (m_folders.insert(path).second)
            list.push_back(path);
    }

    CBuildFlags& m_out;
    std::vector<std::string> m_system;
    std::set<std::string> m_folders, m_defines;
};

} // namespace

// Maps a -std value onto the scanner's names: "gnu++1z" becomes "c++1z", then "c++17" by alias. A
// name IsScannerStandard does not accept, a C standard such as "c11" included, gives "".
std::string ScannerStandardOf(const std::string& std) {
    static const std::map<std::string, std::string> kAliases = {
        {"c++0x", "c++11"}, {"c++1y", "c++14"}, {"c++1z", "c++17"},
        {"c++2a", "c++20"}, {"c++2b", "c++23"}, {"c++03", "c++03"}};
    std::string name = std.rfind("gnu++", 0) == 0 ? "c++" + std.substr(5) : std;
    if (auto it = kAliases.find(name); it != kAliases.end())
        name = it->second;
    return IsScannerStandard(name) ? name : std::string();
}

// An "arguments" list, even an empty one, takes precedence over "command". A repeated key keeps
// its last value, and an empty object yields an entry with no words, which adds nothing.
CBuildFlags BuildFlagsOf(const std::string& json) {
    CJsonReader in(json);
    CBuildFlags flags;
    CFlagCollector collect(flags);
    // Checked with Peek first so that a wrong start gets a message naming the list rather than a
    // bare expected '['.
    if (in.Peek() != '[')
        in.Fail("expected a list of compile commands ('[')");
    in.Expect('[');
    if (!in.Take(']')) {
        do {
            if (in.Peek() != '{')
                in.Fail("expected a compile command ('{')");
            in.Expect('{');
            std::string directory, command;
            std::vector<std::string> arguments;
            bool hasArguments = false;
            if (!in.Take('}')) {
                do {
                    const std::string key = in.String();
                    in.Expect(':');
                    if (key == "directory") {
                        directory = in.String();
                    } else if (key == "command") {
                        command = in.String();
                    } else if (key == "arguments") {
                        hasArguments = true;
                        in.Expect('[');
                        if (!in.Take(']')) {
                            do
                                arguments.push_back(in.String());
                            while (in.Take(','));
                            in.Expect(']');
                        }
                    } else {
                        // Values of other keys are stepped over from depth 1, so they count toward
                        // kDeepest.
                        in.Skip(1);
                    }
                } while (in.Take(','));
                in.Expect('}');
            }
            collect.Entry(directory, hasArguments ? arguments : SplitCommand(command));
        } while (in.Take(','));
        in.Expect(']');
    }
    // Anything but blanks after the closing bracket makes the whole file invalid, even when every
    // entry was good.
    if (!in.AtEnd())
        in.Fail("text after the list");
    collect.Finish();
    return flags;
}

// The stat check refuses directories, devices and oversized files before any byte is read; the
// limit in messages is 256 MB (kMaxCompileCommandsBytes >> 20).
CBuildFlags ReadCompileCommands(const std::string& path) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0)
        throw std::runtime_error(path + ": " + ErrorText(errno));
    if (!S_ISREG(st.st_mode))
        throw std::runtime_error(path + ": not a regular file");
    if (static_cast<uint64_t>(st.st_size) > kMaxCompileCommandsBytes)
        throw std::runtime_error(path + ": larger than " +
                                 std::to_string(kMaxCompileCommandsBytes >> 20) +
                                 " MB, not read");
    // Read without blocking, as a regular file only: it may have been swapped meanwhile.
    std::optional<std::string> text = ReadRegularFileBytes(path);
    if (!text)
        throw std::runtime_error(path + ": cannot be read");
    // Checked again on the bytes actually read, because the file can grow or be replaced between
    // stat and the read.
    if (text->size() > kMaxCompileCommandsBytes)
        throw std::runtime_error(path + ": larger than " +
                                 std::to_string(kMaxCompileCommandsBytes >> 20) +
                                 " MB, not read");
    // Only std::runtime_error is caught and given the path; other exceptions pass unchanged.
    try {
        return BuildFlagsOf(*text);
    } catch (const std::runtime_error& e) {
        throw std::runtime_error(path + ": " + e.what());
    }
}

} // namespace tolvane::clangscan
