/*
 * Turns header text into class records by reading lines rather than parsing C++. ScanHeaderText
 * walks the raw lines, and at each line that starts with "class" and a blank it does four things:
 * strips that line's comments, skips heads holding a ';', completes the head up to its '{' through
 * ReadClassHead and ReadCodeLine (which collect comment text on the way), and builds the record
 * with CreateClassRecord. It then hands the same reader to ReadClassBody, so the outer loop
 * resumes wherever the body reading stopped. ScanHeaderFolder runs ScanHeaderText over a folder
 * listing on up to eight threads, each into a workspace of its own, then appends all records to
 * the shared workspace in listing order.
 */
#include "scanner/HeaderScanner.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <optional>
#include <thread>

#include "platform/FileUtil.h"
#include "platform/Text.h"
#include "scanner/CharClass.h"
#include "scanner/DocCommentIndex.h"
#include "scanner/HeaderTree.h"
#include "scanner/LineReader.h"

namespace tolvane {

namespace {

// Joins further raw lines onto `line` until it holds "*/" or the file ends. Only the joined
// tail is searched again (from one character back, since lines join without a separator and
// a "*" ending one line may pair with a "/" starting the next), so a long block comment
// costs linear time. False at the end.
bool JoinUntilCommentEnd(CLineReader& file, std::string& line) {
    std::string_view raw;
    size_t from = 0;
    while (line.find("*/", from) == std::string::npos) {
        from = line.empty() ? 0 : line.size() - 1;
        if (!file.ReadLine(raw))
            return false;
        line.append(raw);
    }
    return true;
}

// The last word of a class head: after the later of the last blank and the last tab (heads
// aligned with tabs put one between an export macro and the name); the whole text when
// there is neither.
std::string LastWord(std::string_view text) {
    size_t blank = text.rfind(' ');
    size_t tab = text.rfind('\t');
    // Example: for "class EXPORT\tCFoo" the tab lies after the blank, so p is the tab and the word
    // is "CFoo".
    size_t p = blank == std::string_view::npos ? tab
               : tab == std::string_view::npos ? blank
                                               : std::max(blank, tab);
    if (p == std::string_view::npos)
        return Trim(text);
    return Trim(text.substr(p + 1));
}

// "class CFoo final" names CFoo: a last word "final" is dropped when a name stands before it.
std::string_view DropFinal(std::string_view text) {
    text = TrimView(text);
    // A text that is exactly "final" has no character before it, and reading index size-6 would
    // underflow, so it is returned as is.
    if (!EndsWith(text, "final") || text.size() == 5)
        return text;
    char before = text[text.size() - 6];
    if (before != ' ' && before != '\t')
        return text;
    std::string_view rest = TrimView(text.substr(0, text.size() - 5));
    // When only one word is left, as in "class final" (rest "class"), "final" is itself the name
    // and the text is kept whole.
    if (rest.find(' ') == std::string_view::npos && rest.find('\t') == std::string_view::npos)
        return text;
    return rest;
}

// Keeps what follows the last '$' (CreateClassRecord has turned "::" into '$'), so "ns$CFoo" gives
// "CFoo"; with no '$', or one only at position 0, the name stays whole.
std::string AfterLastDollar(const std::string& name) {
    size_t p = name.rfind('$');
    if (p != std::string::npos && p > 0)
        return name.substr(p + 1);
    return name;
}

} // namespace

// Returns the next line holding code, skipping blank and comment-only lines and appending "//"
// tails and multi-line block comments to `comments`. A line not starting with '/' whose mask lacks
// kSlash comes back as a view into the file's text; only lines with a block comment are rebuilt in
// `scratch`.
std::string_view ReadCodeLine(CLineReader& file, int& status, std::string& comments,
                              std::string& scratch, uint32_t& found) {
    for (;;) {
        status = 0;
        std::string_view raw;
        if (!file.ReadLine(raw)) {
            status = -1;
            found = 0;
            return std::string_view();
        }
        std::string_view code = TrimView(raw);
        if (code.empty())
            continue;
        // Most code lines hold no "/" at all, and so no comment of either kind; comment
        // lines start with one.
        if (code[0] != '/') {
            found = chars::Classify(code);
            if (!(found & chars::kSlash))
                return code;
        }
        // A "//" tail is collected and cut off before any block comment is looked for.
        size_t slashes = code.find("//");
        if (slashes != std::string_view::npos) {
            comments.append(code.substr(slashes));
            code = code.substr(0, slashes);
        }
        if (code.find("/*") == std::string_view::npos) {
            code = TrimView(code);
            if (!code.empty()) {
                found = chars::Classify(code);
                return code;
            }
            continue;
        }
        std::string& line = scratch;
        line.assign(code);
        size_t open = line.find("/*");
        size_t close = line.find("*/");
        if (close != std::string::npos) {
            line = line.substr(0, open) + line.substr(close + 2);
        } else {
            // An unclosed comment at the end of the file ends the read with status -1, yet the
            // joined text is still returned with its mask.
            if (!JoinUntilCommentEnd(file, line)) {
                status = -1;
                found = chars::Classify(line);
                return line;
            }
            open = line.find("/*");
            close = line.find("*/");
            comments.append(line, open, close + 2 - open);
            line = line.substr(0, open) + line.substr(close + 2);
        }
        std::string_view t = TrimView(line);
        if (!t.empty()) {
            found = chars::Classify(t);
            return t;
        }
    }
}

// A copying form for callers that keep the line past the next call; its scratch buffer and mask
// are local and discarded.
std::string ReadCodeLine(CLineReader& file, int& status, std::string& comments) {
    std::string scratch;
    uint32_t found = 0;
    return std::string(ReadCodeLine(file, status, comments, scratch, found));
}

void StripClassLineComments(CLineReader& file, std::string& line) {
    size_t slashes = line.find("//");
    if (slashes != std::string::npos)
        line.erase(slashes);
    size_t open = line.find("/*");
    if (open != std::string::npos) {
        bool closed = JoinUntilCommentEnd(file, line);
        open = line.find("/*");
        if (closed) {
            size_t close = line.find("*/");
            line = line.substr(0, open) + line.substr(close + 2);
        } else {
            line.erase(open);
        }
    }
    line = Trim(line);
}

// Completes a class head up to its '{'. If the head already holds one, the text before the last
// '{' is kept. Otherwise code lines are gathered until one holds '{', and their text is appended
// with no separator. At the end of the file the head is left without the gathered lines.
void ReadClassHead(CLineReader& file, std::string& head, std::string& comments) {
    size_t brace = head.rfind('{');
    if (brace != std::string::npos) {
        head = Trim(std::string_view(head).substr(0, brace));
        return;
    }
    std::string acc, scratch;
    int status = 0;
    uint32_t found = 0;
    for (;;) {
        std::string_view line = ReadCodeLine(file, status, comments, scratch, found);
        if (status < 0)
            return;
        brace = line.rfind('{');
        if (brace != std::string_view::npos) {
            acc += TrimView(line.substr(0, brace));
            // Example: "class CFoo", then ": public CBar", then "{" gives "class CFoo: public
            // CBar".
            head += acc;
            return;
        }
        acc += line;
    }
}

// Appends each base of a base list to `list` and returns the first one taken, or an empty string
// when none is taken; `list` may already hold entries.
std::string SplitBaseList(std::string_view text, StringList& list) {
    std::string first;
    bool taken = false;
    auto take = [&](std::string_view part) {
        std::string name = Trim(part);
        // The access word is stripped, so "public CBar" gives "CBar"; a leading "virtual" is not
        // removed.
        if (StartsWith(name, "public"))
            name.erase(0, 6);
        else if (StartsWith(name, "protected"))
            name.erase(0, 9);
        else if (StartsWith(name, "private"))
            name.erase(0, 7);
        name = Trim(name);
        if (!taken) {
            first = name;
            taken = true;
        }
        list.push_back(std::move(name));
    };
    // Commas inside template arguments or parentheses do not separate bases.
    int depth = 0;
    size_t start = 0;
    // Example: "A<B, C>, D" splits only at the second comma, because the first lies at depth 1
    // inside the angle brackets.
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '<' || c == '(')
            ++depth;
        else if ((c == '>' || c == ')') && depth > 0)
            --depth;
        else if (c == ',' && depth == 0) {
            take(text.substr(start, i - start));
            start = i + 1;
        }
    }
    // The part after the last top-level comma is taken unless `list` already holds identical text;
    // the untrimmed text is what is compared.
    std::string_view rest = text.substr(start);
    if (!rest.empty()) {
        bool listed = false;
        for (const auto& entry : list)
            if (entry == rest)
                listed = true;
        if (!listed)
            take(rest);
    }
    return first;
}

// Builds a record from a head such as "class EXPORT CFoo : public ns::CBar" and appends it to
// ws.m_lstClasses, which owns it; the pointer returned points into that list. It returns null,
// with nothing added, when the head has no ':' and no blank or tab after its first character.
CFileObj* CreateClassRecord(CWorkSpaceObj& ws, const std::string& headIn, const std::string& path,
                            const std::string& comments) {
    std::string head = headIn;
    // Text from a '#' on is dropped; a '#' at position 0 is kept.
    size_t hash = head.find('#');
    if (hash != std::string::npos && hash > 0)
        head.erase(hash);
    // With scope operators turned into '$', the ':' search below can only find the base-list
    // colon.
    head = ReplaceAll(head, "::", "$");

    std::string name, firstBase;
    StringList bases;
    size_t colon = head.find(':');
    if (colon != std::string::npos && colon > 0) {
        std::string_view left = TrimView(std::string_view(head).substr(0, colon));
        std::string_view baseText = TrimView(std::string_view(head).substr(colon + 1));
        // Example: left part "class EXPORT CFoo final" goes through DropFinal to "class EXPORT
        // CFoo", then LastWord gives "CFoo".
        name = LastWord(DropFinal(left));
        firstBase = SplitBaseList(baseText, bases);
    } else {
        size_t blank = head.find(' ');
        size_t tab = head.find('\t');
        bool hasBlank = blank != std::string::npos && blank > 0;
        bool hasTab = tab != std::string::npos && tab > 0;
        if (!hasBlank && !hasTab)
            return nullptr;
        name = LastWord(DropFinal(head));
    }
    name = AfterLastDollar(name);
    firstBase = AfterLastDollar(firstBase);

    // Header and source names come from the scanned file's name without its last extension:
    // "foo.hpp" gives foo.h and foo.cpp.
    std::string fileName = FileNameOf(path);
    size_t dot = fileName.rfind('.');
    std::string stem = dot == std::string::npos ? fileName : fileName.substr(0, dot);

    auto record = std::make_unique<CFileObj>();
    record->m_strClassName = std::move(name);
    record->m_strBaseClass = std::move(firstBase);
    record->m_lstBaseClasses = std::move(bases);
    // The declaration keeps the head as given, with any '#' text and "::" still in it.
    record->m_strDeclaration = headIn;
    record->m_strHeaderFile = stem + ".h";
    record->m_strSourceFile = stem + ".cpp";
    record->m_strComment = comments;
    ws.m_lstClasses.push_back(std::move(record));
    return ws.m_lstClasses.back().get();
}

// The documentation index is built over the whole text once per file, and only when the workspace
// asks for documentation comments.
void ScanHeaderText(CWorkSpaceObj& ws, const std::string& path, std::string_view text) {
    std::optional<CDocCommentIndex> docs;
    if (ws.m_bDocComments)
        docs.emplace(text);
    CLineReader file(text);
    std::string_view raw;
    while (file.ReadLine(raw)) {
        std::string_view t = TrimView(raw);
        // Only lines whose trimmed text starts with "class" and a blank or tab open a class; lines
        // starting with "struct" are not considered.
        if (!(StartsWith(t, "class ") || StartsWith(t, "class\t")))
            continue;
        std::string line(t);
        // Offset of the class keyword within the whole text; the documentation index uses it to
        // find the comment standing before the class.
        const size_t classStart = static_cast<size_t>(t.data() - text.data());
        StripClassLineComments(file, line);
        // A ';' on the cleaned line marks a forward declaration such as "class CFoo;" or a
        // one-line definition; both are skipped.
        if (line.find(';') != std::string::npos)
            continue;
        std::string comments;
        ReadClassHead(file, line, comments);
        ReplaceCommentMarkers(comments);
        CFileObj* record = CreateClassRecord(ws, line, path, comments);
        if (record && docs)
            record->m_strDocComment =
                docs->CommentOf(docs->OutsideComments(classStart), classStart);
        // The body is handed to ReadClassBody even when CreateClassRecord returned null.
        ReadClassBody(file, record, docs ? &*docs : nullptr);
    }
}

// A file that ReadFileBytes cannot read adds nothing, and the result is still true.
bool ScanHeaderFile(CWorkSpaceObj& ws, const std::string& path) {
    auto text = ReadFileBytes(path);
    if (text)
        ScanHeaderText(ws, path, *text);
    return true;
}

bool ScanHeaderFolder(CWorkSpaceObj& ws, const std::string& folder, Progress& progress,
                      std::vector<std::string>* unreadable) {
    std::vector<FolderEntry> entries;
    bool tree = false;
    // Any listing failure except ENOENT returns false. errno is saved across Begin and End, so the
    // caller sees the listing's error.
    if (!ListHeaderFiles(folder, entries, &tree) && errno != ENOENT) {
        const int error = errno;
        progress.Begin("Reading project file...", 1);
        progress.End();
        errno = error;
        return false;
    }
    const size_t count = entries.size();
    // At least one step, so an empty folder still gets a progress range.
    progress.Begin("Reading project file...", count < 1 ? 1 : static_cast<int>(count));
    // Files are read and scanned on several threads, each into records of its own; the
    // records join the class list in listing order, so the list is the one-thread list.
    struct Scanned {
        std::vector<std::unique_ptr<CFileObj>> classes;
        bool unreadable = false;
    };
    // One slot per entry; only the thread that claimed index i writes slot i, so the slots need no
    // lock.
    std::vector<Scanned> scanned(count);
    std::atomic<size_t> next{0}, done{0};
    // Each thread claims the next index with fetch_add until every index is taken. Its scratch
    // workspace collects one file's records, which then move to that file's slot.
    auto work = [&](bool reports) {
        CWorkSpaceObj scratch;
        scratch.m_bDocComments = ws.m_bDocComments;
        for (size_t i; (i = next.fetch_add(1)) < count;) {
            const std::string path = JoinPath(folder, entries[i].name);
            if (auto text = ReadFileBytes(path)) {
                ScanHeaderText(scratch, path, *text);
                if (tree)
                    for (auto& cls : scratch.m_lstClasses)
                        NameHeaderInTree(*cls, entries[i].name);
                // A moved-from vector is valid but unspecified, so it is cleared before the next
                // file appends to it.
                scanned[i].classes = std::move(scratch.m_lstClasses);
                scratch.m_lstClasses.clear();
            } else {
                // An entry that is a folder is never reported as unreadable.
                scanned[i].unreadable = !entries[i].isFolder;
            }
            const size_t n = done.fetch_add(1) + 1;
            if (reports) // the progress display belongs to the calling thread
                progress.SetPos(static_cast<int>(n));
        }
    };
    // Between 1 and 8 threads; a hardware_concurrency of 0 (unknown) becomes 1.
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    std::vector<std::thread> helpers;
    // Fewer than 16 entries are scanned on the calling thread alone.
    if (count >= 16)
        for (unsigned t = 1; t < threads; ++t)
            helpers.emplace_back(work, false);
    // The calling thread works too, and it alone updates the progress display.
    work(true);
    for (auto& t : helpers)
        t.join();
    progress.SetPos(static_cast<int>(count));
    // Merging in index order gives the same class list as a one-thread scan, whatever order the
    // threads finished in.
    for (size_t i = 0; i < count; ++i) {
        for (auto& cls : scanned[i].classes)
            ws.m_lstClasses.push_back(std::move(cls));
        if (scanned[i].unreadable && unreadable)
            unreadable->push_back(JoinPath(folder, entries[i].name));
    }
    progress.End();
    return true;
}

} // namespace tolvane
