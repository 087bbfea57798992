#include "scanner/clang/FileMap.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <map>

#include <fcntl.h>
#include <sys/stat.h>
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

const char* const kProjectIncludes = "/tolvane-clang-project/_/_/_/_/_/_/_/_";

namespace {

// Entries of the include folders looked at for copies of project headers: a folder of the
// whole system is not walked for ever.
constexpr size_t kWalkBound = 200000;

std::string JsonQuoted(const std::string& s) {
    static const char kHex[] = "0123456789abcdef";
    std::string out = "\"";
    for (char c : s) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (u < 0x20) {
            out += "\\u00";
            out += kHex[u >> 4];
            out += kHex[u & 15];
        } else {
            out += c;
        }
    }
    return out + "\"";
}

bool IsBelow(const std::string& path, const std::string& folder) {
    return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
           path[folder.size()] == '/';
}

using FolderCopies = std::map<std::string, std::vector<std::pair<std::string, std::string>>>;

// Per include folder, the headers in it (by name) that the project holds copies of (their
// real paths).
FolderCopies FindCopies(const std::vector<std::string>& files,
                        const std::vector<std::string>& includeFolders,
                        std::vector<std::string>& notes) {
    std::map<std::string, std::string> byName;
    for (const auto& f : files)
        byName.emplace(FileNameOf(f), RealPath(f));
    FolderCopies folders;
    std::set<std::string> seen;
    size_t budget = kWalkBound;
    for (const auto& top : includeFolders) {
        const std::string root = RealPath(top);
        std::vector<std::string> stack = {root};
        while (!stack.empty()) {
            std::string dir = stack.back();
            stack.pop_back();
            if (!seen.insert(dir).second)
                continue;
            for (const auto& e : ListFolder(dir)) {
                if (budget == 0) {
                    notes.push_back("the include folder " + top + " has more than " +
                                    std::to_string(kWalkBound) +
                                    " entries: the project's copies of headers are looked for "
                                    "among the first only");
                    return folders;
                }
                --budget;
                std::string path = JoinPath(dir, e.name);
                if (e.isFolder) {
                    // A link is followed only down into the folder itself: never to a folder
                    // above (a loop) or out of it.
                    std::string real = e.isLink ? RealPath(path) : path;
                    if (real == root || IsBelow(real, root))
                        if (!(e.isLink && (real == dir || IsBelow(dir, real))))
                            stack.push_back(real);
                    continue;
                }
                // The original has the copy's bytes: a header of the same name that differs
                // (a forwarding header of another module) is read as it is.
                auto it = byName.find(e.name);
                if (it != byName.end() && e.isFile && RealPath(path) != it->second &&
                    ReadRegularFileBytes(path) == ReadRegularFileBytes(it->second))
                    folders[dir].emplace_back(e.name, it->second);
            }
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

std::vector<std::string> PathParts(const std::string& path) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        if (end > start)
            parts.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

// Each include whose last name is that of a project header, at the place below
// kProjectIncludes where the parse looks for it, mapped to the project header that shares
// the most trailing folder names with it (the first in the listing on a tie).
void MapProjectIncludes(const std::vector<std::string>& files,
                        const std::set<std::string>& includes, FolderCopies& folders) {
    std::map<std::string, std::vector<std::vector<std::string>>> byName;
    for (const auto& f : files) {
        std::vector<std::string> parts = PathParts(AbsolutePath(f));
        if (!parts.empty())
            byName[parts.back()].push_back(std::move(parts));
    }
    const std::vector<std::string> base = PathParts(kProjectIncludes);
    for (const auto& spelling : includes) {
        if (spelling.empty() || spelling[0] == '/')
            continue;
        size_t climb = 0;
        std::vector<std::string> names;
        bool usable = true;
        for (auto& part : PathParts(spelling)) {
            if (part == ".")
                continue;
            if (part == "..") {
                usable = usable && names.empty(); // "a/../b.h" is not worth the trouble
                ++climb;
            } else {
                names.push_back(part);
            }
        }
        if (!usable || names.empty() || climb > kIncludeClimb)
            continue;
        auto it = byName.find(names.back());
        if (it == byName.end())
            continue;
        const std::vector<std::string>* best = nullptr;
        size_t bestShared = 0;
        for (const auto& candidate : it->second) {
            size_t shared = 0;
            while (shared < names.size() && shared < candidate.size() &&
                   names[names.size() - 1 - shared] == candidate[candidate.size() - 1 - shared])
                ++shared;
            if (!best || shared > bestShared) {
                best = &candidate;
                bestShared = shared;
            }
        }
        std::string dir;
        for (size_t k = 0; k < base.size() - climb; ++k)
            dir += "/" + base[k];
        for (size_t k = 0; k + 1 < names.size(); ++k)
            dir += "/" + names[k];
        std::string target;
        for (const auto& part : *best)
            target += "/" + part;
        auto& entries = folders[dir];
        if (std::none_of(entries.begin(), entries.end(),
                         [&](const auto& e) { return e.first == names.back(); }))
            entries.emplace_back(names.back(), target);
    }
}

} // namespace

void IncludeSpellings(const std::string& text, std::set<std::string>& out) {
    // A name longer than any path is not an include worth mapping.
    constexpr size_t kLongest = 4096;
    size_t pos = 0;
    while ((pos = text.find("include", pos)) != std::string::npos) {
        const size_t word = pos;
        pos += 7;
        size_t hash = word;
        while (hash > 0 && (text[hash - 1] == ' ' || text[hash - 1] == '\t'))
            --hash;
        if (hash == 0 || text[hash - 1] != '#')
            continue;
        size_t open = pos;
        while (open < text.size() && (text[open] == ' ' || text[open] == '\t'))
            ++open;
        if (open >= text.size() || (text[open] != '<' && text[open] != '"'))
            continue;
        const char close = text[open] == '<' ? '>' : '"';
        const size_t end = text.find_first_of(std::string(1, close) + "\n", open + 1);
        if (end == std::string::npos || text[end] != close || end - open - 1 > kLongest)
            continue;
        out.insert(text.substr(open + 1, end - open - 1));
    }
}

std::optional<std::string> ReadRegularFileBytes(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct stat st;
    std::optional<std::string> out;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        out.emplace();
        char chunk[1 << 16];
        ssize_t n;
        while ((n = ::read(fd, chunk, sizeof chunk)) > 0 || (n < 0 && errno == EINTR))
            if (n > 0)
                out->append(chunk, static_cast<size_t>(n));
        if (n < 0)
            out.reset();
    }
    ::close(fd);
    return out;
}

std::string MappedName(const std::string& path, size_t number) {
    // Beside the header, so that its own includes are found where they are; in a folder of
    // the map's own when the folder's name is the trouble.
    std::string folder = path.substr(0, path.rfind('/') + 1);
    if (std::any_of(folder.begin(), folder.end(), [](char c) {
            return c == '"' || c == '\\' || static_cast<unsigned char>(c) < 0x20;
        }))
        folder = "/tolvane-clang-headers/";
    return folder + "tolvane-clang-header-" + std::to_string(number) + ".h";
}

std::string WriteOverlay(const std::vector<std::string>& files,
                         const std::vector<std::string>& includeFolders,
                         const std::vector<CMappedHeader>& mapped,
                         const std::set<std::string>& includes, std::vector<std::string>& notes) {
    FolderCopies folders = FindCopies(files, includeFolders, notes);
    MapProjectIncludes(files, includes, folders);
    if (!folders.empty())
        folders[kProjectIncludes]; // searched by every parse with an overlay: it must be there
    for (const auto& m : mapped) {
        const std::string name = MappedName(m.path, m.number);
        const size_t slash = name.rfind('/');
        folders[name.substr(0, slash)].emplace_back(name.substr(slash + 1), m.path);
    }
    return folders.empty() ? std::string() : WriteOverlayFile(folders);
}

} // namespace tolvane::clangscan
