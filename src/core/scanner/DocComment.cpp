/*
 * Turns the raw text of a documentation comment into a CDocComment. DocCommentLines strips the
 * comment markers and separator lines from each line, and a private CParser then walks those
 * lines. The parser gathers prose into paragraphs and splits it at block commands into the brief,
 * the details, parameter, return, throw and labelled sections, and collects fenced or
 * command-bounded code into code blocks. Its current target pointer decides where each finished
 * paragraph goes. FindParam looks an entry up by a name from a comma list, and ParameterName pulls
 * the bare name out of a parameter declaration.
 */
#include "scanner/DocComment.h"

#include <algorithm>
#include <array>

namespace tolvane {

namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v' || c == '\n';
}

bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsIdentChar(char c) {
    return IsLetter(c) || (c >= '0' && c <= '9') || c == '_';
}

// In double-byte text, a byte of 0x81 or more starts a two-byte character. Callers skip the byte
// after it so that a second byte is never read as '@', '\\', '*' or a blank.
bool IsLead(char c, bool doubleByte) {
    return doubleByte && static_cast<unsigned char>(c) >= 0x81;
}

std::string_view TrimText(std::string_view s) {
    while (!s.empty() && IsSpace(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back()))
        s.remove_suffix(1);
    return s;
}

bool StartsWithText(std::string_view s, std::string_view p) {
    return s.substr(0, p.size()) == p;
}

// Lines drawn to set comments apart ("/////", "*****", "-----", "=====") say nothing.
bool IsSeparator(std::string_view s) {
    s = TrimText(s);
    if (s.empty())
        return false;
    if (s.find_first_not_of("*/") == std::string_view::npos)
        return true;
    return s.size() >= 3 && (s.find_first_not_of('-') == std::string_view::npos ||
                             s.find_first_not_of('=') == std::string_view::npos ||
                             s.find_first_not_of('_') == std::string_view::npos);
}

template <size_t N>
bool OneOf(std::string_view word, const std::array<std::string_view, N>& words) {
    return std::find(words.begin(), words.end(), word) != words.end();
}

// Commands that say where a text belongs or how a tool files it, not what to show: they go
// with the rest of their line.
constexpr std::array<std::string_view, 27> kDropWithLine = {
    "name",       "defgroup",   "addtogroup",  "weakgroup", "ingroup",    "file",     "class",
    "struct",     "union",      "fn",          "var",       "typedef",    "def",      "namespace",
    "enum",       "page",       "mainpage",    "headerfile", "relates",   "relatesalso",
    "related",    "memberof",   "copydoc",     "copybrief", "copydetails", "cond",    "interface"};
// ... and those that go alone.
constexpr std::array<std::string_view, 14> kDropWord = {
    "{",        "}",         "internal",       "endinternal",     "endcond",
    "private",  "public",    "protected",      "nosubgrouping",   "hideinitializer",
    "overload", "showinitializer", "privatesection", "publicsection"};

// One parser per comment. Text is added to m_strParagraph until FlushParagraph pushes it, with the
// kind in m_nKind, onto whatever m_pTarget points at. Commands and blank lines move that target
// between the parts of m_doc.
class CParser {
public:
    explicit CParser(bool doubleByte) : m_bDoubleByte(doubleByte) {}

    CDocComment Parse(const std::vector<std::string>& lines) {
        for (const std::string& line : lines)
            Line(line);
        // A code block still open at the end of the comment is closed, so its lines are not lost.
        if (m_bInCode)
            EndCode();
        FlushParagraph();
        // Without an explicit \brief, the first details paragraph becomes the brief. When the
        // first details block is instead an rst code block that came first, its derived sentence
        // is added as the brief while the code block stays in the details.
        if (!m_bSawBrief && !m_doc.m_details.empty()) {
            const CDocBlock& first = m_doc.m_details.front();
            if (first.m_nKind == CDocBlock::Paragraph) {
                m_doc.m_brief.push_back(first);
                m_doc.m_details.erase(m_doc.m_details.begin());
            } else if (!m_strRstBrief.empty() && m_bRstFirst) {
                m_doc.m_brief.push_back({CDocBlock::Paragraph, m_strRstBrief});
            }
        }
        return std::move(m_doc);
    }

private:
    void Line(std::string_view line) {
        // Code mode is tested first, so blank lines, list markers and fences inside code stay
        // code.
        if (m_bInCode) {
            CodeLine(line);
            return;
        }
        std::string_view t = TrimText(line);
        if (t.empty()) {
            FlushParagraph();
            EndSection();
            return;
        }
        // The end marker is the fence's own three characters, so a block opened with ``` ends only
        // at ```, not at ~~~.
        if (StartsWithText(t, "```") || StartsWithText(t, "~~~")) {
            FlushParagraph();
            StartCode(std::string(t.substr(0, 3)), false);
            return;
        }
        // Markdown list items.
        if ((t[0] == '-' || t[0] == '*' || t[0] == '+') && t.size() > 1 && IsSpace(t[1])) {
            FlushParagraph();
            m_nKind = CDocBlock::Item;
            t = TrimText(t.substr(1));
        } else {
            size_t digits = 0;
            while (digits < t.size() && digits < 4 && t[digits] >= '0' && t[digits] <= '9')
                ++digits;
            // At most four digits, then '.', then a blank, e.g. "12. step" becomes a numbered item
            // with text "step". "12345. x" and "3.5" stay prose. The check digits + 1 < size keeps
            // the blank's index in range.
            if (digits > 0 && digits + 1 < t.size() && t[digits] == '.' && IsSpace(t[digits + 1])) {
                FlushParagraph();
                m_nKind = CDocBlock::NumberedItem;
                t = TrimText(t.substr(digits + 1));
            }
        }
        Text(t);
    }

    // A line of prose: block commands split it; everything else stays for the page writers.
    void Text(std::string_view t) {
        // `from` marks the start of the text not yet appended to the paragraph.
        size_t from = 0;
        for (size_t i = 0; i < t.size(); ++i) {
            const char c = t[i];
            if (IsLead(c, m_bDoubleByte)) {
                ++i;
                continue;
            }
            if (c != '@' && c != '\\')
                continue;
            // A backslash before anything but a letter or a brace is an escape. Both characters
            // are skipped, so "\@param" is not taken as a command.
            if (c == '\\' && i + 1 < t.size() && !IsLetter(t[i + 1]) && t[i + 1] != '{' &&
                t[i + 1] != '}') {
                ++i; // an escaped character, left for the page writers
                continue;
            }
            // "@" inside a word is an address, not a command.
            if (c == '@' && i > 0 && !IsSpace(t[i - 1]) && t[i - 1] != '(')
                continue;
            // The command word is either one brace or a run of letters. For "\param[in] x" it is
            // "param", and `end` stops at '['.
            size_t end = i + 1;
            if (end < t.size() && (t[end] == '{' || t[end] == '}'))
                ++end;
            else
                while (end < t.size() && IsLetter(t[end]))
                    ++end;
            const std::string_view word = t.substr(i + 1, end - i - 1);
            if (word.empty())
                continue;
            if (!IsBlockCommand(word))
                continue; // inline, or unknown: for the page writers
            // The text before the command goes to the current paragraph first, because the command
            // may flush that paragraph to the old target.
            Append(t.substr(from, i - from));
            size_t next = end;
            Command(word, t, next);
            from = next;
            // The loop's ++i brings i to `next`, the first character after what the command
            // consumed.
            i = next - 1;
            // When the command opened a code block, the rest of the line is passed to CodeLine. An
            // end command there hands what follows back to Text.
            if (m_bInCode) { // the rest of the line is code, or ends it
                if (from < t.size())
                    CodeLine(t.substr(from));
                return;
            }
        }
        Append(t.substr(from));
    }

    // The next word of `t` from `pos` (after blanks); `pos` moves past it.
    std::string_view Word(std::string_view t, size_t& pos) {
        while (pos < t.size() && IsSpace(t[pos]))
            ++pos;
        const size_t start = pos;
        while (pos < t.size() && !IsSpace(t[pos]))
            pos += IsLead(t[pos], m_bDoubleByte) && pos + 1 < t.size() ? 2 : 1;
        return t.substr(start, pos - start);
    }

    void NewEntry(std::vector<CDocEntry>& list, std::string name, std::string direction) {
        FlushParagraph();
        list.push_back({std::move(name), std::move(direction), {}});
        // Later prose goes to this new entry's text until a blank line (m_bSection) or another
        // command moves the target.
        m_pTarget = &list.back().m_text;
        m_bSection = true;
    }

    void NewSection(CDocText& target) {
        FlushParagraph();
        m_pTarget = &target;
        m_bSection = true;
    }

    void NewLabelled(CDocLabelled::Label label) {
        FlushParagraph();
        m_doc.m_lstLabelled.push_back({label, {}});
        m_pTarget = &m_doc.m_lstLabelled.back().m_text;
        m_bSection = true;
    }

    static bool IsBlockCommand(std::string_view word) {
        static constexpr std::array<std::string_view, 31> kBlock = {
            "brief",   "short",   "details",   "param",    "tparam",     "return",  "returns",
            "result",  "retval",  "throw",     "throws",   "exception",  "sa",      "see",
            "note",    "remark",  "remarks",   "warning",  "attention",  "deprecated",
            "since",   "pre",     "post",      "code",     "verbatim",   "rst",     "endcode",
            "endverbatim", "endrst", "{", "}"};
        // Commands that are dropped count as block commands too, so they are cut out of the prose
        // rather than left for the page writers.
        return OneOf(word, kBlock) || OneOf(word, kDropWithLine) || OneOf(word, kDropWord);
    }

    // Handles a block command whose word ends at `pos`.
    bool Command(std::string_view word, std::string_view t, size_t& pos) {
        if (word == "brief" || word == "short") {
            NewSection(m_doc.m_brief);
            m_bSawBrief = true;
        } else if (word == "details") {
            FlushParagraph();
            m_pTarget = &m_doc.m_details;
            m_bSection = false;
        } else if (word == "param" || word == "tparam") {
            std::string direction;
            // A direction such as "[In, Out]" becomes "in,out": lowercased, blanks removed, and
            // pos moves past ']'. Without a ']' no direction is taken, and the name is read from
            // '['.
            if (pos < t.size() && t[pos] == '[') {
                const size_t close = t.find(']', pos);
                if (close != std::string_view::npos) {
                    for (char ch : t.substr(pos + 1, close - pos - 1))
                        if (!IsSpace(ch))
                            direction += static_cast<char>(ch >= 'A' && ch <= 'Z' ? ch + 32 : ch);
                    pos = close + 1;
                }
            }
            std::string name(Word(t, pos));
            NewEntry(word == "param" ? m_doc.m_lstParams : m_doc.m_lstTemplateParams,
                     std::move(name), std::move(direction));
        } else if (word == "return" || word == "returns" || word == "result") {
            NewSection(m_doc.m_returns);
        } else if (word == "retval") {
            NewEntry(m_doc.m_lstRetvals, std::string(Word(t, pos)), std::string());
        } else if (word == "throw" || word == "throws" || word == "exception") {
            NewEntry(m_doc.m_lstThrows, std::string(Word(t, pos)), std::string());
        } else if (word == "sa" || word == "see") {
            NewSection(m_doc.m_seeAlso);
        } else if (word == "note" || word == "remark" || word == "remarks") {
            NewLabelled(CDocLabelled::Note);
        } else if (word == "warning" || word == "attention") {
            NewLabelled(CDocLabelled::Warning);
        } else if (word == "deprecated") {
            NewLabelled(CDocLabelled::Deprecated);
        } else if (word == "since") {
            NewLabelled(CDocLabelled::Since);
        } else if (word == "pre") {
            NewLabelled(CDocLabelled::Pre);
        } else if (word == "post") {
            NewLabelled(CDocLabelled::Post);
        } else if (word == "code" || word == "verbatim" || word == "rst") {
            // The language in "\code{.cpp}" is skipped. An unclosed '{' drops the rest of the
            // line.
            if (word == "code" && pos < t.size() && t[pos] == '{') { // \code{.cpp}
                const size_t close = t.find('}', pos);
                pos = close == std::string_view::npos ? t.size() : close + 1;
            }
            FlushParagraph();
            // Command-bounded code ends at "\endcode", "\endverbatim" or "\endrst" found anywhere
            // in a line (see CodeLine).
            StartCode("end" + std::string(word), true);
        } else if (word == "endcode" || word == "endverbatim" || word == "endrst") {
            // an end without its start: nothing to show
        } else if (OneOf(word, kDropWithLine)) {
            FlushParagraph();
            // Moving pos to the end discards the rest of the line, e.g. the group name after
            // "\ingroup".
            pos = t.size();
        } else if (OneOf(word, kDropWord)) {
        } else {
            return false;
        }
        return true;
    }

    void StartCode(std::string end, bool command) {
        m_bInCode = true;
        m_bCodeCommand = command;
        m_strCodeEnd = std::move(end);
        m_lstCode.clear();
    }

    // A fenced block ends at a line whose trimmed text starts with the fence, and the rest of that
    // line is dropped. A command block ends at '@' or '\\' plus the end word not followed by a
    // letter, so "\endcodex" does not end it.
    void CodeLine(std::string_view line) {
        if (!m_bCodeCommand) {
            if (StartsWithText(TrimText(line), m_strCodeEnd))
                EndCode();
            else
                m_lstCode.emplace_back(line);
            return;
        }
        for (size_t i = 0; i < line.size(); ++i) {
            if (IsLead(line[i], m_bDoubleByte)) {
                ++i;
                continue;
            }
            if ((line[i] == '@' || line[i] == '\\') &&
                line.substr(i + 1, m_strCodeEnd.size()) == m_strCodeEnd &&
                (i + 1 + m_strCodeEnd.size() >= line.size() ||
                 !IsLetter(line[i + 1 + m_strCodeEnd.size()]))) {
                // Code before the end command on the same line is kept only when it is not blank.
                // The text after the end command is parsed as prose.
                if (!TrimText(line.substr(0, i)).empty())
                    m_lstCode.emplace_back(line.substr(0, i));
                EndCode();
                Text(TrimText(line.substr(i + 1 + m_strCodeEnd.size())));
                return;
            }
        }
        m_lstCode.emplace_back(line);
    }

    void EndCode() {
        m_bInCode = false;
        // Blank lines at both ends are dropped. Blank lines inside the block are kept as empty
        // lines.
        while (!m_lstCode.empty() && TrimText(m_lstCode.back()).empty())
            m_lstCode.pop_back();
        size_t first = 0;
        while (first < m_lstCode.size() && TrimText(m_lstCode[first]).empty())
            ++first;
        size_t indent = std::string::npos;
        // The common indent counts a tab like a space. For "    a" and "      b" it is 4, giving
        // "a" and "  b". Blank lines do not lower it.
        for (size_t i = first; i < m_lstCode.size(); ++i) {
            const std::string& l = m_lstCode[i];
            if (TrimText(l).empty())
                continue;
            size_t n = 0;
            while (n < l.size() && (l[n] == ' ' || l[n] == '\t'))
                ++n;
            indent = std::min(indent, n);
        }
        std::string code;
        for (size_t i = first; i < m_lstCode.size(); ++i) {
            std::string_view l = m_lstCode[i];
            l.remove_prefix(std::min(indent, l.size()));
            while (!l.empty() && IsSpace(l.back()))
                l.remove_suffix(1);
            code.append(l);
            if (i + 1 < m_lstCode.size())
                code += '\n';
        }
        const bool rst = m_strCodeEnd == "endrst";
        // Only the first rst block gives the fallback brief. m_bRstFirst records whether that
        // block opened the details, which Parse requires before using it.
        if (rst && m_strRstBrief.empty()) {
            m_bRstFirst = m_pTarget == &m_doc.m_details && m_doc.m_details.empty();
            m_strRstBrief = RstBrief(code);
        }
        if (!code.empty())
            m_pTarget->push_back({CDocBlock::Code, std::move(code)});
        m_lstCode.clear();
    }

    // The first paragraph of a reStructuredText block as a sentence: ``x`` and :role:`x`
    // become code spans.
    static std::string RstBrief(std::string_view code) {
        std::string text;
        size_t pos = 0;
        while (pos < code.size()) {
            size_t end = code.find('\n', pos);
            if (end == std::string_view::npos)
                end = code.size();
            std::string_view line = TrimText(code.substr(pos, end - pos));
            pos = end + 1;
            if (line.empty()) {
                if (text.empty())
                    continue;
                break;
            }
            if (!text.empty())
                text += ' ';
            text.append(line);
        }
        std::string out;
        for (size_t i = 0; i < text.size(); ++i) {
            if (text.compare(i, 2, "``") == 0) {
                const size_t close = text.find("``", i + 2);
                if (close != std::string::npos) {
                    out += '`' + text.substr(i + 2, close - i - 2) + '`';
                    // close + 1 together with the loop's ++i steps past the closing pair.
                    i = close + 1;
                    continue;
                }
            }
            // A role starts at a ':' not preceded by an identifier character, and the run must end
            // with ':' directly before the backtick.
            if (text[i] == ':' && (i == 0 || !IsIdentChar(text[i - 1]))) {
                size_t j = i + 1;
                while (j < text.size() && (IsIdentChar(text[j]) || text[j] == ':'))
                    ++j;
                if (j > i + 1 && j < text.size() && text[j - 1] == ':' && text[j] == '`') {
                    const size_t close = text.find('`', j + 1);
                    if (close != std::string::npos) {
                        out += '`' + text.substr(j + 1, close - j - 1) + '`';
                        i = close;
                        continue;
                    }
                }
            }
            out += text[i];
        }
        return out;
    }

    // Pieces are trimmed and joined by one blank, and empty pieces are ignored. Continued lines
    // therefore read as one sentence.
    void Append(std::string_view s) {
        s = TrimText(s);
        if (s.empty())
            return;
        if (!m_strParagraph.empty())
            m_strParagraph += ' ';
        m_strParagraph.append(s);
    }

    void FlushParagraph() {
        if (!m_strParagraph.empty())
            m_pTarget->push_back({m_nKind, std::move(m_strParagraph)});
        m_strParagraph.clear();
        // The kind goes back to Paragraph, so a list item's kind covers only one paragraph.
        m_nKind = CDocBlock::Paragraph;
    }

    // A blank line ends a parameter's (or the brief's, a note's ...) text; what follows is
    // the details again.
    void EndSection() {
        if (m_bSection) {
            m_pTarget = &m_doc.m_details;
            m_bSection = false;
        }
    }

    const bool m_bDoubleByte;
    CDocComment m_doc;
    CDocText* m_pTarget = &m_doc.m_details;
    // True while the target is a section that a blank line ends. After \details it stays false, so
    // blank lines do not move the target.
    bool m_bSection = false;
    bool m_bSawBrief = false;
    std::string m_strParagraph;
    CDocBlock::Kind m_nKind = CDocBlock::Paragraph;
    bool m_bInCode = false;
    bool m_bCodeCommand = false;
    std::string m_strCodeEnd;
    std::vector<std::string> m_lstCode;
    std::string m_strRstBrief;
    bool m_bRstFirst = false;
};

} // namespace

// An empty name never matches. Each entry's name is split at commas, so "x,y" matches "x" and "y".
// The pieces are compared exactly, without trimming.
const CDocEntry* CDocComment::FindParam(std::string_view name) const {
    if (name.empty())
        return nullptr;
    for (const CDocEntry& p : m_lstParams) {
        // "@param x,y" describes both.
        std::string_view names = p.m_strName;
        size_t start = 0;
        while (start <= names.size()) {
            size_t comma = names.find(',', start);
            if (comma == std::string_view::npos)
                comma = names.size();
            if (names.substr(start, comma - start) == name)
                return &p;
            start = comma + 1;
        }
    }
    return nullptr;
}

// Each returned line has its markers removed and its end trimmed. Separator lines become empty
// lines, so they end paragraphs just as blank lines do.
std::vector<std::string> DocCommentLines(std::string_view comment, bool doubleByte) {
    std::vector<std::string> lines;
    bool inBlock = false;
    size_t pos = 0;
    // Using <= gives a final empty line after a trailing newline, and one empty line for an empty
    // comment.
    while (pos <= comment.size()) {
        size_t end = comment.find('\n', pos);
        if (end == std::string_view::npos)
            end = comment.size();
        std::string_view s = comment.substr(pos, end - pos);
        pos = end + 1;
        while (!s.empty() && IsSpace(s.back()))
            s.remove_suffix(1);
        std::string_view t = s;
        while (!t.empty() && IsSpace(t.front()))
            t.remove_prefix(1);
        bool marked = true;
        if (!inBlock && StartsWithText(t, "/*")) {
            inBlock = true;
            t.remove_prefix(2);
            while (!t.empty() && t.front() == '*' && !StartsWithText(t, "*/"))
                t.remove_prefix(1);
            if (!t.empty() && t.front() == '!')
                t.remove_prefix(1);
            if (!t.empty() && t.front() == '<')
                t.remove_prefix(1);
        } else if (!inBlock && StartsWithText(t, "//")) {
            while (!t.empty() && t.front() == '/')
                t.remove_prefix(1);
            if (!t.empty() && t.front() == '!')
                t.remove_prefix(1);
            if (!t.empty() && t.front() == '<')
                t.remove_prefix(1);
        } else if (inBlock && !t.empty() && t.front() == '*' && !StartsWithText(t, "*/")) {
            t.remove_prefix(1);
        } else {
            marked = false;
        }
        if (inBlock) {
            // The block's end; a "*" before it is part of the marker.
            for (size_t i = 0; i + 1 < t.size(); ++i) {
                if (IsLead(t[i], doubleByte)) {
                    ++i;
                    continue;
                }
                if (t[i] == '*' && t[i + 1] == '/') {
                    t = t.substr(0, i);
                    while (!t.empty() && t.back() == '*')
                        t.remove_suffix(1);
                    inBlock = false;
                    break;
                }
            }
        }
        // An unmarked line of a block keeps its indentation for code; a marked one loses the
        // single blank that follows the marker.
        if (marked && !t.empty() && t.front() == ' ')
            t.remove_prefix(1);
        // An unmarked line keeps its indentation (code in a block); t is a part of s.
        if (!marked)
            t = std::string_view(s.data(), static_cast<size_t>(t.data() + t.size() - s.data()));
        lines.emplace_back(IsSeparator(t) ? std::string_view() : t);
    }
    return lines;
}

CDocComment ParseDocComment(std::string_view comment, bool doubleByte) {
    CParser parser(doubleByte);
    return parser.Parse(DocCommentLines(comment, doubleByte));
}

// Returns the declared name, or empty when none can be found. For example, "const
// std::vector<int>& items = {}" gives "items" and "int a[10]" gives "a". "int", "std::string",
// "unsigned int" and "char*" give empty.
std::string ParameterName(std::string_view parameter) {
    // The default value goes, at the first "=" outside brackets.
    int depth = 0;
    // Brackets are counted so that an '=' inside them, as in "Foo<N=3> x", is not taken as the
    // start of the default value.
    for (size_t i = 0; i < parameter.size(); ++i) {
        const char c = parameter[i];
        if (c == '(' || c == '<' || c == '[' || c == '{')
            ++depth;
        else if ((c == ')' || c == '>' || c == ']' || c == '}') && depth > 0)
            --depth;
        else if (c == '=' && depth == 0) {
            parameter = parameter.substr(0, i);
            break;
        }
    }
    parameter = TrimText(parameter);
    while (!parameter.empty() && parameter.back() == ']') { // int a[10]
        const size_t open = parameter.rfind('[');
        if (open == std::string_view::npos)
            break;
        parameter = TrimText(parameter.substr(0, open));
    }
    size_t start = parameter.size();
    while (start > 0 && IsIdentChar(parameter[start - 1]))
        --start;
    const std::string_view name = parameter.substr(start);
    const std::string_view before = TrimText(parameter.substr(0, start));
    // A name needs a type before it. An empty type (a lone word) or a type ending in ':' (a
    // qualified type such as "std::string") means there is no name.
    if (name.empty() || (name[0] >= '0' && name[0] <= '9') || before.empty() ||
        before.back() == ':')
        return std::string();
    static constexpr std::array<std::string_view, 15> kNotNames = {
        "int",   "char",   "bool",  "void",     "long", "short",   "unsigned", "signed",
        "float", "double", "const", "volatile", "auto", "wchar_t", "size_t"};
    if (OneOf(name, kNotNames))
        return std::string();
    return std::string(name);
}

} // namespace tolvane
