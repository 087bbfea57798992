#include "project/OutputRecord.h"

#include <algorithm>
#include <charconv>
#include <fcntl.h>
#include <sys/stat.h>

#include "platform/FileUtil.h"

namespace tolvane {

namespace {

constexpr std::string_view kHeading = "tolvane output record 1 ";

// Reads one number of the given base, ended by `end`, from `line` at `pos`.
template <class T>
bool Field(std::string_view line, size_t& pos, T& value, int base = 10, char end = ' ') {
    size_t stop = line.find(end, pos);
    if (stop == std::string_view::npos)
        return false;
    auto [ptr, ec] = std::from_chars(line.data() + pos, line.data() + stop, value, base);
    if (ec != std::errc() || ptr != line.data() + stop)
        return false;
    pos = stop + 1;
    return true;
}

template <class T> void Append(std::string& text, T value, int base = 10) {
    char digits[24];
    auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value, base);
    text.append(digits, end);
    text += ' ';
}

} // namespace

std::string RecordPathBeside(const std::string& root, const std::string& suffix) {
    std::string folder = root;
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return FolderOf(folder) + "." + FileNameOf(folder) + suffix;
}

COutputRecord::COutputRecord(std::string root)
    : m_strRoot(std::move(root)), m_strPath(RecordPathBeside(m_strRoot, ".output-record")) {
    FileStamp stamp;
    if (!StampOf(m_strPath, stamp))
        return;
    auto text = ReadFileBytes(m_strPath);
    if (!text)
        return;
    m_strText = std::move(*text);
    // "heading count\n", then per file "a b inode size mtime ctime path\n", sorted by path.
    std::string_view rest(m_strText);
    size_t count = 0;
    size_t pos = kHeading.size();
    if (rest.substr(0, kHeading.size()) != kHeading || !Field(rest, pos, count, 10, '\n'))
        return;
    rest.remove_prefix(pos);
    std::vector<Line> lines;
    lines.reserve(std::min<size_t>(count, m_strText.size() / 16));
    while (!rest.empty()) {
        size_t end = rest.find('\n');
        if (end == std::string_view::npos)
            return; // cut short
        std::string_view line = rest.substr(0, end);
        rest.remove_prefix(end + 1);
        Line e;
        size_t at = 0;
        if (!Field(line, at, e.made.a, 16) || !Field(line, at, e.made.b, 16) ||
            !Field(line, at, e.stamp.inode) || !Field(line, at, e.stamp.size) ||
            !Field(line, at, e.stamp.mtimeNs) || !Field(line, at, e.stamp.ctimeNs) ||
            at >= line.size())
            return;
        e.path = line.substr(at);
        if (!lines.empty() && !(lines.back().path < e.path))
            return;
        lines.push_back(e);
    }
    if (lines.size() != count)
        return;
    m_lines = std::move(lines);
    m_nWrittenNs = stamp.mtimeNs;
}

const COutputRecord::Line* COutputRecord::Find(std::string_view path) const {
    auto it = std::lower_bound(m_lines.begin(), m_lines.end(), path,
                               [](const Line& l, std::string_view p) { return l.path < p; });
    return it != m_lines.end() && it->path == path ? &*it : nullptr;
}

bool COutputRecord::Holds(const std::string& path, const ContentHash& made, OutputEntry* entry,
                          CFolderStamps* folders) const {
    const Line* line = Find(path);
    if (!line || !(line->made == made) || line->stamp.ctimeNs >= m_nWrittenNs)
        return false;
    FileStamp now;
    const std::string full = m_strRoot + path;
    if (!(folders ? folders->StampOf(full, now) : StampOf(full, now)) || !(now == line->stamp))
        return false;
    if (entry)
        *entry = {path, made, now};
    return true;
}

void COutputRecord::Save(const std::vector<OutputEntry>& entries) const {
    // The same lines, every one trusted: nothing to write.
    if (entries.size() == m_lines.size() &&
        std::all_of(entries.begin(), entries.end(), [&](const OutputEntry& e) {
            const Line* l = Find(e.path);
            return l && l->made == e.made && l->stamp == e.stamp && l->stamp.ctimeNs < m_nWrittenNs;
        })) {
        // Each line was found, and no two entries share a path (lines are unique): none is
        // missing either.
        std::vector<std::string_view> paths;
        paths.reserve(entries.size());
        for (const OutputEntry& e : entries)
            paths.push_back(e.path);
        std::sort(paths.begin(), paths.end());
        if (std::adjacent_find(paths.begin(), paths.end()) == paths.end())
            return;
    }
    // Sorted by path, so the record reads the same whatever thread made which file.
    std::vector<const OutputEntry*> sorted;
    sorted.reserve(entries.size());
    for (const OutputEntry& e : entries)
        if (!e.path.empty() && e.path.find('\n') == std::string::npos)
            sorted.push_back(&e);
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const OutputEntry* a, const OutputEntry* b) { return a->path < b->path; });
    std::vector<const OutputEntry*> kept;
    kept.reserve(sorted.size());
    for (const OutputEntry* e : sorted) {
        if (!kept.empty() && kept.back()->path == e->path)
            kept.back() = e;
        else
            kept.push_back(e);
    }
    std::string text(kHeading);
    text += std::to_string(kept.size()) + "\n";
    text.reserve(kept.size() * 120);
    for (const OutputEntry* e : kept) {
        Append(text, e->made.a, 16);
        Append(text, e->made.b, 16);
        Append(text, e->stamp.inode);
        Append(text, e->stamp.size);
        Append(text, e->stamp.mtimeNs);
        Append(text, e->stamp.ctimeNs);
        text += e->path;
        text += '\n';
    }
    // An unchanged record still gets the time of this build: the stamps taken in its last
    // clock tick are then trusted by the next one.
    if (WritePageFile(m_strPath, text, nullptr) == PageWrite::Unchanged)
        ::utimensat(AT_FDCWD, m_strPath.c_str(), nullptr, AT_SYMLINK_NOFOLLOW);
}

} // namespace tolvane
