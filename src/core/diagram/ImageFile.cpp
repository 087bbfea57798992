#include "diagram/ImageFile.h"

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

void OnJpegError(j_common_ptr info) {
    auto* err = reinterpret_cast<CJpegError*>(info->err);
    err->mgr.format_message(info, err->message);
    std::longjmp(err->jump, 1);
}

} // namespace

std::string EncodeBmp(const CCanvas& canvas) {
    const int w = canvas.Width();
    const int h = canvas.Height();
    const size_t rowBytes = (static_cast<size_t>(w) * 3 + 3) & ~static_cast<size_t>(3);
    const size_t imageBytes = rowBytes * static_cast<size_t>(h);
    std::string out(54 + imageBytes, '\0');
    out[0] = 'B';
    out[1] = 'M';
    PutLE(out, 2, 54 + imageBytes, 4); // file size
    PutLE(out, 10, 54, 4);             // offset of the pixels
    PutLE(out, 14, 40, 4);             // BITMAPINFOHEADER
    PutLE(out, 18, static_cast<unsigned long>(w), 4);
    PutLE(out, 22, static_cast<unsigned long>(h), 4); // positive: bottom row first
    PutLE(out, 26, 1, 2);                             // planes
    PutLE(out, 28, 24, 2);                            // bits per pixel
    PutLE(out, 34, imageBytes, 4);
    PutLE(out, 38, 3780, 4); // 96 dots per inch
    PutLE(out, 42, 3780, 4);
    char* dst = out.data() + 54;
    for (int y = h - 1; y >= 0; --y, dst += rowBytes) {
        const uint8_t* src = canvas.Row(y);
        for (int x = 0; x < w; ++x) {
            dst[x * 3] = static_cast<char>(src[x * 3 + 2]);
            dst[x * 3 + 1] = static_cast<char>(src[x * 3 + 1]);
            dst[x * 3 + 2] = static_cast<char>(src[x * 3]);
        }
    }
    return out;
}

bool EncodeJpeg(const CCanvas& canvas, std::string& out, std::string* error, int quality) {
    if (canvas.Width() > kJpegMaxDimension || canvas.Height() > kJpegMaxDimension) {
        if (error)
            *error = "the chart is " + std::to_string(canvas.Width()) + " x " +
                     std::to_string(canvas.Height()) + " pixels; JPEG holds at most " +
                     std::to_string(kJpegMaxDimension) +
                     " pixels in each direction (save it as BMP instead)";
        return false;
    }
    jpeg_compress_struct info{};
    CJpegError err{};
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    info.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = OnJpegError;
    if (setjmp(err.jump)) {
        jpeg_destroy_compress(&info);
        std::free(buffer);
        if (error)
            *error = std::string("JPEG encoding failed: ") + err.message;
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(canvas.Width());
    info.image_height = static_cast<JDIMENSION>(canvas.Height());
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(canvas.Row(static_cast<int>(info.next_scanline)));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    out.assign(reinterpret_cast<const char*>(buffer), size);
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return true;
}

} // namespace tolvane
