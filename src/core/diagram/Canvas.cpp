/*
 * Implements the fixed-metric raster canvas and the recorded drawing that replays onto it.
 * NextChar walks text using the code page's lead bytes to tell double-byte characters. Each
 * character is turned into a code point through a process-wide cache before its glyph is looked
 * up. A CCanvas holds only rows Top to Bottom of its picture, and every drawing call goes through
 * Clip, so coordinates stay in whole-picture terms. CDrawing records each call with the rows it
 * can touch, and Paint skips steps that miss the canvas's band.
 */
#include "diagram/Canvas.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <new>
#include <unordered_map>

#include "diagram/Glyphs.h"
#include "platform/Encoding.h"

namespace tolvane {

namespace {

// One character of a byte string: its bytes and whether it is double-byte.
struct CChar {
    // A view into the caller's text, valid only while that text lives.
    std::string_view bytes;
    bool wide = false;
};

// Advances `pos` by two for a lead byte that has a byte after it, otherwise by one, so a lead byte
// at the very end counts as single-byte; `pos` must be inside the text.
CChar NextChar(std::string_view text, size_t& pos, const char* codePage) {
    auto c = static_cast<unsigned char>(text[pos]);
    if (pos + 1 < text.size() && IsLeadByte(c, codePage)) {
        CChar ch{text.substr(pos, 2), true};
        pos += 2;
        return ch;
    }
    return CChar{text.substr(pos++, 1), false};
}

// The Unicode code point of one character, or 0 when it does not convert. Conversions
// are remembered: names repeat the same few characters many times.
uint32_t Decode(std::string_view bytes, const char* codePage) {
    // ASCII needs no conversion and never touches the lock or the cache.
    if (bytes.size() == 1 && static_cast<unsigned char>(bytes[0]) < 0x80)
        return static_cast<unsigned char>(bytes[0]);
    // The cache is shared by every caller, so one lock guards both lookup and insert.
    static std::mutex mutex;
    static std::unordered_map<std::string, uint32_t> cache;
    // The code page and the bytes are joined with a NUL, so the same bytes under two code pages
    // are separate entries.
    std::string key = std::string(codePage) + '\0' + std::string(bytes);
    std::lock_guard<std::mutex> lock(mutex);
    auto it = cache.find(key);
    if (it != cache.end())
        return it->second;
    uint32_t cp = 0;
    auto utf32 = ConvertEncoding(bytes, codePage, "UTF-32LE");
    // Only a result of exactly one UTF-32 unit counts; a failed or longer conversion is cached as
    // 0. The little-endian bytes 41 00 00 00 give 0x41.
    if (utf32 && utf32->size() == 4) {
        for (int i = 3; i >= 0; --i)
            cp = cp << 8 | static_cast<unsigned char>((*utf32)[static_cast<size_t>(i)]);
    }
    cache.emplace(std::move(key), cp);
    return cp;
}

} // namespace

int TextWidth(std::string_view text, const char* codePage, int scale) {
    // A text this wide makes a picture larger than any we draw; stopping there keeps box
    // sizes far from overflow whatever a header names.
    constexpr int kWidest = 1 << 28;
    int width = 0;
    // The loop stops once the cap is reached, so a huge text costs no more than the cap.
    for (size_t pos = 0; pos < text.size() && width < kWidest;)
        width += NextChar(text, pos, codePage).wide ? 16 : 8;
    // The scale is clamped to 0..4. One single-byte and one double-byte character give 8 + 16 =
    // 24, or 48 at scale 2. The cap times 4 is 2^30, which still fits an int.
    return std::min(width, kWidest) * std::clamp(scale, 0, 4);
}

bool CCanvas::CheckSize(int width, int height, std::string* error) {
    // The product is taken in long long at 3 bytes per pixel: 20000 x 20000 needs 1.2e9 bytes,
    // which is over 2^30 and refused.
    if (width <= 0 || height <= 0 || static_cast<long long>(width) * height * 3 > kMaxBytes) {
        if (error)
            *error = "a chart of " + std::to_string(width) + " x " + std::to_string(height) +
                     " pixels is too large to draw";
        return false;
    }
    return true;
}

bool CCanvas::Create(int width, int height, std::string* error) {
    return CreateBand(width, height, 0, height, error);
}

bool CCanvas::CreateBand(int width, int height, int top, int rows, std::string* error) {
    if (!CheckSize(width, height, error))
        return false;
    // Top is clamped into the picture and bottom into top..height, so negative rows give an empty
    // band; height 100, top 90, rows 20 give rows 90..100.
    top = std::clamp(top, 0, height);
    const int bottom = std::clamp(top + std::max(rows, 0), top, height);
    try {
        // Too little memory returns false with a message instead of letting bad_alloc escape.
        m_pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(bottom - top) * 3, 0xFF);
    } catch (const std::bad_alloc&) {
        if (error)
            *error = "not enough memory for a chart of " + std::to_string(width) + " x " +
                     std::to_string(height) + " pixels";
        return false;
    }
    // The sizes change only after the allocation succeeds.
    m_nWidth = width;
    m_nHeight = height;
    m_nTop = top;
    m_nBottom = bottom;
    return true;
}

unsigned CCanvas::PixelAt(int x, int y) const {
    const uint8_t* p = Row(y) + x * 3;
    // The bytes are stored red, green, blue, so the first byte becomes the low byte of the
    // COLORREF.
    return p[0] | p[1] << 8 | p[2] << 16;
}

// Clips to the picture's columns and to the held rows only; the result may be empty.
CRect CCanvas::Clip(const CRect& rc) const {
    return CRect{std::max(rc.left, 0), std::max(rc.top, m_nTop), std::min(rc.right, m_nWidth),
                 std::min(rc.bottom, m_nBottom)};
}

void CCanvas::FillRect(const CRect& rc, unsigned color) {
    CRect c = Clip(rc);
    if (c.left >= c.right || c.top >= c.bottom)
        return;
    // Only the first row is filled pixel by pixel; the other rows are copies of it.
    const uint8_t rgb[3] = {static_cast<uint8_t>(color & 0xFF),
                            static_cast<uint8_t>(color >> 8 & 0xFF),
                            static_cast<uint8_t>(color >> 16 & 0xFF)};
    uint8_t* first = Pixel(c.left, c.top);
    for (int x = 0; x < c.Width(); ++x)
        std::memcpy(first + x * 3, rgb, 3);
    size_t bytes = static_cast<size_t>(c.Width()) * 3;
    for (int y = c.top + 1; y < c.bottom; ++y)
        std::memcpy(Pixel(c.left, y), first, bytes);
}

void CCanvas::FrameRect(const CRect& rc) {
    if (rc.left >= rc.right || rc.top >= rc.bottom)
        return;
    // The edges are drawn as fills, so they clip exactly like fills; the corners are painted
    // twice.
    FillRect(CRect{rc.left, rc.top, rc.right, rc.top + 1}, 0);
    FillRect(CRect{rc.left, rc.bottom - 1, rc.right, rc.bottom}, 0);
    FillRect(CRect{rc.left, rc.top, rc.left + 1, rc.bottom}, 0);
    FillRect(CRect{rc.right - 1, rc.top, rc.right, rc.bottom}, 0);
}

void CCanvas::Line(int x0, int y0, int x1, int y1) {
    // Only horizontal or vertical lines are drawn; a diagonal draws nothing. Going left from 10 to
    // 4 fills columns 5..10, so the end point is left out and the start is kept.
    if (y0 == y1) {
        if (x1 >= x0)
            FillRect(CRect{x0, y0, x1, y0 + 1}, 0);
        else
            FillRect(CRect{x1 + 1, y0, x0 + 1, y0 + 1}, 0);
    } else if (x0 == x1) {
        if (y1 >= y0)
            FillRect(CRect{x0, y0, x0 + 1, y1}, 0);
        else
            FillRect(CRect{x0, y1 + 1, x0 + 1, y0 + 1}, 0);
    }
}

void CCanvas::AndCheckerboard(const CRect& rc) {
    CRect c = Clip(rc);
    // An empty height needs no test here: the row loop simply does not run.
    if (c.left >= c.right)
        return;
    for (int y = c.top; y < c.bottom; ++y) {
        // The first black pixel of this row inside the rectangle: x + y even.
        int x = c.left + ((c.left + y) & 1);
        for (uint8_t* p = Pixel(x, y); x < c.right; x += 2, p += 6)
            p[0] = p[1] = p[2] = 0;
    }
}

void CCanvas::SetBlack(const CRect& clip, int x, int y) {
    // Glyph pixels can fall outside the clip, so each one is tested on its own.
    if (x >= clip.left && x < clip.right && y >= clip.top && y < clip.bottom) {
        uint8_t* p = Pixel(x, y);
        p[0] = p[1] = p[2] = 0;
    }
}

void CCanvas::DrawGlyph(const CRect& clip, int x, int y, int width, const uint16_t* rows,
                        int scale) {
    // Bit 15 is the leftmost column. Columns past `width` are ignored, and a row stops as soon as
    // no set bits remain.
    for (int r = 0; r < 16; ++r) {
        uint16_t bits = rows[r];
        for (int c = 0; c < width && bits; ++c) {
            if (!(bits & (0x8000u >> c)))
                continue;
            for (int dy = 0; dy < scale; ++dy)
                for (int dx = 0; dx < scale; ++dx) {
                    SetBlack(clip, x + c * scale + dx, y + r * scale + dy);
                    // At scale 2 each block is also set one pixel to the right, which gives the
                    // bold title font.
                    if (scale > 1)
                        SetBlack(clip, x + c * scale + dx + 1, y + r * scale + dy);
                }
        }
    }
}

void CCanvas::DrawText(const CRect& rc, std::string_view text, const char* codePage, int scale) {
    CRect clip = Clip(rc);
    if (clip.left >= clip.right || clip.top >= clip.bottom)
        return;
    int x = rc.left;
    // Centring example: a rectangle 20 high at scale 1 starts the glyph (20 - 16) / 2 = 2 rows
    // down.
    int y = rc.top + (rc.Height() - kTextHeight * scale) / 2;
    // Characters starting past the clip's right edge are neither decoded nor drawn.
    for (size_t pos = 0; pos < text.size() && x < clip.right;) {
        CChar ch = NextChar(text, pos, codePage);
        int cell = ch.wide ? 16 : 8;
        CGlyph glyph;
        uint32_t cp = Decode(ch.bytes, codePage);
        if (cp != 0 && FindGlyph(cp, glyph)) {
            DrawGlyph(clip, x, y, std::min(cell, glyph.m_nWidth), glyph.m_rows, scale);
        } else {
            // No glyph: a hollow box the width of the character keeps the name readable.
            uint16_t rows[16] = {};
            // For an 8-wide cell, `side` sets columns 1 and 6, and `edge` is 0xFF00 & 0x7FFF &
            // ~0x0100 = 0x7E00, i.e. columns 1..6. The box therefore spans columns 1..6 and rows
            // 2..13.
            uint16_t side = static_cast<uint16_t>(0x4000u | (0x8000u >> (cell - 2)));
            uint16_t edge = static_cast<uint16_t>(((0xFFFFu << (16 - cell)) & 0xFFFFu) & 0x7FFF &
                                                  ~(0x8000u >> (cell - 1)));
            rows[2] = rows[13] = edge;
            for (int r = 3; r < 13; ++r)
                rows[r] = side;
            DrawGlyph(clip, x, y, cell, rows, scale);
        }
        x += cell * scale;
    }
}

void CDrawing::Add(Kind kind, const CRect& rc, int top, int bottom, unsigned color) {
    m_steps.push_back(Step{kind, rc, top, bottom, color, 1, nullptr, std::string()});
}

void CDrawing::FillRect(const CRect& rc, unsigned color) {
    Add(Kind::Fill, rc, rc.top, rc.bottom, color);
}

void CDrawing::FrameRect(const CRect& rc) {
    Add(Kind::Frame, rc, rc.top, rc.bottom);
}

void CDrawing::Line(int x0, int y0, int x1, int y1) {
    // A line touches rows from its smaller y up to its larger y inclusive, hence the + 1.
    Add(Kind::Line, CRect{x0, y0, x1, y1}, std::min(y0, y1), std::max(y0, y1) + 1);
}

void CDrawing::AndCheckerboard(const CRect& rc) {
    Add(Kind::Checkerboard, rc, rc.top, rc.bottom);
}

void CDrawing::DrawText(const CRect& rc, std::string_view text, const char* codePage, int scale) {
    // Text is clipped to its rectangle, so the rectangle bounds the rows it touches.
    Add(Kind::Text, rc, rc.top, rc.bottom);
    // The text is copied into the step, but the code-page pointer is kept as given and must
    // outlive the drawing.
    m_steps.back().scale = scale;
    m_steps.back().codePage = codePage;
    m_steps.back().text.assign(text);
}

void CDrawing::Paint(CCanvas& canvas) const {
    for (const Step& s : m_steps) {
        // A step whose rows miss the held band is skipped; those it reaches are still clipped by
        // the canvas.
        if (s.bottom <= canvas.Top() || s.top >= canvas.Bottom())
            continue;
        switch (s.kind) {
        case Kind::Fill:
            canvas.FillRect(s.rc, s.color);
            break;
        case Kind::Frame:
            canvas.FrameRect(s.rc);
            break;
        case Kind::Line:
            canvas.Line(s.rc.left, s.rc.top, s.rc.right, s.rc.bottom);
            break;
        case Kind::Checkerboard:
            canvas.AndCheckerboard(s.rc);
            break;
        case Kind::Text:
            canvas.DrawText(s.rc, s.text, s.codePage, s.scale);
            break;
        }
    }
}

} // namespace tolvane
