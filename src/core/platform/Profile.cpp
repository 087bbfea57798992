/*
 * Keeps a sectioned key=value settings file in a map of sections to keys to values. The map is
 * filled when the object is made, and every read is answered from it. Each change takes a lock
 * file, reads the file again from disk and edits the one key's line in the text. The edited text
 * is then parsed back into the map and written atomically, but only when it differs, so changes
 * made by other processes show up after any update.
 */
#include "platform/Profile.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "platform/FileUtil.h"
#include "platform/Text.h"

namespace tolvane {

// For example, subkey "X" gives kProfileAppKey followed by "/X", and an empty subkey gives the key
// alone.
std::string AppSection(const std::string& subkey) {
    std::string s = kProfileAppKey;
    if (!subkey.empty())
        s += "/" + subkey;
    return s;
}

// Uses XDG_CONFIG_HOME when it is set and not empty, otherwise HOME plus "/.config", and otherwise
// a ".config" relative to the working folder.
std::string CProfile::DefaultPath() {
    std::string base;
    if (const char* x = std::getenv("XDG_CONFIG_HOME"); x && *x)
        base = x;
    else if (const char* h = std::getenv("HOME"); h && *h)
        base = std::string(h) + "/.config";
    else
        base = ".config";
    return base + "/Brevantic Software/Visual Tolvane.ini";
}

// An empty path selects the default location; a missing file only leaves the map empty.
CProfile::CProfile(std::string path) : m_strPath(path.empty() ? DefaultPath() : std::move(path)) {
    Reload();
}

namespace {

// Values may hold any byte; backslash, line ends and leading/trailing blanks are escaped.
std::string Escape(const std::string& v) {
    // Blanks are escaped only at the ends because ParseLine trims the value before unescaping. For
    // example, " a\b " becomes "\sa\\b\s", and a space inside the value is kept as it is.
    std::string out;
    for (size_t i = 0; i < v.size(); ++i) {
        char c = v[i];
        if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else if ((c == ' ' || c == '\t') && (i == 0 || i + 1 == v.size()))
            out += c == ' ' ? "\\s" : "\\t";
        else
            out += c;
    }
    return out;
}

std::string Unescape(std::string_view v) {
    std::string out;
    for (size_t i = 0; i < v.size(); ++i) {
        // A lone backslash at the end is kept as it is. Any other escaped character stands for
        // itself, so "\=" reads as "=".
        if (v[i] == '\\' && i + 1 < v.size()) {
            char n = v[++i];
            out += n == 'n' ? '\n' : n == 'r' ? '\r' : n == 's' ? ' ' : n == 't' ? '\t' : n;
        } else {
            out += v[i];
        }
    }
    return out;
}

} // namespace

namespace {

// One line of the file as the reader sees it.
struct IniLine {
    enum Kind { Other, Section, Pair } m_nKind = Other;
    std::string m_strName; // the section, or the key (unescaped)
    std::string m_strValue;
};

IniLine ParseLine(std::string_view raw) {
    IniLine out;
    std::string_view line = TrimView(raw);
    // Comment lines are recognised only after trimming, so indented comments also count.
    if (line.empty() || line[0] == ';' || line[0] == '#')
        return out;
    if (line.front() == '[' && line.back() == ']') {
        out.m_nKind = IniLine::Section;
        out.m_strName = std::string(line.substr(1, line.size() - 2));
        return out;
    }
    // The split is at the first '=', so a value may contain '=' but a key read back cannot.
    size_t eq = line.find('=');
    if (eq == std::string_view::npos)
        return out;
    out.m_nKind = IniLine::Pair;
    out.m_strName = Unescape(TrimView(line.substr(0, eq)));
    out.m_strValue = Unescape(TrimView(line.substr(eq + 1)));
    return out;
}

// Each piece keeps its own '\n' and only the last may lack one; empty text gives no lines, so no
// piece is ever empty.
std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        end = end == std::string_view::npos ? text.size() : end + 1;
        lines.push_back(text.substr(pos, end - pos));
        pos = end;
    }
    return lines;
}

// The file's text with one key set (or, without a value, removed). Every other line stays
// as it stands, comments and hand-made layout included; a new key goes after the last line
// of its section, a new section at the end.
std::string EditText(std::string_view text, const std::string& section, const std::string& key,
                     const std::optional<std::string>& value) {
    std::vector<std::string> out;
    std::string current;
    bool bDone = false;
    size_t nInsertAt = std::string::npos;
    for (std::string_view raw : SplitLines(text)) {
        std::string line(raw);
        // A last line without a line end gets one, so an entry appended after it starts on a line
        // of its own.
        if (line.back() != '\n')
            line += '\n';
        IniLine parsed = ParseLine(raw);
        if (parsed.m_nKind == IniLine::Section)
            current = parsed.m_strName;
        // Keys that come before any section header belong to the section "".
        if (parsed.m_nKind == IniLine::Pair && current == section && parsed.m_strName == key) {
            // The first occurrence takes the new value; repeats would hide it, so they go.
            if (value && !bDone) {
                out.push_back(Escape(key) + "=" + Escape(*value) + "\n");
                nInsertAt = out.size();
            }
            bDone = true;
            continue;
        }
        out.push_back(std::move(line));
        // The insertion point follows the last non-blank line of the section, the header included.
        // For example, adding y to A in "[A]\nx=1\n\n[B]\n" puts "y=…" after "x=1" and before the
        // blank line.
        if (current == section && !TrimView(raw).empty())
            nInsertAt = out.size();
    }
    if (value && !bDone) {
        std::string entry = Escape(key) + "=" + Escape(*value) + "\n";
        if (nInsertAt != std::string::npos) {
            out.insert(out.begin() + static_cast<long>(nInsertAt), entry);
        } else {
            // A blank line separates the new section from the text before it, unless the text
            // already ends in one.
            if (!out.empty() && !TrimView(out.back()).empty())
                out.push_back("\n");
            out.push_back("[" + section + "]\n" + entry + "\n");
        }
    }
    std::string joined;
    for (const auto& l : out)
        joined += l;
    return joined;
}

} // namespace

void CProfile::Parse(std::string_view text) {
    // When a key repeats, its last value wins here, although EditText gives the new value to the
    // first occurrence and drops the repeats.
    m_values.clear();
    std::string section;
    for (std::string_view raw : SplitLines(text)) {
        IniLine line = ParseLine(raw);
        if (line.m_nKind == IniLine::Section)
            section = line.m_strName;
        else if (line.m_nKind == IniLine::Pair)
            m_values[section][line.m_strName] = line.m_strValue;
    }
}

bool CProfile::Reload() {
    // The map is cleared first, so a file that cannot be read leaves no stale values behind.
    m_values.clear();
    auto data = ReadFileBytes(m_strPath);
    if (!data)
        return false;
    Parse(*data);
    return true;
}

std::optional<std::string> CProfile::GetString(const std::string& section,
                                               const std::string& key) const {
    auto s = m_values.find(section);
    if (s == m_values.end())
        return std::nullopt;
    auto v = s->second.find(key);
    if (v == s->second.end())
        return std::nullopt;
    return v->second;
}

std::string CProfile::GetString(const std::string& section, const std::string& key,
                                const std::string& fallback) const {
    auto v = GetString(section, key);
    return v ? *v : fallback;
}

int CProfile::GetInt(const std::string& section, const std::string& key, int fallback) const {
    auto v = GetString(section, key);
    if (!v || v->empty())
        return fallback;
    char* end = nullptr;
    // Base 0 accepts hex ("0x1F") and octal ("017"), and trailing text is ignored, so "12ab" gives
    // 12; a value with no digits gives the fallback.
    long n = std::strtol(v->c_str(), &end, 0);
    if (end == v->c_str())
        return fallback;
    return static_cast<int>(n);
}

namespace {

// An exclusive lock on "<settings file>.lock", held while the object lives. The lock is on a
// file of its own, never replaced, so it stays valid across the renames of the settings file.
class CSettingsLock {
public:
    explicit CSettingsLock(const std::string& path) {
        // When the lock file cannot be opened, the update goes on without a lock; flock is retried
        // when a signal interrupts it.
        m_fd = ::open((path + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOCTTY, 0600);
        if (m_fd < 0)
            return;
        int rc;
        do {
            rc = ::flock(m_fd, LOCK_EX);
        } while (rc != 0 && errno == EINTR);
    }
    ~CSettingsLock() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    CSettingsLock(const CSettingsLock&) = delete;
    CSettingsLock& operator=(const CSettingsLock&) = delete;

private:
    int m_fd = -1;
};

} // namespace

bool CProfile::Update(const std::string& section, const std::string& key,
                      const std::optional<std::string>& value) {
    std::string folder = FolderOf(m_strPath);
    // The folders that hold the file are made first; the last character of the folder string is
    // dropped before they are made.
    if (!folder.empty() && !CreateFolders(folder.substr(0, folder.size() - 1)))
        return false;
    // The lock is held across reading, editing and writing, so each process edits the latest text
    // and no update is lost.
    CSettingsLock lock(m_strPath);
    std::string text;
    if (auto data = ReadFileBytes(m_strPath))
        text = std::move(*data);
    else if (EntryExists(m_strPath))
        return false; // there but unreadable: writing over it would lose it
    std::string edited = EditText(text, section, key, value);
    // The map now shows the whole file as it was just reread, so other processes' changes are
    // included.
    Parse(edited);
    // Text that is unchanged, such as a key removed when it was not there, is not written again.
    return edited == text || WriteFileAtomic(m_strPath, edited);
}

bool CProfile::WriteString(const std::string& section, const std::string& key,
                           const std::string& value) {
    return Update(section, key, value);
}

bool CProfile::WriteInt(const std::string& section, const std::string& key, int value) {
    return WriteString(section, key, std::to_string(value));
}

bool CProfile::Remove(const std::string& section, const std::string& key) {
    return Update(section, key, std::nullopt);
}

std::vector<std::string> CProfile::Sections() const {
    std::vector<std::string> out;
    for (const auto& [section, values] : m_values)
        out.push_back(section);
    return out;
}

} // namespace tolvane
