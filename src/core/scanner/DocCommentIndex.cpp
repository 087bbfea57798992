#include "scanner/DocCommentIndex.h"

#include <algorithm>

namespace tolvane {

namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v' || c == '\n';
}

bool IsAlnum(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool Starts(std::string_view text, size_t at, std::string_view what) {
    return text.substr(at, what.size()) == what;
}

// A line of one upper-case name, maybe with arguments: FMT_CLASS_API, SPDLOG_API,
// FMT_DEPRECATED("...").
bool IsMacroLine(std::string_view line) {
    // Digits count only after the first character, and at least two characters are needed:
    // "FMT_API" gives i == 7 == size, so true; "X" or "Foo" stops at i == 1, so false.
    size_t i = 0;
    while (i < line.size() &&
           ((line[i] >= 'A' && line[i] <= 'Z') || line[i] == '_' || (i > 0 && line[i] >= '0' && line[i] <= '9')))
        ++i;
    if (i < 2)
        return false;
    return i == line.size() || (line[i] == '(' && line.back() == ')');
}

// The first line of a declaration that goes on, on the next line ("static BasicJsonType"
// before "unflatten(...)"): it ends no statement, block or label, and is no directive.
bool OpensDeclaration(std::string_view line) {
    // The caller passes only trimmed, non-empty lines, so front() and back() are valid. "static
    // BasicJsonType" ends in 'e' and opens a declaration; "int f();" does not.
    const char last = line.back();
    return line.front() != '#' && last != ';' && last != '{' && last != '}' && last != ':' &&
           last != ',' && last != ')';
}

} // namespace

CDocCommentIndex::CDocCommentIndex(std::string_view text) : m_text(text) {
    const size_t n = text.size();
    bool codeOnLine = false;
    size_t i = 0;
    while (i < n) {
        const char c = text[i];
        if (c == '\n') {
            codeOnLine = false;
            ++i;
            continue;
        }
        if (c == '/' && i + 1 < n && (text[i + 1] == '/' || text[i + 1] == '*')) {
            CComment comment;
            comment.m_nBegin = i;
            comment.m_bOwnLine = !codeOnLine;
            if (text[i + 1] == '/') {
                size_t end = text.find('\n', i);
                comment.m_nEnd = end == std::string_view::npos ? n : end;
                // The "<" forms are tested first so that "///<" becomes Trailing rather than
                // DocLine; "////..." separator lines stay plain.
                if (Starts(text, i, "///<") || Starts(text, i, "//!<"))
                    comment.m_nKind = CComment::Trailing;
                else if ((Starts(text, i, "///") && !Starts(text, i, "////")) ||
                         Starts(text, i, "//!"))
                    comment.m_nKind = CComment::DocLine;
                else
                    comment.m_nKind = CComment::PlainLine;
            } else {
                size_t close = text.find("*/", i + 2);
                comment.m_nEnd = close == std::string_view::npos ? n : close + 2;
                if (Starts(text, i, "/**<") || Starts(text, i, "/*!<"))
                    comment.m_nKind = CComment::Trailing;
                else if (Starts(text, i, "/*!") ||
                         (Starts(text, i, "/**") && !Starts(text, i, "/**/") &&
                          !Starts(text, i, "/***")))
                    comment.m_nKind = CComment::DocBlock;
                else
                    comment.m_nKind = CComment::PlainBlock;
            }
            m_lstComments.push_back(comment);
            // A block that ends a line leaves the next line to start afresh.
            i = comment.m_nEnd;
            continue;
        }
        codeOnLine = codeOnLine || !IsSpace(c);
        if (c == '"') {
            // R"delimiter( ... )delimiter"
            if (i > 0 && text[i - 1] == 'R') {
                size_t open = text.find('(', i + 1);
                if (open != std::string_view::npos && open - i <= 17) {
                    std::string close = ")" + std::string(text.substr(i + 1, open - i - 1)) + "\"";
                    size_t end = text.find(close, open + 1);
                    i = end == std::string_view::npos ? n : end + close.size();
                    continue;
                }
            }
            // An ordinary string ends at its quote or at the line's end; a backslash skips the
            // byte after it.
            ++i;
            while (i < n && text[i] != '"' && text[i] != '\n')
                i += text[i] == '\\' ? 2 : 1;
            if (i < n && text[i] == '"')
                ++i;
            continue;
        }
        // A quote after a letter or digit is taken as a digit separator (1'000) and stepped over.
        // A character literal is searched for within 10 bytes; without a closing quote only the
        // quote itself is skipped.
        if (c == '\'' && !(i > 0 && IsAlnum(text[i - 1]))) { // not a digit separator
            size_t j = i + 1;
            while (j < n && j < i + 10 && text[j] != '\'' && text[j] != '\n')
                j += text[j] == '\\' ? 2 : 1;
            i = j < n && text[j] == '\'' ? j + 1 : i + 1;
            continue;
        }
        ++i;
    }
}

// Steps back while the previous comment is also an own-line line comment and the gap holds exactly
// one newline and blanks. "/// a\n/// b" groups; with a blank line between them, the gap has two
// newlines and the walk stops. Doc and plain lines can mix in one group.
size_t CDocCommentIndex::GroupStart(size_t i) const {
    auto isLine = [&](size_t k) {
        const CComment& c = m_lstComments[k];
        return c.m_bOwnLine && (c.m_nKind == CComment::DocLine || c.m_nKind == CComment::PlainLine);
    };
    if (!isLine(i))
        return i;
    while (i > 0 && isLine(i - 1)) {
        std::string_view gap = m_text.substr(m_lstComments[i - 1].m_nEnd,
                                             m_lstComments[i].m_nBegin - m_lstComments[i - 1].m_nEnd);
        if (std::count(gap.begin(), gap.end(), '\n') != 1 ||
            std::any_of(gap.begin(), gap.end(), [](char c) { return !IsSpace(c); }))
            break;
        --i;
    }
    return i;
}

// The gap's first segment (the rest of the comment's line) and its last (the start of the
// declaration's line) must be blank. Each line between must be blank, allowed only with blankLines
// and outside a template head, or a head line. An empty gap passes.
bool CDocCommentIndex::GapAllows(size_t from, size_t to, bool blankLines) const {
    std::string_view gap = m_text.substr(from, to - from);
    size_t pos = 0;
    int depth = 0; // "<" of a template head still open
    bool first = true;
    while (pos <= gap.size()) {
        size_t end = gap.find('\n', pos);
        const bool last = end == std::string_view::npos;
        if (last)
            end = gap.size();
        std::string_view line = gap.substr(pos, end - pos);
        pos = end + 1;
        while (!line.empty() && IsSpace(line.front()))
            line.remove_prefix(1);
        while (!line.empty() && IsSpace(line.back()))
            line.remove_suffix(1);
        if (first || last) {
            if (!line.empty())
                return false;
            first = false;
            if (last)
                break;
            continue;
        }
        if (line.empty()) {
            if (!blankLines || depth > 0)
                return false;
            continue;
        }
        // "template" must be followed by the line's end, '<' or a blank, so "templated" is not a
        // head. While depth > 0, a multi-line template parameter list passes line by line.
        const bool head = depth > 0 ||
                          (Starts(line, 0, "template") &&
                           (line.size() == 8 || line[8] == '<' || IsSpace(line[8]))) ||
                          (Starts(line, 0, "[[") && line.back() == ']') || IsMacroLine(line) ||
                          OpensDeclaration(line);
        if (!head)
            return false;
        for (char c : line)
            depth += c == '<' ? 1 : c == '>' && depth > 0 ? -1 : 0;
    }
    return true;
}

std::string CDocCommentIndex::CommentOf(size_t start, size_t end) const {
    start = std::min(start, m_text.size());
    // lineEnd is the newline after `end`; a trailing comment must begin before it.
    size_t lineEnd = m_text.find('\n', std::min(std::max(end, start), m_text.size()));
    if (lineEnd == std::string_view::npos)
        lineEnd = m_text.size();
    // after is the first comment beginning at or after `start`; the one before it, k, is the last
    // that begins before the declaration.
    auto after = std::lower_bound(m_lstComments.begin(), m_lstComments.end(), start,
                                  [](const CComment& c, size_t at) { return c.m_nBegin < at; });
    if (after != m_lstComments.begin()) {
        const size_t k = static_cast<size_t>(after - m_lstComments.begin()) - 1;
        const CComment& c = m_lstComments[k];
        if (c.m_nKind != CComment::Trailing && c.m_nEnd <= start) {
            const size_t g = GroupStart(k);
            // One doc comment anywhere in the group lets blank lines separate the group from the
            // declaration; an all-plain group must stand right above it.
            bool doc = false;
            for (size_t j = g; j <= k; ++j)
                doc = doc || m_lstComments[j].m_nKind == CComment::DocBlock ||
                      m_lstComments[j].m_nKind == CComment::DocLine;
            if (m_lstComments[g].m_bOwnLine && GapAllows(c.m_nEnd, start, doc))
                return std::string(
                    m_text.substr(m_lstComments[g].m_nBegin, c.m_nEnd - m_lstComments[g].m_nBegin));
        }
    }
    for (auto it = after; it != m_lstComments.end() && it->m_nBegin < lineEnd; ++it)
        if (it->m_nKind == CComment::Trailing && !it->m_bOwnLine)
            return std::string(m_text.substr(it->m_nBegin, it->m_nEnd - it->m_nBegin));
    return std::string();
}

// Alternates skipping blanks and jumping over a comment that begins exactly at p; an unclosed
// comment ends at the text's size, which is then returned.
size_t CDocCommentIndex::CodeStartAfter(size_t from) const {
    size_t p = from;
    for (;;) {
        while (p < m_text.size() && IsSpace(m_text[p]))
            ++p;
        auto it = std::lower_bound(m_lstComments.begin(), m_lstComments.end(), p,
                                   [](const CComment& c, size_t at) { return c.m_nBegin < at; });
        if (it == m_lstComments.end() || it->m_nBegin != p)
            return p;
        p = it->m_nEnd;
    }
}

} // namespace tolvane

namespace tolvane {

size_t CDocCommentIndex::OutsideComments(size_t at) const {
    // The comment before `it` is the last one beginning at or before `at`. With a comment spanning
    // [10, 30), at = 15 gives CodeStartAfter(30), while at = 30 is returned unchanged.
    auto it = std::upper_bound(m_lstComments.begin(), m_lstComments.end(), at,
                               [](size_t pos, const CComment& c) { return pos < c.m_nBegin; });
    if (it == m_lstComments.begin())
        return at;
    --it;
    return at < it->m_nEnd ? CodeStartAfter(it->m_nEnd) : at;
}

} // namespace tolvane
