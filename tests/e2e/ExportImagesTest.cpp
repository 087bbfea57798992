/*
 * Runs `tolvane export-images` against a copy of the bundled Shapes project that holds only the
 * .tlx and the Header Files folder. Each test points XDG_CONFIG_HOME inside its temporary folder.
 * One test writes the hierarchy chart as BMP, then writes the charts again in the project's own
 * image type. The other test checks that each bad argument gives one fixed error line and exit 1,
 * and that no output folder is created.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "platform/FileUtil.h"

namespace tolvane {
namespace {

// A copy of the bundled Shapes project, so nothing is written into the source tree.
std::string CopyShapes(const test::TempDir& dir) {
    const std::string from = std::string(TOLVANE_SOURCE_DIR) + "/examples/Shapes/";
    const std::string to = dir / "Shapes/";
    // The target folder is made first so that CopyFileBytes has somewhere to write each header.
    CreateFolders(to + "Header Files/");
    CopyFileBytes(from + "Shapes.tlx", to + "Shapes.tlx");
    for (const auto& e : ListFolder(from + "Header Files/"))
        CopyFileBytes(from + "Header Files/" + e.name, to + "Header Files/" + e.name);
    return to + "Shapes.tlx";
}

TEST(ExportImagesCli, WritesTheChartsOfTheSampleProject) {
    test::TempDir dir;
    const std::string project = CopyShapes(dir);
    const std::vector<std::string> env{"XDG_CONFIG_HOME=" + dir / "config"};
    auto r = test::Run({TOLVANE_CLI, "export-images", project, "--to", dir / "out", "--hierarchy",
                        "--image-type", "bmp"},
                       "", env);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string folder = dir / "out/Shapes Classes Diagrams/";
    // Charts go to a folder named after the project plus " Classes Diagrams". With --hierarchy
    // only that one chart is written, hence "1 image" and a single folder entry.
    EXPECT_EQ(r.out, "1 image written to " + folder + "\n");
    std::string bmp = test::ReadFile(folder + "A_Hierarchy_Chart.bmp");
    // 54 bytes is the size of a BMP's file header plus info header, so a larger file has room for
    // pixels. It must also start with the BM signature.
    ASSERT_GT(bmp.size(), 54u);
    EXPECT_EQ(bmp.substr(0, 2), "BM");
    EXPECT_EQ(ListFolder(folder).size(), 1u);

    // Without --hierarchy or --image-type, the project's own image type, jpg, is used, and
    // per-class charts such as CShape are written too.
    r = test::Run({TOLVANE_CLI, "export-images", project, "--to", dir / "out"}, "", env);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(FileExists(folder + "A_Hierarchy_Chart.jpg")); // the project's type
    EXPECT_TRUE(FileExists(folder + "CShape.jpg"));
}

TEST(ExportImagesCli, BadArgumentsFailWithOneLine) {
    test::TempDir dir;
    const std::string project = CopyShapes(dir);
    const std::vector<std::string> env{"XDG_CONFIG_HOME=" + dir / "config"};
    struct Case {
        std::vector<std::string> args;
        std::string err;
    };
    const Case cases[] = {
        {{project}, "tolvane export-images: needs --to DIR\n"},
        {{project, "--to", dir / "out", "--image-type", "gif"},
         "tolvane export-images: --image-type must be bmp or jpg\n"},
        {{"--to", dir / "out"}, "tolvane export-images: needs exactly one PROJECT.tlx\n"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> argv{TOLVANE_CLI, "export-images"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        auto r = test::Run(argv, "", env);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(r.err, c.err);
    }
    // None of the failing runs may create the --to folder.
    EXPECT_FALSE(FolderExists(dir / "out"));
}

} // namespace
} // namespace tolvane
