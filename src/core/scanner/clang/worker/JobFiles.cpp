/*
 * Finds a parse's header jobs from the files clang names, using clang's unique file ID, so one
 * file reached by several names maps to one job.
 */
#include "scanner/clang/worker/JobFiles.h"

namespace tolvane::clangscan {

std::string Take(CXString s) {
    const char* c = clang_getCString(s);
    std::string out = c ? c : "";
    clang_disposeString(s);
    return out;
}

bool KeyOf(CXFile file, FileKey& key) {
    CXFileUniqueID id;
    if (!file || clang_getFileUniqueID(file, &id) != 0)
        return false;
    key = {id.data[0], id.data[1], id.data[2]};
    return true;
}

// Every job gets an m_files entry, null when clang did not read it; only files with an ID enter
// m_map, and a second job for the same file is dropped by emplace.
CJobFiles::CJobFiles(CXTranslationUnit tu, const std::vector<CHeaderJob*>& jobs) : m_jobs(jobs) {
    for (CHeaderJob* job : jobs) {
        CXFile file = clang_getFile(tu, job->includeName.c_str());
        m_files[job] = file;
        if (FileKey key; KeyOf(file, key))
            m_map.emplace(key, job);
    }
}

CHeaderJob* CJobFiles::Of(CXFile file) const {
    FileKey key;
    if (!KeyOf(file, key))
        return nullptr;
    auto it = m_map.find(key);
    return it == m_map.end() ? nullptr : it->second;
}

CHeaderJob* CJobFiles::Of(CXSourceLocation loc) const {
    CXFile file = nullptr;
    clang_getFileLocation(loc, &file, nullptr, nullptr, nullptr);
    return Of(file);
}

CXFile CJobFiles::FileOf(const CHeaderJob& job) const {
    auto it = m_files.find(&job);
    return it == m_files.end() ? nullptr : it->second;
}

} // namespace tolvane::clangscan
