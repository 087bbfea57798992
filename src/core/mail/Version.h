#pragma once
// The product version and the description of the system the program runs on, shown in the
// problem report and the About box.
#include <string>

namespace tolvane {

class CVersion {
public:
    CVersion();

    // Kernel name, release and version: "Linux 6.1.0 #1 SMP ...".
    std::string GetOSDescription() const;
    // The version of the GUI toolkit the program runs with; empty until a front end with
    // one has called SetCommonControlsVersion (the CLI has none).
    std::string GetCommonControlsVersion() const;
    static void SetCommonControlsVersion(const std::string& strVersion);

    std::string m_strVersion;
};

} // namespace tolvane
