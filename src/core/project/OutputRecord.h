#pragma once
// A rebuild with little changed would spend most of its time opening and reading every page
// to find the same bytes. A record beside the output root ("Output_Eng/.Htmls.output-record")
// keeps, for each file of the tree, a hash of what it was made from and the file's stamp as
// the build left it. Pages also carry the hash of everything their class group's pages are
// built from, so a group whose inputs are unchanged and whose files are untouched need not
// build its pages at all. A file whose stamp and hash still match is known without reading it;
// any other (changed, deleted or replaced by hand, or a record that is damaged) is compared
// and written as before. A stamp taken in the same clock tick as the record was written is
// not trusted: a change made within that tick would not show in it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ContentHash.h"
#include "platform/MappedFile.h"
#include "platform/PageFile.h"

namespace tolvane {

// The path of a record kept beside the output root (which ends in "/"): the root's folder
// name with a dot before it and `suffix` after it. Beside the root, not in it: the help
// project lists every file of the tree.
std::string RecordPathBeside(const std::string& root, const std::string& suffix);

struct OutputEntry {
    std::string path; // below the output root; empty when `line` names it
    ContentHash made;
    FileStamp stamp;
    ContentHash from;  // the inputs of the group of pages this file belongs to; zero for none
    int64_t line = -1; // the line of the record that vouched for the file as it is, or -1
};
using OutputEntries = std::vector<OutputEntry>;

class CWorkSpaceObj;

// The most bytes a record of the tree built from `ws` can take, with room for a last build
// of twice as many files: one line per file, each its fixed fields and a path no longer than
// the tree's longest. A larger record is damaged and is not read.
size_t OutputRecordBound(const CWorkSpaceObj& ws);

class COutputRecord {
public:
    // Reads the record of the tree at `root`; a missing or damaged record holds nothing, and
    // so does one larger than `maxBytes`, which is not even read.
    explicit COutputRecord(std::string root, size_t maxBytes = SIZE_MAX);
    // True when the file `path` (below the root) is, by its stamp, the one this record says
    // was made from `made`; `entry` then gets its line for the next record. Safe to call
    // from several threads, each with its own `folders` (or none).
    bool Holds(const std::string& path, const ContentHash& made, OutputEntry* entry,
               CFolderStamps* folders = nullptr) const;
    // True when the record lists files made from the group inputs `from` and every one of
    // them is, by its stamp, as the build left it; `entries` then gets their lines for the
    // next record. A group is only listed when all of its pages were written.
    bool HoldsGroup(const ContentHash& from, OutputEntries& entries,
                    CFolderStamps* folders = nullptr) const;
    // The path of an entry below the root.
    std::string_view PathOf(const OutputEntry& entry) const;
    // Replaces the record with the entries of `lists` (a file listed twice keeps its last
    // line). A record that would say again what it says is left as it is.
    void Save(const std::vector<const OutputEntries*>& lists) const;
    void Save(const OutputEntries& entries) const { Save(std::vector{&entries}); }
    const std::string& Root() const { return m_strRoot; }
    // Every file the record lists, below the root, sorted. Each is a plain relative path: a
    // record naming anything else holds nothing.
    std::vector<std::string> Paths() const;
    // The files the record lists that are still as the build left them (by their stamps, with
    // no link on the way below the root), sorted.
    std::vector<std::string> PathsAsLeft() const;

private:
    struct Line {
        std::string_view path; // into m_file
        ContentHash made;
        FileStamp stamp;
        ContentHash from;
    };
    const Line* Find(std::string_view path) const;
    bool Trusted(const Line& line, FileStamp& now, CFolderStamps* folders) const;

    std::string m_strRoot;
    std::string m_strPath;
    std::unique_ptr<CMappedFile> m_file; // the record as read; replaced by renaming only
    std::vector<Line> m_lines;           // sorted by path
    // Lines with a group, by group: (from, index into m_lines), sorted.
    std::vector<std::pair<ContentHash, uint32_t>> m_groups;
    int64_t m_nWrittenNs = 0; // when the record was written
};

} // namespace tolvane
