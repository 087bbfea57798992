#pragma once
// Opening what the explorer's nodes stand for: project headers and sources, pictures, files
// at a given text, and copying a file into an output folder.
#include <QString>

namespace tolvane::gui {

class CSarnithApp;

inline constexpr int kNodeFileMissingMsg = 243;
inline constexpr const char* kNodeFileMissingText = "The file selected doesn't exist.Please check.";
inline constexpr int kRemoveItemMsg = 203;
inline constexpr const char* kRemoveItemText =
    "Make sure you really want to remove this item from the project?";
// The question with what removing does on the disk, for the file or folder `name`.
QString RemoveQuestion(const QString& name, bool folder);

// "Header Files/" + name (or "Source Code/" + name) of the open project, opened as a
// document; a missing file shows message 243 (244) and gives false.
bool OpenHeaderFile(CSarnithApp& app, const QString& name);
bool OpenSourceFile(CSarnithApp& app, const QString& name);
// Through the picture viewer when one is registered for the extension, else the desktop's
// program; a missing file shows message 243.
bool OpenPictureFile(CSarnithApp& app, const QString& path);
// Opens the file and has its view select the first occurrence of `find`. A missing file, or
// one that does not open, does nothing.
bool OpenFileAtText(CSarnithApp& app, const QString& path, const QString& find);
// Runs the pending search of the frame in the active view, when the view can.
void DeliverPendingFind(CSarnithApp& app);

// How a copy into an output folder went.
enum class CopyToFolderResult { Copied, Overwritten, Declined, Failed };
// Copies `file` into `folder` under its own name; an existing target is replaced only after
// the user said Yes to message 245.
CopyToFolderResult CopyFileToFolder(const QString& folder, const QString& file);

} // namespace tolvane::gui
