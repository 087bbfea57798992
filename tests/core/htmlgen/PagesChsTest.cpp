// The Simplified Chinese pages, compared byte for byte with pages written out by hand. The
// expected pages are written here in UTF-8 and encoded to GB2312 with iconv.
#include <gtest/gtest.h>

#include <stdexcept>

#include "ChineseText.h"
#include "Fixture.h"
#include "htmlgen/ClassPages.h"
#include "htmlgen/PageForms.h"
#include "htmlgen/PagesChs.h"
#include "htmlgen/PagesEng.h"
#include "htmlgen/PagesGb5.h"

namespace tolvane::test {
namespace {

// The code page name handed to the encoding helpers, both to encode expected pages and to read
// written pages back.
const char* const kGb = "GB2312";

std::string Head(const std::string& title) {
    // The Simplified Chinese pages declare gb2312 as their charset in the head.
    return ExpectedHead("gb2312", title);
}

const std::string F = "<font face=\"宋体\" size=\"4\">";
const std::string R = "<font face=\"宋体\" size=\"4\" color=\"#FF0000\">";
const std::string I = "<p class=\"indent\">" + F;
// The closing tags shared by the member function and member variable pages.
const std::string kMemberTail = "\n</body> \n \n</html> \n";

// Functions are found by page name so that the two SetColor overloads can be told apart.
const CMemberFunctionObj& Function(const CFileObj& cls, const std::string& page) {
    for (const auto& fn : cls.m_lstFunctions)
        if (fn->m_strPageName == page)
            return *fn;
    throw std::runtime_error("no function " + page);
}

// Variables have no overload suffix, so they are looked up by their plain name here.
const CVariableObj& Variable(const CFileObj& cls, const std::string& name) {
    for (const auto& var : cls.m_lstVariables)
        if (var->m_strName == name)
            return *var;
    throw std::runtime_error("no variable " + name);
}

TEST(ClassPageChs, FixtureClassMatchesHandWrittenPage) {
    auto ws = MakeShapeProject();
    const CFileObj& shape = *ws->m_lstClasses[0];

    // Members are grouped under red access headings in fixture order. Overloads link to their own
    // page names. A static function shows its static sentence and then its comment instead of a
    // description. The private operator< is escaped in both its link and its parameter. The
    // protected function heading uses an upper-case P tag while the others use lower case, and the
    // expected text keeps each exactly.
    const std::string expected =
        Head("CShape") + F + "<a name=\"CShape\"></a>CShape 类成员</font> \n" +
        "<p><img border=\"0\" src=\"../Image2/CShape.jpg\" width=\"180\" height=\"45\"></p>\n"
        "<p><b>" +
        F + "class CShape: public CObject</font></b></p> \n" + "<p>" + F +
        "类CShape 类的基类是CObject.</font></p>\n" +
        "<p><font face=\"宋体\" size=\"2\">A drawable shape.</font></p>\n" + "<p>" + F +
        "定义于: Shape.h</font></p> \n" + "<p>" + F + "<B>类成员</B></font></p>\n" + "<p>" + F +
        "<B>成员函数</B></font></p>\n" + "<p>" + R + " public</font></p>\n" +
        // constructor
        "<p class=\"dt\"><b>" + F +
        "</font></b> <a href=\"Member Functions/CShape.htm\">CShape</a><b>\n"
        "()</b></p> \n" +
        "<p>" + F + " 构造一个 CShape对象.</font></p>  \n" +
        // virtual
        "<p class=\"dt\"><b>" + F +
        "virtual void</font></b> <a href=\"Member Functions/Draw.htm\">Draw</a><b>\n"
        "(CDC* pDC)</b></p> \n" +
        "<p>" + F + " 在指定设备中绘制当前对象.</font></p>  \n" +
        // static, with a comment in place of the remark
        "<p class=\"dt\"><b>" + F +
        "int</font></b> <a href=\"Member Functions/GetCount.htm\">GetCount</a><b>\n"
        "()</b></p> \n" +
        I +
        "该函数是CShape类的一个静态成员.</font></p> \n"
        "number of shapes\n"
        // overloads, each linked to its own page
        "<p class=\"dt\"><b>" +
        F +
        "BOOL</font></b> <a href=\"Member Functions/SetColor.htm\">SetColor</a><b>\n"
        "(COLORREF clr,int nWidth)</b></p> \n" +
        "<p>" + F + " 给当前CShape类设置一个指定值</font></p>  \n" + "<p class=\"dt\"><b>" + F +
        "BOOL</font></b> <a href=\"Member Functions/SetColor(0).htm\">SetColor</a><b>\n"
        "(int n)</b></p> \n" +
        "<p>" + F + " 给当前CShape类设置一个指定值</font></p>  \n" + "<P>" + R +
        " protected</font></P>\n" + "<p class=\"dt\"><b>" + F +
        "virtual void</font></b> <a href=\"Member Functions/OnPaint.htm\">OnPaint</a><b>\n"
        "()</b></p> \n" +
        "<p>" + F + " 该成员函数被框架所调用,使得你的应用程序可以处理窗口消息.</font></p>  \n" +
        // a private function is linked like the others
        "<p>" + R + " private</font></p>\n" + "<p class=\"dt\"><b>" + F +
        "bool</font></b> <a href=\"Member Functions/operator&lt;.htm\">operator&lt;</a><b>\n"
        "(const CShape&amp; other)</b></p> \n" +
        "<p>" + F + " 没有描述.</font></p>  \n" + "<h1>" + F + "数据成员</font></h1>\n" + "<p>" +
        R + " public</font></p>\n" + "<p class=\"dt\"><b>" + F + "CString</font></b> " + F +
        "<a href=\"Member Vars/m_strName.htm\">m_strName</font></a></p> \n" + "<p>" + F +
        "你可以自由地用CString对象代替const char*和LPCTSTR function变元.</font></p>  \n" +
        "<p class=\"dt\"><b>" + F + "CPoint</font></b> " + F +
        "<a href=\"Member Vars/m_ptOrigin.htm\">m_ptOrigin</font></a></p> \n" + "<P>" + F +
        "该成员指定了一个CPoint值.</font></P>  \n" +
        // the variables' protected heading is in lower case
        "<p>" + R + " protected</font></p>\n" + "<p class=\"dt\"><b>" + F + "CWnd*</font></b> " +
        F + "<a href=\"Member Vars/m_pParent.htm\">m_pParent</font></a></p> \n" + I +
        "该函数也是类CShape的一个静态成员.</font></p> \n" + "<p>" + F +
        "CWnd类提供了MFC所有窗口类的基本功能.</font></p>  \n" + "<p>" + R +
        " private</font></p>\n" + "<p class=\"dt\"><b>" + F + "long</font></b> " + F +
        "<a href=\"Member Vars/m_nCount.htm\">m_nCount</font></a></p> \n" + " how many\n";
    // The expected text is UTF-8 in this file; EXPECT_PAGE is given the GB2312 code page so that
    // the two sides are compared as the bytes the writer produces.
    EXPECT_PAGE(WriteClassPageChs(*ws, shape), expected, kGb);

    // No "See Also" heading; the base lines, then the navigation line.
    const std::string trailer = "<P><B>CObject</P></B>\n"
                                "<P><B><a href=\"../CSerial/CSerial.htm\">CSerial</a></P></B>\n"
                                "<P><a href=\"../Index.htm\">类列表</a> |&nbsp; <a "
                                "href=\"../Hierarchy_Chart.htm\">类结构层次图</a></P>\n"
                                " \n</body> \n \n</html> \n";
    // The trailer is written by its own function after the class page. CObject is printed as plain
    // text while CSerial, a class of the project, is linked to its page. The navigation line
    // follows the base lines.
    EXPECT_PAGE(WriteClassPageTrailerChs(*ws, shape), trailer, kGb);
}

// A class with no base class gets the sentence about calling the constructor instead of the
// base-class sentence. Its declaration line has no font tag.
TEST(ClassPageChs, ClassWithoutBasesUsesTheConstructorSentence) {
    CWorkSpaceObj ws;
    // IMAGE_BMP makes the chart image link end in .bmp instead of the .jpg the fixture uses.
    ws.m_nImageType = IMAGE_BMP;
    CFileObj& cls = AddClass(ws, "CPlain", "Plain");
    const std::string expected =
        Head("CPlain") + F + "<a name=\"CPlain\"></a>CPlain 类成员</font> \n" +
        "<p><img border=\"0\" src=\"../Image2/CPlain.bmp\" width=\"180\" height=\"20\"></p>\n"
        "<p><b>class CPlain</b></p> \n" +
        "<p>" + F + "为了用 CPlain 对象, 调用构建函数.</font></p>\n" + "<p>" + F +
        "定义于: Plain.h</font></p> \n" + "<p>" + F + "<B>类成员</B></font></p>\n" + "<p>" + F +
        "<B>成员函数</B></font></p>\n" + "<h1>" + F + "数据成员</font></h1>\n";
    EXPECT_PAGE(WriteClassPageChs(ws, cls), expected, kGb);
}

// On this page every paragraph from the access sentence to the remark opens with the indent prefix
// I. The virtual sentence follows the access sentence, and the CDC* parameter gets the pointer
// phrase.
TEST(MemberFunctionPageChs, VirtualFunctionPageMatchesHandWrittenPage) {
    auto ws = MakeShapeProject();
    const CFileObj& shape = *ws->m_lstClasses[0];

    // No parameter heading: the parameters follow the return value phrase directly.
    const std::string expected =
        Head("Draw") + "<h1>" + F + "<a name=\"CShape__Draw\"></a>CShape::Draw</font></h1>\n" +
        "<P><B>void</B> <B>CShape::Draw(CDC* pDC\n) </B></P>\n" + I +
        "该函数是CShape的公有成员,你可以自由访问.</font></p> \n" + I +
        "该函数也是一个虚函数,如果需要你可以不考虑它,</font></P>  \n" + I +
        "定义于: Shape.cpp</P>\n" + I + "<B>返回值</B></P>\n" + I + "没有返回值</font></P>  \n" +
        I + "<I>CDC* pDC</I></P>\n" + I + "指向CDC的指针,如果调用失败则为空.</font></P>  \n" + I +
        "<B>备注</B></P>\n" + I + " 在指定设备中绘制当前对象.</font></P>  \n" +
        "<P><B>参考:</B></P>\n" + "<P><a href=\"../CShape.htm\"><b>" + F +
        "CShape Overview</font></b></a><b>|</b><a "
        "href=\"../../Index.htm\"><b>" +
        F +
        " Base Class Members</font></b></a><b> |&nbsp; "
        "</b><a href=\"../../Hierarchy_Chart.htm\"><b>" +
        F + " Hierarchy Chart </font></b></a></P>\n" + kMemberTail;
    EXPECT_PAGE(WriteMemberFunctionPageChs(shape, Function(shape, "Draw")), expected, kGb);
}

TEST(MemberFunctionPageChs, AccessVirtualAndStaticSentences) {
    auto ws = MakeShapeProject();
    const CFileObj& shape = *ws->m_lstClasses[0];
    const struct {
        const char* page;
        // Each case lists the expected text from the access sentence up to the start of the
        // defining-file line. Searching from the end of the signature proves that nothing stands
        // between them.
        std::string lines; // from the access sentence to the defining file
    } cases[] = {
        // a comment comes first, then ",该函数是"; the static sentence follows
        {"GetCount", I + "number of shapes,该函数是CShape的公有成员,你可以自由访问.</font></p> \n" +
                         I + "该成员函数是一个静态函数.</font></P>  \n" + I + "定义于: "},
        {"OnPaint", I + "该函数是CShape类的一个保护成员,</font></p> \n" + I +
                        "该函数也是一个虚函数,如果需要你可以不考虑它,</font></P>  \n" + I +
                        "定义于: "},
        {"operator<",
         I + "该函数是CShape类的私有成员,你不能直接访问.</font></p> \n" + I + "定义于: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        // The page is read back from GB2312 so that it can be searched with the UTF-8 literals
        // written in this file.
        const std::string page =
            Readable(WriteMemberFunctionPageChs(shape, Function(shape, c.page)), kGb);
        EXPECT_NE(page.find(") </B></P>\n" + c.lines), std::string::npos) << page;
    }

    // A virtual static function: access, virtual, static, in this order.
    CWorkSpaceObj ws2;
    CFileObj& cls = AddClass(ws2, "CBoth", "Both");
    // The trailing flags mark Tick as both virtual and static. The expected order is access, then
    // virtual, then static.
    AddFunction(cls, ACCESS_PUBLIC, "void", "Tick", {}, "", 1, 1);
    const std::string page = Readable(WriteMemberFunctionPageChs(cls, *cls.m_lstFunctions[0]), kGb);
    EXPECT_NE(page.find("你可以自由访问.</font></p> \n" + I +
                        "该函数也是一个虚函数,如果需要你可以不考虑它,</font></P>  \n" + I +
                        "该成员函数是一个静态函数.</font></P>  \n"),
              std::string::npos);

    // An unknown access code writes no access sentence at all.
    AddFunction(cls, 5, "void", "Odd", {});
    // The second function of cls is Odd, with the unknown access code 5. Its page runs from the
    // signature straight to the defining-file line.
    const std::string odd = Readable(WriteMemberFunctionPageChs(cls, *cls.m_lstFunctions[1]), kGb);
    EXPECT_NE(odd.find(") </B></P>\n" + I + "定义于: Both.cpp</P>\n"), std::string::npos);
}

// The whole public variable page is compared. Unlike the function page, its defining-file line
// uses a full-width colon, and its paragraphs use upper-case P tags with F instead of the indent
// prefix.
TEST(MemberVariablePageChs, PublicVariablePageMatchesHandWrittenPage) {
    auto ws = MakeShapeProject();
    const CFileObj& shape = *ws->m_lstClasses[0];
    const std::string expected =
        Head("m_strName") + "<h1>" + F + "CShape::m_strName</font></h1>\n" + "<p><b>" + F +
        "CString</font></b>  <a href=\"../CShape.htm\">" + F + "CShape</font></a><b>" + F +
        "::m_strName</font></b></p>  \n" + I +
        "该变量是CShape类的一个公有成员,你可以自由访问.</font></p> \n" + "<P>" + F +
        "你可以自由地用CString对象代替const char*和LPCTSTR函数.</font></P>  \n" +
        // the full-width colon
        "<P>" + F + "定义于：Shape.h</font></P>\n" + "<P><a href=\"../CShape.htm\"><b>" + F +
        " CShape Overview </font></b></a><b>|</b><a "
        "href=\"../../Index.htm\"><b>" +
        F +
        " Base Class Members </font></b></a><b> |&nbsp; "
        "</b><a href=\"../../Hierarchy_Chart.htm\"><b>" +
        F + " Hierarchy Chart</font></b></a></P>\n" + kMemberTail;
    EXPECT_PAGE(WriteMemberVariablePageChs(shape, Variable(shape, "m_strName")), expected, kGb);

    // The static protected pointer: CWnd prefix row in its member page form, static line.
    const std::string parent =
        Readable(WriteMemberVariablePageChs(shape, Variable(shape, "m_pParent")), kGb);
    // For the protected static pointer, the protected sentence has no closing period. The CWnd
    // description in its member-page wording comes next, and then the static line.
    EXPECT_NE(parent.find(I + "该变量是类CShape的一个保护成员</font></p> \n<P>" + F +
                          "CWnd类提供了MFC的所有窗口类的基本功能. CWnd对象和Windows的窗口截然不同的"
                          "</font></P>  \n<P>" +
                          F + "该成员也是一个静态成员.</font></P>  \n<P>" + F + "定义于："),
              std::string::npos)
        << parent;
}

// Each case gives an access code, a comment and the sentence expected in the indent paragraph. An
// empty sentence means that the indent paragraph is missing entirely. The private sentence gains a
// blank before the closing tag only when a comment is given.
TEST(MemberVariablePageChs, AccessSentenceWithAndWithoutComment) {
    const struct {
        int access;
        const char* comment;
        std::string sentence; // empty: no sentence at all
    } cases[] = {
        {ACCESS_PUBLIC, "", "该变量是CBox类的一个公有成员,你可以自由访问.</font></p> \n"},
        {ACCESS_PUBLIC, "宽度", "宽度,该变量是CBox类的一个公有成员,你可以自由访问.</font></p> \n"},
        {ACCESS_PRIVATE, "", "该变量是CBox类的一个私有成员,你不能直接访问</font></p> \n"},
        // after a comment one blank stands before the closing tag
        {ACCESS_PRIVATE, "宽度", "宽度,该变量是CBox类的一个私有成员,你不能直接访问 </font></p> \n"},
        {ACCESS_PROTECTED, "", "该变量是类CBox的一个保护成员</font></p> \n"},
        {ACCESS_PROTECTED, "宽度", "宽度,该变量是类CBox的一个保护成员</font></p> \n"},
        {7, "宽度", ""},
    };
    // Each case builds a fresh workspace so that the variable is always at index 0 and no earlier
    // case can leak into the page.
    for (const auto& c : cases) {
        CWorkSpaceObj ws;
        CFileObj& cls = AddClass(ws, "CBox", "Box");
        // The comment is the project's own text, stored in the project's code page.
        AddVariable(cls, c.access, "float", "m_fWidth", Gb(c.comment));
        const std::string page =
            Readable(WriteMemberVariablePageChs(cls, *cls.m_lstVariables[0]), kGb);
        SCOPED_TRACE(c.sentence);
        // The float type phrase follows the access paragraph in every case, so it anchors the
        // search on both sides.
        const std::string type = "<P>" + F + "该成员是一个声明32位浮点数的关键字.</font></P>  \n";
        const std::string decl = "::m_fWidth</font></b></p>  \n";
        // Without a sentence, the declaration line must be followed directly by the type phrase.
        // With a sentence, the indent paragraph must sit between them.
        if (c.sentence.empty())
            EXPECT_NE(page.find(decl + type), std::string::npos) << page;
        else
            EXPECT_NE(page.find(decl + I + c.sentence + type), std::string::npos) << page;
    }
}

TEST(ClassPageChs, CodeTextsNextToChineseTextsAreEscaped) {
    CWorkSpaceObj ws;
    // Both '&' and angle brackets appear in the class name so that all three escapes are checked
    // in every sentence that embeds the name.
    CFileObj& cls = AddClass(ws, "Pair<A&B>", "Pair");
    // The trailing flags make Get static but not virtual, which puts the static sentence with the
    // escaped class name on the class page.
    AddFunction(cls, ACCESS_PUBLIC, "int", "Get", {}, "", 0, 1);
    // The last argument makes m_n static, which brings the second static sentence checked below.
    AddVariable(cls, ACCESS_PROTECTED, "int", "m_n", "", 1);
    const std::string page = Readable(WriteClassPageChs(ws, cls), kGb);
    EXPECT_NE(page.find("<a name=\"Pair&lt;A&amp;B&gt;\"></a>Pair&lt;A&amp;B&gt; 类成员</font> \n"),
              std::string::npos);
    EXPECT_NE(page.find("为了用 Pair&lt;A&amp;B&gt; 对象, 调用构建函数."), std::string::npos);
    EXPECT_NE(page.find("该函数是Pair&lt;A&amp;B&gt;类的一个静态成员."), std::string::npos);
    EXPECT_NE(page.find("该函数也是类Pair&lt;A&amp;B&gt;的一个静态成员."), std::string::npos);

    const std::string function =
        Readable(WriteMemberFunctionPageChs(cls, *cls.m_lstFunctions[0]), kGb);
    EXPECT_NE(function.find("该函数是Pair&lt;A&amp;B&gt;的公有成员"), std::string::npos);
    EXPECT_NE(function.find("<a href=\"../Pair&lt;A&amp;B&gt;.htm\">"), std::string::npos);
}

// The index lists every project class with its description, its base classes and its header file.
// A class without a description gets the fixed placeholder text. CSerial has no base, which leaves
// the base field empty before the comma.
TEST(IndexPageChs, ProjectIndexMatchesHandWrittenPage) {
    auto ws = MakeShapeProject();
    ws->m_strTitle = "Shapes";
    ws->m_strDescription = "Drawing classes.";
    ws->m_strCompany = "Acme";
    ws->m_strURL = "http://acme.example";
    ws->m_strEMail = "info@acme.example";
    const std::string expected =
        Head("Shapes") +
        "<h1><a name=\"secbrowseeditbase\"></a>Shapes</h1> \n"
        "<p>Drawing classes.</p> \n"
        "<p><b><a href=\"Hierarchy_Chart.htm\">类库总体结构层次图</a></b></p> \n"
        "<h1>类库基本类列表</h1>\n"
        "\n"
        "<p class=\"label\"><b>类列表</b></p>\n"
        "<table border=\"1\" cellPadding=\"5\" cols=\"2\" frame=\"below\" rules=\"rows\">\n"
        "  <tbody>\n"
        "<tr vAlign=\"top\">\n"
        "      <td width=\"22%\"><a href=\"CShape/CShape.htm\">CShape</a></td>\n"
        "      <td width=\"78%\"><b>类描述:</b>A drawable shape.\n"
        "        .\n"
        "        <p><b>基类:</b>CObject, <b>定义文件:</b>Shape.h</td>\n"
        "    </tr>\n"
        "<tr vAlign=\"top\">\n"
        "      <td width=\"22%\"><a href=\"CSerial/CSerial.htm\">CSerial</a></td>\n"
        "      <td width=\"78%\"><b>类描述:</b>类详细说明\n"
        "        .\n"
        "        <p><b>基类:</b>, <b>定义文件:</b>Serial.h</td>\n"
        "    </tr>\n"
        "  </tbody>\n"
        "</table>\n"
        "\n"
        "<p class=\"indent\"><b><font face=\"宋体\" "
        "size=\"2\">Acme.2001-2003,版权所有.</font></b></p>\n"
        "<p class=\"indent\"><b><font face=\"宋体\" size=\"2\">公司主页:<a "
        "href=\"http://acme.example\">http://acme.example</a>,E-Mail:<a "
        "href=\"info@acme.example\">info@acme.example</a></font></b></p>\n"
        " \n</body> \n \n</html> \n";
    EXPECT_PAGE(WriteIndexPageChs(*ws), expected, kGb);

    // Without a title: the fixed heading, an empty title element and empty owner links.
    CWorkSpaceObj empty;
    // An empty workspace still gets a complete index. The title element is empty, a fixed heading
    // replaces the title, and the owner links have empty targets and texts.
    const std::string page = Readable(WriteIndexPageChs(empty), kGb);
    EXPECT_NE(page.find("<title></title>"), std::string::npos);
    EXPECT_NE(page.find("<h1><a name=\"secbrowseeditbase\"></a>标题文本</h1> \n"),
              std::string::npos);
    EXPECT_NE(page.find("公司主页:<a href=\"\"></a>,E-Mail:<a href=\"\"></a>"), std::string::npos);
}

TEST(PagesChs, EveryPageOfTheFixtureIsCleanGb2312) {
    auto ws = MakeShapeProject();
    // PageFormsFor returns the table of page writers for a language code. This test runs the
    // Chinese table's index and class-page writers over the fixture.
    const CPageForms& forms = PageFormsFor(LANGUAGE_CHS);
    EXPECT_TRUE(DecodesAs(forms.indexPage(*ws), kGb));
    size_t count = 0;
    for (const auto& cls : ws->m_lstClasses) {
        // The class-page writer returns one CPageFile per written page, with its path under the
        // given output directory and its encoded bytes.
        for (const CPageFile& page : forms.classPages(*ws, *cls, "/out/")) {
            SCOPED_TRACE(page.m_strPath);
            EXPECT_TRUE(DecodesAs(page.m_strBytes, kGb));
            // Each page must both decode as GB2312 and declare that charset in its head.
            EXPECT_NE(page.m_strBytes.find("charset=gb2312"), std::string::npos);
            ++count;
        }
    }
    // two class pages, four variable pages, seven function pages
    EXPECT_EQ(count, 13u);
}

TEST(PageForms, LanguageCodesChooseTheirForms) {
    // The table's members are plain function pointers, so the test compares them by address with
    // the writers it expects.
    EXPECT_EQ(PageFormsFor(LANGUAGE_ENG).indexPage, &WriteIndexPageEng);
    EXPECT_EQ(PageFormsFor(LANGUAGE_CHS).indexPage, &WriteIndexPageChs);
    EXPECT_EQ(PageFormsFor(LANGUAGE_GB5).classPages, &BuildClassPagesGb5);
    // Any other code gets the Simplified Chinese pages.
    EXPECT_EQ(PageFormsFor(4711).indexPage, &WriteIndexPageChs);
    EXPECT_EQ(PageFormsFor(4711).classPages, &BuildClassPagesChs);
}

} // namespace
} // namespace tolvane::test
