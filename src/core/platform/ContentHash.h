#pragma once
// A fast 128-bit hash of bytes, eight at a time in two lanes: enough to tell a file's
// content, or what it was made from, from any other without keeping the bytes.
#include <cstdint>
#include <string_view>

namespace tolvane {

struct ContentHash {
    uint64_t a = 0;
    uint64_t b = 0;
    bool operator==(const ContentHash&) const = default;
};

class CContentHasher {
public:
    void Bytes(std::string_view bytes);
    // A length-prefixed piece, so ("ab", "c") and ("a", "bc") differ.
    void Text(std::string_view text);
    void Number(uint64_t n);
    ContentHash Value() const;

private:
    uint64_t m_a = 0x9E3779B97F4A7C15ull;
    uint64_t m_b = 0xC2B2AE3D27D4EB4Full;
    uint64_t m_nLength = 0;
};

ContentHash HashBytes(std::string_view bytes);

} // namespace tolvane
