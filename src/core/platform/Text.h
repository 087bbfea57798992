#pragma once
// String rules the whole core follows: bytes in std::string, a search for an absent
// text gives npos, the text before an absent text is empty, the text after it is the
// whole text, and trimming removes the C locale's white space and nothing else.
#include <string>
#include <string_view>

namespace tolvane {

inline bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::string_view TrimView(std::string_view s);
std::string Trim(std::string_view s);
std::string TrimLeft(std::string_view s);
std::string TrimRight(std::string_view s);

bool StartsWith(std::string_view s, std::string_view prefix);
bool EndsWith(std::string_view s, std::string_view suffix);
bool Contains(std::string_view s, std::string_view part);

// Text before the first / after the first occurrence of `sep`.
std::string_view BeforeFirst(std::string_view s, std::string_view sep);
std::string_view AfterFirst(std::string_view s, std::string_view sep);
std::string_view BeforeLast(std::string_view s, std::string_view sep);
std::string_view AfterLast(std::string_view s, std::string_view sep);

// Every occurrence of `from` replaced by `to`, scanning left to right without overlap.
std::string ReplaceAll(std::string_view s, std::string_view from, std::string_view to);

// Occurrences of `pattern`, searching again from the character after each match start.
int CountOccurrences(std::string_view s, std::string_view pattern);
int CountChar(std::string_view s, char c);

std::string ToLowerAscii(std::string_view s);
std::string ToUpperAscii(std::string_view s);

// A message with its one "%s" replaced by `arg` (the format as it is when it has none).
std::string FormatMessage(std::string_view format, std::string_view arg);

// "%d"-style helpers without printf.
std::string IntToString(long long v);

} // namespace tolvane
