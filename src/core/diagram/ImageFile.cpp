/*
 * Writes pictures as BMP or JPEG by pulling horizontal bands of rows from a BandSource, so one
 * reusable band canvas can stand in for the whole picture. BMP bytes go to a ByteSink piece by
 * piece: the header first, then each band from the bottom up. JPEG bytes collect in a libjpeg
 * memory buffer and are copied out at the end. The single-canvas overloads wrap a whole canvas as
 * a source that returns it for every request.
 */
#include "diagram/ImageFile.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>

namespace tolvane {

namespace {

void PutLE(std::string& s, size_t at, unsigned long v, int bytes) {
    for (int i = 0; i < bytes; ++i)
        s[at + static_cast<size_t>(i)] = static_cast<char>(v >> (8 * i) & 0xFF);
}

// libjpeg's default error handler ends the process; ours jumps back to the caller.
struct CJpegError {
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

// Installed as error_exit: it formats the message and jumps back to the setjmp in EncodeJpeg. The
// cast holds because mgr is the first member, so info->err points at the whole CJpegError.
void OnJpegError(j_common_ptr info) {
    auto* err = reinterpret_cast<CJpegError*>(info->err);
    err->mgr.format_message(info, err->message);
    std::longjmp(err->jump, 1);
}

} // namespace

const CCanvas* CBandPainter::operator()(int top, int rows) {
    // A failed CreateBand becomes the null that the encoders report as lack of memory.
    if (!m_band.CreateBand(m_nWidth, m_nHeight, top, rows))
        return nullptr;
    m_drawing.Paint(m_band);
    return &m_band;
}

int BandRowsFor(int width) {
    // Aims at about 4 MiB of 3-byte pixels per band. For example, width 1000 gives 4194304 / 3000
    // = 1398 rows. A width of zero or less counts as 1, and a very wide picture still gets one
    // row.
    constexpr long long kBandBytes = 4LL << 20;
    return static_cast<int>(std::max(1LL, kBandBytes / (std::max(width, 1) * 3LL)));
}

bool EncodeBmp(int width, int height, const BandSource& source, int bandRows, const ByteSink& sink,
               std::string* error) {
    // Each BMP row is padded to a multiple of 4 bytes: width 5 gives 15 bytes, rounded up to 16.
    const size_t rowBytes = (static_cast<size_t>(width) * 3 + 3) & ~static_cast<size_t>(3);
    const size_t imageBytes = rowBytes * static_cast<size_t>(height);
    std::string out(54, '\0');
    out[0] = 'B';
    out[1] = 'M';
    PutLE(out, 2, 54 + imageBytes, 4); // file size
    PutLE(out, 10, 54, 4);             // offset of the pixels
    PutLE(out, 14, 40, 4);             // BITMAPINFOHEADER
    PutLE(out, 18, static_cast<unsigned long>(width), 4);
    PutLE(out, 22, static_cast<unsigned long>(height), 4); // positive: bottom row first
    PutLE(out, 26, 1, 2);                                  // planes
    PutLE(out, 28, 24, 2);                                 // bits per pixel
    PutLE(out, 34, imageBytes, 4);
    PutLE(out, 38, 3780, 4); // 96 dots per inch
    PutLE(out, 42, 3780, 4);
    if (!sink(out)) {
        if (error)
            *error = "cannot write the file";
        return false;
    }
    // With height 10 and 4 rows per band, the bands are rows 6..9, then 2..5, then 0..1.
    bandRows = std::max(bandRows, 1);
    // Bands from the bottom up, each written bottom row first.
    for (int bottom = height; bottom > 0; bottom -= bandRows) {
        const int top = std::max(bottom - bandRows, 0);
        const CCanvas* band = source(top, bottom - top);
        if (!band) {
            if (error)
                *error = "not enough memory for a chart of " + std::to_string(width) + " x " +
                         std::to_string(height) + " pixels";
            return false;
        }
        out.assign(rowBytes * static_cast<size_t>(bottom - top), '\0');
        char* dst = out.data();
        for (int y = bottom - 1; y >= top; --y, dst += rowBytes) {
            const uint8_t* src = band->Row(y);
            for (int x = 0; x < width; ++x) {
                // Band rows are RGB, the order libjpeg is told they are in, but BMP stores blue,
                // green, red, so the first and third bytes swap.
                dst[x * 3] = static_cast<char>(src[x * 3 + 2]);
                dst[x * 3 + 1] = static_cast<char>(src[x * 3 + 1]);
                dst[x * 3 + 2] = static_cast<char>(src[x * 3]);
            }
        }
        if (!sink(out)) {
            if (error)
                *error = "cannot write the file";
            return false;
        }
    }
    return true;
}

bool EncodeJpeg(int width, int height, const BandSource& source, int bandRows, std::string& out,
                std::string* error, int quality) {
    if (width > kJpegMaxDimension || height > kJpegMaxDimension) {
        if (error)
            *error = "the chart is " + std::to_string(width) + " x " + std::to_string(height) +
                     " pixels; JPEG holds at most " + std::to_string(kJpegMaxDimension) +
                     " pixels in each direction (save it as BMP instead)";
        return false;
    }
    jpeg_compress_struct info{};
    CJpegError err{};
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    bool noBand = false;
    const int rowsPerBand = std::max(bandRows, 1);
    info.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = OnJpegError;
    // Nonzero when OnJpegError jumps back from any libjpeg call below; the compressor and the
    // library's output buffer are released before returning false.
    if (setjmp(err.jump)) {
        jpeg_destroy_compress(&info);
        std::free(buffer);
        if (error)
            *error = std::string("JPEG encoding failed: ") + err.message;
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    for (int top = 0; top < height && !noBand; top += rowsPerBand) {
        const CCanvas* band = source(top, std::min(rowsPerBand, height - top));
        if (!band) {
            noBand = true;
            break;
        }
        // Rows are addressed by picture row, so the loop writes from libjpeg's next scanline up to
        // the band's bottom, keeping top-to-bottom order across bands.
        while (static_cast<int>(info.next_scanline) < band->Bottom()) {
            JSAMPROW row = const_cast<JSAMPROW>(band->Row(static_cast<int>(info.next_scanline)));
            jpeg_write_scanlines(&info, &row, 1);
        }
    }
    if (noBand) {
        jpeg_destroy_compress(&info);
        std::free(buffer);
        if (error)
            *error = "not enough memory for a chart of " + std::to_string(width) + " x " +
                     std::to_string(height) + " pixels";
        return false;
    }
    jpeg_finish_compress(&info);
    out.assign(reinterpret_cast<const char*>(buffer), size);
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return true;
}

std::string EncodeBmp(const CCanvas& canvas) {
    std::string out;
    // Asking for the full height as one band means the source is called once, whatever rows it is
    // asked for.
    EncodeBmp(
        canvas.Width(), canvas.Height(), [&](int, int) { return &canvas; }, canvas.Height(),
        [&](std::string_view bytes) {
            out.append(bytes);
            return true;
        });
    return out;
}

bool EncodeJpeg(const CCanvas& canvas, std::string& out, std::string* error, int quality) {
    return EncodeJpeg(
        canvas.Width(), canvas.Height(), [&](int, int) { return &canvas; }, canvas.Height(), out,
        error, quality);
}

} // namespace tolvane
