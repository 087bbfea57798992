// The English class page, compared byte for byte with pages written out by hand.
#include <gtest/gtest.h>

#include "Fixture.h"
#include "htmlgen/PagesEng.h"

namespace tolvane::test {
namespace {

// Opening of every English page up to the title; the charset declared here is iso-8859-1.
const std::string kHead = "<html>\n"
                          "\n"
                          "<head>\n"
                          "<meta http-equiv=\"Content-Type\" content=\"text/html; "
                          "charset=iso-8859-1\">\n"
                          "<meta name=\"GENERATOR\" content=\"Microsoft FrontPage 4.0\">\n"
                          "<meta name=\"ProgId\" content=\"FrontPage.Editor.Document\">\n";
// Closes the head and opens the body; the title line sits between kHead and kBody.
const std::string kBody = "</head>\n"
                          "\n"
                          "<body>\n"
                          "\n";
// Font wrappers used across the page: size 2 for body text, size 4 for the large headings, and red
// size 2 for the access headings.
const std::string kF2 = "<font face=\"verdana,arial,helvetica\" size=\"2\">";
const std::string kF4 = "<font face=\"verdana,arial,helvetica\" size=\"4\">";
const std::string kRed = "<font face=\"verdana,arial,helvetica\" size=\"2\" color=\"#FF0000\">";

// Builds the whole expected page for the fixture's first class and compares it as one string, so
// any change in order, spacing or tag case fails. The page and its trailer come from separate
// calls and are checked separately.
TEST(ClassPageEng, FixtureClassMatchesHandWrittenPage) {
    auto ws = MakeShapeProject();
    const CFileObj& shape = *ws->m_lstClasses[0];

    // The expected text shows several page rules. Sections run public, protected, private. A
    // function without a comment gets a stock remark, and one with a comment shows the comment
    // instead. A second overload links to a page named with (0). A static member gets an indented
    // note before its text. The operator name is escaped in both the href and the link text.
    const std::string expected =
        kHead + "<title>CShape</title>\n" + kBody + "<h1>" + kF4 +
        "<a name=\"CShape\"></a>CShape Class Members</font></h1> \n"
        "<p><img border=\"0\" src=\"../Image2/CShape.jpg\" width=\"180\" height=\"45\"></p>\n"
        "<p><b>" +
        kF2 +
        "class CShape: public CObject</font></b></p> \n"
        "<p>" +
        kF2 +
        "the CShape class derived from CObject.</font></p>\n"
        "<p>" +
        kF2 +
        "A drawable shape.</font></p>\n"
        "<p>" +
        kF2 +
        "Defined in: Shape.h</font></p> \n"
        "<h1>" +
        kF4 +
        "Class Members</font></h1>\n"
        "<h1>" +
        kF4 +
        "Member Functions</font></h1>\n"
        "<h4>" +
        kRed +
        " public</font></h4>\n"
        // constructor: empty return type, no parameters
        "<p class=\"dt\"><b>" +
        kF2 +
        "</font></b> <a href=\"Member Functions/CShape.htm\">CShape</a><b>\n"
        "()</b></p> \n"
        "<P> Constructs a CShape object.\n"
        // virtual function with a pointer parameter
        "<p class=\"dt\"><b>" +
        kF2 +
        "virtual void</font></b> <a href=\"Member Functions/Draw.htm\">Draw</a><b>\n"
        "(CDC* pDC)</b></p> \n"
        "<P> Draws current object to the specify device.\n"
        // static function with a comment: the comment replaces the remark
        "<p class=\"dt\"><b>" +
        kF2 +
        "int</font></b> <a href=\"Member Functions/GetCount.htm\">GetCount</a><b>\n"
        "()</b></p> \n"
        "<p class=\"indent\">" +
        kF2 +
        "this function is also a static member of class CShape.</font></p> \n"
        "number of shapes\n"
        // two overloads, each linked to its own page
        "<p class=\"dt\"><b>" +
        kF2 +
        "BOOL</font></b> <a href=\"Member Functions/SetColor.htm\">SetColor</a><b>\n"
        "(COLORREF clr,int nWidth)</b></p> \n"
        "<P> Sets a specify value to current class CShape\n"
        "<p class=\"dt\"><b>" +
        kF2 +
        "BOOL</font></b> <a href=\"Member Functions/SetColor(0).htm\">SetColor</a><b>\n"
        "(int n)</b></p> \n"
        "<P> Sets a specify value to current class CShape\n"
        "<h4>" +
        kRed +
        " protected</font></h4>\n"
        "<p class=\"dt\"><b>" +
        kF2 +
        "virtual void</font></b> <a href=\"Member Functions/OnPaint.htm\">OnPaint</a><b>\n"
        "()</b></p> \n"
        "<P> This member function is called by the framework to allow your application to handle a "
        "Windows message.\n"
        "<h4>" +
        kRed +
        " private</font></h4>\n"
        "<p class=\"dt\"><b>" +
        kF2 +
        "bool</font></b> <a href=\"Member Functions/operator&lt;.htm\">operator&lt;</a><b>\n"
        "(const CShape&amp; other)</b></p> \n"
        "<P> None Description.\n"
        "<h1>" +
        kF4 +
        "Data Members</font></h1>\n"
        "<h4>" +
        kRed +
        " public</font></h4>\n"
        "<p class=\"dt\"><b>" +
        kF2 + "CString</font></b> " + kF2 +
        "<a href=\"Member Vars/m_strName.htm\">m_strName</font></a></p> \n"
        "<p>" +
        kF2 +
        "You can freely substitute CString objects for const char* and LPCTSTR function "
        "arguments.</font></p>  \n"
        "<p class=\"dt\"><b>" +
        kF2 + "CPoint</font></b> " + kF2 +
        "<a href=\"Member Vars/m_ptOrigin.htm\">m_ptOrigin</font></a></p> \n"
        "<P>" +
        kF2 +
        "This member specify a CPoint value.</font></P>  \n"
        "<h4>" +
        kRed +
        " protected</font></h4>\n"
        "<p class=\"dt\"><b>" +
        kF2 + "CWnd*</font></b> " + kF2 +
        "<a href=\"Member Vars/m_pParent.htm\">m_pParent</font></a></p> \n"
        "<p class=\"indent\">" +
        kF2 +
        "this variable is also a static member of class CShape.</font></p> \n"
        "<p>" +
        kF2 +
        "The CWnd class provides the base functionality of all window classes in the Microsoft "
        "Foundation Class Library.</font></p>  \n"
        "<h4>" +
        kRed +
        " private</font></h4>\n"
        "<p class=\"dt\"><b>" +
        kF2 + "long</font></b> " + kF2 +
        "<a href=\"Member Vars/m_nCount.htm\">m_nCount</font></a></p> \n"
        " how many\n"
        "<h4>" +
        kF2 + "See Also</font></h4>  \n";
    EXPECT_EQ(WriteClassPageEng(*ws, shape), expected);

    // Only the project class among the bases is linked; the closing tags stand crosswise.
    const std::string trailer = "<P><B>CObject</P></B>\n"
                                "<P><B><a href=\"../CSerial/CSerial.htm\">CSerial</a></P></B>\n"
                                " \n"
                                "</body> \n"
                                " \n"
                                "</html> \n";
    // Base lines follow m_lstBaseClasses order. The linked base is reached through the parent
    // folder, because each class page sits in a folder of its own.
    EXPECT_EQ(WriteClassPageTrailerEng(*ws, shape), trailer);
}

// Without a base class, the declaration line has no font wrapper, and a stock "To use a ...
// object" sentence takes the place of the "derived from" sentence. Empty member sections still get
// their large headings but no access headings.
TEST(ClassPageEng, ClassWithoutBasesOrMembersUsesThePlainForms) {
    CWorkSpaceObj ws;
    ws.m_nImageType = IMAGE_BMP;
    CFileObj& cls = AddClass(ws, "CPlain", "Plain");

    const std::string expected =
        kHead + "<title>CPlain</title>\n" + kBody + "<h1>" + kF4 +
        "<a name=\"CPlain\"></a>CPlain Class Members</font></h1> \n"
        "<p><img border=\"0\" src=\"../Image2/CPlain.bmp\" width=\"180\" height=\"20\"></p>\n"
        "<p><b>class CPlain</b></p> \n"
        "<p>" +
        kF2 +
        "To use a CPlain object, just call the constructor.</font></p>\n"
        "<p>" +
        kF2 +
        "Defined in: Plain.h</font></p> \n"
        "<h1>" +
        kF4 +
        "Class Members</font></h1>\n"
        "<h1>" +
        kF4 +
        "Member Functions</font></h1>\n"
        "<h1>" +
        kF4 +
        "Data Members</font></h1>\n"
        "<h4>" +
        kF2 + "See Also</font></h4>  \n";
    EXPECT_EQ(WriteClassPageEng(ws, cls), expected);
    // With no bases the trailer holds only the closing tags.
    EXPECT_EQ(WriteClassPageTrailerEng(ws, cls), " \n</body> \n \n</html> \n");
}

TEST(ClassPageEng, AnUnknownImageTypeWritesNoImage) {
    CWorkSpaceObj ws;
    // 7 is not an image type the writer handles, so the img element is left out entirely rather
    // than given some extension.
    ws.m_nImageType = 7;
    CFileObj& cls = AddClass(ws, "CPlain", "Plain");
    EXPECT_EQ(WriteClassPageEng(ws, cls).find("<img"), std::string::npos);
}

TEST(ClassPageEng, AccessFlagsSelectSectionsAndHeadingsFollowTheMembers) {
    auto ws = MakeShapeProject();
    CFileObj& shape = *ws->m_lstClasses[0];
    // Setting these flags to 0 drops private functions and public variables from the page. The
    // other access flags keep the fixture's values.
    ws->m_bDocPrivateFunctions = 0;
    ws->m_bDocPublicVariables = 0;

    const std::string page = WriteClassPageEng(*ws, shape);
    // Private functions are neither headed nor listed; private variables still are.
    EXPECT_EQ(page.find("operator&lt;"), std::string::npos);
    EXPECT_NE(page.find("Member Vars/m_nCount.htm"), std::string::npos);
    // The variable flags alone govern the data members.
    EXPECT_EQ(page.find("m_strName"), std::string::npos);
    // The search starts at the Data Members heading, so the function section's own public heading
    // is not counted.
    const size_t data = page.find("Data Members");
    EXPECT_EQ(page.find(" public</font></h4>", data), std::string::npos);
    EXPECT_NE(page.find(" protected</font></h4>", data), std::string::npos);

    // A class with only protected functions gets no public heading.
    CWorkSpaceObj ws2;
    // A fresh workspace with one protected function shows that an access heading is written only
    // when that access has members to list.
    CFileObj& cls = AddClass(ws2, "CHidden", "Hidden");
    AddFunction(cls, ACCESS_PROTECTED, "void", "Tick", {});
    const std::string page2 = WriteClassPageEng(ws2, cls);
    EXPECT_EQ(page2.find(" public</font></h4>"), std::string::npos);
    // The protected heading must be followed directly by its member entry, with nothing written in
    // between.
    EXPECT_NE(page2.find(" protected</font></h4>\n<p class=\"dt\">"), std::string::npos);
}

TEST(ClassPageEng, MembersOfAnUnknownAccessAreListedNowhere) {
    CWorkSpaceObj ws;
    CFileObj& cls = AddClass(ws, "COdd", "Odd");
    // Access value 5 matches none of the three access constants, so neither member falls into any
    // section.
    AddFunction(cls, 5, "void", "Strange", {});
    AddVariable(cls, 5, "int", "m_strange");
    const std::string page = WriteClassPageEng(ws, cls);
    EXPECT_EQ(page.find("Strange"), std::string::npos);
    EXPECT_EQ(page.find("m_strange"), std::string::npos);
}

// Class names, types, parameters and base names are code text and are fully escaped. Comments keep
// their bare formatting tags, but their & is still escaped.
TEST(ClassPageEng, CodeTextsAreEscapedAndCommentsKeepTheirFormattingTags) {
    CWorkSpaceObj ws;
    ws.m_nImageType = IMAGE_JPEG;
    CFileObj& base = AddClass(ws, "Outer::Base", "Outer");
    (void)base;
    CFileObj& cls = AddClass(ws, "Pair<A&B>", "Pair");
    cls.m_strBaseClass = "Outer::Base";
    // The second base is not a project class, so it appears unlinked, with its quotes turned into
    // &quot; and its angle brackets escaped.
    cls.m_lstBaseClasses = {"Outer::Base", "std::less<\"x\">"};
    cls.m_strComment = "<b>bold</b> & stored";
    AddFunction(cls, ACCESS_PUBLIC, "std::map<int,int>", "operator==", {"const Pair& o"},
                "<i>as is</i>");
    AddFunction(cls, ACCESS_PUBLIC, "void", "A::B|C;D/E", {});

    const std::string page = WriteClassPageEng(ws, cls);
    EXPECT_NE(page.find("<title>Pair&lt;A&amp;B&gt;</title>"), std::string::npos);
    EXPECT_NE(page.find("class Pair&lt;A&amp;B&gt;: public Outer::Base</font>"), std::string::npos);
    // The chart file is saved under the sanitised name, so the image source uses it too.
    EXPECT_NE(page.find("src=\"../Image2/Pair&lt;A&amp;B&gt;.jpg\""), std::string::npos);
    EXPECT_NE(page.find(kF2 + "<b>bold</b> &amp; stored</font></p>\n"), std::string::npos);
    EXPECT_NE(page.find("std::map&lt;int,int&gt;</font></b> <a href=\"Member "
                        "Functions/operator==.htm\">operator==</a><b>\n(const Pair&amp; o)"),
              std::string::npos);
    // A function comment is written on a line of its own with its allowed tags untouched.
    EXPECT_NE(page.find("\n<i>as is</i>\n"), std::string::npos);
    // In the page file name, "::" becomes one space and each of |, ; and / becomes a space, while
    // the link text keeps the name as written.
    EXPECT_NE(page.find("<a href=\"Member Functions/A B C D E.htm\">A::B|C;D/E</a>"),
              std::string::npos);

    const std::string trailer = WriteClassPageTrailerEng(ws, cls);
    // The folder part of the link keeps "Outer::Base" as written, while the file inside it uses
    // the name with "::" turned into a space.
    EXPECT_EQ(trailer, "<P><B><a href=\"../Outer::Base/Outer Base.htm\">Outer::Base</a></P></B>\n"
                       "<P><B>std::less&lt;&quot;x&quot;&gt;</P></B>\n"
                       " \n</body> \n \n</html> \n");
}

} // namespace
} // namespace tolvane::test
