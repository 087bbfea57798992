#pragma once
// Projects that keep their library's folder tree below "Header Files" (add-folder --tree).
// Such a project is told apart by the folder itself: some file lies in a folder inside it
// (links aside). A flat project has none, so its listing, and every page made from it, stays
// as it was.
#include <string>
#include <vector>

#include "platform/FolderListing.h"

namespace tolvane {

class CFileObj;

// The files of `folder` and of every real folder below it, named by their path relative to
// `folder` ("wx/gtk/button.h"): each folder's entries in listing order, a subfolder's files
// where the subfolder falls in that order. Links below the top are never followed, so the walk
// stays inside the tree. False (errno says why) when `folder` itself cannot be listed; a
// subfolder that cannot be listed adds nothing.
bool ListHeaderTree(const std::string& folder, std::vector<FolderEntry>& files);

// The headers a scan reads: the entries of `folder` for a flat project (folders among them,
// as before), the whole tree for a tree project; `tree` (when given) says which. False (errno)
// as ListFolder.
bool ListHeaderFiles(const std::string& folder, std::vector<FolderEntry>& entries,
                     bool* tree = nullptr);

// Gives the class and its members the header's path in the tree: "Defined in" names it and
// the class page shows the #include line.
void NameHeaderInTree(CFileObj& cls, const std::string& relative);

} // namespace tolvane
