#pragma once
// The program's numbered messages used by the core and both front ends. The texts are the
// program's own and are shown exactly as they stand.
namespace tolvane::msg {

inline constexpr int kNoProjectType = 181;
inline constexpr const char* kNoProjectTypeText =
    "Please select a project type before you click \"Next\" button.";
inline constexpr int kNoProjectName = 182;
inline constexpr const char* kNoProjectNameText =
    "Please enter a project name before you click \"Next\" button.";
inline constexpr int kBadProjectName = 183;
inline constexpr const char* kBadProjectNameText =
    "A project name cannot contain a blank or any of the following characters \\ / ; * ? \" < > |";
inline constexpr int kProjectExists = 184;
inline constexpr const char* kProjectExistsText =
    "The project name already exist.Please enter another one.";
inline constexpr int kInvalidProjectFile = 242;
inline constexpr const char* kInvalidProjectFileText =
    "This project file is not a valid project file and cannot be opened.";
inline constexpr int kFileMissing = 244;
inline constexpr const char* kFileMissingText = "The file selected doesn't exist.Please check.";
inline constexpr int kOverwriteFile = 245;
// Formatted with the file name.
inline constexpr const char* kOverwriteFileText =
    "The file %s already exists in your project,do you want to overwrite it?";
inline constexpr int kProjectNotSaved = 258;
inline constexpr const char* kProjectNotSavedText =
    "One or more project files have not been saved.Do you want to  save any changes made to "
    "the project file?";

} // namespace tolvane::msg
