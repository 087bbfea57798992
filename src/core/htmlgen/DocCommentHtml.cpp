/*
 * Turns parsed doc-comment blocks into HTML and plain text for the pages. CDocHtml::InlineAt
 * renders one run of text: commands written with "\" or "@", backtick code, "*" and "_" emphasis,
 * "[label](url)" links, the tags AllowedTagLength keeps and bare http(s) addresses, with
 * everything else escaped. Blocks, Run and SeeAlso lay out whole CDocText lists on top of it,
 * DocPlainText strips Run's output back to text, and RecordDoc and DocBriefRun pick the comment to
 * read. Names are resolved through the m_link callback, which DocLinker builds from the workspace.
 */
#include "htmlgen/DocCommentHtml.h"

#include <algorithm>

#include "htmlgen/AuthoredText.h"
#include "htmlgen/FileNames.h"
#include "htmlgen/PageCommon.h"
#include "model/WorkSpaceObj.h"

namespace tolvane {

namespace {

// How far a closing mark is looked for: an unclosed mark costs no more than this.
constexpr size_t kSpanReach = 4096;
// Emphasis inside emphasis, up to this depth.
constexpr int kMaxDepth = 3;

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsAlnum(char c) {
    return IsLetter(c) || (c >= '0' && c <= '9');
}

bool IsNameChar(char c) {
    return IsAlnum(c) || c == '_' || c == ':' || c == '~';
}

bool StartsAt(std::string_view text, size_t at, std::string_view what) {
    return text.substr(at, what.size()) == what;
}

// An address as it stands in prose: up to a blank or a quote, without the punctuation that
// ends the sentence.
size_t UrlLength(std::string_view text, size_t at) {
    // Only printable ASCII other than quotes, backticks and angle brackets is taken, so a
    // non-ASCII byte ends the address.
    size_t end = at;
    while (end < text.size() && !IsSpace(text[end]) && text[end] != '<' && text[end] != '>' &&
           text[end] != '"' && text[end] != '\'' && text[end] != '`' &&
           static_cast<unsigned char>(text[end]) >= 0x21 &&
           static_cast<unsigned char>(text[end]) < 0x7F)
        ++end;
    while (end > at && std::string_view(".,;:!?)").find(text[end - 1]) != std::string_view::npos)
        --end;
    return end - at;
}

bool UrlStarts(std::string_view text, size_t at) {
    return (StartsAt(text, at, "http://") || StartsAt(text, at, "https://")) &&
           (at == 0 || !IsAlnum(text[at - 1]));
}

std::string Link(std::string_view url, const std::string& label) {
    // The address is escaped here; the label must already be HTML.
    return "<a href=\"" + HtmlEscape(url) + "\">" + label + "</a>";
}

// The argument of \p, \c, \e, \b: the next word, without the punctuation after it.
std::string_view CommandArgument(std::string_view text, size_t& pos) {
    // Only spaces and tabs are skipped, so an argument never crosses a line break and comes back
    // empty when the command ends its line.
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t'))
        ++pos;
    size_t start = pos;
    // A word ends at a blank or where another command starts: "\\b z.\\n".
    while (pos < text.size() && !IsSpace(text[pos]) && (pos == start || text[pos] != '\\'))
        ++pos;
    size_t end = pos;
    while (end > start && std::string_view(".,;:!?)").find(text[end - 1]) != std::string_view::npos)
        --end;
    // pos stops before the stripped punctuation, so the caller writes it as plain text. Example:
    // for "\p count, then" the argument is "count" and the "," follows the code element.
    pos = end;
    return text.substr(start, end - start);
}

} // namespace

std::string CDocHtml::Inline(std::string_view text) const {
    return InlineAt(text, 0);
}

// Each byte is tried against the forms in a fixed order: double-byte pairs, commands, backticks,
// emphasis, bracket links, tags, bare addresses, then escaping, so an earlier form wins where two
// could apply; depth counts the emphasis spans already open.
std::string CDocHtml::InlineAt(std::string_view text, int depth) const {
    std::string out;
    out.reserve(text.size() + 16);
    bool inAnchor = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // A lead byte of 0x81 or more and the byte after it are copied as a pair, so a trail byte
        // equal to "\", "*" or "<" is never read as markup.
        if (m_bDoubleByte && static_cast<unsigned char>(c) >= 0x81 && i + 1 < text.size()) {
            out += c;
            out += text[++i];
            continue;
        }
        if (c == '\\' || c == '@') {
            // A backslash before a character that is neither a letter nor a blank writes that
            // character literally: "\*" gives a plain "*" instead of emphasis.
            if (c == '\\' && i + 1 < text.size() && !IsLetter(text[i + 1]) &&
                !IsSpace(text[i + 1])) {
                out += HtmlEscape(text.substr(i + 1, 1)); // an escaped character
                ++i;
                continue;
            }
            // An "@" right after a non-blank other than "(" is part of a word such as "a@b" and
            // stays as it is.
            if (c == '@' && i > 0 && !IsSpace(text[i - 1]) && text[i - 1] != '(') {
                out += c; // an address
                continue;
            }
            size_t end = i + 1;
            while (end < text.size() && IsLetter(text[end]))
                ++end;
            const std::string_view word = text.substr(i + 1, end - i - 1);
            // A "\" or "@" with no letters after it is written as is.
            if (word.empty()) {
                out += c;
                continue;
            }
            size_t pos = end;
            if (word == "p" || word == "c") {
                out += "<code>" + HtmlEscape(CommandArgument(text, pos)) + "</code>";
            } else if (word == "a" || word == "e" || word == "em") {
                out += "<em>" + HtmlEscape(CommandArgument(text, pos)) + "</em>";
            } else if (word == "b") {
                out += "<b>" + HtmlEscape(CommandArgument(text, pos)) + "</b>";
            } else if (word == "n") {
                out += "<br>";
            } else if (word == "ref" || word == "link") {
                const std::string_view name = CommandArgument(text, pos);
                // Without a callback, or when it finds no page, the name is shown as plain escaped
                // text.
                const std::string href = m_link ? m_link(name) : std::string();
                out += href.empty() ? HtmlEscape(name) : Link(href, HtmlEscape(name));
            } else if (word == "endlink") {
            } else {
                out += HtmlEscape(word); // an unknown command shows its word
            }
            // pos is past the argument, or past the word for commands that take none; the loop's
            // own step then makes i land on it.
            i = pos - 1;
            continue;
        }
        if (c == '`') {
            // Up to three backticks open a span that the same number closes. Example: "``a`b``"
            // opens with two, finds "``" at 5 and writes <code>a`b</code>.
            size_t run = 1;
            while (i + run < text.size() && text[i + run] == '`' && run < 3)
                ++run;
            const std::string marks(run, '`');
            const size_t close = text.substr(0, i + run + kSpanReach).find(marks, i + run);
            // A mark with nothing between it and its closing, or with no closing within reach, is
            // written as the backticks themselves.
            if (close != std::string_view::npos && close > i + run) {
                std::string_view code = text.substr(i + run, close - i - run);
                out += "<code>" + HtmlEscape(code) + "</code>";
                i = close + run - 1;
            } else {
                out += marks;
                i += run - 1;
            }
            continue;
        }
        // Once kMaxDepth nested spans are open, "*" and "_" are plain characters.
        if ((c == '*' || c == '_') && depth < kMaxDepth) {
            const bool twice = i + 1 < text.size() && text[i + 1] == c;
            const size_t run = twice ? 2 : 1;
            const size_t open = i + run;
            // An "_" must not follow a letter or digit, so names like a_b_c keep their
            // underscores; a "*" may open anywhere.
            const bool leftOk = c == '*' || i == 0 || !IsAlnum(text[i - 1]);
            // The opening must be followed by a non-blank that is not the same mark, so "* x" and
            // "***" stay text.
            if (leftOk && open < text.size() && !IsSpace(text[open]) && text[open] != c) {
                const std::string marks(run, c);
                const std::string_view window = text.substr(0, open + kSpanReach);
                size_t close = window.find(marks, open + 1);
                // A candidate closing is passed over when a blank precedes it, when the same mark
                // follows it, or, for "_", when a letter or digit follows. Example: in "*a b*" the
                // "*" at 4 closes, giving <em>a b</em>.
                while (close != std::string_view::npos &&
                       (IsSpace(text[close - 1]) ||
                        (close + run < text.size() && text[close + run] == c) ||
                        (c == '_' && close + run < text.size() && IsAlnum(text[close + run]))))
                    close = window.find(marks, close + 1);
                if (close != std::string_view::npos) {
                    const char* tag = twice ? "strong" : "em";
                    // The inside is rendered again one level deeper, so "**a *b* c**" nests an
                    // <em> inside a <strong>.
                    out += std::string("<") + tag + ">" +
                           InlineAt(text.substr(open, close - open), depth + 1) + "</" + tag + ">";
                    i = close + run - 1;
                    continue;
                }
            }
            out += c;
            continue;
        }
        if (c == '[') {
            // A link needs "](" within reach of the "[" and ")" within reach of that; the label
            // may not hold "[", and the address must pass IsSafeLinkTarget and hold no blank,
            // quote or angle bracket.
            const size_t close = text.substr(0, i + kSpanReach).find("](", i + 1);
            const size_t end = close == std::string_view::npos
                                   ? std::string_view::npos
                                   : text.substr(0, close + kSpanReach).find(')', close + 2);
            if (end != std::string_view::npos) {
                const std::string_view label = text.substr(i + 1, close - i - 1);
                const std::string_view url = text.substr(close + 2, end - close - 2);
                if (label.find('[') == std::string_view::npos && IsSafeLinkTarget(url) &&
                    url.find_first_of(" \t<>\"'") == std::string_view::npos) {
                    // The label is rendered at kMaxDepth, which turns emphasis off inside it while
                    // commands and backticks still work.
                    out += Link(url, InlineAt(label, kMaxDepth));
                    i = end;
                    continue;
                }
            }
            // Otherwise only the "[" is written here and the label is read on as ordinary text.
            out += c;
            continue;
        }
        if (c == '<') {
            const size_t length = AllowedTagLength(text, i);
            if (length == 0) {
                out += "&lt;";
                continue;
            }
            const std::string_view tag = text.substr(i, length);
            // AllowedTagLength keeps the name "a" only when a blank or ">" follows it, so the byte
            // after "<" tells an opening anchor; while inside one, bare addresses are not turned
            // into a second link.
            if (tag.size() > 2 && (tag[1] == 'a' || tag[1] == 'A') && !IsLetter(tag[2]))
                inAnchor = true;
            else if (tag.size() > 3 && tag[1] == '/' && (tag[2] == 'a' || tag[2] == 'A') &&
                     !IsLetter(tag[3]))
                inAnchor = false;
            out.append(tag);
            i += length - 1;
            continue;
        }
        // A bare address outside an anchor links to itself; when IsSafeLinkTarget refuses it, its
        // bytes are read on one at a time.
        if (!inAnchor && (c == 'h') && UrlStarts(text, i)) {
            const size_t length = UrlLength(text, i);
            const std::string_view url = text.substr(i, length);
            if (IsSafeLinkTarget(url)) {
                out += Link(url, HtmlEscape(url));
                i += length - 1;
                continue;
            }
        }
        // A "<" never reaches this point: every one was handled above.
        if (c == '>')
            out += "&gt;";
        else if (c == '&')
            out += "&amp;";
        else if (c == '"')
            out += "&quot;";
        else
            out += c;
    }
    return out;
}

// Paragraphs are wrapped in open and close, code blocks become <pre>, and a run of list items of
// one kind becomes one list; an Item followed by a NumberedItem starts a new list.
std::string CDocHtml::Blocks(const CDocText& text, std::string_view open,
                             std::string_view close) const {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        const CDocBlock& b = text[i];
        switch (b.m_nKind) {
        case CDocBlock::Paragraph:
            out.append(open);
            out += Inline(b.m_strText);
            out.append(close);
            break;
        case CDocBlock::Code:
            out += "<pre>" + HtmlEscape(b.m_strText) + "</pre>\n";
            break;
        case CDocBlock::Item:
        case CDocBlock::NumberedItem: {
            const bool numbered = b.m_nKind == CDocBlock::NumberedItem;
            out += numbered ? "<ol>\n" : "<ul>\n";
            // The inner loop moves i past the run and the --i below undoes the outer loop's step.
            // Example: Item, Item, Paragraph gives one <ul> of two <li>, leaves i at 1, and the
            // outer loop goes on at 2.
            for (; i < text.size() && text[i].m_nKind == b.m_nKind; ++i)
                out += "<li>" + Inline(text[i].m_strText) + "</li>\n";
            --i;
            out += numbered ? "</ol>\n" : "</ul>\n";
            break;
        }
        }
    }
    return out;
}

// Lays every block on one line, joined by single blanks, with no paragraph or list tags; code
// blocks become <code>.
std::string CDocHtml::Run(const CDocText& text) const {
    std::string out;
    for (const CDocBlock& b : text) {
        if (!out.empty())
            out += ' ';
        out += b.m_nKind == CDocBlock::Code ? "<code>" + HtmlEscape(b.m_strText) + "</code>"
                                            : Inline(b.m_strText);
    }
    return out;
}

// Each non-code block becomes one line in open and close, with the names m_link resolves turned
// into links and the text between them passed through Inline.
std::string CDocHtml::SeeAlso(const CDocText& text, std::string_view open,
                              std::string_view close) const {
    std::string out;
    for (const CDocBlock& b : text) {
        if (b.m_nKind == CDocBlock::Code) {
            out += "<pre>" + HtmlEscape(b.m_strText) + "</pre>\n";
            continue;
        }
        const std::string_view t = b.m_strText;
        std::string line;
        size_t plain = 0; // start of the text not yet written
        for (size_t i = 0; i < t.size();) {
            if (m_bDoubleByte && static_cast<unsigned char>(t[i]) >= 0x81) {
                i += 2;
                continue;
            }
            // An address is skipped whole so the words of its path are not taken for names.
            if (UrlStarts(t, i)) {
                i += std::max<size_t>(UrlLength(t, i), 1);
                continue;
            }
            // A name starts at a letter, "_" or "~" that does not continue a name or follow "\",
            // "@" or "`", so the word of a command or the first word after a backtick is not
            // looked up.
            const bool nameStart = (IsLetter(t[i]) || t[i] == '_' || t[i] == '~') &&
                                   (i == 0 || (!IsNameChar(t[i - 1]) && t[i - 1] != '\\' &&
                                               t[i - 1] != '@' && t[i - 1] != '`'));
            if (!nameStart) {
                ++i;
                continue;
            }
            size_t end = i;
            while (end < t.size() && IsNameChar(t[end]))
                ++end;
            std::string_view name = t.substr(i, end - i);
            size_t shown = end;
            // A "()" right after the name joins the link text but not the lookup. Example:
            // "Foo::Draw() and x" looks up "Foo::Draw" and, when found, links "Foo::Draw()".
            if (StartsAt(t, end, "()"))
                shown += 2;
            const std::string href = m_link ? m_link(name) : std::string();
            if (!href.empty()) {
                line += Inline(t.substr(plain, i - plain));
                line += Link(href, HtmlEscape(t.substr(i, shown - i)));
                plain = shown;
            }
            // An unresolved name is not written here; it stays in the plain stretch that the next
            // Inline call renders.
            i = shown;
        }
        line += Inline(t.substr(plain));
        out.append(open);
        out += line;
        out.append(close);
    }
    return out;
}

// Renders through Run and then takes the markup back out: tags from "<" to the next ">" are
// dropped, the four entities Inline writes are decoded, and runs of blanks become one blank, with
// none at the start or end. Example: the HTML "<code>a</code>  &amp; b" becomes "a & b".
std::string DocPlainText(const CDocText& text, bool doubleByte) {
    const std::string html = CDocHtml(doubleByte).Run(text);
    std::string out;
    bool blank = false;
    for (size_t i = 0; i < html.size(); ++i) {
        char c = html[i];
        if (doubleByte && static_cast<unsigned char>(c) >= 0x81 && i + 1 < html.size()) {
            out += c;
            out += html[++i];
            blank = false;
            continue;
        }
        if (c == '<') {
            const size_t end = html.find('>', i);
            // A "<" with no ">" after it drops the rest of the text.
            i = end == std::string::npos ? html.size() : end;
            continue;
        }
        if (c == '&') {
            static const std::pair<std::string_view, char> kEntities[] = {
                {"&lt;", '<'}, {"&gt;", '>'}, {"&amp;", '&'}, {"&quot;", '"'}};
            for (const auto& [entity, ch] : kEntities)
                if (StartsAt(html, i, entity)) {
                    c = ch;
                    i += entity.size() - 1;
                    break;
                }
        }
        if (IsSpace(c)) {
            // A blank is only noted and written before the next visible character, so a trailing
            // run of blanks leaves nothing.
            blank = !out.empty();
            continue;
        }
        if (blank)
            out += ' ';
        blank = false;
        out += c;
    }
    return out;
}

// Every language but English is read double-byte.
bool IsDoubleByteLanguage(int language) {
    return language != LANGUAGE_ENG;
}

CDocComment RecordDoc(const std::string& docComment, const std::string& comment, int language) {
    const bool doubleByte = IsDoubleByteLanguage(language);
    if (!docComment.empty())
        return ParseDocComment(docComment, doubleByte);
    // Words of nothing but "*" and "/" are what is left of markers and separators.
    std::string text;
    size_t i = 0;
    while (i < comment.size()) {
        size_t end = i;
        while (end < comment.size() && !IsSpace(comment[end]))
            end += doubleByte && static_cast<unsigned char>(comment[end]) >= 0x81 ? 2 : 1;
        end = std::min(end, comment.size());
        const std::string_view word = std::string_view(comment).substr(i, end - i);
        if (!word.empty() && word.find_first_not_of("*/") != std::string_view::npos) {
            if (!text.empty())
                text += ' ';
            text.append(word);
        }
        i = end;
        while (i < comment.size() && IsSpace(comment[i]))
            ++i;
    }
    CDocComment doc;
    // A comment with no words left gives an empty CDocComment.
    if (text.empty())
        return doc;
    // Lines of their own are not made of it: the rules joined them, so it is one paragraph
    // read for commands and markup like any other.
    return ParseDocComment("// " + text, doubleByte);
}

// Takes the brief when there is one, else only the first details block, else an empty string.
std::string DocBriefRun(const std::string& docComment, const std::string& comment, int language) {
    const CDocComment doc = RecordDoc(docComment, comment, language);
    const CDocHtml html(IsDoubleByteLanguage(language));
    if (!doc.m_brief.empty())
        return html.Run(doc.m_brief);
    if (!doc.m_details.empty())
        return html.Run(CDocText{doc.m_details.front()});
    return std::string();
}

std::string ClassBriefRun(const CFileObj& cls, int language) {
    return DocBriefRun(cls.m_strDocComment, cls.m_strComment, language);
}

// The closure keeps ws and cls by reference, so both must outlive it. depth is how many folders
// the linking page sits below the output root: 0, 1 or 2 give "", "../" or "../../", and any other
// value gives "".
std::function<std::string(std::string_view)> DocLinker(const CWorkSpaceObj& ws,
                                                       const CFileObj& cls, int depth) {
    return [&ws, &cls, depth](std::string_view written) -> std::string {
        std::string name(written);
        // A trailing "()" is dropped before lookup; a name of just "()" is kept as it is.
        if (name.size() > 2 && name.compare(name.size() - 2, 2, "()") == 0)
            name.resize(name.size() - 2);
        const std::string up = depth == 2 ? "../../" : depth == 1 ? "../" : "";
        auto classHref = [&](const CFileObj& c) {
            return up + HtmlEscape(ClassFolderName(c.m_strClassName)) + "/" +
                   HtmlEscape(SanitizeFileName(c.m_strClassName)) + ".htm";
        };
        auto memberHref = [&](const CFileObj& c, std::string_view member) -> std::string {
            // Functions are searched before variables, and the first documented member with the
            // name wins, so among overloads the first documented one is linked.
            for (const auto& fn : c.m_lstFunctions)
                if (fn->m_strName == member && IsFunctionDocumented(ws, *fn))
                    return up + HtmlEscape(ClassFolderName(c.m_strClassName)) + "/" +
                           MemberFunctionHref(fn->m_strPageName);
            for (const auto& var : c.m_lstVariables)
                if (var->m_strName == member && IsVariableDocumented(ws, *var))
                    return up + HtmlEscape(ClassFolderName(c.m_strClassName)) + "/" +
                           MemberVariableHref(var->m_strPageName);
            return std::string();
        };
        auto findClass = [&](std::string_view n) -> const CFileObj* {
            // Only the exact name of a project class that has a folder counts, so a FindClass
            // answer under another name is refused.
            if (n.empty() || !ws.IsProjectClass(std::string(n)))
                return nullptr;
            const CFileObj* c = ws.FindClass(std::string(n));
            return c && c->m_strClassName == n && HasClassFolder(c->m_strClassName) ? c : nullptr;
        };
        // Leading namespaces go one by one until a class of the project is named.
        std::string_view rest = name;
        // Each round tries the whole rest as a class, then the part before its last "::" as a
        // class with the member after it, or, for an unqualified rest, a member of cls; then one
        // leading qualifier is dropped. Example: "ns::Foo::Draw" at depth 1, with a project class
        // Foo and none named "ns::Foo", fails twice, then as "Foo::Draw" finds Foo's documented
        // Draw and gives "../", Foo's folder, "/" and Draw's href.
        for (;;) {
            if (const CFileObj* c = findClass(rest))
                return classHref(*c);
            const size_t last = rest.rfind("::");
            if (last != std::string_view::npos) {
                if (const CFileObj* c = findClass(rest.substr(0, last)))
                    if (std::string href = memberHref(*c, rest.substr(last + 2)); !href.empty())
                        return href;
            } else if (std::string href = memberHref(cls, rest); !href.empty()) {
                return href;
            }
            const size_t first = rest.find("::");
            // With no qualifier left to drop, the name links nowhere.
            if (first == std::string_view::npos)
                return std::string();
            rest = rest.substr(first + 2);
        }
    };
}

} // namespace tolvane
