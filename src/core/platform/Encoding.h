#pragma once
// Text encodings through glibc iconv. The core keeps every text as bytes in the
// project's code page; these helpers convert only where a text crosses that line.
#include <optional>
#include <string>
#include <string_view>

namespace tolvane {

// Code page names as iconv knows them.
inline constexpr const char* kCodePageEnglish = "CP1252";
inline constexpr const char* kCodePageSimplified = "GBK";
inline constexpr const char* kCodePageTraditional = "BIG5";

// The code page of a project language code (LANGUAGE_CHS, LANGUAGE_GB5, LANGUAGE_ENG).
const char* CodePageForLanguage(int language);

// Converts bytes from one encoding to another; nullopt when any character does not convert.
std::optional<std::string> ConvertEncoding(std::string_view text, const char* from, const char* to);

// The same, but characters that do not convert become `replacement` (for display only).
std::string ConvertEncodingLossy(std::string_view text, const char* from, const char* to,
                                 std::string_view replacement = "?");

// UTF-8 text (typed in a window, given on the command line) in the code page of a project
// of `language`; nullopt when a character has no place in that code page. Every text that
// goes into a project file passes here, so no front end stores "?" for what it cannot hold.
std::optional<std::string> ToProjectCodePage(std::string_view utf8, int language);
// The refusal for such text: "<what> cannot be written in the project's code page (GBK)".
std::string CodePageRefusal(const std::string& what, int language);

// Whether a byte starts a double-byte character in the given code page.
bool IsLeadByte(unsigned char c, const char* codePage);

} // namespace tolvane
