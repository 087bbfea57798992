#pragma once
// A header's text as the textual scanner's line reader cuts it, so that a declaration clang
// reads collects the same comment text in both scanners.
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace tolvane::clangscan {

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

// The header's text cut into code lines by the textual scanner's rules. The lines are cut
// when first asked for and can be let go: the scan holds them for the header it reads, not
// for all of them.
class CHeaderText {
public:
    explicit CHeaderText(std::string text);

    const std::string& Text() const { return m_strText; }
    const std::vector<CCodeLine>& Lines() const {
        Lex();
        return m_lstLines;
    }
    void Forget() const;

    // Where the code starts of the lines the textual rules take for a class line ("class "),
    // leaving out lines inside comments and the continued lines of a directive (a macro's
    // body is no class of the header).
    std::vector<size_t> ClassLineStarts() const;
    int LineOf(size_t offset) const;
    // The comments of the code lines that start on lines first..last, markers as blanks.
    std::string CommentsOfLines(int first, int last) const;

private:
    std::string_view RawLine(size_t n) const;
    void Lex() const;
    // From raw line `first`, whose code `code` opens a block comment: the lines up to the one
    // that closes it joined, the comment cut out into `comments`. False when the comment runs
    // to the end of the text.
    bool CutBlockComment(size_t first, std::string_view code, std::string& line,
                         std::string& comments, size_t& last) const;
    void AddLine(size_t codeStart, size_t last, size_t first, std::string_view code,
                 std::string comments) const;

    std::string m_strText;
    std::vector<size_t> m_lstLineStarts;
    mutable std::vector<CCodeLine> m_lstLines;
    mutable std::deque<std::string> m_lstKept; // texts the lines view that the text lacks
    mutable bool m_bLexed = false;
};

} // namespace tolvane::clangscan
