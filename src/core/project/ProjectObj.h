#pragma once
// The "Insert Files from MSVC Project" import: opens a Visual C++ workspace, project or
// makefile and copies every source and header file it names into the open project.
#include <memory>
#include <string>
#include <vector>

#include "project/AddedFile.h"
#include "import/EBProjectBaseObj.h"
#include "project/ProjectSession.h"

namespace tolvane {

inline constexpr const char* kImportProjectMissingText = "Project does not exist.";
inline constexpr const char* kImportUnknownTypeText = "Unknown project type.";
inline constexpr const char* kImportCannotOpenText = "Project cannot be opened.";

// Lives for one import; it owns the imported tree while it exists.
class CProjectObj {
public:
    explicit CProjectObj(CProjectSession& session) : m_session(session) {}

    // Reads a .dsw, .dsp or .mak (by its extension, in any letter case). On failure `error`
    // gets the message for the user and any tree read before stays current.
    bool OpenMsvcProject(const std::string& path, std::string* error = nullptr);
    // Copies every file of the tree into the project, in file order; false when there is
    // no imported tree or no open project. What happened to each file is in Results().
    bool AddImportedFiles();
    void AddGroupFiles(const EBProjectBaseObjItem* group);

    const EBProjectBaseObj* ImportedProject() const { return m_pImportedProject.get(); }
    const std::vector<CAddedFile>& Results() const { return m_lstResults; }

private:
    void AddItemFile(const EBProjectBaseObjItem* item);

    CProjectSession& m_session;
    std::unique_ptr<EBProjectBaseObj> m_pImportedProject;
    std::vector<CAddedFile> m_lstResults;
};

} // namespace tolvane
