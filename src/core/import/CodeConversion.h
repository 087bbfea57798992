#pragma once
// GB2312 <-> Big5 conversion of HTML pages and their file names, for one file or a
// documentation tree.
#include <string>
#include <vector>

#include "platform/Progress.h"

namespace tolvane {

// What a conversion did, for the front end to show.
struct CConvertReport {
    std::vector<std::string> m_lstConverted; // files whose text was rewritten (old paths)
    struct Rename {
        std::string m_strFrom;
        std::string m_strTo;
    };
    std::vector<Rename> m_lstRenamed;
    struct Note {
        std::string m_strPath;
        std::string m_strWhy; // in words: "the page is read-only", "Big5 name taken by ..."
    };
    std::vector<Note> m_lstFailed;  // pages that could not be read or rewritten
    std::vector<Note> m_lstSkipped; // pages left alone on purpose, and renames not made
    bool m_bCancelled = false;
};

// Whether the file is one the conversion rewrites: extension "htm", "html" or "asp" in
// any letter case.
bool IsConvertiblePage(const std::string& path);

// The character set a page declares ("charset=..." in its head, lower-cased), or an empty
// text when it declares none.
std::string DeclaredCharset(const std::string& page);

// Whether the conversion may read a page that declares `charset` byte by byte: none
// declared, a GB or Big5 name, or the Western single-byte names that the program's own
// chart page carries over Chinese text. A page in UTF-8, UTF-16, Shift_JIS and the like
// would be mangled, and is skipped.
bool IsConvertibleCharset(const std::string& charset);

// Converts the file name of `path` (Big5 to GB when bToGb, else GB to Big5) and moves the
// file to the new name within its folder. An existing file of that name is never
// replaced; when the move fails the old path stays and the report notes the skip. Returns
// the resulting path.
std::string ConvertFileName(const std::string& path, bool bToGb, CConvertReport* pReport = nullptr);

// Rewrites one page in the other code and then converts its name. Returns the resulting
// path. When the text cannot be read or written the file is left as it was and its name
// is converted only if bRenameOnFailure. A read-only page is refused and a page declaring
// another character set is skipped; neither is changed or renamed.
std::string ConvertFileCode(const std::string& path, bool bToGb, CConvertReport& report,
                            bool bRenameOnFailure = false);

// Converts the pages of a documentation folder: those directly inside, then every
// subfolder's pages recursively, except a subfolder named "image2" (any case) directly
// inside `folder`. Entries are taken in name order. Links inside the folder, to pages or to
// folders, are not followed (a page that is a link is reported as skipped); `folder` itself
// may be one. Progress advances once per immediate subfolder.
void ConvertFolderCode(const std::string& folder, bool bToGb, CConvertReport& report,
                       Progress& progress = NoProgress(), const CancelToken* pCancel = nullptr);

// The subfolder part of ConvertFolderCode for every subfolder of `folder`, recursively,
// with no exception for "image2" and no progress.
void ConvertSubfolderCode(const std::string& folder, bool bToGb, CConvertReport& report,
                          const CancelToken* pCancel = nullptr);

} // namespace tolvane
