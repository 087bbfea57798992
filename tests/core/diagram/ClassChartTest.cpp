#include <gtest/gtest.h>

#include "DiagramFixtures.h"
#include "diagram/ClassChart.h"
#include "platform/Codes.h"

namespace tolvane {
namespace {

using test::AddClass;

constexpr unsigned kBlack = 0x000000;
constexpr unsigned kWhite = 0xFFFFFF;
constexpr unsigned kBase = 0x00C0C0C0;    // default root fill
constexpr unsigned kDerived = 0x00326496; // set by the fixture so it differs from white

struct Chart {
    CWorkSpaceObj ws;
    CCanvas canvas;
    Chart() { ws.m_clrDerivedClass = static_cast<int>(kDerived); }
    void Draw() { ASSERT_TRUE(DrawChart(ws, canvas)); }
    unsigned At(int x, int y) const { return canvas.PixelAt(x, y); }
    // A framed box: black corners, the fill just inside, background just outside right.
    void ExpectBox(int left, int top, int right, unsigned fill) const {
        SCOPED_TRACE(testing::Message() << "box at " << left << "," << top);
        EXPECT_EQ(At(left, top), kBlack);
        EXPECT_EQ(At(right - 1, top), kBlack);
        EXPECT_EQ(At(left, top + 19), kBlack);
        EXPECT_EQ(At(right - 1, top + 19), kBlack);
        EXPECT_EQ(At(left + 1, top + 1), fill);
        EXPECT_EQ(At(right - 2, top + 18), fill);
        EXPECT_EQ(At(right, top + 1), kWhite);
        EXPECT_EQ(At(left + 1, top + 20), kWhite);
    }
};

void AddDerived(CWorkSpaceObj& ws, const std::string& root, int n) {
    for (int i = 0; i < n; ++i)
        AddClass(ws, root + "_" + std::to_string(i), {root});
}

TEST(DiagramHierarchyChart, EmptyProjectIs800By130WithTheTitleClippedAtSixty) {
    Chart c;
    c.ws.m_strTitle = "MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM";
    c.Draw();
    EXPECT_EQ(c.canvas.Width(), 800);
    EXPECT_EQ(c.canvas.Height(), 130);
    EXPECT_EQ(c.ws.m_nChartWidth, 800);
    EXPECT_EQ(c.ws.m_nChartHeight, 130);
    bool inked = false;
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 60; ++x)
            inked = inked || c.At(x, y) == kBlack;
        for (int x = 60; x < 800; ++x)
            ASSERT_EQ(c.At(x, y), kWhite) << x << "," << y;
    }
    EXPECT_TRUE(inked);
    EXPECT_EQ(c.At(9, 20), kWhite); // the title starts at x = 10
}

TEST(DiagramHierarchyChart, SevenDerivedClassesMakeAWideTreeWithItsSpine) {
    Chart c;
    AddClass(c.ws, "Root");
    AddDerived(c.ws, "Root", 7);
    AddClass(c.ws, "Lone");
    c.Draw();
    // Root box at (40, 50), reaching the right edge of its tree (60 + 180).
    c.ExpectBox(40, 50, 240, kBase);
    for (int i = 1; i <= 7; ++i) {
        const int top = 50 + 30 * i;
        c.ExpectBox(60, top, 240, kDerived);
        // Connector stub from x = 50 to the box, at the middle.
        EXPECT_EQ(c.At(50, top + 10), kBlack);
        EXPECT_EQ(c.At(59, top + 10), kBlack);
        EXPECT_EQ(c.At(49, top + 10), kWhite);
    }
    // Spine at x = 50 from the root's bottom (70) to the last middle (270), end left out.
    for (int y = 70; y <= 270; ++y)
        ASSERT_EQ(c.At(50, y), kBlack) << y;
    EXPECT_EQ(c.At(50, 271), kWhite);
    // No band 2: band 3 starts 30 below band 1's lowest box (280).
    c.ExpectBox(20, 310, 200, kBase);
    EXPECT_EQ(c.ws.m_nChartWidth, 800);
    EXPECT_EQ(c.ws.m_nChartHeight, 310 + 60 + 20);
}

TEST(DiagramHierarchyChart, SixDerivedClassesMakeASmallTreeInBandTwo) {
    Chart c;
    AddClass(c.ws, "Root");
    AddDerived(c.ws, "Root", 6);
    c.Draw();
    c.ExpectBox(20, 80, 220, kBase); // band 2 top = 50 + 30
    c.ExpectBox(40, 110, 220, kDerived);
    c.ExpectBox(40, 260, 220, kDerived);
    EXPECT_EQ(c.At(30, 100), kBlack); // spine from the root's bottom
    EXPECT_EQ(c.At(30, 269), kBlack);
    EXPECT_EQ(c.At(30, 270), kBlack); // the stub of the last box
    EXPECT_EQ(c.At(30, 271), kWhite);
    EXPECT_EQ(c.ws.m_nChartHeight, 280 + 60 + 20);
}

TEST(DiagramHierarchyChart, FourteenthDerivedClassOpensAColumnRightOfTheTree) {
    Chart c;
    AddClass(c.ws, "Root");
    AddDerived(c.ws, "Root", 14);
    c.Draw();
    for (int i = 1; i <= 13; ++i)
        c.ExpectBox(60, 50 + 30 * i, 240, kDerived);
    // Column x = right edge 240 + 40, level with the first derived class.
    c.ExpectBox(280, 80, 460, kDerived);
    EXPECT_EQ(c.At(280, 110), kWhite);
    // Its spine starts 20 above its middle (90) and ends at it.
    EXPECT_EQ(c.At(269, 75), kWhite);
    for (int y = 70; y <= 90; ++y)
        EXPECT_EQ(c.At(270, y), kBlack) << y;
    EXPECT_EQ(c.At(270, 91), kWhite);
    // The root box now reaches the new column's right edge.
    c.ExpectBox(40, 50, 460, kBase);
    EXPECT_EQ(c.ws.m_nChartHeight, 460 + 60 + 20); // below the 13th box
}

TEST(DiagramHierarchyChart, WideTreesStandFortyPixelsApart) {
    Chart c;
    AddClass(c.ws, "P");
    AddDerived(c.ws, "P", 7);
    AddClass(c.ws, "Q");
    AddDerived(c.ws, "Q", 8);
    c.Draw();
    // Q (more descendants) first at 40, then P at Q's right edge (240) + 40.
    c.ExpectBox(40, 50, 240, kBase);
    c.ExpectBox(280, 50, 480, kBase);
    EXPECT_EQ(c.At(279, 50), kWhite);
    EXPECT_EQ(c.ws.m_nChartHeight, 50 + 30 * 8 + 20 + 60 + 20);
}

TEST(DiagramHierarchyChart, NestedSubtreesWidenTheirParentsAndPushSiblingsDown) {
    Chart c;
    AddClass(c.ws, "R");
    AddClass(c.ws, "B", {"R"});
    AddClass(c.ws, "A", {"R"});
    AddClass(c.ws, "A2", {"A"});
    AddClass(c.ws, "A1", {"A"});
    AddClass(c.ws, "A1a", {"A1"});
    c.Draw();
    c.ExpectBox(20, 80, 260, kBase);     // R, to the right edge of A1a
    c.ExpectBox(40, 110, 260, kDerived); // A, the same
    c.ExpectBox(60, 140, 260, kDerived); // A1
    c.ExpectBox(80, 170, 260, kDerived); // A1a
    c.ExpectBox(60, 220, 240, kDerived); // A2: 30 below A1a's bottom (190)
    c.ExpectBox(40, 270, 220, kDerived); // B: 30 below A2's bottom (240)
    // A's list spine runs at x = 50 from A's bottom to A2's middle, past A1's middle.
    EXPECT_EQ(c.At(50, 130), kBlack);
    EXPECT_EQ(c.At(50, 200), kBlack);
    EXPECT_EQ(c.At(50, 230), kBlack);
    EXPECT_EQ(c.At(50, 231), kWhite);
    // R's spine at x = 30 reaches B's middle.
    EXPECT_EQ(c.At(30, 250), kBlack);
    EXPECT_EQ(c.At(30, 280), kBlack);
    EXPECT_EQ(c.At(30, 281), kWhite);
}

TEST(DiagramHierarchyChart, BandTwoAndThreeRowsHoldFourThenFive) {
    Chart c;
    for (const char* r : {"T1", "T2", "T3", "T4", "T5"}) {
        AddClass(c.ws, r);
        AddDerived(c.ws, r, 1);
    }
    for (int i = 0; i < 6; ++i)
        AddClass(c.ws, "Single" + std::to_string(i));
    AddClass(c.ws, "AClassNameLongEnoughToWidenTheBoxes_", {"T1"});
    c.Draw();
    const int W = c.ws.m_nBoxWidth;
    ASSERT_EQ(W, 36 * 8 + 20);
    // Band 2: trees 240 + (W - 180) apart; the fifth tree opens a row below the first.
    const int pitch = 20 + W + 40;
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(c.At(20 + pitch * i, 80), kBlack) << i;
    EXPECT_EQ(c.At(20 + pitch * 4, 80), kWhite);
    // T1 has two derived classes, so row one ends at 80 + 30 * 2 + 20 = 160.
    EXPECT_EQ(c.At(20, 190), kBlack);
    // Band 3 from row two's bottom (190 + 50) + 30: 180-wide boxes 240 apart, 4 then 5.
    for (int i = 0; i < 4; ++i)
        c.ExpectBox(20 + 240 * i, 270, 200 + 240 * i, kBase);
    c.ExpectBox(20, 300, 200, kBase);
    c.ExpectBox(260, 300, 440, kBase);
    EXPECT_EQ(c.ws.m_nChartWidth, 20 + pitch * 3 + 20 + W + 60); // fourth tree's right edge
    EXPECT_EQ(c.ws.m_nChartHeight, 300 + 60 + 20);
}

TEST(DiagramHierarchyChart, ShadowIsTheCheckerboardOffsetBelowAndRight) {
    Chart c;
    c.ws.m_bShadow = 1;
    c.ws.m_nShadowSize = 3;
    AddClass(c.ws, "Lone");
    c.Draw();
    c.ExpectBox(20, 80, 200, kBase);
    // Right strip x 200..202, bottom strip y 100..102, from (23, 83) to (202, 102).
    for (int y = 83; y < 103; ++y)
        for (int x = 200; x < 203; ++x)
            EXPECT_EQ(c.At(x, y), (x + y) % 2 == 0 ? kBlack : kWhite) << x << "," << y;
    for (int x = 23; x < 203; ++x)
        EXPECT_EQ(c.At(x, 101), (x + 101) % 2 == 0 ? kBlack : kWhite) << x;
    EXPECT_EQ(c.At(200, 82), kWhite);
    EXPECT_EQ(c.At(22, 101), kWhite);
    EXPECT_EQ(c.At(204, 90), kWhite);
}

TEST(DiagramHierarchyChart, InheritanceCycleDrawsTheRepeatedBoxWithoutDescending) {
    Chart c;
    AddClass(c.ws, "R");
    AddClass(c.ws, "A", {"R", "B"});
    AddClass(c.ws, "B", {"A"});
    c.Draw();
    c.ExpectBox(40, 110, 260, kDerived); // A, to the right edge of the repeated A
    c.ExpectBox(60, 140, 260, kDerived); // B
    c.ExpectBox(80, 170, 260, kDerived); // A again: a plain box, nothing below it
    EXPECT_EQ(c.At(100, 210), kWhite);
    EXPECT_EQ(c.ws.m_nChartHeight, 190 + 60 + 20);
}

TEST(DiagramHierarchyChart, BoxWidthFollowsTheLongestProjectClassName) {
    CWorkSpaceObj ws;
    AddClass(ws, "Short", {"AnOutsideBaseWithAVeryLongNameThatIsNotMeasured"});
    CChartSize box = CalcBoxSize(ws);
    EXPECT_EQ(box.cx, 180);
    EXPECT_EQ(box.cy, 20);
    AddClass(ws, std::string(30, 'x'));
    box = CalcBoxSize(ws);
    EXPECT_EQ(box.cx, 260);
    EXPECT_EQ(ws.m_nBoxWidth, 260);
}

TEST(DiagramDerivationChart, StaircaseFromTheOutermostAncestorWithElbowConnectors) {
    Chart c;
    CFileObj* cls = AddClass(c.ws, "CCircle", {"CEllipse"});
    AddClass(c.ws, "CEllipse", {"CObject"});
    BuildDerivationLists(c.ws);
    ASSERT_EQ(cls->m_nChartWidth, 180 + 60);
    ASSERT_EQ(cls->m_nChartHeight, 20 + 90);
    ASSERT_TRUE(DrawChart(c.ws, *cls, c.canvas));
    EXPECT_EQ(c.canvas.Width(), 240);
    EXPECT_EQ(c.canvas.Height(), 110);
    c.ExpectBox(0, 0, 180, kBase);      // CObject
    c.ExpectBox(20, 30, 200, kDerived); // CEllipse
    c.ExpectBox(40, 60, 220, kDerived); // CCircle
    // Elbow into box 1: down x = 10 from y 20 to 40, then right to x = 20.
    EXPECT_EQ(c.At(10, 18), kBase); // inside box 0
    for (int y = 20; y <= 40; ++y)
        EXPECT_EQ(c.At(10, y), kBlack) << y;
    EXPECT_EQ(c.At(10, 41), kWhite);
    for (int x = 10; x < 20; ++x)
        EXPECT_EQ(c.At(x, 40), kBlack) << x;
    EXPECT_EQ(c.At(11, 39), kWhite);
    // Right of the last box only background.
    EXPECT_EQ(c.At(239, 109), kWhite);
}

TEST(DiagramDerivationChart, ClassWithoutBasesIsOneBox) {
    Chart c;
    CFileObj* cls = AddClass(c.ws, "CAlone");
    c.ws.m_clrBackground = 0x00FF0000;
    BuildDerivationLists(c.ws);
    ASSERT_TRUE(DrawChart(c.ws, *cls, c.canvas));
    EXPECT_EQ(c.canvas.Width(), 200);
    EXPECT_EQ(c.canvas.Height(), 50);
    EXPECT_EQ(c.At(0, 0), kBlack);
    EXPECT_EQ(c.At(1, 1), kBase);
    EXPECT_EQ(c.At(199, 49), 0x00FF0000u);
}

} // namespace
} // namespace tolvane
