#pragma once
// A rebuild with little changed would spend most of its time opening and reading every page
// to find the same bytes. A record beside the output root ("Output_Eng/.Htmls.output-record")
// keeps, for each file of the tree, a hash of what it was made from and the file's stamp as
// the build left it. A file whose stamp and hash still match is known without reading it;
// any other (changed, deleted or replaced by hand, or a record that is damaged) is compared
// and written as before. A stamp taken in the same clock tick as the record was written is
// not trusted: a change made within that tick would not show in it.
#include <string>
#include <vector>

#include "platform/ContentHash.h"
#include "platform/PageFile.h"

namespace tolvane {

// The path of a record kept beside the output root (which ends in "/"): the root's folder
// name with a dot before it and `suffix` after it. Beside the root, not in it: the help
// project lists every file of the tree.
std::string RecordPathBeside(const std::string& root, const std::string& suffix);

struct OutputEntry {
    std::string path; // below the output root
    ContentHash made;
    FileStamp stamp;
};

class COutputRecord {
public:
    // Reads the record of the tree at `root`; a missing or damaged record holds nothing.
    explicit COutputRecord(std::string root);
    // True when the file `path` (below the root) is, by its stamp, the one this record says
    // was made from `made`; `entry` then gets its line for the next record. Safe to call
    // from several threads, each with its own `folders` (or none).
    bool Holds(const std::string& path, const ContentHash& made, OutputEntry* entry,
               CFolderStamps* folders = nullptr) const;
    // Replaces the record with `entries` (a file listed twice keeps its last line). A record
    // that would say again what it says is left as it is.
    void Save(const std::vector<OutputEntry>& entries) const;
    const std::string& Root() const { return m_strRoot; }

private:
    struct Line {
        std::string_view path; // into m_strText
        ContentHash made;
        FileStamp stamp;
    };
    const Line* Find(std::string_view path) const;

    std::string m_strRoot;
    std::string m_strPath;
    std::string m_strText;
    std::vector<Line> m_lines; // sorted by path
    int64_t m_nWrittenNs = 0;  // when the record was written
};

} // namespace tolvane
