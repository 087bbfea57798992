#pragma once
// The raster surface the charts are drawn on: 24-bit RGB, top row first. It offers only
// what the charts need — fills, one-pixel frames, axis-parallel lines, the checkerboard
// shadow and clipped text — and clips everything to the picture. A canvas may hold just a
// band of rows of its picture (large charts are painted and encoded band by band); drawing
// is then clipped to the band as well, and every pixel comes out as on the whole picture.
//
// Text metrics are fixed so chart sizes are the same on every machine: 8 pixels per
// single-byte character, 16 per double-byte character of the project's code page, 16
// high (twice that for the title font).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tolvane {

// Rectangle with exclusive right and bottom edges.
struct CRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
};

inline constexpr int kTextHeight = 16;

// Width of a text in the chart font; `scale` 2 gives the title font.
int TextWidth(std::string_view text, const char* codePage, int scale = 1);

class CCanvas {
public:
    // Largest picture we agree to allocate (bytes of pixel data).
    static constexpr long long kMaxBytes = 1LL << 30;

    // False (with a message) when a picture of width x height is not positive or larger
    // than we agree to draw.
    static bool CheckSize(int width, int height, std::string* error = nullptr);

    // A picture of width x height filled white; false (with a message) when the size is
    // refused by CheckSize or the memory cannot be had.
    bool Create(int width, int height, std::string* error = nullptr);
    // Rows top .. top + rows - 1 (cut to the picture) of a width x height picture, white.
    bool CreateBand(int width, int height, int top, int rows, std::string* error = nullptr);

    int Width() const { return m_nWidth; }
    int Height() const { return m_nHeight; }
    // The rows held: Top() up to, not including, Bottom().
    int Top() const { return m_nTop; }
    int Bottom() const { return m_nBottom; }
    // A row of the picture; it must be one of the rows held.
    const uint8_t* Row(int y) const {
        return m_pixels.data() + static_cast<size_t>(y - m_nTop) * Stride();
    }
    size_t Stride() const { return static_cast<size_t>(m_nWidth) * 3; }
    // COLORREF (0x00BBGGRR) at a pixel; the pixel must lie in the rows held.
    unsigned PixelAt(int x, int y) const;

    // Colours are COLORREF values.
    void FillRect(const CRect& rc, unsigned color);
    // One-pixel black outline on the rectangle's own edge pixels.
    void FrameRect(const CRect& rc);
    // A black line from (x0, y0) towards (x1, y1), the end point left out; one of the two
    // coordinates must stay the same.
    void Line(int x0, int y0, int x1, int y1);
    // Each pixel of the rectangle becomes the bitwise AND of itself and an 8 x 8
    // checkerboard anchored at the picture's origin (black where x + y is even).
    void AndCheckerboard(const CRect& rc);
    // One line of text in black, left-aligned at rc.left, vertically centred in rc and
    // clipped to it. `scale` 2 draws every glyph twice as large and a second time one
    // pixel to the right, which is the bold title font.
    void DrawText(const CRect& rc, std::string_view text, const char* codePage, int scale = 1);

private:
    void DrawGlyph(const CRect& clip, int x, int y, int width, const uint16_t* rows, int scale);
    void SetBlack(const CRect& clip, int x, int y);
    CRect Clip(const CRect& rc) const;
    uint8_t* Pixel(int x, int y) {
        return m_pixels.data() + static_cast<size_t>(y - m_nTop) * Stride() + x * 3;
    }

    int m_nWidth = 0;
    int m_nHeight = 0;
    int m_nTop = 0;
    int m_nBottom = 0;
    std::vector<uint8_t> m_pixels;
};

// A class box of a chart and the class it stands for: what a page's image map links.
struct CChartArea {
    CRect rc;
    std::string name;
};

// Drawing steps kept in the order given, painted later into a whole canvas or into any
// band of one: a chart is laid out once and then painted band by band.
class CDrawing {
public:
    void FillRect(const CRect& rc, unsigned color);
    void FrameRect(const CRect& rc);
    void Line(int x0, int y0, int x1, int y1);
    void AndCheckerboard(const CRect& rc);
    void DrawText(const CRect& rc, std::string_view text, const char* codePage, int scale = 1);

    // Notes where a class box stands; nothing is painted for it.
    void Area(const CRect& rc, const std::string& name) { m_areas.push_back({rc, name}); }
    const std::vector<CChartArea>& Areas() const { return m_areas; }

    // Paints, in order, every step that reaches the rows the canvas holds.
    void Paint(CCanvas& canvas) const;

private:
    enum class Kind { Fill, Frame, Line, Checkerboard, Text };
    struct Step {
        Kind kind;
        CRect rc;           // Line: (x0, y0, x1, y1)
        int top, bottom;    // rows the step can touch
        unsigned color = 0; // Fill
        int scale = 1;      // Text
        const char* codePage = nullptr;
        std::string text;
    };
    void Add(Kind kind, const CRect& rc, int top, int bottom, unsigned color = 0);
    std::vector<Step> m_steps;
    std::vector<CChartArea> m_areas;
};

} // namespace tolvane
