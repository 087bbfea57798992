#pragma once
// Documentation comments on the pages: the parts of a parsed comment as HTML. Inline markup
// becomes elements (\p and `code`, \e and *emphasis*, \b and **strong**, [text](url) and bare
// http/https addresses as links, \n as a line break); an unknown command shows its word; HTML
// keeps the rule of AuthoredHtml; everything else is text.
#include <functional>
#include <string>
#include <string_view>

#include "scanner/DocComment.h"

namespace tolvane {

class CWorkSpaceObj;
class CFileObj;

class CDocHtml {
public:
    // `doubleByte` for GB2312 and Big5 texts. `link` gives the address of the page of a class
    // or member the text names, relative to the page written; empty for other names.
    explicit CDocHtml(bool doubleByte, std::function<std::string(std::string_view)> link = {})
        : m_bDoubleByte(doubleByte), m_link(std::move(link)) {}

    std::string Inline(std::string_view text) const;
    // The blocks: each paragraph between `open` and `close`, lists as <ul>/<ol>, code as <pre>.
    std::string Blocks(const CDocText& text, std::string_view open = "<p>",
                       std::string_view close = "</p>\n") const;
    // The blocks as one run of text (for a line that holds a brief).
    std::string Run(const CDocText& text) const;
    // See-also entries: names of the project's classes and members become links.
    std::string SeeAlso(const CDocText& text, std::string_view open,
                        std::string_view close) const;

private:
    std::string InlineAt(std::string_view text, int depth) const;

    bool m_bDoubleByte;
    std::function<std::string(std::string_view)> m_link;
};

// The text of the blocks without any markup, blanks run together (for the search index).
std::string DocPlainText(const CDocText& text, bool doubleByte);

// What a page shows of a record's comments: its documentation comment, or, when it has none,
// the comment the line rules collected (markers left as blanks by those rules go too),
// parsed in the language's byte form.
CDocComment RecordDoc(const std::string& docComment, const std::string& comment, int language);
bool IsDoubleByteLanguage(int language);
// The brief of a record as one run of HTML (a class's index row, a member's class page
// entry): the brief, or the first block of the details; empty when the comments give none.
std::string DocBriefRun(const std::string& docComment, const std::string& comment, int language);
std::string ClassBriefRun(const CFileObj& cls, int language);

// Links from a page `depth` folders below the output root ("C/C.htm": 1, a member page: 2)
// to the page of a class or member named in a comment of class `cls`: "Other", "Other::Member",
// "Member" of the class itself, with or without "()" and leading namespaces.
std::function<std::string(std::string_view)> DocLinker(const CWorkSpaceObj& ws,
                                                       const CFileObj& cls, int depth);

} // namespace tolvane
