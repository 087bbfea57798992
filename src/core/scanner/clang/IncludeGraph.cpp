/*
 * Answers which headers of a scan a change can touch, by reading #include lines as plain text and
 * walking them backwards. IncludeNames pulls the names out of a text. NodeOf turns them into the
 * headers of the scan they may name, by file name and by resolution, and the outside files they
 * open. Resolve and Outside cache file-system lookups and outside files' nodes across questions,
 * so the include folders are read once. Affected builds the reversed graph from those nodes and
 * marks every header that reaches a changed one.
 */
#include "scanner/clang/IncludeGraph.h"

#include <sys/stat.h>

#include "platform/FileUtil.h"
#include "scanner/clang/FileMap.h"

namespace tolvane::clangscan {

namespace {

// Files outside the scan read for their include lines, and nodes one question visits: past
// either, every header is taken to be reached.
constexpr size_t kMostOutside = 50000;
constexpr size_t kMostSteps = 10000000;
// Outside files over 8 MiB (8 << 20 = 8,388,608 bytes) are not read and count as including
// nothing.
constexpr off_t kLargestOutside = off_t(8) << 20;

bool IsBlank(char c) {
    // '\n' is not blank: the text is split into lines on it first.
    return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r';
}

bool IsWordChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

} // namespace

std::vector<std::string> IncludeNames(const std::string& text, bool& computed) {
    std::vector<std::string> names;
    const size_t n = text.size();
    for (size_t at = 0; at < n;) {
        size_t eol = text.find('\n', at);
        eol = eol == std::string::npos ? n : eol;
        size_t i = at;
        at = eol + 1;
        while (i < eol && IsBlank(text[i]))
            ++i;
        // Only lines whose first non-blank is '#' are directives; blanks between the '#' and the
        // word are allowed, so "#  include" still counts.
        if (i >= eol || text[i] != '#')
            continue;
        for (++i; i < eol && IsBlank(text[i]);)
            ++i;
        const size_t word = i;
        while (i < eol && IsWordChar(text[i]))
            ++i;
        const std::string_view directive(text.data() + word, i - word);
        if (directive != "include" && directive != "include_next" && directive != "import" &&
            directive != "embed")
            continue;
        while (i < eol && IsBlank(text[i]))
            ++i;
        // Anything but '"' or '<' after the directive, such as a macro name or nothing, sets
        // `computed`. The flag is only ever set here, so the caller starts it false.
        const char close = i < eol && text[i] == '"' ? '"' : i < eol && text[i] == '<' ? '>' : 0;
        if (!close) {
            computed = true;
            continue;
        }
        // The closing quote or bracket must stand on the same line; "#include <a.h" without one
        // names nothing.
        const size_t end = text.find(close, i + 1);
        if (end < eol)
            names.push_back(text.substr(i + 1, end - i - 1));
    }
    return names;
}

CIncludeGraph::CIncludeGraph(std::vector<std::string> paths,
                             std::vector<std::string> includeFolders)
    : m_lstPaths(std::move(paths)), m_lstIncludeFolders(std::move(includeFolders)),
      m_lstNodes(m_lstPaths.size()) {
    for (size_t i = 0; i < m_lstPaths.size(); ++i) {
        // Several headers can share a file name, so each name keeps every number; of headers with
        // the same real path, emplace keeps the first.
        m_mapByName[FileNameOf(m_lstPaths[i])].push_back(i);
        m_mapByPath.emplace(RealPath(m_lstPaths[i]), i);
    }
}

std::vector<std::string> CIncludeGraph::Resolve(const std::string& from, const std::string& name) {
    // The result depends only on the including file's folder and the name, so includes from one
    // folder share a cache entry, empty results included.
    auto key = std::make_pair(FolderOf(from), name);
    if (auto it = m_mapResolved.find(key); it != m_mapResolved.end())
        return it->second;
    std::vector<std::string> found;
    auto consider = [&](const std::string& path) {
        struct stat st;
        if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode))
            found.push_back(RealPath(path));
    };
    // An absolute name is looked at as it is. A relative one is looked for beside the including
    // file first, then in each include folder, and each hit is given as a real path, so one name
    // can give several files.
    if (!name.empty() && name[0] == '/') {
        consider(name);
    } else if (!name.empty()) {
        consider(key.first + name);
        for (const auto& dir : m_lstIncludeFolders)
            consider(JoinPath(dir, name));
    }
    return m_mapResolved[std::move(key)] = found;
}

CIncludeGraph::CNode CIncludeGraph::NodeOf(const std::string& path, const std::string& text) {
    CNode node;
    for (const auto& name : IncludeNames(text, node.computed)) {
        // Every header of the scan with the include's file name counts, whether or not the name
        // resolves to it: "QtCore/qchar.h" reaches each scanned qchar.h.
        if (auto it = m_mapByName.find(FileNameOf(name)); it != m_mapByName.end())
            node.headers.insert(node.headers.end(), it->second.begin(), it->second.end());
        for (auto& file : Resolve(path, name))
            if (auto own = m_mapByPath.find(file); own != m_mapByPath.end())
                node.headers.push_back(own->second);
            else
                node.others.push_back(std::move(file));
    }
    return node;
}

const CIncludeGraph::CNode& CIncludeGraph::Outside(const std::string& path) {
    if (auto it = m_mapOutside.find(path); it != m_mapOutside.end())
        return it->second;
    CNode node;
    struct stat st;
    // A missing, non-regular or too large file keeps an empty node, cached like the rest.
    if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size <= kLargestOutside)
        if (auto bytes = ReadRegularFileBytes(path))
            node = NodeOf(path, *bytes);
    // The returned reference stays valid because std::map does not move its elements when others
    // are added.
    return m_mapOutside[path] = std::move(node);
}

bool CIncludeGraph::Affected(const std::vector<const std::string*>& texts,
                             std::vector<bool>& changed) {
    // The graph turned round: for each header and each outside file, who includes it.
    std::vector<std::vector<size_t>> headerIncluders(m_lstPaths.size());
    std::map<std::string, std::vector<size_t>> outsideIncluders; // headers, by number
    std::map<std::string, std::vector<std::string>> outsideFrom; // outside files, by path
    std::vector<std::string> pending;
    size_t steps = 0;
    for (size_t i = 0; i < m_lstPaths.size() && i < texts.size(); ++i) {
        // An unreadable header names nothing and adds no edges.
        if (!texts[i])
            continue;
        // A header not changed since the question before names what it named then.
        if (changed[i] || !m_lstNodes[i])
            m_lstNodes[i] = NodeOf(m_lstPaths[i], *texts[i]);
        const CNode& node = *m_lstNodes[i];
        // One include named through a macro could name any file, so no answer can be given.
        if (node.computed)
            return false;
        for (size_t h : node.headers)
            headerIncluders[h].push_back(i);
        for (const auto& o : node.others) {
            auto& from = outsideIncluders[o];
            // Each outside file is queued once, on its first includer, unless outside files have
            // already queued it.
            if (from.empty() && !outsideFrom.count(o))
                pending.push_back(o);
            from.push_back(i);
        }
    }
    std::map<std::string, std::vector<size_t>> outsideTo; // the headers outside files name
    while (!pending.empty()) {
        // The cap on m_mapOutside counts every outside file read since the graph was made, not
        // just this question's.
        if (++steps > kMostSteps || m_mapOutside.size() > kMostOutside)
            return false;
        const std::string path = std::move(pending.back());
        pending.pop_back();
        const CNode& node = Outside(path);
        if (node.computed)
            return false;
        outsideTo[path] = node.headers;
        for (const auto& o : node.others) {
            auto& from = outsideFrom[o];
            // Queued only on first sight, not when a header already queued it, and not when a file
            // includes itself.
            if (from.empty() && !outsideIncluders.count(o) && o != path)
                pending.push_back(o);
            from.push_back(path);
        }
    }
    std::vector<std::vector<std::string>> headerOutside(m_lstPaths.size());
    for (const auto& [path, named] : outsideTo)
        for (size_t h : named)
            headerOutside[h].push_back(path);
    // From the changed headers back to all that reach them, through outside files too.
    std::vector<size_t> headers;
    std::vector<std::string> files;
    std::map<std::string, bool> filesSeen;
    auto reachFile = [&](const std::string& path) {
        if (!filesSeen[path]) {
            filesSeen[path] = true;
            files.push_back(path);
        }
    };
    // The walk starts from every header changed on entry; reachHeader adds each newly reached
    // header to `changed`, which is the answer.
    for (size_t i = 0; i < changed.size() && i < m_lstPaths.size(); ++i)
        if (changed[i]) {
            headers.push_back(i);
            for (const auto& path : headerOutside[i])
                reachFile(path);
        }
    // Example: header A includes <fwd/b.h>, an outside file that includes scanned header B. With B
    // changed, B's outside includers give fwd/b.h, whose header includers give A, which is marked
    // and walked on from.
    auto reachHeader = [&](size_t h) {
        if (h < changed.size() && !changed[h]) {
            changed[h] = true;
            headers.push_back(h);
            for (const auto& path : headerOutside[h])
                reachFile(path);
        }
    };
    while (!headers.empty() || !files.empty()) {
        // The step count goes on from the reading of outside files, so both walks share the
        // 10,000,000 bound.
        if (++steps > kMostSteps)
            return false;
        // Headers are drained before files; the order does not change what is reached.
        if (!headers.empty()) {
            const size_t h = headers.back();
            headers.pop_back();
            for (size_t i : headerIncluders[h])
                reachHeader(i);
            continue;
        }
        const std::string path = std::move(files.back());
        files.pop_back();
        if (auto it = outsideIncluders.find(path); it != outsideIncluders.end())
            for (size_t i : it->second)
                reachHeader(i);
        if (auto it = outsideFrom.find(path); it != outsideFrom.end())
            for (const auto& o : it->second)
                reachFile(o);
    }
    return true;
}

} // namespace tolvane::clangscan
