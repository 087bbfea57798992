/*
 * Two shared string constants: a short summary phrase and the full usage text. Being `inline
 * constexpr` in a header, each is one definition however many sources include it, so the help of
 * `tolvane-gui` and the manual page built from it start from the same bytes.
 */
#pragma once
// The --help text of `tolvane-gui`. The command-line program reads it too, to write the
// manual page tolvane-gui(1) when Tolvane is built, so the two never disagree.

namespace tolvane {

inline constexpr const char* kGuiSummary = "the Tolvane desktop program";

// The text ends in a newline and can be written out as it is. Option descriptions start in one
// column, and a description that wraps continues in that same column, as under --explorer-shot.
inline constexpr const char* kGuiUsage =
    "Usage: tolvane-gui [--new-instance] [--no-splash] [PROJECT.tlx | FILE...]\n"
    "\n"
    "The desktop program of Tolvane: a project explorer with the classes of the project,\n"
    "Write Documentation, HTML Help, the class charts, imports, a source editor and a\n"
    "picture viewer. A PROJECT.tlx is opened as a project; any other FILE in the source\n"
    "editor or the picture viewer. Without a file, an empty source document is opened. When\n"
    "the program is already running in this desktop session (the same login and display),\n"
    "the files are handed to it and it comes to the front; while a dialog of it is open,\n"
    "they are opened once the dialog closes.\n"
    "\n"
    "  --new-instance        start a program of its own even when one is running\n"
    "  --no-splash           show no splash window at start\n"
    "  --screenshot FILE     save a picture of the main window once it is shown, then quit\n"
    "  --explorer-tab NAME   the Project Explorer tab to show: Hier, Class, File or Output\n"
    "  --explorer-shot FILE  save a picture of the Project Explorer, once per tab side by\n"
    "                        side, then quit\n"
    "  --help                print this text and exit\n"
    "  --version             print the version and exit\n"
    "\n"
    "The options of Qt programs (-platform NAME, -display DISPLAY, ...) work too.\n";

} // namespace tolvane
