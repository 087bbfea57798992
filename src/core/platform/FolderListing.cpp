/*
 * Lists the entries of a folder and sorts names in one fixed order. ReadNames collects the raw
 * names and their d_type values, skipping "." and ".."; ListFolderNames sorts the names, and
 * ListFolder turns each into a FolderEntry, calling stat only when the type is a link or unknown.
 * NameOrderLess and CaseBlindKey fold ASCII letters alone.
 */
#include "platform/FolderListing.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <sys/stat.h>

namespace tolvane {

namespace {

unsigned char Upper(unsigned char c) {
    // Only ASCII a to z are folded; bytes from 0x80 up stay as they are, whatever code page the
    // name is in.
    return c >= 'a' && c <= 'z' ? static_cast<unsigned char>(c - 'a' + 'A') : c;
}

// Every entry name of the folder, in the file system's order; false with errno on failure.
bool ReadNames(const std::string& folder, std::vector<std::string>& names,
               std::vector<unsigned char>* types) {
    names.clear();
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir)
        return false;
    for (;;) {
        // readdir returns null both at the end and on error, told apart only by errno, so errno is
        // cleared before each call.
        errno = 0;
        struct dirent* e = ::readdir(dir);
        if (!e)
            break;
        const char* name = e->d_name;
        if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0)))
            continue;
        names.emplace_back(name);
        if (types)
            types->push_back(e->d_type);
    }
    const int error = errno;
    ::closedir(dir);
    if (error != 0) {
        names.clear();
        errno = error;
        return false;
    }
    return true;
}

std::string Join(const std::string& folder, const std::string& name) {
    if (folder.empty())
        return name;
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

} // namespace

bool NameOrderLess(std::string_view a, std::string_view b) {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const unsigned char x = Upper(static_cast<unsigned char>(a[i]));
        const unsigned char y = Upper(static_cast<unsigned char>(b[i]));
        // Letters compare without case: "abc" comes before "ABD" because C sorts before D.
        if (x != y)
            return x < y;
    }
    if (a.size() != b.size())
        return a.size() < b.size();
    // Names equal without case fall back to bytes, so the order is total: "Ab" comes before "ab"
    // because 'A' is 0x41 and 'a' is 0x61.
    return a < b; // std::string_view compares bytes as unsigned char
}

std::string CaseBlindKey(std::string_view name) {
    std::string key(name);
    for (char& c : key)
        c = static_cast<char>(Upper(static_cast<unsigned char>(c)));
    return key;
}

void SortByName(std::vector<std::string>& names) {
    std::sort(names.begin(), names.end(),
              [](const std::string& a, const std::string& b) { return NameOrderLess(a, b); });
}

bool ListFolderNames(const std::string& folder, std::vector<std::string>& names) {
    if (!ReadNames(folder, names, nullptr))
        return false;
    SortByName(names);
    return true;
}

bool ListFolder(const std::string& folder, std::vector<FolderEntry>& entries) {
    entries.clear();
    std::vector<std::string> names;
    std::vector<unsigned char> types;
    if (!ReadNames(folder, names, &types))
        return false;
    entries.reserve(names.size());
    for (size_t i = 0; i < names.size(); ++i) {
        FolderEntry entry;
        const unsigned char type = types[i];
        // d_type gives the kind without a stat; some file systems leave it DT_UNKNOWN.
        if (type == DT_DIR) {
            entry.isFolder = true;
        } else if (type == DT_REG) {
            entry.isFile = true;
        } else if (type == DT_LNK || type == DT_UNKNOWN) {
            const std::string path = Join(folder, names[i]);
            struct stat st {};
            // isLink comes from lstat, but stat follows the link, so a link to a folder is both a
            // link and a folder, and a dangling link is neither file nor folder.
            entry.isLink =
                type == DT_LNK || (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode));
            if (::stat(path.c_str(), &st) == 0) {
                entry.isFolder = S_ISDIR(st.st_mode);
                entry.isFile = S_ISREG(st.st_mode);
            }
        }
        entry.name = std::move(names[i]);
        entries.push_back(std::move(entry));
    }
    std::sort(entries.begin(), entries.end(), [](const FolderEntry& a, const FolderEntry& b) {
        return NameOrderLess(a.name, b.name);
    });
    return true;
}

std::vector<FolderEntry> ListFolder(const std::string& folder) {
    std::vector<FolderEntry> entries;
    // A folder that cannot be read gives the same empty list as an empty folder.
    ListFolder(folder, entries);
    return entries;
}

} // namespace tolvane
