/*
 * Builds the HTML pages for namespace-level API records: one page per namespace, one per free
 * function and per enum, and a single macros page. It also builds the index sections that list
 * them and a class page's section of nested types. Records are grouped by qualified namespace
 * name. Each page is written in one of three language forms, whose labels, charset and font markup
 * come from a style built once per language. Free function pages reuse the member-function page
 * writers through a class and member made up from the function's record. Paths and hrefs come from
 * the same folder and file-name helpers, so links between pages match the files produced.
 */
#include "htmlgen/ApiPages.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <set>
#include <unordered_map>

#include "htmlgen/AuthoredText.h"
#include "htmlgen/DocCommentHtml.h"
#include "htmlgen/FileNames.h"
#include "htmlgen/LocalTexts.h"
#include "htmlgen/PageCommon.h"
#include "htmlgen/PagesChs.h"
#include "htmlgen/PagesEng.h"
#include "htmlgen/PagesGb5.h"
#include "model/WorkSpaceObj.h"
#include "platform/FolderListing.h"

namespace tolvane {

namespace {

// Indexes into each of the three label tables below; the static_asserts keep every table the same
// length as this list.
enum ApiText : size_t {
    kGlobalNamespace,
    kNamespacesLabel,
    kClassesLabel,
    kFunctionsLabel,
    kEnumsLabel,
    kAliasesLabel,
    kVariablesLabel,
    kMacrosLabel,
    kTypesLabel,
    kEnumeratorsLabel,
    kDefinedIn,
    kIndexLabel,
    kChartLabel,
    kOverview,
    kIndexHeading, // above the sections of the index
    kApiTextCount,
};

const char* const kEnglish[] = {
    "global namespace", "Namespaces", "Classes",      "Functions",       "Enums",
    "Type aliases",     "Variables",  "Macros",       "Types",           "Enumerators",
    "Defined in: ",     "Index",      "Hierarchy Chart", " Overview", "",
};
// Simplified Chinese, written here in UTF-8 and turned into GB2312 on first use.
const char* const kSimplified[] = {
    "全局命名空间", "命名空间", "类列表", "函数",   "枚举",         "类型别名", "变量",
    "宏",           "类型",     "枚举值", "定义于: ", "类列表", "类结构层次图", " 概述",
    "<h1>类库基本类列表</h1>\n",
};
// Traditional Chinese, turned into Big5 on first use.
const char* const kTraditional[] = {
    "全域命名空間", "命名空間", "類別列表", "函數",   "列舉",     "型別別名", "變數",
    "巨集",         "型別",     "列舉值",   "定義文件: ", "類別列表", "類別階層圖", " 概觀",
    "<h1>類別庫基本類別列表</h1>\n",
};
static_assert(std::size(kEnglish) == kApiTextCount);
static_assert(std::size(kSimplified) == kApiTextCount);
static_assert(std::size(kTraditional) == kApiTextCount);

// What the pages of one language form differ in.
struct CApiStyle {
    // One of the LANGUAGE_ constants; EntryRow and the index sections choose their layout by it.
    int language;
    const char* charset;
    std::string f2, f4, fc; // font elements around texts; empty in the Big5 form
    // Labels in the page's encoding, looked up by ApiText index.
    CLocalTexts t;
};

// Each style is built on the first call for its language and kept. Any language other than English
// or the Big5 form gets the simplified style. The simplified font elements are encoded to GB2312
// because their face name is not ASCII.
const CApiStyle& StyleFor(int language) {
    static const CApiStyle english{LANGUAGE_ENG, "iso-8859-1",
                                   "<font face=\"verdana,arial,helvetica\" size=\"2\">",
                                   "<font face=\"verdana,arial,helvetica\" size=\"4\">",
                                   "</font>",
                                   CLocalTexts(kEnglish, "ISO-8859-1")};
    if (language == LANGUAGE_ENG)
        return english;
    if (language == LANGUAGE_GB5) {
        static const CApiStyle traditional{LANGUAGE_GB5, "big5", "", "", "",
                                           CLocalTexts(kTraditional, kPageCodeBig5)};
        return traditional;
    }
    static const CApiStyle simplified{
        LANGUAGE_CHS, "gb2312", EncodeFixedText("<font face=\"宋体\" size=\"2\">", kPageCodeGb2312),
        EncodeFixedText("<font face=\"宋体\" size=\"4\">", kPageCodeGb2312), "</font>",
        CLocalTexts(kSimplified, kPageCodeGb2312)};
    return simplified;
}

// With doc comments on, the doc-comment brief is used and the plain comment is passed along too;
// otherwise the authored comment is turned into HTML, or nothing if it is empty.
std::string Brief(const CWorkSpaceObj& ws, const std::string& comment,
                  const std::string& docComment, int language) {
    if (ws.m_bDocComments)
        return DocBriefRun(docComment, comment, language);
    return comment.empty() ? std::string() : AuthoredHtml(comment);
}

std::string NamespacePageFile(const std::string& ns) {
    // The empty namespace name maps to a fixed file name, so the global namespace's page is
    // "global namespace/global namespace.htm".
    return ns.empty() ? std::string("global namespace") : SanitizeFileName(ns);
}

std::string Qualified(const std::string& ns, const std::string& name) {
    return ns.empty() ? name : ns + "::" + name;
}

} // namespace

// Gives every enum a page name that is unique within its namespace after sanitizing. A second
// "Color" tries "Color", finds it taken and becomes "Color(0)"; a third becomes "Color(1)". Two
// names that sanitize to the same file also collide. Enums without a name start from
// "(anonymous)".
std::unordered_map<const CEnumObj*, std::string> EnumPageNames(const CWorkSpaceObj& ws) {
    std::unordered_map<const CEnumObj*, std::string> names;
    std::set<std::pair<std::string, std::string>> taken; // namespace, file name
    for (const auto& en : ws.m_apiRecords.m_lstEnums) {
        const std::string base = en->m_strName.empty() ? std::string("(anonymous)") : en->m_strName;
        std::string name = base;
        for (unsigned k = 0; !taken.insert({en->m_strNamespace, SanitizeFileName(name)}).second; ++k)
            name = base + "(" + std::to_string(k) + ")";
        names[en.get()] = name;
    }
    return names;
}

std::string NamespacePagePath(const std::string& ns) {
    return NamespaceFolderName(ns) + "/" + NamespacePageFile(ns) + ".htm";
}

namespace {

std::string EnumHref(const CEnumObj& en, const std::string& pageName) {
    return HtmlEscape(NamespaceFolderName(en.m_strNamespace)) + "/Enums/" +
           HtmlEscape(SanitizeFileName(pageName)) + ".htm";
}

std::string MacroDeclaration(const CMacroObj& m) {
    std::string out = "#define " + m.m_strName;
    if (m.m_bFunctionLike) {
        out += "(";
        for (size_t i = 0; i < m.m_lstParameters.size(); ++i)
            out += (i ? ", " : "") + m.m_lstParameters[i];
        out += ")";
    }
    return out;
}

// What one namespace holds, each list in record order.
struct CNamespaceContent {
    const CNamespaceObj* record = nullptr;
    std::vector<const CFileObj*> classes;
    std::vector<const CFunctionObj*> functions;
    std::vector<const CEnumObj*> enums;
    std::vector<const CTypeAliasObj*> aliases;
    std::vector<const CNamespaceVariableObj*> variables;
};

// Groups every record kind by its namespace string. The first namespace record of each qualified
// name wins. Classes are gathered last on purpose. A global class is added only when some earlier
// record already created the global entry, so classes alone never produce a global namespace page.
std::map<std::string, CNamespaceContent> NamespaceContents(const CWorkSpaceObj& ws) {
    std::map<std::string, CNamespaceContent> spaces;
    const CApiRecords& api = ws.m_apiRecords;
    for (const auto& ns : api.m_lstNamespaces)
        if (!spaces[ns->m_strQualifiedName].record)
            spaces[ns->m_strQualifiedName].record = ns.get();
    for (const auto& fn : api.m_lstFunctions)
        spaces[fn->m_strNamespace].functions.push_back(fn.get());
    for (const auto& en : api.m_lstEnums)
        spaces[en->m_strNamespace].enums.push_back(en.get());
    for (const auto& al : api.m_lstTypeAliases)
        spaces[al->m_strNamespace].aliases.push_back(al.get());
    for (const auto& var : api.m_lstVariables)
        spaces[var->m_strNamespace].variables.push_back(var.get());
    // Classes of the global namespace are on the index; they make no page of their own.
    for (const auto& cls : ws.m_lstClasses)
        if (!cls->m_strNamespace.empty() || spaces.count(std::string()))
            spaces[cls->m_strNamespace].classes.push_back(cls.get());
    return spaces;
}

// The stable sort keeps record order among entries whose shown names compare equal under
// NameOrderLess.
template <class T, class Name>
void SortByShownName(std::vector<T>& list, Name name) {
    std::stable_sort(list.begin(), list.end(),
                     [&](const T& a, const T& b) { return NameOrderLess(name(a), name(b)); });
}

std::string Heading(const CApiStyle& s, const std::string& text) {
    return "<h4>" + s.f2 + text + s.fc + "</h4>\n";
}

std::string Paragraph(const CApiStyle& s, const std::string& html) {
    return "<p class=\"indent\">" + s.f2 + html + s.fc + "</p>\n";
}

// "NS Overview | Index | Hierarchy Chart" below the pages one folder down from their
// namespace page, or only the last two for a page at `depth` 1 or 0.
std::string Footer(const CApiStyle& s, const std::string& up, const std::string& overview) {
    std::string out = "<P>";
    if (!overview.empty())
        out += overview + "<b> |&nbsp; </b>";
    out += "<a href=\"" + up + "Index.htm\"><b>" + s.f2 + s.t[kIndexLabel] + s.fc +
           "</b></a><b> |&nbsp; </b><a href=\"" + up + "Hierarchy_Chart.htm\"><b>" + s.f2 +
           s.t[kChartLabel] + s.fc + "</b></a></P>\n";
    return out;
}

std::string NamespaceTitle(const CApiStyle& s, const std::string& ns) {
    return ns.empty() ? s.t[kGlobalNamespace] : "namespace " + HtmlEscape(ns);
}

// Takes the content by value because each list is sorted here before it is written. Sections with
// empty lists are left out, and the footer has no overview link because this page is itself the
// overview.
std::string NamespacePage(const CWorkSpaceObj& ws, const CApiStyle& s, const std::string& ns,
                          CNamespaceContent content,
                          const std::unordered_map<const CEnumObj*, std::string>& enumPages) {
    const std::string title = NamespaceTitle(s, ns);
    std::string out = PageHead(s.charset, title);
    out += "<h1>" + s.f4 + "<a name=\"" + HtmlEscape(NamespacePageFile(ns)) + "\"></a>" + title +
           s.fc + "</h1>\n";
    if (const CNamespaceObj* r = content.record) {
        if (const std::string brief = Brief(ws, r->m_strComment, r->m_strDocComment, s.language);
            !brief.empty())
            out += "<p>" + s.f2 + brief + s.fc + "</p>\n";
        std::string headers;
        // Falls back to the single header file when the record lists none.
        for (const std::string& h : r->m_lstHeaderFiles.empty() ? StringList{r->m_strHeaderFile}
                                                                : r->m_lstHeaderFiles)
            headers += (headers.empty() ? "" : ", ") + HtmlEscape(h);
        out += "<p>" + s.f2 + s.t[kDefinedIn] + headers + s.fc + "</p> \n";
    }
    auto brief = [&](const auto* e) {
        const std::string b = Brief(ws, e->m_strComment, e->m_strDocComment, s.language);
        return b.empty() ? std::string() : Paragraph(s, b);
    };

    SortByShownName(content.classes, [](const CFileObj* c) { return c->m_strClassName; });
    if (!content.classes.empty()) {
        out += Heading(s, s.t[kClassesLabel]);
        for (const CFileObj* cls : content.classes) {
            const std::string name = HtmlEscape(cls->m_strClassName);
            // Classes without their own folder are shown as bold text with no link.
            out += "<p class=\"dt\"><b>" + s.f2 +
                   (HasClassFolder(cls->m_strClassName)
                        ? "<a href=\"" + ClassHrefFromSibling(cls->m_strClassName) + "\">" + name +
                              "</a>"
                        : name) +
                   s.fc + "</b></p>\n";
            const std::string b = ws.m_bDocComments ? ClassBriefRun(*cls, s.language)
                                  : cls->m_strComment.empty() ? std::string()
                                                              : AuthoredHtml(cls->m_strComment);
            if (!b.empty())
                out += Paragraph(s, b);
        }
    }
    SortByShownName(content.functions, [](const CFunctionObj* f) { return f->m_strName; });
    if (!content.functions.empty()) {
        out += Heading(s, s.t[kFunctionsLabel]);
        for (const CFunctionObj* fn : content.functions) {
            // Function and enum links are relative to this page, since their folders sit inside
            // the namespace folder.
            out += "<p class=\"dt\"><b>" + s.f2 + HtmlEscape(fn->m_strReturnType) + s.fc +
                   "</b> <a href=\"Functions/" + HtmlEscape(SanitizeFileName(fn->m_strPageName)) +
                   ".htm\">" + HtmlEscape(fn->m_strName) + "</a><b>(" +
                   JoinParameters(fn->m_lstParameters) + ")</b></p>\n";
            out += brief(fn);
        }
    }
    SortByShownName(content.enums, [](const CEnumObj* e) { return e->m_strName; });
    if (!content.enums.empty()) {
        out += Heading(s, s.t[kEnumsLabel]);
        for (const CEnumObj* en : content.enums) {
            // at cannot miss here, because EnumPageNames names every enum in the same list that
            // NamespaceContents reads.
            const std::string& page = enumPages.at(en);
            out += "<p class=\"dt\"><b>" + s.f2 + (en->m_bScoped ? "enum class " : "enum ") + s.fc +
                   "</b><a href=\"Enums/" + HtmlEscape(SanitizeFileName(page)) + ".htm\">" +
                   HtmlEscape(page) + "</a></p>\n";
            out += brief(en);
        }
    }
    SortByShownName(content.aliases, [](const CTypeAliasObj* a) { return a->m_strName; });
    if (!content.aliases.empty()) {
        out += Heading(s, s.t[kAliasesLabel]);
        for (const CTypeAliasObj* al : content.aliases) {
            out += "<p class=\"dt\"><a name=\"" + HtmlEscape(al->m_strName) + "\"></a><b>" + s.f2 +
                   HtmlEscape(al->m_strDeclaration) + s.fc + "</b></p>\n";
            out += brief(al);
        }
    }
    SortByShownName(content.variables, [](const CNamespaceVariableObj* v) { return v->m_strName; });
    if (!content.variables.empty()) {
        out += Heading(s, s.t[kVariablesLabel]);
        for (const CNamespaceVariableObj* var : content.variables) {
            out += "<p class=\"dt\"><a name=\"" + HtmlEscape(var->m_strName) + "\"></a><b>" + s.f2 +
                   HtmlEscape(var->m_strDeclaration) + s.fc + "</b></p>\n";
            out += brief(var);
        }
    }
    out += Footer(s, "../", std::string());
    out += PageTail();
    return out;
}

// Written into the namespace's Enums folder, so the overview link climbs one folder to reach the
// namespace page, and the footer climbs two to reach the root.
std::string EnumPage(const CWorkSpaceObj& ws, const CApiStyle& s, const CEnumObj& en,
                     const std::string& pageName) {
    const std::string shown = HtmlEscape(Qualified(en.m_strNamespace, pageName));
    std::string out = PageHead(s.charset, HtmlEscape(pageName));
    out += "<h1>" + s.f4 + "<a name=\"" + HtmlEscape(pageName) + "\"></a>" + shown + s.fc +
           "</h1>\n";
    out += "<p><b>" + s.f2 + HtmlEscape(en.m_strDeclaration) + s.fc + "</b></p>  \n";
    if (const std::string b = Brief(ws, en.m_strComment, en.m_strDocComment, s.language);
        !b.empty())
        out += "<p>" + s.f2 + b + s.fc + "</p>\n";
    out += "<p>" + s.f2 + s.t[kDefinedIn] + HtmlEscape(en.m_strHeaderFile) + s.fc + "</p>\n";
    if (!en.m_lstEnumerators.empty()) {
        out += Heading(s, s.t[kEnumeratorsLabel]);
        for (const CEnumeratorObj& e : en.m_lstEnumerators) {
            out += "<p class=\"dt\"><a name=\"" + HtmlEscape(e.m_strName) + "\"></a><b>" + s.f2 +
                   HtmlEscape(e.m_strName) + s.fc + "</b>";
            // Enumerators without an explicit value show only the name.
            if (!e.m_strValue.empty())
                out += s.f2 + " = " + HtmlEscape(e.m_strValue) + s.fc;
            out += "</p>\n";
            if (const std::string b = Brief(ws, e.m_strComment, e.m_strDocComment, s.language);
                !b.empty())
                out += Paragraph(s, b);
        }
    }
    const std::string overview = "<a href=\"../" + HtmlEscape(NamespacePageFile(en.m_strNamespace)) +
                                 ".htm\"><b>" + s.f2 + NamespaceTitle(s, en.m_strNamespace) +
                                 s.t[kOverview] + s.fc + "</b></a>";
    out += Footer(s, "../../", overview);
    out += kMemberPageTail;
    return out;
}

// Sits at the root; each macro has an anchor named after it, which the index links to as
// kMacrosPage#name.
std::string MacrosPage(const CWorkSpaceObj& ws, const CApiStyle& s) {
    std::vector<const CMacroObj*> macros;
    for (const auto& m : ws.m_apiRecords.m_lstMacros)
        macros.push_back(m.get());
    SortByShownName(macros, [](const CMacroObj* m) { return m->m_strName; });
    std::string out = PageHead(s.charset, s.t[kMacrosLabel]);
    out += "<h1>" + s.f4 + s.t[kMacrosLabel] + s.fc + "</h1>\n";
    for (const CMacroObj* m : macros) {
        out += "<p class=\"dt\"><a name=\"" + HtmlEscape(m->m_strName) + "\"></a><b>" + s.f2 +
               HtmlEscape(MacroDeclaration(*m)) + s.fc + "</b> " + s.f2 +
               HtmlEscape(m->m_strDefinition) + s.fc + "</p>\n";
        if (const std::string b = Brief(ws, m->m_strComment, m->m_strDocComment, s.language);
            !b.empty())
            out += Paragraph(s, b);
        out += Paragraph(s, s.t[kDefinedIn] + HtmlEscape(m->m_strHeaderFile));
    }
    out += Footer(s, "", std::string());
    out += PageTail();
    return out;
}

// A free function's page is a member function page of its namespace: the namespace stands
// where the class would, and no access sentence is written.
std::string FunctionPage(const CWorkSpaceObj& ws, int language, const CFunctionObj& fn) {
    // The namespace takes the class's place, so the member page's heading and links refer to it.
    CFileObj scope;
    scope.m_strClassName = fn.m_strNamespace;
    scope.m_strHeaderFile = fn.m_strHeaderFile;
    CMemberFunctionObj member;
    member.m_nAccess = 0; // none of the three: the page has no access sentence
    member.m_strDeclaration = fn.m_strDeclaration;
    member.m_strReturnType = fn.m_strReturnType;
    member.m_strName = fn.m_strName;
    member.m_strHeaderFile = fn.m_strHeaderFile;
    // The header doubles as the source file, since the record carries only a header.
    member.m_strSourceFile = fn.m_strHeaderFile;
    member.m_lstParameters = fn.m_lstParameters;
    member.m_strClassName = fn.m_strNamespace;
    member.m_strPageName = fn.m_strPageName;
    member.m_strComment = fn.m_strComment;
    member.m_strDocComment = fn.m_strDocComment;
    std::string page = language == LANGUAGE_ENG   ? WriteMemberFunctionPageEng(ws, scope, member)
                       : language == LANGUAGE_GB5 ? WriteMemberFunctionPageGb5(ws, scope, member)
                                                  : WriteMemberFunctionPageChs(ws, scope, member);
    // The member page shows a comment in its access sentence, which a free function has
    // not: it follows the signature instead.
    const std::string signatureEnd = "\n) </B></P>\n";
    // Only the first signature end gets the comment. With doc comments on, nothing is inserted
    // here.
    if (!ws.m_bDocComments && !fn.m_strComment.empty())
        if (const size_t at = page.find(signatureEnd); at != std::string::npos)
            page.insert(at + signatureEnd.size(), "<P>" + AuthoredHtml(fn.m_strComment) + "</P>\n");
    if (fn.m_strNamespace.empty()) {
        // The overview link of the global namespace names its page.
        const std::string bare = "href=\"../.htm\"";
        const std::string named = "href=\"../" + NamespacePageFile(std::string()) + ".htm\"";
        // The replacement text does not contain the searched text, so searching again from the
        // same position moves on to later matches.
        for (size_t at = page.find(bare); at != std::string::npos; at = page.find(bare, at))
            page.replace(at, bare.size(), named);
    }
    return page;
}

// The index's entry of a namespace-level record, in the language's layout.
std::string EntryRow(const CApiStyle& s, const std::string& nameHtml, const std::string& href,
                     const std::string& brief, const std::string& header) {
    const std::string link = "<a href=\"" + href + "\">" + nameHtml + "</a>";
    // The Big5 form lays entries out as paragraphs; the other forms use two-column table rows
    // opened by SectionOpen.
    if (s.language == LANGUAGE_GB5)
        return "<p class=\"dt\">" + link + "<b>\n" +
               (brief.empty() ? std::string() : "<p class=\"indent\">" + brief + "</p> \n") +
               "<p class=\"indent\">" + s.t[kDefinedIn] + "</b>" + HtmlEscape(header) +
               "</p> \n<b>\n";
    return "<tr vAlign=\"top\">\n      <td width=\"22%\">" + s.f2 + link + s.fc +
           "</td>\n      <td width=\"78%\">" + s.f2 + brief + "\n        <p><b>" +
           s.t[kDefinedIn] + "</b>" + HtmlEscape(header) + "</td>\n    " + s.fc + "</tr>\n";
}

std::string SectionOpen(const CApiStyle& s, const std::string& label) {
    std::string out = "\n<p class=\"label\"><b>" + s.f2 + label + s.fc + "</b></p>\n";
    if (s.language != LANGUAGE_GB5)
        out += kIndexTableOpen;
    return out;
}

// Closes what SectionOpen opened: the table, or nothing for the Big5 form.
std::string SectionClose(const CApiStyle& s) {
    return s.language == LANGUAGE_GB5 ? std::string() : std::string(kIndexTableClose);
}

struct CIndexEntry {
    std::string name; // as shown, not yet escaped
    std::string href; // escaped
    std::string brief;
    std::string header;
};

// Returns nothing for an empty list, so a kind with no records gets no heading. Entries are sorted
// by their unescaped shown names.
std::string Section(const CApiStyle& s, const std::string& label, std::vector<CIndexEntry> list) {
    if (list.empty())
        return std::string();
    SortByShownName(list, [](const CIndexEntry& e) { return e.name; });
    std::string out = SectionOpen(s, label);
    for (const CIndexEntry& e : list)
        out += EntryRow(s, HtmlEscape(e.name), e.href, e.brief, e.header);
    return out + SectionClose(s);
}

} // namespace

// API pages are produced only when the workspace names a scanner; BuildApiPages and
// ClassTypesSection check this first.
bool ShowsApiPages(const CWorkSpaceObj& ws) {
    return !ws.m_strScanner.empty();
}

// Every namespace that gets a page, including the empty global name when present, sorted with
// NameOrderLess rather than the map's byte order.
std::vector<std::string> ApiNamespaces(const CWorkSpaceObj& ws) {
    std::vector<std::string> names;
    for (const auto& [ns, content] : NamespaceContents(ws))
        names.push_back(ns);
    SortByShownName(names, [](const std::string& n) { return n; });
    return names;
}

std::string NamespaceFolderName(const std::string& ns) {
    return ns.empty() ? std::string("global namespace") : "namespace " + SanitizeFileName(ns);
}

std::string NamespacePageHref(const std::string& ns) {
    return HtmlEscape(NamespaceFolderName(ns)) + "/" + HtmlEscape(NamespacePageFile(ns)) + ".htm";
}

std::string FunctionPageHref(const CFunctionObj& fn) {
    return HtmlEscape(NamespaceFolderName(fn.m_strNamespace)) + "/Functions/" +
           HtmlEscape(SanitizeFileName(fn.m_strPageName)) + ".htm";
}

// Returns each page's full path under `root`, a file name, and its HTML. For function and enum
// pages, the second field uses the unsanitized page name. Returns no pages when API pages are off,
// and no macros page when there are no macros.
std::vector<CPageFile> BuildApiPages(const CWorkSpaceObj& ws, int language,
                                     const std::string& root) {
    std::vector<CPageFile> pages;
    if (!ShowsApiPages(ws))
        return pages;
    const CApiStyle& s = StyleFor(language);
    const auto enumPages = EnumPageNames(ws);
    for (const auto& [ns, content] : NamespaceContents(ws)) {
        const std::string folder = root + NamespaceFolderName(ns) + "/";
        const std::string file = NamespacePageFile(ns) + ".htm";
        pages.push_back({folder + file, file, NamespacePage(ws, s, ns, content, enumPages)});
    }
    for (const auto& fn : ws.m_apiRecords.m_lstFunctions) {
        const std::string file = SanitizeFileName(fn->m_strPageName) + ".htm";
        pages.push_back({root + NamespaceFolderName(fn->m_strNamespace) + "/Functions/" + file,
                         fn->m_strPageName + ".htm", FunctionPage(ws, language, *fn)});
    }
    for (const auto& en : ws.m_apiRecords.m_lstEnums) {
        const std::string& name = enumPages.at(en.get());
        const std::string file = SanitizeFileName(name) + ".htm";
        pages.push_back({root + NamespaceFolderName(en->m_strNamespace) + "/Enums/" + file,
                         name + ".htm", EnumPage(ws, s, *en, name)});
    }
    if (!ws.m_apiRecords.m_lstMacros.empty())
        pages.push_back({root + kMacrosPage, kMacrosPage, MacrosPage(ws, s)});
    return pages;
}

// Returns an empty string when no type has a documented access, so no heading stands alone. Each
// type's enumerators are joined into one line, such as "A = 1, B".
std::string ClassTypesSection(const CWorkSpaceObj& ws, const CFileObj& cls, int language) {
    if (!ShowsApiPages(ws) || cls.m_lstTypes.empty())
        return std::string();
    const CApiStyle& s = StyleFor(language);
    std::string out;
    for (const auto& type : cls.m_lstTypes) {
        if (!IsFunctionAccessDocumented(ws, type->m_nAccess))
            continue;
        out += "<p class=\"dt\"><a name=\"" + HtmlEscape(type->m_strName) + "\"></a><b>" + s.f2 +
               HtmlEscape(type->m_strDeclaration) + s.fc + "</b></p> \n";
        std::string enumerators;
        for (const CEnumeratorObj& e : type->m_lstEnumerators)
            enumerators += (enumerators.empty() ? "" : ", ") + HtmlEscape(e.m_strName) +
                           (e.m_strValue.empty() ? "" : " = " + HtmlEscape(e.m_strValue));
        if (!enumerators.empty())
            out += Paragraph(s, enumerators);
        if (const std::string b = Brief(ws, type->m_strComment, type->m_strDocComment, language);
            !b.empty())
            out += Paragraph(s, b);
    }
    if (out.empty())
        return out;
    return "<h1>" + s.f4 + s.t[kTypesLabel] + s.fc + "</h1>\n" + out;
}

// The caller supplies classRows to write the class rows of one namespace group. This function adds
// the table open and close around those rows for the non-Big5 forms.
std::string ApiIndexSections(const CWorkSpaceObj& ws, int language,
                             std::string (*classRows)(const CWorkSpaceObj& ws,
                                                      const std::vector<const CFileObj*>& group)) {
    const CApiStyle& s = StyleFor(language);
    const CApiRecords& api = ws.m_apiRecords;
    std::string out = s.t[kIndexHeading];

    std::vector<CIndexEntry> namespaces;
    for (const auto& [ns, content] : NamespaceContents(ws)) {
        const CNamespaceObj* r = content.record;
        // The global namespace is sorted under an empty name and shown with the page language's
        // label rather than the English one.
        namespaces.push_back({ns.empty() ? std::string(kEnglish[kGlobalNamespace]) : ns,
                              NamespacePageHref(ns),
                              r ? Brief(ws, r->m_strComment, r->m_strDocComment, language)
                                : std::string(),
                              r ? r->m_strHeaderFile : std::string()});
        if (ns.empty()) // shown in the page's language
            namespaces.back().name = "";
    }
    if (!namespaces.empty()) {
        SortByShownName(namespaces, [](const CIndexEntry& e) { return e.name; });
        out += SectionOpen(s, s.t[kNamespacesLabel]);
        for (const CIndexEntry& e : namespaces)
            out += EntryRow(s, e.name.empty() ? s.t[kGlobalNamespace] : HtmlEscape(e.name), e.href,
                            e.brief, e.header);
        out += SectionClose(s);
    }

    // Classes by namespace: the global one first, then the others by name.
    std::map<std::string, std::vector<const CFileObj*>> groups;
    // Unlike NamespaceContents, every class is listed here, including global ones.
    for (const auto& cls : ws.m_lstClasses)
        groups[cls->m_strNamespace].push_back(cls.get());
    std::vector<std::string> order;
    for (const auto& [ns, group] : groups)
        order.push_back(ns);
    SortByShownName(order, [](const std::string& n) { return n; });
    if (!order.empty()) {
        out += "\n<p class=\"label\"><b>" + s.f2 + s.t[kClassesLabel] + s.fc + "</b></p>\n";
        for (const std::string& ns : order) {
            std::vector<const CFileObj*>& group = groups[ns];
            SortByShownName(group, [](const CFileObj* c) { return c->m_strClassName; });
            // Only non-global groups get a heading that links to their namespace page.
            if (!ns.empty())
                out += "<h4>" + s.f2 + "namespace <a href=\"" + NamespacePageHref(ns) + "\">" +
                       HtmlEscape(ns) + "</a>" + s.fc + "</h4>\n";
            if (language != LANGUAGE_GB5)
                out += kIndexTableOpen;
            out += classRows(ws, group);
            out += SectionClose(s);
        }
    }

    std::vector<CIndexEntry> list;
    for (const auto& fn : api.m_lstFunctions)
        list.push_back({Qualified(fn->m_strNamespace, fn->m_strName), FunctionPageHref(*fn),
                        Brief(ws, fn->m_strComment, fn->m_strDocComment, language),
                        fn->m_strHeaderFile});
    out += Section(s, s.t[kFunctionsLabel], std::move(list));

    list.clear();
    const auto enumPages = EnumPageNames(ws);
    // The enum entries use the same unique page names as the pages written by BuildApiPages, so
    // the hrefs match the files.
    for (const auto& en : api.m_lstEnums)
        list.push_back({Qualified(en->m_strNamespace, enumPages.at(en.get())),
                        EnumHref(*en, enumPages.at(en.get())),
                        Brief(ws, en->m_strComment, en->m_strDocComment, language),
                        en->m_strHeaderFile});
    out += Section(s, s.t[kEnumsLabel], std::move(list));

    list.clear();
    // Aliases have no page of their own; they link to the anchor named after them on their
    // namespace page.
    for (const auto& al : api.m_lstTypeAliases)
        list.push_back({Qualified(al->m_strNamespace, al->m_strName),
                        NamespacePageHref(al->m_strNamespace) + "#" + HtmlEscape(al->m_strName),
                        Brief(ws, al->m_strComment, al->m_strDocComment, language),
                        al->m_strHeaderFile});
    out += Section(s, s.t[kAliasesLabel], std::move(list));

    list.clear();
    for (const auto& m : api.m_lstMacros)
        list.push_back({m->m_strName, std::string(kMacrosPage) + "#" + HtmlEscape(m->m_strName),
                        Brief(ws, m->m_strComment, m->m_strDocComment, language),
                        m->m_strHeaderFile});
    out += Section(s, s.t[kMacrosLabel], std::move(list));
    return out;
}

} // namespace tolvane
