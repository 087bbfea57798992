#include "scanner/clang/FileMap.h"

#include <cstdlib>
#include <map>

#include <unistd.h>

#include "platform/FileUtil.h"
#include "platform/FolderListing.h"

namespace tolvane::clangscan {

std::string RealPath(const std::string& path) {
    char* real = ::realpath(path.c_str(), nullptr);
    if (!real)
        return path;
    std::string out = real;
    std::free(real);
    return out;
}

namespace {

std::string JsonQuoted(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + "\"";
}

using FolderCopies = std::map<std::string, std::vector<std::pair<std::string, std::string>>>;

// Per include folder, the headers in it (by name) that the project holds copies of (their
// real paths).
FolderCopies FindCopies(const std::vector<std::string>& files,
                        const std::vector<std::string>& includeFolders) {
    std::map<std::string, std::string> byName;
    for (const auto& f : files)
        byName.emplace(FileNameOf(f), RealPath(f));
    FolderCopies folders;
    std::vector<std::string> stack;
    for (const auto& dir : includeFolders)
        stack.push_back(RealPath(dir));
    std::set<std::string> seen;
    size_t budget =
        200000; // entries looked at: a folder of the whole system is not walked for ever
    while (!stack.empty() && budget > 0) {
        std::string dir = stack.back();
        stack.pop_back();
        if (!seen.insert(dir).second)
            continue;
        for (const auto& e : ListFolder(dir)) {
            if (budget-- == 0)
                break;
            std::string path = JoinPath(dir, e.name);
            if (e.isFolder) {
                stack.push_back(path);
                continue;
            }
            // The original has the copy's bytes: a header of the same name that differs (a
            // forwarding header of another module) is read as it is.
            auto it = byName.find(e.name);
            if (it != byName.end() && RealPath(path) != it->second &&
                ReadFileBytes(path) == ReadFileBytes(it->second))
                folders[dir].emplace_back(e.name, it->second);
        }
    }
    return folders;
}

// The overlay as clang reads it (JSON is YAML), in a temporary file; "" when it cannot be
// written.
std::string WriteOverlayFile(const FolderCopies& folders) {
    std::string yaml = "{\"version\":0,\"roots\":[";
    bool firstDir = true;
    for (const auto& [dir, entries] : folders) {
        yaml += firstDir ? "" : ",";
        firstDir = false;
        yaml += "{\"type\":\"directory\",\"name\":" + JsonQuoted(dir) + ",\"contents\":[";
        for (size_t i = 0; i < entries.size(); ++i)
            yaml += std::string(i ? "," : "") +
                    "{\"type\":\"file\",\"name\":" + JsonQuoted(entries[i].first) +
                    ",\"external-contents\":" + JsonQuoted(entries[i].second) + "}";
        yaml += "]}";
    }
    yaml += "]}";
    std::string tmp = (std::getenv("TMPDIR") ? std::string(std::getenv("TMPDIR")) : "/tmp") +
                      "/tolvane-clang-XXXXXX";
    std::vector<char> name(tmp.begin(), tmp.end());
    name.push_back('\0');
    int fd = ::mkstemp(name.data());
    if (fd < 0)
        return std::string();
    bool ok = ::write(fd, yaml.data(), yaml.size()) == static_cast<ssize_t>(yaml.size());
    ::close(fd);
    if (!ok) {
        ::unlink(name.data());
        return std::string();
    }
    return name.data();
}

} // namespace

std::string WriteOverlay(const std::vector<std::string>& files,
                         const std::vector<std::string>& includeFolders) {
    FolderCopies folders = FindCopies(files, includeFolders);
    return folders.empty() ? std::string() : WriteOverlayFile(folders);
}

} // namespace tolvane::clangscan
