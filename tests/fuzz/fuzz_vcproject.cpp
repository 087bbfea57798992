// Any bytes as a Visual C++ project or makefile: the readers must neither crash nor hang.
// The first byte picks the reader; the rest is the file.
#include <cstddef>
#include <cstdint>
#include <string>
#include <unistd.h>

#include "import/EBProjectBaseObj.h"
#include "platform/FileUtil.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    static const std::string path = "/tmp/tolvane-fuzz-" + std::to_string(::getpid()) + ".dsp";
    if (!tolvane::WriteFileBytes(path, std::string(reinterpret_cast<const char*>(data) + 1, size - 1)))
        return 0;
    if (data[0] & 1) {
        tolvane::EBMsDspProjectObj project;
        project.Open(path);
        for (const auto& item : project.m_lstItems)
            (void)project.GetItemPath(item.get());
    } else {
        tolvane::EBMsMakProjectObj project;
        project.Open(path);
        for (const auto& item : project.m_lstItems)
            (void)project.GetItemPath(item.get());
    }
    return 0;
}
