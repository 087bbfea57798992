#pragma once
// libclang is loaded when the clang scanner first needs it, not when a program starts: the
// library and the LLVM it brings are some 60 MB, every command that does not parse with clang
// would load them for nothing, and a machine without them can still use the textual scanner.
#include <string>

namespace tolvane {

// Whether libclang 19 is loaded (loading it on the first call). When not, `why` (if given)
// says what is missing and which package gives it.
bool LibClangLoaded(std::string* why = nullptr);

} // namespace tolvane
