/*
 * Imports the files a Visual C++ workspace, project or makefile names into the open project
 * session. OpenMsvcProject picks a reader by extension and keeps the opened tree. AddImportedFiles
 * walks its top-level items, adding files directly and groups through AddGroupFiles, and records
 * each file's outcome in m_lstResults.
 */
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
    // The extension after the last dot is lower-cased, so "A.DSP" picks the .dsp reader.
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
    // The tree is replaced only after Open succeeds, so a failed open leaves the earlier tree
    // current.
    m_pImportedProject = std::move(project);
    return true;
}

void CProjectObj::AddItemFile(const EBProjectBaseObjItem* item) {
    std::string path = WindowsPathToLocal(m_pImportedProject->GetItemPath(item));
    // If LocateWindowsPath finds no file, the converted path is used as it stands.
    m_lstResults.push_back(AddFileChecked(m_session, LocateWindowsPath(path).value_or(path)));
}

bool CProjectObj::AddImportedFiles() {
    if (!m_pImportedProject || !m_session.IsProjectOpen())
        return false;
    for (const auto& item : m_pImportedProject->m_lstItems) {
        // Nested items are reached through their groups, so only top-level ones start a walk;
        // otherwise files would be added twice.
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
    // Depth first, in file order, with a stack of its own: a project file nests its groups as
    // deep as it likes, and the call stack must not be what pays for that.
    struct Level {
        const EBProjectBaseObjItem* group;
        size_t next;
    };
    std::vector<Level> stack{{group, 0}};
    while (!stack.empty()) {
        // `top` is used only before the push_back below, which may move the vector's elements.
        Level& top = stack.back();
        if (top.next == top.group->m_lstChildren.size()) {
            stack.pop_back();
            continue;
        }
        // `next` advances before descending, so the parent resumes at its following child when the
        // child group is popped.
        const EBProjectBaseObjItem* child = top.group->m_lstChildren[top.next++];
        if (child->m_nKind & ITEM_FILE)
            AddItemFile(child);
        else
            stack.push_back({child, 0});
    }
}

} // namespace tolvane
