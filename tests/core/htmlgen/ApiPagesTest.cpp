// The pages of what a library declares outside its classes (records as the clang scanner
// leaves them), and the index sections of such a build, against pages written by hand.
#include <gtest/gtest.h>

#include <map>

#include "ChineseText.h"
#include "Fixture.h"
#include "htmlgen/ApiPages.h"
#include "htmlgen/PagesChs.h"
#include "htmlgen/PagesEng.h"
#include "htmlgen/PagesGb5.h"

namespace tolvane::test {
namespace {

// clang-format off
const std::string kF2 = "<font face=\"verdana,arial,helvetica\" size=\"2\">";
// The size-4 font opening that English pages put inside each h1; kF2, the size-2 form, wraps body
// text, labels and links.
const std::string kF4 = "<font face=\"verdana,arial,helvetica\" size=\"4\">";
// The closing text of most English pages; the enum page expectation spells out its own ending,
// without the leading space.
const std::string kTail = " \n</body> \n \n</html> \n";

// Appends a default-built record to any API list and fills the fields those record kinds share.
// The qualified name joins namespace and name with "::" unless the namespace is empty: "fmt" and
// "detail" give "fmt::detail", while "" and "report" give "report". The header defaults to lib.h,
// which the expected pages print after Defined in.
template <class T>
T& Add(std::vector<std::unique_ptr<T>>& list, const std::string& ns, const std::string& name,
       const std::string& declaration, const std::string& header = "lib.h") {
    list.push_back(std::make_unique<T>());
    // The list holds unique_ptrs, so this reference survives later appends and callers can keep it
    // to set kind-specific fields.
    T& e = *list.back();
    e.m_strNamespace = ns;
    e.m_strName = name;
    e.m_strQualifiedName = ns.empty() ? name : ns + "::" + name;
    e.m_strDeclaration = declaration;
    e.m_strHeaderFile = header;
    return e;
}

// Builds the declaration from the return type, the name and the parameters joined by ", ", e.g.
// "OutputIt format_to(OutputIt out, string_view fmt)". The page name becomes the file name under
// Functions/, which is how two overloads of one name get separate pages.
CFunctionObj& AddFunction(CWorkSpaceObj& ws, const std::string& ns, const std::string& ret,
                          const std::string& name, StringList params, const std::string& page) {
    std::string declaration = ret + " " + name + "(";
    for (size_t i = 0; i < params.size(); ++i)
        declaration += (i ? ", " : "") + params[i];
    CFunctionObj& fn = Add(ws.m_apiRecords.m_lstFunctions, ns, name, declaration + ")");
    fn.m_strReturnType = ret;
    // Moved only after the loop has copied every parameter into the declaration.
    fn.m_lstParameters = std::move(params);
    fn.m_strPageName = page;
    return fn;
}

// A small library: namespace "fmt" with a class, an overloaded function, an enum class, an
// alias template and a constant; "fmt::detail" with a class of the same name as one of
// the global namespace; a global function and two macros.
std::unique_ptr<CWorkSpaceObj> MakeApiProject() {
    auto ws = std::make_unique<CWorkSpaceObj>();
    // A clang build is what turns on the namespace, function, enum, alias, variable and macro
    // output; tests clear this field to get the textual build, which yields none of it.
    ws->m_strScanner = "clang";
    ws->m_strTitle = "fmt";
    // The expected index shows format.h for the classes added with format and core.h for those
    // added with core.
    CFileObj& buffer = AddClass(*ws, "memory_buffer", "format");
    buffer.m_strNamespace = "fmt";
    buffer.m_strComment = "A growing buffer.";
    // A plain byte comparison would sort the capital Z before memory_buffer; the expected
    // namespace page and index put it after, so those lists ignore letter case.
    CFileObj& Zeta = AddClass(*ws, "Zeta", "format");
    Zeta.m_strNamespace = "fmt";
    // A class of a nested namespace, listed in the index under that namespace's own heading;
    // Global has no namespace and goes in the plain Classes table.
    AddClass(*ws, "value", "core").m_strNamespace = "fmt::detail";
    AddClass(*ws, "Global", "core");
    auto& api = ws->m_apiRecords;
    Add(api.m_lstNamespaces, "", "fmt", "namespace fmt").m_strComment = "Formatting.";
    // Its page path joins the qualified name's parts with a space: namespace fmt detail/fmt
    // detail.htm.
    CNamespaceObj& detail = Add(api.m_lstNamespaces, "fmt", "detail", "namespace detail");
    detail.m_strQualifiedName = "fmt::detail";
    AddFunction(*ws, "fmt", "std::string", "vformat", {"string_view fmt", "format_args args"},
                "vformat");
    AddFunction(*ws, "fmt", "OutputIt", "format_to", {"OutputIt out", "string_view fmt"},
                "format_to").m_strComment = "Formats into an iterator.";
    // A second overload of format_to, kept apart by its page name; the expected listings keep
    // overloads in insertion order, and only the first has a comment.
    AddFunction(*ws, "fmt", "OutputIt", "format_to", {"OutputIt out"}, "format_to(0)");
    // A function with no namespace: its page goes under the global namespace folder, and the index
    // lists it by its bare name.
    AddFunction(*ws, "", "void", "report", {}, "report");
    // A scoped enum; the namespace page prefixes its link with enum class, and its own page shows
    // red with its value and green with its comment but no value.
    CEnumObj& color = Add(api.m_lstEnums, "fmt", "color", "enum class color : uint32_t");
    color.m_bScoped = 1;
    color.m_strUnderlyingType = "uint32_t";
    color.m_lstEnumerators.push_back({});
    color.m_lstEnumerators.back().m_strName = "red";
    color.m_lstEnumerators.back().m_strValue = "0xFF0000";
    color.m_lstEnumerators.push_back({});
    color.m_lstEnumerators.back().m_strName = "green";
    color.m_lstEnumerators.back().m_strComment = "Like grass.";
    // Aliases and variables get no page of their own: the namespace page gives each an anchor, and
    // the index links to fmt.htm#name. The angle brackets come out escaped.
    Add(api.m_lstTypeAliases, "fmt", "basic_string_view",
        "template <typename Char> using basic_string_view = std::basic_string_view<Char>");
    Add(api.m_lstVariables, "fmt", "max_width", "constexpr int max_width = 80");
    // An object-like macro from the default header; macros share one page sorted by name, so
    // FMT_STRING comes before it.
    CMacroObj& version = Add(api.m_lstMacros, "", "FMT_VERSION", "#define FMT_VERSION 90100");
    version.m_strDefinition = "90100";
    // A function-like macro from another header; its parameter list follows the name in bold on
    // the Macros page, and its definition follows in normal weight.
    CMacroObj& str = Add(api.m_lstMacros, "", "FMT_STRING", "#define FMT_STRING(s) s", "format.h");
    str.m_bFunctionLike = 1;
    str.m_lstParameters = {"s"};
    str.m_strDefinition = "s";
    return ws;
}

// Keys each page by its full path; the map hands the pages back in byte order of path, and a
// second page with the same path would replace the first.
std::map<std::string, std::string> PagesByPath(const CWorkSpaceObj& ws, int language) {
    std::map<std::string, std::string> pages;
    for (CPageFile& page : BuildApiPages(ws, language, "/out/"))
        pages[page.m_strPath] = page.m_strBytes;
    return pages;
}

TEST(ApiPages, OnePagePerNamespaceFunctionOverloadEnumAndTheMacros) {
    auto ws = MakeApiProject();
    std::vector<std::string> paths;
    // Paths arrive in byte order, which puts the capitalized Macros.htm ahead of the lowercase
    // folders.
    for (const auto& [path, bytes] : PagesByPath(*ws, LANGUAGE_ENG))
        paths.push_back(path);
    // No class gets a page from this builder: only the namespaces, the global one included, the
    // functions, the enum and one Macros page; aliases and variables live on their namespace page.
    EXPECT_EQ(paths, (std::vector<std::string>{
                         "/out/Macros.htm",
                         "/out/global namespace/Functions/report.htm",
                         "/out/global namespace/global namespace.htm",
                         "/out/namespace fmt detail/fmt detail.htm",
                         "/out/namespace fmt/Enums/color.htm",
                         "/out/namespace fmt/Functions/format_to(0).htm",
                         "/out/namespace fmt/Functions/format_to.htm",
                         "/out/namespace fmt/Functions/vformat.htm",
                         "/out/namespace fmt/fmt.htm",
                     }));
    // The textual scanner's builds have none of them.
    ws->m_strScanner.clear();
    EXPECT_TRUE(BuildApiPages(*ws, LANGUAGE_ENG, "/out/").empty());
}

TEST(ApiPages, NamespacePageListsEveryKindSortedByName) {
    auto ws = MakeApiProject();
    // Sections come in a fixed kind order, each sorted by name without regard to case; class links
    // climb one folder because namespace folders sit beside class folders. Function rows join
    // parameters with a bare comma, unlike the declarations, and a comment becomes an indented
    // line below its row.
    EXPECT_EQ(PagesByPath(*ws, LANGUAGE_ENG)["/out/namespace fmt/fmt.htm"],
        ExpectedHead("iso-8859-1", "namespace fmt") +
        "<h1>" + kF4 + "<a name=\"fmt\"></a>namespace fmt</font></h1>\n"
        "<p>" + kF2 + "Formatting.</font></p>\n"
        "<p>" + kF2 + "Defined in: lib.h</font></p> \n"
        "<h4>" + kF2 + "Classes</font></h4>\n"
        "<p class=\"dt\"><b>" + kF2 + "<a href=\"../memory_buffer/memory_buffer.htm\">memory_buffer</a></font></b></p>\n"
        "<p class=\"indent\">" + kF2 + "A growing buffer.</font></p>\n"
        "<p class=\"dt\"><b>" + kF2 + "<a href=\"../Zeta/Zeta.htm\">Zeta</a></font></b></p>\n"
        "<h4>" + kF2 + "Functions</font></h4>\n"
        "<p class=\"dt\"><b>" + kF2 + "OutputIt</font></b> <a href=\"Functions/format_to.htm\">format_to</a><b>(OutputIt out,string_view fmt)</b></p>\n"
        "<p class=\"indent\">" + kF2 + "Formats into an iterator.</font></p>\n"
        "<p class=\"dt\"><b>" + kF2 + "OutputIt</font></b> <a href=\"Functions/format_to(0).htm\">format_to</a><b>(OutputIt out)</b></p>\n"
        "<p class=\"dt\"><b>" + kF2 + "std::string</font></b> <a href=\"Functions/vformat.htm\">vformat</a><b>(string_view fmt,format_args args)</b></p>\n"
        "<h4>" + kF2 + "Enums</font></h4>\n"
        "<p class=\"dt\"><b>" + kF2 + "enum class </font></b><a href=\"Enums/color.htm\">color</a></p>\n"
        "<h4>" + kF2 + "Type aliases</font></h4>\n"
        "<p class=\"dt\"><a name=\"basic_string_view\"></a><b>" + kF2 + "template &lt;typename Char&gt; using basic_string_view = std::basic_string_view&lt;Char&gt;</font></b></p>\n"
        "<h4>" + kF2 + "Variables</font></h4>\n"
        "<p class=\"dt\"><a name=\"max_width\"></a><b>" + kF2 + "constexpr int max_width = 80</font></b></p>\n"
        "<P><a href=\"../Index.htm\"><b>" + kF2 + "Index</font></b></a><b> |&nbsp; </b><a href=\"../Hierarchy_Chart.htm\"><b>" + kF2 + "Hierarchy Chart</font></b></a></P>\n" +
        kTail);
}

TEST(ApiPages, FunctionPagesAreMemberPagesOfTheirNamespace) {
    auto ws = MakeApiProject();
    auto pages = PagesByPath(*ws, LANGUAGE_ENG);
    // A function page takes its page name for its title, as the head check shows for the second
    // overload.
    const std::string& overload = pages["/out/namespace fmt/Functions/format_to(0).htm"];
    EXPECT_EQ(overload.substr(0, ExpectedHead("iso-8859-1", "format_to(0)").size()),
              ExpectedHead("iso-8859-1", "format_to(0)"));
    // The heading anchor turns "::" into "__", the signature ends its parameter list on a new
    // line, and the back link climbs from the Functions folder to the namespace page.
    for (const char* part : {
             "<h1>" "<font face=\"verdana,arial,helvetica\" size=\"4\"><a name=\"fmt__format_to\"></a>fmt::format_to</font></h1>\n"
             "<P><B>OutputIt</B> <B>fmt::format_to(OutputIt out\n) </B></P>\n"
             "<P>Defined in: lib.h</P>\n",
             "<P><a href=\"../fmt.htm\">"})
        EXPECT_NE(overload.find(part), std::string::npos) << part;
    // No sentence about access: a free function is nobody's member.
    EXPECT_EQ(overload.find("member of class"), std::string::npos);
    // A comment follows the signature.
    EXPECT_NE(pages["/out/namespace fmt/Functions/format_to.htm"].find(
                  "string_view fmt\n) </B></P>\n<P>Formats into an iterator.</P>\n<P>Defined in: lib.h</P>\n"),
              std::string::npos);
    // The global namespace's page is named in words.
    EXPECT_NE(pages["/out/global namespace/Functions/report.htm"].find(
                  "<P><a href=\"../global namespace.htm\">"),
              std::string::npos);
}

TEST(ApiPages, EnumPageShowsEnumeratorsWithValues) {
    auto ws = MakeApiProject();
    // The enum page sits two folders below the output root, so its Index and Hierarchy Chart links
    // climb twice, after a link back to the namespace overview. An enumerator's value prints after
    // " = " only when it is set.
    EXPECT_EQ(PagesByPath(*ws, LANGUAGE_ENG)["/out/namespace fmt/Enums/color.htm"],
        ExpectedHead("iso-8859-1", "color") +
        "<h1>" + kF4 + "<a name=\"color\"></a>fmt::color</font></h1>\n"
        "<p><b>" + kF2 + "enum class color : uint32_t</font></b></p>  \n"
        "<p>" + kF2 + "Defined in: lib.h</font></p>\n"
        "<h4>" + kF2 + "Enumerators</font></h4>\n"
        "<p class=\"dt\"><a name=\"red\"></a><b>" + kF2 + "red</font></b>" + kF2 + " = 0xFF0000</font></p>\n"
        "<p class=\"dt\"><a name=\"green\"></a><b>" + kF2 + "green</font></b></p>\n"
        "<p class=\"indent\">" + kF2 + "Like grass.</font></p>\n"
        "<P><a href=\"../fmt.htm\"><b>" + kF2 + "namespace fmt Overview</font></b></a><b> |&nbsp; </b>"
        "<a href=\"../../Index.htm\"><b>" + kF2 + "Index</font></b></a><b> |&nbsp; </b><a href=\"../../Hierarchy_Chart.htm\"><b>" + kF2 + "Hierarchy Chart</font></b></a></P>\n"
        "\n</body> \n \n</html> \n");
}

TEST(ApiPages, MacrosPageSortedWithParameters) {
    auto ws = MakeApiProject();
    // The Macros page sits at the output root, so its links need no climbing; each macro's header
    // goes on an indented line below it.
    EXPECT_EQ(PagesByPath(*ws, LANGUAGE_ENG)["/out/Macros.htm"],
        ExpectedHead("iso-8859-1", "Macros") +
        "<h1>" + kF4 + "Macros</font></h1>\n"
        "<p class=\"dt\"><a name=\"FMT_STRING\"></a><b>" + kF2 + "#define FMT_STRING(s)</font></b> " + kF2 + "s</font></p>\n"
        "<p class=\"indent\">" + kF2 + "Defined in: format.h</font></p>\n"
        "<p class=\"dt\"><a name=\"FMT_VERSION\"></a><b>" + kF2 + "#define FMT_VERSION</font></b> " + kF2 + "90100</font></p>\n"
        "<p class=\"indent\">" + kF2 + "Defined in: lib.h</font></p>\n"
        "<P><a href=\"Index.htm\"><b>" + kF2 + "Index</font></b></a><b> |&nbsp; </b><a href=\"Hierarchy_Chart.htm\"><b>" + kF2 + "Hierarchy Chart</font></b></a></P>\n" +
        kTail);
}

TEST(ApiPages, ChineseFormsInTheirCodePages) {
    auto ws = MakeApiProject();
    // Each Chinese form pairs a code page for decoding with the charset name that the head must
    // declare and the encoded section words to look for.
    const struct {
        int language;
        const char* codePage;
        std::string charset, functions, macros;
    } cases[] = {
        {LANGUAGE_CHS, "GB2312", "gb2312", Gb("函数"), Gb("宏")},
        {LANGUAGE_GB5, "BIG5", "big5", Big5("函數"), Big5("巨集")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.charset);
        // Every page of the build, not only the two checked afterwards, must declare the charset
        // and decode in its code page.
        for (const auto& [path, bytes] : PagesByPath(*ws, c.language)) {
            EXPECT_NE(bytes.find("charset=" + c.charset), std::string::npos) << path;
            EXPECT_TRUE(DecodesAs(bytes, c.codePage)) << path;
        }
        auto pages = PagesByPath(*ws, c.language);
        EXPECT_NE(pages["/out/namespace fmt/fmt.htm"].find(c.functions), std::string::npos);
        // The Macros page's title is the translated word for macros.
        EXPECT_NE(pages["/out/Macros.htm"].find("<title>" + c.macros + "</title>"), std::string::npos);
    }
}

TEST(ApiIndex, SectionsSortedCaseBlindClassesByNamespace) {
    auto ws = MakeApiProject();
    const std::string index = WriteIndexPageEng(*ws);
    // One two-cell index row holding the link, the brief and the header; the size-2 font tag
    // closes after the cell, and the slice below is compared byte for byte.
    auto row = [](const std::string& link, const std::string& brief, const std::string& header) {
        return "<tr vAlign=\"top\">\n      <td width=\"22%\">" + kF2 + link +
               "</font></td>\n      <td width=\"78%\">" + kF2 + brief +
               "\n        <p><b>Defined in: </b>" + header + "</td>\n    </font></tr>\n";
    };
    // Class rows always show an empty base name followed by a comma, then the class comment or
    // Class Description when there is none, then the header the class was added with.
    auto classRow = [](const std::string& name, const std::string& description) {
        return "<tr vAlign=\"top\">\n      <td width=\"22%\">" + kF2 + "<a href=\"" + name + "/" +
               name + ".htm\">" + name + "</a></font></td>\n      <td width=\"78%\">" + kF2 +
               "<b>Description:</b>" + description +
               "\n        <p><b>Base class name:</b>, <b>Defined in:</b>" +
               (name == "Global" || name == "value" ? "core.h" : "format.h") +
               "</td>\n    </font></tr>\n";
    };
    const std::string table = "<table border=\"1\" cellPadding=\"5\" cols=\"2\" frame=\"below\" rules=\"rows\">\n  <tbody>\n";
    const std::string close = "  </tbody>\n</table>\n\n";
    // The global namespace row comes first with an empty brief and header, then the named ones.
    // Classes outside any namespace sit in the Classes table, and each namespace's classes sit
    // under a heading that links to its page. Functions sort by qualified name, so the fmt::
    // entries precede report.
    const std::string expected =
        "<h4>The library&#8217;s classes are presented here in the following categories: </h4>\n"
        "\n<p class=\"label\"><b>" + kF2 + "Namespaces</font></b></p>\n" + table +
        row("<a href=\"global namespace/global namespace.htm\">global namespace</a>", "", "") +
        row("<a href=\"namespace fmt/fmt.htm\">fmt</a>", "Formatting.", "lib.h") +
        row("<a href=\"namespace fmt detail/fmt detail.htm\">fmt::detail</a>", "", "lib.h") + close +
        "\n<p class=\"label\"><b>" + kF2 + "Classes</font></b></p>\n" +
        table + classRow("Global", "Class Description") + close +
        "<h4>" + kF2 + "namespace <a href=\"namespace fmt/fmt.htm\">fmt</a></font></h4>\n" +
        table + classRow("memory_buffer", "A growing buffer.") + classRow("Zeta", "Class Description") + close +
        "<h4>" + kF2 + "namespace <a href=\"namespace fmt detail/fmt detail.htm\">fmt::detail</a></font></h4>\n" +
        table + classRow("value", "Class Description") + close +
        "\n<p class=\"label\"><b>" + kF2 + "Functions</font></b></p>\n" + table +
        row("<a href=\"namespace fmt/Functions/format_to.htm\">fmt::format_to</a>", "Formats into an iterator.", "lib.h") +
        row("<a href=\"namespace fmt/Functions/format_to(0).htm\">fmt::format_to</a>", "", "lib.h") +
        row("<a href=\"namespace fmt/Functions/vformat.htm\">fmt::vformat</a>", "", "lib.h") +
        row("<a href=\"global namespace/Functions/report.htm\">report</a>", "", "lib.h") + close +
        "\n<p class=\"label\"><b>" + kF2 + "Enums</font></b></p>\n" + table +
        row("<a href=\"namespace fmt/Enums/color.htm\">fmt::color</a>", "", "lib.h") + close +
        "\n<p class=\"label\"><b>" + kF2 + "Type aliases</font></b></p>\n" + table +
        row("<a href=\"namespace fmt/fmt.htm#basic_string_view\">fmt::basic_string_view</a>", "", "lib.h") + close +
        "\n<p class=\"label\"><b>" + kF2 + "Macros</font></b></p>\n" + table +
        row("<a href=\"Macros.htm#FMT_STRING\">FMT_STRING</a>", "", "format.h") +
        row("<a href=\"Macros.htm#FMT_VERSION\">FMT_VERSION</a>", "", "lib.h") + close;
    // The sections run from the library heading up to the first indented paragraph after them, so
    // the rest of the index stays out of the comparison.
    const size_t from = index.find("<h4>The library");
    const size_t to = index.find("<p class=\"indent\"><b>");
    ASSERT_NE(from, std::string::npos);
    EXPECT_EQ(index.substr(from, to - from), expected);
}

TEST(ApiIndex, ChineseIndexesHoldTheSections) {
    auto ws = MakeApiProject();
    const std::string chs = WriteIndexPageChs(*ws);
    const std::string gb5 = WriteIndexPageGb5(*ws);
    EXPECT_TRUE(DecodesAs(chs, "GB2312"));
    EXPECT_TRUE(DecodesAs(gb5, "BIG5"));
    // The simplified-Chinese labels carry a font tag naming a Chinese face, encoded like the label
    // itself; the traditional ones stand bare inside bold.
    for (const std::string& label : {Gb("命名空间"), Gb("类列表"), Gb("函数"), Gb("枚举"), Gb("类型别名"), Gb("宏")})
        EXPECT_NE(chs.find("<p class=\"label\"><b>" + Gb("<font face=\"宋体\" size=\"2\">") + label + "</font></b></p>"), std::string::npos);
    for (const std::string& label : {Big5("命名空間"), Big5("類別列表"), Big5("函數"), Big5("列舉"), Big5("型別別名"), Big5("巨集")})
        EXPECT_NE(gb5.find("<p class=\"label\"><b>" + label + "</b></p>"), std::string::npos);
    // In the Big5 index a function entry is a dt paragraph whose link is followed by an opening
    // bold tag and a line break.
    EXPECT_NE(gb5.find("<p class=\"dt\"><a href=\"namespace fmt/Functions/vformat.htm\">fmt::vformat</a><b>\n"), std::string::npos);
}

TEST(ApiIndex, TextualBuildKeepsTheClassListInListOrder) {
    auto ws = MakeApiProject();
    ws->m_strScanner.clear();
    const std::string index = WriteIndexPageEng(*ws);
    // Without clang there is no Namespaces section, and classes appear in the order the workspace
    // holds them rather than grouped by namespace.
    EXPECT_EQ(index.find("Namespaces"), std::string::npos);
    EXPECT_LT(index.find(">memory_buffer<"), index.find(">Zeta<"));
    EXPECT_LT(index.find(">Zeta<"), index.find(">value<"));
    EXPECT_LT(index.find(">value<"), index.find(">Global<"));
}

TEST(ApiPages, ClassPageTypesSection) {
    auto ws = MakeApiProject();
    CFileObj& buffer = *ws->m_lstClasses.front();
    auto type = [&](MemberTypeKind kind, int access, const std::string& name,
                    const std::string& declaration) -> CMemberTypeObj& {
        // Member types hang on the class record, and each one carries its class's name.
        buffer.m_lstTypes.push_back(std::make_unique<CMemberTypeObj>());
        CMemberTypeObj& t = *buffer.m_lstTypes.back();
        t.m_nKind = kind;
        t.m_nAccess = access;
        t.m_strName = name;
        t.m_strDeclaration = declaration;
        t.m_strClassName = buffer.m_strClassName;
        return t;
    };
    // A public alias, then a public enum with one valued and one plain enumerator, then a private
    // struct.
    type(MemberTypeKind::Alias, ACCESS_PUBLIC, "value_type", "using value_type = T");
    CMemberTypeObj& mode = type(MemberTypeKind::Enum, ACCESS_PUBLIC, "mode", "enum mode");
    mode.m_lstEnumerators.push_back({});
    mode.m_lstEnumerators.back().m_strName = "fast";
    mode.m_lstEnumerators.back().m_strValue = "1";
    mode.m_lstEnumerators.push_back({});
    mode.m_lstEnumerators.back().m_strName = "slow";
    type(MemberTypeKind::Struct, ACCESS_PRIVATE, "node", "struct node");
    // With private members left undocumented, the private struct is absent from the expected Types
    // section.
    ws->m_bDocPrivateFunctions = 0;
    // Types lists each declaration under an anchor; an enum adds its enumerators on one indented
    // line, comma-separated, with values after " = ".
    const std::string types =
        "<h1>" + kF4 + "Types</font></h1>\n"
        "<p class=\"dt\"><a name=\"value_type\"></a><b>" + kF2 + "using value_type = T</font></b></p> \n"
        "<p class=\"dt\"><a name=\"mode\"></a><b>" + kF2 + "enum mode</font></b></p> \n"
        "<p class=\"indent\">" + kF2 + "fast = 1, slow</font></p>\n";
    // The class's first page holds the Types section, directly before See Also.
    const std::string page = BuildClassPagesEng(*ws, buffer, "/out/").front().m_strBytes;
    EXPECT_NE(page.find(types + "<h4>" + kF2 + "See Also</font></h4>  \n"), std::string::npos);
    // The textual build writes no Types section at all.
    ws->m_strScanner.clear();
    EXPECT_EQ(BuildClassPagesEng(*ws, buffer, "/out/").front().m_strBytes.find("Types"),
              std::string::npos);
}
// clang-format on

} // namespace
} // namespace tolvane::test
