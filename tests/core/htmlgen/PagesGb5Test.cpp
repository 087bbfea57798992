// The Traditional Chinese pages, compared byte for byte with pages written out by hand. The
// expected pages are written here in UTF-8 and encoded to Big5 with iconv.
#include <gtest/gtest.h>

#include "ChineseText.h"
#include "Fixture.h"
#include "htmlgen/ClassPages.h"
#include "htmlgen/PageForms.h"
#include "htmlgen/PagesGb5.h"

namespace tolvane::test {
namespace {

// The code page used to encode expected pages and to decode written ones.
const char* const kB5 = "BIG5";

std::string Head(const std::string& title) {
    // The Traditional Chinese pages declare big5 as their charset.
    return ExpectedHead("big5", title);
}

// These pages write no font tags, and every public function and every virtual function on the
// class page gets these exact indent paragraphs.
const std::string kPublicFn =
    "<p class=\"indent\">此函數是類別CShape的一個公有成員函數，您可以直接訪問此函數，</p> \n";
const std::string kVirtualFn =
    "<p "
    "class=\"indent\">"
    "此函數是類別CShape的虛擬函數，您可以在必要時直接重載此函數來實現您自己的功能，</p> \n";

// The page and the name are separate arguments because an overload links to its page
// (SetColor(0).htm) while showing the plain name.
std::string FunctionEntry(const std::string& type, const std::string& page, const std::string& name,
                          const std::string& parameters) {
    return "<p class=\"dt\"><b>" + type + "</b> <a href=\"Member Functions/" + page + ".htm\">" +
           name + "</a><b>\n(" + parameters + ")</b></p> \n";
}

// A variable's page is named after the variable itself, so one argument fills both the link and
// the text.
std::string VariableEntry(const std::string& type, const std::string& name) {
    return "<p class=\"dt\"><b>" + type + "</b> <a href=\"Member Vars/" + name + ".htm\">" + name +
           "</a></p> \n";
}

// Members appear in declaration order with no access headings. Each entry is followed by its
// access, virtual and static sentences and then a lone "<b>" line. Descriptions and comments are
// not written.
TEST(ClassPageGb5, FixtureClassMatchesHandWrittenPage) {
    auto ws = MakeShapeProject();
    const CFileObj& shape = *ws->m_lstClasses[0];

    // Declaration order, no access headings, no descriptions or comments.
    const std::string expected =
        Head("CShape") + "<h1><a name=\"secbrowseeditbase\"></a>類別名:CShape</h1> \n" +
        "<p><img border=\"0\" src=\"../Image2/CShape.jpg\" width=\"180\" height=\"45\"></p>\n"
        "<p><b>class CShape: public CObject</b></p> \n"
        "<p>類別CShape是從類別CObject繼承下來的一個類別</p>\n"
        "<p>定義文件: Shape.h</p> \n"
        "<h1>類別物件列表</h1>\n"
        "<h1>成員函數: </h1>\n" +
        FunctionEntry("", "CShape", "CShape", "") + kPublicFn + "<b>\n" +
        FunctionEntry("void", "Draw", "Draw", "CDC* pDC") + kPublicFn + kVirtualFn + "<b>\n" +
        FunctionEntry("int", "GetCount", "GetCount", "") + kPublicFn +
        "<p class=\"indent\">此函數是靜態成員函數.</p> \n<b>\n" +
        FunctionEntry("BOOL", "SetColor", "SetColor", "COLORREF clr,int nWidth") + kPublicFn +
        "<b>\n" + FunctionEntry("BOOL", "SetColor(0)", "SetColor", "int n") + kPublicFn + "<b>\n" +
        FunctionEntry("void", "OnPaint", "OnPaint", "") +
        "<p "
        "class=\"indent\">"
        "此函數是類別CShape的一個保護成員函數，您可以在繼承類別或者友元類別中訪問此函數，</p> \n" +
        kVirtualFn + "<b>\n" +
        FunctionEntry("bool", "operator&lt;", "operator&lt;", "const CShape&amp; other") +
        "<p class=\"indent\">此函數是類別CShape的一個私有成員函數，您不能直接訪問此函數，</p> "
        "\n<b>\n"
        "<h1>成員變數:</h1>\n" +
        VariableEntry("CString", "m_strName") +
        "<p class=\"indent\">此變數是類別CShape的一個公有成員變數，您可以直接訪問此變數，</p> "
        "\n<b>\n" +
        VariableEntry("CWnd*", "m_pParent") +
        "<p "
        "class=\"indent\">"
        "此變數是類別CShape的一個保護成員變數，您可以在繼承類別或者友元類別中訪問此變數，</p> "
        "\n<b>\n" +
        VariableEntry("long", "m_nCount") +
        "<p "
        "class=\"indent\">此變數是類別CShape的一個私有成員變數，您可以通過外部接口函數訪問此變數，<"
        "/p> \n<b>\n" +
        VariableEntry("CPoint", "m_ptOrigin") +
        "<p class=\"indent\">此變數是類別CShape的一個公有成員變數，您可以直接訪問此變數，</p> "
        "\n<b>\n"
        "<h4>參見</h4>  \n";
    // The trailer has the base-class lines and the closing tags but, unlike the Simplified Chinese
    // trailer, no navigation line.
    EXPECT_PAGE(WriteClassPageGb5(*ws, shape), expected, kB5);

    // The base lines and the closing tags; no navigation line.
    EXPECT_EQ(WriteClassPageTrailerGb5(*ws, shape),
              "<P><B>CObject</P></B>\n"
              "<P><B><a href=\"../CSerial/CSerial.htm\">CSerial</a></P></B>\n"
              " \n</body> \n \n</html> \n");
}

// A member left out by the document flags still writes its "<b>" separator line, so two such lines
// stand together where it was.
TEST(ClassPageGb5, FilteredMembersLeaveTheirBoldLineAndStandaloneClassesSaySo) {
    auto ws = MakeShapeProject();
    // With private functions off, operator< disappears. With public variables off, m_strName and
    // m_ptOrigin disappear, while the protected and private variables remain.
    ws->m_bDocPrivateFunctions = 0;
    ws->m_bDocPublicVariables = 0;
    const CFileObj& shape = *ws->m_lstClasses[0];
    const std::string page = Readable(WriteClassPageGb5(*ws, shape), kB5);
    EXPECT_EQ(page.find("operator&lt;"), std::string::npos);
    EXPECT_NE(page.find(kVirtualFn + "<b>\n<b>\n<h1>成員變數:</h1>\n<b>\n<p class=\"dt\"><b>CWnd*"),
              std::string::npos)
        << page;
    EXPECT_NE(page.find("訪問此變數，</p> \n<b>\n<b>\n<h4>參見</h4>  \n"), std::string::npos);

    CWorkSpaceObj ws2;
    // Image type 3 is neither of the chart file types, so the class page has no image line.
    ws2.m_nImageType = 3; // no chart files: no image line
    CFileObj& cls = AddClass(ws2, "CPlain", "Plain");
    // A class without bases gets the standalone-class sentence, and its member headings follow
    // with nothing between them.
    EXPECT_PAGE(WriteClassPageGb5(ws2, cls),
                Head("CPlain") + "<h1><a name=\"secbrowseeditbase\"></a>類別名:CPlain</h1> \n" +
                    "<p><b>class CPlain</b></p> \n<p>類別CPlain是一個獨立的類別.</p>\n"
                    "<p>定義文件: Plain.h</p> \n<h1>類別物件列表</h1>\n<h1>成員函數: </h1>\n"
                    "<h1>成員變數:</h1>\n<h4>參見</h4>  \n",
                kB5);
}

TEST(MemberFunctionPageGb5, VirtualFunctionPageMatchesHandWrittenPage) {
    auto ws = MakeShapeProject();
    const CFileObj& shape = *ws->m_lstClasses[0];
    const std::string expected =
        Head("Draw") +
        "<P><A name=Draw></A><B>CShape::Draw</B></P>\n"
        "<P><B>void</B> <B>CShape::Draw(CDC* pDC\n) </B></P>\n"
        "<P>此函數是類別CShape的一個公有成員函數，您可以直接訪問此函數，</P>  \n"
        "<P>此函數是類別CShape的虛擬函數，您可以在必要時直接重載此函數來實現您自己的功能，</P>  \n"
        "<P>定義文件: Shape.cpp</P>\n"
        "<P><B>返回值</B></P>\n"
        "<P>此函數沒有返回值</P>  \n"
        "<P><B>參數</B></P>\n"
        "<P><I>CDC* pDC</I></P>\n"
        "<P>此參數為一個指定的指向物件的指針.</P>  \n"
        "<P><B>注釋</B></P>\n"
        "<P> 此函數用於在指定的設備上繪製物件.\n"
        "您可以根據需要調用此函數.</P>\n"
        "<P><B>參見</B></P>\n"
        "\n</body> \n \n</html> \n";
    // Index 1 is Draw in the fixture's declaration order: constructor, Draw, GetCount, two
    // SetColor overloads, OnPaint, operator<.
    EXPECT_PAGE(WriteMemberFunctionPageGb5(shape, *shape.m_lstFunctions[1]), expected, kB5);
}

TEST(MemberFunctionPageGb5, StaticProtectedAndParameterlessFunctions) {
    auto ws = MakeShapeProject();
    const CFileObj& shape = *ws->m_lstClasses[0];

    // No parameters: the heading stands anyway; the comment is not used on this page.
    const std::string getCount =
        Readable(WriteMemberFunctionPageGb5(shape, *shape.m_lstFunctions[2]), kB5);
    // The Parameters heading is written even though GetCount has none, and the static line uses a
    // lower-case p tag.
    EXPECT_NE(
        getCount.find("您可以直接訪問此函數，</P>  \n<p>此函數是靜態成員函數.</p>  \n<P>定義文件: "
                      "Shape.cpp</P>\n<P><B>返回值</B></P>\n<P>此函數返回一個int類型的整數.</P>  \n"
                      "<P><B>參數</B></P>\n<P><B>注釋</B></P>\n<P> "
                      "調用此函數用於檢索您需要得到指定的值，如果成功，返回一個值.\n"),
        std::string::npos)
        << getCount;
    // The function comment is never written on these member pages.
    EXPECT_EQ(getCount.find("number of shapes"), std::string::npos);

    const std::string onPaint =
        Readable(WriteMemberFunctionPageGb5(shape, *shape.m_lstFunctions[5]), kB5);
    EXPECT_NE(
        onPaint.find(
            "<P>此函數是類別CShape的一個保護成員函數，您可以在繼承類別或者友元類別中訪問此函數，</"
            "P>  \n"
            "<P>此函數是類別CShape的虛擬函數，"),
        std::string::npos);
    EXPECT_NE(
        onPaint.find("<P> 此函數用於執行指定的消息或其他操作.\n您可以根據需要調用此函數.</P>\n"),
        std::string::npos);

    const std::string op =
        Readable(WriteMemberFunctionPageGb5(shape, *shape.m_lstFunctions[6]), kB5);
    // The anchor name is unquoted and carries the escaped operator name.
    EXPECT_NE(op.find("<P><A name=operator&lt;></A><B>CShape::operator&lt;</B></P>\n"),
              std::string::npos);
    EXPECT_NE(
        op.find(
            "<P>此函數是類別CShape的一個私有成員函數，您不能直接訪問此函數，</P>  \n<P>定義文件"),
        std::string::npos);
}

TEST(MemberVariablePageGb5, StaticPointerPageMatchesHandWrittenPage) {
    auto ws = MakeShapeProject();
    const CFileObj& shape = *ws->m_lstClasses[0];
    const std::string expected =
        Head("m_pParent") +
        "<h1>CShape::m_pParent</h1>\n"
        "<p><b>CWnd*</b>  <a href=\"../CShape.htm\">CShape</a><b>::m_pParent</b></p>  \n"
        "<p>此變數是類別CShape的一個保護成員變數，您可以在繼承類別或者友元類別中訪問此變數，</p>  "
        "\n"
        "<p>此變數為一指向物件的指針</p>  \n"
        "<p>此變數是靜態成員變數.</p>  \n"
        "<h4>參見</h4>  \n"
        "\n</body> \n \n</html> \n";
    // Index 1 among the variables is m_pParent. This page has no header-file line; the See Also
    // heading follows the static line directly.
    EXPECT_PAGE(WriteMemberVariablePageGb5(shape, *shape.m_lstVariables[1]), expected, kB5);

    // A CRect variable: its phrase, then the closing tags; no header file line.
    CWorkSpaceObj ws2;
    CFileObj& cls = AddClass(ws2, "CBox", "Box");
    // The comment is passed only to show that the variable page does not use it. The CRect type
    // picks its own phrase.
    AddVariable(cls, ACCESS_PRIVATE, "CRect", "m_rc", "ignored comment");
    const std::string page = Readable(WriteMemberVariablePageGb5(cls, *cls.m_lstVariables[0]), kB5);
    EXPECT_NE(
        page.find(
            "</b></p>  "
            "\n<p>此變數是類別CBox的一個私有成員變數，您可以通過外部接口函數訪問此變數，</p>  \n"
            "<P>此變數為一個指定的CRect值</P>  \n<h4>參見</h4>  \n\n</body>"),
        std::string::npos)
        << page;
}

// The Traditional Chinese index keeps an English sentence for the hierarchy chart link. It writes
// no company line, so the company set here has no effect on the expected page.
TEST(IndexPageGb5, ProjectIndexMatchesHandWrittenPage) {
    auto ws = MakeShapeProject();
    ws->m_strTitle = "Shapes";
    ws->m_strDescription = "Drawing classes.";
    ws->m_strCompany = "Acme";
    const std::string expected =
        Head("Shapes") +
        "<h1><a name=\"secbrowseeditbase\"></a>Shapes</h1> \n"
        "<p>Drawing classes.</p> \n"
        "<p><b>The <a href=\"Hierarchy_Chart.htm\">class hierarchy chart</a>details "
        "the class relationships in the class library.</b></p>\n"
        "<h1>類別庫基本類別列表</h1>\n"
        "<p class=\"dt\"><a href=\"CShape/CShape.htm\">CShape</a><b>\n"
        "<p class=\"indent\">此類別是從類別CObject繼承下來的</p> \n"
        "<p class=\"indent\">定義文件:</b>Shape.h</p> \n"
        "<b>\n"
        "<p class=\"dt\"><a href=\"CSerial/CSerial.htm\">CSerial</a><b>\n"
        "<p class=\"indent\">此類別是從類別繼承下來的</p> \n"
        "<p class=\"indent\">定義文件:</b>Serial.h</p> \n"
        "<b>\n"
        " \n</body> \n \n</html> \n";
    EXPECT_PAGE(WriteIndexPageGb5(*ws), expected, kB5);

    CWorkSpaceObj empty;
    // The empty index is searched without decoding because its fallback heading and empty title
    // are plain ASCII.
    const std::string page = WriteIndexPageGb5(empty);
    EXPECT_NE(page.find("<title></title>"), std::string::npos);
    EXPECT_NE(page.find("<h1><a name=\"secbrowseeditbase\"></a>Help Title</h1> \n"),
              std::string::npos);
}

TEST(PagesGb5, EveryPageOfTheFixtureIsCleanBig5) {
    auto ws = MakeShapeProject();
    const CPageForms& forms = PageFormsFor(LANGUAGE_GB5);
    EXPECT_TRUE(DecodesAs(forms.indexPage(*ws), kB5));
    size_t count = 0;
    for (const auto& cls : ws->m_lstClasses) {
        for (const CPageFile& page : forms.classPages(*ws, *cls, "/out/")) {
            SCOPED_TRACE(page.m_strPath);
            EXPECT_TRUE(DecodesAs(page.m_strBytes, kB5));
            EXPECT_NE(page.m_strBytes.find("charset=big5"), std::string::npos);
            ++count;
        }
    }
    // The same thirteen pages as in the Simplified Chinese forms: two class pages, four variable
    // pages and seven function pages.
    EXPECT_EQ(count, 13u);
}

} // namespace
} // namespace tolvane::test
