// The search page's index script: which pages it lists and in what order, what each line
// holds, and that its text survives as a script in every code page.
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

// The lines of one member of the script's object, with the literal's escapes undone.
std::vector<std::string> Lines(const std::string& script, const std::string& member,
                               char separator = '\n') {
    const std::string start = "\n" + member + ": \"";
    size_t at = script.find(start);
    EXPECT_NE(at, std::string::npos) << member;
    if (at == std::string::npos)
        return {};
    std::vector<std::string> lines(1);
    for (size_t i = at + start.size(); i < script.size() && script[i] != '"'; ++i) {
        char c = script[i];
        if (c == '\\') {
            c = script[++i];
            c = c == 'n' ? '\n' : c == 't' ? '\t' : c;
        }
        if (c == separator)
            lines.emplace_back();
        else
            lines.back() += c;
    }
    return lines;
}

TEST(SearchIndex, ListsEveryDocumentedPageOnceSortedByName) {
    auto ws = test::MakeShapeProject();
    ws->m_bDocPrivateFunctions = 0;
    ws->m_bDocPrivateVariables = 0;
    const std::string script = BuildSearchIndexScript(*ws, LANGUAGE_ENG);
    EXPECT_EQ(script.rfind("// ", 0), 0u);
    EXPECT_NE(script.find("\nvar TolvaneSearchIndex = {\n"), std::string::npos);
    EXPECT_EQ(Lines(script, "c"), (std::vector<std::string>{"CShape", "CSerial"}));
    EXPECT_EQ(Lines(script, "p"),
              (std::vector<std::string>{"CShape/CShape.htm", "CSerial/CSerial.htm"}));
    // Classes before members of the same name; the private members are not documented.
    EXPECT_EQ(
        Lines(script, "n"),
        (std::vector<std::string>{"CSerial", "CShape", "CShape", "Draw", "GetCount", "m_pParent",
                                  "m_ptOrigin", "m_strName", "OnPaint", "SetColor", "SetColor"}));
    EXPECT_EQ(Lines(script, "k", ','),
              (std::vector<std::string>{"1", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"}));
    // Kind, file name when it is not the name, what stands before the name, parameters.
    EXPECT_EQ(Lines(script, "e"),
              (std::vector<std::string>{
                  "c\t\t\t", "c\t\tCObject, CSerial\t", "f\t\t\t", "f\t\tvirtual void\tCDC* pDC",
                  "f\t\tstatic int\t", "v\t\tstatic CWnd*\t", "v\t\tCPoint\t", "v\t\tCString\t",
                  "f\t\tvirtual void\t", "f\t\tBOOL\tCOLORREF clr, int nWidth",
                  "f\tSetColor(0)\tBOOL\tint n"}));
    // Descriptions: the member's comment, or the phrase its class page shows, each once.
    std::vector<std::string> descriptions = Lines(script, "d");
    std::vector<std::string> ids = Lines(script, "s", ',');
    ASSERT_EQ(ids.size(), 11u);
    auto description = [&](size_t entry) { return descriptions.at(std::stoul(ids[entry], 0, 36)); };
    EXPECT_EQ(description(0), "");
    EXPECT_EQ(description(1), "A drawable shape.");
    EXPECT_EQ(description(3), "Draws current object to the specify device.");
    EXPECT_EQ(description(4), "number of shapes");
    EXPECT_EQ(description(9), description(10));
}

TEST(SearchIndex, ThePageOfSameNamedClassesIsListedOnceAsTheLaterOneWritesIt) {
    CWorkSpaceObj ws;
    AddFunction(AddClass(ws, "CDup", "first"), ACCESS_PUBLIC, "int", "Clear", {}, "first one");
    AddFunction(AddClass(ws, "CDup", "second"), ACCESS_PUBLIC, "int", "Clear", {}, "second one");
    const std::string script = BuildSearchIndexScript(ws, LANGUAGE_ENG);
    EXPECT_EQ(Lines(script, "n"), (std::vector<std::string>{"CDup", "Clear"}));
    EXPECT_EQ(Lines(script, "d"), (std::vector<std::string>{"", "first one", "second one"}));
    EXPECT_EQ(Lines(script, "s", ','), (std::vector<std::string>{"0", "2"}));
}

TEST(SearchIndex, TextStaysAScriptStringInEveryCodePage) {
    // A Big5 character whose second byte is a backslash stays as it is; a quote after a
    // lone lead byte is still a quote; line breaks and tabs would split lines and fields.
    const std::string xu = test::Big5("許功");
    ASSERT_EQ(xu, "\xB3\x5C\xA5\x5C");
    struct Case {
        int language;
        std::string comment, written;
    } cases[] = {
        {LANGUAGE_ENG, "say \"hi\" \\ now", "say \\\"hi\\\" \\\\ now"},
        {LANGUAGE_ENG, "caf\xE9\tis\nopen", "caf\xE9 is open"},
        {LANGUAGE_GB5, xu + " ok", xu + " ok"},
        {LANGUAGE_GB5, "\xB3\"", "\xB3\\\""},
        {LANGUAGE_CHS, test::Gb("计算面积"), test::Gb("计算面积")},
    };
    for (const Case& c : cases) {
        CWorkSpaceObj ws;
        AddClass(ws, "CItem", "item").m_strComment = c.comment;
        const std::string script = BuildSearchIndexScript(ws, c.language);
        EXPECT_NE(script.find("\nd: \"\\n" + c.written + "\"\n"), std::string::npos)
            << c.comment << "\n"
            << script;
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
