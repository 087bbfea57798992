// Charts of hostile class graphs: the work and the picture stay bounded whatever the headers
// say, and a chart larger than we draw is left out with its class named.
#include <gtest/gtest.h>

#include "CpuLimit.h"
#include "DiagramFixtures.h"
#include "diagram/ClassChart.h"

namespace tolvane {
namespace {

using test::AddClass;
using test::WithinCpuSeconds;

// `layers` layers of two classes, each deriving from both classes of the layer below: the
// tree below A0 holds 2 + 4 + ... boxes, doubling per layer.
void AddLattice(CWorkSpaceObj& ws, int layers) {
    AddClass(ws, "A0");
    AddClass(ws, "B0");
    for (int i = 1; i < layers; ++i) {
        const std::vector<std::string> below{"A" + std::to_string(i - 1),
                                             "B" + std::to_string(i - 1)};
        AddClass(ws, "A" + std::to_string(i), below);
        AddClass(ws, "B" + std::to_string(i), below);
    }
}

TEST(DiagramChartBounds, LatticeChartStopsAtThePixelBoundAndNamesItsRoot) {
    struct Case {
        int layers;
        bool drawn;
    };
    // 8 layers fit; 26 made the chart's height overflow int; 30 took minutes and 64 for ever.
    const Case cases[] = {{8, true}, {26, false}, {30, false}, {64, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layers);
        const std::string outcome = WithinCpuSeconds(15, [&] {
            CWorkSpaceObj ws;
            AddLattice(ws, c.layers);
            CDrawing drawing;
            std::string error;
            const bool drawn = DrawChart(ws, drawing, &error);
            if (drawn != c.drawn || ChartTooLarge(ws) == c.drawn)
                return false;
            if (drawn)
                return ws.m_nChartWidth >= 800 && ws.m_nChartHeight > 30 * 2 * c.layers;
            // Both roots are base-less with the same tree; either may be laid out first.
            return error == "the hierarchy chart is too large to draw (more than 357913941 "
                            "pixels below class A0)" ||
                   error == "the hierarchy chart is too large to draw (more than 357913941 "
                            "pixels below class B0)";
        });
        EXPECT_EQ(outcome, "");
    }
}

TEST(DiagramChartBounds, LongChainBuildsInLinearStepsAndLeavesOutChartsPastTheBound) {
    // 2,000 classes took 19 s while each step compared the base with the whole chain.
    const int n = 3000;
    const std::string outcome = WithinCpuSeconds(15, [&] {
        CWorkSpaceObj ws;
        AddClass(ws, "C0");
        for (int i = 1; i < n; ++i)
            AddClass(ws, "C" + std::to_string(i), {"c" + std::to_string(i - 1)});
        BuildDerivationLists(ws);
        const CFileObj& last = *ws.m_lstClasses.back();
        const CFileObj& near = *ws.m_lstClasses[10];
        // C10's chart: 11 boxes of 180 x 20 as a staircase; the last one's 3,000 boxes would
        // make a picture of 60,180 x 90,020 pixels.
        CDrawing drawing;
        std::string error;
        return last.m_lstDerivation.size() == size_t(n) && last.m_lstDerivation.back() == "c0" &&
               near.m_nChartWidth == 180 + 20 * 11 && near.m_nChartHeight == 20 + 30 * 11 &&
               !ChartTooLarge(near) && ChartTooLarge(last) &&
               !DrawChart(ws, last, drawing, &error) &&
               error == "the chart of class C2999 is too large to draw (more than 357913941 "
                        "pixels)";
    });
    EXPECT_EQ(outcome, "");
}

TEST(DiagramChartBounds, NamesWiderThanAnyPictureKeepBoxSizesInRange) {
    CWorkSpaceObj ws;
    AddClass(ws, std::string(34'000'000, 'W')); // 272 million pixels wide
    CalcBoxSize(ws);
    EXPECT_EQ(ws.m_nBoxWidth, (1 << 28) + 20);
    CDrawing drawing;
    EXPECT_FALSE(DrawChart(ws, drawing));
    EXPECT_TRUE(ChartTooLarge(ws));
}

} // namespace
} // namespace tolvane
