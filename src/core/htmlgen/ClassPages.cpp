#include "htmlgen/ClassPages.h"

#include "htmlgen/FileNames.h"
#include "htmlgen/PageCommon.h"
#include "htmlgen/PagesChs.h"
#include "htmlgen/PagesEng.h"
#include "htmlgen/PagesGb5.h"
#include "model/WorkSpaceObj.h"

namespace tolvane {

std::vector<CPageFile> BuildClassPages(const CClassPageWriters& writers, const CWorkSpaceObj& ws,
                                       const CFileObj& cls, const std::string& root) {
    std::vector<CPageFile> pages;
    if (!HasClassFolder(cls.m_strClassName))
        return pages;
    const std::string& name = cls.m_strClassName;
    pages.push_back({ClassPagePath(root, name), SanitizeFileName(name) + ".htm",
                     writers.classPage(ws, cls) + writers.classPageTrailer(ws, cls)});
    for (const auto& var : cls.m_lstVariables) {
        if (!IsVariableDocumented(ws, *var))
            continue;
        pages.push_back({MemberVariablePagePath(root, name, var->m_strPageName),
                         var->m_strPageName + ".htm", writers.variablePage(ws, cls, *var)});
    }
    for (const auto& fn : cls.m_lstFunctions) {
        if (!IsFunctionDocumented(ws, *fn))
            continue;
        pages.push_back({MemberFunctionPagePath(root, name, fn->m_strPageName),
                         fn->m_strPageName + ".htm", writers.functionPage(ws, cls, *fn)});
    }
    return pages;
}

std::vector<CPageFile> BuildClassPagesEng(const CWorkSpaceObj& ws, const CFileObj& cls,
                                          const std::string& root) {
    static const CClassPageWriters writers{WriteClassPageEng, WriteClassPageTrailerEng,
                                           WriteMemberVariablePageEng, WriteMemberFunctionPageEng};
    return BuildClassPages(writers, ws, cls, root);
}

std::vector<CPageFile> BuildClassPagesChs(const CWorkSpaceObj& ws, const CFileObj& cls,
                                          const std::string& root) {
    static const CClassPageWriters writers{WriteClassPageChs, WriteClassPageTrailerChs,
                                           WriteMemberVariablePageChs, WriteMemberFunctionPageChs};
    return BuildClassPages(writers, ws, cls, root);
}

std::vector<CPageFile> BuildClassPagesGb5(const CWorkSpaceObj& ws, const CFileObj& cls,
                                          const std::string& root) {
    static const CClassPageWriters writers{WriteClassPageGb5, WriteClassPageTrailerGb5,
                                           WriteMemberVariablePageGb5, WriteMemberFunctionPageGb5};
    return BuildClassPages(writers, ws, cls, root);
}

} // namespace tolvane
