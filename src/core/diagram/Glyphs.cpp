/*
 * Finds 16-row glyph bitmaps, 8 or 16 pixels wide, for code points. Printable ASCII comes from the
 * compiled-in table. Every other code point comes from a hex font file, which is parsed in full on
 * the first lookup that misses the table. The parsed map, its path and a mutex live in one
 * function-local static, so lookups and path changes from several threads are serialized on that
 * mutex. Setting a path drops the map, and the next non-ASCII lookup reloads it from the new file.
 */
#include "diagram/Glyphs.h"

#include <fstream>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace tolvane {

namespace {

struct CUnifont {
    std::string m_strPath = "/usr/share/unifont/unifont.hex";
    // After a load this is non-null even when the file could not be opened; the empty map then
    // answers every lookup with false until the path is set again.
    std::unique_ptr<std::unordered_map<uint32_t, CGlyph>> m_pGlyphs; // null until loaded
    std::mutex m_mutex;
};

CUnifont& Font() {
    static CUnifont font;
    return font;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// One "XXXX:bits" line; 32 hex digits make an 8-pixel glyph, 64 a 16-pixel one.
bool ParseLine(const std::string& line, uint32_t& cp, CGlyph& glyph) {
    size_t colon = line.find(':');
    // Accepts 1 to 8 hex digits before the colon, so the code point always fits in 32 bits.
    if (colon == std::string::npos || colon == 0 || colon > 8)
        return false;
    cp = 0;
    for (size_t i = 0; i < colon; ++i) {
        int v = HexValue(line[i]);
        if (v < 0)
            return false;
        cp = cp * 16 + static_cast<uint32_t>(v);
    }
    std::string_view bits(line);
    bits.remove_prefix(colon + 1);
    // Trailing carriage returns and spaces are trimmed, so files with CRLF line ends still give
    // exactly 32 or 64 digits.
    while (!bits.empty() && (bits.back() == '\r' || bits.back() == ' '))
        bits.remove_suffix(1);
    int digitsPerRow = bits.size() == 32 ? 2 : bits.size() == 64 ? 4 : 0;
    if (digitsPerRow == 0)
        return false;
    glyph.m_nWidth = digitsPerRow * 4;
    for (int row = 0; row < 16; ++row) {
        unsigned v = 0;
        for (int d = 0; d < digitsPerRow; ++d) {
            int h = HexValue(bits[static_cast<size_t>(row * digitsPerRow + d)]);
            if (h < 0)
                return false;
            v = v * 16 + static_cast<unsigned>(h);
        }
        // An 8-pixel row such as "3C" becomes 0x3C00, so the leftmost pixel sits in bit 15
        // whatever the width.
        glyph.m_rows[row] = static_cast<uint16_t>(digitsPerRow == 2 ? v << 8 : v);
    }
    return true;
}

void Load(CUnifont& font) {
    font.m_pGlyphs = std::make_unique<std::unordered_map<uint32_t, CGlyph>>();
    std::ifstream in(font.m_strPath);
    std::string line;
    while (std::getline(in, line)) {
        uint32_t cp;
        CGlyph glyph;
        // Malformed lines are skipped; for a repeated code point, emplace keeps the first glyph.
        if (ParseLine(line, cp, glyph))
            font.m_pGlyphs->emplace(cp, glyph);
    }
}

} // namespace

bool FindGlyph(uint32_t codePoint, CGlyph& glyph) {
    // Printable ASCII never takes the lock or touches the file; its one-byte rows are shifted into
    // the high half like 8-pixel font glyphs.
    if (codePoint >= 0x20 && codePoint <= 0x7E) {
        glyph.m_nWidth = 8;
        for (int row = 0; row < 16; ++row)
            glyph.m_rows[row] = static_cast<uint16_t>(kAsciiGlyphs[codePoint - 0x20][row] << 8);
        return true;
    }
    CUnifont& font = Font();
    std::lock_guard<std::mutex> lock(font.m_mutex);
    if (!font.m_pGlyphs)
        Load(font);
    auto it = font.m_pGlyphs->find(codePoint);
    if (it == font.m_pGlyphs->end())
        return false;
    glyph = it->second;
    return true;
}

void SetUnifontPath(const std::string& path) {
    CUnifont& font = Font();
    std::lock_guard<std::mutex> lock(font.m_mutex);
    font.m_strPath = path;
    font.m_pGlyphs.reset();
}

} // namespace tolvane
