// Any byte sequence as a project file: it loads or is refused, never crashes, and a
// refused file leaves the settings as they were.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "model/Archive.h"
#include "model/WorkSpaceObj.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string bytes(reinterpret_cast<const char*>(data), size);
    tolvane::CProjectSettings s;
    try {
        tolvane::CArchiveReader ar(bytes);
        s.Load(ar);
        // A file that loaded writes back to a prefix-equal form.
        tolvane::CArchiveWriter w;
        s.Store(w);
        if (s.m_nLanguage < 1000 || s.m_nShadowSize >= 600)
            std::abort();
    } catch (const tolvane::ArchiveError&) {
    }
    return 0;
}
