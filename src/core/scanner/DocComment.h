#pragma once
// Documentation comments as authors write them for doxygen-style tools: the comment text in,
// its parts out (brief, details, parameters, return value, exceptions, see-also, notes...).
// Comment markers, separator lines and grouping commands are gone from the parts; inline
// markup (\p, `code`, **strong**, links, HTML) stays in the texts for the page writers.
#include <string>
#include <string_view>
#include <vector>

namespace tolvane {

struct CDocBlock {
    enum Kind { Paragraph, Code, Item, NumberedItem };
    Kind m_nKind = Paragraph;
    std::string m_strText; // a code block as written, the others with their inline markup
};
using CDocText = std::vector<CDocBlock>;

// A parameter, template parameter, return value (retval) or exception and what the author
// says of it.
struct CDocEntry {
    std::string m_strName;
    std::string m_strDirection; // "in", "out", "in,out" or empty
    CDocText m_text;
};

struct CDocLabelled {
    enum Label { Note, Warning, Deprecated, Since, Pre, Post };
    Label m_nLabel = Note;
    CDocText m_text;
};

struct CDocComment {
    CDocText m_brief;
    CDocText m_details;
    std::vector<CDocEntry> m_lstParams;
    std::vector<CDocEntry> m_lstTemplateParams;
    CDocText m_returns;
    std::vector<CDocEntry> m_lstRetvals;
    std::vector<CDocEntry> m_lstThrows;
    CDocText m_seeAlso; // names and addresses, as the author listed them
    std::vector<CDocLabelled> m_lstLabelled;

    bool HasDescription() const { return !m_brief.empty() || !m_details.empty(); }
    bool Empty() const {
        return !HasDescription() && m_lstParams.empty() && m_lstTemplateParams.empty() &&
               m_returns.empty() && m_lstRetvals.empty() && m_lstThrows.empty() &&
               m_seeAlso.empty() && m_lstLabelled.empty();
    }
    // What the author wrote of the parameter `name`; null when nothing.
    const CDocEntry* FindParam(std::string_view name) const;
};

// `comment` is the comment as the header holds it, markers included: a /** */ or /*! */
// block, a run of ///, //! or // lines, a /* */ block, a trailing ///<. With `doubleByte`
// (GB2312, Big5) a byte from 0x81 up starts a character of two bytes, whose second byte is
// never read as "@", "\" or markup.
CDocComment ParseDocComment(std::string_view comment, bool doubleByte = false);

// The comment's lines without their markers (///, //!, //, /**, a leading "*" of a block line,
// */) and with separator lines (////////, /*****/) blank.
std::vector<std::string> DocCommentLines(std::string_view comment, bool doubleByte = false);

// The name a parameter text declares: "const std::string& name = {}" gives "name"; empty
// when it names none ("int", "void", "...").
std::string ParameterName(std::string_view parameter);

} // namespace tolvane
