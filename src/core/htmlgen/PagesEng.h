#pragma once
// The English documentation pages. Each writer returns the complete bytes of its page (or
// of its part of a page), so callers can write a page with one call and build the pages of
// several classes at the same time: the writers only read the workspace and the records.
#include <string>

namespace tolvane {

class CWorkSpaceObj;
class CFileObj;
class CMemberFunctionObj;
class CVariableObj;

// The class page up to and including the "See Also" heading.
std::string WriteClassPageEng(const CWorkSpaceObj& ws, const CFileObj& cls);
// The rest of the class page: the base class list and the closing tags.
std::string WriteClassPageTrailerEng(const CWorkSpaceObj& ws, const CFileObj& cls);

std::string WriteMemberFunctionPageEng(const CFileObj& cls, const CMemberFunctionObj& fn);
std::string WriteMemberVariablePageEng(const CFileObj& cls, const CVariableObj& var);
// The same with the project's documentation comments when it shows them.
std::string WriteMemberFunctionPageEng(const CWorkSpaceObj& ws, const CFileObj& cls,
                                       const CMemberFunctionObj& fn);
std::string WriteMemberVariablePageEng(const CWorkSpaceObj& ws, const CFileObj& cls,
                                       const CVariableObj& var);

// "Index.htm": the project's title and description, every class, and the owner's address.
std::string WriteIndexPageEng(const CWorkSpaceObj& ws);

} // namespace tolvane
