#pragma once
// Files named below a folder by a list that came from the disk (an output record): such a list
// may have been written by anyone, so a name is used only when it stays below the folder, and
// a file is looked at or removed only when no link lies on the way to it from the folder.
#include <string>
#include <string_view>

#include "platform/PageFile.h"

namespace tolvane {

// "A/B.htm": relative, with no empty, "." or ".." part, and no NUL byte.
bool IsPlainRelativePath(std::string_view path);

// The stamp of the regular file `relative` below `root` (which may itself be a link), with no
// link on the way; false when it is not such a file.
bool StampBelow(const std::string& root, std::string_view relative, FileStamp& stamp);

// Removes the regular file `relative` below `root` when no link lies on the way; false (and
// nothing removed) otherwise.
bool RemoveFileBelow(const std::string& root, std::string_view relative);

// Removes the empty folder `relative` below `root` when no link lies on the way.
bool RemoveEmptyFolderBelow(const std::string& root, std::string_view relative);

} // namespace tolvane
