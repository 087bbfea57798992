/*
 * Walks the clang cursor tree of one parsed unit and turns each declaration into the project's
 * records, filing each under the header (job) whose file it starts in. ScanTogether builds
 * CHeaderScan after the diagnostics were read, so each job's problems already hold its own
 * "LINE:COL: message" errors, which Enter turns into error lines. Run visits namespaces, classes
 * and other declarations first, then adds each header's macros from its own text. For a class,
 * clang's children give the members, and the body lines no child covers but an error marks go to
 * the textual rules (AddMemberDeclaration), in header order. m_job is the current header: Enter
 * switches it and forgets the previous one's text, so every method that reads a header's bytes
 * needs Enter called for that header first.
 */
#include "scanner/clang/worker/CursorWalk.h"

#include <algorithm>
#include <cstdlib>

#include "platform/FileUtil.h"
#include "platform/Text.h"
#include "scanner/CharClass.h"
#include "scanner/HeaderScanner.h"
#include "scanner/clang/DeclarationText.h"
#include "scanner/clang/MacroDefinitions.h"

namespace tolvane::clangscan {

namespace {

// Maps clang's access to the project's codes; anything not public or protected, an invalid
// specifier included, counts as private.
int AccessCode(CX_CXXAccessSpecifier a) {
    return a == CX_CXXPublic      ? ACCESS_PUBLIC
           : a == CX_CXXProtected ? ACCESS_PROTECTED
                                  : ACCESS_PRIVATE;
}

} // namespace

// Declarations first, then macros for every header the parse found a file for; a header without a
// file gets no macro records.
void CHeaderScan::Run() {
    VisitScope(clang_getTranslationUnitCursor(m_tu), std::string());
    for (CHeaderJob* job : m_files.Jobs())
        if (m_files.FileOf(*job)) {
            Enter(job);
            AddMacroRecords();
        }
    // Enter forgets a header's text only when it switches away from it, so the last header entered
    // is forgotten here.
    if (m_job)
        m_job->text->Forget();
}

// The header's macros, from its own bytes (the parse expands them and keeps no trace).
void CHeaderScan::AddMacroRecords() {
    const std::string& t = T();
    std::string file = FileNameOf(m_job->path);
    // The record always names a ".h" file: "api.hpp" becomes "api.h", and a name without a dot
    // keeps its whole text ("config" becomes "config.h", since rfind gives npos).
    file = file.substr(0, file.rfind('.')) + ".h";
    for (CMacroDefinition& m : MacroDefinitionsOf(t)) {
        auto record = std::make_unique<CMacroObj>();
        record->m_strName = m.name;
        record->m_strQualifiedName = m.name;
        record->m_strDeclaration = std::move(m.declaration);
        record->m_strHeaderFile = file;
        // Only the comments on the macro's own line (LineOf counts from 0) become its comment.
        const int line = m_job->text->LineOf(m.at);
        std::string comments = m_job->text->CommentsOfLines(line, line);
        ReplaceCommentMarkers(comments);
        record->m_strComment = Trim(comments);
        if (m_job->docs)
            record->m_strDocComment = m_job->docs->CommentOf(m.at, m.at);
        record->m_bFunctionLike = m.functionLike ? 1 : 0;
        record->m_lstParameters = std::move(m.parameters);
        record->m_strDefinition = std::move(m.definition);
        m_job->records.m_apiRecords.m_lstMacros.push_back(std::move(record));
    }
}

// Byte offsets of the cursor's extent in the job's file; false when the extent starts in another
// file or its end lies before its start or past the header's text.
bool CHeaderScan::Offsets(CXCursor c, CFileOffsets& o, const CHeaderJob& job) const {
    CXSourceRange r = clang_getCursorExtent(c);
    CXSourceLocation s = clang_getRangeStart(r);
    CXFile file = nullptr;
    clang_getFileLocation(s, &file, nullptr, nullptr, nullptr);
    if (!file || !clang_File_isEqual(file, m_files.FileOf(job)))
        return false;
    unsigned a = 0, b = 0;
    clang_getFileLocation(s, nullptr, nullptr, nullptr, &a);
    clang_getFileLocation(clang_getRangeEnd(r), nullptr, nullptr, nullptr, &b);
    // An end offset out of range belongs to other bytes (for instance an extent that ends in
    // another file), so such an extent is rejected rather than used to slice the text.
    if (b < a || b > job.text->Text().size())
        return false;
    o.start = a;
    o.end = b;
    return true;
}

// For a declaration the cursor location is its name, so this is where the name starts; it stays 0
// if clang gives no file offset.
size_t CHeaderScan::NameOffset(CXCursor c) {
    unsigned off = 0;
    clang_getFileLocation(clang_getCursorLocation(c), nullptr, nullptr, nullptr, &off);
    return off;
}

// A full specialisation is a plain class or struct declaration to clang, so these four kinds cover
// every class shape; unions are not among them.
bool CHeaderScan::IsClassKind(CXCursorKind k) {
    return k == CXCursor_ClassDecl || k == CXCursor_StructDecl || k == CXCursor_ClassTemplate ||
           k == CXCursor_ClassTemplatePartialSpecialization;
}

// The name a class's record gets: a specialisation keeps its template arguments as written
// ("QList<T *>"), so it does not take the place of its template's page.
std::string CHeaderScan::RecordName(CXCursor cls) const {
    std::string name = Take(clang_getCursorSpelling(cls));
    // Everything from the first '<' on is cut, so a class that specialises no template keeps its
    // bare spelling.
    name = Trim(name.substr(0, name.find('<')));
    if (clang_Cursor_isNull(clang_getSpecializedCursorTemplate(cls)))
        return name;
    // For a specialisation, the arguments are read from the header text right after the name, but
    // only when the name is really written at that spot.
    CFileOffsets at;
    if (const CHeaderJob* job = m_files.Of(clang_getCursorLocation(cls));
        job && job->text && Offsets(cls, at, *job)) {
        const std::string& t = job->text->Text();
        const size_t nameAt = std::max(NameOffset(cls), at.start);
        if (t.compare(nameAt, name.size(), name) == 0)
            if (std::string args = WrittenArguments(t, nameAt + name.size(), at.end); !args.empty())
                return name + ShortArguments(args);
    }
    // Fallback: clang's display name with its argument list shortened, e.g. a display name
    // "QList<T *>" becomes "QList" plus ShortArguments("<T *>").
    std::string shown = Trim(Take(clang_getCursorDisplayName(cls)));
    const size_t angle = shown.find('<');
    return angle == std::string::npos
               ? shown
               : shown.substr(0, angle) + ShortArguments(shown.substr(angle));
}

// "Outer::" for a nested class defined outside its class ("class COuter::CInner {").
std::string CHeaderScan::OuterOf(CXCursor cls) const {
    // Builds the outermost class first: for C in B in A, the loop sees B ("B") and then A
    // ("A::B"), stopping at the first parent that is no class.
    std::string outer;
    for (CXCursor p = clang_getCursorSemanticParent(cls); IsClassKind(clang_getCursorKind(p));
         p = clang_getCursorSemanticParent(p))
        outer = RecordName(p) + (outer.empty() ? "" : "::" + outer);
    return outer;
}

// Each direct child goes to VisitDeclaration under the scope's namespace; nesting continues only
// where VisitDeclaration calls back here.
void CHeaderScan::VisitScope(CXCursor scope, const std::string& ns) {
    struct Ctx {
        CHeaderScan* self;
        const std::string* ns;
    } ctx{this, &ns};
    clang_visitChildren(
        scope,
        [](CXCursor c, CXCursor, CXClientData data) {
            auto* x = static_cast<Ctx*>(data);
            x->self->VisitDeclaration(c, *x->ns);
            return CXChildVisit_Continue;
        },
        &ctx);
}

void CHeaderScan::Enter(CHeaderJob* job) {
    // Entering the same header again keeps its text and error lines.
    if (m_job == job)
        return;
    if (m_job)
        m_job->text->Forget();
    m_job = job;
    // The lines of the header's own errors ("LINE:COL: message"), from 0.
    m_errorLines.clear();
    for (const std::string& p : job->out.problems)
        if (!p.empty() && p[0] >= '0' && p[0] <= '9')
            m_errorLines.push_back(std::atoi(p.c_str()) - 1);
    // Sorted so that GapsOf can find the first error at or after a line with lower_bound.
    std::sort(m_errorLines.begin(), m_errorLines.end());
}

void CHeaderScan::VisitDeclaration(CXCursor c, const std::string& ns) {
    const CXSourceRange extent = clang_getCursorExtent(c);
    CXFile first = nullptr, last = nullptr;
    unsigned start = 0, end = 0;
    clang_getFileLocation(clang_getRangeStart(extent), &first, nullptr, nullptr, &start);
    CHeaderJob* job = m_files.Of(first);
    // A declaration that starts in a file no job owns is skipped together with everything inside
    // it.
    if (!job)
        return;
    clang_getFileLocation(clang_getRangeEnd(extent), &last, nullptr, nullptr, &end);
    if (!clang_File_isEqual(first, last))
        return; // not a declaration of the header alone
    CXCursorKind k = clang_getCursorKind(c);
    if (k == CXCursor_Namespace) {
        std::string name = Take(clang_getCursorSpelling(c));
        // An inline namespace is how a library versions itself: C++ names its entities
        // without it ("fmt::format_to", not "fmt::v9::format_to").
        const std::string inner =
            name.empty() || clang_Cursor_isInlineNamespace(c) ? ns
            : ns.empty()                                      ? name
                                                              : ns + "::" + name;
        if (!name.empty()) {
            Enter(job);
            AddNamespaceRecord(c, ns.empty() ? name : ns + "::" + name, ns);
        }
        VisitScope(c, inner);
        return;
    }
    // extern "C" blocks and unexposed declarations add no scope: their children are read as if
    // they stood in the enclosing namespace.
    if (k == CXCursor_LinkageSpec || k == CXCursor_UnexposedDecl) {
        VisitScope(c, ns);
        return;
    }
    if (IsClassKind(k)) {
        // A class clang could not make out is left to the textual rules.
        const size_t before = job->records.m_lstClasses.size();
        Enter(job);
        ScanClass(c, OuterOf(c), ns);
        // Without a record the class's range is not marked as read, so the textual rules read it.
        if (job->records.m_lstClasses.size() == before)
            return;
    } else {
        Enter(job);
        AddApiRecord(c, k, ns);
    }
    // Ranges clang read are recorded only when non-empty.
    if (end > start)
        job->out.read.emplace_back(start, end);
}

void CHeaderScan::ScanClass(CXCursor cls, const std::string& outer, const std::string& ns) {
    // Only named definitions are scanned; a class template whose template kind is a union is
    // dropped by the shape check below.
    if (!clang_isCursorDefinition(cls) || clang_Cursor_isAnonymous(cls))
        return;
    CXCursorKind kind = clang_getCursorKind(cls);
    CXCursorKind shape = kind == CXCursor_ClassDecl || kind == CXCursor_StructDecl
                             ? kind
                             : clang_getTemplateCursorKind(cls);
    if (shape != CXCursor_ClassDecl && shape != CXCursor_StructDecl)
        return;
    // Order matters: offsets, then name, braces, the written-here check, and only then a record,
    // so nothing is added for a class whose body cannot be found.
    CClassPlace place;
    if (!Offsets(cls, place.at))
        return;
    std::string name = RecordName(cls);
    if (name.empty() || name.substr(0, name.find('<')).find(' ') != std::string::npos)
        return; // unnamed
    if (!PlaceOf(cls, place))
        return;
    if (!WrittenHere(cls, place, name))
        return;
    CFileObj* record = AddClassRecord(place, name, outer, ns);
    if (!record)
        return;
    const std::vector<CChild> children = ChildrenOf(cls, place);
    // Lines of the body that no declaration clang read covers (macro calls, lines clang
    // could not parse, lines of inactive #if branches) are read by the textual rules.
    const std::vector<CGap> gaps = GapsOf(children, place);
    // The default access before any label: public for a struct, private for a class.
    int access = shape == CXCursor_StructDecl ? ACCESS_PUBLIC : ACCESS_PRIVATE;
    std::vector<CXCursor> nested;
    size_t gi = 0;
    // Before each child, the gaps that start ahead of it are read, so textual declarations and
    // clang's members keep the header's order and share the current access.
    for (const CChild& child : children) {
        ReadGaps(gaps, gi, child.at.start, record, access);
        if (child.label)
            access = child.access;
        else if (child.member)
            AddMember(record, child, access);
        else if (child.type)
            AddMemberType(record, child, access);
        if (IsClassKind(child.kind))
            nested.push_back(child.cursor);
    }
    // The gaps after the last child, up to the closing brace.
    ReadGaps(gaps, gi, place.close, record, access);
    // Nested classes are scanned after all of this class's members, named with this class's name
    // as their outer part.
    for (const CXCursor& inner : nested)
        ScanClass(inner, record->m_strClassName, ns);
}

// Only the header's own bytes become page text: a class whose name stands in another file,
// or whose head reads one, is left out with a note.
bool CHeaderScan::WrittenHere(CXCursor cls, const CClassPlace& place, const std::string& name) {
    const char* why = nullptr;
    // The note names the class only when its name is written in this header.
    if (m_files.Of(clang_getCursorLocation(cls)) != m_job)
        why = "its name is not written in this header";
    else if (BringsOtherFile(
                 std::string_view(T()).substr(place.at.start, place.brace - place.at.start)))
        why = "its head includes another file";
    if (why)
        m_job->out.notes.push_back(
            "line " + std::to_string(m_job->text->LineOf(place.at.start) + 1) + ": the class " +
            (m_files.Of(clang_getCursorLocation(cls)) == m_job ? name + " " : std::string()) +
            "is left out: " + why);
    return !why;
}

// The body: the first "{" after the name, up to the "}" that ends the extent.
bool CHeaderScan::PlaceOf(CXCursor cls, CClassPlace& place) const {
    const std::string& t = T();
    const CFileOffsets& at = place.at;
    // The name may lie before the extent's start (e.g. within a macro's expansion), so the search
    // starts at whichever comes later.
    place.nameAt = std::max(NameOffset(cls), at.start);
    size_t brace = place.nameAt;
    // Advances one character at a time from the name, skipping space, until the first '{' inside
    // the extent.
    while (brace < at.end) {
        brace = SkipSpace(t, brace);
        if (brace >= at.end || t[brace] == '{')
            break;
        ++brace;
    }
    if (brace >= at.end)
        return false;
    // Scans back from the extent's end to the last '}': at.end is the offset just past the closing
    // brace, so close - 1 is the brace itself.
    size_t close = at.end;
    while (close > brace && t[close - 1] != '}')
        --close;
    if (close <= brace)
        return false;
    place.brace = brace;
    place.close = close - 1; // at the "}"
    return true;
}

// The keyword's line starts the head; the class comment is what the lines after it, up to
// the brace's line, collect.
CFileObj* CHeaderScan::AddClassRecord(const CClassPlace& place, const std::string& name,
                                      const std::string& outer, const std::string& ns) {
    const std::string& t = T();
    const CFileOffsets& at = place.at;
    size_t keyword = at.start;
    // For each keyword, the last standalone match at or before the name within the extent; a match
    // inside a word such as "subclass" or "structure" is skipped.
    for (const char* kw : {"class", "struct"}) {
        size_t p = t.rfind(kw, place.nameAt);
        while (p != std::string::npos && p >= at.start &&
               ((p > 0 && IsIdent(t[p - 1])) || IsIdent(t[p + std::char_traits<char>::length(kw)])))
            p = p == 0 ? std::string::npos : t.rfind(kw, p - 1);
        if (p != std::string::npos && p >= at.start)
            keyword = std::max(keyword, p);
    }
    const int keywordLine = m_job->text->LineOf(keyword);
    const int braceLine = m_job->text->LineOf(place.brace);
    std::string comments = braceLine > keywordLine
                               ? m_job->text->CommentsOfLines(keywordLine + 1, braceLine)
                               : std::string();
    std::string head = JoinedText(std::string_view(t).substr(at.start, place.brace - at.start));
    CFileObj* record = CreateClassRecord(m_job->records, head, m_job->path, comments);
    if (!record)
        return nullptr;
    // The doc comment covers the text from the extent's start up to the keyword.
    if (m_job->docs)
        record->m_strDocComment = m_job->docs->CommentOf(at.start, keyword);
    record->m_strClassName = outer.empty() ? name : outer + "::" + name;
    record->m_strNamespace = ns;
    // Base lists as C++ writes them: the textual rules' "$" for "::" is for their own use.
    for (std::string& base : record->m_lstBaseClasses)
        base = ReplaceAll(base, "$", "::");
    // out.namespaces and out.starts are indexed like m_lstClasses: both are sized to the class
    // count and the last slot gets this class's values.
    m_job->out.namespaces.resize(m_job->records.m_lstClasses.size());
    m_job->out.namespaces.back() = ns;
    m_job->out.starts.resize(m_job->records.m_lstClasses.size());
    m_job->out.starts.back() = at.start;
    return record;
}

// The direct children, in the header's order.
std::vector<CHeaderScan::CChild> CHeaderScan::ChildrenOf(CXCursor cls, const CClassPlace& place) {
    struct Ctx {
        CHeaderScan* self;
        std::vector<CChild>* children;
        const CClassPlace* place;
    };
    std::vector<CChild> children;
    Ctx ctx{this, &children, &place};
    clang_visitChildren(
        cls,
        [](CXCursor c, CXCursor, CXClientData data) {
            auto* x = static_cast<Ctx*>(data);
            CChild child{c, clang_getCursorKind(c), {}, 0, false, false, false, 0};
            // Children outside the braces (template parameters, base specifiers) or without
            // offsets in this header are left out.
            if (!x->self->Offsets(c, child.at) || child.at.start <= x->place->brace ||
                child.at.start >= x->place->close)
                return CXChildVisit_Continue;
            if (x->self->ReadChild(child, x->place->close))
                x->children->push_back(child);
            return CXChildVisit_Continue;
        },
        &ctx);
    // Sorted by start offset; children that start at the same offset keep clang's order.
    std::stable_sort(children.begin(), children.end(),
                     [](const CChild& a, const CChild& b) { return a.at.start < b.at.start; });
    return children;
}

// What a child is; false for a member a macro declares.
bool CHeaderScan::ReadChild(CChild& child, size_t close) const {
    const std::string& t = T();
    std::string_view written(t.data() + child.at.start, child.at.end - child.at.start);
    switch (child.kind) {
    case CXCursor_CXXAccessSpecifier:
        child.label = true;
        child.access = AccessCode(clang_getCXXAccessSpecifier(child.cursor));
        // A label a macro wrote still switches the access; its text is the macro's, which
        // the textual rules read as they always did.
        if (!(StartsWith(written, "public") || StartsWith(written, "protected") ||
              StartsWith(written, "private")))
            child.at.end = child.at.start;
        break;
    case CXCursor_CXXMethod:
    case CXCursor_Constructor:
    case CXCursor_Destructor:
    case CXCursor_ConversionFunction:
    case CXCursor_FunctionTemplate:
    case CXCursor_FieldDecl:
    case CXCursor_VarDecl: {
        std::string name = Take(clang_getCursorSpelling(child.cursor));
        std::string_view bare = name;
        // The name must stand as a word in the written text: an operator name such as "operator=="
        // is looked for as "operator", and a destructor "~X" as "X".
        if (StartsWith(bare, "operator"))
            bare = "operator";
        else if (StartsWith(bare, "~"))
            bare.remove_prefix(1);
        // A member a macro declares is no member of the list: what the header writes there
        // is the macro's invocation, and it stays covered, so no rule reads it as one.
        child.member = !name.empty() && ContainsWord(written, bare);
        break;
    }
    case CXCursor_TypedefDecl:
    case CXCursor_TypeAliasDecl:
    case CXCursor_TypeAliasTemplateDecl:
    case CXCursor_EnumDecl:
    case CXCursor_UnionDecl:
    case CXCursor_ClassDecl:
    case CXCursor_StructDecl:
    case CXCursor_ClassTemplate: {
        std::string name = Take(clang_getCursorSpelling(child.cursor));
        // A nested type counts only when named, not anonymous, and its name, cut at '<', is
        // written in its extent.
        child.type = !name.empty() && !clang_Cursor_isAnonymous(child.cursor) &&
                     ContainsWord(written, name.substr(0, name.find('<')));
        break;
    }
    default:
        break;
    }
    // Every child is kept; the cover runs past the extent to the declaration's end
    // (ExtendDeclaration, bounded by the closing brace), and an empty extent covers nothing.
    child.coverEnd =
        child.at.end == child.at.start ? child.at.end : ExtendDeclaration(t, child.at.end, close);
    return true;
}

std::vector<CHeaderScan::CGap> CHeaderScan::GapsOf(const std::vector<CChild>& children,
                                                   const CClassPlace& place) const {
    // Spans merge when a child starts inside the previous span: (10,20) and (15,30) give (10,30).
    std::vector<std::pair<size_t, size_t>> covered; // merged, in order
    for (const CChild& child : children) {
        if (child.coverEnd <= child.at.start)
            continue;
        if (!covered.empty() && child.at.start <= covered.back().second)
            covered.back().second = std::max(covered.back().second, child.coverEnd);
        else
            covered.emplace_back(child.at.start, child.coverEnd);
    }
    std::vector<CGap> gaps;
    const auto& lines = m_job->text->Lines();
    // The first line whose code starts after the opening brace.
    auto it = std::lower_bound(lines.begin(), lines.end(), place.brace + 1,
                               [](const CCodeLine& l, size_t off) { return l.m_nCodeStart < off; });
    size_t ci = 0;
    // A line clang read without an error is no declaration (an attribute or a macro that
    // expands to nothing, a statement of a body clang left out with its function's, a
    // preprocessor line): only runs of lines no declaration covers that hold an error, the
    // lines clang's recovery passed over, go to the textual rules.
    size_t runStart = 0;
    bool runHasError = false;
    // Uncovered lines are collected in runs; a run with no error line is dropped again by cutting
    // the list back to where the run began.
    auto endRun = [&] {
        if (!runHasError)
            gaps.resize(runStart);
        runStart = gaps.size();
        runHasError = false;
    };
    // A line that overlaps a covered span ends the current run; the others join it.
    for (; it != lines.end() && it->m_nCodeStart < place.close; ++it) {
        while (ci < covered.size() && covered[ci].second <= it->m_nCodeStart)
            ++ci;
        if (ci < covered.size() && covered[ci].first < it->m_nEnd) {
            endRun();
            continue;
        }
        const int first = m_job->text->LineOf(it->m_nCodeStart);
        // A line entry may span several lines, so its first and last line are both checked against
        // the error lines; max keeps an empty entry at one line.
        const int last = m_job->text->LineOf(std::max(it->m_nEnd, it->m_nCodeStart + 1) - 1);
        const auto error = std::lower_bound(m_errorLines.begin(), m_errorLines.end(), first);
        runHasError = runHasError || (error != m_errorLines.end() && *error <= last);
        gaps.push_back({it->m_nCodeStart, &*it});
    }
    endRun();
    return gaps;
}

void CHeaderScan::ReadGaps(const std::vector<CGap>& gaps, size_t& gi, size_t until,
                           CFileObj* record, int& access) const {
    // Consumes the gaps before `until`, advancing gi, which ScanClass carries between calls.
    while (gi < gaps.size() && gaps[gi].at < until) {
        // A declaration the textual rules would join over several lines.
        const size_t gapStart = gaps[gi].at;
        std::string decl(gaps[gi].line->m_strCode);
        std::string comments(gaps[gi].line->m_strComments);
        ++gi;
        // A line ending in "," or "(" continues: later gap lines are joined until one holds ")" or
        // ";".
        if (EndsWith(decl, ",") || EndsWith(decl, "(")) {
            while (gi < gaps.size() && gaps[gi].at < until) {
                const CCodeLine& next = *gaps[gi++].line;
                decl += next.m_strCode;
                comments += next.m_strComments;
                if (Contains(next.m_strCode, ")") || Contains(next.m_strCode, ";"))
                    break;
            }
        }
        // An inline body is skipped by brace depth and only the text before '{' is kept: "void f()
        // {", "x();", "}" gives "void f()", with the comments of all three lines.
        if (size_t b = decl.find('{'); b != std::string::npos) {
            int depth = CountChar(decl, '{') - CountChar(decl, '}');
            while (depth > 0 && gi < gaps.size() && gaps[gi].at < until) {
                const CCodeLine& next = *gaps[gi++].line;
                comments += next.m_strComments;
                depth += CountChar(next.m_strCode, '{') - CountChar(next.m_strCode, '}');
            }
            decl = Trim(std::string_view(decl).substr(0, b));
        }
        ReplaceCommentMarkers(comments);
        // Counts taken before the call show which list, if any, AddMemberDeclaration added to, and
        // so which record gets the doc comment.
        const size_t functions = record->m_lstFunctions.size();
        const size_t variables = record->m_lstVariables.size();
        AddMemberDeclaration(record, decl, access, comments);
        if (m_job->docs && record->m_lstFunctions.size() > functions)
            record->m_lstFunctions.back()->m_strDocComment =
                m_job->docs->CommentOf(gapStart, gapStart);
        else if (m_job->docs && record->m_lstVariables.size() > variables)
            record->m_lstVariables.back()->m_strDocComment =
                m_job->docs->CommentOf(gapStart, gapStart);
    }
}

// The lines the textual reader reads for the declaration: a body that starts on a line of
// its own is read as a declaration of its own, with its comments.
std::string CHeaderScan::MemberComments(const CChild& child) const {
    const std::string& t = T();
    int lastLine = m_job->text->LineOf(std::max(child.coverEnd, child.at.start + 1) - 1);
    // If the body's '{' starts on a later line than the declaration's last line, the comments end
    // at that last line.
    if (size_t body = SkipSpace(t, child.at.end);
        body < t.size() && t[body] == '{' && child.at.end > child.at.start &&
        m_job->text->LineOf(body) > m_job->text->LineOf(child.at.end - 1))
        lastLine = m_job->text->LineOf(child.at.end - 1);
    return m_job->text->CommentsOfLines(m_job->text->LineOf(child.at.start), lastLine);
}

void CHeaderScan::AddMember(CFileObj* record, const CChild& child, int access) {
    const std::string& t = T();
    // Skipped with a note when the covered text brings in another file.
    if (BringsOtherFile(
            std::string_view(t).substr(child.at.start, child.coverEnd - child.at.start))) {
        m_job->out.notes.push_back(
            "line " + std::to_string(m_job->text->LineOf(child.at.start) + 1) + ": a member of " +
            record->m_strClassName + " is left out: its declaration includes another file");
        return;
    }
    std::string decl =
        JoinedText(std::string_view(t).substr(child.at.start, child.at.end - child.at.start));
    // The extent stops before a trailing ';', which is added back when it is the next non-space
    // character.
    size_t after = SkipSpace(t, child.at.end);
    if (after < t.size() && t[after] == ';')
        decl += ';';
    const size_t nameAt = NameOffset(child.cursor);
    // The head is the text before the name (type and specifiers); it stays empty when the name
    // lies outside the extent.
    std::string head =
        nameAt > child.at.start && nameAt <= child.at.end
            ? JoinedText(std::string_view(t).substr(child.at.start, nameAt - child.at.start))
            : std::string();
    const std::string comments = MemberComments(child);
    if (child.kind == CXCursor_FieldDecl || child.kind == CXCursor_VarDecl)
        AddVariableRecord(record, child, access, decl, head, comments);
    else
        AddFunctionRecord(record, child, access, decl, head, comments);
}

// The textual rules' record of the declaration when they name it as clang does; else one
// made from clang's reading.
void CHeaderScan::AddVariableRecord(CFileObj* record, const CChild& child, int access,
                                    const std::string& decl, const std::string& head,
                                    const std::string& comments) {
    const std::string name = Take(clang_getCursorSpelling(child.cursor));
    std::string_view core = MemberDeclarationCore(decl);
    size_t before = record->m_lstVariables.size();
    // The textual record is kept only if it carries clang's name; otherwise it is removed and one
    // is built from clang's reading.
    AddVariable(record, core, access, comments, chars::Classify(core));
    if (record->m_lstVariables.size() > before && record->m_lstVariables.back()->m_strName != name)
        record->m_lstVariables.pop_back();
    if (record->m_lstVariables.size() == before) {
        auto v = std::make_unique<CVariableObj>();
        v->m_nAccess = access;
        std::string type = head;
        if (StartsWith(type, "static"))
            type = Trim(std::string_view(type).substr(6));
        // A head that is empty or holds a comma (as for "b" in "int a, b;", whose head is "int
        // a,") gives way to clang's type spelling.
        if (type.empty() || type.find(',') != std::string::npos)
            type = Take(clang_getTypeSpelling(clang_getCursorType(child.cursor)));
        v->m_strType = type;
        v->m_strName = name;
        v->m_strPageName = record->MakeVariablePageName(name);
        v->m_strHeaderFile = record->m_strHeaderFile;
        v->m_strClassName = record->m_strClassName;
        v->m_strDeclaration = decl;
        v->m_strComment = Trim(comments);
        record->m_lstVariables.push_back(std::move(v));
    }
    // A static data member is a VarDecl to clang, a plain field a FieldDecl.
    record->m_lstVariables.back()->m_bStatic = child.kind == CXCursor_VarDecl ? 1 : 0;
    // The doc comment is set on whichever record ends up last, textual or built here.
    if (m_job->docs)
        record->m_lstVariables.back()->m_strDocComment =
            m_job->docs->CommentOf(child.at.start, child.at.end);
}

void CHeaderScan::AddFunctionRecord(CFileObj* record, const CChild& child, int access,
                                    const std::string& decl, const std::string& head,
                                    const std::string& comments) {
    const CXCursor c = child.cursor;
    const std::string name = Take(clang_getCursorSpelling(c));
    std::string_view core = MemberDeclarationCore(decl);
    size_t before = record->m_lstFunctions.size();
    AddFunction(record, core, access, comments, chars::Classify(core));
    if (record->m_lstFunctions.size() > before && record->m_lstFunctions.back()->m_strName != name)
        record->m_lstFunctions.pop_back();
    if (record->m_lstFunctions.size() == before) {
        auto f = std::make_unique<CMemberFunctionObj>();
        f->m_nAccess = access;
        std::string type = head;
        // "static" is checked before "virtual": "virtual int" becomes "int".
        for (const char* word : {"static", "virtual"})
            if (StartsWith(type, word))
                type = Trim(std::string_view(type).substr(std::char_traits<char>::length(word)));
        // Constructors and destructors get no return type.
        if (child.kind == CXCursor_Constructor || child.kind == CXCursor_Destructor)
            type.clear();
        f->m_strReturnType = type;
        f->m_strName = name;
        f->m_strPageName = record->MakeFunctionPageName(name);
        f->m_strHeaderFile = record->m_strHeaderFile;
        f->m_strSourceFile = record->m_strSourceFile;
        f->m_strClassName = record->m_strClassName;
        f->m_strDeclaration = decl;
        f->m_strComment = Trim(comments);
        const std::string& t = T();
        // Parameters are the written text of each argument's extent; an argument whose extent lies
        // outside this header is left out.
        int args = clang_Cursor_getNumArguments(c);
        for (int i = 0; i < args; ++i) {
            CFileOffsets p;
            if (Offsets(clang_Cursor_getArgument(c, static_cast<unsigned>(i)), p))
                f->m_lstParameters.push_back(
                    JoinedText(std::string_view(t).substr(p.start, p.end - p.start)));
        }
        record->m_lstFunctions.push_back(std::move(f));
    }
    CMemberFunctionObj& f = *record->m_lstFunctions.back();
    // Static or not comes from clang for both the textual and the built record.
    f.m_bStatic = clang_CXXMethod_isStatic(c) != 0 ? 1 : 0;
    // "Declared virtual": the word written before the name, not an override's virtuality.
    f.m_bVirtual = ContainsWord(head, "virtual") ? 1 : 0;
    if (m_job->docs)
        f.m_strDocComment = m_job->docs->CommentOf(child.at.start, child.at.end);
}

} // namespace tolvane::clangscan
