#pragma once
// Which header scanner a project's builds use, and what the clang scanner is given. The
// choice is one of the project's options (project/ProjectOptions.h); earlier versions kept it
// in the user's settings by the project file's path, which Load and Save still read and write.
#include <functional>
#include <string>
#include <vector>

namespace tolvane {

class CancelToken;
class CProfile;
class CWorkSpaceObj;
class Progress;

// A header scanner other than the textual one, as a build runs it: it fills the workspace's
// (empty) class list from the project's headers and adds one line per header it could not
// read whole to `problems`.
using HeaderScanFunction =
    std::function<void(CWorkSpaceObj& ws, Progress& progress, const CancelToken& cancel,
                       std::vector<std::string>& problems)>;

struct CScannerChoice {
    static constexpr const char* kText = "text";
    static constexpr const char* kClang = "clang";
    static constexpr const char* kDefaultStandard = "c++17";

    std::string m_strScanner = kText;             // kText or kClang
    std::vector<std::string> m_lstIncludeFolders; // extra include folders of the clang scanner
    std::string m_strStandard = kDefaultStandard; // the C++ standard the clang scanner parses
    std::vector<std::string> m_lstDefines;        // "NAME" or "NAME=VALUE", as -D
    std::string m_strCompileCommands; // a library build's compile_commands.json; "" for none

    bool IsClang() const { return m_strScanner == kClang; }
    // What the records depend on beyond the headers; empty for the textual scanner, so its
    // builds are judged exactly as they always were.
    std::string Identity() const;

    // The choice remembered for the project file at `projectPath`; the defaults when none.
    static CScannerChoice Load(const CProfile& profile, const std::string& projectPath);
    bool Save(CProfile& profile, const std::string& projectPath) const;
};

// The standards the clang scanner accepts ("c++98" ... "c++23"), in order.
const std::vector<std::string>& ScannerStandards();
bool IsScannerStandard(const std::string& standard);
// Whether `define` ("NAME" or "NAME=VALUE") may be given to the clang scanner: NAME an
// identifier, VALUE without a line break or other control character.
bool IsScannerDefine(const std::string& define);

} // namespace tolvane
