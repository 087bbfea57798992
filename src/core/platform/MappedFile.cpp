/*
 * Maps a regular file read-only and unmaps it on destruction. The path is opened without following
 * a link and without blocking on a FIFO, and the descriptor is closed right after mapping, because
 * the mapping stays valid without it.
 */
#include "platform/MappedFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tolvane {

CMappedFile::CMappedFile(const std::string& path, FileStamp* stamp, size_t maxBytes) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        // The stamp is taken even when the file is empty or too large to be mapped.
        if (stamp)
            *stamp = StampFromStat(st);
        // A larger file is not mapped at all: mapping brings every page in.
        if (st.st_size > 0 && static_cast<unsigned long long>(st.st_size) <= maxBytes) {
            void* p = ::mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ,
                             MAP_PRIVATE | MAP_POPULATE, fd, 0);
            if (p != MAP_FAILED) {
                m_pData = static_cast<const char*>(p);
                m_nSize = static_cast<size_t>(st.st_size);
            }
        }
    }
    ::close(fd);
}

CMappedFile::~CMappedFile() {
    if (m_pData)
        ::munmap(const_cast<char*>(m_pData), m_nSize);
}

} // namespace tolvane
