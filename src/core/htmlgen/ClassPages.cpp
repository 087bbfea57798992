#include "htmlgen/ClassPages.h"

#include "htmlgen/FileNames.h"
#include "htmlgen/PageCommon.h"
#include "htmlgen/PagesEng.h"
#include "model/WorkSpaceObj.h"

namespace tolvane {

std::vector<CPageFile> BuildClassPagesEng(const CWorkSpaceObj& ws, const CFileObj& cls,
                                          const std::string& root) {
    std::vector<CPageFile> pages;
    if (!HasClassFolder(cls.m_strClassName))
        return pages;
    const std::string& name = cls.m_strClassName;
    pages.push_back({ClassPagePath(root, name), SanitizeFileName(name) + ".htm",
                     WriteClassPageEng(ws, cls) + WriteClassPageTrailerEng(ws, cls)});
    for (const auto& var : cls.m_lstVariables) {
        if (!IsVariableDocumented(ws, *var))
            continue;
        pages.push_back({MemberVariablePagePath(root, name, var->m_strPageName),
                         var->m_strPageName + ".htm", WriteMemberVariablePageEng(cls, *var)});
    }
    for (const auto& fn : cls.m_lstFunctions) {
        if (!IsFunctionDocumented(ws, *fn))
            continue;
        pages.push_back({MemberFunctionPagePath(root, name, fn->m_strPageName),
                         fn->m_strPageName + ".htm", WriteMemberFunctionPageEng(cls, *fn)});
    }
    return pages;
}

} // namespace tolvane
