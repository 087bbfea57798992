// Member extraction: reads a class body declaration by declaration, tracks the access
// level and records member functions and variables. Braces and parentheses are counted
// to find where a declaration and the class end; nothing else of C++ is understood.
#include <algorithm>
#include <cctype>

#include "platform/Text.h"
#include "scanner/CharClass.h"
#include "scanner/DocCommentIndex.h"
#include "scanner/HeaderScanner.h"
#include "scanner/LineReader.h"

namespace tolvane {

namespace {

// Position of the first ":" that is not one of a "::" pair.
size_t FindSingleColon(std::string_view s) {
    size_t i = 0;
    while ((i = s.find(':', i)) != std::string_view::npos) {
        if (i + 1 < s.size() && s[i + 1] == ':') {
            i += 2;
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
std::string_view StripTrailingSpecifiers(std::string_view decl) {
    static const std::string_view words[] = {"const", "override", "final", "noexcept"};
    for (bool again = true; again;) {
        again = false;
        // Every word ends in "t", "e" or "l"; most declarations end in ";" or ")".
        if (decl.empty() || (decl.back() != 't' && decl.back() != 'e' && decl.back() != 'l'))
            break;
        for (std::string_view w : words) {
            if (EndsWith(decl, w) &&
                (decl.size() == w.size() || !IsIdentChar(decl[decl.size() - w.size() - 1]))) {
                decl = TrimView(decl.substr(0, decl.size() - w.size()));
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
void SplitTypeAndName(std::string_view head, std::string_view& type, std::string_view& name,
                      bool useTab) {
    size_t p = FindLastChar(head, ' ');
    if ((p == std::string_view::npos || p == 0) && useTab)
        p = FindLastChar(head, '\t');
    if (p == std::string_view::npos || p == 0) {
        type = std::string_view();
        name = TrimView(head);
        return;
    }
    type = TrimView(head.substr(0, p));
    name = TrimView(head.substr(p + 1));
}

// A leading "*" of the name moves to the type (`starred`); every other "*" becomes a blank.
std::string_view UnstarName(std::string_view name, bool& starred, std::string& storage) {
    starred = StartsWith(name, "*");
    if (name.find('*') == std::string_view::npos)
        return name;
    storage.assign(name);
    std::replace(storage.begin(), storage.end(), '*', ' ');
    return TrimView(storage);
}

std::string_view CleanComment(std::string_view c) {
    c = TrimView(c);
    if (StartsWith(c, "//") || StartsWith(c, "/*"))
        c.remove_prefix(2);
    if (EndsWith(c, "*/"))
        c.remove_suffix(2);
    return c;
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

// The declaration with its tabs as blanks; `decl` itself when it has none.
std::string_view WithoutTabs(std::string_view decl, std::string& storage) {
    if (decl.find('\t') == std::string_view::npos)
        return decl;
    storage.assign(decl);
    std::replace(storage.begin(), storage.end(), '\t', ' ');
    return storage;
}

// A declaration ending in ";" is a variable, or a function when it has parentheses; one
// ending in ")" (its body follows) is a function.
void AddMemberOfShape(CFileObj* record, std::string_view decl, int access,
                      std::string_view comments, uint32_t found, bool parens) {
    if (EndsWith(decl, ";")) {
        if (!parens)
            AddVariable(record, decl, access, comments, found);
        else
            AddFunction(record, decl, access, comments, found);
    } else if (EndsWith(decl, ")")) {
        size_t paren = decl.find('(');
        if (paren != std::string_view::npos && paren > 0)
            AddFunction(record, decl, access, comments, found);
    }
}

} // namespace

// The "//" at `p` of a comment that belongs to an address ("http://host", "https://",
// "ftp://"): a scheme word and its colon before it, and no blank after it. Blanking it would
// break every link and address written in a comment.
static bool IsAddressSlashes(std::string_view text, size_t p) {
    if (p + 2 >= text.size() || IsSpace(text[p + 2]))
        return false;
    for (std::string_view scheme : {"http:", "https:", "ftp:"}) {
        if (p < scheme.size())
            continue;
        const size_t at = p - scheme.size();
        bool same = true;
        for (size_t i = 0; i < scheme.size() && same; ++i)
            same = (text[at + i] >= 'A' && text[at + i] <= 'Z' ? text[at + i] + 32 : text[at + i]) ==
                   scheme[i];
        const unsigned char before = at ? static_cast<unsigned char>(text[at - 1]) : ' ';
        if (same && !std::isalnum(before))
            return true;
    }
    return false;
}

// One marker kind at a time, in place (each replacement shortens the text).
static void ReplaceMarker(std::string& text, std::string_view marker) {
    // The next marker to blank; an address's "//" stays.
    auto next = [&](size_t from) {
        size_t p = text.find(marker, from);
        while (p != std::string::npos && marker == "//" && IsAddressSlashes(text, p))
            p = text.find(marker, p + 2);
        return p;
    };
    size_t p = next(0);
    if (p == std::string::npos)
        return;
    size_t out = p;
    while (p != std::string::npos) {
        text[out++] = ' ';
        size_t from = p + marker.size();
        p = next(from);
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

std::string_view ReadMember(CLineReader& file, int& status, int& depth, std::string& comments,
                            std::string& buffer, std::string& scratch, uint32_t& found) {
    std::string_view line = ReadCodeLine(file, status, comments, scratch, found);
    // The usual declaration is one line without braces: it is the line itself.
    if (!(found & (chars::kOpenBrace | chars::kCloseBrace)) && !EndsWith(line, ",") &&
        !EndsWith(line, "(")) {
        depth = 0;
        return line;
    }
    std::string& decl = buffer;
    decl.assign(line);
    if (EndsWith(decl, ",")) {
        for (;;) {
            line = ReadCodeLine(file, status, comments, scratch, found);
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
            line = ReadCodeLine(file, status, comments, scratch, found);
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
    size_t brace = decl.find('{');
    if (brace != std::string::npos) {
        depth = CountChar(decl, '{');
        std::string_view current = decl;
        for (;;) {
            depth -= CountChar(current, '}');
            if (depth == 0)
                break;
            current = ReadCodeLine(file, status, comments, scratch, found);
            if (status < 0)
                break;
            depth += CountChar(current, '{');
        }
        decl.resize(brace);
        TrimInPlace(decl);
    } else {
        depth = 0;
    }
    depth -= CountChar(decl, '}');
    found = chars::Classify(decl);
    return decl;
}

void ReadClassBody(CLineReader& file, CFileObj* record, const CDocCommentIndex* docs,
                   size_t base) {
    int access = ACCESS_PRIVATE;
    int status = 0, depth = 0;
    std::string comments, buffer, scratch;
    uint32_t found = 0;
    size_t from = base + file.Position();
    std::string_view decl = ReadMember(file, status, depth, comments, buffer, scratch, found);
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
            if (found & chars::kColon) {
                size_t colon = FindSingleColon(decl);
                if (colon != std::string_view::npos)
                    decl = TrimView(decl.substr(0, colon));
            }
            decl = StripTrailingSpecifiers(decl);
            bool parens = (found & (chars::kOpenParen | chars::kCloseParen)) &&
                          (Contains(decl, "(") || Contains(decl, ")"));
            const size_t functions = record ? record->m_lstFunctions.size() : 0;
            const size_t variables = record ? record->m_lstVariables.size() : 0;
            AddMemberOfShape(record, decl, access, comments, found, parens);
            if (docs && record) {
                // The declaration's code starts after the blanks and comments that the
                // reading passed over; its last line is the one before where reading stopped.
                const size_t start = docs->CodeStartAfter(from);
                const size_t end = base + file.Position();
                if (record->m_lstFunctions.size() > functions)
                    record->m_lstFunctions.back()->m_strDocComment =
                        docs->CommentOf(start, end > 0 ? end - 1 : 0);
                else if (record->m_lstVariables.size() > variables)
                    record->m_lstVariables.back()->m_strDocComment =
                        docs->CommentOf(start, end > 0 ? end - 1 : 0);
            }
        }
        comments.clear();
        from = base + file.Position();
        decl = ReadMember(file, status, depth, comments, buffer, scratch, found);
        ReplaceCommentMarkers(comments);
    }
}

void AddVariable(CFileObj* record, std::string_view declIn, int access, std::string_view comment,
                 uint32_t found) {
    if (!record)
        return;
    std::string storage;
    std::string_view decl = found & chars::kTab ? WithoutTabs(declIn, storage) : declIn;
    bool isStatic = false;
    if (StartsWith(decl, "static")) {
        decl = TrimView(decl.substr(6));
        isStatic = true;
    }
    if ((found & chars::kComma) && decl.find(',') != std::string_view::npos)
        return;
    // An initialiser is not part of the type or the name.
    if (found & chars::kEquals) {
        size_t eq = FindAtDepthZero(decl, '=');
        if (eq != std::string_view::npos)
            decl = decl.substr(0, eq);
    }
    decl = TrimView(decl);
    if (EndsWith(decl, ";"))
        decl = TrimView(decl.substr(0, decl.size() - 1));
    std::string_view type, name;
    SplitTypeAndName(decl, type, name, false);
    if (EndsWith(name, ";"))
        name.remove_suffix(1);
    bool starred = false;
    std::string nameStorage;
    if (found & chars::kStar)
        name = UnstarName(name, starred, nameStorage);
    if (name.empty())
        return;
    auto v = std::make_unique<CVariableObj>();
    v->m_nAccess = access;
    v->m_strType.assign(type);
    if (starred)
        v->m_strType += " *";
    v->m_strPageName = record->MakeVariablePageName(name);
    v->m_strName.assign(name);
    v->m_strHeaderFile = record->m_strHeaderFile;
    v->m_strClassName = record->m_strClassName;
    v->m_strComment.assign(CleanComment(comment));
    v->m_strDeclaration.assign(declIn);
    v->m_bStatic = isStatic ? 1 : 0;
    if (record->m_lstVariables.empty())
        record->m_lstVariables.reserve(8); // skips the first few regrowths of most classes
    record->m_lstVariables.push_back(std::move(v));
}

void AddFunction(CFileObj* record, std::string_view declIn, int access, std::string_view comment,
                 uint32_t found) {
    if (!record)
        return;
    std::string storage;
    std::string_view decl = found & chars::kTab ? WithoutTabs(declIn, storage) : declIn;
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
    size_t close = FindLastChar(decl, ')');
    if (close != std::string_view::npos)
        decl = decl.substr(0, close);
    else if (EndsWith(decl, "const"))
        decl = TrimView(decl.substr(0, decl.size() - 5));
    size_t open = FindLastChar(decl, '(');
    std::string_view head = open == std::string_view::npos ? std::string_view() : decl.substr(0, open);
    std::string_view params = open == std::string_view::npos ? decl : decl.substr(open + 1);
    std::string_view returnType, name;
    SplitTypeAndName(TrimView(head), returnType, name, true);
    bool starred = false;
    std::string nameStorage;
    if (found & chars::kStar)
        name = UnstarName(name, starred, nameStorage);
    if (name.empty())
        return;
    auto f = std::make_unique<CMemberFunctionObj>();
    f->m_nAccess = access;
    f->m_strHeaderFile = record->m_strHeaderFile;
    f->m_strSourceFile = record->m_strSourceFile;
    f->m_strClassName = record->m_strClassName;
    f->m_strPageName = record->MakeFunctionPageName(name);
    f->m_strReturnType.assign(returnType);
    if (starred)
        f->m_strReturnType += " *";
    f->m_strName.assign(name);
    f->m_strComment.assign(CleanComment(comment));
    if (found & chars::kComma) {
        SplitParameters(params, f->m_lstParameters);
    } else if (std::string_view only = TrimView(params); !only.empty()) {
        f->m_lstParameters.emplace_back(only);
    }
    f->m_strDeclaration.assign(declIn);
    f->m_bVirtual = isVirtual ? 1 : 0;
    f->m_bStatic = isStatic ? 1 : 0;
    if (record->m_lstFunctions.empty())
        record->m_lstFunctions.reserve(8);
    record->m_lstFunctions.push_back(std::move(f));
}

void SplitParameters(std::string_view text, StringList& list) {
    // One pass: a comma splits only at depth 0, so each part starts at depth 0 as a fresh
    // search from it would.
    int depth = 0;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '<' || c == '(') {
            ++depth;
        } else if ((c == '>' || c == ')') && depth > 0) {
            --depth;
        } else if (c == ',' && depth == 0) {
            list.emplace_back(TrimView(text.substr(start, i - start)));
            start = i + 1;
        }
    }
    std::string_view last = TrimView(text.substr(start));
    if (!last.empty())
        list.emplace_back(last);
}

} // namespace tolvane

namespace tolvane {

std::string_view MemberDeclarationCore(std::string_view decl) {
    size_t colon = FindSingleColon(decl);
    if (colon != std::string_view::npos)
        decl = TrimView(decl.substr(0, colon));
    return StripTrailingSpecifiers(decl);
}

void AddMemberDeclaration(CFileObj* record, std::string_view decl, int& access,
                          std::string_view comments) {
    if (StartsWith(decl, "public")) {
        access = ACCESS_PUBLIC;
        return;
    }
    if (StartsWith(decl, "protected")) {
        access = ACCESS_PROTECTED;
        return;
    }
    if (StartsWith(decl, "private")) {
        access = ACCESS_PRIVATE;
        return;
    }
    if (StartsWith(decl, "#"))
        return;
    decl = MemberDeclarationCore(decl);
    const uint32_t found = chars::Classify(decl);
    bool parens = Contains(decl, "(") || Contains(decl, ")");
    AddMemberOfShape(record, decl, access, comments, found, parens);
}

} // namespace tolvane
