#pragma once
// Which written page documents what stands at a line of a header: the member declared there
// (or whose comment is there), else the class whose declaration the line belongs to. The
// header's text is scanned as the build scans it, up to the line, so the names are those of
// the pages.
#include <string>
#include <string_view>

namespace tolvane::gui {

struct CPageTarget {
    enum Kind { None, Class, Function, Variable };
    Kind nKind = None;
    std::string strClassName;
    std::string strPageName; // members only: the page name the scanner gave the member

    bool operator==(const CPageTarget& o) const {
        return nKind == o.nKind && strClassName == o.strClassName && strPageName == o.strPageName;
    }
};

// `line` counts from 0; `text` holds the header's bytes in the project's code page.
CPageTarget PageAtLine(std::string_view text, int line);

// The page's path below the output root (ending in "/"); empty for None.
std::string PagePath(const std::string& root, const CPageTarget& target);

} // namespace tolvane::gui
