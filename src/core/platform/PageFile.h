#pragma once
// Writing generated files (pages, chart images) into the documentation tree. A file on disk
// is always either its old complete content or the new one: a changed file is written beside
// itself and renamed over the old one, a new file is written in place (it has no old content
// to protect; one left cut by a killed build differs from the new bytes and is rewritten by
// the next build). A file whose bytes are already the new ones is left alone, so its time
// stamp tells when its content last changed. Links are never followed: a link where a file
// or folder belongs is replaced, its target left as it is.
#include <string>
#include <string_view>

namespace tolvane {

enum class PageWrite { Written, Unchanged, Failed };

// `error` gets a line naming the file and what went wrong when the result is Failed. A
// read-only file whose bytes would change is refused and left as it is.
// `likelyNew` (the folder was made by this build) tries creating the file first, which costs
// a first build nothing over a plain write; the result is the same either way.
PageWrite WritePageFile(const std::string& path, std::string_view bytes, std::string* error,
                        bool likelyNew = false);

// Makes `path` a real folder: an existing folder is kept, a missing one made (also when
// another thread makes it at the same moment), a link in its place removed first. False
// with a message when something else is in the way or the folder cannot be made.
bool MakeRealFolder(const std::string& path, std::string* error);

} // namespace tolvane
