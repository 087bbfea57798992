/*
 * Hashes bytes into a 128-bit ContentHash by folding each 8-byte chunk into two 64-bit lanes; Text
 * and Number feed their pieces through Bytes, and Value mixes the lanes with the total byte count.
 * The hasher keeps its state across calls, so the order of calls changes the result.
 */
#include "platform/ContentHash.h"

#include <cstring>

namespace tolvane {

namespace {

uint64_t Mix(uint64_t h) {
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDull;
    h ^= h >> 33;
    h *= 0xC4CEB9FE1A85EC53ull;
    h ^= h >> 33;
    return h;
}

uint64_t Rotate(uint64_t x, int r) {
    return (x << r) | (x >> (64 - r));
}

} // namespace

void CContentHasher::Bytes(std::string_view bytes) {
    const char* p = bytes.data();
    size_t n = bytes.size();
    // The running total enters Value, so inputs that differ only in how many bytes were fed still
    // hash apart.
    m_nLength += n;
    for (; n >= 8; p += 8, n -= 8) {
        uint64_t chunk;
        std::memcpy(&chunk, p, 8);
        m_a = Rotate(m_a ^ chunk, 31) * 0x87C37B91114253D5ull;
        m_b = Rotate(m_b + chunk, 27) * 0x4CF5AD432745937Full + m_a;
    }
    if (n > 0) {
        uint64_t chunk = 0;
        std::memcpy(&chunk, p, n);
        chunk ^= static_cast<uint64_t>(n) << 59; // a short tail never equals a padded one
        m_a = Rotate(m_a ^ chunk, 31) * 0x87C37B91114253D5ull;
        m_b = Rotate(m_b + chunk, 27) * 0x4CF5AD432745937Full + m_a;
    }
}

void CContentHasher::Text(std::string_view text) {
    Number(text.size());
    Bytes(text);
}

void CContentHasher::Number(uint64_t n) {
    char bytes[8];
    std::memcpy(bytes, &n, 8);
    Bytes(std::string_view(bytes, 8));
}

// Value only reads the state, so it may be taken in the middle and more bytes added after.
ContentHash CContentHasher::Value() const {
    uint64_t a = Mix(m_a ^ m_nLength);
    uint64_t b = Mix(m_b + a);
    return {Mix(a + b), b};
}

ContentHash HashBytes(std::string_view bytes) {
    CContentHasher h;
    h.Bytes(bytes);
    return h.Value();
}

} // namespace tolvane
