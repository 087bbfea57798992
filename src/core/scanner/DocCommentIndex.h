#pragma once
// Which comment documents which declaration of a header. A documentation block (/** */,
// /*! */, a run of /// or //! lines) before a declaration is its comment, blank lines between
// them or not; plain // or /* */ lines count only when they stand right above it; a trailing
// ///< or //!< documents the declaration on its line. Template heads, attributes, lines of
// one upper-case macro (an export macro) and the first lines of a declaration that goes on
// (a return type on a line of its own) between a comment and its declaration do not part
// them.
#include <string>
#include <string_view>
#include <vector>

namespace tolvane {

class CDocCommentIndex {
public:
    // `text` (the header's bytes) must outlive the index.
    explicit CDocCommentIndex(std::string_view text);

    // The comment, markers included, of the declaration whose code starts at `start` and whose
    // last line holds `end` (both offsets into the text); empty when it has none.
    std::string CommentOf(size_t start, size_t end) const;
    // Where code starts at or after `from`: blanks and comments skipped.
    size_t CodeStartAfter(size_t from) const;
    // `at`, or where the code after the comment that holds `at` starts (the line rules take a
    // line of a comment that begins with "class" for a class line).
    size_t OutsideComments(size_t at) const;

private:
    struct CComment {
        size_t m_nBegin = 0, m_nEnd = 0; // the comment's bytes, markers included
        enum Kind { DocBlock, DocLine, Trailing, PlainLine, PlainBlock } m_nKind = PlainLine;
        bool m_bOwnLine = false; // nothing but blanks before it on its line
    };

    // The comments that form one text with comment `i`: a run of line comments on lines that
    // follow each other; a block alone.
    size_t GroupStart(size_t i) const;
    bool GapAllows(size_t from, size_t to, bool blankLines) const;

    std::string_view m_text;
    std::vector<CComment> m_lstComments; // in text order
};

} // namespace tolvane
