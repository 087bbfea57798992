/*
 * Reads, queries and rewrites a text record of the output tree. The constructor maps the record
 * and parses a heading with a line count, then one line per file: two hashes in hex, four stamp
 * numbers in decimal and a relative path. Any malformed, unsorted or escaping line rejects the
 * whole record. Lines stay as views into the mapped text, sorted by path for Find, and those with
 * a group hash are indexed in m_groups for HoldsGroup. Holds and HoldsGroup vouch for files only
 * through Trusted. Save takes the entries they produced and writes a sorted, deduplicated record
 * unless it would restate the current one.
 */
#include "project/OutputRecord.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>

#include "model/WorkSpaceObj.h"
#include "platform/FileUtil.h"
#include "platform/FilesBelow.h"
#include "platform/MappedFile.h"

namespace tolvane {

namespace {

// A record whose text does not begin with exactly these bytes, blank included, is read as holding
// nothing.
constexpr std::string_view kHeading = "tolvane output record 2 ";

// Orders by `a`, then by `b`; the sort of m_groups and the lower_bound in HoldsGroup must both use
// this same order.
bool Before(const ContentHash& x, const ContentHash& y) {
    return x.a != y.a ? x.a < y.a : x.b < y.b;
}

// Reads one number of the given base, ended by `end`, from `line` at `pos`.
template <class T>
bool Field(std::string_view line, size_t& pos, T& value, int base = 10, char end = ' ') {
    // The number must fill the whole span up to `end`: "12x " fails on the ptr check and an empty
    // span fails in from_chars. For example, line "ff 3 " at pos 0 in base 16 gives 255 and leaves
    // pos at 3.
    size_t stop = line.find(end, pos);
    if (stop == std::string_view::npos)
        return false;
    auto [ptr, ec] = std::from_chars(line.data() + pos, line.data() + stop, value, base);
    if (ec != std::errc() || ptr != line.data() + stop)
        return false;
    pos = stop + 1;
    return true;
}

// 24 chars hold any 64-bit value (16 hex or 20 decimal digits, plus a sign). The trailing blank is
// the separator Field expects, including the one before the path.
template <class T> void Append(std::string& text, T value, int base = 10) {
    char digits[24];
    auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value, base);
    text.append(digits, end);
    text += ' ';
}

} // namespace

// Trailing slashes are dropped first so the last name is the root's own folder rather than empty;
// a lone "/" is kept. For example, root "Output_Eng/Htmls/" gives ".Htmls" plus `suffix` in the
// folder holding it.
std::string RecordPathBeside(const std::string& root, const std::string& suffix) {
    std::string folder = root;
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return FolderOf(folder) + "." + FileNameOf(folder) + suffix;
}

size_t OutputRecordBound(const CWorkSpaceObj& ws) {
    // Index, chart page and chart; per class its page, its chart and one page per member.
    size_t files = 3;
    size_t longestClass = 0;
    size_t longestMember = 0;
    for (const auto& cls : ws.m_lstClasses) {
        files += 2 + cls->m_lstFunctions.size() + cls->m_lstVariables.size();
        longestClass = std::max(longestClass, cls->m_strClassName.size());
        for (const auto& fn : cls->m_lstFunctions)
            longestMember = std::max(longestMember, fn->m_strPageName.size());
        for (const auto& var : cls->m_lstVariables)
            longestMember = std::max(longestMember, var->m_strPageName.size());
    }
    // "FOLDER/NAME.htm" or "FOLDER/Member Functions/PAGE(N).htm": the class name twice, a
    // member's page name, and a few fixed words and a number. No path is longer than the
    // system takes.
    const size_t longestPath = std::min<size_t>(2 * longestClass + longestMember + 64, PATH_MAX);
    // Four 64-bit numbers in hex and four in decimal, each with its blank, and the line feed.
    const size_t line = 4 * 17 + 4 * 21 + longestPath + 1;
    // The 21 covers the count and its line feed. Doubling the file count leaves room for a record
    // from a build with twice as many files.
    return kHeading.size() + 21 + 2 * files * line;
}

COutputRecord::COutputRecord(std::string root, size_t maxBytes)
    : m_strRoot(std::move(root)), m_strPath(RecordPathBeside(m_strRoot, ".output-record")) {
    FileStamp stamp;
    // `stamp` receives the record's own stamp; its mtime becomes m_nWrittenNs only once the whole
    // record has parsed.
    m_file = std::make_unique<CMappedFile>(m_strPath, &stamp, maxBytes);
    const std::string_view text = m_file->Text();
    // "heading count\n", then per file "a b fromA fromB inode size mtime ctime path\n",
    // sorted by path.
    std::string_view rest = text;
    size_t count = 0;
    size_t pos = kHeading.size();
    // Each early return leaves m_lines and m_groups empty, so a damaged record vouches for
    // nothing.
    if (rest.substr(0, kHeading.size()) != kHeading || !Field(rest, pos, count, 10, '\n'))
        return;
    rest.remove_prefix(pos);
    std::vector<Line> lines;
    // The count is capped by text size because no line is shorter than 16 bytes (eight one-digit
    // fields with their blanks). A forged huge count therefore cannot force a huge allocation.
    lines.reserve(std::min<size_t>(count, text.size() / 16));
    while (!rest.empty()) {
        size_t end = rest.find('\n');
        if (end == std::string_view::npos)
            return; // cut short
        std::string_view line = rest.substr(0, end);
        rest.remove_prefix(end + 1);
        Line e;
        size_t at = 0;
        // `at >= line.size()` rejects a line with no path after the last field.
        if (!Field(line, at, e.made.a, 16) || !Field(line, at, e.made.b, 16) ||
            !Field(line, at, e.from.a, 16) || !Field(line, at, e.from.b, 16) ||
            !Field(line, at, e.stamp.inode) || !Field(line, at, e.stamp.size) ||
            !Field(line, at, e.stamp.mtimeNs) || !Field(line, at, e.stamp.ctimeNs) ||
            at >= line.size())
            return;
        // The path is a view into m_file, so it stays valid only while this object holds the
        // mapping.
        e.path = line.substr(at);
        // A path that could lead out of the tree makes the whole record untrustworthy.
        if (!IsPlainRelativePath(e.path))
            return;
        // Paths must rise strictly: this rejects duplicates and disorder, and Find's binary search
        // depends on it.
        if (!lines.empty() && !(lines.back().path < e.path))
            return;
        lines.push_back(e);
    }
    // A count that disagrees with the lines found means a cut or padded record.
    if (lines.size() != count)
        return;
    m_lines = std::move(lines);
    for (uint32_t i = 0; i < m_lines.size(); ++i)
        if (!(m_lines[i].from == ContentHash{}))
            m_groups.emplace_back(m_lines[i].from, i);
    // Ties are broken by index, so each group's lines stay in path order because m_lines is sorted
    // by path.
    std::sort(m_groups.begin(), m_groups.end(), [](const auto& x, const auto& y) {
        return Before(x.first, y.first) || (x.first == y.first && x.second < y.second);
    });
    m_nWrittenNs = stamp.mtimeNs;
}

const COutputRecord::Line* COutputRecord::Find(std::string_view path) const {
    auto it = std::lower_bound(m_lines.begin(), m_lines.end(), path,
                               [](const Line& l, std::string_view p) { return l.path < p; });
    return it != m_lines.end() && it->path == path ? &*it : nullptr;
}

bool COutputRecord::Trusted(const Line& line, FileStamp& now, CFolderStamps* folders) const {
    // A stamp whose ctime falls at or after the record's write time may hide a change made in that
    // same tick, so it is refused.
    if (line.stamp.ctimeNs >= m_nWrittenNs)
        return false;
    const std::string full = m_strRoot + std::string(line.path);
    // `now` gets the fresh stamp, and every stamp field must equal the recorded one. `folders`,
    // when given, does the stamping instead of the plain StampOf.
    return (folders ? folders->StampOf(full, now) : StampOf(full, now)) && now == line.stamp;
}

bool COutputRecord::Holds(const std::string& path, const ContentHash& made, OutputEntry* entry,
                          CFolderStamps* folders) const {
    const Line* line = Find(path);
    FileStamp now;
    if (!line || !(line->made == made) || !Trusted(*line, now, folders))
        return false;
    if (entry)
        *entry = {path, made, now, {}, line - m_lines.data()};
    return true;
}

std::string_view COutputRecord::PathOf(const OutputEntry& entry) const {
    // Entries from HoldsGroup carry an empty path and name their line instead; the index is
    // bounds-checked before use.
    if (entry.path.empty() && entry.line >= 0 && size_t(entry.line) < m_lines.size())
        return m_lines[entry.line].path;
    return entry.path;
}

std::vector<std::string> COutputRecord::Paths() const {
    std::vector<std::string> paths;
    paths.reserve(m_lines.size());
    // Each path is copied into an owned string, so the result outlives the record's mapping.
    for (const Line& line : m_lines)
        paths.emplace_back(line.path);
    return paths;
}

std::vector<std::string> COutputRecord::PathsAsLeft() const {
    std::vector<std::string> paths;
    FileStamp now;
    for (const Line& line : m_lines)
        if (StampBelow(m_strRoot, line.path, now) && now == line.stamp)
            paths.emplace_back(line.path);
    return paths;
}

bool COutputRecord::HoldsGroup(const ContentHash& from, OutputEntries& entries,
                               CFolderStamps* folders) const {
    auto first =
        std::lower_bound(m_groups.begin(), m_groups.end(), from,
                         [](const auto& g, const ContentHash& h) { return Before(g.first, h); });
    // All or nothing: one untrusted line truncates `entries` back to this size, so no partial
    // group is ever handed out. An unknown group returns false with `entries` untouched.
    const size_t before = entries.size();
    for (auto it = first; it != m_groups.end() && it->first == from; ++it) {
        const Line& line = m_lines[it->second];
        FileStamp now;
        if (!Trusted(line, now, folders)) {
            entries.resize(before);
            return false;
        }
        entries.push_back({std::string(), line.made, now, from, it->second});
    }
    return entries.size() > before;
}

void COutputRecord::Save(const std::vector<const OutputEntries*>& lists) const {
    size_t count = 0;
    for (const OutputEntries* list : lists)
        count += list->size();
    // The same lines, every one vouched for by its line of this record: nothing to write.
    if (count == m_lines.size()) {
        std::vector<bool> seen(count);
        bool same = true;
        for (const OutputEntries* list : lists)
            for (const OutputEntry& e : *list) {
                const size_t at = static_cast<size_t>(e.line);
                if (e.line < 0 || at >= count || seen[at] || PathOf(e) != m_lines[at].path ||
                    !(m_lines[at].made == e.made) || !(m_lines[at].from == e.from) ||
                    !(m_lines[at].stamp == e.stamp)) {
                    same = false;
                    break;
                }
                seen[at] = true;
            }
        if (same)
            return;
    }
    // Sorted by path, so the record reads the same whatever thread made which file.
    std::vector<std::pair<std::string_view, const OutputEntry*>> sorted;
    sorted.reserve(count);
    for (const OutputEntries* list : lists)
        for (const OutputEntry& e : *list) {
            std::string_view path = PathOf(e);
            // An empty path or one with a line feed would break the one-line-per-file format, so
            // such entries are dropped.
            if (!path.empty() && path.find('\n') == std::string::npos)
                sorted.emplace_back(path, &e);
        }
    // A stable sort keeps list order among equal paths, so the loop below keeps the last entry
    // given for a path.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::pair<std::string_view, const OutputEntry*>> kept;
    kept.reserve(sorted.size());
    for (const auto& e : sorted) {
        if (!kept.empty() && kept.back().first == e.first)
            kept.back() = e;
        else
            kept.push_back(e);
    }
    std::string text(kHeading);
    text += std::to_string(kept.size()) + "\n";
    text.reserve(kept.size() * 120);
    // Fields are written in the order the constructor parses them.
    for (const auto& [path, e] : kept) {
        Append(text, e->made.a, 16);
        Append(text, e->made.b, 16);
        Append(text, e->from.a, 16);
        Append(text, e->from.b, 16);
        Append(text, e->stamp.inode);
        Append(text, e->stamp.size);
        Append(text, e->stamp.mtimeNs);
        Append(text, e->stamp.ctimeNs);
        text += path;
        text += '\n';
    }
    // An unchanged record still gets the time of this build: the stamps taken in its last
    // clock tick are then trusted by the next one.
    if (WritePageFile(m_strPath, text, nullptr) == PageWrite::Unchanged)
        ::utimensat(AT_FDCWD, m_strPath.c_str(), nullptr, AT_SYMLINK_NOFOLLOW);
}

} // namespace tolvane
