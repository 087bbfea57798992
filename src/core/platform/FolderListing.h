#pragma once
// The one way the core lists a folder. Linux file systems enumerate a folder in an order of
// their own (hash order, newest first), which would make the class list, the index and the
// help contents depend on the file system and on the order files were copied in. Every walk
// takes its entries in name order instead, compared case-blind the way the documentation's
// home platform listed them: upper-cased, then byte by byte.
#include <string>
#include <string_view>
#include <vector>

namespace tolvane {

// The listing order: ASCII letters upper-cased, then bytes compared unsigned; names equal
// that way (on a case-sensitive file system "a.h" and "A.h") by their own bytes.
bool NameOrderLess(std::string_view a, std::string_view b);
// The name as a case-blind file system sees it: two names with the same key name one file.
std::string CaseBlindKey(std::string_view name);
void SortByName(std::vector<std::string>& names);

struct FolderEntry {
    std::string name;
    bool isFolder = false; // a folder, or a link to one
    bool isFile = false;   // a regular file, or a link to one
    bool isLink = false;   // a symbolic link, whatever it points to
};

// The entries of a folder in name order, without "." and "..". False (errno says why) when
// the folder cannot be listed, or not to its end; `entries` is then empty.
bool ListFolder(const std::string& folder, std::vector<FolderEntry>& entries);
// The same for walks that treat a folder they cannot list as an empty one.
std::vector<FolderEntry> ListFolder(const std::string& folder);
// Only the names, in name order; false (errno says why) as above.
bool ListFolderNames(const std::string& folder, std::vector<std::string>& names);

} // namespace tolvane
