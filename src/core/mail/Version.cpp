/*
 * Reports the kernel's name, release and version through uname. Keeps one toolkit version string
 * for the whole process, read and written under a single mutex.
 */
#include "mail/Version.h"

#include <mutex>
#include <sys/utsname.h>

namespace tolvane {

namespace {

// Function-local statics are built on first call, so callers find them constructed whatever the
// static initialization order.
std::mutex& ToolkitMutex() {
    static std::mutex m;
    return m;
}

std::string& ToolkitVersion() {
    static std::string s;
    return s;
}

} // namespace

CVersion::CVersion() : m_strVersion("Build 11/12/2003 V4.0.2.2003.11.12") {}

std::string CVersion::GetOSDescription() const {
    utsname u{};
    // A failing uname gives an empty description, not an error.
    if (::uname(&u) != 0)
        return std::string();
    return std::string(u.sysname) + " " + u.release + " " + u.version;
}

std::string CVersion::GetCommonControlsVersion() const {
    std::lock_guard lock(ToolkitMutex());
    return ToolkitVersion();
}

void CVersion::SetCommonControlsVersion(const std::string& strVersion) {
    std::lock_guard lock(ToolkitMutex());
    ToolkitVersion() = strVersion;
}

} // namespace tolvane
