/*
 * Reads declarations straight from a header's bytes: it skips blanks and comments, matches braces,
 * finds where a declaration really ends, joins its text into one line, pulls out written template
 * arguments and filters the names that the textual rules produce. All positions are byte offsets
 * into the same string, and each function bounds its own search with the text's size or a given
 * limit. ExtendDeclaration relies on SkipSpace and MatchBrace, WrittenArguments returns its result
 * through JoinedText, and DropNonMembers applies IsMemberName and DeclaresNoMember to a record's
 * lists.
 */
#include "scanner/clang/DeclarationText.h"

#include <algorithm>
#include <set>
#include <vector>

#include "platform/Text.h"
#include "scanner/CharClass.h"

namespace tolvane::clangscan {

namespace {

// From `p`, past blanks and block comments, up to `end`.
size_t SkipBlanksAndComments(const std::string& t, size_t p, size_t end) {
    // Newlines and // comments are not skipped, because BringsOtherFile calls this on one line at
    // a time.
    while (p < end) {
        if (t[p] == ' ' || t[p] == '\t' || t[p] == '\r') {
            ++p;
        } else if (t.compare(p, 2, "/*") == 0) {
            const size_t close = t.find("*/", p + 2);
            p = close == std::string::npos ? end : close + 2;
        } else {
            break;
        }
    }
    return p;
}

} // namespace

bool IsIdent(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

size_t SkipSpace(const std::string& t, size_t p) {
    for (;;) {
        while (p < t.size() && IsSpace(t[p]))
            ++p;
        // A // comment moves to its newline, which the next round skips as space; an unclosed
        // comment of either kind ends at the text's end.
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

// Expects t[p] to be '{'. Quoted text is scanned to its closing quote or the end of its line, with
// escaped characters stepped over, so in "{ s = \"}\"; }" only the last brace closes.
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

size_t ExtendDeclaration(const std::string& t, size_t end, size_t limit) {
    size_t p = SkipSpace(t, end);
    if (p >= limit)
        return end;
    // A single colon after the extent starts a constructor's initialiser list: for "A() : x(1) {}"
    // ending at ")", the body's brace is found and taken in.
    if (t[p] == ':' && t.compare(p, 2, "::") != 0) {
        size_t brace = t.find('{', p);
        if (brace == std::string::npos || brace >= limit)
            return end;
        p = brace;
    }
    if (t[p] == '{') {
        // Capped at limit, so a body without its closing brace cannot reach past the given bound.
        p = std::min(MatchBrace(t, p), limit);
        size_t q = SkipSpace(t, p);
        // A semicolon after the body, as after a class, belongs to the declaration too.
        return q < limit && t[q] == ';' ? q + 1 : p;
    }
    return t[p] == ';' ? p + 1 : end;
}

std::string JoinedText(std::string_view t) {
    std::string out;
    size_t p = 0;
    bool inBlock = false;
    // Runs to p == size so that a last line without a newline is read; inBlock carries across
    // lines, so a block comment over several lines is dropped whole.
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
            // A blank is added only between a word (or '>') and a word: "std::vector<int>\nx"
            // gives "std::vector<int> x", while "f(\nint" gives "f(int".
            if (!out.empty() && (IsIdent(out.back()) || out.back() == '>') &&
                IsIdent(piece.front()))
                out += ' ';
            out += piece;
        }
        p = nl + 1;
    }
    return out;
}

std::string WrittenArguments(const std::string& t, size_t p, size_t limit) {
    p = SkipSpace(t, p);
    if (p >= limit || t[p] != '<')
        return std::string();
    int angles = 0, brackets = 0;
    // Angle brackets count only outside (), [] and {}, so "<(N > 1)>" ends at its last '>';
    // without a balancing '>' before limit the result is empty.
    for (size_t q = p; q < limit; ++q) {
        const char c = t[q];
        if (c == '/' && (t.compare(q, 2, "//") == 0 || t.compare(q, 2, "/*") == 0)) {
            // The -1 makes up for the loop's ++q, so the first character after the comment is
            // still looked at.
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

std::string ShortArguments(const std::string& args) {
    constexpr size_t kLongest = 160;
    if (args.size() <= kLongest)
        return args;
    std::string out;
    int depth = 0;
    for (char c : args) {
        // Keeps the first level of angle brackets and writes "<...>" for each list nested inside
        // it. "<T, std::enable_if_t<X<Y>>>" gives "<T, std::enable_if_t<...>>": the '>' closing
        // level 3 is dropped, the one closing level 2 is written, and the outer one is kept.
        if (c == '<' && ++depth == 2)
            out += "<...";
        else if (c == '>' && depth-- == 2)
            out += '>';
        else if (depth < 2)
            out += c;
    }
    return out.size() <= kLongest ? out : "<...>";
}

std::string_view OutermostName(std::string_view name) {
    int angles = 0;
    // Skips "::" inside template arguments: "A<B::C>::D" gives "A".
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
        // A match counts only as a whole word: "int" is found in "int x" but not in "uint32".
        bool before = p == 0 || !IsIdent(text[p - 1]);
        bool after = p + word.size() >= text.size() || !IsIdent(text[p + word.size()]);
        if (before && after)
            return true;
        p += word.size();
    }
    return false;
}

std::set<std::string> ExportMacroCandidates(const std::string& t) {
    std::set<std::string> out;
    for (const char* keyword : {"class", "struct"}) {
        const size_t n = std::char_traits<char>::length(keyword);
        for (size_t p = t.find(keyword); p != std::string::npos; p = t.find(keyword, p + n)) {
            // "class" or "struct" inside a longer name, such as "subclass", is passed over.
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
            // Only a definition or a base list follows the class name, so forward declarations
            // ("class X;") and words interrupted by other characters, such as [[...]] attributes,
            // are left out.
            if (q >= t.size() || !(t[q] == '{' || (t[q] == ':' && t.compare(q, 2, "::") != 0)))
                continue;
            if (!words.empty() && words.back() == "final")
                words.pop_back();
            // The last word is the class name itself; the earlier all-capital words are taken:
            // "class MYLIB_EXPORT Widget final : Base" gives MYLIB_EXPORT.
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

bool BringsOtherFile(std::string_view text) {
    std::string joined; // line splices removed: "#\<newline>include" is "#include"
    // Both "\\\n" and "\\\r\n" splices are removed, so a directive split over several lines is
    // seen whole.
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        else if (text[i] == '\\' && text.compare(i + 1, 2, "\r\n") == 0)
            i += 2;
        else
            joined += text[i];
    }
    size_t p = 0;
    while (p < joined.size()) {
        size_t end = joined.find('\n', p);
        if (end == std::string::npos)
            end = joined.size();
        size_t q = SkipBlanksAndComments(joined, p, end);
        if (q < end && joined[q] == '#') {
            q = SkipBlanksAndComments(joined, q + 1, end);
            size_t w = q;
            while (w < end && IsIdent(joined[w]))
                ++w;
            const std::string_view word(joined.data() + q, w - q);
            if (word == "include" || word == "include_next" || word == "embed" || word == "import")
                return true;
        }
        p = end + 1;
    }
    return false;
}

bool IsMemberName(std::string_view name) {
    static const std::set<std::string, std::less<>> kWords = {
        "alignof", "auto", "bool", "case", "catch", "char", "const", "const_cast", "constexpr",
        "decltype", "defined", "delete", "do", "dynamic_cast", "else", "for", "friend", "if",
        "int", "new", "noexcept", "nullptr", "private", "protected", "public",
        "reinterpret_cast", "requires", "return", "sizeof", "static", "static_assert",
        "static_cast", "switch", "template", "this", "throw", "try", "typedef", "typename",
        "using", "virtual", "void", "volatile", "while"};
    // "operator" followed by anything but an identifier character ("operator==", "operator()") is
    // a member name; "operatorX" is checked as a plain name.
    if (StartsWith(name, "operator") && (name.size() == 8 || !IsIdent(name[8])))
        return true;
    // A destructor is checked by its class name: "~Foo" as "Foo", while a lone "~" is refused as
    // empty.
    if (StartsWith(name, "~"))
        name.remove_prefix(1);
    if (name.empty() || (name[0] >= '0' && name[0] <= '9'))
        return false;
    for (char c : name)
        if (!IsIdent(c))
            return false;
    return !kWords.count(name);
}

bool DeclaresNoMember(std::string_view decl) {
    // The word must stand alone at the start: "using x" is refused, "usingX" is not.
    for (std::string_view word : {"using", "typedef", "friend", "static_assert", "namespace"})
        if (StartsWith(decl, word) && (decl.size() == word.size() || !IsIdent(decl[word.size()])))
            return true;
    return false;
}

// The members kept get their page names again, so overloads stay numbered from the first.
void DropNonMembers(CFileObj& record) {
    auto keep = [](const auto& m) {
        return IsMemberName(m->m_strName) && !DeclaresNoMember(m->m_strDeclaration);
    };
    auto functions = std::move(record.m_lstFunctions);
    // A moved-from vector's state is unspecified; clearing it guarantees the list is empty before
    // the kept members go back in.
    record.m_lstFunctions.clear();
    for (auto& f : functions)
        if (keep(f)) {
            f->m_strPageName = record.MakeFunctionPageName(f->m_strName);
            record.m_lstFunctions.push_back(std::move(f));
        }
    auto variables = std::move(record.m_lstVariables);
    record.m_lstVariables.clear();
    for (auto& v : variables)
        if (keep(v)) {
            v->m_strPageName = record.MakeVariablePageName(v->m_strName);
            record.m_lstVariables.push_back(std::move(v));
        }
}

} // namespace tolvane::clangscan
