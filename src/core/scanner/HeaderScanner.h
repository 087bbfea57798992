#pragma once
// The header scanner: a line-oriented reader (not a C++ parser) that turns header files
// into class records with their members. Whatever does not fit its rules is skipped.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/Records.h"
#include "model/WorkSpaceObj.h"
#include "platform/Progress.h"

namespace tolvane {

class CLineReader;
class CDocCommentIndex;

// Scans every entry of `folder` in name order (see FolderListing.h); the progress display
// gets the label "Reading project file..." and one step per entry. Files that cannot be read
// add nothing; their paths go to `unreadable` when given (folders are not files to read).
// False, with errno saying why and nothing added, when the folder exists but cannot be
// listed: an unreadable folder is not an empty one. A missing folder adds nothing.
bool ScanHeaderFolder(CWorkSpaceObj& ws, const std::string& folder,
                      Progress& progress = NoProgress(),
                      std::vector<std::string>* unreadable = nullptr);

// Appends one record per class declaration of the file, in file order. A file that cannot
// be read adds nothing. Always true. With the workspace's m_bDocComments set, every record
// also gets its documentation comment.
bool ScanHeaderFile(CWorkSpaceObj& ws, const std::string& path);
// The same over text already in memory; `path` only names the header and source files.
void ScanHeaderText(CWorkSpaceObj& ws, const std::string& path, std::string_view text);

// The building blocks, exposed for tests.
// status: 0 while lines remain, -1 at the end of the file. The line returned is a view into
// the file's text or into `scratch`, valid until the next call; `found` gets its
// chars::Classify mask.
std::string_view ReadCodeLine(CLineReader& file, int& status, std::string& comments,
                              std::string& scratch, uint32_t& found);
std::string ReadCodeLine(CLineReader& file, int& status, std::string& comments);
void StripClassLineComments(CLineReader& file, std::string& line);
void ReadClassHead(CLineReader& file, std::string& head, std::string& comments);
CFileObj* CreateClassRecord(CWorkSpaceObj& ws, const std::string& head, const std::string& path,
                            const std::string& comments);
std::string SplitBaseList(std::string_view text, StringList& list);

// The declaration returned is a view into the file's text, `buffer` or `scratch` (storage
// reused from call to call); `found` gets its chars::Classify mask.
std::string_view ReadMember(CLineReader& file, int& status, int& depth, std::string& comments,
                            std::string& buffer, std::string& scratch, uint32_t& found);
// With `docs`, each member gets the documentation comment that stands with it; `base` is the
// offset of the reader's text in the text the index was made of.
void ReadClassBody(CLineReader& file, CFileObj* record, const CDocCommentIndex* docs = nullptr,
                   size_t base = 0);
// `found`: a chars::Classify mask of `decl` (or of a text holding it); the searches for
// characters it lacks are skipped.
void AddVariable(CFileObj* record, std::string_view decl, int access, std::string_view comment,
                 uint32_t found);
void AddFunction(CFileObj* record, std::string_view decl, int access, std::string_view comment,
                 uint32_t found);
void SplitParameters(std::string_view text, StringList& list);
// Every "//", then every "/*", then every "*/" of a collected comment becomes one blank; a
// "//" right after "http:", "https:" or "ftp:" and before a non-blank stays (an address).
void ReplaceCommentMarkers(std::string& comments);

// For scanners that find declarations by other means and record them by these rules.
// The part of a member declaration its record is made from: cut before the first single ":"
// (a "::" does not cut), trailing const, override, final and noexcept removed.
std::string_view MemberDeclarationCore(std::string_view decl);
// One declaration of a class body read as the body loop reads it: an access label switches
// `access`, a preprocessor line is skipped, a variable or function gets its record.
void AddMemberDeclaration(CFileObj* record, std::string_view decl, int& access,
                          std::string_view comments);

} // namespace tolvane
