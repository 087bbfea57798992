/*
 * Gathers every page of one class for one language form. BuildClassPages calls the four writer
 * functions of a CClassPageWriters: the class page text gets the clang "Types" section spliced in
 * by WithTypes before the trailer is appended, then one page follows for each documented variable
 * and each documented function, in list order. The three language wrappers only pick a static
 * writer table and the language code.
 */
#include "htmlgen/ClassPages.h"

#include "htmlgen/ApiPages.h"
#include "htmlgen/FileNames.h"
#include "htmlgen/PageCommon.h"
#include "htmlgen/PagesChs.h"
#include "htmlgen/PagesEng.h"
#include "htmlgen/PagesGb5.h"
#include "model/WorkSpaceObj.h"

namespace tolvane {

namespace {

// The class page's types stand before its closing "See Also" heading, or at the end of the
// part before its base classes when the form has no such heading.
std::string WithTypes(std::string page, const std::string& types) {
    if (types.empty())
        return page;
    size_t at = page.size();
    // Searching from the second-to-last byte skips the page's own final line break. Example: for a
    // page ending "...\n<h4>See Also</h4>\n", lineStart lands on "<h4>" and the types go before
    // it; when the last line starts otherwise, they are appended. A page shorter than two bytes is
    // read as one line.
    const size_t lastLine = page.size() >= 2 ? page.rfind('\n', page.size() - 2) : std::string::npos;
    const size_t lineStart = lastLine == std::string::npos ? 0 : lastLine + 1;
    if (page.compare(lineStart, 4, "<h4>") == 0)
        at = lineStart;
    page.insert(at, types);
    return page;
}

} // namespace

std::vector<CPageFile> BuildClassPages(const CClassPageWriters& writers, const CWorkSpaceObj& ws,
                                       const CFileObj& cls, const std::string& root,
                                       int language) {
    std::vector<CPageFile> pages;
    if (!HasClassFolder(cls.m_strClassName))
        return pages;
    const std::string& name = cls.m_strClassName;
    // The types are inserted before the trailer is added, so the "<h4>" search sees only the class
    // page's own last line.
    pages.push_back({ClassPagePath(root, name), SanitizeFileName(name) + ".htm",
                     WithTypes(writers.classPage(ws, cls), ClassTypesSection(ws, cls, language)) +
                         writers.classPageTrailer(ws, cls)});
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
    // A function-local static is initialised once, and the language makes that initialisation
    // thread safe, so classes built in parallel share one table.
    static const CClassPageWriters writers{WriteClassPageEng, WriteClassPageTrailerEng,
                                           WriteMemberVariablePageEng, WriteMemberFunctionPageEng};
    return BuildClassPages(writers, ws, cls, root, LANGUAGE_ENG);
}

std::vector<CPageFile> BuildClassPagesChs(const CWorkSpaceObj& ws, const CFileObj& cls,
                                          const std::string& root) {
    static const CClassPageWriters writers{WriteClassPageChs, WriteClassPageTrailerChs,
                                           WriteMemberVariablePageChs, WriteMemberFunctionPageChs};
    return BuildClassPages(writers, ws, cls, root, LANGUAGE_CHS);
}

std::vector<CPageFile> BuildClassPagesGb5(const CWorkSpaceObj& ws, const CFileObj& cls,
                                          const std::string& root) {
    static const CClassPageWriters writers{WriteClassPageGb5, WriteClassPageTrailerGb5,
                                           WriteMemberVariablePageGb5, WriteMemberFunctionPageGb5};
    return BuildClassPages(writers, ws, cls, root, LANGUAGE_GB5);
}

} // namespace tolvane
