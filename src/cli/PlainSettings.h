#pragma once
// The project settings by the names a user types (`title`, `language=chs`, `background=#FFFFFF`)
// instead of the project file's member names, for `tolvane set` and `tolvane show --plain`.
#include <string>
#include <vector>

#include "model/WorkSpaceObj.h"

namespace tolvane::cli {

struct PlainSetting {
    const char* name;   // "title", "image-type", ...
    const char* member; // the project file's member name; empty for the access filters
    // ProjectOption: an on/off option of the project's options file, not of the project file.
    enum Kind { Text, Choice, Colour, Switch, Number, Filter, ProjectOption } kind;
    const char* value; // the value's form in the help ("TEXT", "#RRGGBB", ...)
    const char* what;  // what it changes
    std::vector<std::pair<const char*, int>> choices = {}; // Choice: word and code, in help order
    int low = 0, high = 0;                                 // Number: the range allowed
};

// In the order `set --help` and `show --plain` list them.
const std::vector<PlainSetting>& PlainSettings();
const PlainSetting* FindPlainSetting(const std::string& name);

// The name among `candidates` nearest to `name` (fewest edits, letter case ignored).
std::string ClosestName(const std::string& name, const std::vector<std::string>& candidates);

// The member value a plain value stands for: a number for choices, colours, switches and
// numbers, the text itself otherwise. Throws CommandError naming the setting and the values
// it takes.
int ParsePlainNumber(const PlainSetting& s, const std::string& value);

// The setting's value in the project as `set` takes it, as a JSON value; texts are converted
// from the project's code page to UTF-8.
std::string PlainJsonValue(const PlainSetting& s, const CWorkSpaceObj& ws);

// The list of names for `set --help`.
std::string PlainSettingsHelp();

} // namespace tolvane::cli
