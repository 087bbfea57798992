#pragma once
// One pass over a line records which of the characters the scanner's rules look for occur
// in it, so that the searches for absent ones can be skipped. A set bit means "may occur":
// the mask of a text stays true for every part of it.
#include <array>
#include <cstdint>
#include <string_view>

namespace tolvane::chars {

enum : uint32_t {
    kSlash = 1u << 0,
    kOpenBrace = 1u << 1,
    kCloseBrace = 1u << 2,
    kColon = 1u << 3,
    kOpenParen = 1u << 4,
    kCloseParen = 1u << 5,
    kComma = 1u << 6,
    kTab = 1u << 7,
    kStar = 1u << 8,
    kEquals = 1u << 9,
    kAll = (1u << 10) - 1,
};

inline constexpr std::array<uint16_t, 256> kTable = [] {
    std::array<uint16_t, 256> t{};
    t[static_cast<unsigned char>('/')] = kSlash;
    t[static_cast<unsigned char>('{')] = kOpenBrace;
    t[static_cast<unsigned char>('}')] = kCloseBrace;
    t[static_cast<unsigned char>(':')] = kColon;
    t[static_cast<unsigned char>('(')] = kOpenParen;
    t[static_cast<unsigned char>(')')] = kCloseParen;
    t[static_cast<unsigned char>(',')] = kComma;
    t[static_cast<unsigned char>('\t')] = kTab;
    t[static_cast<unsigned char>('*')] = kStar;
    t[static_cast<unsigned char>('=')] = kEquals;
    return t;
}();

// A plain table loop: vectorised, the lookups would go through the stack byte by byte.
#if defined(__GNUC__) && !defined(__clang__)
__attribute__((optimize("no-tree-vectorize")))
#endif
inline uint32_t Classify(std::string_view s) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(s.data());
    size_t n = s.size(), i = 0;
    uint32_t a = 0, b = 0;
    for (; i + 2 <= n; i += 2) {
        a |= kTable[p[i]];
        b |= kTable[p[i + 1]];
    }
    if (i < n)
        a |= kTable[p[i]];
    return a | b;
}

} // namespace tolvane::chars
