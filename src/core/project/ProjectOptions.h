#pragma once
// The options of a project that its project file's fixed format has no room for: the header
// scanner and what it is given, the search page, documentation comments. They are kept in a
// plain-text file beside the project file ("Shapes.tlx" has "Shapes.options"), so a project
// folder that is copied or moved keeps every choice, and both front ends read the same file.
// Projects whose choices the user's settings held (by the project file's path) get the file
// made from them the first time it is looked for.
#include <string>
#include <vector>

#include "scanner/ScannerChoice.h"

namespace tolvane {

class CProfile;
class CWorkSpaceObj;

struct CProjectOptions {
    CScannerChoice m_scanner;
    bool m_bSearchPage = false;
    bool m_bDocComments = false;

    // The options file of the project file at `projectFile`.
    static std::string PathFor(const std::string& projectFile);

    // The project's options. Without the file, those `legacy` (the user's settings) kept for
    // the project, saved to the file when there were any. A line that cannot be read goes to
    // `problems` (when given) with its number, and its option keeps its default.
    static CProjectOptions Load(const std::string& projectFile, const CProfile* legacy,
                                std::vector<std::string>* problems = nullptr);
    // Replaces the file as a whole; false with `why` (when given) when it could not be saved.
    bool Save(const std::string& projectFile, std::string* why = nullptr) const;

    // The file's text. Include folders inside the project folder `projectDir` are written
    // relative to it, so they move with the project.
    std::string Text(const std::string& projectDir) const;
    static CProjectOptions Parse(const std::string& text, const std::string& projectDir,
                                 std::vector<std::string>* problems = nullptr);

    // The options a build reads from the workspace.
    void ApplyTo(CWorkSpaceObj& ws) const;
};

} // namespace tolvane
