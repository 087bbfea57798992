#include "platform/Profile.h"

#include <cstdlib>

#include "platform/FileUtil.h"
#include "platform/Text.h"

namespace tolvane {

std::string AppSection(const std::string& subkey) {
    std::string s = kProfileAppKey;
    if (!subkey.empty())
        s += "/" + subkey;
    return s;
}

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

CProfile::CProfile(std::string path) : m_strPath(path.empty() ? DefaultPath() : std::move(path)) {
    Reload();
}

namespace {

// Values may hold any byte; backslash, line ends and leading/trailing blanks are escaped.
std::string Escape(const std::string& v) {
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

bool CProfile::Reload() {
    m_values.clear();
    auto data = ReadFileBytes(m_strPath);
    if (!data)
        return false;
    std::string section;
    size_t pos = 0;
    while (pos <= data->size()) {
        size_t end = data->find('\n', pos);
        if (end == std::string::npos)
            end = data->size();
        std::string_view line = TrimView(std::string_view(*data).substr(pos, end - pos));
        pos = end + 1;
        if (line.empty() || line[0] == ';' || line[0] == '#')
            continue;
        if (line.front() == '[' && line.back() == ']') {
            section = std::string(line.substr(1, line.size() - 2));
            continue;
        }
        size_t eq = line.find('=');
        if (eq == std::string_view::npos)
            continue;
        m_values[section][Unescape(TrimView(line.substr(0, eq)))] =
            Unescape(TrimView(line.substr(eq + 1)));
    }
    return true;
}

bool CProfile::Save() const {
    std::string out;
    for (const auto& [section, values] : m_values) {
        if (values.empty())
            continue;
        out += "[" + section + "]\n";
        for (const auto& [k, v] : values)
            out += Escape(k) + "=" + Escape(v) + "\n";
        out += "\n";
    }
    std::string folder = FolderOf(m_strPath);
    if (!folder.empty() && !CreateFolders(folder.substr(0, folder.size() - 1)))
        return false;
    return WriteFileAtomic(m_strPath, out);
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
    long n = std::strtol(v->c_str(), &end, 0);
    if (end == v->c_str())
        return fallback;
    return static_cast<int>(n);
}

bool CProfile::WriteString(const std::string& section, const std::string& key,
                           const std::string& value) {
    m_values[section][key] = value;
    return Save();
}

bool CProfile::WriteInt(const std::string& section, const std::string& key, int value) {
    return WriteString(section, key, std::to_string(value));
}

bool CProfile::Remove(const std::string& section, const std::string& key) {
    auto s = m_values.find(section);
    if (s == m_values.end() || s->second.erase(key) == 0)
        return true;
    return Save();
}

std::vector<std::string> CProfile::Sections() const {
    std::vector<std::string> out;
    for (const auto& [section, values] : m_values)
        out.push_back(section);
    return out;
}

} // namespace tolvane
