/*
 * Describes the project file as a table of member pointers, and Store and Load both walk that
 * table, so the file layout is exactly the table's order. A load reads into a copy of the settings
 * and assigns the copy back only after the whole decode succeeded. A save serializes the settings
 * and writes them atomically under the file's lock. UpdateProjectFile does a load, a caller's
 * change and a write under one lock. The lookup helpers search the scanned class records by name.
 */
#include "model/WorkSpaceObj.h"

#include <cerrno>

#include "model/Archive.h"
#include "model/Messages.h"
#include "platform/FileUtil.h"
#include "platform/Text.h"

namespace tolvane {

namespace {

using S = CProjectSettings;
using K = ProjectValueInfo;

// Str and Num set only the member pointer that matches their kind and leave the other two null, so
// Store and Load dereference only the pointer that the kind selects.
ProjectValueInfo Str(int i, const char* n, std::string S::*m) { return {i, n, K::String, m, nullptr, nullptr}; }
ProjectValueInfo Num(int i, const char* n, int S::*m) { return {i, n, K::Int, nullptr, m, nullptr}; }

// Store and Load use only the order of these entries, not their index field, so inserting,
// removing or reordering an entry changes the file layout and makes existing files misread.
std::vector<ProjectValueInfo> MakeValues() {
    return {
        Str(1, "m_strReserved1", &S::m_strReserved1),
        Str(2, "m_strReserved2", &S::m_strReserved2),
        Str(3, "m_strReserved3", &S::m_strReserved3),
        Str(4, "m_strReserved4", &S::m_strReserved4),
        Str(5, "m_strTitle", &S::m_strTitle),
        Num(6, "m_nReserved6", &S::m_nReserved6),
        Num(7, "m_nReserved7", &S::m_nReserved7),
        Num(8, "m_nReserved8", &S::m_nReserved8),
        Str(9, "m_strHelpContentsFile", &S::m_strHelpContentsFile),
        Str(10, "m_strHelpIndexFile", &S::m_strHelpIndexFile),
        Str(11, "m_strHelpCompiledFile", &S::m_strHelpCompiledFile),
        Str(12, "m_strHelpProjectFile", &S::m_strHelpProjectFile),
        // Written twice; on reading, this second copy is the one kept.
        Str(13, "m_strHelpCompiledFile", &S::m_strHelpCompiledFile),
        Str(14, "m_strHelpTitle", &S::m_strHelpTitle),
        Str(15, "m_strHelpDefaultFile", &S::m_strHelpDefaultFile),
        Num(16, "m_nComponent", &S::m_nComponent),
        Num(17, "m_nReserved17", &S::m_nReserved17),
        Num(18, "m_nReserved18", &S::m_nReserved18),
        Str(19, "m_strReserved19", &S::m_strReserved19),
        Str(20, "m_strReserved20", &S::m_strReserved20),
        Str(21, "m_strReserved21", &S::m_strReserved21),
        Num(22, "m_nReserved22", &S::m_nReserved22),
        Num(23, "m_nReserved23", &S::m_nReserved23),
        Num(24, "m_nReserved24", &S::m_nReserved24),
        Num(25, "m_nReserved25", &S::m_nReserved25),
        Num(26, "m_bShadow", &S::m_bShadow),
        Num(27, "m_nReserved27", &S::m_nReserved27),
        Num(28, "m_nReserved28", &S::m_nReserved28),
        Num(29, "m_nReserved29", &S::m_nReserved29),
        Num(30, "m_nReserved30", &S::m_nReserved30),
        Num(31, "m_nReserved31", &S::m_nReserved31),
        Num(32, "m_nReserved32", &S::m_nReserved32),
        Num(33, "m_nReserved33", &S::m_nReserved33),
        Num(34, "m_nReserved34", &S::m_nReserved34),
        Num(35, "m_nShadowSize", &S::m_nShadowSize),
        Num(36, "m_nReserved36", &S::m_nReserved36),
        Num(37, "m_nReserved37", &S::m_nReserved37),
        Str(38, "m_strReserved38", &S::m_strReserved38),
        Num(39, "m_nReserved39", &S::m_nReserved39),
        Num(40, "m_nLanguage", &S::m_nLanguage),
        Num(41, "m_nReserved41", &S::m_nReserved41),
        Str(42, "m_strAuthor", &S::m_strAuthor),
        Str(43, "m_strDepartment", &S::m_strDepartment),
        Str(44, "m_strEMail", &S::m_strEMail),
        Str(45, "m_strURL", &S::m_strURL),
        Str(46, "m_strCompany", &S::m_strCompany),
        Str(47, "m_strCopyright", &S::m_strCopyright),
        Num(48, "m_nReserved48", &S::m_nReserved48),
        Str(49, "m_strReserved49", &S::m_strReserved49),
        Num(50, "m_clrBackground", &S::m_clrBackground),
        Num(51, "m_clrBaseClass", &S::m_clrBaseClass),
        Num(52, "m_clrDerivedClass", &S::m_clrDerivedClass),
        Num(53, "m_clrComponentClass", &S::m_clrComponentClass),
        Str(54, "m_strDescription", &S::m_strDescription),
        Num(55, "m_nImageType", &S::m_nImageType),
        {56, "m_lstOpenWindows", K::StringList, nullptr, nullptr, &S::m_lstOpenWindows},
    };
}

} // namespace

const std::vector<ProjectValueInfo>& ProjectValues() {
    // The table is built once, on the first call; C++ makes the initialization of a function-local
    // static thread-safe.
    static const std::vector<ProjectValueInfo> values = MakeValues();
    return values;
}

// No tags or counts are written between values, so a reader can only find each value by its
// position in this sequence.
void CProjectSettings::Store(CArchiveWriter& ar) const {
    for (const auto& v : ProjectValues()) {
        switch (v.kind) {
        case K::String:
            ar.WriteString(this->*v.str);
            break;
        case K::Int:
            ar.WriteInt(this->*v.num);
            break;
        case K::StringList:
            ar.WriteStringList(this->*v.list);
            break;
        }
    }
}

// A throw partway through leaves this object half overwritten, which is why LoadProjectFile loads
// into a scratch copy.
void CProjectSettings::Load(CArchiveReader& ar) {
    for (const auto& v : ProjectValues()) {
        switch (v.kind) {
        case K::String:
            this->*v.str = ar.ReadString();
            break;
        case K::Int:
            this->*v.num = ar.ReadInt();
            break;
        case K::StringList:
            this->*v.list = ar.ReadStringList();
            break;
        }
    }
    // A stored language below 1000 is replaced by LANGUAGE_ENG: 0 becomes LANGUAGE_ENG, and 1033
    // is kept.
    if (m_nLanguage < 1000)
        m_nLanguage = LANGUAGE_ENG;
    // A shadow size of 600 resets to 3, while 599 and negative sizes are kept.
    if (m_nShadowSize >= 600)
        m_nShadowSize = 3;
}

// There is a single m_strHelpCompiledFile even though the file writes it twice, so six fields are
// cleared.
void CProjectSettings::EmptyHelpStrings() {
    m_strHelpContentsFile.clear();
    m_strHelpIndexFile.clear();
    m_strHelpCompiledFile.clear();
    m_strHelpProjectFile.clear();
    m_strHelpTitle.clear();
    m_strHelpDefaultFile.clear();
}

void CWorkSpaceObj::DeleteClasses() {
    m_lstClasses.clear();
    m_apiRecords.Clear();
}

CFileObj* CWorkSpaceObj::FindClass(const std::string& name) const {
    // The query is lowercased once; the length comparison rejects most records before a lowercased
    // copy of their name is built.
    std::string lower = ToLowerAscii(name);
    for (const auto& c : m_lstClasses)
        if (c->m_strClassName.size() == lower.size() && ToLowerAscii(c->m_strClassName) == lower)
            return c.get();
    return nullptr;
}

bool CWorkSpaceObj::IsProjectClass(const std::string& name) const {
    // Once a build has set the name set, the lookup is one hash probe; otherwise the list is
    // scanned. Unlike FindClass, both paths compare letter case exactly.
    if (m_pClassNames)
        return m_pClassNames->count(name) > 0;
    for (const auto& c : m_lstClasses)
        if (c->m_strClassName == name)
            return true;
    return false;
}

std::string CWorkSpaceObj::Serialize() const {
    CArchiveWriter ar;
    Store(ar);
    return ar.Bytes();
}

namespace {

// The read-only test comes first, so the reason can name it; errno is read right after the failed
// write, before any other call can change it.
bool WriteProject(const std::string& path, const std::string& bytes, std::string* why) {
    if (IsReadOnlyFile(path)) {
        if (why)
            *why = "cannot write " + path + ": the project file is read-only";
        return false;
    }
    if (WriteFileAtomic(path, bytes, true, LinkAtTarget::WriteTarget))
        return true;
    if (why)
        *why = "cannot write " + path + ": " + ErrorText(errno);
    return false;
}

} // namespace

bool CWorkSpaceObj::SaveProjectFile(const std::string& path, std::string* why) const {
    // The lock lives until the function returns, covering both serialization and the write.
    CFileLock lock(path);
    return WriteProject(path, Serialize(), why);
}

bool CWorkSpaceObj::LoadProjectFile(const std::string& path, std::string* why) {
    auto bytes = ReadFileBytes(path, kMaxProjectFileSize);
    if (!bytes) {
        if (why) {
            // EFBIG is how an oversized file is reported here; 16 MB >> 20 gives the 16 in the
            // message.
            if (errno == EFBIG)
                *why = "the file is larger than " + std::to_string(kMaxProjectFileSize >> 20) +
                       " MB, far more than any project file; it was not read";
            else
                *why = "cannot read the project file: " + ErrorText(errno);
        }
        return false;
    }
    // An empty file succeeds and leaves every setting as it was.
    if (bytes->empty())
        return true;
    // Copying into a CProjectSettings takes only the settings part of this object; class records
    // and build flags are not copied.
    CProjectSettings scratch = *this;
    scratch.m_lstOpenWindows.clear();
    try {
        CArchiveReader ar(*bytes);
        scratch.Load(ar);
    } catch (const ArchiveError&) {
        if (why)
            *why = msg::kInvalidProjectFileText;
        return false;
    }
    // Assigns only the base-class part, so m_lstClasses, the access filters and m_bModified stay
    // as they were.
    static_cast<CProjectSettings&>(*this) = std::move(scratch);
    return true;
}

bool CWorkSpaceObj::UpdateProjectFile(const std::string& path,
                                      const std::function<void(CWorkSpaceObj&)>& change,
                                      std::string* why) {
    // Holding the lock from the read to the write keeps another holder of the same lock from
    // saving in between and having its change overwritten.
    CFileLock lock(path);
    if (IsReadOnlyFile(path)) {
        if (why)
            *why = "cannot write " + path + ": the project file is read-only";
        return false;
    }
    std::string reason;
    // On success this object's settings now match the file; on failure the reason is prefixed with
    // the path.
    if (!LoadProjectFile(path, &reason)) {
        if (why)
            *why = path + ": " + reason;
        return false;
    }
    // If change throws, the exception leaves before WriteProject, but the settings loaded from the
    // file remain in this object.
    change(*this);
    return WriteProject(path, Serialize(), why);
}

} // namespace tolvane
