#pragma once
// The index of the search page: every class page and every member page of a build (and of a
// clang build every namespace, free function, enum, alias, variable and macro), by name,
// as script files ("SearchIndex.js", "SearchDetails.js") that the page loads. Scripts, because
// browsers refuse to read a data file beside a page opened from the disk. The scripts are
// pure ASCII: every other character of the output's code page is written as a "\uXXXX"
// escape, so no byte of a double-byte text can end a string, whatever charset reads them.
//
// The index comes in two scripts, so that the page can answer from the names alone while the
// rest still loads. Each is one object of strings: a list is a string of lines (the control
// character U+001F between them, a tab between the fields of a line), and numbers are written
// in base 36 with a fixed count of digits (`w`), so that the page reads any entry in place
// and splits nothing.
//
// "SearchIndex.js" assigns `TolvaneSearchIndex`:
//   w  the digits of a class number
//   c  class names, one per line; a class is known by its line number
//   p  the class page of each class, relative to the output root; empty when it is
//      "NAME/NAME.htm" for the class name NAME
//   n  one name per entry (the class or member name), sorted by lower-case name; empty when
//      it is the name of the entry before
//   k  the class number of each entry
//   t  the kind of each entry, one letter: "c" class, "f" function, "v" variable; for a
//      library read by the clang scanner also "n" namespace, "g" free function, "e" enum,
//      "a" type alias, "w" namespace variable, "m" macro. Their "class" is their namespace,
//      listed in c by its qualified name with its page in p (the macros' is "Macros.htm")
//   f  the entries whose page file name is not the name itself (overloads, and names with
//      characters a file name cannot hold), one line each: entry number (base 36), tab,
//      and what follows the name in the file name ("(1)"), or when the file name does not
//      start with the name, a second tab and the file name
// "SearchDetails.js" assigns `TolvaneSearchDetails`:
//   w  the digits of a description number
//   s  the description number of each entry
//   e  one line per entry: what the declaration shows before the name (return type,
//      variable type, or for a class its bases), tab, the parameters
//   d  the descriptions (first sentences), each once; line 0 is the empty one
#include <string>

namespace tolvane {

class CWorkSpaceObj;

struct CSearchIndexScripts {
    std::string m_strNames;   // SearchIndex.js
    std::string m_strDetails; // SearchDetails.js
};

// The two scripts' bytes for the classes of `ws` in their current order (of classes with the
// same page, the later one's page is the one listed, as it is the one the build writes),
// with the members the workspace's access filters document.
CSearchIndexScripts BuildSearchIndexScripts(const CWorkSpaceObj& ws, int language);

// The first sentence of a description as the index shows it: tags dropped, entities and
// runs of white space made plain, cut after the first full stop (or ideographic full stop in
// the Chinese code pages) that ends a sentence, and at most `limit` bytes (never inside a
// double-byte character).
std::string FirstSentence(const std::string& text, int language, size_t limit = 160);

} // namespace tolvane
