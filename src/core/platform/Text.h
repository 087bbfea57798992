#pragma once
// String rules the whole core follows: bytes in std::string, a search for an absent
// text gives npos, the text before an absent text is empty, the text after it is the
// whole text, and trimming removes the C locale's white space and nothing else.
#include <cstring>
#include <string>
#include <string_view>

namespace tolvane {

inline bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

inline std::string_view TrimView(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && IsSpace(s[b]))
        ++b;
    while (e > b && IsSpace(s[e - 1]))
        --e;
    return s.substr(b, e - b);
}
std::string Trim(std::string_view s);
std::string TrimLeft(std::string_view s);
std::string TrimRight(std::string_view s);

// Inline byte loops: these run for every line of every header, mostly on short texts.
inline bool StartsWith(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size())
        return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (s[i] != prefix[i])
            return false;
    return true;
}
inline bool EndsWith(std::string_view s, std::string_view suffix) {
    if (s.size() < suffix.size())
        return false;
    size_t off = s.size() - suffix.size();
    for (size_t i = 0; i < suffix.size(); ++i)
        if (s[off + i] != suffix[i])
            return false;
    return true;
}
// Last position of `c`, or npos; memrchr instead of the byte loop of rfind.
inline size_t FindLastChar(std::string_view s, char c) {
    if (s.empty())
        return std::string_view::npos;
    const void* p = memrchr(s.data(), static_cast<unsigned char>(c), s.size());
    return p ? static_cast<size_t>(static_cast<const char*>(p) - s.data()) : std::string_view::npos;
}
inline bool Contains(std::string_view s, std::string_view part) {
    return s.find(part) != std::string_view::npos;
}

// Text before the first / after the first occurrence of `sep`.
std::string_view BeforeFirst(std::string_view s, std::string_view sep);
std::string_view AfterFirst(std::string_view s, std::string_view sep);
std::string_view BeforeLast(std::string_view s, std::string_view sep);
std::string_view AfterLast(std::string_view s, std::string_view sep);

// Every occurrence of `from` replaced by `to`, scanning left to right without overlap.
std::string ReplaceAll(std::string_view s, std::string_view from, std::string_view to);

// Occurrences of `pattern`, searching again from the character after each match start.
int CountOccurrences(std::string_view s, std::string_view pattern);
inline int CountChar(std::string_view s, char c) {
    int n = 0;
    for (char x : s)
        n += x == c;
    return n;
}

std::string ToLowerAscii(std::string_view s);
std::string ToUpperAscii(std::string_view s);

// A message with its one "%s" replaced by `arg` (the format as it is when it has none).
std::string FormatMessage(std::string_view format, std::string_view arg);

// A text for the terminal: control characters (C0, DEL, and C1 whether as UTF-8 or as a
// byte of its own) written as "\x1B" and so on, so a name from a file name or a header
// cannot move the cursor, retitle the window or hide what follows. Everything else stays.
std::string TerminalText(std::string_view s);

// "%d"-style helpers without printf.
std::string IntToString(long long v);

} // namespace tolvane
