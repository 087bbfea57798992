#pragma once
// Every page of one class, ready to be written: the class page, then the member variable
// pages, then the member function pages, each with its path and the status text shown
// while it is written. Building reads only const data, so classes can be built in parallel.
#include <string>
#include <vector>

#include "platform/Codes.h"

namespace tolvane {

class CWorkSpaceObj;
class CFileObj;
class CMemberFunctionObj;
class CVariableObj;

struct CPageFile {
    std::string m_strPath;   // below the output root; never outside it
    std::string m_strStatus; // the page file's name, e.g. "Draw(0).htm"
    std::string m_strBytes;
};

// The page writers of one language form.
struct CClassPageWriters {
    std::string (*classPage)(const CWorkSpaceObj& ws, const CFileObj& cls);
    std::string (*classPageTrailer)(const CWorkSpaceObj& ws, const CFileObj& cls);
    std::string (*variablePage)(const CWorkSpaceObj& ws, const CFileObj& cls,
                                const CVariableObj& var);
    std::string (*functionPage)(const CWorkSpaceObj& ws, const CFileObj& cls,
                                const CMemberFunctionObj& fn);
};

// Empty for a class that gets no folder (see HasClassFolder). `root` ends in "/". The class
// page of a library read by the clang scanner gets its types in the form of `language`.
std::vector<CPageFile> BuildClassPages(const CClassPageWriters& writers, const CWorkSpaceObj& ws,
                                       const CFileObj& cls, const std::string& root,
                                       int language = LANGUAGE_ENG);

std::vector<CPageFile> BuildClassPagesEng(const CWorkSpaceObj& ws, const CFileObj& cls,
                                          const std::string& root);
std::vector<CPageFile> BuildClassPagesChs(const CWorkSpaceObj& ws, const CFileObj& cls,
                                          const std::string& root);
std::vector<CPageFile> BuildClassPagesGb5(const CWorkSpaceObj& ws, const CFileObj& cls,
                                          const std::string& root);

} // namespace tolvane
