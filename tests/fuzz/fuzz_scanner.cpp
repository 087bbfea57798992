// Any byte sequence as a header file: the scanner must neither crash nor hang.
#include <cstddef>
#include <cstdint>
#include <string>

#include "scanner/HeaderScanner.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    tolvane::CWorkSpaceObj ws;
    tolvane::ScanHeaderText(ws, "Fuzz.h", std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
