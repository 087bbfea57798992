/*
 * Turns a path from a Windows project file into one this file system can open. LocateWindowsPath
 * first rewrites separators and drops "." components through WindowsPathToLocal. It then hands the
 * result to FindPathIgnoringCase, which keeps the exact spelling when it exists and otherwise
 * rebuilds the path one component at a time from folder listings. A drive path that finds nothing
 * is tried once more from the root without its drive.
 */
#include "import/WindowsPath.h"

#include <algorithm>
#include <sys/stat.h>
#include <vector>

#include "platform/FileUtil.h"
#include "platform/Text.h"

namespace tolvane {

namespace {

bool Exists(const std::string& path) {
    struct stat st {};
    // lstat, not stat, so a symbolic link counts as existing even when its target is gone.
    return ::lstat(path.c_str(), &st) == 0;
}

} // namespace

std::string ToSlashes(const std::string& path) {
    std::string out = path;
    std::replace(out.begin(), out.end(), '\\', '/');
    return out;
}

std::string WindowsPathToLocal(const std::string& path) {
    std::string in = ToSlashes(path);
    std::string out;
    size_t pos = 0;
    while (pos <= in.size()) {
        size_t slash = in.find('/', pos);
        if (slash == std::string::npos)
            slash = in.size();
        std::string part = in.substr(pos, slash - pos);
        bool last = slash == in.size();
        // A "." part is dropped unless it is the whole path, so "." stays "." while "a/./b" gives
        // "a/b"; empty parts are kept, so "a//b" and a trailing "/" pass unchanged.
        if (part != "." || (out.empty() && last && pos == 0)) {
            out += part;
            if (!last)
                out += '/';
        }
        pos = slash + 1;
    }
    return out;
}

bool HasDriveLetter(const std::string& path) {
    return path.size() >= 3 && path[1] == ':' && (path[2] == '\\' || path[2] == '/') &&
           ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
}

std::optional<std::string> FindPathIgnoringCase(const std::string& path) {
    if (path.empty())
        return std::nullopt;
    if (Exists(path))
        return path;
    std::string base = path[0] == '/' ? "/" : "";
    size_t pos = 0;
    while (pos <= path.size()) {
        size_t slash = path.find('/', pos);
        if (slash == std::string::npos)
            slash = path.size();
        std::string part = path.substr(pos, slash - pos);
        pos = slash + 1;
        // Empty parts from a doubled or trailing "/" are skipped, so the result can be shorter
        // than the input.
        if (part.empty())
            continue;
        std::string exact = JoinPath(base, part);
        // "." and ".." are taken as written and never looked up in a listing.
        if (part == "." || part == ".." || Exists(exact)) {
            base = exact;
            continue;
        }
        // Several spellings may exist side by side here; take the first in name order so
        // that the choice does not depend on the listing order.
        std::string lower = ToLowerAscii(part);
        std::vector<std::string> matches;
        for (const auto& e : ListFolder(base.empty() ? "." : base))
            if (ToLowerAscii(e.name) == lower)
                matches.push_back(e.name);
        if (matches.empty())
            return std::nullopt;
        base = JoinPath(base, *std::min_element(matches.begin(), matches.end()));
    }
    return base;
}

std::optional<std::string> LocateWindowsPath(const std::string& path) {
    std::string local = WindowsPathToLocal(path);
    if (auto found = FindPathIgnoringCase(local))
        return found;
    if (HasDriveLetter(local))
        return FindPathIgnoringCase(local.substr(2));
    return std::nullopt;
}

} // namespace tolvane
