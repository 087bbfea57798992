// The English index page and the hierarchy chart page, against pages written by hand.
#include <gtest/gtest.h>

#include "Fixture.h"
#include "htmlgen/ChartPage.h"
#include "htmlgen/PagesEng.h"

namespace tolvane::test {
namespace {

// clang-format off
std::string Head(const std::string& title) {
    // English pages declare iso-8859-1.
    return ExpectedHead("iso-8859-1", title);
}
const std::string kTail = " \n</body> \n \n</html> \n";
const std::string kF2 = "<font face=\"verdana,arial,helvetica\" size=\"2\">";

// Fills every owner field the index page shows; the description carries markup to show that it is
// written unescaped.
void SetOwner(CWorkSpaceObj& ws) {
    ws.m_strTitle = "Shape Library";
    ws.m_strDescription = "Shapes that <em>draw</em> themselves.";
    ws.m_strCompany = "Acme";
    ws.m_strURL = "http://acme.example/";
    ws.m_strEMail = "info@acme.example";
}

TEST(IndexPageEng, FixtureProject) {
    auto ws = MakeShapeProject();
    SetOwner(*ws);
    // The classes appear in the order they were added, and only the first base is shown. CSerial,
    // with no comment or base, gets the generated Class Description and an empty base name.
    const std::string expected =
        Head("Shape Library") +
        "<h1><font face=\"verdana,arial,helvetica\" size=\"5\"><a name=\"Acme\"></a>Welcome to the Shape Library</font></h1> \n"
        "<p>Shapes that <em>draw</em> themselves.</p>\n"
        "<p><b>" + kF2 + "The <a href=\"Hierarchy_Chart.htm\">class hierarchy chart</a>details the class relationships in the class library.</font></b></p>\n"
        "<h4>The library&#8217;s classes are presented here in the following categories: </h4>\n"
        "\n"
        "<p class=\"label\"><b>" + kF2 + "Classes</font></b></p>\n"
        "<table border=\"1\" cellPadding=\"5\" cols=\"2\" frame=\"below\" rules=\"rows\">\n"
        "  <tbody>\n"
        "<tr vAlign=\"top\">\n"
        "      <td width=\"22%\">" + kF2 + "<a href=\"CShape/CShape.htm\">CShape</a></font></td>\n"
        "      <td width=\"78%\">" + kF2 + "<b>Description:</b>A drawable shape.\n"
        "        <p><b>Base class name:</b>CObject, <b>Defined in:</b>Shape.h</td>\n"
        "    </font></tr>\n"
        "<tr vAlign=\"top\">\n"
        "      <td width=\"22%\">" + kF2 + "<a href=\"CSerial/CSerial.htm\">CSerial</a></font></td>\n"
        "      <td width=\"78%\">" + kF2 + "<b>Description:</b>Class Description\n"
        "        <p><b>Base class name:</b>, <b>Defined in:</b>Serial.h</td>\n"
        "    </font></tr>\n"
        "  </tbody>\n"
        "</table>\n"
        "\n"
        "<p class=\"indent\"><b>" + kF2 + "Acme.Copyright 2001-2003.All rights reserved.</font></b></p>\n"
        "<p class=\"indent\"><b>" + kF2 + "Home page:<a href=\"http://acme.example/\">http://acme.example/</a>,E-Mail:<a href=\"info@acme.example\">info@acme.example</a></font></b></p>\n" +
        kTail;
    // The page is compared whole, so any change of a blank or newline fails the test.
    EXPECT_EQ(WriteIndexPageEng(*ws), expected);
}
// clang-format on

TEST(IndexPageEng, EmptyTitleAndAddresses) {
    CWorkSpaceObj ws;
    ws.m_strCompany = "Acme";
    // A default workspace: no title, no classes and no addresses.
    const std::string page = WriteIndexPageEng(ws);
    EXPECT_EQ(page.rfind(Head(""), 0), 0u);
    // An empty title falls back to a fixed welcome text, and empty addresses still produce empty
    // anchors.
    EXPECT_NE(page.find("<a name=\"Acme\"></a>Welcome to our world!.</font></h1> \n"),
              std::string::npos);
    EXPECT_NE(page.find("Home page:<a href=\"\"></a>,E-Mail:<a href=\"\"></a></font>"),
              std::string::npos);
    EXPECT_NE(page.find("  <tbody>\n  </tbody>\n</table>\n\n"), std::string::npos);
}

TEST(IndexPageEng, ClassLinksMatchTheFoldersOnDisk) {
    CWorkSpaceObj ws;
    // The base name must be escaped in the index, as the check below shows.
    AddClass(ws, "Outer::Inner", "Outer").m_strBaseClass = "std::vector<int>";
    AddClass(ws, "A/B", "AB");
    AddClass(ws, "..", "Dots");
    const std::string page = WriteIndexPageEng(ws);
    // The folder keeps "::"; "./" stops the colon from reading as a URL scheme.
    EXPECT_NE(page.find("<a href=\"./Outer::Inner/Outer Inner.htm\">Outer::Inner</a>"),
              std::string::npos);
    EXPECT_NE(page.find("<b>Base class name:</b>std::vector&lt;int&gt;, "), std::string::npos);
    // A/B is cleaned to A B in both folder and file name, unlike the :: of Outer::Inner, which the
    // folder keeps.
    EXPECT_NE(page.find("<a href=\"A B/A B.htm\">A/B</a>"), std::string::npos);
    // A class that gets no folder is listed without a link.
    EXPECT_NE(page.find(kF2 + "..</font></td>"), std::string::npos);
}

TEST(HierarchyChartPage, ImageTypeSelectsTheFile) {
    CWorkSpaceObj ws;
    ws.m_strTitle = "Shape Library";
    ws.m_nChartWidth = 640;
    ws.m_nChartHeight = 200;
    ws.m_nImageType = IMAGE_JPEG;
    // The chart image sits in Image2 under the fixed chart name and uses the workspace's chart
    // size.
    EXPECT_EQ(WriteHierarchyChartPage(ws),
              Head("Shape Library") +
                  "<p><img border=\"0\" src=\"Image2/A_Hierarchy_Chart.jpg\" width=\"640\" "
                  "height=\"200\"></p>\n" +
                  kTail);
    ws.m_nImageType = IMAGE_BMP;
    EXPECT_NE(WriteHierarchyChartPage(ws).find(
                  "src=\"Image2/A_Hierarchy_Chart.bmp\" width=\"640\" height=\"200\">"),
              std::string::npos);
    // With image type 2 no image element is written, only the head and the tail.
    ws.m_nImageType = 2;
    EXPECT_EQ(WriteHierarchyChartPage(ws), Head("Shape Library") + kTail);
}

} // namespace
} // namespace tolvane::test
