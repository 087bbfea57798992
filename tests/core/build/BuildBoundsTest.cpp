// Builds of hostile headers and damaged records: bounded work, and charts too large to draw
// left out with a note while the rest of the build goes on.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

#include "../htmlgen/Fixture.h"
#include "CpuLimit.h"
#include "TestSupport.h"
#include "htmlgen/ChartPage.h"
#include "htmlgen/PagesChs.h"
#include "htmlgen/PagesEng.h"
#include "htmlgen/PagesGb5.h"
#include "platform/FileUtil.h"
#include "project/DocumentationBuild.h"
#include "project/OutputRecord.h"

using namespace tolvane;
using tolvane::test::AddClass;
using tolvane::test::AddFunction;
using tolvane::test::TempDir;
using tolvane::test::WithinCpuSeconds;

namespace {

// Layers of two classes, each deriving from both classes of the layer below.
void AddLattice(CWorkSpaceObj& ws, int layers) {
    AddClass(ws, "A0", "lattice");
    AddClass(ws, "B0", "lattice");
    for (int i = 1; i < layers; ++i)
        for (const char* name : {"A", "B"}) {
            CFileObj& c = AddClass(ws, name + std::to_string(i), "lattice");
            c.m_lstBaseClasses = {"A" + std::to_string(i - 1), "B" + std::to_string(i - 1)};
            c.m_strBaseClass = c.m_lstBaseClasses[0];
        }
}

TEST(BuildBounds, ALatticeLeavesOutItsHierarchyChartWithANoteAndBuildsTheRest) {
    TempDir dir;
    const std::string root = dir / "out/";
    // 26 layers took 21 s and made the chart's height overflow; 30 would take minutes.
    const std::string outcome = WithinCpuSeconds(20, [&] {
        CWorkSpaceObj ws;
        ws.m_nImageType = IMAGE_JPEG;
        AddLattice(ws, 30);
        BuildReport r = BuildDocumentationEng(ws, root, NoStatus(), NoProgress(), CancelToken(), 1);
        if (!r.problems.empty() || r.classes != 60 || r.notes.size() != 1)
            return false;
        const std::string& note = r.notes[0];
        return note.rfind(root + "Image2/A_Hierarchy_Chart.jpg: the hierarchy chart is too "
                                 "large to draw (more than 357913941 pixels below class ",
                          0) == 0 &&
               note.find("; it is left out") != std::string::npos;
    });
    ASSERT_EQ(outcome, "");
    // The chart page shows no picture; the class pages and their charts are all there.
    const std::string chartPage = test::ReadFile(root + "Hierarchy_Chart.htm");
    EXPECT_EQ(chartPage.find("<img"), std::string::npos);
    EXPECT_FALSE(FileExists(root + "Image2/A_Hierarchy_Chart.jpg"));
    EXPECT_TRUE(FileExists(root + "A29/A29.htm"));
    EXPECT_TRUE(FileExists(root + "Image2/B29.jpg"));
}

TEST(BuildBounds, PagesOfAChartLeftOutShowNoPicture) {
    // A chart too large to draw has the size 0 x 0, and its pages leave its image out.
    CWorkSpaceObj ws;
    ws.m_nImageType = IMAGE_JPEG;
    CFileObj& cls = AddClass(ws, "CDeep", "deep");
    for (auto write : {WriteClassPageEng, WriteClassPageChs, WriteClassPageGb5}) {
        cls.m_nChartWidth = 400;
        cls.m_nChartHeight = 200;
        EXPECT_NE(write(ws, cls).find("<p><img border=\"0\" src=\"../Image2/CDeep.jpg\" "
                                      "width=\"400\" height=\"200\"></p>\n"),
                  std::string::npos);
        cls.m_nChartWidth = 0;
        cls.m_nChartHeight = 0;
        EXPECT_EQ(write(ws, cls).find("<img"), std::string::npos);
    }
    ws.m_nChartWidth = 0;
    ws.m_nChartHeight = 0;
    EXPECT_EQ(WriteHierarchyChartPage(ws).find("<img"), std::string::npos);
}

// Damaged records cost nothing: one far larger than this tree's record can be is not read.
TEST(BuildBounds, RecordsLargerThanTheirFormatAllowsAreIgnoredUnread) {
    TempDir dir;
    const std::string root = dir / "out/";
    auto build = [&] {
        CWorkSpaceObj ws;
        ws.m_nImageType = IMAGE_JPEG;
        AddFunction(AddClass(ws, "CShape", "shape"), ACCESS_PUBLIC, "void", "Draw", {});
        return BuildDocumentationEng(ws, root, NoStatus(), NoProgress(), CancelToken(), 1);
    };
    ASSERT_EQ(build().problems, std::vector<std::string>{});
    for (const char* suffix : {".output-record", ".chart-record"}) {
        SCOPED_TRACE(suffix);
        const std::string record = dir / (std::string(".out") + suffix);
        const std::string saved = test::ReadFile(record);
        ASSERT_FALSE(saved.empty());
        // The record as written, then 8 GB of holes: sparse, so it costs no disk.
        const int fd = ::open(record.c_str(), O_WRONLY);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::ftruncate(fd, 8LL << 30), 0);
        ::close(fd);
        const std::string outcome = WithinCpuSeconds(10, [&] {
            if (std::string(suffix) == ".output-record" &&
                COutputRecord(root, OutputRecordBound(CWorkSpaceObj()))
                    .Holds("Index.htm", {}, nullptr))
                return false;
            BuildReport r = build();
            return r.problems.empty() && r.classes == 1;
        });
        EXPECT_EQ(outcome, "");
        // The build wrote a fresh record in its place.
        EXPECT_LT(std::filesystem::file_size(record), 4096u);
    }
}

} // namespace
