#include <gtest/gtest.h>

#include <climits>

#include "DiagramFixtures.h"
#include "diagram/ClassRelations.h"
#include "platform/Codes.h"
#include "scanner/HeaderScanner.h"

namespace tolvane {
namespace {

using test::AddClass;
using test::ClassNames;
using test::Names;
using Strings = std::vector<std::string>;

int Count(const CWorkSpaceObj& ws, const std::string& name) {
    int n = 0;
    CountDescendants(ws, n, name);
    return n;
}

TEST(DiagramRelations, DerivedClassesAndCountsFollowExactNamesAndCountEveryPath) {
    CWorkSpaceObj ws;
    AddClass(ws, "Base");
    AddClass(ws, "Left", {"Base"});
    AddClass(ws, "Right", {"Base", "Base"}); // a repeated base makes one derived class
    AddClass(ws, "Join", {"Left", "Right"});
    AddClass(ws, "Lower", {"base"}); // other letter case: not derived from Base
    AddClass(ws, "Self", {"Self"});  // its own name: not its own derived class

    std::vector<CFileObj*> derived;
    GetDerivedClasses(ws, derived, "Base");
    EXPECT_EQ(Names(derived), (Strings{"Left", "Right"}));
    GetDerivedClasses(ws, derived, "Right"); // appends
    EXPECT_EQ(Names(derived), (Strings{"Left", "Right", "Join"}));

    // Join is reached through Left and through Right and counts twice.
    EXPECT_EQ(Count(ws, "Base"), 4);
    EXPECT_EQ(Count(ws, "Left"), 1);
    EXPECT_EQ(Count(ws, "Self"), 0);
    EXPECT_EQ(Count(ws, "Nobody"), 0);
    int n = 10;
    CountDescendants(ws, n, "Left");
    EXPECT_EQ(n, 11); // adds to the count it is given
}

TEST(DiagramRelations, CyclesAreCountedOnceAlongEachPathWhateverWasCountedBefore) {
    // Same-named classes from two headers: A derives from B and B from A; C and D hang on.
    CWorkSpaceObj ws;
    AddClass(ws, "A", {"B"});
    AddClass(ws, "B", {"A", "C"});
    AddClass(ws, "D", {"A"});
    AddClass(ws, "C");

    // From C: B, then A (on the way, not yet on the path), then B again (on the path:
    // counted, not descended into) and D below A.
    // From A: B, then A again (stop); and D.   From B: A, then B (stop), and D.
    CClassGraph graph(ws);
    EXPECT_EQ(graph.Descendants("C"), 4);
    EXPECT_EQ(graph.Descendants("A"), 3);
    EXPECT_EQ(graph.Descendants("B"), 3);
    EXPECT_EQ(graph.Descendants("D"), 0);
    // The same answers from fresh graphs, asked in the other order.
    EXPECT_EQ(Count(ws, "B"), 3);
    EXPECT_EQ(Count(ws, "A"), 3);
    EXPECT_EQ(Count(ws, "C"), 4);

    // A root list over a cycle terminates; C is the only class without bases.
    BuildRootList(ws);
    EXPECT_EQ(ws.m_lstRootClasses, (Strings{"C"}));
}

TEST(DiagramRelations, StackedDiamondsCountEveryPathAndClampToInt) {
    // L0 <- A1, B1 <- L1 <- A2, B2 <- L2 ... : c(Lk) = 4 + 2 c(Lk+1), so c(L0) = 4 (2^30 - 1).
    CWorkSpaceObj ws;
    AddClass(ws, "L0");
    for (int k = 1; k <= 30; ++k) {
        const std::string up = "L" + std::to_string(k - 1);
        AddClass(ws, "A" + std::to_string(k), {up});
        AddClass(ws, "B" + std::to_string(k), {up});
        AddClass(ws, "L" + std::to_string(k), {"A" + std::to_string(k), "B" + std::to_string(k)});
    }
    EXPECT_EQ(CClassGraph(ws).Descendants("L0"), 4 * ((1LL << 30) - 1));
    EXPECT_EQ(Count(ws, "L29"), 4);
    EXPECT_EQ(Count(ws, "L0"), INT_MAX);
}

TEST(DiagramRelations, DescendantOrderPutsEqualCountsInReverseAndTwiceRestores) {
    CWorkSpaceObj ws;
    AddClass(ws, "P");
    AddClass(ws, "Q");
    AddClass(ws, "R");
    AddClass(ws, "Big");
    AddClass(ws, "Q1", {"Q"});
    AddClass(ws, "B1", {"Big"});
    AddClass(ws, "B2", {"Big"});

    Strings names{"P", "Q", "R", "Big", "S"};
    SortByDescendants(ws, names);
    EXPECT_EQ(names, (Strings{"Big", "Q", "S", "R", "P"}));
    SortByDescendants(ws, names);
    EXPECT_EQ(names, (Strings{"Big", "Q", "P", "R", "S"}));

    std::vector<CFileObj*> classes;
    for (auto& c : ws.m_lstClasses)
        classes.push_back(c.get());
    SortByDescendants(ws, classes);
    EXPECT_EQ(Names(classes), (Strings{"Big", "Q", "B2", "B1", "Q1", "R", "P"}));
}

TEST(DiagramRelations, RootListHoldsBaselessClassesAndFirstOutsideBases) {
    CWorkSpaceObj ws;
    AddClass(ws, "CView", {"CWnd"});    // outside base
    AddClass(ws, "CMyView", {"CView"}); // project base: adds nothing
    AddClass(ws, "CDialogA", {"CDialog"});
    AddClass(ws, "CDialogB", {"CDialog", "CX"}); // CDialog already a root; CX never
    AddClass(ws, "CPlain");
    AddClass(ws, "CPlain");                   // base-less names are not de-duplicated
    AddClass(ws, "CLower", {"cplain"});       // letter case differs: an outside base
    AddClass(ws, "CTwo", {"CPlain", "CWnd"}); // one project base is enough

    EXPECT_TRUE(HasProjectBase(ws, ws.m_lstClasses[1].get()));
    EXPECT_FALSE(HasProjectBase(ws, ws.m_lstClasses[6].get()));
    EXPECT_TRUE(HasProjectBase(ws, ws.m_lstClasses[7].get()));

    BuildRootList(ws);
    // Descendant order first: CView (1), CPlain x2 (1 each, reversed), then the rest reversed.
    EXPECT_EQ(ClassNames(ws), (Strings{"CPlain", "CPlain", "CView", "CTwo", "CLower", "CDialogB",
                                       "CDialogA", "CMyView"}));
    EXPECT_EQ(ws.m_lstRootClasses, (Strings{"CPlain", "CPlain", "CWnd", "cplain", "CDialog"}));
}

TEST(DiagramRelations, ClassWithTwoOutsideBasesHangsUnderBothRootsWhenBothAreRoots) {
    CWorkSpaceObj ws;
    AddClass(ws, "CBoth", {"CFirst", "CSecond"});
    AddClass(ws, "COnly", {"CSecond"});
    BuildRootList(ws);
    EXPECT_EQ(ws.m_lstRootClasses, (Strings{"CSecond", "CFirst"}));
    std::vector<CFileObj*> derived;
    GetDerivedClasses(ws, derived, "CSecond");
    EXPECT_EQ(Names(derived), (Strings{"COnly", "CBoth"}));
}

TEST(DiagramRelations, ClassDerivingFromItsOwnNameStillGetsARoot) {
    // The only class named X lists X as its base: that base is no *other* project class.
    CWorkSpaceObj ws;
    AddClass(ws, "X", {"X"});
    EXPECT_FALSE(HasProjectBase(ws, ws.m_lstClasses[0].get()));
    BuildRootList(ws);
    EXPECT_EQ(ws.m_lstRootClasses, (Strings{"X"}));
}

TEST(DiagramRelations, FirstBaseLookupIgnoresLetterCaseAndTakesTheFirstRecord) {
    CWorkSpaceObj ws;
    AddClass(ws, "CShape", {"CObject", "CArchivable"});
    AddClass(ws, "cshape", {"Other"});
    AddClass(ws, "CNoBase");
    EXPECT_EQ(GetFirstBaseOf(ws, "CSHAPE"), "CObject");
    EXPECT_EQ(GetFirstBaseOf(ws, "CNoBase"), "");
    EXPECT_EQ(GetFirstBaseOf(ws, "CMissing"), "");
}

TEST(DiagramRelations, DerivationChainsFollowFirstBasesAndStopAtRepeats) {
    CWorkSpaceObj ws;
    AddClass(ws, "CCircle", {"CEllipse", "CPrintable"});
    AddClass(ws, "CEllipse", {"cshape"}); // case-insensitive step to CShape
    AddClass(ws, "CShape", {"CObject"});
    AddClass(ws, "CLoner");
    AddClass(ws, "Self", {"Self"});
    AddClass(ws, "P", {"Q"});
    AddClass(ws, "Q", {"p"}); // cycle through a case change
    AddClass(ws, "AVeryLongClassNameThatNeedsAWideBox", {"CLoner"});

    struct Status : StatusSink {
        Strings texts;
        void SetStatusText(const std::string& t) override { texts.push_back(t); }
    } status;
    BuildDerivationLists(ws, status);

    struct Case {
        size_t index;
        Strings chain;
        int boxWidth;
    };
    const Case cases[] = {
        {0, {"CCircle", "CEllipse", "cshape", "CObject"}, 180},
        {3, {"CLoner"}, 180},
        {4, {"Self", "Self"}, 180}, // the first base is appended without a check
        {5, {"P", "Q"}, 180},       // Q's base "p" is P again in another letter case
        {6, {"Q", "p"}, 180},
        {7, {"AVeryLongClassNameThatNeedsAWideBox", "CLoner"}, 35 * 8 + 20},
    };
    for (const auto& c : cases) {
        const CFileObj& cls = *ws.m_lstClasses[c.index];
        SCOPED_TRACE(cls.m_strClassName);
        EXPECT_EQ(cls.m_lstDerivation, c.chain);
        EXPECT_EQ(cls.m_nBoxWidth, c.boxWidth);
        EXPECT_EQ(cls.m_nBoxHeight, 20);
        const int n = static_cast<int>(c.chain.size());
        EXPECT_EQ(cls.m_nChartWidth, c.boxWidth + 20 * n);
        EXPECT_EQ(cls.m_nChartHeight, 20 + 30 * n);
    }
    EXPECT_EQ(status.texts, (Strings{"Loading - CCircle", "Loading - CEllipse", "Loading - CShape",
                                     "Loading - Self", "Loading - P", "Loading - Q",
                                     "Loading - AVeryLongClassNameThatNeedsAWideBox"}));

    // Rebuilding starts from empty chains.
    BuildDerivationLists(ws);
    EXPECT_EQ(ws.m_lstClasses[3]->m_lstDerivation, (Strings{"CLoner"}));
}

TEST(DiagramRelations, DoubleByteNamesMeasureSixteenPixelsPerCharacter) {
    // 20 characters of two bytes each in GBK: 320 pixels, so the box is 340 wide. In the
    // English code page the same 40 bytes are 40 single-byte characters: 340 as well, but
    // 25 two-byte characters tell them apart.
    std::string wide;
    for (int i = 0; i < 25; ++i)
        wide += "\xD6\xD0";
    for (int language : {LANGUAGE_CHS, LANGUAGE_GB5, LANGUAGE_ENG}) {
        CWorkSpaceObj ws;
        ws.m_nLanguage = language;
        AddClass(ws, wide);
        BuildDerivationLists(ws);
        EXPECT_EQ(ws.m_lstClasses[0]->m_nBoxWidth,
                  language == LANGUAGE_ENG ? 50 * 8 + 20 : 25 * 16 + 20)
            << language;
    }
}

TEST(DiagramRelations, RecordsFromTheScannerRelateLikeHandMadeOnes) {
    CWorkSpaceObj ws;
    ScanHeaderText(ws, "Shapes.h",
                   "class CShape : public CObject\n{\n};\n"
                   "class CRect : public CShape\n{\n};\n"
                   "class CSquare : public CRect, protected CPrintable\n{\n};\n");
    ASSERT_EQ(ws.m_lstClasses.size(), 3u);
    EXPECT_EQ(Count(ws, "CObject"), 3);
    BuildRootList(ws);
    EXPECT_EQ(ws.m_lstRootClasses, (Strings{"CObject"}));
    BuildDerivationLists(ws);
    const CFileObj* square = ws.FindClass("CSquare");
    ASSERT_NE(square, nullptr);
    EXPECT_EQ(square->m_lstDerivation, (Strings{"CSquare", "CRect", "CShape", "CObject"}));
}

} // namespace
} // namespace tolvane
