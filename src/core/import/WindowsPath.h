#pragma once
// Paths written into project files on Windows: backslashes, drive letters, and a letter case
// that the Windows file system ignored but this one does not.
#include <optional>
#include <string>

namespace tolvane {

// Every "\" turned into "/".
std::string ToSlashes(const std::string& path);

// "\" turned into "/" and every "." component dropped ("a/./b" is "a/b").
std::string WindowsPathToLocal(const std::string& path);

// True for "C:" followed by a separator (an absolute path on a drive).
bool HasDriveLetter(const std::string& path);

// The existing entry that `path` names, trying the exact spelling first and then each
// component without regard to ASCII letter case; nullopt when nothing matches.
std::optional<std::string> FindPathIgnoringCase(const std::string& path);

// The local file that a path from a Windows project file names: "\" becomes "/"; a drive
// path is tried as written and then without its drive; each try also ignores letter case.
std::optional<std::string> LocateWindowsPath(const std::string& path);

} // namespace tolvane
