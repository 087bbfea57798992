#pragma once
// Chart glyphs from GNU Unifont: 8 x 16 or 16 x 16 bitmaps. Printable ASCII is built in;
// every other character is read from the system's unifont.hex on first use.
#include <cstdint>
#include <string>

namespace tolvane {

extern const unsigned char kAsciiGlyphs[95][16];

struct CGlyph {
    int m_nWidth = 8;         // 8 or 16
    uint16_t m_rows[16] = {}; // top to bottom, leftmost pixel in bit 15
};

// The glyph of a Unicode code point; false when neither the built-in set nor the
// system font has it.
bool FindGlyph(uint32_t codePoint, CGlyph& glyph);

// Where the system font is read from; tests point it elsewhere. Takes effect for glyphs
// looked up afterwards (the loaded font is dropped).
void SetUnifontPath(const std::string& path);

} // namespace tolvane
