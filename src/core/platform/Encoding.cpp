/*
 * Converts text between encodings with iconv. Run drives one conversion handle over the input in 4
 * KiB output pieces and, on a bad sequence, either fails or writes a replacement; ConvertEncoding
 * and ConvertEncodingLossy pick between those two modes. ToProjectCodePage maps a project language
 * to its code page and skips iconv for pure ASCII, and IsLeadByte tells where a double-byte
 * character starts.
 */
#include "platform/Encoding.h"

#include <cerrno>
#include <cstring>
#include <iconv.h>

#include "platform/Codes.h"

namespace tolvane {

const char* CodePageForLanguage(int language) {
    switch (language) {
    case LANGUAGE_CHS:
        return kCodePageSimplified;
    case LANGUAGE_GB5:
        return kCodePageTraditional;
    // Any code other than the two Chinese ones, LANGUAGE_ENG included, gets CP1252.
    default:
        return kCodePageEnglish;
    }
}

std::optional<std::string> ToProjectCodePage(std::string_view utf8, int language) {
    // ASCII bytes are the same in CP1252, GBK and BIG5, so pure ASCII input is returned unchanged
    // without opening iconv.
    bool ascii = true;
    for (unsigned char c : utf8)
        ascii = ascii && c < 0x80;
    if (ascii)
        return std::string(utf8);
    return ConvertEncoding(utf8, "UTF-8", CodePageForLanguage(language));
}

std::string CodePageRefusal(const std::string& what, int language) {
    return what + " cannot be written in the project's code page (" +
           CodePageForLanguage(language) + ")";
}

namespace {

struct IconvHandle {
    iconv_t cd;
    IconvHandle(const char* to, const char* from) : cd(iconv_open(to, from)) {}
    ~IconvHandle() {
        if (ok())
            iconv_close(cd);
    }
    bool ok() const { return cd != reinterpret_cast<iconv_t>(-1); }
};

// Runs iconv over the text; on an invalid or unconvertible sequence either fails or,
// with a replacement, skips one input byte and writes the replacement.
std::optional<std::string> Run(std::string_view text, const char* from, const char* to,
                               const std::string_view* replacement) {
    IconvHandle h(to, from);
    if (!h.ok())
        return std::nullopt;
    std::string out;
    out.reserve(text.size() * 2 + 16);
    char* in = const_cast<char*>(text.data());
    size_t inLeft = text.size();
    char buf[4096];
    while (inLeft > 0) {
        char* o = buf;
        size_t oLeft = sizeof buf;
        // iconv moves in, inLeft and o past what it handled, so the bytes it did write are kept
        // before any error is looked at.
        size_t r = iconv(h.cd, &in, &inLeft, &o, &oLeft);
        out.append(buf, static_cast<size_t>(o - buf));
        if (r == static_cast<size_t>(-1)) {
            // E2BIG only means the 4 KiB buffer is full; the loop empties it and goes on from
            // where iconv stopped.
            if (errno == E2BIG)
                continue;
            if (!replacement)
                return std::nullopt;
            out.append(*replacement);
            ++in;
            --inLeft;
        }
    }
    char* o = buf;
    size_t oLeft = sizeof buf;
    // The call with no input writes out any shift state the target encoding still holds.
    iconv(h.cd, nullptr, nullptr, &o, &oLeft);
    out.append(buf, static_cast<size_t>(o - buf));
    return out;
}

} // namespace

std::optional<std::string> ConvertEncoding(std::string_view text, const char* from,
                                           const char* to) {
    return Run(text, from, to, nullptr);
}

std::string ConvertEncodingLossy(std::string_view text, const char* from, const char* to,
                                 std::string_view replacement) {
    auto r = Run(text, from, to, &replacement);
    return r ? *r : std::string();
}

// Any code page other than CP1252 is treated as double-byte, with 0x81 to 0xFE as lead bytes.
bool IsLeadByte(unsigned char c, const char* codePage) {
    if (std::strcmp(codePage, kCodePageEnglish) == 0)
        return false;
    return c >= 0x81 && c <= 0xFE;
}

} // namespace tolvane
