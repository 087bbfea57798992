#pragma once
// Comments from the headers and the project's own texts (title, description, company, home
// page, e-mail) go into the pages as text the author wrote, not as markup: "returns a < b"
// must read so in a browser, and a <script> in a comment must not run when a page is opened.
// A few formatting tags an author may write on purpose pass through as written.
#include <string>
#include <string_view>

namespace tolvane {

// The text with "<", ">" and "&" as entities, except these tags, which stay as written:
// b i u em strong code tt pre br p ul ol li (opening without attributes, closing, "<br/>"),
// in any letter case, and <a href="TARGET"> (quoted or not) with a target that
// IsSafeLinkTarget takes, and </a>. A text without "<", ">" and "&" comes out unchanged.
std::string AuthoredHtml(std::string_view text);

// True for an http, https or mailto address and for a relative one (no scheme), judged as a
// browser reads it (tabs and line breaks dropped, leading blanks and control characters
// skipped). `asAttribute` says the target stands in an attribute as written, where entities
// would be read: then an "&" other than "&amp;" makes it unsafe.
bool IsSafeLinkTarget(std::string_view target, bool asAttribute = false);

// The length of a tag at `start` (which holds "<") that AuthoredHtml keeps as written; 0 when
// it would be shown as text.
size_t AllowedTagLength(std::string_view text, size_t start);

} // namespace tolvane
