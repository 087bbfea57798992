/*
 * Keeps a project's header-scanner choice in the user's settings, one section per value under
 * "Header Scanner/", keyed by the escaped absolute project path, and checks the standard and
 * define strings the clang scanner may be given. Load falls back to the defaults for any missing
 * or unknown value, and Load and Save handle only the scanner, the standard and the include
 * folders.
 */
#include "scanner/ScannerChoice.h"

#include <algorithm>

#include "platform/FileUtil.h"
#include "platform/Profile.h"

namespace tolvane {

namespace {

// One section per value, keyed by the project file's absolute path: keys are escaped in the
// settings file, section names are not.
std::string Section(const char* what) {
    return AppSection(std::string("Header Scanner/") + what);
}

// The settings file splits a line at its first "=", which a path may hold.
std::string Key(const std::string& projectPath) {
    // "%" is escaped too, so a path holding a literal "%3D" cannot read the same as one holding
    // "="; for example "/p/a=b%c" becomes "/p/a%3Db%25c".
    std::string key;
    for (char c : AbsolutePath(projectPath)) {
        if (c == '%')
            key += "%25";
        else if (c == '=')
            key += "%3D";
        else
            key += c;
    }
    return key;
}

} // namespace

const std::vector<std::string>& ScannerStandards() {
    static const std::vector<std::string> standards = {"c++98", "c++03", "c++11", "c++14",
                                                       "c++17", "c++20", "c++23"};
    return standards;
}

bool IsScannerStandard(const std::string& standard) {
    const auto& all = ScannerStandards();
    return std::find(all.begin(), all.end(), standard) != all.end();
}

bool IsScannerDefine(const std::string& define) {
    // The name is everything before the first "="; with none, eq is npos and the whole string is
    // the name, so "FOO" and "FOO=1" both check "FOO", while "=1" has an empty name and fails.
    const size_t eq = define.find('=');
    const std::string name = define.substr(0, eq);
    if (name.empty() || (name[0] >= '0' && name[0] <= '9'))
        return false;
    for (char c : name)
        if (!(c == '_' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
              (c >= '0' && c <= '9')))
            return false;
    // Only the value is scanned for control characters; with no "=" the loop starts at the end and
    // checks nothing.
    for (size_t i = eq == std::string::npos ? define.size() : eq; i < define.size(); ++i)
        if (static_cast<unsigned char>(define[i]) < 0x20 || define[i] == 0x7f)
            return false;
    return true;
}

std::string CScannerChoice::Identity() const {
    if (!IsClang())
        return std::string();
    // Each part is on its own line with the standard first, so a change of standard, folder,
    // define or compile-commands file changes the identity.
    std::string id = std::string(kClang) + "\n" + m_strStandard;
    for (const auto& dir : m_lstIncludeFolders)
        id += "\n" + dir;
    for (const auto& define : m_lstDefines)
        id += "\n-D" + define;
    if (!m_strCompileCommands.empty())
        id += "\ncompile-commands " + m_strCompileCommands;
    return id;
}

CScannerChoice CScannerChoice::Load(const CProfile& profile, const std::string& projectPath) {
    CScannerChoice choice;
    const std::string key = Key(projectPath);
    // Any stored value other than exactly kClang, including none, leaves the textual scanner.
    if (profile.GetString(Section("Scanner"), key, kText) == kClang)
        choice.m_strScanner = kClang;
    std::string standard = profile.GetString(Section("Standard"), key, kDefaultStandard);
    if (IsScannerStandard(standard))
        choice.m_strStandard = standard;
    // Folders one per line: a folder name may hold any other character.
    std::string folders = profile.GetString(Section("Include Folders"), key, "");
    size_t start = 0;
    while (start < folders.size()) {
        size_t end = folders.find('\n', start);
        if (end == std::string::npos)
            end = folders.size();
        if (end > start)
            choice.m_lstIncludeFolders.push_back(folders.substr(start, end - start));
        start = end + 1;
    }
    return choice;
}

bool CScannerChoice::Save(CProfile& profile, const std::string& projectPath) const {
    const std::string key = Key(projectPath);
    std::string folders;
    for (const auto& dir : m_lstIncludeFolders)
        folders += (folders.empty() ? "" : "\n") + dir;
    bool ok = profile.WriteString(Section("Scanner"), key, m_strScanner);
    // The write comes before "&& ok" so every value is written even after an earlier failure; the
    // result is false if any write failed.
    ok = profile.WriteString(Section("Standard"), key, m_strStandard) && ok;
    return profile.WriteString(Section("Include Folders"), key, folders) && ok;
}

} // namespace tolvane
