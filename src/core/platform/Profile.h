#pragma once
// The program's settings store: an INI file under $XDG_CONFIG_HOME (default ~/.config)
// in "Brevantic Software/". Each section is a key path ("Software/Brevantic Software/...");
// values are strings or integers. The GUI and the CLI share one file.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolvane {

// The program's own key and the sections below it.
inline constexpr const char* kProfileAppKey =
    "Software/Brevantic Software/Visual Tolvane/english/IDE4.0";
inline constexpr const char* kProfileBarKey = "Software/MyCompany/Tolvane/v2.0";

// The section of a subkey of the program's key ("Settings" -> ".../IDE4.0/Settings").
std::string AppSection(const std::string& subkey = std::string());

class CProfile {
public:
    // The default file: $XDG_CONFIG_HOME/Brevantic Software/Visual Tolvane.ini.
    static std::string DefaultPath();

    // Opens the store at `path` (DefaultPath() when empty) and reads it; a missing or
    // unreadable file is an empty store.
    explicit CProfile(std::string path = std::string());

    const std::string& Path() const { return m_strPath; }

    std::optional<std::string> GetString(const std::string& section, const std::string& key) const;
    std::string GetString(const std::string& section, const std::string& key,
                          const std::string& fallback) const;
    int GetInt(const std::string& section, const std::string& key, int fallback) const;

    // Each write takes the lock file beside the settings file, reads the file again (other
    // programs, `tolvane` and the user's editor write it too), changes only the key it names
    // and replaces the file atomically; false when saving failed. What others wrote since
    // this object last read the file is kept and becomes visible here.
    bool WriteString(const std::string& section, const std::string& key, const std::string& value);
    bool WriteInt(const std::string& section, const std::string& key, int value);
    bool Remove(const std::string& section, const std::string& key);

    std::vector<std::string> Sections() const;

    bool Reload();

private:
    using Values = std::map<std::string, std::map<std::string, std::string>>;
    // Under the lock: re-read the file, set (or without a value remove) one key, write it.
    bool Update(const std::string& section, const std::string& key,
                const std::optional<std::string>& value);
    void Parse(std::string_view text);

    std::string m_strPath;
    Values m_values;
};

} // namespace tolvane
