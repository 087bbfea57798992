#pragma once
// The Simplified Chinese (GB2312) documentation pages: the English layout with Chinese
// texts and font elements, a navigation line on the class page and no "See Also" headings.
// Each writer returns the complete bytes of its page (or part of a page).
#include <string>

namespace tolvane {

class CWorkSpaceObj;
class CFileObj;
class CMemberFunctionObj;
class CVariableObj;

// The class page up to its last member entry or heading.
std::string WriteClassPageChs(const CWorkSpaceObj& ws, const CFileObj& cls);
// The base class list and the closing tags.
std::string WriteClassPageTrailerChs(const CWorkSpaceObj& ws, const CFileObj& cls);

std::string WriteMemberFunctionPageChs(const CFileObj& cls, const CMemberFunctionObj& fn);
std::string WriteMemberVariablePageChs(const CFileObj& cls, const CVariableObj& var);
// The same with the project's documentation comments when it shows them.
std::string WriteMemberFunctionPageChs(const CWorkSpaceObj& ws, const CFileObj& cls,
                                       const CMemberFunctionObj& fn);
std::string WriteMemberVariablePageChs(const CWorkSpaceObj& ws, const CFileObj& cls,
                                       const CVariableObj& var);

// "Index.htm" in this form's layout.
std::string WriteIndexPageChs(const CWorkSpaceObj& ws);

// Converts every fixed text of this form now, so that a text the code page cannot hold is
// reported (std::runtime_error) before the first page is built.
void PrepareSimplifiedTexts();

} // namespace tolvane
