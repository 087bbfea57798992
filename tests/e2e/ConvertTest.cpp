// `tolvane convert` on a small documentation tree, there and back.
#include <gtest/gtest.h>

#include <string>

#include "TestSupport.h"
#include "platform/Encoding.h"
#include "platform/FileUtil.h"

using namespace tolvane;

namespace {

// Both helpers turn a UTF-8 literal into the named encoding, and value() takes the result as
// given, so these pages are built only from text that converts.
std::string Gb(const char* utf8) {
    return ConvertEncoding(utf8, "UTF-8", "GB2312").value();
}
std::string Big5(const char* utf8) {
    return ConvertEncoding(utf8, "UTF-8", "BIG5").value();
}

} // namespace

TEST(ConvertCommand, TreeToBig5AndBack) {
    test::TempDir dir;
    std::string root = dir / "Htmls/";
    ASSERT_TRUE(CreateFolders(root + "Image2"));
    ASSERT_TRUE(CreateFolders(root + "CView/Member Functions"));
    // The same GB2312 page goes to three places. It has a CRLF line end and the 、 and 。 marks. The
    // page under Image2 is expected to stay as written, and the one with a GB2312 file name is
    // expected to be renamed.
    std::string page = "<title>" + Gb("类") + "</title>\r\n<p>" + Gb("国家、人民。") + "</p>";
    test::WriteFile(root + "Index.htm", page);
    test::WriteFile(root + "Image2/map.htm", page);
    std::string fn = root + "CView/Member Functions/" + Gb("国") + ".htm";
    test::WriteFile(fn, page);

    auto r = test::Run({TOLVANE_CLI, "convert", "--to-big5", root});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::string big5Fn = root + "CView/Member Functions/" + Big5("國") + ".htm";
    // The expected Big5 page: CRLF becomes a plain line feed, a line feed is added at the end, and
    // both 、 and 。 become a plain '.'.
    std::string big5Page =
        "<title>" + Big5("類") + "</title>\n<p>" + Big5("國家") + "." + Big5("人民") + ".</p>\n";
    EXPECT_EQ(test::ReadFile(root + "Index.htm"), big5Page);
    EXPECT_EQ(test::ReadFile(big5Fn), big5Page);
    // Pages under Image2 are left byte for byte.
    EXPECT_EQ(test::ReadFile(root + "Image2/map.htm"), page);
    EXPECT_NE(r.out.find("converted " + root + "Index.htm\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("renamed " + fn + " -> " + big5Fn + "\n"), std::string::npos) << r.out;
    // The count of 2 is Index.htm and the renamed page. The Image2 page appears in none of the
    // three counts.
    EXPECT_NE(r.out.find("2 converted, 1 renamed to Big5, 0 skipped\n"), std::string::npos)
        << r.out;

    // One page back to GB2312: the stops stay plain, the line ends stay line feeds.
    r = test::Run({TOLVANE_CLI, "convert", "--to-gb", big5Fn});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // Converting one page back restores the GB2312 file name, so the Big5-named file must be gone.
    // The text keeps its plain stops and line feeds, and one more line feed is expected after the
    // one the first pass added.
    EXPECT_EQ(test::ReadFile(fn),
              "<title>" + Gb("类") + "</title>\n<p>" + Gb("国家") + "." + Gb("人民") + ".</p>\n\n");
    EXPECT_FALSE(PathExists(big5Fn));
}

TEST(ConvertCommand, Errors) {
    test::TempDir dir;
    test::WriteFile(dir / "notes.txt", "x");
    const struct {
        std::vector<std::string> args;
        std::string err;
    } cases[] = {
        {{"--to-big5", dir / "missing"}, "no such file or folder: " + (dir / "missing")},
        {{"--to-gb", dir / "notes.txt"}, "not an HTML page"},
        {{dir.Path()}, "give exactly one of --to-big5 and --to-gb"},
        {{"--to-gb", "--to-big5", dir.Path()}, "give exactly one of --to-big5 and --to-gb"},
        {{"--to-gb"}, "give one file or folder"},
    };
    // Every case must exit with 1 and have its message somewhere in stderr. The check after the
    // loop shows that no case rewrote the non-HTML file.
    for (const auto& c : cases) {
        std::vector<std::string> argv = {TOLVANE_CLI, "convert"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        auto r = test::Run(argv);
        EXPECT_EQ(r.exitCode, 1) << c.err;
        EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
    }
    EXPECT_EQ(test::ReadFile(dir / "notes.txt"), "x");
}
