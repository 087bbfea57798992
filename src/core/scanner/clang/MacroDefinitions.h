#pragma once
// The macros a header defines, read from its bytes as the preprocessor reads a directive:
// "#define NAME ..." and "#define NAME(a, b) ...", continued lines joined, comments left out.
// A header's include guard is no macro of its API and is left out.
#include <string>
#include <string_view>
#include <vector>

namespace tolvane::clangscan {

struct CMacroDefinition {
    size_t at = 0;  // where the directive's "#" stands
    size_t end = 0; // the end of its last line
    std::string name;
    bool functionLike = false;
    std::vector<std::string> parameters; // "..." included
    std::string definition;              // the replacement text joined to one line
    std::string declaration;             // "#define NAME(a, b) definition"
};

std::vector<CMacroDefinition> MacroDefinitionsOf(std::string_view text);

} // namespace tolvane::clangscan
