// The records of what a header declares outside classes, and the types a class declares.
// As for classes, only the header's own bytes become text, and an entity whose name a macro
// writes is left out.
#include "platform/FileUtil.h"
#include "platform/Text.h"
#include "scanner/HeaderScanner.h"
#include "scanner/clang/DeclarationText.h"
#include "scanner/clang/worker/CursorWalk.h"

namespace tolvane::clangscan {

namespace {

// True when the parent is a namespace, the translation unit or a linkage specification such as
// extern "C"; AddApiRecord uses it to keep only declarations that belong to no class.
bool IsNamespaceScope(CXCursor parent) {
    const CXCursorKind k = clang_getCursorKind(parent);
    return k == CXCursor_Namespace || k == CXCursor_TranslationUnit ||
           k == CXCursor_LinkageSpec;
}

// Where the body ("{") of the declaration starts, from its name on: the first brace outside
// parentheses and brackets; `end` when it has none.
size_t BodyStart(const std::string& t, size_t from, size_t end) {
    // Example: in "int f(char c = '{') {", the scan from "f" enters the parentheses, skips the
    // quoted '{', leaves at ')' and returns the final brace. Quotes are skipped only inside
    // parentheses or brackets.
    int depth = 0;
    for (size_t i = from; i < end; ++i) {
        const char c = t[i];
        if (c == '(' || c == '[')
            ++depth;
        else if ((c == ')' || c == ']') && depth > 0)
            --depth;
        else if (c == '{' && depth == 0)
            return i;
        else if ((c == '"' || c == '\'') && depth > 0) {
            for (++i; i < end && t[i] != c; ++i)
                if (t[i] == '\\')
                    ++i;
        }
    }
    return end;
}

// The words before a declaration's type that say how it is stored, not what it is.
std::string WithoutSpecifiers(std::string head) {
    // Repeats until a pass removes nothing, so "inline static int" loses "inline" on the first
    // pass and "static" on the next, leaving "int". The IsIdent check keeps words like "inlined_t"
    // whole.
    for (bool again = true; again;) {
        again = false;
        for (const char* word : {"static", "inline", "extern", "friend"}) {
            const size_t n = std::char_traits<char>::length(word);
            if (StartsWith(head, word) && (head.size() == n || !IsIdent(head[n]))) {
                head = Trim(std::string_view(head).substr(n));
                again = true;
            }
        }
    }
    return head;
}

// A template head ("template <typename T>") at the front of `text`, left out.
std::string WithoutTemplateHead(const std::string& text) {
    // Only the word "template" counts, not "templated". Angle brackets and parentheses are counted
    // to the closing '>', and the rest is stripped again, so stacked heads such as "template
    // <class T> template <class U> void f()" reduce to "void f()". Text with no closing '>' comes
    // back unchanged.
    if (!StartsWith(text, "template") || (text.size() > 8 && IsIdent(text[8])))
        return text;
    size_t i = SkipSpace(text, 8);
    if (i >= text.size() || text[i] != '<')
        return text;
    int depth = 0;
    for (; i < text.size(); ++i) {
        if (text[i] == '<' || text[i] == '(')
            ++depth;
        else if ((text[i] == '>' || text[i] == ')') && --depth == 0)
            break;
    }
    return i < text.size() ? WithoutTemplateHead(Trim(std::string_view(text).substr(i + 1)))
                           : text;
}

// clang places an alias template at its "using": the name follows it.
size_t PastUsing(const std::string& t, size_t at) {
    // Moves past "using" and the spaces after it only when "using" is a whole word followed by
    // more text; otherwise `at` is returned unchanged.
    if (at + 5 < t.size() && t.compare(at, 5, "using") == 0 && !IsIdent(t[at + 5]))
        return SkipSpace(t, at + 5);
    return at;
}

} // namespace

// Returns empty unless the cursor lies in this job's header and the text at its name offset spells
// the name. Template arguments are dropped for the check ("vector<int>" compares "vector"), and
// any operator compares just "operator". An identifier character right after the match means a
// longer word, so a name that a macro builds from other text fails the check and the entity is
// left out.
std::string CHeaderScan::WrittenName(CXCursor c) const {
    std::string name = Take(clang_getCursorSpelling(c));
    if (name.empty() || m_files.Of(clang_getCursorLocation(c)) != m_job)
        return std::string();
    const std::string& t = T();
    const size_t at = PastUsing(t, NameOffset(c));
    std::string_view bare = name;
    if (StartsWith(bare, "operator"))
        bare = "operator";
    bare = bare.substr(0, bare.find('<'));
    if (at >= t.size() || t.compare(at, bare.size(), bare) != 0 ||
        (at + bare.size() < t.size() && IsIdent(t[at + bare.size()]) && bare != "operator"))
        return std::string();
    return name;
}

bool CHeaderScan::DeclarationOf(CXCursor c, CFileOffsets& at, std::string& decl) const {
    // Fails when the offsets are unknown or empty, or when BringsOtherFile holds for the range's
    // text.
    if (!Offsets(c, at) || at.end <= at.start)
        return false;
    const std::string& t = T();
    if (BringsOtherFile(std::string_view(t).substr(at.start, at.end - at.start)))
        return false;
    const CXCursorKind k = clang_getCursorKind(c);
    size_t end = at.end;
    // Variables, typedefs and aliases keep their whole range. Functions, enums and the rest are
    // cut at their body, so "enum E { A };" gives "enum E".
    if (k != CXCursor_VarDecl && k != CXCursor_TypedefDecl && k != CXCursor_TypeAliasDecl &&
        k != CXCursor_TypeAliasTemplateDecl)
        end = BodyStart(t, std::max(NameOffset(c), at.start), at.end);
    decl = JoinedText(std::string_view(t).substr(at.start, end - at.start));
    // With no body cut off, a ';' right after the range is added, so "void f(int)" becomes "void
    // f(int);".
    if (end == at.end) {
        if (const size_t after = SkipSpace(t, at.end); after < t.size() && t[after] == ';')
            decl += ';';
    }
    return !decl.empty();
}

void CHeaderScan::FillEntity(CApiEntityObj& e, CXCursor c, const CFileOffsets& at,
                             const std::string& decl, const std::string& name,
                             const std::string& ns) const {
    e.m_strName = name;
    e.m_strQualifiedName = ns.empty() ? name : ns + "::" + name;
    e.m_strNamespace = ns;
    e.m_strDeclaration = decl;
    // The extension is replaced with ".h", so "widget.hpp" gives "widget.h"; a name without '.'
    // gets ".h" appended whole.
    std::string file = FileNameOf(m_job->path);
    e.m_strHeaderFile = file.substr(0, file.rfind('.')) + ".h";
    // The comments of the declaration's lines, its body's left out.
    const size_t last = BodyStart(T(), std::max(NameOffset(c), at.start), at.end);
    // Sets lastAt to the character before the body, clamped to at least at.start. With start 100,
    // a brace at 140 gives 139; with no body and end 160 it gives 159; with end equal to start it
    // gives start, covering one line.
    const size_t lastAt = std::max(std::min(last, at.end), at.start + 1) - 1;
    std::string comments =
        m_job->text->CommentsOfLines(m_job->text->LineOf(at.start), m_job->text->LineOf(lastAt));
    ReplaceCommentMarkers(comments);
    e.m_strComment = Trim(comments);
    if (m_job->docs)
        e.m_strDocComment = m_job->docs->CommentOf(at.start, lastAt);
}

void CHeaderScan::AddNamespaceRecord(CXCursor c, const std::string& qualified,
                                     const std::string& ns) {
    auto& list = m_job->records.m_apiRecords.m_lstNamespaces;
    // A namespace reopened in the same header keeps its first record; the check is a linear scan
    // of the header's list.
    for (const auto& n : list)
        if (n->m_strQualifiedName == qualified)
            return; // opened again in the same header
    CFileOffsets at;
    std::string decl;
    std::string name = WrittenName(c);
    if (name.empty() || !DeclarationOf(c, at, decl)) {
        // A library's macro that opens its namespace ("NLOHMANN_JSON_NAMESPACE_BEGIN"): the
        // namespace is still the library's, named as clang names it; its text is not taken.
        name = Take(clang_getCursorSpelling(c));
        // IsMemberName filters clang's spelling here because no written text backs the name.
        if (name.empty() || !IsMemberName(name) || !Offsets(c, at))
            return;
        decl = std::string(clang_Cursor_isInlineNamespace(c) ? "inline " : "") + "namespace " +
               name;
        // With end set to start, FillEntity takes the comments of the start line only.
        at.end = at.start;
    }
    auto record = std::make_unique<CNamespaceObj>();
    FillEntity(*record, c, at, decl, name, ns);
    record->m_strQualifiedName = qualified;
    // The record lists just its own header; records of the same namespace from several headers are
    // separate entries.
    record->m_lstHeaderFiles.push_back(record->m_strHeaderFile);
    list.push_back(std::move(record));
}

std::string CHeaderScan::HeadOf(CXCursor c, const CFileOffsets& at) const {
    // Empty when the name is not strictly after the start, such as a declaration that begins with
    // its name. Otherwise "static inline const char* name(" gives "const char*".
    const size_t nameAt = NameOffset(c);
    if (nameAt <= at.start || nameAt > at.end)
        return std::string();
    return WithoutSpecifiers(WithoutTemplateHead(
        JoinedText(std::string_view(T()).substr(at.start, nameAt - at.start))));
}

std::vector<CEnumeratorObj> CHeaderScan::EnumeratorsOf(CXCursor e) const {
    struct Ctx {
        const CHeaderScan* self;
        std::vector<CEnumeratorObj> list;
    } ctx{this, {}};
    // Visits direct children only (Continue, never Recurse), taking each enumerator whose name is
    // written in the header itself.
    clang_visitChildren(
        e,
        [](CXCursor c, CXCursor, CXClientData data) {
            auto* x = static_cast<Ctx*>(data);
            if (clang_getCursorKind(c) != CXCursor_EnumConstantDecl)
                return CXChildVisit_Continue;
            const CHeaderScan& self = *x->self;
            CFileOffsets at;
            const std::string name = self.WrittenName(c);
            if (name.empty() || !self.Offsets(c, at))
                return CXChildVisit_Continue;
            CEnumeratorObj v;
            v.m_strName = name;
            const std::string& t = self.T();
            const size_t after = NameOffset(c) + name.size();
            // The value is everything after '=' to the end of the enumerator's range, so "B = 1 <<
            // 3" gives "1 << 3"; an enumerator without '=' keeps an empty value.
            if (const size_t eq = SkipSpace(t, after); eq < at.end && t[eq] == '=')
                v.m_strValue = JoinedText(std::string_view(t).substr(eq + 1, at.end - eq - 1));
            const int line = self.m_job->text->LineOf(at.start);
            // Only the comments on the enumerator's first line are taken.
            std::string comments = self.m_job->text->CommentsOfLines(line, line);
            ReplaceCommentMarkers(comments);
            v.m_strComment = Trim(comments);
            if (self.m_job->docs)
                v.m_strDocComment = self.m_job->docs->CommentOf(at.start, at.end);
            x->list.push_back(std::move(v));
            return CXChildVisit_Continue;
        },
        &ctx);
    return ctx.list;
}

// What stands between the enum's name and its body after ":".
std::string CHeaderScan::UnderlyingTypeOf(CXCursor e, const CFileOffsets& at) const {
    const std::string& t = T();
    const size_t nameAt = std::max(NameOffset(e), at.start);
    const size_t body = BodyStart(t, nameAt, at.end);
    size_t colon = nameAt;
    // Skips the name's identifier characters, then spaces, and expects ':' before the body: "enum
    // class Color : uint8_t {" gives "uint8_t", and "enum E {" gives empty.
    while (colon < body && IsIdent(t[colon]))
        ++colon;
    colon = SkipSpace(t, colon);
    if (colon >= body || t[colon] != ':')
        return std::string();
    return JoinedText(std::string_view(t).substr(colon + 1, body - colon - 1));
}

// "using A = TYPE;" gives TYPE; "typedef TYPE A;" gives TYPE when the name ends it, else
// clang's reading of it (a pointer to function, an array).
std::string CHeaderScan::AliasedTypeOf(CXCursor c, const CFileOffsets& at,
                                       const std::string& name) const {
    const std::string& t = T();
    const size_t nameAt = PastUsing(t, NameOffset(c));
    // For a using alias, the text after '=' is the type, and there is none without it.
    if (clang_getCursorKind(c) != CXCursor_TypedefDecl) {
        size_t eq = SkipSpace(t, nameAt + name.size());
        if (eq < at.end && t[eq] == '=')
            return JoinedText(std::string_view(t).substr(eq + 1, at.end - eq - 1));
        return std::string();
    }
    // The written head is used only when nothing but spaces follows the name before the range
    // ends: "typedef unsigned long size_type" gives "unsigned long". "typedef void (*fn)(int)"
    // falls through to clang's spelling of the underlying type.
    if (nameAt > at.start && SkipSpace(t, nameAt + name.size()) >= at.end) {
        std::string head = JoinedText(std::string_view(t).substr(at.start, nameAt - at.start));
        if (StartsWith(head, "typedef") && head.size() > 7 && !IsIdent(head[7]))
            return Trim(std::string_view(head).substr(7));
    }
    return Take(clang_getTypeSpelling(clang_getTypedefDeclUnderlyingType(c)));
}

bool CHeaderScan::AddApiRecord(CXCursor c, CXCursorKind k, const std::string& ns) {
    if (k != CXCursor_FunctionDecl && k != CXCursor_FunctionTemplate && k != CXCursor_EnumDecl &&
        k != CXCursor_TypedefDecl && k != CXCursor_TypeAliasDecl &&
        k != CXCursor_TypeAliasTemplateDecl && k != CXCursor_VarDecl)
        return false;
    // A definition of a class's member outside it is the class's.
    if (!IsNamespaceScope(clang_getCursorSemanticParent(c)))
        return false;
    // A forward-declared enum gives no record; only its definition does.
    if (k == CXCursor_EnumDecl && !clang_isCursorDefinition(c))
        return false;
    if (k == CXCursor_EnumDecl && clang_Cursor_isAnonymous(c))
        return AddUnnamedEnum(c, ns);
    const std::string name = WrittenName(c);
    CFileOffsets at;
    std::string decl;
    if (name.empty() || !DeclarationOf(c, at, decl))
        return false;
    // A function a macro declares from a name passed to it ("MAKE(name)"): no "(" follows
    // the name as written.
    if ((k == CXCursor_FunctionDecl || k == CXCursor_FunctionTemplate) &&
        !StartsWith(name, "operator")) {
        const std::string& t = T();
        const size_t after = SkipSpace(t, NameOffset(c) + name.size());
        // A name not followed by '(' or '<' was not written as this function's declarator;
        // operators are exempt because their name is followed by the operator symbol.
        if (after >= t.size() || (t[after] != '(' && t[after] != '<'))
            return false;
    }
    // A name written qualified ("X::f(", "base_sink<Mutex>::base_sink(") defines what is
    // declared elsewhere: a class's member whose class clang has not read, or a function of a
    // namespace defined outside it. Its declaration gives the record.
    if (k == CXCursor_FunctionDecl || k == CXCursor_FunctionTemplate) {
        const std::string& t = T();
        size_t before = NameOffset(c);
        // Walks back over whitespace from the name, so "X :: f" is caught as well as "X::f".
        while (before > at.start && (t[before - 1] == ' ' || t[before - 1] == '\t' ||
                                     t[before - 1] == '\n' || t[before - 1] == '\r'))
            --before;
        if (before >= at.start + 2 && t[before - 1] == ':' && t[before - 2] == ':')
            return false;
    }
    // A function declared, then defined, is one function.
    if (std::string usr = Take(clang_getCursorUSR(c)); !usr.empty() && !m_recorded.insert(usr).second)
        return true;
    CApiRecords& api = m_job->records.m_apiRecords;
    switch (k) {
    case CXCursor_FunctionDecl:
    case CXCursor_FunctionTemplate: {
        auto f = std::make_unique<CFunctionObj>();
        FillEntity(*f, c, at, decl, name, ns);
        // HeadOf strips template heads and storage words, leaving the return type.
        f->m_strReturnType = HeadOf(c, at);
        // A template's parameters are its children; clang gives no arguments for it.
        struct Ctx {
            const CHeaderScan* self;
            StringList* list;
        } ctx{this, &f->m_lstParameters};
        clang_visitChildren(
            c,
            [](CXCursor p, CXCursor, CXClientData data) {
                auto* x = static_cast<Ctx*>(data);
                CFileOffsets at;
                // Each parameter is taken as written, default argument included, from its ParmDecl
                // child's own range.
                if (clang_getCursorKind(p) == CXCursor_ParmDecl && x->self->Offsets(p, at))
                    x->list->push_back(JoinedText(
                        std::string_view(x->self->T()).substr(at.start, at.end - at.start)));
                return CXChildVisit_Continue;
            },
            &ctx);
        f->m_strPageName = name;
        api.m_lstFunctions.push_back(std::move(f));
        break;
    }
    case CXCursor_EnumDecl: {
        auto e = std::make_unique<CEnumObj>();
        FillEntity(*e, c, at, decl, name, ns);
        e->m_bScoped = clang_EnumDecl_isScoped(c) ? 1 : 0;
        e->m_strUnderlyingType = UnderlyingTypeOf(c, at);
        e->m_lstEnumerators = EnumeratorsOf(c);
        api.m_lstEnums.push_back(std::move(e));
        break;
    }
    case CXCursor_VarDecl: {
        auto v = std::make_unique<CNamespaceVariableObj>();
        FillEntity(*v, c, at, decl, name, ns);
        v->m_strType = HeadOf(c, at);
        // Falls back to clang's spelling when no head is written before the name.
        if (v->m_strType.empty())
            v->m_strType = Take(clang_getTypeSpelling(clang_getCursorType(c)));
        // HeadOf keeps "constexpr", so ContainsWord finds it even where clang's type is not
        // const-qualified.
        v->m_bConstant = clang_isConstQualifiedType(clang_getCursorType(c)) ||
                                 ContainsWord(v->m_strType, "constexpr")
                             ? 1
                             : 0;
        api.m_lstVariables.push_back(std::move(v));
        break;
    }
    // Only typedefs, type aliases and alias templates reach here, given the kinds accepted at the
    // top.
    default: {
        auto a = std::make_unique<CTypeAliasObj>();
        FillEntity(*a, c, at, decl, name, ns);
        a->m_strType = AliasedTypeOf(c, at, name);
        a->m_bTypedef = k == CXCursor_TypedefDecl ? 1 : 0;
        a->m_bTemplate = k == CXCursor_TypeAliasTemplateDecl ? 1 : 0;
        api.m_lstTypeAliases.push_back(std::move(a));
        break;
    }
    }
    return true;
}

// An unnamed enum names no type: its enumerators are constants of the namespace.
bool CHeaderScan::AddUnnamedEnum(CXCursor c, const std::string& ns) {
    // Fails, adding nothing, when the enum's declaration text cannot be taken.
    CFileOffsets at;
    std::string decl;
    if (!DeclarationOf(c, at, decl))
        return false;
    std::string file = FileNameOf(m_job->path);
    file = file.substr(0, file.rfind('.')) + ".h";
    // Each enumerator becomes a constant of the namespace, with the declaration made up from it: A
    // = 1 gives "enum { A = 1 };".
    for (CEnumeratorObj& e : EnumeratorsOf(c)) {
        auto v = std::make_unique<CNamespaceVariableObj>();
        v->m_strName = e.m_strName;
        v->m_strQualifiedName = ns.empty() ? e.m_strName : ns + "::" + e.m_strName;
        v->m_strNamespace = ns;
        v->m_strDeclaration =
            "enum { " + e.m_strName + (e.m_strValue.empty() ? "" : " = " + e.m_strValue) + " };";
        v->m_strHeaderFile = file;
        v->m_strComment = std::move(e.m_strComment);
        v->m_strDocComment = std::move(e.m_strDocComment);
        v->m_strType = "enum";
        v->m_bConstant = 1;
        m_job->records.m_apiRecords.m_lstVariables.push_back(std::move(v));
    }
    return true;
}

void CHeaderScan::AddMemberType(CFileObj* record, const CChild& child, int access) {
    const CXCursor c = child.cursor;
    const CXCursorKind k = child.kind;
    const bool alias = k == CXCursor_TypedefDecl || k == CXCursor_TypeAliasDecl ||
                       k == CXCursor_TypeAliasTemplateDecl;
    // Aliases are always taken; classes, structs, unions and enums only when this is their
    // definition.
    if (!alias && !clang_isCursorDefinition(c))
        return; // a forward declaration
    std::string name = WrittenName(c);
    CFileOffsets at;
    std::string decl;
    if (name.empty() || !DeclarationOf(c, at, decl))
        return;
    auto type = std::make_unique<CMemberTypeObj>();
    // A class template is mapped to the kind of class it declares, so a struct template is
    // recorded as Struct; anything not matched becomes Class.
    const CXCursorKind shape = k == CXCursor_ClassTemplate ? clang_getTemplateCursorKind(c) : k;
    type->m_nKind = alias                        ? MemberTypeKind::Alias
                    : shape == CXCursor_EnumDecl  ? MemberTypeKind::Enum
                    : shape == CXCursor_UnionDecl ? MemberTypeKind::Union
                    : shape == CXCursor_StructDecl ? MemberTypeKind::Struct
                                                   : MemberTypeKind::Class;
    type->m_nAccess = access;
    type->m_strName = name;
    type->m_strClassName = record->m_strClassName;
    type->m_strDeclaration = decl;
    type->m_strHeaderFile = record->m_strHeaderFile;
    CApiEntityObj texts;
    // Filled only for the comments it finds; the namespace is left empty because the type's place
    // is given by its class.
    FillEntity(texts, c, at, decl, name, std::string());
    type->m_strComment = std::move(texts.m_strComment);
    type->m_strDocComment = std::move(texts.m_strDocComment);
    if (alias)
        type->m_strType = AliasedTypeOf(c, at, name);
    else if (shape == CXCursor_EnumDecl)
        type->m_lstEnumerators = EnumeratorsOf(c);
    record->m_lstTypes.push_back(std::move(type));
}

} // namespace tolvane::clangscan
