/*
 * Converts a file's bytes to the editor's UTF-8 text and back, for UTF-8 or an iconv code page.
 * For each code page a table is built once through iconv and cached under a mutex. It maps single
 * bytes and, for double-byte pages, lead/trail pairs to characters that encode back to the same
 * bytes, and keeps a reverse map. Decode copies ASCII runs, tries a pair, then a single byte, and
 * turns a byte it cannot decode into the placeholder U+F700 + byte. Encode undoes each of these
 * steps, writing '?' for characters the page lacks. ForFile and ForNewDocument choose between
 * UTF-8 and the project language's code page.
 */
#include "editor/TextCoding.h"

#include <QHash>
#include <array>
#include <cstring>
#include <iconv.h>
#include <map>
#include <memory>
#include <mutex>

#include "platform/Codes.h"
#include "platform/Encoding.h"

namespace tolvane::gui {

namespace {

// Bytes 0x80..0xFF become U+F780..U+F7FF, in the Unicode private use area. For example, byte 0x9A
// becomes U+F79A, which is EF 9E 9A in UTF-8.
constexpr char32_t kEscapeBase = 0xF700; // byte b (0x80..0xFF) travels as U+F700 + b

// Only the upper half of the block counts as a placeholder. U+F700..U+F77F are treated as ordinary
// characters.
bool IsEscape(char32_t c) {
    return c >= kEscapeBase + 0x80 && c <= kEscapeBase + 0xFF;
}

// Chooses the 1- to 4-byte form by the code point's range. For example, U+00E9 gives 0xC0|3 = C3
// followed by 0x80|0x29 = A9.
void AppendUtf8(QByteArray& out, char32_t c) {
    if (c < 0x80) {
        out.append(char(c));
    } else if (c < 0x800) {
        out.append(char(0xC0 | (c >> 6)));
        out.append(char(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.append(char(0xE0 | (c >> 12)));
        out.append(char(0x80 | ((c >> 6) & 0x3F)));
        out.append(char(0x80 | (c & 0x3F)));
    } else {
        out.append(char(0xF0 | (c >> 18)));
        out.append(char(0x80 | ((c >> 12) & 0x3F)));
        out.append(char(0x80 | ((c >> 6) & 0x3F)));
        out.append(char(0x80 | (c & 0x3F)));
    }
}

// Reads one code point of well-formed UTF-8 at `i` and advances past it.
char32_t NextUtf8(const unsigned char* p, qsizetype n, qsizetype& i) {
    unsigned char c = p[i++];
    if (c < 0x80)
        return c;
    // The lead byte sets the count of continuation bytes, and 0x3F >> extra keeps its payload bits
    // (0x1F, 0x0F or 0x07).
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : 1;
    char32_t cp = c & (0x3F >> extra);
    // Stops at the end of input, so a cut-off sequence returns the bits read so far.
    for (int k = 0; k < extra && i < n; ++k)
        cp = (cp << 6) | (p[i++] & 0x3F);
    return cp;
}

// The decoding and encoding tables of one code page, built once through iconv. A byte or
// pair maps to a character only when the character also encodes back to exactly it.
struct CodePageTable {
    bool bDoubleByte = false;
    std::array<char32_t, 256> single{};                  // 0 = not a character on its own
    // Lead bytes run from 0x81 to 0xFE, so the index runs up to (0x7E << 8) | 0xFF = 0x7EFF. For
    // example, the pair 81 40 is stored at 0x0140.
    std::unique_ptr<std::array<char32_t, 0x8000>> pairs; // (lead-0x80)<<8 | trail
    // A value above 0xFF is a pair with its lead byte in the high half; a value of 0xFF or less is
    // a single byte.
    QHash<char32_t, quint16> reverse;                    // character -> byte or pair

    explicit CodePageTable(const char* codePage) {
        // Every code page other than the English one is scanned for pairs.
        bDoubleByte = std::strcmp(codePage, kCodePageEnglish) != 0;
        iconv_t dec = iconv_open("UTF-32LE", codePage);
        iconv_t enc = iconv_open(codePage, "UTF-32LE");
        auto convert = [](iconv_t cd, const char* in, size_t inLen, char* out,
                          size_t outCap) -> size_t {
            // Resets the shift state so that no earlier conversion affects this one.
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
            char* i = const_cast<char*>(in);
            char* o = out;
            size_t il = inLen, ol = outCap;
            // An iconv error or unconsumed input counts as no output.
            if (iconv(cd, &i, &il, &o, &ol) == static_cast<size_t>(-1) || il != 0)
                return 0;
            return outCap - ol;
        };
        auto decodeOne = [&](const char* in, size_t len) -> char32_t {
            char out[16];
            // Exactly four output bytes means exactly one UTF-32 character. Input that yields none
            // or several is rejected.
            if (convert(dec, in, len, out, sizeof out) != 4)
                return 0;
            char32_t c;
            std::memcpy(&c, out, 4);
            // A decoded character inside the placeholder range is refused, so that Encode cannot
            // mistake it for a carried byte.
            if (IsEscape(c))
                return 0;
            char back[8];
            // Keeps the character only if encoding it gives back these exact bytes, which is what
            // makes an unchanged file save byte for byte.
            if (convert(enc, reinterpret_cast<const char*>(&c), 4, back, sizeof back) != len ||
                std::memcmp(back, in, len) != 0)
                return 0;
            return c;
        };
        // If either direction cannot be opened, the constructor returns with the tables still
        // unfilled.
        if (dec == reinterpret_cast<iconv_t>(-1) || enc == reinterpret_cast<iconv_t>(-1))
            return;
        for (int b = 0x80; b < 0x100; ++b) {
            char in = char(b);
            single[b] = decodeOne(&in, 1);
            if (single[b])
                reverse.insert(single[b], quint16(b));
        }
        // ASCII is set after the loop and never enters the reverse map; Encode copies ASCII runs
        // directly, so it never looks ASCII up.
        for (int b = 0; b < 0x80; ++b)
            single[b] = char32_t(b);
        if (bDoubleByte) {
            pairs = std::make_unique<std::array<char32_t, 0x8000>>();
            pairs->fill(0);
            // QHash::insert replaces an existing key. A character reachable both as a single byte
            // and as a pair therefore encodes as the pair.
            for (int lead = 0x81; lead < 0xFF; ++lead)
                for (int trail = 0x40; trail < 0x100; ++trail) {
                    char in[2] = {char(lead), char(trail)};
                    char32_t c = decodeOne(in, 2);
                    (*pairs)[((lead - 0x80) << 8) | trail] = c;
                    if (c)
                        reverse.insert(c, quint16((lead << 8) | trail));
                }
        }
        iconv_close(dec);
        iconv_close(enc);
    }
};

// One table per code page name is built on first use, while the lock is held, and kept for the
// rest of the process. The returned reference stays valid as the map grows because each table sits
// behind its own unique_ptr.
const CodePageTable& TableFor(const QByteArray& codePage) {
    static std::mutex mutex;
    static std::map<QByteArray, std::unique_ptr<CodePageTable>> tables;
    std::lock_guard<std::mutex> lock(mutex);
    auto& t = tables[codePage];
    if (!t)
        t = std::make_unique<CodePageTable>(codePage.constData());
    return *t;
}

} // namespace

// Rejects stray continuation bytes, C0, C1 and F5..FF leads, overlong forms, surrogates, code
// points above U+10FFFF, and sequences cut off at the end.
bool IsValidUtf8(const QByteArray& bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    while (i < n) {
        unsigned char c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        int extra;
        char32_t min;
        if (c >= 0xC2 && c <= 0xDF)
            extra = 1, min = 0x80;
        else if (c >= 0xE0 && c <= 0xEF)
            extra = 2, min = 0x800;
        else if (c >= 0xF0 && c <= 0xF4)
            extra = 3, min = 0x10000;
        else
            return false;
        // The last continuation byte is at i + extra, so it must be below n. For example, a lone
        // C3 (n = 1) fails.
        if (i + extra >= n)
            return false;
        char32_t cp = c & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) {
            if ((p[i + k] & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (p[i + k] & 0x3F);
        }
        // For example, E0 80 80 decodes to 0, which is below 0x800 (overlong); ED A0 80 gives
        // U+D800 (a surrogate); F4 90 80 80 gives 0x110000 (too large).
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += extra + 1;
    }
    return true;
}

namespace {

// Runs of plain ASCII are the same bytes in every code page and in UTF-8: they go across in
// one piece. False when the byte at `i` is not ASCII.
bool CopyAsciiRun(const unsigned char* p, qsizetype n, qsizetype& i, QByteArray& out) {
    qsizetype run = i;
    while (run < n && p[run] < 0x80)
        ++run;
    if (run == i)
        return false;
    out.append(reinterpret_cast<const char*>(p) + i, run - i);
    i = run;
    return true;
}

} // namespace

CTextCoding CTextCoding::ForFile(const QByteArray& bytes, bool projectOpen, int language) {
    // Without a project the language is ignored and the English rule applies. In a non-English
    // project even valid UTF-8 bytes get the code page.
    bool english = !projectOpen || language == LANGUAGE_ENG;
    if (english && IsValidUtf8(bytes))
        return CTextCoding{"UTF-8"};
    // Without a project, bytes that are not valid UTF-8 fall back to the English code page.
    return CTextCoding{CodePageForLanguage(projectOpen ? language : LANGUAGE_ENG)};
}

CTextCoding CTextCoding::ForNewDocument(bool projectOpen, int language) {
    if (!projectOpen || language == LANGUAGE_ENG)
        return CTextCoding{"UTF-8"};
    return CTextCoding{CodePageForLanguage(language)};
}

QByteArray CTextCoding::Decode(const QByteArray& bytes) const {
    // UTF-8 text is passed through unchanged; ForFile chooses UTF-8 only for bytes that validate.
    if (strCodec == "UTF-8")
        return bytes;
    const CodePageTable& t = TableFor(strCodec);
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype n = bytes.size();
    QByteArray out;
    // Non-ASCII bytes grow to two or three UTF-8 bytes, so this reservation is only a first guess.
    out.reserve(n + n / 8);
    qsizetype i = 0;
    while (i < n) {
        if (CopyAsciiRun(p, n, i, out))
            continue;
        unsigned char c = p[i];
        // A pair is tried only when a trail byte follows. If the pair has no character, the lead
        // byte is decoded alone and the next byte starts a new step.
        if (t.bDoubleByte && c >= 0x81 && c < 0xFF && i + 1 < n) {
            char32_t ch = (*t.pairs)[((c - 0x80) << 8) | p[i + 1]];
            if (ch) {
                AppendUtf8(out, ch);
                i += 2;
                continue;
            }
        }
        AppendUtf8(out, t.single[c] ? t.single[c] : kEscapeBase + c);
        ++i;
    }
    return out;
}

QByteArray CTextCoding::Encode(const QByteArray& utf8, bool* lossy) const {
    if (lossy)
        *lossy = false;
    if (strCodec == "UTF-8") {
        // Placeholders only arise from code pages; UTF-8 text stands as it is.
        return utf8;
    }
    const CodePageTable& t = TableFor(strCodec);
    const auto* p = reinterpret_cast<const unsigned char*>(utf8.constData());
    const qsizetype n = utf8.size();
    QByteArray out;
    out.reserve(n);
    qsizetype i = 0;
    while (i < n) {
        if (CopyAsciiRun(p, n, i, out))
            continue;
        char32_t c = NextUtf8(p, n, i);
        // A placeholder goes back to exactly its byte: U+F79A minus 0xF700 gives 0x9A.
        if (IsEscape(c)) {
            out.append(char(c - kEscapeBase));
            continue;
        }
        auto it = t.reverse.constFind(c);
        if (it == t.reverse.constEnd()) {
            // '?' stands in for the character, and lossy tells the caller that the saved bytes
            // differ from the text.
            out.append('?');
            if (lossy)
                *lossy = true;
        } else if (*it > 0xFF) {
            out.append(char(*it >> 8));
            out.append(char(*it & 0xFF));
        } else {
            out.append(char(*it));
        }
    }
    return out;
}

} // namespace tolvane::gui
