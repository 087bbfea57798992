#pragma once
// Helpers for the Chinese page tests: expected pages are written here in UTF-8 and encoded
// with iconv, and generated pages are decoded to prove they are clean GB2312 or Big5.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "platform/Encoding.h"

namespace tolvane::test {

inline std::string Encoded(std::string_view utf8, const char* codePage) {
    std::optional<std::string> out = ConvertEncoding(utf8, "UTF-8", codePage);
    EXPECT_TRUE(out.has_value()) << "test text does not fit " << codePage << ": " << utf8;
    return out.value_or(std::string());
}

// The head every page starts with, written out by hand.
inline std::string Gb(std::string_view utf8) {
    return Encoded(utf8, "GB2312");
}

inline std::string Big5(std::string_view utf8) {
    return Encoded(utf8, "BIG5");
}

// Whether every byte of the page decodes in the code page.
inline bool DecodesAs(const std::string& bytes, const char* codePage) {
    return ConvertEncoding(bytes, codePage, "UTF-8").has_value();
}

// The page in UTF-8, for readable failure messages.
inline std::string Readable(const std::string& bytes, const char* codePage) {
    return ConvertEncodingLossy(bytes, codePage, "UTF-8");
}

// Compares the bytes exactly; the first comparison shows a difference in readable text.
#define EXPECT_PAGE(actual, expectedUtf8, codePage)                                                \
    do {                                                                                           \
        const std::string pageBytes_ = (actual);                                                   \
        EXPECT_EQ(::tolvane::test::Readable(pageBytes_, codePage), std::string(expectedUtf8));     \
        EXPECT_EQ(pageBytes_, ::tolvane::test::Encoded(expectedUtf8, codePage));                   \
    } while (0)

} // namespace tolvane::test
