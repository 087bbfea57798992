#pragma once
// Starting the outside programs of the help command: the CHM compiler and the desktop's
// opener. Programs are started directly with their arguments (no shell), so file names
// never pass through a command line.
#include <string>
#include <string_view>
#include <vector>

#include "platform/Progress.h"

namespace tolvane {

struct ProgramRun {
    bool m_bStarted = false;   // false when the program could not be started at all
    int m_nStartErrno = 0;     // why it could not be started (ENOENT: not installed)
    int m_nExitCode = -1;      // exit status; -1 when it ended by a signal
    std::string m_strOutput;   // standard output and error, when captured
    bool m_bCancelled = false; // ended by the cancel token
};

// Runs argv[0] (looked up in PATH) in `workDir` (empty: the current folder) and waits for
// it. With `captureOutput` its output is collected; otherwise it goes to our stderr. A
// cancel (looked at while the program runs) ends it with SIGTERM.
ProgramRun RunProgram(const std::vector<std::string>& argv, const std::string& workDir,
                      bool captureOutput, const CancelToken* cancel = nullptr);

struct ChmCompileResult {
    std::string m_strChmFile;  // the compiled file, when one was made
    std::string m_strOutput;   // what the compiler printed
    std::string m_strError;    // empty on success
    bool m_bCancelled = false; // the compiler was stopped by the cancel token
    bool Ok() const { return m_strError.empty(); }
};

// What chmcmd is given for a help project: chmcmd reads each [FILES] line as key=value and
// drops the blanks around the first "=", so a page "operator =.htm" would be looked for as
// "operator=.htm". A line that starts with "=" has an empty key, and chmcmd takes the rest
// whole: every [FILES] line holding "=" gets one in front. The rest is unchanged.
std::string ChmcmdProjectText(std::string_view hhpText);

// Compiles a help project with chmcmd, run in the project's folder. When the project holds
// [FILES] lines chmcmd would misread, chmcmd compiles a hidden copy written beside it (see
// ChmcmdProjectText), removed afterwards; the project file itself is never changed. `chmPath` is
// where the project's "Compiled file=" puts the result; success means chmcmd exited with 0 and
// wrote that file afresh.
ChmCompileResult CompileHtmlHelp(const std::string& hhpPath, const std::string& chmPath,
                                 const std::string& compiler = "chmcmd",
                                 const CancelToken* cancel = nullptr);

// Hands a file to the desktop's opener (xdg-open); empty on success, else the reason.
std::string OpenWithDesktop(const std::string& path, const std::string& opener = "xdg-open");

} // namespace tolvane
