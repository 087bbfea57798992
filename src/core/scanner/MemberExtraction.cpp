// Member extraction: reads a class body declaration by declaration, tracks the access
// level and records member functions and variables. Braces and parentheses are counted
// to find where a declaration and the class end; nothing else of C++ is understood.
#include <algorithm>

#include "platform/Text.h"
#include "scanner/HeaderScanner.h"
#include "scanner/LineReader.h"

namespace tolvane {

namespace {

// Position of the first ":" that is not one of a "::" pair.
size_t FindSingleColon(std::string_view s) {
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != ':')
            continue;
        if (i + 1 < s.size() && s[i + 1] == ':') {
            ++i;
            continue;
        }
        return i;
    }
    return std::string_view::npos;
}

bool IsIdentChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           c == '_';
}

// Removes a trailing run of the whole words const, override, final and noexcept.
std::string StripTrailingSpecifiers(std::string decl) {
    static const std::string_view words[] = {"const", "override", "final", "noexcept"};
    for (bool again = true; again;) {
        again = false;
        for (std::string_view w : words) {
            if (EndsWith(decl, w) &&
                (decl.size() == w.size() || !IsIdentChar(decl[decl.size() - w.size() - 1]))) {
                decl = Trim(std::string_view(decl).substr(0, decl.size() - w.size()));
                again = true;
                break;
            }
        }
    }
    return decl;
}

// Position of the first `sep` at bracket depth 0; "<" and "(" count up, ">" and ")" down,
// never below 0.
size_t FindAtDepthZero(std::string_view s, char sep) {
    int depth = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        if (c == '<' || c == '(')
            ++depth;
        else if ((c == '>' || c == ')') && depth > 0)
            --depth;
        else if (c == sep && depth == 0)
            return i;
    }
    return std::string_view::npos;
}

// Splits "type name" at the last blank (or the last tab when no blank stands past the first
// character); the type is empty when there is neither.
void SplitTypeAndName(std::string_view head, std::string& type, std::string& name,
                      bool useTab) {
    size_t p = head.rfind(' ');
    if ((p == std::string_view::npos || p == 0) && useTab)
        p = head.rfind('\t');
    if (p == std::string_view::npos || p == 0) {
        type.clear();
        name = Trim(head);
        return;
    }
    type = Trim(head.substr(0, p));
    name = Trim(head.substr(p + 1));
}

void TrimInPlace(std::string& s);

std::string CleanComment(std::string c) {
    TrimInPlace(c);
    if (StartsWith(c, "//") || StartsWith(c, "/*"))
        c.erase(0, 2);
    if (EndsWith(c, "*/"))
        c.erase(c.size() - 2);
    return c;
}

} // namespace

// One marker kind at a time, in place (each replacement shortens the text).
static void ReplaceMarker(std::string& text, std::string_view marker) {
    size_t p = text.find(marker);
    if (p == std::string::npos)
        return;
    size_t out = p;
    while (p != std::string::npos) {
        text[out++] = ' ';
        size_t from = p + marker.size();
        p = text.find(marker, from);
        size_t end = p == std::string::npos ? text.size() : p;
        std::copy(text.begin() + static_cast<std::ptrdiff_t>(from),
                  text.begin() + static_cast<std::ptrdiff_t>(end),
                  text.begin() + static_cast<std::ptrdiff_t>(out));
        out += end - from;
    }
    text.resize(out);
}

void ReplaceCommentMarkers(std::string& comments) {
    if (comments.empty())
        return;
    ReplaceMarker(comments, "//");
    ReplaceMarker(comments, "/*");
    ReplaceMarker(comments, "*/");
}

std::string ReadMember(CLineReader& file, int& status, int& depth, std::string& comments) {
    std::string decl = ReadCodeLine(file, status, comments);
    if (EndsWith(decl, ",")) {
        for (;;) {
            std::string line = ReadCodeLine(file, status, comments);
            if (status < 0)
                break;
            bool last = Contains(line, ")") || Contains(line, ";");
            decl += line;
            if (last)
                break;
        }
    }
    if (EndsWith(decl, "(")) {
        int count = 1;
        for (;;) {
            std::string line = ReadCodeLine(file, status, comments);
            count -= CountChar(line, ')');
            if (status < 0)
                break;
            if (count == 0 || Contains(line, ";")) {
                decl += line;
                break;
            }
            count += CountChar(line, '(');
            decl += line;
        }
    }
    int n = CountChar(decl, '{');
    if (n > 0) {
        depth = n;
        std::string current = decl;
        for (;;) {
            depth -= CountChar(current, '}');
            if (depth == 0)
                break;
            current = ReadCodeLine(file, status, comments);
            if (status < 0)
                break;
            depth += CountChar(current, '{');
        }
        decl = Trim(std::string_view(decl).substr(0, decl.find('{')));
    } else {
        depth = 0;
    }
    depth -= CountChar(decl, '}');
    return decl;
}

void ReadClassBody(CLineReader& file, CFileObj* record) {
    int access = ACCESS_PRIVATE;
    int status = 0, depth = 0;
    std::string comments;
    std::string decl = ReadMember(file, status, depth, comments);
    ReplaceCommentMarkers(comments);
    while (status >= 0 && depth >= 0) {
        if (StartsWith(decl, "public")) {
            access = ACCESS_PUBLIC;
        } else if (StartsWith(decl, "protected")) {
            access = ACCESS_PROTECTED;
        } else if (StartsWith(decl, "private")) {
            access = ACCESS_PRIVATE;
        } else if (!StartsWith(decl, "#")) {
            // A scope operator "::" never cuts; a single ":" (label, bit field,
            // initialiser list) does.
            size_t colon = FindSingleColon(decl);
            if (colon != std::string::npos)
                decl = Trim(std::string_view(decl).substr(0, colon));
            decl = StripTrailingSpecifiers(std::move(decl));
            if (EndsWith(decl, ";")) {
                if (!Contains(decl, "(") && !Contains(decl, ")"))
                    AddVariable(record, std::move(decl), access, std::move(comments));
                else
                    AddFunction(record, std::move(decl), access, std::move(comments));
            } else if (EndsWith(decl, ")")) {
                size_t paren = decl.find('(');
                if (paren != std::string::npos && paren > 0)
                    AddFunction(record, std::move(decl), access, std::move(comments));
            }
        }
        comments.clear();
        decl = ReadMember(file, status, depth, comments);
        ReplaceCommentMarkers(comments);
    }
}

namespace {

// The declaration with its tabs as blanks; a view of `declIn` itself when it has none.
std::string_view WithoutTabs(const std::string& declIn, std::string& storage) {
    if (declIn.find('\t') == std::string::npos)
        return declIn;
    storage = declIn;
    std::replace(storage.begin(), storage.end(), '\t', ' ');
    return storage;
}

void TrimInPlace(std::string& s) {
    size_t e = s.size();
    while (e > 0 && IsSpace(s[e - 1]))
        --e;
    s.resize(e);
    size_t b = 0;
    while (b < s.size() && IsSpace(s[b]))
        ++b;
    s.erase(0, b);
}

// A leading "*" of the name moves to the type; every other "*" becomes a blank.
void MoveStarToType(std::string& type, std::string& name) {
    if (StartsWith(name, "*"))
        type += " *";
    if (name.find('*') == std::string::npos)
        return;
    std::replace(name.begin(), name.end(), '*', ' ');
    TrimInPlace(name);
}

} // namespace

void AddVariable(CFileObj* record, std::string declIn, int access, std::string comment) {
    std::string storage;
    std::string_view decl = WithoutTabs(declIn, storage);
    bool isStatic = false;
    if (StartsWith(decl, "static")) {
        decl = TrimView(decl.substr(6));
        isStatic = true;
    }
    if (decl.find(',') != std::string_view::npos)
        return;
    // An initialiser is not part of the type or the name.
    size_t eq = FindAtDepthZero(decl, '=');
    if (eq != std::string_view::npos)
        decl = decl.substr(0, eq);
    decl = TrimView(decl);
    if (EndsWith(decl, ";"))
        decl = TrimView(decl.substr(0, decl.size() - 1));
    std::string type, name;
    SplitTypeAndName(decl, type, name, false);
    if (EndsWith(name, ";"))
        name.pop_back();
    if (!record)
        return;
    MoveStarToType(type, name);
    if (name.empty())
        return;
    auto v = std::make_unique<CVariableObj>();
    v->m_nAccess = access;
    v->m_strType = std::move(type);
    v->m_strPageName = record->MakeVariablePageName(name);
    v->m_strName = std::move(name);
    v->m_strHeaderFile = record->m_strHeaderFile;
    v->m_strClassName = record->m_strClassName;
    v->m_strComment = CleanComment(std::move(comment));
    v->m_strDeclaration = std::move(declIn); // the views into it are no longer used
    v->m_bStatic = isStatic ? 1 : 0;
    record->m_lstVariables.push_back(std::move(v));
}

void AddFunction(CFileObj* record, std::string declIn, int access, std::string comment) {
    std::string storage;
    std::string_view decl = WithoutTabs(declIn, storage);
    bool isStatic = false, isVirtual = false;
    if (StartsWith(decl, "static")) {
        decl = TrimView(decl.substr(6));
        isStatic = true;
    }
    if (StartsWith(decl, "virtual")) {
        decl = TrimView(decl.substr(7));
        isVirtual = true;
    }
    if (EndsWith(decl, ";"))
        decl = TrimView(decl.substr(0, decl.size() - 1));
    // Whatever follows the parameter list (= 0, = default, const, override, ...) goes.
    size_t close = decl.rfind(')');
    if (close != std::string_view::npos)
        decl = decl.substr(0, close);
    else if (EndsWith(decl, "const"))
        decl = TrimView(decl.substr(0, decl.size() - 5));
    size_t open = decl.rfind('(');
    std::string_view head = open == std::string_view::npos ? std::string_view() : decl.substr(0, open);
    std::string_view params = open == std::string_view::npos ? decl : decl.substr(open + 1);
    std::string returnType, name;
    SplitTypeAndName(TrimView(head), returnType, name, true);
    if (!record)
        return;
    MoveStarToType(returnType, name);
    if (name.empty())
        return;
    auto f = std::make_unique<CMemberFunctionObj>();
    f->m_nAccess = access;
    f->m_strHeaderFile = record->m_strHeaderFile;
    f->m_strSourceFile = record->m_strSourceFile;
    f->m_strClassName = record->m_strClassName;
    f->m_strPageName = record->MakeFunctionPageName(name);
    f->m_strReturnType = std::move(returnType);
    f->m_strName = std::move(name);
    f->m_strComment = CleanComment(std::move(comment));
    SplitParameters(params, f->m_lstParameters);
    f->m_strDeclaration = std::move(declIn); // the views into it are no longer used
    f->m_bVirtual = isVirtual ? 1 : 0;
    f->m_bStatic = isStatic ? 1 : 0;
    record->m_lstFunctions.push_back(std::move(f));
}

void SplitParameters(std::string_view text, StringList& list) {
    size_t comma;
    while ((comma = FindAtDepthZero(text, ',')) != std::string_view::npos) {
        list.push_back(Trim(text.substr(0, comma)));
        text = text.substr(comma + 1);
    }
    std::string last = Trim(text);
    if (!last.empty())
        list.push_back(std::move(last));
}

} // namespace tolvane
