#pragma once
// Encoders for chart pictures: 24-bit Windows BMP and baseline JPEG (libjpeg). Pictures are
// taken band by band, in the row order each format stores (BMP bottom row first, JPEG top
// row first), so a large chart never needs a canvas of its whole area.
#include <functional>
#include <string>
#include <string_view>

#include "diagram/Canvas.h"

namespace tolvane {

inline constexpr int kJpegQuality = 75;
// libjpeg refuses larger pictures in either direction.
inline constexpr int kJpegMaxDimension = 65500;

// Hands the encoders a picture's rows: asked for rows top .. top + rows - 1, it returns a
// canvas holding them (valid until the next call), or null when it cannot.
using BandSource = std::function<const CCanvas*(int top, int rows)>;
// Takes the encoded bytes piece by piece; false ends the encoding as failed.
using ByteSink = std::function<bool(std::string_view bytes)>;

// A band source that paints a recorded drawing into one band canvas, reused band by band.
class CBandPainter {
public:
    CBandPainter(const CDrawing& drawing, int width, int height)
        : m_drawing(drawing), m_nWidth(width), m_nHeight(height) {}
    const CCanvas* operator()(int top, int rows);

private:
    const CDrawing& m_drawing;
    int m_nWidth;
    int m_nHeight;
    CCanvas m_band;
};

// Rows per band for a picture of this width: bands of a few megabytes.
int BandRowsFor(int width);

// An uncompressed bottom-up 24-bit BMP file of a width x height picture, asking `source`
// for at most `bandRows` rows at a time. False with a message when a band cannot be had
// or the sink fails.
bool EncodeBmp(int width, int height, const BandSource& source, int bandRows, const ByteSink& sink,
               std::string* error = nullptr);
// A baseline JPEG file in `out`, the picture taken in the same way; false with a message
// when libjpeg cannot take the picture (it is too large, or the library fails).
bool EncodeJpeg(int width, int height, const BandSource& source, int bandRows, std::string& out,
                std::string* error = nullptr, int quality = kJpegQuality);

// The same for a picture held whole in one canvas.
std::string EncodeBmp(const CCanvas& canvas);
bool EncodeJpeg(const CCanvas& canvas, std::string& out, std::string* error = nullptr,
                int quality = kJpegQuality);

} // namespace tolvane
