/*
 * Turns names into file names by blanking characters a file name cannot hold; NeedsSanitizing
 * applies the same test without building a copy, so the two agree.
 */
#include "platform/SafeFileName.h"

namespace tolvane {

namespace {

bool IsBlanked(char c) {
    return c == ';' || c == '|' || c == '/' || c == '\0';
}

} // namespace

std::string SanitizeFileName(std::string_view name) {
    std::string out;
    out.reserve(name.size());
    for (size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        // A "::" pair becomes a single blank and both characters are consumed, so "a::b" gives "a
        // b"; a lone ':' is kept.
        if (c == ':' && i + 1 < name.size() && name[i + 1] == ':') {
            out += ' ';
            ++i;
        } else if (IsBlanked(c)) {
            out += ' ';
        } else {
            out += c;
        }
    }
    return out;
}

bool NeedsSanitizing(std::string_view name) {
    for (size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        if (IsBlanked(c) || (c == ':' && i + 1 < name.size() && name[i + 1] == ':'))
            return true;
    }
    return false;
}

} // namespace tolvane
