#include "scanner/ClangScanner.h"

#include <clang-c/Index.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdlib>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <stdexcept>
#include <thread>

#include <unistd.h>

#include "platform/FileOpenWatch.h"
#include "platform/FileUtil.h"
#include "platform/Text.h"
#include "scanner/CharClass.h"
#include "scanner/DocCommentIndex.h"
#include "scanner/HeaderScanner.h"
#include "scanner/LibClang.h"
#include "scanner/LineReader.h"

namespace tolvane {

namespace {

std::string Take(CXString s) {
    const char* c = clang_getCString(s);
    std::string out = c ? c : "";
    clang_disposeString(s);
    return out;
}

bool IsIdent(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// One code line as the textual line reader returns it: where its code starts, where its last
// raw line ends, the raw line it starts on, and the comments collected with it (those of the
// comment lines before it and its own). The texts are views into the header's text, or into
// texts the header keeps beside it where a comment was cut out: a large library has
// hundreds of thousands of lines, all held while clang's parse is.
struct CCodeLine {
    size_t m_nCodeStart = 0;
    size_t m_nEnd = 0;
    int m_nFirstLine = 0;
    std::string_view m_strCode;
    std::string_view m_strComments;
};

// The header's text cut into code lines by the textual scanner's rules, so a declaration
// collects the same comment text in both scanners. The lines are cut when first asked for
// and can be let go: the scan holds them for the header it reads, not for all of them.
class CHeaderText {
public:
    explicit CHeaderText(std::string text) : m_strText(std::move(text)) {
        m_lstLineStarts.push_back(0);
        for (size_t i = 0; i < m_strText.size(); ++i)
            if (m_strText[i] == '\n')
                m_lstLineStarts.push_back(i + 1);
    }

    const std::string& Text() const { return m_strText; }
    const std::vector<CCodeLine>& Lines() const {
        Lex();
        return m_lstLines;
    }

    void Forget() const {
        std::vector<CCodeLine>().swap(m_lstLines);
        std::deque<std::string>().swap(m_lstKept);
        m_bLexed = false;
    }

    // Where the code starts of the lines the textual rules take for a class line ("class "),
    // leaving out lines inside comments and the continued lines of a directive (a macro's
    // body is no class of the header).
    std::vector<size_t> ClassLineStarts() const {
        Lex();
        std::vector<size_t> out;
        bool continued = false;
        for (size_t i = 0; i < m_lstLineStarts.size(); ++i) {
            std::string_view raw = RawLine(i);
            std::string_view t = TrimView(raw);
            const bool directive = continued || StartsWith(t, "#");
            continued = directive && EndsWith(raw, "\\");
            if (directive || !(StartsWith(t, "class ") || StartsWith(t, "class\t")))
                continue;
            const size_t at = m_lstLineStarts[i] + static_cast<size_t>(t.data() - raw.data());
            auto it = std::lower_bound(
                m_lstLines.begin(), m_lstLines.end(), at,
                [](const CCodeLine& l, size_t off) { return l.m_nCodeStart < off; });
            if (it != m_lstLines.end() && it->m_nCodeStart == at)
                out.push_back(at);
        }
        return out;
    }

    int LineOf(size_t offset) const {
        auto it = std::upper_bound(m_lstLineStarts.begin(), m_lstLineStarts.end(), offset);
        return static_cast<int>(it - m_lstLineStarts.begin()) - 1;
    }

    // The comments of the code lines that start on lines first..last, markers as blanks.
    std::string CommentsOfLines(int first, int last) const {
        Lex();
        std::string out;
        auto it = std::lower_bound(m_lstLines.begin(), m_lstLines.end(), first,
                                   [](const CCodeLine& l, int n) { return l.m_nFirstLine < n; });
        for (; it != m_lstLines.end() && it->m_nFirstLine <= last; ++it)
            out += it->m_strComments;
        ReplaceCommentMarkers(out);
        return out;
    }

private:
    std::string_view RawLine(size_t n) const {
        size_t start = m_lstLineStarts[n];
        size_t end = n + 1 < m_lstLineStarts.size() ? m_lstLineStarts[n + 1] - 1 : m_strText.size();
        if (end > start && n + 1 < m_lstLineStarts.size() && m_strText[end - 1] == '\r')
            --end;
        return std::string_view(m_strText).substr(start, end - start);
    }

    void Lex() const {
        if (m_bLexed)
            return;
        m_bLexed = true;
        std::string pending;
        const size_t count = m_lstLineStarts.size();
        for (size_t i = 0; i < count; ++i) {
            std::string_view raw = RawLine(i);
            std::string_view code = TrimView(raw);
            if (code.empty())
                continue;
            const size_t codeStart =
                m_lstLineStarts[i] + static_cast<size_t>(code.data() - raw.data());
            std::string comments;
            size_t slashes = code.find("//");
            if (slashes != std::string_view::npos) {
                comments.append(code.substr(slashes));
                code = code.substr(0, slashes);
            }
            size_t last = i;
            if (code.find("/*") == std::string_view::npos) {
                std::string_view t = TrimView(code);
                if (t.empty()) {
                    pending += comments;
                } else {
                    AddLine(codeStart, last, i, t, pending + comments);
                    pending.clear();
                }
                continue;
            }
            std::string line(code);
            size_t open = line.find("/*");
            size_t close = line.find("*/");
            if (close == std::string::npos) {
                bool closed = false;
                while (last + 1 < count) {
                    size_t from = line.empty() ? 0 : line.size() - 1;
                    line.append(RawLine(++last));
                    if (line.find("*/", from) != std::string::npos) {
                        closed = true;
                        break;
                    }
                }
                if (!closed)
                    break; // a comment to the end of the file: nothing more to read
                open = line.find("/*");
                close = line.find("*/");
                comments.append(line, open, close + 2 - open);
            }
            line = line.substr(0, open) + line.substr(close + 2);
            std::string_view t = TrimView(line);
            if (t.empty()) {
                pending += comments;
            } else {
                AddLine(codeStart, last, i, m_lstKept.emplace_back(t), pending + comments);
                pending.clear();
            }
            i = last;
        }
    }

    void AddLine(size_t codeStart, size_t last, size_t first, std::string_view code,
                 std::string comments) const {
        CCodeLine l;
        l.m_nCodeStart = codeStart;
        l.m_nEnd = m_lstLineStarts[last] + RawLine(last).size();
        l.m_nFirstLine = static_cast<int>(first);
        l.m_strCode = code;
        if (!comments.empty())
            l.m_strComments = m_lstKept.emplace_back(std::move(comments));
        m_lstLines.push_back(l);
    }

    std::string m_strText;
    std::vector<size_t> m_lstLineStarts;
    mutable std::vector<CCodeLine> m_lstLines;
    mutable std::deque<std::string> m_lstKept; // texts the lines view that the text lacks
    mutable bool m_bLexed = false;
};

// Skips blanks and comments from `p`.
size_t SkipSpace(const std::string& t, size_t p) {
    for (;;) {
        while (p < t.size() && IsSpace(t[p]))
            ++p;
        if (t.compare(p, 2, "//") == 0) {
            p = t.find('\n', p);
            if (p == std::string::npos)
                return t.size();
        } else if (t.compare(p, 2, "/*") == 0) {
            p = t.find("*/", p + 2);
            if (p == std::string::npos)
                return t.size();
            p += 2;
        } else {
            return p;
        }
    }
}

// From an opening brace at `p`, the position after its closing brace (comments, strings and
// character literals skipped); the end of the text when it has none.
size_t MatchBrace(const std::string& t, size_t p) {
    int depth = 0;
    while (p < t.size()) {
        char c = t[p];
        if (c == '/' && (t.compare(p, 2, "//") == 0 || t.compare(p, 2, "/*") == 0)) {
            p = SkipSpace(t, p);
            continue;
        }
        if (c == '"' || c == '\'') {
            for (++p; p < t.size() && t[p] != c && t[p] != '\n'; ++p)
                if (t[p] == '\\')
                    ++p;
        } else if (c == '{') {
            ++depth;
        } else if (c == '}' && --depth == 0) {
            return p + 1;
        }
        ++p;
    }
    return t.size();
}

// The end of a declaration whose clang extent ends at `end`: its semicolon, or its body (and
// a constructor's initialisers before it), are part of it.
size_t ExtendDeclaration(const std::string& t, size_t end, size_t limit) {
    size_t p = SkipSpace(t, end);
    if (p >= limit)
        return end;
    if (t[p] == ':' && t.compare(p, 2, "::") != 0) {
        size_t brace = t.find('{', p);
        if (brace == std::string::npos || brace >= limit)
            return end;
        p = brace;
    }
    if (t[p] == '{') {
        p = std::min(MatchBrace(t, p), limit);
        size_t q = SkipSpace(t, p);
        return q < limit && t[q] == ';' ? q + 1 : p;
    }
    return t[p] == ';' ? p + 1 : end;
}

// Source text as one line, as the textual scanner joins a declaration: comments removed,
// each line trimmed, lines joined without a separator (one blank only where two words
// would otherwise run together).
std::string JoinedText(std::string_view t) {
    std::string out;
    size_t p = 0;
    bool inBlock = false;
    while (p <= t.size()) {
        size_t nl = t.find('\n', p);
        if (nl == std::string_view::npos)
            nl = t.size();
        std::string_view raw = t.substr(p, nl - p);
        std::string line;
        for (size_t i = 0; i < raw.size(); ++i) {
            if (inBlock) {
                if (raw.compare(i, 2, "*/") == 0) {
                    inBlock = false;
                    ++i;
                }
            } else if (raw.compare(i, 2, "/*") == 0) {
                inBlock = true;
                ++i;
            } else if (raw.compare(i, 2, "//") == 0) {
                break;
            } else {
                line += raw[i];
            }
        }
        std::string_view piece = TrimView(line);
        if (!piece.empty()) {
            if (!out.empty() && (IsIdent(out.back()) || out.back() == '>') &&
                IsIdent(piece.front()))
                out += ' ';
            out += piece;
        }
        p = nl + 1;
    }
    return out;
}

// The template arguments written at `p` after a class name ("<QString, T *>", joined as a
// declaration is); empty when none stand there.
std::string WrittenArguments(const std::string& t, size_t p, size_t limit) {
    p = SkipSpace(t, p);
    if (p >= limit || t[p] != '<')
        return std::string();
    int angles = 0, brackets = 0;
    for (size_t q = p; q < limit; ++q) {
        const char c = t[q];
        if (c == '/' && (t.compare(q, 2, "//") == 0 || t.compare(q, 2, "/*") == 0)) {
            q = SkipSpace(t, q) - 1;
        } else if (c == '(' || c == '[' || c == '{') {
            ++brackets;
        } else if (c == ')' || c == ']' || c == '}') {
            --brackets;
        } else if (brackets == 0 && c == '<') {
            ++angles;
        } else if (brackets == 0 && c == '>' && --angles == 0) {
            return JoinedText(std::string_view(t).substr(p, q + 1 - p));
        }
    }
    return std::string();
}

// Template arguments too long for a file name keep their outer level: the lists inside
// them read "<...>" ("<T, std::enable_if_t<...>>"), or the whole list when that is still
// too long.
std::string ShortArguments(const std::string& args) {
    constexpr size_t kLongest = 160;
    if (args.size() <= kLongest)
        return args;
    std::string out;
    int depth = 0;
    for (char c : args) {
        if (c == '<' && ++depth == 2)
            out += "<...";
        else if (c == '>' && depth-- == 2)
            out += '>';
        else if (depth < 2)
            out += c;
    }
    return out.size() <= kLongest ? out : "<...>";
}

// The part of a class name before its first "::" outside template arguments.
std::string_view OutermostName(std::string_view name) {
    int angles = 0;
    for (size_t i = 0; i + 1 < name.size(); ++i) {
        if (name[i] == '<')
            ++angles;
        else if (name[i] == '>')
            --angles;
        else if (angles == 0 && name[i] == ':' && name[i + 1] == ':')
            return name.substr(0, i);
    }
    return name;
}

bool ContainsWord(std::string_view text, std::string_view word) {
    size_t p = 0;
    while ((p = text.find(word, p)) != std::string_view::npos) {
        bool before = p == 0 || !IsIdent(text[p - 1]);
        bool after = p + word.size() >= text.size() || !IsIdent(text[p + word.size()]);
        if (before && after)
            return true;
        p += word.size();
    }
    return false;
}

// Words between "class" (or "struct") and the class name that are written like macros:
// export and attribute macros, which the header may define in a file that is not there. An
// empty definition of each (kept when the header defines it itself) lets clang read the class.
std::set<std::string> ExportMacroCandidates(const std::string& t) {
    std::set<std::string> out;
    for (const char* keyword : {"class", "struct"}) {
        const size_t n = std::char_traits<char>::length(keyword);
        for (size_t p = t.find(keyword); p != std::string::npos; p = t.find(keyword, p + n)) {
            if ((p > 0 && IsIdent(t[p - 1])) || (p + n < t.size() && IsIdent(t[p + n])))
                continue;
            std::vector<std::string> words;
            size_t q = p + n;
            for (;;) {
                size_t s = SkipSpace(t, q);
                size_t e = s;
                while (e < t.size() && IsIdent(t[e]))
                    ++e;
                if (e == s) {
                    q = s;
                    break;
                }
                words.emplace_back(t, s, e - s);
                q = e;
            }
            if (q >= t.size() || !(t[q] == '{' || (t[q] == ':' && t.compare(q, 2, "::") != 0)))
                continue;
            if (!words.empty() && words.back() == "final")
                words.pop_back();
            for (size_t i = 0; i + 1 < words.size(); ++i) {
                const std::string& w = words[i];
                bool macroLike =
                    std::any_of(w.begin(), w.end(), [](char c) { return c >= 'A' && c <= 'Z'; }) &&
                    std::all_of(w.begin(), w.end(), [](char c) {
                        return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
                    });
                if (macroLike)
                    out.insert(w);
            }
        }
    }
    return out;
}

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
    std::unique_ptr<CDocCommentIndex> docs; // with documentation comments only
    CXFile file = nullptr;
    CWorkSpaceObj records;
    CScannedHeader out;
};

using FileKey = std::array<unsigned long long, 3>;

bool KeyOf(CXFile file, FileKey& key) {
    CXFileUniqueID id;
    if (!file || clang_getFileUniqueID(file, &id) != 0)
        return false;
    key = {id.data[0], id.data[1], id.data[2]};
    return true;
}

// The headers of a parse by their files: one file may be reached by several names.
class CJobFiles {
public:
    explicit CJobFiles(const std::vector<CHeaderJob*>& jobs) {
        for (CHeaderJob* job : jobs)
            if (FileKey key; KeyOf(job->file, key))
                m_map.emplace(key, job);
    }

    CHeaderJob* Of(CXFile file) const {
        FileKey key;
        if (!KeyOf(file, key))
            return nullptr;
        auto it = m_map.find(key);
        return it == m_map.end() ? nullptr : it->second;
    }

    CHeaderJob* Of(CXSourceLocation loc) const {
        CXFile file = nullptr;
        clang_getFileLocation(loc, &file, nullptr, nullptr, nullptr);
        return Of(file);
    }

private:
    std::map<FileKey, CHeaderJob*> m_map;
};

// The scan of one header.
class CHeaderScan {
public:
    CHeaderScan(CXTranslationUnit tu, const CJobFiles& files) : m_tu(tu), m_files(files) {}

    void Run() {
        VisitScope(clang_getTranslationUnitCursor(m_tu), std::string());
        if (m_job)
            m_job->text->Forget();
    }

private:
    const std::string& T() const { return m_job->text->Text(); }

    bool Offsets(CXCursor c, CFileOffsets& o) const { return Offsets(c, o, *m_job); }

    static bool Offsets(CXCursor c, CFileOffsets& o, const CHeaderJob& job) {
        CXSourceRange r = clang_getCursorExtent(c);
        CXSourceLocation s = clang_getRangeStart(r);
        CXFile file = nullptr;
        clang_getFileLocation(s, &file, nullptr, nullptr, nullptr);
        if (!file || !clang_File_isEqual(file, job.file))
            return false;
        unsigned a = 0, b = 0;
        clang_getFileLocation(s, nullptr, nullptr, nullptr, &a);
        clang_getFileLocation(clang_getRangeEnd(r), nullptr, nullptr, nullptr, &b);
        if (b < a || b > job.text->Text().size())
            return false;
        o.start = a;
        o.end = b;
        return true;
    }

    static size_t NameOffset(CXCursor c) {
        unsigned off = 0;
        clang_getFileLocation(clang_getCursorLocation(c), nullptr, nullptr, nullptr, &off);
        return off;
    }

    static bool IsClassKind(CXCursorKind k) {
        return k == CXCursor_ClassDecl || k == CXCursor_StructDecl || k == CXCursor_ClassTemplate ||
               k == CXCursor_ClassTemplatePartialSpecialization;
    }

    // The name a class's record gets: a specialisation keeps its template arguments as
    // written ("QList<T *>"), so it does not take the place of its template's page.
    std::string RecordName(CXCursor cls) const {
        std::string name = Take(clang_getCursorSpelling(cls));
        name = Trim(name.substr(0, name.find('<')));
        if (clang_Cursor_isNull(clang_getSpecializedCursorTemplate(cls)))
            return name;
        CFileOffsets at;
        if (const CHeaderJob* job = m_files.Of(clang_getCursorLocation(cls));
            job && job->text && Offsets(cls, at, *job)) {
            const std::string& t = job->text->Text();
            const size_t nameAt = std::max(NameOffset(cls), at.start);
            if (t.compare(nameAt, name.size(), name) == 0)
                if (std::string args = WrittenArguments(t, nameAt + name.size(), at.end);
                    !args.empty())
                    return name + ShortArguments(args);
        }
        std::string shown = Trim(Take(clang_getCursorDisplayName(cls)));
        const size_t angle = shown.find('<');
        return angle == std::string::npos
                   ? shown
                   : shown.substr(0, angle) + ShortArguments(shown.substr(angle));
    }

    // "Outer::" for a nested class defined outside its class ("class COuter::CInner {").
    std::string OuterOf(CXCursor cls) const {
        std::string outer;
        for (CXCursor p = clang_getCursorSemanticParent(cls); IsClassKind(clang_getCursorKind(p));
             p = clang_getCursorSemanticParent(p))
            outer = RecordName(p) + (outer.empty() ? "" : "::" + outer);
        return outer;
    }

    void VisitScope(CXCursor scope, const std::string& ns) {
        struct Ctx {
            CHeaderScan* self;
            const std::string* ns;
        } ctx{this, &ns};
        clang_visitChildren(
            scope,
            [](CXCursor c, CXCursor, CXClientData data) {
                auto* x = static_cast<Ctx*>(data);
                CHeaderScan& self = *x->self;
                const CXSourceRange extent = clang_getCursorExtent(c);
                CXFile first = nullptr, last = nullptr;
                unsigned start = 0, end = 0;
                clang_getFileLocation(clang_getRangeStart(extent), &first, nullptr, nullptr,
                                      &start);
                CHeaderJob* job = self.m_files.Of(first);
                if (!job)
                    return CXChildVisit_Continue;
                clang_getFileLocation(clang_getRangeEnd(extent), &last, nullptr, nullptr, &end);
                if (!clang_File_isEqual(first, last))
                    return CXChildVisit_Continue; // not a declaration of the header alone
                CXCursorKind k = clang_getCursorKind(c);
                if (k == CXCursor_Namespace) {
                    std::string name = Take(clang_getCursorSpelling(c));
                    std::string inner = x->ns->empty() ? name : *x->ns + "::" + name;
                    self.VisitScope(c, name.empty() ? *x->ns : inner);
                    return CXChildVisit_Continue;
                }
                if (k == CXCursor_LinkageSpec || k == CXCursor_UnexposedDecl) {
                    self.VisitScope(c, *x->ns);
                    return CXChildVisit_Continue;
                }
                if (IsClassKind(k)) {
                    // A class clang could not make out is left to the textual rules.
                    const size_t before = job->records.m_lstClasses.size();
                    if (self.m_job && self.m_job != job)
                        self.m_job->text->Forget();
                    self.m_job = job;
                    self.ScanClass(c, self.OuterOf(c), *x->ns);
                    if (job->records.m_lstClasses.size() == before)
                        return CXChildVisit_Continue;
                }
                if (end > start)
                    job->out.read.emplace_back(start, end);
                return CXChildVisit_Continue;
            },
            &ctx);
    }

    struct CChild {
        CXCursor cursor;
        CXCursorKind kind;
        CFileOffsets at;
        size_t coverEnd;
        bool member; // a function or variable that becomes a record
        bool label;
        int access;
    };

    static int AccessCode(CX_CXXAccessSpecifier a) {
        return a == CX_CXXPublic      ? ACCESS_PUBLIC
               : a == CX_CXXProtected ? ACCESS_PROTECTED
                                      : ACCESS_PRIVATE;
    }

    void ScanClass(CXCursor cls, const std::string& outer, const std::string& ns) {
        if (!clang_isCursorDefinition(cls) || clang_Cursor_isAnonymous(cls))
            return;
        CXCursorKind kind = clang_getCursorKind(cls);
        CXCursorKind shape = kind == CXCursor_ClassDecl || kind == CXCursor_StructDecl
                                 ? kind
                                 : clang_getTemplateCursorKind(cls);
        if (shape != CXCursor_ClassDecl && shape != CXCursor_StructDecl)
            return;
        CFileOffsets at;
        if (!Offsets(cls, at))
            return;
        std::string name = RecordName(cls);
        if (name.empty() || name.substr(0, name.find('<')).find(' ') != std::string::npos)
            return; // unnamed
        const std::string& t = T();
        const size_t nameAt = std::max(NameOffset(cls), at.start);
        // The body: the first "{" after the name, up to the "}" that ends the extent.
        size_t brace = nameAt;
        while (brace < at.end) {
            brace = SkipSpace(t, brace);
            if (brace >= at.end || t[brace] == '{')
                break;
            ++brace;
        }
        if (brace >= at.end)
            return;
        size_t close = at.end;
        while (close > brace && t[close - 1] != '}')
            --close;
        if (close <= brace)
            return;
        --close; // at the "}"

        // The keyword's line starts the head; the class comment is what the lines after it, up
        // to the brace's line, collect.
        size_t keyword = at.start;
        for (const char* kw : {"class", "struct"}) {
            size_t p = t.rfind(kw, nameAt);
            while (p != std::string::npos && p >= at.start &&
                   ((p > 0 && IsIdent(t[p - 1])) ||
                    IsIdent(t[p + std::char_traits<char>::length(kw)])))
                p = p == 0 ? std::string::npos : t.rfind(kw, p - 1);
            if (p != std::string::npos && p >= at.start)
                keyword = std::max(keyword, p);
        }
        const int keywordLine = m_job->text->LineOf(keyword);
        const int braceLine = m_job->text->LineOf(brace);
        std::string comments = braceLine > keywordLine
                                   ? m_job->text->CommentsOfLines(keywordLine + 1, braceLine)
                                   : std::string();
        std::string head = JoinedText(std::string_view(t).substr(at.start, brace - at.start));
        CFileObj* record = CreateClassRecord(m_job->records, head, m_job->path, comments);
        if (!record)
            return;
        if (m_job->docs)
            record->m_strDocComment = m_job->docs->CommentOf(at.start, keyword);
        record->m_strClassName = outer.empty() ? name : outer + "::" + name;
        m_job->out.namespaces.resize(m_job->records.m_lstClasses.size());
        m_job->out.namespaces.back() = ns;
        m_job->out.starts.resize(m_job->records.m_lstClasses.size());
        m_job->out.starts.back() = at.start;

        // The direct children, in the header's order.
        std::vector<CChild> children;
        struct Ctx {
            CHeaderScan* self;
            std::vector<CChild>* children;
            size_t brace, close;
        } ctx{this, &children, brace, close};
        clang_visitChildren(
            cls,
            [](CXCursor c, CXCursor, CXClientData data) {
                auto* x = static_cast<Ctx*>(data);
                CChild child{c, clang_getCursorKind(c), {}, 0, false, false, 0};
                if (!x->self->Offsets(c, child.at) || child.at.start <= x->brace ||
                    child.at.start >= x->close)
                    return CXChildVisit_Continue;
                const std::string& t = x->self->T();
                std::string_view written(t.data() + child.at.start, child.at.end - child.at.start);
                switch (child.kind) {
                case CXCursor_CXXAccessSpecifier:
                    child.label = true;
                    child.access = AccessCode(clang_getCXXAccessSpecifier(c));
                    // A label a macro wrote still switches the access; its text is the
                    // macro's, which the textual rules read as they always did.
                    if (!(StartsWith(written, "public") || StartsWith(written, "protected") ||
                          StartsWith(written, "private")))
                        child.at.end = child.at.start;
                    break;
                case CXCursor_CXXMethod:
                case CXCursor_Constructor:
                case CXCursor_Destructor:
                case CXCursor_ConversionFunction:
                case CXCursor_FunctionTemplate:
                case CXCursor_FieldDecl:
                case CXCursor_VarDecl: {
                    std::string name = Take(clang_getCursorSpelling(c));
                    std::string_view bare = name;
                    if (StartsWith(bare, "operator"))
                        bare = "operator";
                    else if (StartsWith(bare, "~"))
                        bare.remove_prefix(1);
                    // Members a macro declares are left to the textual rules, which read
                    // the macro's line as written.
                    if (name.empty() || !ContainsWord(written, bare))
                        return CXChildVisit_Continue;
                    child.member = true;
                    break;
                }
                default:
                    break;
                }
                child.coverEnd = child.at.end == child.at.start
                                     ? child.at.end
                                     : ExtendDeclaration(t, child.at.end, x->close);
                x->children->push_back(child);
                return CXChildVisit_Continue;
            },
            &ctx);
        std::stable_sort(children.begin(), children.end(),
                         [](const CChild& a, const CChild& b) { return a.at.start < b.at.start; });

        // Lines of the body that no declaration clang read covers (macro calls, lines clang
        // could not parse, lines of inactive #if branches) are read by the textual rules.
        struct CGap {
            size_t at;
            const CCodeLine* line;
        };
        std::vector<CGap> gaps;
        const auto& lines = m_job->text->Lines();
        auto it =
            std::lower_bound(lines.begin(), lines.end(), brace + 1,
                             [](const CCodeLine& l, size_t off) { return l.m_nCodeStart < off; });
        std::vector<std::pair<size_t, size_t>> covered; // merged, in order
        for (const CChild& child : children) {
            if (child.coverEnd <= child.at.start)
                continue;
            if (!covered.empty() && child.at.start <= covered.back().second)
                covered.back().second = std::max(covered.back().second, child.coverEnd);
            else
                covered.emplace_back(child.at.start, child.coverEnd);
        }
        size_t ci = 0;
        for (; it != lines.end() && it->m_nCodeStart < close; ++it) {
            while (ci < covered.size() && covered[ci].second <= it->m_nCodeStart)
                ++ci;
            if (ci < covered.size() && covered[ci].first < it->m_nEnd)
                continue;
            gaps.push_back({it->m_nCodeStart, &*it});
        }

        int access = shape == CXCursor_StructDecl ? ACCESS_PUBLIC : ACCESS_PRIVATE;
        std::vector<CXCursor> nested;
        size_t gi = 0;
        auto readGaps = [&](size_t until) {
            while (gi < gaps.size() && gaps[gi].at < until) {
                // A declaration the textual rules would join over several lines.
                const size_t gapStart = gaps[gi].at;
                std::string decl(gaps[gi].line->m_strCode);
                std::string comments(gaps[gi].line->m_strComments);
                ++gi;
                if (EndsWith(decl, ",") || EndsWith(decl, "(")) {
                    while (gi < gaps.size() && gaps[gi].at < until) {
                        const CCodeLine& next = *gaps[gi++].line;
                        decl += next.m_strCode;
                        comments += next.m_strComments;
                        if (Contains(next.m_strCode, ")") || Contains(next.m_strCode, ";"))
                            break;
                    }
                }
                if (size_t b = decl.find('{'); b != std::string::npos) {
                    int depth = CountChar(decl, '{') - CountChar(decl, '}');
                    while (depth > 0 && gi < gaps.size() && gaps[gi].at < until) {
                        const CCodeLine& next = *gaps[gi++].line;
                        comments += next.m_strComments;
                        depth += CountChar(next.m_strCode, '{') - CountChar(next.m_strCode, '}');
                    }
                    decl = Trim(std::string_view(decl).substr(0, b));
                }
                ReplaceCommentMarkers(comments);
                const size_t functions = record->m_lstFunctions.size();
                const size_t variables = record->m_lstVariables.size();
                AddMemberDeclaration(record, decl, access, comments);
                if (m_job->docs && record->m_lstFunctions.size() > functions)
                    record->m_lstFunctions.back()->m_strDocComment =
                        m_job->docs->CommentOf(gapStart, gapStart);
                else if (m_job->docs && record->m_lstVariables.size() > variables)
                    record->m_lstVariables.back()->m_strDocComment =
                        m_job->docs->CommentOf(gapStart, gapStart);
            }
        };
        for (const CChild& child : children) {
            readGaps(child.at.start);
            if (child.label) {
                access = child.access;
            } else if (child.member) {
                AddMember(record, child, access);
            } else if (IsClassKind(child.kind)) {
                nested.push_back(child.cursor);
            }
        }
        readGaps(close);
        for (const CXCursor& inner : nested)
            ScanClass(inner, record->m_strClassName, ns);
    }

    void AddMember(CFileObj* record, const CChild& child, int access) {
        const std::string& t = T();
        const CXCursor c = child.cursor;
        const std::string name = Take(clang_getCursorSpelling(c));
        std::string decl =
            JoinedText(std::string_view(t).substr(child.at.start, child.at.end - child.at.start));
        size_t after = SkipSpace(t, child.at.end);
        if (after < t.size() && t[after] == ';')
            decl += ';';
        // The lines the textual reader reads for the declaration: a body that starts on a
        // line of its own is read as a declaration of its own, with its comments.
        int lastLine = m_job->text->LineOf(std::max(child.coverEnd, child.at.start + 1) - 1);
        if (size_t body = SkipSpace(t, child.at.end);
            body < t.size() && t[body] == '{' && child.at.end > child.at.start &&
            m_job->text->LineOf(body) > m_job->text->LineOf(child.at.end - 1))
            lastLine = m_job->text->LineOf(child.at.end - 1);
        const std::string comments =
            m_job->text->CommentsOfLines(m_job->text->LineOf(child.at.start), lastLine);
        std::string_view core = MemberDeclarationCore(decl);
        const size_t nameAt = NameOffset(c);
        std::string head =
            nameAt > child.at.start && nameAt <= child.at.end
                ? JoinedText(std::string_view(t).substr(child.at.start, nameAt - child.at.start))
                : std::string();
        const bool isVariable = child.kind == CXCursor_FieldDecl || child.kind == CXCursor_VarDecl;
        bool isStatic = false;
        if (isVariable)
            isStatic = child.kind == CXCursor_VarDecl;
        else
            isStatic = clang_CXXMethod_isStatic(c) != 0;
        if (isVariable) {
            size_t before = record->m_lstVariables.size();
            AddVariable(record, core, access, comments, chars::Classify(core));
            if (record->m_lstVariables.size() > before &&
                record->m_lstVariables.back()->m_strName != name)
                record->m_lstVariables.pop_back();
            if (record->m_lstVariables.size() == before) {
                auto v = std::make_unique<CVariableObj>();
                v->m_nAccess = access;
                std::string type = head;
                if (StartsWith(type, "static"))
                    type = Trim(std::string_view(type).substr(6));
                if (type.empty() || type.find(',') != std::string::npos)
                    type = Take(clang_getTypeSpelling(clang_getCursorType(c)));
                v->m_strType = type;
                v->m_strName = name;
                v->m_strPageName = record->MakeVariablePageName(name);
                v->m_strHeaderFile = record->m_strHeaderFile;
                v->m_strClassName = record->m_strClassName;
                v->m_strDeclaration = decl;
                v->m_strComment = Trim(comments);
                record->m_lstVariables.push_back(std::move(v));
            }
            record->m_lstVariables.back()->m_bStatic = isStatic ? 1 : 0;
            if (m_job->docs)
                record->m_lstVariables.back()->m_strDocComment =
                    m_job->docs->CommentOf(child.at.start, child.at.end);
            return;
        }
        size_t before = record->m_lstFunctions.size();
        AddFunction(record, core, access, comments, chars::Classify(core));
        if (record->m_lstFunctions.size() > before &&
            record->m_lstFunctions.back()->m_strName != name)
            record->m_lstFunctions.pop_back();
        if (record->m_lstFunctions.size() == before) {
            auto f = std::make_unique<CMemberFunctionObj>();
            f->m_nAccess = access;
            std::string type = head;
            for (const char* word : {"static", "virtual"})
                if (StartsWith(type, word))
                    type =
                        Trim(std::string_view(type).substr(std::char_traits<char>::length(word)));
            if (child.kind == CXCursor_Constructor || child.kind == CXCursor_Destructor)
                type.clear();
            f->m_strReturnType = type;
            f->m_strName = name;
            f->m_strPageName = record->MakeFunctionPageName(name);
            f->m_strHeaderFile = record->m_strHeaderFile;
            f->m_strSourceFile = record->m_strSourceFile;
            f->m_strClassName = record->m_strClassName;
            f->m_strDeclaration = decl;
            f->m_strComment = Trim(comments);
            int args = clang_Cursor_getNumArguments(c);
            for (int i = 0; i < args; ++i) {
                CFileOffsets p;
                if (Offsets(clang_Cursor_getArgument(c, static_cast<unsigned>(i)), p))
                    f->m_lstParameters.push_back(
                        JoinedText(std::string_view(t).substr(p.start, p.end - p.start)));
            }
            record->m_lstFunctions.push_back(std::move(f));
        }
        CMemberFunctionObj& f = *record->m_lstFunctions.back();
        f.m_bStatic = isStatic ? 1 : 0;
        // "Declared virtual": the word written before the name, not an override's virtuality.
        f.m_bVirtual = ContainsWord(head, "virtual") ? 1 : 0;
        if (m_job->docs)
            f.m_strDocComment = m_job->docs->CommentOf(child.at.start, child.at.end);
    }

    CXTranslationUnit m_tu;
    const CJobFiles& m_files;
    CHeaderJob* m_job = nullptr; // the header of the class being read
};

// What every parse shares: an empty definition of the export macros of all the headers, the
// overlay that makes an include of a header's original (through an include folder) read the
// project's copy, and the headers' real paths.
struct CSharedInput {
    std::string prelude;
    std::string overlayFile; // empty when no include reaches a header of the project
    std::set<std::string> realPaths;
};

std::string RealPath(const std::string& path) {
    char* real = ::realpath(path.c_str(), nullptr);
    if (!real)
        return path;
    std::string out = real;
    std::free(real);
    return out;
}

std::string JsonQuoted(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + "\"";
}

// A project keeps copies of a library's headers, and the headers include each other through
// the library's folders (<QtCore/qchar.h>). Reading the original there would hide the copy
// behind its include guard, and its classes with it: every header of an include folder whose
// name is that of a project header is read from the project's copy instead.
std::string WriteOverlay(const std::vector<std::string>& files,
                         const std::vector<std::string>& includeFolders) {
    std::map<std::string, std::string> byName;
    for (const auto& f : files)
        byName.emplace(FileNameOf(f), RealPath(f));
    std::map<std::string, std::vector<std::pair<std::string, std::string>>> folders;
    std::vector<std::string> stack;
    for (const auto& dir : includeFolders)
        stack.push_back(RealPath(dir));
    std::set<std::string> seen;
    size_t budget =
        200000; // entries looked at: a folder of the whole system is not walked for ever
    while (!stack.empty() && budget > 0) {
        std::string dir = stack.back();
        stack.pop_back();
        if (!seen.insert(dir).second)
            continue;
        for (const auto& e : ListFolder(dir)) {
            if (budget-- == 0)
                break;
            std::string path = JoinPath(dir, e.name);
            if (e.isFolder) {
                stack.push_back(path);
                continue;
            }
            // The original has the copy's bytes: a header of the same name that differs (a
            // forwarding header of another module) is read as it is.
            auto it = byName.find(e.name);
            if (it != byName.end() && RealPath(path) != it->second &&
                ReadFileBytes(path) == ReadFileBytes(it->second))
                folders[dir].emplace_back(e.name, it->second);
        }
    }
    if (folders.empty())
        return std::string();
    std::string yaml = "{\"version\":0,\"roots\":[";
    bool firstDir = true;
    for (const auto& [dir, entries] : folders) {
        yaml += firstDir ? "" : ",";
        firstDir = false;
        yaml += "{\"type\":\"directory\",\"name\":" + JsonQuoted(dir) + ",\"contents\":[";
        for (size_t i = 0; i < entries.size(); ++i)
            yaml += std::string(i ? "," : "") +
                    "{\"type\":\"file\",\"name\":" + JsonQuoted(entries[i].first) +
                    ",\"external-contents\":" + JsonQuoted(entries[i].second) + "}";
        yaml += "]}";
    }
    yaml += "]}";
    std::string tmp = (std::getenv("TMPDIR") ? std::string(std::getenv("TMPDIR")) : "/tmp") +
                      "/tolvane-clang-XXXXXX";
    std::vector<char> name(tmp.begin(), tmp.end());
    name.push_back('\0');
    int fd = ::mkstemp(name.data());
    if (fd < 0)
        return std::string();
    bool ok = ::write(fd, yaml.data(), yaml.size()) == static_cast<ssize_t>(yaml.size());
    ::close(fd);
    if (!ok) {
        ::unlink(name.data());
        return std::string();
    }
    return name.data();
}

// A class line that no declaration clang read covers (a class of an inactive #if branch, one
// clang could not make out) is read by the textual rules, as the textual scanner reads it,
// unless clang read a class of that name (the same class in another branch, or documented
// by another header). Its record joins in file order.
void AddUnreadClasses(CHeaderJob& job, const std::set<std::string>& names) {
    if (!job.text || !job.out.parsed)
        return;
    auto& read = job.out.read;
    std::sort(read.begin(), read.end());
    std::vector<size_t> coverEnds; // the furthest end of the declarations starting up to each
    for (const auto& [start, end] : read)
        coverEnds.push_back(std::max(end, coverEnds.empty() ? 0 : coverEnds.back()));
    auto covered = [&](size_t at) {
        auto it = std::upper_bound(read.begin(), read.end(), std::make_pair(at, SIZE_MAX));
        return it != read.begin() && coverEnds[static_cast<size_t>(it - read.begin()) - 1] > at;
    };
    const std::string& t = job.text->Text();
    CWorkSpaceObj found;
    std::vector<size_t> starts;
    size_t resume = 0; // a class line inside a class the rules read is part of that class
    for (size_t at : job.text->ClassLineStarts()) {
        if (at < resume || covered(at))
            continue;
        CLineReader file(std::string_view(t).substr(at));
        std::string_view raw;
        file.ReadLine(raw);
        std::string line(TrimView(raw));
        StripClassLineComments(file, line);
        if (line.find(';') == std::string::npos) {
            std::string comments;
            ReadClassHead(file, line, comments);
            ReplaceCommentMarkers(comments);
            CFileObj* record = CreateClassRecord(found, line, job.path, comments);
            if (record && job.docs)
                record->m_strDocComment = job.docs->CommentOf(at, at);
            ReadClassBody(file, record, job.docs.get(), at);
            if (record && names.count(record->m_strClassName))
                found.m_lstClasses.pop_back();
            else if (record)
                starts.push_back(at);
        }
        resume = at + file.Position();
    }
    job.text->Forget();
    auto& classes = job.records.m_lstClasses;
    for (size_t k = 0; k < found.m_lstClasses.size(); ++k) {
        auto pos = std::upper_bound(job.out.starts.begin(), job.out.starts.end(), starts[k]);
        const auto index = pos - job.out.starts.begin();
        job.out.starts.insert(pos, starts[k]);
        job.out.namespaces.insert(job.out.namespaces.begin() + index, std::string());
        classes.insert(classes.begin() + index, std::move(found.m_lstClasses[k]));
    }
}

// For each file a parse read, the header of `files` whose include brought it in first.
std::map<FileKey, CHeaderJob*> IncludersOf(CXTranslationUnit tu, const CJobFiles& files) {
    struct Ctx {
        const CJobFiles* files;
        std::map<FileKey, CHeaderJob*> out;
    } ctx{&files, {}};
    clang_getInclusions(
        tu,
        [](CXFile file, CXSourceLocation* stack, unsigned depth, CXClientData data) {
            auto* x = static_cast<Ctx*>(data);
            FileKey key;
            if (!KeyOf(file, key))
                return;
            for (unsigned i = 0; i < depth; ++i)
                if (CHeaderJob* job = x->files->Of(stack[i])) {
                    x->out.emplace(key, job);
                    return;
                }
        },
        &ctx);
    return std::move(ctx.out);
}

// Parses the headers of `jobs` as one translation unit (each header once, however often the
// others include it) and fills each job's records and problems. An error goes to the header
// it is in; one in a file outside the project to the header whose include reached that file.
// Returns the first header (in the order of `jobs`) that leaves a brace open, so that what
// follows it was not read as it is written; null when none does (or the parse failed).
CHeaderJob* ScanTogether(CXIndex index, const std::vector<CHeaderJob*>& jobs,
                         const CClangScanOptions& options, const CSharedInput& shared) {
    static const char* kPrelude = "/tolvane-clang-prelude.h";
    static const char* kUnit = "/tolvane-clang-unit.cpp";
    // After each header an empty namespace: one that a parse does not find at the top level
    // was read inside a brace its header (or one before it) left open.
    static const std::string kAfter = "tolvane_clang_after_";
    std::string unit;
    for (size_t i = 0; i < jobs.size(); ++i)
        unit += "#include \"" + AbsolutePath(jobs[i]->path) + "\"\nnamespace " + kAfter +
                std::to_string(i) + " {}\n";
    std::vector<std::string> args = {
        "-x", "c++", "-std=" + options.standard, "-ferror-limit=0", "-fdeclspec", "-w",
        "-Wno-pragma-once-outside-header",
        // No corrections proposed for an unknown name: a library's missing headers cause
        // many, and each costs a search through every name clang knows.
        "-fno-spell-checking", "-include", kPrelude};
    if (!shared.overlayFile.empty())
        args.push_back("-ivfsoverlay" + shared.overlayFile);
    std::set<std::string> own;
    for (const CHeaderJob* job : jobs) {
        std::string folder = FolderOf(AbsolutePath(job->path));
        if (folder.size() > 1 && own.insert(folder).second)
            args.push_back("-I" + folder.substr(0, folder.size() - 1));
    }
    for (const auto& dir : options.includeFolders)
        args.push_back("-I" + dir);
    std::vector<const char*> argv;
    for (const auto& a : args)
        argv.push_back(a.c_str());
    CXUnsavedFile unsaved[] = {
        {kPrelude, shared.prelude.c_str(), static_cast<unsigned long>(shared.prelude.size())},
        {kUnit, unit.c_str(), static_cast<unsigned long>(unit.size())}};
    CXTranslationUnit tu = nullptr;
    // Warnings are off ("-w"); the notes of errors stay, since they say where a brace opens.
    const unsigned flags = CXTranslationUnit_SkipFunctionBodies | CXTranslationUnit_KeepGoing;
    CXErrorCode rc = clang_parseTranslationUnit2(
        index, kUnit, argv.data(), static_cast<int>(argv.size()), unsaved, 2, flags, &tu);
    for (CHeaderJob* job : jobs)
        job->out.parsed = true;
    if (rc != CXError_Success || !tu) {
        for (CHeaderJob* job : jobs)
            job->out.problems.push_back("clang could not parse it");
        return nullptr;
    }
    for (CHeaderJob* job : jobs)
        job->file = clang_getFile(tu, AbsolutePath(job->path).c_str());
    const CJobFiles files(jobs);
    std::map<FileKey, CHeaderJob*> includers;
    bool includersKnown = false;
    // Where the braces open that the parse's end (the unit's text) finds unclosed: in the
    // notes of its errors.
    std::vector<CHeaderJob*> openers;
    bool openedElsewhere = false;
    const unsigned count = clang_getNumDiagnostics(tu);
    for (unsigned i = 0; i < count; ++i) {
        CXDiagnostic d = clang_getDiagnostic(tu, i);
        if (clang_getDiagnosticSeverity(d) >= CXDiagnostic_Error) {
            CXSourceLocation loc = clang_getDiagnosticLocation(d);
            CXFile file = nullptr;
            unsigned line = 0, col = 0;
            clang_getFileLocation(loc, &file, &line, &col, nullptr);
            if (file && Take(clang_getFileName(file)) == kUnit) {
                CXDiagnosticSet notes = clang_getChildDiagnostics(d);
                for (unsigned n = 0; n < clang_getNumDiagnosticsInSet(notes); ++n) {
                    CXDiagnostic note = clang_getDiagnosticInSet(notes, n);
                    CXFile at = nullptr;
                    clang_getFileLocation(clang_getDiagnosticLocation(note), &at, nullptr, nullptr,
                                          nullptr);
                    if (CHeaderJob* job = files.Of(at))
                        openers.push_back(job);
                    else if (at)
                        openedElsewhere = true;
                    clang_disposeDiagnostic(note);
                }
            }
            std::string message = std::to_string(line) + ":" + std::to_string(col) + ": " +
                                  Take(clang_getDiagnosticSpelling(d));
            std::string name = file ? Take(clang_File_tryGetRealPathName(file)) : std::string();
            if (CHeaderJob* owner = files.Of(file)) {
                owner->out.problems.push_back(message);
            } else if (FileKey key; KeyOf(file, key) && !shared.realPaths.count(RealPath(name))) {
                // A file outside the project, named with the header that includes it.
                if (!includersKnown) {
                    includers = IncludersOf(tu, files);
                    includersKnown = true;
                }
                if (auto it = includers.find(key); it != includers.end())
                    it->second->out.problems.push_back(name + ":" + message);
            }
        }
        clang_disposeDiagnostic(d);
    }
    CHeaderScan scan(tu, files);
    scan.Run();
    std::vector<bool> closed(jobs.size());
    clang_visitChildren(
        clang_getTranslationUnitCursor(tu),
        [](CXCursor c, CXCursor, CXClientData data) {
            if (clang_getCursorKind(c) == CXCursor_Namespace) {
                const std::string name = Take(clang_getCursorSpelling(c));
                if (StartsWith(name, kAfter)) {
                    auto& flags = *static_cast<std::vector<bool>*>(data);
                    const size_t i = std::strtoul(name.c_str() + kAfter.size(), nullptr, 10);
                    if (i < flags.size())
                        flags[i] = true;
                }
            }
            return CXChildVisit_Continue;
        },
        &closed);
    clang_disposeTranslationUnit(tu);
    if (std::find(closed.begin(), closed.end(), false) == closed.end())
        return nullptr;
    // The first header whose brace is open; a brace of a header already put aside (one the
    // others include) is no fault of theirs. Without notes, the header the first empty
    // namespace missing comes after.
    for (CHeaderJob* job : jobs)
        if (std::find(openers.begin(), openers.end(), job) != openers.end())
            return job;
    if (openedElsewhere)
        return nullptr;
    return jobs[std::find(closed.begin(), closed.end(), false) - closed.begin()];
}

} // namespace

bool ClangScannerAvailable(std::string* why) {
    return LibClangLoaded(why);
}

CClangScanOptions ClangOptionsOf(const CScannerChoice& choice) {
    CClangScanOptions options;
    options.includeFolders = choice.m_lstIncludeFolders;
    options.standard = choice.m_strStandard;
    return options;
}

void ClangScanHeaderFiles(CWorkSpaceObj& ws, const std::vector<std::string>& files,
                          const CClangScanOptions& options, Progress& progress,
                          const CancelToken* cancel, std::vector<std::string>* problems) {
    if (std::string why; !LibClangLoaded(&why))
        throw std::runtime_error(why);
    const size_t count = files.size();
    progress.Begin("Parsing the headers with clang...", count < 1 ? 1 : static_cast<int>(count));
    std::vector<CHeaderJob> jobs(count);
    CSharedInput shared;
    std::set<std::string> macros;
    for (size_t i = 0; i < count; ++i) {
        jobs[i].path = files[i];
        shared.realPaths.insert(RealPath(files[i]));
        if (auto bytes = ReadFileBytes(files[i])) {
            macros.merge(ExportMacroCandidates(*bytes));
            jobs[i].text = std::make_unique<CHeaderText>(std::move(*bytes));
            if (options.docComments)
                jobs[i].docs = std::make_unique<CDocCommentIndex>(jobs[i].text->Text());
        }
    }
    for (const auto& m : macros)
        shared.prelude += "#ifndef " + m + "\n#define " + m + "\n#endif\n";
    shared.overlayFile = WriteOverlay(files, options.includeFolders);

    // Headers are parsed in groups of consecutive ones, each group one translation unit: what
    // they include is read once per group, not once per header. A header with an error keeps
    // what the group's parse read of it, with the errors in its own text (and in the files its
    // includes reach first).
    constexpr size_t kGroup = 1024;
    std::vector<std::vector<CHeaderJob*>> groups;
    for (size_t i = 0; i < count; ++i) {
        if (!jobs[i].text)
            continue;
        if (groups.empty() || groups.back().size() == kGroup)
            groups.emplace_back();
        groups.back().push_back(&jobs[i]);
    }
    std::atomic<size_t> next{0}, done{0};
    auto work = [&](bool reports) {
        CXIndex index = clang_createIndex(0, 0);
        for (size_t g; (g = next.fetch_add(1)) < groups.size();) {
            if (cancel && cancel->IsCancelled())
                break;
            std::vector<CHeaderJob*> rest = groups[g];
            // The parse reports nothing until it is done: the headers it has opened show
            // how far it has come.
            std::optional<CFileOpenWatch> watch;
            if (reports) {
                std::vector<std::string> paths;
                for (const CHeaderJob* job : rest)
                    paths.push_back(AbsolutePath(job->path));
                watch.emplace(paths, [&progress, before = done.load()](int opened) {
                    progress.SetPos(static_cast<int>(before) + opened);
                });
            }
            while (CHeaderJob* open = ScanTogether(index, rest, options, shared)) {
                // The others are read again without the header that leaves a brace open:
                // what they declare after its include was read into its declaration.
                const std::string& t = open->text->Text();
                const size_t lastLine = t.rfind('\n') + 1; // 0 when the text has one line
                open->out.problems.push_back(
                    std::to_string(std::count(t.begin(), t.end(), '\n') + 1) + ":" +
                    std::to_string(t.size() - lastLine + 1) +
                    ": expected '}' by the end of the header");
                rest.erase(std::find(rest.begin(), rest.end(), open));
                if (rest.empty() || (cancel && cancel->IsCancelled()))
                    break;
                for (CHeaderJob* job : rest) {
                    job->out = CScannedHeader();
                    job->records.DeleteClasses();
                }
            }
            watch.reset();
            const size_t n = done.fetch_add(groups[g].size()) + groups[g].size();
            if (reports)
                progress.SetPos(static_cast<int>(n));
        }
        clang_disposeIndex(index);
    };
    // One parse at a time by default: a parse holds every header its group includes, and two
    // of a large library at once would double the memory.
    unsigned threads = options.threads > 0 ? static_cast<unsigned>(options.threads) : 1u;
    std::vector<std::thread> helpers;
    for (unsigned t = 1; t < threads && t < groups.size(); ++t)
        helpers.emplace_back(work, false);
    work(true);
    for (auto& t : helpers)
        t.join();
    if (!shared.overlayFile.empty())
        ::unlink(shared.overlayFile.c_str());
    progress.SetPos(static_cast<int>(count));

    // Records join in listing order; a problem of a file outside the project is named once.
    const size_t first = ws.m_lstClasses.size();
    std::vector<std::string> namespaces;
    std::set<std::string> named, read;
    for (const CHeaderJob& job : jobs)
        for (const auto& cls : job.records.m_lstClasses)
            read.insert(cls->m_strClassName);
    for (size_t i = 0; i < count; ++i) {
        CHeaderJob& job = jobs[i];
        job.out.namespaces.resize(job.records.m_lstClasses.size());
        job.out.starts.resize(job.records.m_lstClasses.size());
        AddUnreadClasses(job, read);
        for (size_t k = 0; k < job.records.m_lstClasses.size(); ++k) {
            ws.m_lstClasses.push_back(std::move(job.records.m_lstClasses[k]));
            namespaces.push_back(job.out.namespaces[k]);
        }
        job.records.m_lstClasses.clear();
        if (!problems)
            continue;
        std::vector<std::string> own;
        for (const auto& p : job.out.problems) {
            bool elsewhere = !p.empty() && !(p[0] >= '0' && p[0] <= '9');
            if (elsewhere && !named.insert(p).second)
                continue;
            own.push_back(p);
        }
        if (own.empty())
            continue;
        std::string line = files[i] + ": clang could not read all of it (" +
                           std::to_string(own.size()) + (own.size() == 1 ? " error" : " errors") +
                           "): ";
        const size_t shown = std::min<size_t>(own.size(), 3);
        for (size_t k = 0; k < shown; ++k)
            line += (k ? "; " : "") + own[k];
        if (own.size() > shown)
            line += "; ...";
        problems->push_back(line);
    }

    // Classes of one name in different namespaces are named apart by their namespace; a class
    // nested in one of them goes with it.
    auto top = [](const std::string& name) { return std::string(OutermostName(name)); };
    std::map<std::string, std::set<std::string>> spaces;
    for (size_t k = 0; k < namespaces.size(); ++k)
        spaces[top(ws.m_lstClasses[first + k]->m_strClassName)].insert(namespaces[k]);
    for (size_t k = 0; k < namespaces.size(); ++k) {
        CFileObj& cls = *ws.m_lstClasses[first + k];
        if (namespaces[k].empty() || spaces[top(cls.m_strClassName)].size() < 2)
            continue;
        cls.m_strClassName = namespaces[k] + "::" + cls.m_strClassName;
        for (auto& f : cls.m_lstFunctions)
            f->m_strClassName = cls.m_strClassName;
        for (auto& v : cls.m_lstVariables)
            v->m_strClassName = cls.m_strClassName;
    }
    progress.End();
}

HeaderScanFunction ClangBuildScan(const CScannerChoice& choice, const std::string& folder) {
    CClangScanOptions options = ClangOptionsOf(choice);
    return [options, folder](CWorkSpaceObj& ws, Progress& progress, const CancelToken& cancel,
                             std::vector<std::string>& problems) {
        CClangScanOptions withDocs = options;
        withDocs.docComments = ws.m_bDocComments != 0;
        ClangScanHeaderFolder(ws, folder, withDocs, progress, &cancel, &problems);
    };
}

void ClangScanHeaderFolder(CWorkSpaceObj& ws, const std::string& folder,
                           const CClangScanOptions& options, Progress& progress,
                           const CancelToken* cancel, std::vector<std::string>* problems) {
    std::vector<std::string> files;
    for (const auto& entry : ListFolder(folder))
        if (!entry.isFolder)
            files.push_back(JoinPath(folder, entry.name));
    ClangScanHeaderFiles(ws, files, options, progress, cancel, problems);
}

} // namespace tolvane
