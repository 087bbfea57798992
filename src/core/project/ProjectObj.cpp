#include "project/ProjectObj.h"

#include "import/WindowsPath.h"
#include "platform/FileUtil.h"
#include "platform/Text.h"

namespace tolvane {

bool CProjectObj::OpenMsvcProject(const std::string& path, std::string* error) {
    auto fail = [error](const char* text) {
        if (error)
            *error = text;
        return false;
    };
    if (!PathExists(path))
        return fail(kImportProjectMissingText);
    size_t dot = path.rfind('.');
    std::string ext = dot == std::string::npos ? path : ToLowerAscii(path.substr(dot + 1));
    std::unique_ptr<EBProjectBaseObj> project;
    if (ext == "dsw")
        project = std::make_unique<EBMsDswProjectObj>();
    else if (ext == "dsp")
        project = std::make_unique<EBMsDspProjectObj>();
    else if (ext == "mak")
        project = std::make_unique<EBMsMakProjectObj>();
    else
        return fail(kImportUnknownTypeText);
    if (!project->Open(path))
        return fail(kImportCannotOpenText);
    m_pImportedProject = std::move(project);
    return true;
}

void CProjectObj::AddItemFile(const EBProjectBaseObjItem* item) {
    std::string path = WindowsPathToLocal(m_pImportedProject->GetItemPath(item));
    m_lstResults.push_back(AddFileChecked(m_session, LocateWindowsPath(path).value_or(path)));
}

bool CProjectObj::AddImportedFiles() {
    if (!m_pImportedProject || !m_session.IsProjectOpen())
        return false;
    for (const auto& item : m_pImportedProject->m_lstItems) {
        if (!(item->m_nKind & ITEM_TOP_LEVEL))
            continue;
        if (item->m_nKind & ITEM_FILE)
            AddItemFile(item.get());
        else
            AddGroupFiles(item.get());
    }
    return true;
}

void CProjectObj::AddGroupFiles(const EBProjectBaseObjItem* group) {
    for (const EBProjectBaseObjItem* child : group->m_lstChildren) {
        if (child->m_nKind & ITEM_FILE)
            AddItemFile(child);
        else
            AddGroupFiles(child);
    }
}

} // namespace tolvane
