// The GB2312 <-> Big5 tables: layout, known character pairs and the bytes the walk
// leaves alone.
#include <gtest/gtest.h>

#include <string>

#include "TestSupport.h"
#include "import/Big2GBObj.h"
#include "import/GbBig5Tables.h"
#include "platform/Encoding.h"

using namespace tolvane;

namespace {

std::string Gb(const char* utf8) {
    auto b = ConvertEncoding(utf8, "UTF-8", "GB2312");
    EXPECT_TRUE(b) << utf8 << " is not in GB2312";
    return b.value_or("");
}

std::string Big5(const char* utf8) {
    auto b = ConvertEncoding(utf8, "UTF-8", "BIG5");
    EXPECT_TRUE(b) << utf8 << " is not in Big5";
    return b.value_or("");
}

} // namespace

TEST(GbBig5Tables, SizesAndShippedCopiesMatch) {
    EXPECT_EQ(sizeof(kGbToBig5Table), 16544u);
    EXPECT_EQ(sizeof(kBig5ToGbTable), 35908u);
    std::string res = std::string(TOLVANE_SOURCE_DIR) + "/res/";
    EXPECT_EQ(test::ReadFile(res + "GBTOBIG.bin"),
              std::string(reinterpret_cast<const char*>(kGbToBig5Table), 16544));
    EXPECT_EQ(test::ReadFile(res + "BIGTOGB.bin"),
              std::string(reinterpret_cast<const char*>(kBig5ToGbTable), 35908));
}

TEST(GbBig5Tables, BigToGbHoldsNonTrailBytesThemselves) {
    for (int lead = 0xA1; lead <= 0xFE; ++lead)
        for (int trail = 0x7F; trail <= 0xA0; ++trail) {
            size_t at = ((lead - 0xA1) * 191 + (trail - 0x40)) * 2;
            ASSERT_EQ(kBig5ToGbTable[at], lead) << std::hex << lead << " " << trail;
            ASSERT_EQ(kBig5ToGbTable[at + 1], trail) << std::hex << lead << " " << trail;
        }
}

TEST(GbBig5Tables, SimplifiedAndTraditionalPairs) {
    // simplified (GB2312), traditional (Big5)
    const struct {
        const char* gb;
        const char* big5;
    } pairs[] = {
        {"国", "國"},     {"爱", "愛"}, {"书", "書"},     {"门", "門"}, {"龙", "龍"},
        {"学习", "學習"}, {"类", "類"}, {"函数", "函數"}, {"一", "一"}, {"人", "人"},
    };
    for (const auto& p : pairs) {
        EXPECT_EQ(ConvertLineGbToBig5(Gb(p.gb)), Big5(p.big5)) << p.gb;
        EXPECT_EQ(ConvertLineBig5ToGb(Big5(p.big5)), Gb(p.gb)) << p.big5;
    }
}

TEST(GbBig5Tables, IdeographicSpacesAndCharactersWithoutCounterpart) {
    EXPECT_EQ(ConvertLineGbToBig5("\xA1\xA1"), "\xA1\x40");
    EXPECT_EQ(ConvertLineBig5ToGb("\xA1\x40"), "\xA1\xA1");

    // U+4E28 is in GB2312 but neither it nor any traditional form is in Big5;
    // U+579A is in Big5 and has no GB2312 form at all.
    ASSERT_FALSE(ConvertEncoding("丨", "UTF-8", "BIG5"));
    ASSERT_FALSE(ConvertEncoding("垚", "UTF-8", "GB2312"));
    EXPECT_EQ(ConvertLineGbToBig5("a" + Gb("丨") + "b"), "a\xA1\x40"
                                                         "b");
    EXPECT_EQ(ConvertLineBig5ToGb("a" + Big5("垚") + "b"), "a\xA1\xA1"
                                                           "b");

    // Codes GB2312 leaves empty.
    EXPECT_EQ(ConvertLineGbToBig5("\xD7\xFA"), "\xA1\x40");
    EXPECT_EQ(ConvertLineBig5ToGb("\xC8\x40"), "\xA1\xA1");
}

TEST(GbBig5Tables, BytesOutsideTheTablesPassUnchanged) {
    const struct {
        bool bToGb;
        std::string in, out;
    } cases[] = {
        {false, "plain <b>ASCII</b> 0123", "plain <b>ASCII</b> 0123"},
        {true, "plain <b>ASCII</b> 0123", "plain <b>ASCII</b> 0123"},
        // Lead 0xFF is a single byte; what follows is read afresh.
        {false, "\xFF\xA1\xA1", "\xFF\xA1\x40"},
        {true, "\xFF\xA1\x40", "\xFF\xA1\xA1"},
        // Trail 0xFF: neither byte is looked up.
        {false, "\xB0\xFF", "\xB0\xFF"},
        {true, "\xA4\xFF", "\xA4\xFF"},
        // A high byte before a low one, or at the end of the line, stays.
        {false,
         "\xB0"
         "A\xB0",
         "\xB0"
         "A\xB0"},
        {true,
         "\xA4"
         "\x20\xA4",
         "\xA4"
         "\x20\xA4"},
        // A Big5 lead with a trail byte from 0x7F to 0xA0 comes back as it was.
        {true, "\xA4\x80\xA4\xA0\xFE\x7F", "\xA4\x80\xA4\xA0\xFE\x7F"},
    };
    for (const auto& c : cases) {
        std::string got = c.bToGb ? ConvertLineBig5ToGb(c.in) : ConvertLineGbToBig5(c.in);
        EXPECT_EQ(got, c.out) << (c.bToGb ? "to GB: " : "to Big5: ") << c.in;
    }
}

TEST(GbBig5Tables, GbLeadsWithoutRowsFallOnTheFirstCharacterRows) {
    // The table has no rows for 0xAA-0xAF, so those leads read the rows of 0xB0-0xB5.
    EXPECT_EQ(ConvertLineGbToBig5("\xAA\xA1"), ConvertLineGbToBig5("\xB0\xA1"));
    EXPECT_EQ(ConvertLineGbToBig5("\xAF\xFE"), ConvertLineGbToBig5("\xB5\xFE"));
    EXPECT_EQ(ConvertLineGbToBig5(Gb("啊")), Big5("啊"));
}
