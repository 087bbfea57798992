#include "preview/PageLocator.h"

#include <cstdint>

#include "htmlgen/FileNames.h"
#include "scanner/HeaderScanner.h"

namespace tolvane::gui {

namespace {

// Offset just after line `line` (its line break included), or the text's end.
size_t EndOfLine(std::string_view text, int line) {
    size_t at = 0;
    for (int i = 0; i <= line; ++i) {
        size_t nl = text.find('\n', at);
        if (nl == std::string_view::npos)
            return text.size();
        at = nl + 1;
    }
    return at;
}

std::string_view LineAt(std::string_view text, int line) {
    const size_t start = line > 0 ? EndOfLine(text, line - 1) : 0;
    const size_t end = EndOfLine(text, line);
    return text.substr(start, end - start);
}

// The first line from `line` on that ends a declaration (";", "{" or "}" before any "//"),
// so that a comment above a member leads to it; a blank line or an access label ends the
// search where it is.
int DeclarationEnd(std::string_view text, int line) {
    for (int l = line; l < line + 40; ++l) {
        std::string_view s = LineAt(text, l);
        if (s.empty())
            return l;
        const size_t comment = s.find("//");
        std::string_view code = s.substr(0, comment);
        const size_t first = code.find_first_not_of(" \t\r\n");
        if (first == std::string_view::npos) {
            if (comment == std::string_view::npos)
                return l; // blank
            continue;     // a comment line: the declaration follows
        }
        if (code.find_first_of(";{}") != std::string_view::npos)
            return l;
        const size_t last = code.find_last_not_of(" \t\r\n");
        if (code[last] == ':')
            return l;
    }
    return line;
}

struct Counts {
    size_t classes = 0, functions = 0, variables = 0;
};

// Scans the text up to `end` and counts the classes and the members of class `index`.
Counts Scan(std::string_view text, size_t end, size_t index, CWorkSpaceObj& ws) {
    ws.DeleteClasses();
    ScanHeaderText(ws, "Preview.h", text.substr(0, end));
    Counts c;
    c.classes = ws.m_lstClasses.size();
    if (index < c.classes) {
        c.functions = ws.m_lstClasses[index]->m_lstFunctions.size();
        c.variables = ws.m_lstClasses[index]->m_lstVariables.size();
    }
    return c;
}

} // namespace

CPageTarget PageAtLine(std::string_view text, int line) {
    CPageTarget target;
    if (line < 0)
        return target;
    // Through the end of the declaration the line is part of (a comment above a class or a
    // member belongs to it); the members this adds to the class are the one at the line.
    CWorkSpaceObj ws;
    const Counts after = Scan(text, EndOfLine(text, DeclarationEnd(text, line)), SIZE_MAX, ws);
    if (after.classes == 0)
        return target;
    const size_t index = after.classes - 1;
    const CFileObj& cls = *ws.m_lstClasses[index];
    target.nKind = CPageTarget::Class;
    target.strClassName = cls.m_strClassName;
    CWorkSpaceObj earlier;
    const Counts before = Scan(text, line > 0 ? EndOfLine(text, line - 1) : 0, index, earlier);
    // A class whose head is below the line had no members before it.
    const bool sameClass = before.classes == after.classes;
    const size_t functions = sameClass ? before.functions : 0;
    const size_t variables = sameClass ? before.variables : 0;
    if (cls.m_lstFunctions.size() > functions) {
        target.nKind = CPageTarget::Function;
        target.strPageName = cls.m_lstFunctions[functions]->m_strPageName;
    } else if (cls.m_lstVariables.size() > variables) {
        target.nKind = CPageTarget::Variable;
        target.strPageName = cls.m_lstVariables[variables]->m_strPageName;
    }
    return target;
}

std::string PagePath(const std::string& root, const CPageTarget& t) {
    switch (t.nKind) {
    case CPageTarget::Class:
        return HasClassFolder(t.strClassName) ? ClassPagePath(root, t.strClassName) : std::string();
    case CPageTarget::Function:
        return MemberFunctionPagePath(root, t.strClassName, t.strPageName);
    case CPageTarget::Variable:
        return MemberVariablePagePath(root, t.strClassName, t.strPageName);
    default:
        return std::string();
    }
}

} // namespace tolvane::gui
