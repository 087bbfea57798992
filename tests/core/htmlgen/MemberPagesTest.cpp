// The English member function and member variable pages, against pages written by hand.
#include <gtest/gtest.h>

#include "Fixture.h"
#include "htmlgen/PagesEng.h"

namespace tolvane::test {
namespace {

// clang-format off
std::string Head(const std::string& title) {
    // The English pages declare the iso-8859-1 charset, so each expected head here is built with
    // that label and the given page title.
    return ExpectedHead("iso-8859-1", title);
}

// kF2 wraps body text and kF4 wraps headings; both are pasted into the expected pages so that the
// literals stay short.
const std::string kF2 = "<font face=\"verdana,arial,helvetica\" size=\"2\">";
const std::string kF4 = "<font face=\"verdana,arial,helvetica\" size=\"4\">";

// Every English function page ends with this navigation line. Its relative links show that a
// member page sits one directory below its class page and two below the index and hierarchy chart.
const std::string kFunctionFooter =
    "<P><a href=\"../CShape.htm\"><b>" + kF2 + "CShape Overview</font></b></a><b>|</b>"
    "<a href=\"../../Index.htm\"><b>" + kF2 + " Base Class Members</font></b></a><b> |&nbsp; </b>"
    "<a href=\"../../Hierarchy_Chart.htm\"><b>" + kF2 + " Hierarchy Chart </font></b></a></P>\n"
    "\n"
    "</body> \n"
    " \n"
    "</html> \n";

// The variable footer is not the same as the function footer. It starts with its own See Also
// heading, and the blanks around the link texts are placed differently, so the two cannot share
// one constant.
const std::string kVariableFooter =
    "<h4>" + kF2 + "See Also</font></h4>  \n"
    "<P><a href=\"../CShape.htm\"><b>" + kF2 + " CShape Overview </font></b></a><b>|</b>"
    "<a href=\"../../Index.htm\"><b>" + kF2 + " Base Class Members </font></b></a><b> |&nbsp; </b>"
    "<a href=\"../../Hierarchy_Chart.htm\"><b>" + kF2 + " Hierarchy Chart</font></b></a></P>\n"
    "\n"
    "</body> \n"
    " \n"
    "</html> \n";

// Functions are found by page name, not by plain name, because overloads share a name (SetColor
// and SetColor(0)). Throwing makes a missing fixture member fail the test with a message instead
// of dereferencing nothing.
const CMemberFunctionObj& Function(const CFileObj& cls, const std::string& page) {
    for (const auto& fn : cls.m_lstFunctions)
        if (fn->m_strPageName == page)
            return *fn;
    throw std::runtime_error("no function page " + page);
}

// Variables are also found by page name here. An unknown page throws so the test reports which
// page was missing.
const CVariableObj& Variable(const CFileObj& cls, const std::string& page) {
    for (const auto& var : cls.m_lstVariables)
        if (var->m_strPageName == page)
            return *var;
    throw std::runtime_error("no variable page " + page);
}

// The second SetColor overload gets the page name SetColor(0). The title uses that page name,
// while the anchor and heading use the plain CShape::SetColor. The BOOL return phrase and the int
// parameter phrase come from the type.
TEST(MemberFunctionPageEng, SecondOverloadPage) {
    auto ws = MakeShapeProject();
    // The fixture's first class is CShape; every test below that uses MakeShapeProject relies on
    // this order.
    const CFileObj& shape = *ws->m_lstClasses[0];
    const std::string expected =
        Head("SetColor(0)") +
        "<h1>" + kF4 + "<a name=\"CShape__SetColor\"></a>CShape::SetColor</font></h1>\n"
        "<P><B>BOOL</B> <B>CShape::SetColor(int n\n"
        ") </B></P>\n"
        "<P>This function is a public member of class CShape.</P>  \n"
        "<P>Defined in: Shape.cpp</P>\n"
        "<P><B>Return Value</B></P>\n"
        "<P>Returns TRUE on success; FALSE otherwise.</P>  \n"
        "<P><B>Parameters</B></P>\n"
        "<P><I>int n</I></P>\n"
        "<P>Specifies A integer value.</P>  \n"
        "<P><B>Remarks</B></P>\n"
        "<P> Sets a specify value to current class CShape\n"
        "<P><B>See Also</B></P>\n" + kFunctionFooter;
    // The whole page is compared for equality, so any change to a blank or a newline in the writer
    // fails this test.
    EXPECT_EQ(WriteMemberFunctionPageEng(shape, Function(shape, "SetColor(0)")), expected);
}

// GetCount's comment is written before the access sentence and joined to it by a comma. The static
// flag adds its own line. The Parameters heading still appears, followed by nothing, when the list
// is empty.
TEST(MemberFunctionPageEng, StaticCommentedFunctionWithoutParameters) {
    auto ws = MakeShapeProject();
    const CFileObj& shape = *ws->m_lstClasses[0];
    const std::string expected =
        Head("GetCount") +
        "<h1>" + kF4 + "<a name=\"CShape__GetCount\"></a>CShape::GetCount</font></h1>\n"
        "<P><B>int</B> <B>CShape::GetCount(\n"
        ") </B></P>\n"
        "number of shapes,<P>This function is a public member of class CShape.</P>  \n"
        "<p>This member function is also a static function.</p>  \n"
        "<P>Defined in: Shape.cpp</P>\n"
        "<P><B>Return Value</B></P>\n"
        "<P>Returns a int type value.</P>  \n"
        "<P><B>Parameters</B></P>\n"
        "<P><B>Remarks</B></P>\n"
        "<P> Returns the specified value.\n"
        "<P><B>See Also</B></P>\n" + kFunctionFooter;
    EXPECT_EQ(WriteMemberFunctionPageEng(shape, Function(shape, "GetCount")), expected);
}

// A constructor has an empty return type, which leaves an empty bold element before the name. Each
// of its two parameters gets its own phrase chosen by type.
TEST(MemberFunctionPageEng, ConstructorWithTwoParameters) {
    CWorkSpaceObj ws;
    CFileObj& cls = AddClass(ws, "CShape", "Shape");
    // The arguments are access, return type, name and the parameter list. The class built here has
    // only this one function, which is why index 0 is used below.
    AddFunction(cls, ACCESS_PRIVATE, "", "CShape", {"CWnd* pParent", "UINT nID"});
    const std::string expected =
        Head("CShape") +
        "<h1>" + kF4 + "<a name=\"CShape__CShape\"></a>CShape::CShape</font></h1>\n"
        "<P><B></B> <B>CShape::CShape(CWnd* pParent,UINT nID\n"
        ") </B></P>\n"
        "<P>This function is a private member of class CShape.</P>  \n"
        "<P>Defined in: Shape.cpp</P>\n"
        "<P><B>Return Value</B></P>\n"
        "<P>Returns A value.</P>  \n"
        "<P><B>Parameters</B></P>\n"
        "<P><I>CWnd* pParent</I></P>\n"
        "<P>A pointer to the CWnd or NULL if the call failed.</P>  \n"
        "<P><I>UINT nID</I></P>\n"
        "<P>Specifies A 16-bit unsigned integer on Windows versions 3.0 and 3.1; a 32-bit unsigned integer on Win32.</P>  \n"
        "<P><B>Remarks</B></P>\n"
        "<P> Constructs a CShape object.\n"
        "<P><B>See Also</B></P>\n" + kFunctionFooter;
    EXPECT_EQ(WriteMemberFunctionPageEng(cls, *cls.m_lstFunctions[0]), expected);
}

// m_pParent is protected and static. Its CWnd* type brings a fixed description paragraph, the
// static flag adds one more line, and variables name the header file (Shape.h) rather than the
// source file.
TEST(MemberVariablePageEng, ProtectedStaticPointer) {
    auto ws = MakeShapeProject();
    const CFileObj& shape = *ws->m_lstClasses[0];
    const std::string expected =
        Head("m_pParent") +
        "<h1>" + kF4 + "CShape::m_pParent</font></h1>\n"
        "<p><b>" + kF2 + "CWnd*</font></b>  <a href=\"../CShape.htm\">" + kF2 + "CShape</font></a>"
        "<b>" + kF2 + "::m_pParent</font></b></p>  \n"
        "<p class=\"indent\">" + kF2 + "This variable is a protected member of class CShape</font></p> \n"
        "<P>" + kF2 + "The CWnd class provides the base functionality of all window classes in the "
        "Microsoft Foundation Class Library. A CWnd object is distinct from a Windows window</font></P>  \n"
        "<P>" + kF2 + "This member is also a static member.</font></P>  \n"
        "<P>" + kF2 + "Defined in: Shape.h</font></P>\n" + kVariableFooter;
    EXPECT_EQ(WriteMemberVariablePageEng(shape, Variable(shape, "m_pParent")), expected);
}

// A commented private variable gets its comment, a comma and a longer private sentence in one
// indent paragraph. The long type gets its own phrase.
TEST(MemberVariablePageEng, PrivateCommentedVariable) {
    auto ws = MakeShapeProject();
    const CFileObj& shape = *ws->m_lstClasses[0];
    const std::string expected =
        Head("m_nCount") +
        "<h1>" + kF4 + "CShape::m_nCount</font></h1>\n"
        "<p><b>" + kF2 + "long</font></b>  <a href=\"../CShape.htm\">" + kF2 + "CShape</font></a>"
        "<b>" + kF2 + "::m_nCount</font></b></p>  \n"
        "<p class=\"indent\">" + kF2 + "how many,This variable is a private member of class CShape,you can not visit it directly </font></p> \n"
        "<P>" + kF2 + "Specify a A 32-bit signed integer.</font></P>  \n"
        "<P>" + kF2 + "Defined in: Shape.h</font></P>\n" + kVariableFooter;
    EXPECT_EQ(WriteMemberVariablePageEng(shape, Variable(shape, "m_nCount")), expected);
}
// clang-format on

TEST(MemberFunctionPageEng, AccessSentences) {
    auto ws = MakeShapeProject();
    const CFileObj& shape = *ws->m_lstClasses[0];
    // OnPaint is protected. The expected protected sentence ends with a comma before the closing
    // tag, and the remark is the message-handler sentence, not a generic one.
    const std::string onPaint = WriteMemberFunctionPageEng(shape, Function(shape, "OnPaint"));
    EXPECT_NE(onPaint.find(") </B></P>\n<P>This function is a protected member of class "
                           "CShape,</P>  \n<P>Defined in:"),
              std::string::npos);
    EXPECT_NE(onPaint.find("<P><B>Remarks</B></P>\n<P> This member function is called by the "
                           "framework to allow your application to handle a Windows message. "),
              std::string::npos);

    // Access code 5 is none of the known access constants. For it, the function page goes straight
    // from the signature to "Defined in", and the variable page writes no indent paragraph at all.
    CFileObj odd;
    odd.m_strClassName = "COdd";
    AddFunction(odd, 5, "void", "Strange", {});
    AddVariable(odd, 5, "double", "m_strange");
    const std::string fnPage = WriteMemberFunctionPageEng(odd, *odd.m_lstFunctions[0]);
    EXPECT_NE(fnPage.find(") </B></P>\n<P>Defined in: "), std::string::npos);
    const std::string varPage = WriteMemberVariablePageEng(odd, *odd.m_lstVariables[0]);
    EXPECT_EQ(varPage.find("class=\"indent\""), std::string::npos);

    // A public variable with a comment: the comment, a comma, then the public sentence ending in a
    // period. The double type falls back to the generic value phrase.
    CVariableObj& pub = AddVariable(odd, ACCESS_PUBLIC, "double", "m_x", "the x");
    EXPECT_NE(WriteMemberVariablePageEng(odd, pub).find(
                  "size=\"2\">the x,This variable is a public member of class "
                  "COdd.</font></p> \n<P><font face=\"verdana,arial,helvetica\" "
                  "size=\"2\">This member specify a value.</font></P>  \n"),
              std::string::npos);
}

// A class name with angle brackets must be escaped in anchors, headings and links. The title
// element keeps the page name as stored.
TEST(MemberPagesEng, NamesAreEscapedAndTitlesKeepThePageName) {
    CFileObj cls;
    cls.m_strClassName = "Box<T>";
    cls.m_strSourceFile = "Box.cpp";
    AddFunction(cls, ACCESS_PUBLIC, "Box&", "operator=", {"const Box& other"});
    // A second operator= in the same class gets the page name operator=(0), which the title below
    // must show.
    CMemberFunctionObj& second = AddFunction(cls, ACCESS_PUBLIC, "Box&", "operator=", {});
    const std::string page = WriteMemberFunctionPageEng(cls, second);
    EXPECT_NE(page.find("<title>operator=(0)</title>"), std::string::npos);
    EXPECT_NE(page.find("<a name=\"Box&lt;T&gt;__operator=\"></a>Box&lt;T&gt;::operator="),
              std::string::npos);
    EXPECT_NE(page.find("<P><B>Box&amp;</B> <B>Box&lt;T&gt;::operator=(\n"), std::string::npos);
    EXPECT_NE(page.find("<a href=\"../Box&lt;T&gt;.htm\">"), std::string::npos);

    // The first overload has the parameter, and the ampersand in its type must come out as an
    // entity in the parameter line.
    const std::string first = WriteMemberFunctionPageEng(cls, *cls.m_lstFunctions[0]);
    EXPECT_NE(first.find("<P><I>const Box&amp; other</I></P>\n"), std::string::npos);
    // The cut-out type of the pointer phrase is escaped as well.
    CMemberFunctionObj& ptr = AddFunction(cls, ACCESS_PUBLIC, "std::vector<T>*", "Items", {});
    // For a pointer return, the phrase names the type written before the '*', here std::vector<T>.
    EXPECT_NE(WriteMemberFunctionPageEng(cls, ptr).find(
                  "<P>Returns a pointer to the object std::vector&lt;T&gt;,or NULL if the call "
                  "failed</P>  \n"),
              std::string::npos);

    // The variable name contains '|' and the type contains angle brackets and a comma. The title
    // keeps the name as it is, while the type in the declaration line is escaped.
    CVariableObj& var = AddVariable(cls, ACCESS_PUBLIC, "std::pair<int,int>", "m_a|b");
    const std::string varPage = WriteMemberVariablePageEng(cls, var);
    EXPECT_NE(varPage.find("<title>m_a|b</title>"), std::string::npos);
    EXPECT_NE(varPage.find("std::pair&lt;int,int&gt;</font></b>"), std::string::npos);
}

} // namespace
} // namespace tolvane::test
