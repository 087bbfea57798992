#pragma once
// The workspace: every project setting, and the class records of the open project.
// The settings that the project file carries live in CProjectSettings so that a load
// can read into a scratch copy and take it over only when the whole file was read.
#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/Codes.h"
#include "model/Records.h"

namespace tolvane {

// A project file holds 56 values, a few hundred bytes and the names of the open windows;
// even a very long window list stays far below this. Anything larger is not a project file,
// and is refused before it is read into memory.
inline constexpr size_t kMaxProjectFileSize = 16 * 1024 * 1024;

class CArchiveWriter;
class CArchiveReader;

struct CProjectSettings {
    // Values of the project file in file order; "reserved" values are kept and written back.
    std::string m_strReserved1 = "none";
    std::string m_strReserved2;
    std::string m_strReserved3;
    std::string m_strReserved4;
    std::string m_strTitle;
    int m_nReserved6 = 0;
    int m_nReserved7 = 0;
    int m_nReserved8 = 1;
    std::string m_strHelpContentsFile;
    std::string m_strHelpIndexFile;
    std::string m_strHelpCompiledFile;
    std::string m_strHelpProjectFile;
    std::string m_strHelpTitle;
    std::string m_strHelpDefaultFile;
    int m_nComponent = 0;
    int m_nReserved17 = 0;
    int m_nReserved18 = 0;
    std::string m_strReserved19;
    std::string m_strReserved20;
    std::string m_strReserved21;
    int m_nReserved22 = 0;
    int m_nReserved23 = 100;
    int m_nReserved24 = COLOR_BUTTON_FACE;
    int m_nReserved25 = 0;
    int m_bShadow = 0;
    int m_nReserved27 = 0;
    int m_nReserved28 = 1;
    int m_nReserved29 = 102;
    int m_nReserved30 = 1;
    int m_nReserved31 = 0;
    int m_nReserved32 = 1;
    int m_nReserved33 = 1;
    int m_nReserved34 = 0;
    int m_nShadowSize = 3;
    int m_nReserved36 = 600;
    int m_nReserved37 = 4;
    std::string m_strReserved38;
    int m_nReserved39 = 0;
    int m_nLanguage = LANGUAGE_ENG;
    int m_nReserved41 = 102;
    std::string m_strAuthor = "Your Name";
    std::string m_strDepartment;
    std::string m_strEMail;
    std::string m_strURL;
    std::string m_strCompany = "You Company";
    std::string m_strCopyright = "Copyright ?2003.";
    int m_nReserved48 = 0;
    std::string m_strReserved49 = "MY_WND_CLASS_NAME";
    int m_clrBackground = COLOR_WHITE;
    int m_clrBaseClass = COLOR_BUTTON_FACE;
    int m_clrDerivedClass = COLOR_WHITE;
    int m_clrComponentClass = COLOR_COMPONENT;
    std::string m_strDescription;
    int m_nImageType = IMAGE_JPEG;
    std::vector<std::string> m_lstOpenWindows;

    // Writes or reads the values above in file order, then applies the after-read rules.
    void Store(CArchiveWriter& ar) const;
    void Load(CArchiveReader& ar); // throws ArchiveError when the file ends early
    void EmptyHelpStrings();
};

// One persisted value by its member name, for tools that show or change settings.
struct ProjectValueInfo {
    int index;        // position in the file, from 1
    const char* name; // member name ("m_strTitle", "m_nReserved6", ...)
    enum Kind { String, Int, StringList } kind;
    std::string CProjectSettings::*str = nullptr;
    int CProjectSettings::*num = nullptr;
    std::vector<std::string> CProjectSettings::*list = nullptr;
};
const std::vector<ProjectValueInfo>& ProjectValues(); // in file order, 56 entries

class CWorkSpaceObj : public CProjectSettings {
public:
    // Class records of the open project, in scan order until the root list re-sorts them.
    std::vector<std::unique_ptr<CFileObj>> m_lstClasses;
    std::vector<std::string> m_lstRootClasses;
    // What the headers declare outside classes (clang scanner only; not in the project file).
    CApiRecords m_apiRecords;

    // Access filters of a build; not in the project file, they last for one run.
    int m_bDocProtectedFunctions = 1;
    int m_bDocPublicFunctions = 1;
    int m_bDocPrivateFunctions = 1;
    int m_bDocProtectedVariables = 1;
    int m_bDocPublicVariables = 1;
    int m_bDocPrivateVariables = 1;
    // A build also writes the search page; not in the project file either (the front ends
    // keep the choice per project in the settings file).
    int m_bSearchPage = 0;
    // Documentation comments (/** */, ///, @param ...) are read and shown on the pages;
    // kept in the project's options file beside the project file.
    int m_bDocComments = 0;

    int m_bModified = 0;

    // The scanner that made m_lstClasses when it is not the textual one (see CScannerChoice).
    std::string m_strScanner;

    // Hierarchy chart state.
    int m_nChartWidth = 0;
    int m_nChartHeight = 0;
    int m_nBoxWidth = 180;
    int m_nBoxHeight = 20;

    // Also forgets m_apiRecords: both come from one scan.
    void DeleteClasses();
    // First record whose name equals `name` ignoring ASCII letter case; null when none.
    CFileObj* FindClass(const std::string& name) const;
    // True when some record's name equals `name` exactly.
    bool IsProjectClass(const std::string& name) const;
    // The names of m_lstClasses, set by a build for as long as its class list stands still
    // (see CProjectClassIndex), so IsProjectClass need not walk the list for every base.
    const std::unordered_set<std::string>* m_pClassNames = nullptr;

    // The project file. Saving goes through a temporary file, so a failed save leaves the
    // old file intact; a project file that is a symbolic link has the file it points to
    // replaced, and a read-only project file is refused. Saving holds the file's lock.
    // Loading reads the whole file into a scratch copy and takes the values over only when
    // it was read completely; a file of length 0 changes nothing, and a file larger than
    // kMaxProjectFileSize is refused unread. On failure `why` (when given) says what
    // happened, in words.
    bool SaveProjectFile(const std::string& path, std::string* why = nullptr) const;
    bool LoadProjectFile(const std::string& path, std::string* why = nullptr);
    std::string Serialize() const; // the bytes SaveProjectFile writes

    // A read-modify-write of the project file under its lock: the file is read again (so a
    // change another program saved meanwhile is kept), `change` is applied to the values
    // and the file is written. Refused, with nothing changed, when the file is read-only
    // or cannot be read. `change` may throw; the lock is released and nothing is written.
    bool UpdateProjectFile(const std::string& path,
                           const std::function<void(CWorkSpaceObj&)>& change,
                           std::string* why = nullptr);
};

} // namespace tolvane
