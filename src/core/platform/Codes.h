#pragma once
// Codes shared by the records and the project settings. The values are stored in project
// files, so they never change.
namespace tolvane {

inline constexpr int ACCESS_PROTECTED = 1000;
inline constexpr int ACCESS_PRIVATE = 1001; // in force at the start of every class body
inline constexpr int ACCESS_PUBLIC = 1002;

inline constexpr int LANGUAGE_CHS = 1000; // Simplified Chinese, GB2312, "Output_Chs"
inline constexpr int LANGUAGE_GB5 = 1001; // Traditional Chinese, Big5, "Output_GB5"
inline constexpr int LANGUAGE_ENG = 1002; // English, "Output_Eng"

inline constexpr int IMAGE_BMP = 0;
inline constexpr int IMAGE_JPEG = 1;

// COLORREF values are 0x00BBGGRR.
constexpr unsigned RGB(unsigned r, unsigned g, unsigned b) { return r | (g << 8) | (b << 16); }
inline constexpr int COLOR_WHITE = 0x00FFFFFF;
// Linux has no system button-face colour; this grey keeps project files the same everywhere.
inline constexpr int COLOR_BUTTON_FACE = 0x00C0C0C0;
inline constexpr int COLOR_COMPONENT = static_cast<int>(RGB(153, 204, 255));

// The output folder of a language below the project folder ("Output_Eng" for English);
// any unknown code counts as Simplified Chinese.
const char* OutputFolderForLanguage(int language);

} // namespace tolvane
