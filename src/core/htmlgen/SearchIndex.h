#pragma once
// The index of the search page: every class page and every member page of a build, by name,
// as a script file ("SearchIndex.js") that the page loads. A script, because browsers refuse
// to read a data file beside a page opened from the disk. The text stays in the output's
// code page, like every page of the build; the page that loads it declares the same charset.
//
// The script assigns one object to `TolvaneSearchIndex`, whose members are strings of lines
// ("\n" between lines, "\t" between the fields of a line):
//   c  class names, one per line; a class is known by its line number
//   p  the class page of each class, relative to the output root
//   n  one name per entry (the class or member name), sorted by lower-case name
//   k  the class number of each entry, base 36, "," between them
//   s  the description number of each entry, base 36, "," between them
//   e  one line per entry: kind ("c", "f" or "v"), page file name when it is not the
//      name itself, what the declaration shows before the name (return type, variable type,
//      or for a class its bases), the parameters
//   d  the descriptions (first sentences), each once; line 0 is the empty one
#include <string>

namespace tolvane {

class CWorkSpaceObj;

// The script's bytes for the classes of `ws` in their current order (of classes with the
// same page, the later one's page is the one listed, as it is the one the build writes),
// with the members the workspace's access filters document.
std::string BuildSearchIndexScript(const CWorkSpaceObj& ws, int language);

// The first sentence of a description as the index shows it: tags dropped, entities and
// runs of white space made plain, cut after the first full stop (or ideographic full stop in
// the Chinese code pages) that ends a sentence, and at most `limit` bytes (never inside a
// double-byte character).
std::string FirstSentence(const std::string& text, int language, size_t limit = 160);

} // namespace tolvane
