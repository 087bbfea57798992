#pragma once
// The headers of a parse found by the files clang names: one file may be reached by several
// names.
#include <clang-c/Index.h>

#include <array>
#include <map>
#include <string>
#include <vector>

#include "scanner/clang/HeaderJob.h"

namespace tolvane::clangscan {

// The text of a libclang string, which is disposed of.
std::string Take(CXString s);

using FileKey = std::array<unsigned long long, 3>;

bool KeyOf(CXFile file, FileKey& key);

class CJobFiles {
public:
    CJobFiles(CXTranslationUnit tu, const std::vector<CHeaderJob*>& jobs);

    CHeaderJob* Of(CXFile file) const;
    CHeaderJob* Of(CXSourceLocation loc) const;
    // The file clang read the header from; null when it did not.
    CXFile FileOf(const CHeaderJob& job) const;
    const std::vector<CHeaderJob*>& Jobs() const { return m_jobs; }

private:
    std::vector<CHeaderJob*> m_jobs;
    std::map<FileKey, CHeaderJob*> m_map;
    std::map<const CHeaderJob*, CXFile> m_files;
};

} // namespace tolvane::clangscan
