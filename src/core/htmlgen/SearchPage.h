#pragma once
// The search page: "Search.htm" beside "Index.htm", which finds any class or member page by
// name (and by the words of its description) as the user types, from the index script of
// SearchIndex.h (the names first, the declarations and descriptions after the first results
// are shown). Plain HTML, CSS and JavaScript, in the output's code page; it works from the
// disk, without a server or a network. "Search.htm?q=TEXT" opens with TEXT searched.
#include <string>

namespace tolvane {

inline constexpr const char* kSearchPageName = "Search.htm";
inline constexpr const char* kSearchIndexName = "SearchIndex.js";
inline constexpr const char* kSearchDetailsName = "SearchDetails.js";

// The page's bytes in the language's form (English, Simplified or Traditional Chinese).
// Throws std::runtime_error when a fixed text does not fit the code page.
std::string BuildSearchPage(int language);

// `indexPage` (an index page's bytes) with one search box at the top of its body, which opens
// the search page with the typed text.
std::string AddSearchBox(const std::string& indexPage, int language);

// True when `bytes` are a search page this program wrote (so a build may remove it).
bool IsOwnSearchPage(const std::string& bytes);
// The same for either index script.
bool IsOwnSearchIndex(const std::string& bytes);

} // namespace tolvane
