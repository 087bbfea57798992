#pragma once
// One header of a parse and what the parse made of it. The records are made in the worker
// process that parses, and travel back to the program in the worker's answer.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "model/WorkSpaceObj.h"
#include "scanner/DocCommentIndex.h"
#include "scanner/clang/HeaderText.h"

namespace tolvane::clangscan {

struct CScannedHeader {
    std::vector<std::string> namespaces; // per class: its namespace ("a::b"), "" for none
    std::vector<size_t> starts;          // per class: where its declaration starts
    std::vector<std::string> problems;   // "LINE:COL: message", in clang's order
    std::vector<std::string> notes;      // declarations left out, and why
    // Where the declarations clang read at namespace level stand (a class only when it gave
    // a record): the class lines outside them are left to the textual rules.
    std::vector<std::pair<size_t, size_t>> read;
    bool parsed = false; // clang has had its go at the header
};

// One header of a parse: its text, and what the parse made of it.
struct CHeaderJob {
    std::string path;
    // The name the parse includes it by: its path, or a name of the file map when the path
    // cannot stand in an #include line.
    std::string includeName;
    std::unique_ptr<CHeaderText> text;
    // Which comment documents which declaration; with documentation comments only.
    std::unique_ptr<CDocCommentIndex> docs;
    CWorkSpaceObj records;
    CScannedHeader out;
};

} // namespace tolvane::clangscan
