/*
 * Cuts a header's text into code lines the way the textual line reader does, lazily and
 * reversibly. The constructor records only where each raw line starts. The first call that needs
 * lines (Lines, ClassLineStarts, CommentsOfLines) runs Lex once, which joins the raw lines a block
 * comment spans, moves comments into the line's comment text and hands the comments of
 * comment-only lines on to the next code line. Forget drops the lines, so a later call lexes
 * again.
 */
#include "scanner/clang/HeaderText.h"

#include <algorithm>

#include "platform/Text.h"
#include "scanner/HeaderScanner.h"

namespace tolvane::clangscan {

CHeaderText::CHeaderText(std::string text) : m_strText(std::move(text)) {
    m_lstLineStarts.push_back(0);
    for (size_t i = 0; i < m_strText.size(); ++i)
        if (m_strText[i] == '\n')
            m_lstLineStarts.push_back(i + 1);
}

void CHeaderText::Forget() const {
    // Swapping with empties frees the memory, where clear would keep it; the kept texts go
    // together with the lines because the lines view into them.
    std::vector<CCodeLine>().swap(m_lstLines);
    std::deque<std::string>().swap(m_lstKept);
    m_bLexed = false;
}

std::vector<size_t> CHeaderText::ClassLineStarts() const {
    Lex();
    std::vector<size_t> out;
    bool continued = false;
    for (size_t i = 0; i < m_lstLineStarts.size(); ++i) {
        std::string_view raw = RawLine(i);
        std::string_view t = TrimView(raw);
        // A directive's continuation lines are directives too: "#define M \" makes the next line
        // one, so a macro body starting with "class " is not taken.
        const bool directive = continued || StartsWith(t, "#");
        continued = directive && EndsWith(raw, "\\");
        if (directive || !(StartsWith(t, "class ") || StartsWith(t, "class\t")))
            continue;
        const size_t at = m_lstLineStarts[i] + static_cast<size_t>(t.data() - raw.data());
        // m_lstLines is in rising m_nCodeStart order, as Lex adds lines in text order. A "class "
        // line counts only when a code line starts right at it; one inside a block comment was
        // joined into the line that opened the comment, so no code line starts there.
        auto it =
            std::lower_bound(m_lstLines.begin(), m_lstLines.end(), at,
                             [](const CCodeLine& l, size_t off) { return l.m_nCodeStart < off; });
        if (it != m_lstLines.end() && it->m_nCodeStart == at)
            out.push_back(at);
    }
    return out;
}

int CHeaderText::LineOf(size_t offset) const {
    auto it = std::upper_bound(m_lstLineStarts.begin(), m_lstLineStarts.end(), offset);
    // Zero-based raw line of an offset: with starts {0, 10, 25}, offset 10 gives 2 - 1 = 1, and
    // offset 9 gives 0.
    return static_cast<int>(it - m_lstLineStarts.begin()) - 1;
}

std::string CHeaderText::CommentsOfLines(int first, int last) const {
    Lex();
    std::string out;
    // Code lines are ordered by m_nFirstLine, so those starting on lines first..last follow one
    // another from here.
    auto it = std::lower_bound(m_lstLines.begin(), m_lstLines.end(), first,
                               [](const CCodeLine& l, int n) { return l.m_nFirstLine < n; });
    for (; it != m_lstLines.end() && it->m_nFirstLine <= last; ++it)
        out += it->m_strComments;
    ReplaceCommentMarkers(out);
    return out;
}

std::string_view CHeaderText::RawLine(size_t n) const {
    size_t start = m_lstLineStarts[n];
    // The end stops before the '\n'; a '\r' before it is dropped too, for CRLF text.
    size_t end = n + 1 < m_lstLineStarts.size() ? m_lstLineStarts[n + 1] - 1 : m_strText.size();
    if (end > start && n + 1 < m_lstLineStarts.size() && m_strText[end - 1] == '\r')
        --end;
    return std::string_view(m_strText).substr(start, end - start);
}

void CHeaderText::Lex() const {
    if (m_bLexed)
        return;
    // Set before the work, so every later call returns at once.
    m_bLexed = true;
    std::string pending;
    for (size_t i = 0; i < m_lstLineStarts.size(); ++i) {
        std::string_view raw = RawLine(i);
        std::string_view code = TrimView(raw);
        if (code.empty())
            continue;
        const size_t codeStart = m_lstLineStarts[i] + static_cast<size_t>(code.data() - raw.data());
        std::string comments;
        size_t slashes = code.find("//");
        if (slashes != std::string_view::npos) {
            comments.append(code.substr(slashes));
            code = code.substr(0, slashes);
        }
        size_t last = i;
        std::string line;
        std::string_view t;
        if (code.find("/*") == std::string_view::npos) {
            t = TrimView(code);
        } else {
            if (!CutBlockComment(i, code, line, comments, last))
                break; // a comment to the end of the file: nothing more to read
            t = TrimView(line);
            if (!t.empty())
                t = m_lstKept.emplace_back(t);
        }
        if (t.empty()) {
            // A line with only comments hands them to the next code line; comments after the last
            // code line go with none.
            pending += comments;
        } else {
            AddLine(codeStart, last, i, t, pending + comments);
            pending.clear();
        }
        // Skips the raw lines a block comment joined into this one.
        i = last;
    }
}

bool CHeaderText::CutBlockComment(size_t first, std::string_view code, std::string& line,
                                  std::string& comments, size_t& last) const {
    line = code;
    last = first;
    size_t open = line.find("/*");
    size_t close = line.find("*/");
    if (close == std::string::npos) {
        bool closed = false;
        while (last + 1 < m_lstLineStarts.size()) {
            size_t from = line.empty() ? 0 : line.size() - 1;
            line.append(RawLine(++last));
            if (line.find("*/", from) != std::string::npos) {
                closed = true;
                break;
            }
        }
        if (!closed)
            return false;
        open = line.find("/*");
        close = line.find("*/");
        // Only a comment over several lines is collected, as the line reader does.
        comments.append(line, open, close + 2 - open);
    }
    line = line.substr(0, open) + line.substr(close + 2);
    return true;
}

void CHeaderText::AddLine(size_t codeStart, size_t last, size_t first, std::string_view code,
                          std::string comments) const {
    CCodeLine l;
    l.m_nCodeStart = codeStart;
    // m_nEnd is the end of the last raw line's text without its line break, so a code line joined
    // from several raw lines spans all of them.
    l.m_nEnd = m_lstLineStarts[last] + RawLine(last).size();
    l.m_nFirstLine = static_cast<int>(first);
    l.m_strCode = code;
    // The local string is moved into the deque so that the view outlives this call.
    if (!comments.empty())
        l.m_strComments = m_lstKept.emplace_back(std::move(comments));
    m_lstLines.push_back(l);
}

} // namespace tolvane::clangscan
