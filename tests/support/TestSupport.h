#pragma once
// Helpers shared by the tests: temporary folders, file fixtures, running the CLI.
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace tolvane::test {

// A fresh folder under $TMPDIR, removed with everything in it when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& Path() const { return m_path; }
    std::string operator/(const std::string& name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};

void WriteFile(const std::string& path, const std::string& bytes);
std::string ReadFile(const std::string& path); // empty when missing

// Every regular file below `root` by its path relative to it, with its bytes; empty when
// `root` is missing.
using FileTree = std::map<std::string, std::string>;
FileTree ReadTree(const std::string& root);
// The paths whose bytes differ between two trees (or that only one of them has).
std::vector<std::string> TreeDifferences(const FileTree& a, const FileTree& b);

struct RunResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};
// Runs a program with arguments (no shell), optional standard input and extra environment
// entries ("NAME=value").
RunResult Run(const std::vector<std::string>& argv, const std::string& input = std::string(),
              const std::vector<std::string>& env = {});

// Runs `body` as a user without privileges (in a child process when the tests run as root,
// since root reads any file whatever its mode) and returns the text it returned.
std::string AsUnprivilegedUser(const std::function<std::string()>& body);

} // namespace tolvane::test
