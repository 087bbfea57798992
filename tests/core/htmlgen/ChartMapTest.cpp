// The hierarchy chart page's image map: every box of the picture links to its class page.
#include <gtest/gtest.h>

#include "Fixture.h"
#include "diagram/Canvas.h"
#include "diagram/ClassChart.h"
#include "htmlgen/ChartPage.h"

namespace tolvane::test {
namespace {

constexpr unsigned kBlack = 0x000000;

// A root with two derived classes, one of them with a derived class of its own, an outside
// base, and a lone class: boxes in two bands.
std::unique_ptr<CWorkSpaceObj> MakeTreeProject() {
    auto ws = std::make_unique<CWorkSpaceObj>();
    ws->m_nImageType = IMAGE_BMP;
    AddClass(*ws, "CRoot", "Root");
    for (auto [name, base] : {std::pair{"CLeft", "CRoot"}, std::pair{"CRight", "CRoot"},
                              std::pair{"CLeaf", "CLeft"}, std::pair{"CWidget", "QObject"}}) {
        CFileObj& cls = AddClass(*ws, name, name);
        cls.m_strBaseClass = base;
        cls.m_lstBaseClasses = {base};
    }
    AddClass(*ws, "CLone", "Lone");
    return ws;
}

TEST(HierarchyChartMap, EveryAreaIsTheFramedBoxOfItsClass) {
    auto ws = MakeTreeProject();
    CDrawing drawing;
    ASSERT_TRUE(DrawChart(*ws, drawing));
    CCanvas canvas;
    ASSERT_TRUE(canvas.Create(ws->m_nChartWidth, ws->m_nChartHeight));
    drawing.Paint(canvas);

    std::set<std::string> names;
    for (const CChartArea& a : drawing.Areas()) {
        names.insert(a.name);
        SCOPED_TRACE(a.name);
        // The frame runs on the box's own edge pixels; the fill is inside.
        EXPECT_EQ(canvas.PixelAt(a.rc.left, a.rc.top), kBlack);
        EXPECT_EQ(canvas.PixelAt(a.rc.right - 1, a.rc.bottom - 1), kBlack);
        EXPECT_EQ(canvas.PixelAt(a.rc.left + 2, a.rc.top + 2),
                  static_cast<unsigned>(a.name == "CRoot" || a.name == "QObject" ||
                                                a.name == "CLone"
                                            ? ws->m_clrBaseClass
                                            : ws->m_clrDerivedClass));
    }
    EXPECT_EQ(names, (std::set<std::string>{"CRoot", "CLeft", "CRight", "CLeaf", "QObject",
                                            "CWidget", "CLone"}));
}

TEST(HierarchyChartMap, PageLinksProjectClassesOnly) {
    auto ws = MakeTreeProject();
    ws->m_strTitle = "Tree";
    ws->m_nChartWidth = 800;
    ws->m_nChartHeight = 200;
    const std::vector<CChartArea> areas{{{20, 80, 200, 100}, "QObject"},
                                        {{40, 110, 220, 130}, "CWidget"},
                                        {{20, 140, 200, 160}, "A::B<T>"}};
    ws->m_lstClasses.back()->m_strClassName = "A::B<T>";
    EXPECT_EQ(WriteHierarchyChartPage(*ws, areas),
              ExpectedHead("iso-8859-1", "Tree") +
                  "<p><img border=\"0\" src=\"Image2/A_Hierarchy_Chart.bmp\" width=\"800\" "
                  "height=\"200\" usemap=\"#A_Hierarchy_Chart\"></p>\n"
                  "<map name=\"A_Hierarchy_Chart\">\n"
                  "<area shape=\"rect\" coords=\"40,110,220,130\" href=\"CWidget/CWidget.htm\" "
                  "alt=\"CWidget\">\n"
                  "<area shape=\"rect\" coords=\"20,140,200,160\" href=\"./A::B&lt;T&gt;/A "
                  "B&lt;T&gt;.htm\" alt=\"A::B&lt;T&gt;\">\n"
                  "</map>\n"
                  " \n</body> \n \n</html> \n");

    // No picture, no map.
    ws->m_nImageType = 2;
    EXPECT_EQ(WriteHierarchyChartPage(*ws, areas), WriteHierarchyChartPage(*ws));
}

} // namespace
} // namespace tolvane::test
