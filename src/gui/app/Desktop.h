#pragma once
// Where the program finds its installed data, and how it hands addresses and files to the
// desktop (the Linux form of the shell's "open" verb).
#include <QFont>
#include <QString>
#include <QUrl>
#include <functional>

namespace tolvane::gui {

// The data folder: $TOLVANE_DATA_DIR, else "share/tolvane" beside the program's own
// "bin", else the installed data folder, else the source tree's res/ (a build tree run).
QString DataDir();
QString DataFile(const QString& name);

// The program's manual (HTML), the page itself; `anchor` picks a section.
QUrl ManualUrl(const QString& anchor = QString());

// Opens an address or a file with the desktop's program for it; false when none took it
// (for a file: also when the desktop registers no program for its type).
bool OpenWithDesktop(const QUrl& url);
// "No program is registered to open .chm files, ..." naming the file.
QString NoProgramText(const QString& path);
// Tests replace the desktop with a recorder.
void SetDesktopOpener(std::function<bool(const QUrl&)> opener);

// The fixed-pitch font of editor boxes, trees and lists (the desktop's fixed font).
QFont EditorFont();

// Bytes of the core (file-system names, project code page texts) and Qt strings.
QString FromBytes(const std::string& bytes);
std::string ToBytes(const QString& text);
// A path as the file system spells it.
QString FromPath(const std::string& path);
std::string ToPath(const QString& path);
// A text in a project language's code page, for display.
QString FromCodePage(const std::string& bytes, int language);
// A display text put back into a project language's code page (unconvertible: "?").
std::string ToCodePage(const QString& text, int language);

} // namespace tolvane::gui
