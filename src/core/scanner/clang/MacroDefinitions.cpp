/*
 * Reads a header's #define directives from its raw text, with no preprocessor run. DirectivesOf
 * walks the text line by line and tracks whether a block comment is still open. It gathers each
 * line whose first non-blank character is "#", joined with its backslash-continued lines.
 * MacroDefinitionsOf keeps the directives whose first word is "define" and splits each into a
 * name, an optional parameter list and replacement text, then builds a one-line declaration. An
 * object-like define with no value, directly after an #ifndef or #if !defined of the same name,
 * counts as the include guard and is dropped.
 */
#include "scanner/clang/MacroDefinitions.h"

#include "platform/Text.h"
#include "scanner/clang/DeclarationText.h"

namespace tolvane::clangscan {

namespace {

// One directive: its lines joined where a backslash continues them.
struct CDirective {
    // at is the offset of the "#" in the whole text; end is the offset of the newline, or the
    // text's end, that closes the directive's last physical line.
    size_t at = 0, end = 0;
    std::string text; // after the "#"
};

// The directives of the text, in order; a "#" inside a comment or in the middle of a line
// starts none.
std::vector<CDirective> DirectivesOf(std::string_view t) {
    std::vector<CDirective> out;
    bool inBlock = false;
    size_t i = 0;
    while (i < t.size()) {
        size_t lineEnd = t.find('\n', i);
        if (lineEnd == std::string_view::npos)
            lineEnd = t.size();
        size_t p = i;
        if (!inBlock) {
            while (p < lineEnd && (t[p] == ' ' || t[p] == '\t'))
                ++p;
            if (p < lineEnd && t[p] == '#') {
                CDirective d;
                d.at = p;
                size_t from = p + 1;
                // Each pass takes one physical line. A trailing "\r" is dropped before the
                // backslash test, so CRLF text continues too. A backslash on the very last line,
                // with no newline after it, continues nothing.
                for (;;) {
                    size_t e = t.find('\n', from);
                    if (e == std::string_view::npos)
                        e = t.size();
                    std::string_view line = t.substr(from, e - from);
                    if (!line.empty() && line.back() == '\r')
                        line.remove_suffix(1);
                    const bool more = !line.empty() && line.back() == '\\' && e < t.size();
                    d.text.append(more ? line.substr(0, line.size() - 1) : line);
                    // Every physical line keeps its own newline in text, so "#define X \" followed
                    // by " 1" gives "define X \n 1\n".
                    d.text += '\n';
                    d.end = e;
                    if (!more)
                        break;
                    from = e + 1;
                }
                // The scan resumes after the directive's last physical line, so its continuation
                // lines are never taken as directives of their own.
                lineEnd = d.end;
                // A block comment the directive opens and does not close goes on after it.
                std::string_view body = t.substr(p, d.end - p);
                // Only the comment state is followed through the directive; a "//" outside a block
                // comment ends the search, since nothing after it can open one.
                for (size_t k = 0; k + 1 < body.size(); ++k) {
                    if (!inBlock && body[k] == '/' && body[k + 1] == '/')
                        break;
                    if (!inBlock && body[k] == '/' && body[k + 1] == '*') {
                        inBlock = true;
                        ++k;
                    } else if (inBlock && body[k] == '*' && body[k + 1] == '/') {
                        inBlock = false;
                        ++k;
                    }
                }
                out.push_back(std::move(d));
                i = lineEnd + 1;
                continue;
            }
        }
        // The comment state at the end of a code line: strings and character literals kept
        // apart, so a "/*" inside one opens nothing.
        char quote = 0;
        for (size_t k = i; k < lineEnd; ++k) {
            const char c = t[k];
            if (inBlock) {
                if (c == '*' && k + 1 < lineEnd && t[k + 1] == '/') {
                    inBlock = false;
                    ++k;
                }
            } else if (quote) {
                // A backslash skips the next character, so an escaped quote does not end the
                // literal.
                if (c == '\\')
                    ++k;
                else if (c == quote)
                    quote = 0;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '/' && k + 1 < lineEnd && t[k + 1] == '/') {
                // A "//" ends this line's scan, because nothing after it can open a block comment.
                break;
            } else if (c == '/' && k + 1 < lineEnd && t[k + 1] == '*') {
                inBlock = true;
                ++k;
            }
        }
        // On the last line lineEnd is t.size(), so i passes the end and the loop stops.
        i = lineEnd + 1;
    }
    return out;
}

size_t SkipBlanks(const std::string& s, size_t p) {
    while (p < s.size() && (s[p] == ' ' || s[p] == '\t'))
        ++p;
    return p;
}

// Advances p past the run of characters IsIdent accepts and returns them; when p is not on such a
// character, the result is empty and p is unchanged.
std::string IdentAt(const std::string& s, size_t& p) {
    const size_t from = p;
    while (p < s.size() && IsIdent(s[p]))
        ++p;
    return s.substr(from, p - from);
}

// "ifndef NAME" or "if !defined(NAME)": the name it asks about; empty otherwise.
std::string GuardedName(const std::string& directive) {
    size_t p = SkipBlanks(directive, 0);
    const std::string word = IdentAt(directive, p);
    p = SkipBlanks(directive, p);
    if (word == "ifndef")
        return IdentAt(directive, p);
    // Only the "!" form of #if is read; "if defined(X)" and "if !X" both give an empty name.
    if (word != "if" || p >= directive.size() || directive[p] != '!')
        return std::string();
    p = SkipBlanks(directive, p + 1);
    if (IdentAt(directive, p) != "defined")
        return std::string();
    p = SkipBlanks(directive, p);
    // The parentheses are optional, so "if !defined NAME" also gives NAME; no closing ")" is
    // looked for.
    if (p < directive.size() && directive[p] == '(')
        p = SkipBlanks(directive, p + 1);
    return IdentAt(directive, p);
}

} // namespace

std::vector<CMacroDefinition> MacroDefinitionsOf(std::string_view text) {
    std::vector<CMacroDefinition> out;
    const std::vector<CDirective> directives = DirectivesOf(text);
    for (size_t n = 0; n < directives.size(); ++n) {
        const std::string& d = directives[n].text;
        size_t p = SkipBlanks(d, 0);
        if (IdentAt(d, p) != "define")
            continue;
        p = SkipBlanks(d, p);
        CMacroDefinition m;
        m.at = directives[n].at;
        m.end = directives[n].end;
        m.name = IdentAt(d, p);
        // A directive with no name, or with a name that starts with a digit, defines nothing and
        // is skipped.
        if (m.name.empty() || (m.name[0] >= '0' && m.name[0] <= '9'))
            continue;
        std::string params;
        // Only a "(" directly after the name makes the macro function-like, because no blanks are
        // skipped here. "#define F (x)" is therefore object-like, with definition "(x)".
        if (p < d.size() && d[p] == '(') {
            // The first ")" closes the list; a directive without one is skipped.
            const size_t close = d.find(')', p);
            if (close == std::string::npos)
                continue;
            m.functionLike = true;
            params = d.substr(p + 1, close - p - 1);
            // The condition from <= params.size() lets the piece after the last comma be read.
            // Pieces that JoinedText makes empty are dropped, so "()" gives no parameters, while "
            // a, b " gives the pieces " a" and " b ".
            for (size_t from = 0; from <= params.size();) {
                size_t comma = params.find(',', from);
                if (comma == std::string::npos)
                    comma = params.size();
                if (std::string one = JoinedText(std::string_view(params).substr(from, comma - from));
                    !one.empty())
                    m.parameters.push_back(std::move(one));
                from = comma + 1;
            }
            p = close + 1;
        }
        m.definition = JoinedText(std::string_view(d).substr(p));
        // Only the directive directly before this one is checked: "#ifndef FOO_H" then "#define
        // FOO_H" is dropped, but "#define FOO_H 1" is kept.
        if (!m.functionLike && m.definition.empty() && n > 0 &&
            GuardedName(directives[n - 1].text) == m.name)
            continue; // the include guard
        // For example, F with parameters a and b and definition ((a)+(b)) gives "#define F(a, b)
        // ((a)+(b))"; an empty object-like define gives just "#define X".
        m.declaration = "#define " + m.name;
        if (m.functionLike) {
            m.declaration += "(";
            for (size_t k = 0; k < m.parameters.size(); ++k)
                m.declaration += (k ? ", " : "") + m.parameters[k];
            m.declaration += ")";
        }
        if (!m.definition.empty())
            m.declaration += " " + m.definition;
        out.push_back(std::move(m));
    }
    return out;
}

} // namespace tolvane::clangscan
