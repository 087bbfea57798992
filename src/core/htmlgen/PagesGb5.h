#pragma once
// The Traditional Chinese (Big5) documentation pages: a simpler layout of their own, without
// font elements, generated class page descriptions or member page footers.
// Each writer returns the complete bytes of its page (or part of a page).
#include <string>

namespace tolvane {

class CWorkSpaceObj;
class CFileObj;
class CMemberFunctionObj;
class CVariableObj;

// The class page up to its last member entry or heading.
std::string WriteClassPageGb5(const CWorkSpaceObj& ws, const CFileObj& cls);
// The base class list and the closing tags.
std::string WriteClassPageTrailerGb5(const CWorkSpaceObj& ws, const CFileObj& cls);

std::string WriteMemberFunctionPageGb5(const CFileObj& cls, const CMemberFunctionObj& fn);
std::string WriteMemberVariablePageGb5(const CFileObj& cls, const CVariableObj& var);
// The same with the project's documentation comments when it shows them.
std::string WriteMemberFunctionPageGb5(const CWorkSpaceObj& ws, const CFileObj& cls,
                                       const CMemberFunctionObj& fn);
std::string WriteMemberVariablePageGb5(const CWorkSpaceObj& ws, const CFileObj& cls,
                                       const CVariableObj& var);

// "Index.htm" in this form's layout.
std::string WriteIndexPageGb5(const CWorkSpaceObj& ws);

// Converts every fixed text of this form now, so that a text the code page cannot hold is
// reported (std::runtime_error) before the first page is built.
void PrepareTraditionalTexts();

} // namespace tolvane
