// The search page's index scripts: which pages they list and in what order, what each line
// holds, and that their text survives as a script in every code page.
#include <gtest/gtest.h>

#include "ChineseText.h"
#include "Fixture.h"
#include "htmlgen/SearchIndex.h"
#include "htmlgen/SearchPage.h"

using namespace tolvane;
using tolvane::test::AddClass;
using tolvane::test::AddFunction;
using tolvane::test::AddVariable;

namespace {

// A code point in UTF-8.
std::string Utf8(uint32_t c) {
    std::string s;
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xC0 | c >> 6);
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        s += static_cast<char>(0xE0 | c >> 12);
        s += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | c >> 18);
        s += static_cast<char>(0x80 | (c >> 12 & 0x3F));
        s += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
    return s;
}

// The lines of one member of the script's object (U+001F between them), with the literal's
// escapes undone; what "\\uXXXX" and "\\xXX" stand for comes out in UTF-8.
std::vector<std::string> Lines(const std::string& script, const std::string& member) {
    const std::string start = "\n" + member + ": \"";
    size_t at = script.find(start);
    EXPECT_NE(at, std::string::npos) << member;
    if (at == std::string::npos)
        return {};
    std::vector<std::string> lines(1);
    for (size_t i = at + start.size(); i < script.size() && script[i] != '"'; ++i) {
        char c = script[i];
        if (c == '\\' && (script[i + 1] == 'u' || script[i + 1] == 'x')) {
            const size_t digits = script[i + 1] == 'u' ? 4 : 2;
            uint32_t code = std::stoul(script.substr(i + 2, digits), nullptr, 16);
            i += 1 + digits;
            if (code >= 0xD800 && code < 0xDC00 && script.compare(i + 1, 2, "\\u") == 0) {
                code = 0x10000 + ((code - 0xD800) << 10) +
                       (std::stoul(script.substr(i + 3, 4), nullptr, 16) - 0xDC00);
                i += 6;
            }
            lines.back() += Utf8(code);
            continue;
        }
        if (c == '\\')
            c = script[++i];
        else if (c == '\x1F')
            c = '\n';
        if (c == '\n')
            lines.emplace_back();
        else
            lines.back() += c;
    }
    return lines;
}

// The numbers of one member: each as many base-36 digits as the script's `w` says.
std::vector<int> Numbers(const std::string& script, const std::string& member) {
    const size_t w = script.find("\nw: ");
    EXPECT_NE(w, std::string::npos);
    const size_t width = std::stoul(script.substr(w + 4));
    const std::string digits = Lines(script, member).at(0);
    EXPECT_EQ(digits.size() % width, 0u) << digits;
    std::vector<int> numbers;
    for (size_t i = 0; i + width <= digits.size(); i += width)
        numbers.push_back(std::stoi(digits.substr(i, width), nullptr, 36));
    return numbers;
}

TEST(SearchIndex, ListsEveryDocumentedPageOnceSortedByName) {
    auto ws = test::MakeShapeProject();
    ws->m_bDocPrivateFunctions = 0;
    ws->m_bDocPrivateVariables = 0;
    const CSearchIndexScripts scripts = BuildSearchIndexScripts(*ws, LANGUAGE_ENG);
    const std::string& names = scripts.m_strNames;
    const std::string& details = scripts.m_strDetails;
    EXPECT_EQ(names.rfind("// ", 0), 0u);
    EXPECT_NE(names.find("\nvar TolvaneSearchIndex = {\n"), std::string::npos);
    EXPECT_EQ(details.rfind("// ", 0), 0u);
    EXPECT_NE(details.find("\nvar TolvaneSearchDetails = {\n"), std::string::npos);
    EXPECT_EQ(Lines(names, "c"), (std::vector<std::string>{"CShape", "CSerial"}));
    // Pages are listed only when not "NAME/NAME.htm".
    EXPECT_EQ(Lines(names, "p"), (std::vector<std::string>{"", ""}));
    // Classes before members of the same name; the private members are not documented. A name
    // that is the one before again is left empty.
    EXPECT_EQ(Lines(names, "n"),
              (std::vector<std::string>{"CSerial", "CShape", "", "Draw", "GetCount", "m_pParent",
                                        "m_ptOrigin", "m_strName", "OnPaint", "SetColor", ""}));
    EXPECT_EQ(Numbers(names, "k"), (std::vector<int>{1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Lines(names, "t"), (std::vector<std::string>{"ccfffvvvfff"}));
    // The one page whose file name is not the member's name: the second SetColor, whose
    // file name is the name and "(0)".
    EXPECT_EQ(Lines(names, "f"), (std::vector<std::string>{"a\t(0)"}));
    // What stands before the name, parameters.
    EXPECT_EQ(Lines(details, "e"),
              (std::vector<std::string>{"\t", "CObject, CSerial\t", "\t", "virtual void\tCDC* pDC",
                                        "static int\t", "static CWnd*\t", "CPoint\t", "CString\t",
                                        "virtual void\t", "BOOL\tCOLORREF clr, int nWidth",
                                        "BOOL\tint n"}));
    // Descriptions: the member's comment, or the phrase its class page shows, each once.
    std::vector<std::string> descriptions = Lines(details, "d");
    std::vector<int> ids = Numbers(details, "s");
    ASSERT_EQ(ids.size(), 11u);
    auto description = [&](size_t entry) { return descriptions.at(ids[entry]); };
    EXPECT_EQ(description(0), "");
    EXPECT_EQ(description(1), "A drawable shape.");
    EXPECT_EQ(description(3), "Draws current object to the specify device.");
    EXPECT_EQ(description(4), "number of shapes");
    EXPECT_EQ(description(9), description(10));
}

TEST(SearchIndex, PagesWhoseNamesAreNotTheClassOrMemberNameAreListedWhole) {
    CWorkSpaceObj ws;
    CFileObj& item = AddClass(ws, "Ns::CItem", "Item");
    AddFunction(item, ACCESS_PUBLIC, "CItem&", "operator/", {"int n"});
    AddFunction(item, ACCESS_PUBLIC, "CItem&", "operator/", {"double d"});
    const std::string names = BuildSearchIndexScripts(ws, LANGUAGE_ENG).m_strNames;
    EXPECT_EQ(Lines(names, "p"), (std::vector<std::string>{"Ns::CItem/Ns CItem.htm"}));
    EXPECT_EQ(Lines(names, "n"), (std::vector<std::string>{"Ns::CItem", "operator/", ""}));
    EXPECT_EQ(Lines(names, "f"), (std::vector<std::string>{"1\t\toperator ", "2\t\toperator (0)"}));
}

// Of a clang build: each namespace stands in the class list with its page, and what it
// holds is listed under it; the macros under the macros page.
TEST(SearchIndex, ClangBuildListsNamespacesFunctionsEnumsAliasesVariablesAndMacros) {
    CWorkSpaceObj ws;
    ws.m_strScanner = "clang";
    AddClass(ws, "buffer", "format").m_strNamespace = "fmt";
    CApiRecords& api = ws.m_apiRecords;
    auto add = [](auto& list, const std::string& ns, const std::string& name,
                  const std::string& declaration) -> auto& {
        list.push_back(std::make_unique<typename std::decay_t<decltype(list)>::value_type::element_type>());
        auto& e = *list.back();
        e.m_strNamespace = ns;
        e.m_strName = name;
        e.m_strQualifiedName = ns.empty() ? name : ns + "::" + name;
        e.m_strDeclaration = declaration;
        return e;
    };
    add(api.m_lstNamespaces, "", "fmt", "namespace fmt");
    auto function = [&](const std::string& page, const std::string& ret, StringList params) {
        CFunctionObj& fn = add(api.m_lstFunctions, "fmt", page.substr(0, page.find('(')), "");
        fn.m_strPageName = page;
        fn.m_strReturnType = ret;
        fn.m_lstParameters = std::move(params);
    };
    function("vformat", "std::string", {"string_view f"});
    function("format_to", "OutputIt", {"OutputIt out", "string_view f"});
    function("format_to(0)", "OutputIt", {"OutputIt out"});
    add(api.m_lstEnums, "fmt", "color", "enum class color");
    add(api.m_lstTypeAliases, "fmt", "string_view", "using string_view = basic_string_view<char>");
    add(api.m_lstVariables, "fmt", "width", "constexpr int width = 8");
    add(api.m_lstMacros, "", "FMT_VERSION", "#define FMT_VERSION 9");

    const CSearchIndexScripts scripts = BuildSearchIndexScripts(ws, LANGUAGE_ENG);
    const std::string& names = scripts.m_strNames;
    EXPECT_EQ(Lines(names, "c"), (std::vector<std::string>{"buffer", "fmt", ""}));
    EXPECT_EQ(Lines(names, "p"),
              (std::vector<std::string>{"", "namespace fmt/fmt.htm", "Macros.htm"}));
    EXPECT_EQ(Lines(names, "n"),
              (std::vector<std::string>{"buffer", "color", "fmt", "FMT_VERSION", "format_to", "",
                                        "string_view", "vformat", "width"}));
    EXPECT_EQ(Numbers(names, "k"), (std::vector<int>{0, 1, 1, 2, 1, 1, 1, 1, 1}));
    EXPECT_EQ(Lines(names, "t"), (std::vector<std::string>{"cenmggagw"}));
    EXPECT_EQ(Lines(names, "f"), (std::vector<std::string>{"5\t(0)"}));
    EXPECT_EQ(Lines(scripts.m_strDetails, "e"),
              (std::vector<std::string>{"\t", "enum class color\t", "namespace fmt\t",
                                        "#define FMT_VERSION 9\t",
                                        "OutputIt\tOutputIt out, string_view f",
                                        "OutputIt\tOutputIt out",
                                        "using string_view = basic_string_view<char>\t",
                                        "std::string\tstring_view f", "constexpr int width = 8\t"}));

    // The textual scanner's records never carry these.
    ws.m_strScanner.clear();
    EXPECT_EQ(Lines(BuildSearchIndexScripts(ws, LANGUAGE_ENG).m_strNames, "t"),
              (std::vector<std::string>{"c"}));
}

TEST(SearchIndex, NumbersTakeMoreDigitsFromTheThirtySeventhClassOn) {
    for (size_t classes : {36, 37}) {
        CWorkSpaceObj ws;
        for (size_t i = 0; i < classes; ++i)
            AddClass(ws, "C" + std::to_string(100 + i), "Lib").m_strComment =
                "class " + std::to_string(i);
        const CSearchIndexScripts scripts = BuildSearchIndexScripts(ws, LANGUAGE_ENG);
        std::vector<int> expected(classes);
        for (size_t i = 0; i < classes; ++i)
            expected[i] = static_cast<int>(i);
        EXPECT_EQ(Numbers(scripts.m_strNames, "k"), expected);
        // The empty description and one per class.
        std::vector<int> described(expected);
        for (int& d : described)
            ++d;
        EXPECT_EQ(Numbers(scripts.m_strDetails, "s"), described);
        EXPECT_NE(scripts.m_strNames.find(classes == 36 ? "\nw: 1,\n" : "\nw: 2,\n"),
                  std::string::npos);
    }
}

TEST(SearchIndex, ThePageOfSameNamedClassesIsListedOnceAsTheLaterOneWritesIt) {
    CWorkSpaceObj ws;
    AddFunction(AddClass(ws, "CDup", "first"), ACCESS_PUBLIC, "int", "Clear", {}, "first one");
    AddFunction(AddClass(ws, "CDup", "second"), ACCESS_PUBLIC, "int", "Clear", {}, "second one");
    const CSearchIndexScripts scripts = BuildSearchIndexScripts(ws, LANGUAGE_ENG);
    EXPECT_EQ(Lines(scripts.m_strNames, "n"), (std::vector<std::string>{"CDup", "Clear"}));
    EXPECT_EQ(Lines(scripts.m_strDetails, "d"),
              (std::vector<std::string>{"", "first one", "second one"}));
    EXPECT_EQ(Numbers(scripts.m_strDetails, "s"), (std::vector<int>{0, 2}));
}

bool IsAscii(const std::string& s) {
    for (unsigned char c : s)
        if (c >= 0x80)
            return false;
    return true;
}

TEST(SearchIndex, ScriptsArePureAsciiWithEveryCharacterAsTheBrowserReadsIt) {
    // A Big5 character whose second byte is a backslash is one character; quotes, backslashes
    // and "<" are escaped; line breaks and tabs would split lines and fields.
    const std::string xu = test::Big5("許功");
    ASSERT_EQ(xu, "\xB3\x5C\xA5\x5C");
    struct Case {
        int language;
        std::string comment, utf8;
    } cases[] = {
        {LANGUAGE_ENG, "say \"hi\" \\ now <b", "say \"hi\" \\ now <b"},
        {LANGUAGE_ENG, "caf\xE9\tis\nopen \x80", "caf\u00e9 is open \u20ac"},
        {LANGUAGE_GB5, xu + " ok", "許功 ok"},
        {LANGUAGE_CHS, test::Gb("计算面积"), "计算面积"},
        {LANGUAGE_CHS, "\x80\xFF", "\u20ac\ufffd"},
        // A character outside the BMP, in GB18030's four bytes: a surrogate pair.
        {LANGUAGE_CHS, "\x95\x32\x82\x36", Utf8(0x20000)},
    };
    for (const Case& c : cases) {
        CWorkSpaceObj ws;
        AddClass(ws, "CItem", "item").m_strComment = c.comment;
        const std::string script = BuildSearchIndexScripts(ws, c.language).m_strDetails;
        EXPECT_TRUE(IsAscii(script)) << c.comment;
        EXPECT_EQ(Lines(script, "d"), (std::vector<std::string>{"", c.utf8})) << c.comment;
    }
}

// The one code point `utf8` holds, or 0 when it holds none or more.
uint32_t OnlyCodePoint(const std::string& utf8) {
    const unsigned char c = utf8.empty() ? 0 : static_cast<unsigned char>(utf8[0]);
    const size_t n = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    return utf8.size() == n && c >= 0x80 ? c : 0;
}

TEST(SearchIndex, NoLeadByteSwallowsAnEscapeInEitherChineseCodePage) {
    // Every lead byte right before each character that ends a string or a line, in a class
    // name and a member's description: the lone lead byte is U+FFFD, as browsers read it,
    // and the character after it is itself. Only a backslash can be the second half of a
    // character; then the two are that one character.
    const std::string replacement = "\xEF\xBF\xBD";
    const std::string ends[] = {"\"", "\\", "'", "<", "\n", "\r"};
    for (int language : {LANGUAGE_CHS, LANGUAGE_GB5})
        for (int lead = 0x81; lead <= 0xFE; ++lead)
            for (const std::string& end : ends) {
                const std::string text = "x" + std::string(1, char(lead)) + end + "+(y)";
                CWorkSpaceObj ws;
                AddFunction(AddClass(ws, text, "c"), ACCESS_PUBLIC, "int", "Get", {}, text);
                const CSearchIndexScripts scripts = BuildSearchIndexScripts(ws, language);
                SCOPED_TRACE(testing::Message() << language << " lead " << lead << " before "
                                                << int(end[0]));
                ASSERT_TRUE(IsAscii(scripts.m_strNames));
                ASSERT_TRUE(IsAscii(scripts.m_strDetails));
                const std::string name = Lines(scripts.m_strNames, "c").at(0);
                const std::vector<std::string> d = Lines(scripts.m_strDetails, "d");
                ASSERT_EQ(d.size(), 2u);
                const bool lineEnd = end == "\n" || end == "\r";
                if (end == "\\" && name != "x" + replacement + "\\+(y)") {
                    ASSERT_EQ(name.rfind("x", 0), 0u);
                    ASSERT_GE(name.size(), 6u);
                    EXPECT_EQ(name.substr(name.size() - 4), "+(y)");
                    EXPECT_NE(OnlyCodePoint(name.substr(1, name.size() - 5)), 0u) << name;
                } else {
                    EXPECT_EQ(name, "x" + replacement + (lineEnd ? " " : end) + "+(y)");
                }
                EXPECT_EQ(d[1], name);
            }
}

TEST(SearchIndex, FirstSentenceIsPlainText) {
    struct Case {
        int language;
        std::string text, sentence;
        size_t limit = 160;
    } cases[] = {
        {LANGUAGE_ENG, "<P> Returns the specified value.\n", "Returns the specified value."},
        {LANGUAGE_ENG, "Sets a &lt;b&gt;&nbsp;value. Then more.", "Sets a <b> value."},
        {LANGUAGE_ENG, "Version 1.5 of   the\n  list", "Version 1.5 of the list"},
        {LANGUAGE_ENG, std::string(200, 'x'), std::string(160, 'x') + "..."},
        {LANGUAGE_CHS, test::Gb("计算面积。其他"), test::Gb("计算面积。")},
        {LANGUAGE_GB5, test::Big5("計算面積。其他"), test::Big5("計算面積。")},
        // Cut at 5 bytes: never inside a character.
        {LANGUAGE_CHS, test::Gb("计算面积"), test::Gb("计算") + "...", 5},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FirstSentence(c.text, c.language, c.limit), c.sentence) << c.text;
}

TEST(SearchPage, OneBoxAtTheTopOfTheIndexInTheCodePageOfThePage) {
    const std::string head = test::ExpectedHead("gb2312", "T");
    const std::string page = head + "<p>rest</p>\n";
    const std::string boxed = AddSearchBox(page, LANGUAGE_CHS);
    ASSERT_EQ(boxed.compare(0, head.size(), head), 0);
    const std::string box = boxed.substr(head.size(), boxed.size() - page.size());
    EXPECT_EQ(box.rfind("<form action=\"Search.htm\" accept-charset=\"utf-8\">", 0), 0u) << box;
    EXPECT_NE(box.find(test::Gb("搜索")), std::string::npos);
    EXPECT_EQ(box.back(), '\n');
    EXPECT_EQ(boxed.substr(head.size() + box.size()), "<p>rest</p>\n");

    for (int language : {LANGUAGE_ENG, LANGUAGE_CHS, LANGUAGE_GB5}) {
        const std::string search = BuildSearchPage(language);
        EXPECT_TRUE(IsOwnSearchPage(search));
        EXPECT_NE(search.find("<script src=\"SearchIndex.js\"></script>"), std::string::npos);
        const char* charset = language == LANGUAGE_ENG   ? "charset=iso-8859-1\""
                              : language == LANGUAGE_CHS ? "charset=gb2312\""
                                                         : "charset=big5\"";
        EXPECT_NE(search.find(charset), std::string::npos) << charset;
    }
    EXPECT_TRUE(test::DecodesAs(BuildSearchPage(LANGUAGE_CHS), "GB2312"));
    EXPECT_TRUE(test::DecodesAs(BuildSearchPage(LANGUAGE_GB5), "BIG5"));
}

} // namespace
