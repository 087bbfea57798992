#pragma once
// Encoders for chart pictures: 24-bit Windows BMP and baseline JPEG (libjpeg).
#include <string>

#include "diagram/Canvas.h"

namespace tolvane {

inline constexpr int kJpegQuality = 75;
// libjpeg refuses larger pictures in either direction.
inline constexpr int kJpegMaxDimension = 65500;

// The bytes of an uncompressed bottom-up 24-bit BMP file.
std::string EncodeBmp(const CCanvas& canvas);
// The bytes of a baseline JPEG file; false with a message when libjpeg cannot take the
// picture (it is too large, or the library fails).
bool EncodeJpeg(const CCanvas& canvas, std::string& out, std::string* error = nullptr,
                int quality = kJpegQuality);

} // namespace tolvane
