#pragma once
// A regular file mapped read-only into memory, for large files of the program's own that are
// read whole and kept while in use (the output record of a build). Mapping brings the pages
// in with one call where reading would copy them into fresh memory page by page. Only for
// files that are replaced by renaming, never cut short in place: a page cut off after it was
// mapped could not be read.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/PageFile.h"

namespace tolvane {

class CMappedFile {
public:
    // Maps `path` when it is a regular file (never through a link) of at most `maxBytes`; the
    // text is empty otherwise. `stamp`, when given, gets the file's stamp as it was mapped.
    explicit CMappedFile(const std::string& path, FileStamp* stamp = nullptr,
                         size_t maxBytes = SIZE_MAX);
    ~CMappedFile();
    CMappedFile(const CMappedFile&) = delete;
    CMappedFile& operator=(const CMappedFile&) = delete;

    std::string_view Text() const { return {m_pData, m_nSize}; }

private:
    const char* m_pData = nullptr;
    size_t m_nSize = 0;
};

} // namespace tolvane
