// One page in memory: reading, line splitting, writing and the two conversions.
#include <gtest/gtest.h>

#include <string>

#include "TestSupport.h"
#include "import/Big2GBObj.h"
#include "platform/Encoding.h"

using namespace tolvane;

namespace {

std::string Gb(const char* utf8) {
    return ConvertEncoding(utf8, "UTF-8", "GB2312").value();
}
std::string Big5(const char* utf8) {
    return ConvertEncoding(utf8, "UTF-8", "BIG5").value();
}

// Loads `bytes` from a file, converts and saves it, and returns the file afterwards.
std::string ThroughFile(const std::string& bytes, bool bToGb) {
    test::TempDir dir;
    std::string path = dir / "page.htm";
    test::WriteFile(path, bytes);
    AFBig2GBObj obj;
    EXPECT_TRUE(obj.LoadFile(path));
    if (bToGb)
        obj.ConvertBig5ToGb();
    else
        obj.ConvertGbToBig5();
    EXPECT_TRUE(obj.SaveFile(path));
    return test::ReadFile(path);
}

} // namespace

TEST(AFBig2GBObj, SplitLines) {
    const struct {
        std::string text;
        std::vector<std::string> lines;
    } cases[] = {
        {"one line", {"one line"}}, {"", {""}},
        {"a\tb", {"a        b"}},   {"\t\t", {"                "}},
        {"a\r\nb\n", {"a", "b"}},   {"a\r\r\nb", {"a\r", "b"}},
        {"a\rb\n\n", {"a\rb", ""}}, {"\n", {""}},
    };
    for (const auto& c : cases) {
        AFBig2GBObj obj;
        obj.m_strText = c.text;
        EXPECT_EQ(obj.SplitLines(), static_cast<int>(c.lines.size())) << c.text;
        EXPECT_EQ(obj.m_nLines, static_cast<int>(c.lines.size()));
        EXPECT_EQ(obj.m_arrLines, c.lines) << c.text;
    }
}

TEST(AFBig2GBObj, FileRoundTripRewritesLineEndsAndTabs) {
    const struct {
        std::string in, out;
    } cases[] = {
        {"", "\n"}, // an empty file becomes a single line feed
        {"abc", "abc\n"},
        {"abc\r\n", "abc\n\n"}, // a final line break gains an empty line
        {"<p>\ta</p>\r\n<p>b</p>", "<p>        a</p>\n<p>b</p>\n"},
        {std::string("a\0b\nc\0", 6), std::string("a\0b\nc\0\n", 7)}, // zero bytes kept
        {std::string(600, 'x') + std::string(1, '\0') + std::string(600, 'y'),
         std::string(600, 'x') + std::string(1, '\0') + std::string(600, 'y') + "\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ThroughFile(c.in, false), c.out);
        EXPECT_EQ(ThroughFile(c.in, true), c.out);
    }
}

TEST(AFBig2GBObj, PunctuationIsReplacedTowardsBig5Only) {
    std::string gb = Gb("你好、世界。“引号”");
    std::string big5 = Big5("你好") + "." + Big5("世界") + ".\"" + Big5("引號") + "\"\n";
    EXPECT_EQ(ThroughFile(gb, false), big5);
    EXPECT_EQ(ThroughFile(big5, true),
              Gb("你好") + "." + Gb("世界") + ".\"" + Gb("引号") + "\"\n\n");
}

TEST(AFBig2GBObj, PunctuationIsMatchedOnWholeCharactersOnly) {
    // "啊爸" is B0 A1 B0 D6: the bytes A1 B0 in the middle are not a quotation mark.
    ASSERT_EQ(Gb("啊爸").substr(1, 2), "\xA1\xB0");
    EXPECT_EQ(ThroughFile(Gb("啊爸"), false), Big5("啊爸") + "\n");
    // Likewise B0 A1 A2 B1 ("啊⒈") holds A1 A2, the ideographic comma's bytes.
    ASSERT_EQ(Gb("⒈"), "\xA2\xB1");
    ASSERT_FALSE(ConvertEncoding("⒈", "UTF-8", "BIG5"));
    EXPECT_EQ(ThroughFile(Gb("啊⒈"), false), Big5("啊") + "\xA1\x40\n");
}

TEST(AFBig2GBObj, GbToBig5AndBackOnAPage) {
    std::string gb =
        "<html><title>" + Gb("类层次图") + "</title>\r\n<p>" + Gb("国") + "\xA1\xA1</p></html>";
    std::string big5 =
        "<html><title>" + Big5("類層次圖") + "</title>\n<p>" + Big5("國") + "\xA1\x40</p></html>\n";
    EXPECT_EQ(ThroughFile(gb, false), big5);
    EXPECT_EQ(ThroughFile(big5, true), "<html><title>" + Gb("类层次图") + "</title>\n<p>" +
                                           Gb("国") + "\xA1\xA1</p></html>\n\n");
}

TEST(AFBig2GBObj, LoadAndSaveFailures) {
    test::TempDir dir;
    AFBig2GBObj obj;
    EXPECT_FALSE(obj.LoadFile(dir / "missing.htm"));
    obj.m_arrLines = {"x"};
    EXPECT_FALSE(obj.SaveFile(dir / "no/such/folder.htm"));

    // A save into a folder path fails without touching anything there.
    std::string page = dir / "kept.htm";
    test::WriteFile(page, "old");
    EXPECT_FALSE(obj.SaveFile(page + "/x"));
    EXPECT_EQ(test::ReadFile(page), "old");
}
