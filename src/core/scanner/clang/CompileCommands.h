#pragma once
// The flags of a library's own build, read from the compile_commands.json its build system
// writes: include folders (-I, -isystem), macros (-D) and the C++ standard (-std). The file
// comes from elsewhere: it is read within bounds, and a damaged one is refused with the
// place of the damage.
#include <string>
#include <vector>

namespace tolvane::clangscan {

struct CBuildFlags {
    std::vector<std::string> includeFolders; // -I then -isystem, absolute, in first-seen order
    std::vector<std::string> defines;        // "NAME" or "NAME=VALUE", in first-seen order
    std::string standard;                    // "c++17" and so on; "" when none is known
};

// From the file's text; relative folders are taken from each entry's "directory". Throws
// std::runtime_error saying what is wrong and where.
CBuildFlags BuildFlagsOf(const std::string& json);

// Reads the file (a regular file, at most kMaxCompileCommandsBytes) and its flags; throws
// std::runtime_error naming the file.
constexpr size_t kMaxCompileCommandsBytes = 256u << 20;
CBuildFlags ReadCompileCommands(const std::string& path);

// The standard a -std value names among the scanner's ("gnu++17" and "c++1z" are "c++17");
// "" for one it does not know.
std::string ScannerStandardOf(const std::string& std);

} // namespace tolvane::clangscan
