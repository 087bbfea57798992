#include "platform/Codes.h"

namespace tolvane {

const char* OutputFolderForLanguage(int language) {
    switch (language) {
    case LANGUAGE_GB5:
        return "Output_GB5";
    case LANGUAGE_ENG:
        return "Output_Eng";
    default: // the build and the help files treat an unknown language as Simplified
        return "Output_Chs";
    }
}

} // namespace tolvane
