/*
 * Out-of-line string helpers on raw bytes: trimming, cutting around a separator, replacing,
 * counting, ASCII case changes, one-argument formatting and escaping of control characters for a
 * terminal. None keeps state, so calls need no order.
 */
#include "platform/Text.h"


namespace tolvane {

std::string Trim(std::string_view s) { return std::string(TrimView(s)); }

std::string TrimLeft(std::string_view s) {
    size_t b = 0;
    while (b < s.size() && IsSpace(s[b]))
        ++b;
    return std::string(s.substr(b));
}

std::string TrimRight(std::string_view s) {
    size_t e = s.size();
    while (e > 0 && IsSpace(s[e - 1]))
        --e;
    return std::string(s.substr(0, e));
}

std::string_view BeforeFirst(std::string_view s, std::string_view sep) {
    size_t p = s.find(sep);
    // The view points into the storage of `s`, so it is valid only while the text it was cut from
    // lives.
    return p == std::string_view::npos ? std::string_view() : s.substr(0, p);
}

std::string_view AfterFirst(std::string_view s, std::string_view sep) {
    size_t p = s.find(sep);
    return p == std::string_view::npos ? s : s.substr(p + sep.size());
}

std::string_view BeforeLast(std::string_view s, std::string_view sep) {
    size_t p = s.rfind(sep);
    return p == std::string_view::npos ? std::string_view() : s.substr(0, p);
}

std::string_view AfterLast(std::string_view s, std::string_view sep) {
    size_t p = s.rfind(sep);
    return p == std::string_view::npos ? s : s.substr(p + sep.size());
}

std::string ReplaceAll(std::string_view s, std::string_view from, std::string_view to) {
    std::string out;
    // An empty `from` would be found at `pos` every time, leaving pos unmoved and the loop
    // endless.
    if (from.empty())
        return std::string(s);
    size_t pos = 0;
    for (;;) {
        size_t p = s.find(from, pos);
        if (p == std::string_view::npos)
            break;
        out.append(s.substr(pos, p - pos));
        out.append(to);
        // Resuming after the whole match keeps replacements from overlapping: "aaa" with "aa"
        // replaced by "b" gives "ba".
        pos = p + from.size();
    }
    out.append(s.substr(pos));
    return out;
}

int CountOccurrences(std::string_view s, std::string_view pattern) {
    if (pattern.empty())
        return 0;
    int n = 0;
    size_t pos = s.find(pattern);
    while (pos != std::string_view::npos) {
        ++n;
        // Restarting one past the match start counts overlaps, so "aa" occurs twice in "aaa".
        pos = s.find(pattern, pos + 1);
    }
    return n;
}

std::string ToLowerAscii(std::string_view s) {
    // Only the bytes 'A' to 'Z' change; bytes of UTF-8 characters above ASCII pass through.
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

std::string ToUpperAscii(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return out;
}

std::string FormatMessage(std::string_view format, std::string_view arg) {
    // Only the first "%s" is filled; a later one stays as written.
    size_t p = format.find("%s");
    if (p == std::string_view::npos)
        return std::string(format);
    std::string out;
    out.reserve(format.size() + arg.size());
    out.append(format.substr(0, p)).append(arg).append(format.substr(p + 2));
    return out;
}

std::string IntToString(long long v) { return std::to_string(v); }

std::string TerminalText(std::string_view s) {
    // An escaped byte becomes a backslash, 'x' and two uppercase hex digits, high nibble first, so
    // ESC reads "\x1B".
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(s.size());
    auto escape = [&](unsigned char c) {
        out += "\\x";
        out += kHex[c >> 4];
        out += kHex[c & 15];
    };
    for (size_t i = 0; i < s.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c < 0x20 || c == 0x7F) {
            escape(c);
        } else if (c == 0xC2 && i + 1 < s.size() && static_cast<unsigned char>(s[i + 1]) >= 0x80 &&
                   static_cast<unsigned char>(s[i + 1]) <= 0x9F) {
            escape(c); // U+0080 to U+009F in UTF-8
            escape(static_cast<unsigned char>(s[++i]));
        } else if (c >= 0x80 && c <= 0x9F) {
            // A continuation byte of a UTF-8 character stays; a lone one is a C1 control to
            // a terminal that reads single bytes.
            size_t lead = i;
            // Walks back over at most three continuation bytes to the byte that should lead the
            // character.
            while (lead > 0 && i - lead < 3 &&
                   (static_cast<unsigned char>(s[lead]) & 0xC0) == 0x80)
                --lead;
            const unsigned char l = static_cast<unsigned char>(s[lead]);
            // The lead byte gives the UTF-8 length: F0 to F4 four bytes, E0 and up three (F5 and
            // above are refused below), C2 and up two, anything else none.
            const size_t length = l >= 0xF0 && l <= 0xF4 ? 4 : l >= 0xE0 ? 3 : l >= 0xC2 ? 2 : 0;
            // The byte stays only inside its lead's length: in "ß" (C3 9F) the 9F is one past C3
            // and the length is 2, so it is kept; a 9F at the start of the text has no lead and is
            // escaped.
            if (lead < i && length > i - lead && l < 0xF5)
                out += static_cast<char>(c);
            else
                escape(c);
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

} // namespace tolvane
