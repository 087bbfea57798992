#pragma once
// The page writers of each output language, as the documentation build uses them.
#include <string>
#include <vector>

#include "htmlgen/ClassPages.h"

namespace tolvane {

class CWorkSpaceObj;
class CFileObj;

struct CPageForms {
    std::string (*indexPage)(const CWorkSpaceObj& ws);
    std::string (*chartPage)(const CWorkSpaceObj& ws);
    // Every page of one class (class page with its trailer, variable pages, function pages).
    std::vector<CPageFile> (*classPages)(const CWorkSpaceObj& ws, const CFileObj& cls,
                                         const std::string& root);
};

// LANGUAGE_ENG, LANGUAGE_CHS or LANGUAGE_GB5; any other value gets the Simplified forms.
// Throws std::runtime_error when a built-in Chinese text does not fit its code page.
const CPageForms& PageFormsFor(int language);

} // namespace tolvane
