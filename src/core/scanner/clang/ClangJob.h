#pragma once
// One header of a parse and what the parse made of it, and the headers of a parse found by
// the files clang names.
#include <clang-c/Index.h>

#include <array>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "model/WorkSpaceObj.h"
#include "scanner/clang/HeaderText.h"

namespace tolvane::clangscan {

// The text of a libclang string, which is disposed of.
std::string Take(CXString s);

struct CFileOffsets {
    size_t start = 0, end = 0;
};

struct CScannedHeader {
    std::vector<std::string> namespaces; // per class: its namespace ("a::b"), "" for none
    std::vector<size_t> starts;          // per class: where its declaration starts
    std::vector<std::string> problems;   // "LINE:COL: message", in clang's order
    // Where the declarations clang read at namespace level stand (a class only when it gave
    // a record): the class lines outside them are left to the textual rules.
    std::vector<std::pair<size_t, size_t>> read;
    bool parsed = false; // clang has had its go at the header
};

// One header of a parse: its text, and what the parse made of it.
struct CHeaderJob {
    std::string path;
    std::unique_ptr<CHeaderText> text;
    CXFile file = nullptr;
    CWorkSpaceObj records;
    CScannedHeader out;
};

using FileKey = std::array<unsigned long long, 3>;

bool KeyOf(CXFile file, FileKey& key);

// The headers of a parse by their files: one file may be reached by several names.
class CJobFiles {
public:
    explicit CJobFiles(const std::vector<CHeaderJob*>& jobs);

    CHeaderJob* Of(CXFile file) const;
    CHeaderJob* Of(CXSourceLocation loc) const;

private:
    std::map<FileKey, CHeaderJob*> m_map;
};

} // namespace tolvane::clangscan
