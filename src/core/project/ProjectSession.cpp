/*
 * Keeps the open project's folder and name and runs the project commands against a shared
 * workspace model, leaving window work to a CProjectHost that falls back to a do-nothing host. The
 * folder and name are set by SetProjectPath or NewProject and cleared on close, and they decide
 * IsProjectOpen and the project file path. Each save first collects the host's open window titles
 * into the workspace. Opening saves and closes the current project before loading, then rescans
 * "Header Files/" and reopens the remembered windows. AddFile sorts files by extension into the
 * project's subfolders without following links, and the recent list keeps each path once, newest
 * first.
 */
#include "project/ProjectSession.h"

#include <cerrno>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

#include "diagram/ClassRelations.h"
#include "model/Messages.h"
#include "platform/Encoding.h"
#include "platform/FileUtil.h"
#include "platform/FilesBelow.h"
#include "platform/Profile.h"
#include "platform/Text.h"
#include "scanner/HeaderScanner.h"

namespace tolvane {

namespace {

// One do-nothing host is shared by every session that is given none, so m_pHost is never null.
CProjectHost& DefaultHost() {
    static CProjectHost host;
    return host;
}

// Folder (with its trailing separator) and the file name without the text from its last ".".
void SplitProjectPath(const std::string& path, std::string& dir, std::string& name) {
    dir = FolderOf(path);
    std::string file = FileNameOf(path);
    size_t dot = file.rfind('.');
    // "Shapes.tlx" gives "Shapes". A name without a dot gives an empty name, which through
    // SetProjectPath leaves no project open.
    name = dot == std::string::npos ? std::string() : file.substr(0, dot);
}

const char* const kSourceExtensions[] = {"c", "cc", "cpp", "cxx", "def", "rc", "rc2"};
const char* const kHeaderExtensions[] = {"h", "hpp", "hxx", "inl", "hm"};

} // namespace

// Each Chinese text is converted from UTF-8 to the simplified code page; a failed conversion
// yields an empty description rather than an error.
std::string DefaultProjectDescription(int language) {
    switch (language) {
    case LANGUAGE_CHS:
        return ConvertEncoding("此类库是由我们为开发人员提供的标准参考指南，它不仅包含了类库技术资料，"
                               "还包含了其他的如示例、文档、以及技术文章等资料.",
                               "UTF-8", kCodePageSimplified)
            .value_or(std::string());
    case LANGUAGE_GB5:
        // The wizard keeps this one in the GBK code page as well.
        return ConvertEncoding("此類庫是由我們爲開發人員提供的標準參考指南，它不僅包含了類庫技術資料，"
                               "還包含了其他的如示例、文檔、以及技術文章等資料.",
                               "UTF-8", kCodePageSimplified)
            .value_or(std::string());
    default:
        return "This Library is the essential reference for developers, with more than a "
               "gigabyte of technical programming information, including sample code, "
               "documentation, technical articles";
    }
}

// The name is checked byte by byte, so any non-ASCII byte rejects it.
bool IsValidProjectName(const std::string& name) {
    if (name.empty())
        return false;
    for (char c : name) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                  c == '_';
        if (!ok)
            return false;
    }
    return true;
}

CProjectSession::CProjectSession(CWorkSpaceObj& ws, CProjectHost* host)
    : m_ws(ws), m_pHost(host ? host : &DefaultHost()) {}

void CProjectSession::SetHost(CProjectHost* host) { m_pHost = host ? host : &DefaultHost(); }

// Compares folder and name case-insensitively after trimming, so "/P/shapes.tlx" names the same
// project as "/p/Shapes.tlx"; true means a different project.
bool CProjectSession::IsOtherProject(const std::string& path) const {
    std::string dir, name;
    SplitProjectPath(path, dir, name);
    // Without a "." the whole file name counts as the name here.
    if (FileNameOf(path).find('.') == std::string::npos)
        name = FileNameOf(path);
    return ToLowerAscii(Trim(dir)) != ToLowerAscii(Trim(m_strProjectDir)) ||
           ToLowerAscii(Trim(name)) != ToLowerAscii(Trim(m_strProjectName));
}

void CProjectSession::SetProjectPath(const std::string& path) {
    // The path is made absolute first, so the stored folder never depends on a later directory
    // change. The change itself happens only when the desktop flag is set, and its failure is
    // ignored.
    SplitProjectPath(AbsolutePath(path), m_strProjectDir, m_strProjectName);
    if (m_bChangeCurrentDirectory && !m_strProjectDir.empty())
        (void)::chdir(m_strProjectDir.c_str());
}

bool CProjectSession::CreateProjectFolders() {
    if (m_strProjectDir.empty())
        return false;
    // CreateFolders gets the folder without its trailing separator. Each subfolder is still
    // attempted after a failure, because ok is evaluated last, and the result is false if any step
    // failed.
    std::string dir = m_strProjectDir.substr(0, m_strProjectDir.size() - 1);
    bool ok = CreateFolders(dir);
    for (const char* sub : {"Header Files", "Source Code", "Output_Chs", "Output_GB5", "Output_Eng"})
        ok = CreateFolder(m_strProjectDir + sub) && ok;
    return ok;
}

namespace {

// Makes the folders of `below` ("a/b/") inside `root`, never through a link.
bool MakeFoldersBelow(const std::string& root, const std::string& below) {
    // below must be non-empty, since back() is read. It must end in "/" and, without that
    // separator, be accepted by IsPlainRelativePath.
    if (below.back() != '/' || !IsPlainRelativePath(std::string_view(below).substr(0, below.size() - 1)))
        return false;
    std::string at = root;
    size_t start = 0;
    // Walks one component at a time: for "a/b/" it checks root+"a", then root+"a/b". Each missing
    // one is made, and any existing entry that is not a real folder is refused.
    for (size_t slash; (slash = below.find('/', start)) != std::string::npos; start = slash + 1) {
        at += below.substr(start, slash - start);
        // Without the trailing "/": with it, lstat would follow a link.
        struct stat st {};
        if (::lstat(at.c_str(), &st) != 0) {
            if (!CreateFolder(at))
                return false;
        } else if (!S_ISDIR(st.st_mode)) {
            return false;
        }
        at += '/';
    }
    return true;
}

} // namespace

AddFileResult CProjectSession::AddFile(const std::string& path, const std::string& below) {
    std::string fileName = FileNameOf(path);
    size_t dot = fileName.rfind('.');
    // The extension is compared lower-cased, so "X.CPP" goes to "Source Code/" and "x.H" to
    // "Header Files/". A file with no dot or with another extension is refused before anything is
    // created.
    std::string ext = dot == std::string::npos ? std::string() : ToLowerAscii(fileName.substr(dot + 1));
    const char* folder = nullptr;
    for (const char* e : kSourceExtensions)
        if (ext == e)
            folder = "Source Code/";
    for (const char* e : kHeaderExtensions)
        if (ext == e)
            folder = "Header Files/";
    if (!folder)
        return AddFileResult::NotProjectFile;
    // A project checked out without its empty folders gets them back here.
    CreateFolder(m_strProjectDir + folder);
    if (!below.empty() && !MakeFoldersBelow(m_strProjectDir + folder, below))
        return AddFileResult::Failed;
    std::string target = m_strProjectDir + folder + below + fileName;
    // A link at the target counts as a file there, even one that leads nowhere: the copy
    // must never follow it out of the project.
    if (EntryExists(target)) {
        // The project's own copy offered again: copying it onto itself would empty it.
        if (IsSameFile(path, target))
            return AddFileResult::Kept;
        std::string text = FormatMessage(msg::kOverwriteFileText, below + fileName);
        // The host's No keeps the existing file; the default host always answers No.
        if (!m_pHost->AskYesNo(msg::kOverwriteFile, text)) {
            // Only a copy with the same bytes stands for the file offered; anything else
            // would let one header quietly take the place of another of the same name.
            // A link at the target is never read through.
            struct stat st {};
            if (::lstat(target.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
                return AddFileResult::NotCopied;
            auto offered = ReadFileBytes(path);
            auto kept = ReadFileBytes(target);
            // If either file cannot be read, the offered file counts as different.
            return offered && kept && *offered == *kept ? AddFileResult::Kept
                                                        : AddFileResult::NotCopied;
        }
        // Replaced through a temporary file: a link at the target is replaced, never
        // written through, and a failed copy leaves the old file.
        auto bytes = ReadFileBytes(path);
        return bytes && WriteFileAtomic(target, *bytes) ? AddFileResult::Overwritten
                                                        : AddFileResult::Failed;
    }
    // A new name is copied directly; only an existing target goes through the atomic replace
    // above.
    return CopyFileBytes(path, target) ? AddFileResult::Copied : AddFileResult::Failed;
}

bool CProjectSession::AddFileToProject(const std::string& path) {
    // Copied, NotProjectFile and Failed all give true here; only the three outcomes for a name
    // already present give false.
    AddFileResult r = AddFile(path);
    return r != AddFileResult::Overwritten && r != AddFileResult::Kept &&
           r != AddFileResult::NotCopied;
}

// Removes the first match and puts the path at index 0, so the list holds it once, most recent
// first.
void CProjectSession::MoveRecentToFront(const std::string& path) {
    RemoveRecent(path);
    m_lstRecentProjects.insert(m_lstRecentProjects.begin(), path);
}

void CProjectSession::RemoveRecent(const std::string& path) {
    for (auto it = m_lstRecentProjects.begin(); it != m_lstRecentProjects.end(); ++it)
        if (*it == path) {
            m_lstRecentProjects.erase(it);
            return;
        }
}

// Splits the stored value on ";" and skips pieces already listed. The empty piece after
// SaveRecentProjects' final ";" is dropped, so "a;b;" loads as a, b.
void CProjectSession::LoadRecentProjects(const CProfile& profile) {
    auto value = profile.GetString(AppSection(), "RecentProjects");
    if (!value)
        return;
    auto add = [this](const std::string& piece) {
        for (const auto& e : m_lstRecentProjects)
            if (e == piece)
                return;
        m_lstRecentProjects.push_back(piece);
    };
    size_t start = 0;
    for (;;) {
        size_t semi = value->find(';', start);
        if (semi == std::string::npos) {
            if (start < value->size())
                add(value->substr(start));
            break;
        }
        add(value->substr(start, semi - start));
        start = semi + 1;
    }
}

// Each path is followed by ";", the separator LoadRecentProjects splits on.
bool CProjectSession::SaveRecentProjects(CProfile& profile) const {
    std::string value;
    for (const auto& p : m_lstRecentProjects)
        value += p + ";";
    return profile.WriteString(AppSection(), "RecentProjects", value);
}

std::string HeaderFolderError(const std::string& folder, int error) {
    return "cannot list the folder " + folder + ": " + ErrorText(error);
}

void CProjectSession::UpdateProjectViews() {
    // Clears the old classes and the previous scan's findings before scanning, so a closed project
    // leaves empty lists; the host refreshes its views in both cases.
    m_ws.DeleteClasses();
    m_lstUnreadableHeaders.clear();
    m_strHeaderFolderError.clear();
    if (IsProjectOpen()) {
        const std::string folder = m_strProjectDir + "Header Files";
        // errno is read right after the scan fails, before any other call can change it.
        if (!ScanHeaderFolder(m_ws, folder, m_pHost->ScanProgress(), &m_lstUnreadableHeaders))
            m_strHeaderFolderError = HeaderFolderError(folder, errno);
    }
    m_pHost->RefreshProjectViews();
}

bool CProjectSession::OpenProject(const std::string& pathIn) {
    // Returns true on every path; the outcome is kept in m_bLastOpenFailed and m_strLastOpenError
    // for callers such as OpenProjectForTool.
    m_bLastOpenFailed = false;
    std::string path = AbsolutePath(pathIn);
    if (!FileExists(path)) {
        RemoveRecent(path);
        m_bLastOpenFailed = true;
        return true;
    }
    // Documents are saved, and the current project is written with its window list, before
    // anything is cleared, so switching projects loses neither.
    m_pHost->SaveAllDocuments();
    if (IsProjectOpen()) {
        m_pHost->CollectOpenWindowTitles(m_ws.m_lstOpenWindows);
        m_ws.SaveProjectFile(ProjectFilePath());
    }
    m_ws.DeleteClasses();
    m_ws.EmptyHelpStrings();
    m_pHost->CloseAllDocuments();
    m_strLastOpenError.clear();
    // A refused file is taken off the recent list, and the host shows the loader's own message.
    if (!m_ws.LoadProjectFile(path, &m_strLastOpenError)) {
        RemoveRecent(path);
        m_bLastOpenFailed = true;
        // A file that could not be read at all is said as such, not called invalid.
        m_pHost->ShowMessage(msg::kInvalidProjectFile, m_strLastOpenError);
        return true;
    }
    // The path is recorded before the rescan, since UpdateProjectViews reads m_strProjectDir and
    // IsProjectOpen.
    SetProjectPath(path);
    MoveRecentToFront(path);
    UpdateProjectViews();
    m_pHost->ShowProjectExplorer(true);
    ReopenRememberedWindows();
    return true;
}

void CProjectSession::ReopenRememberedWindows() {
    // Only titles ending in .h, .cpp, .txt or .htm, in any letter case, are reopened.
    for (const auto& title : m_ws.m_lstOpenWindows) {
        std::string lower = ToLowerAscii(title);
        if (!(EndsWith(lower, ".h") || EndsWith(lower, ".cpp") || EndsWith(lower, ".txt") ||
              EndsWith(lower, ".htm")))
            continue;
        // A title is a file name; it never leads out of the project folder.
        if (title.find('/') != std::string::npos || title == "." || title == "..")
            continue;
        std::string found;
        // Looks in "Header Files/", then "Source Code/", then the project folder itself; the first
        // file found wins.
        for (const char* folder : {"Header Files/", "Source Code/", ""}) {
            std::string candidate = m_strProjectDir + folder + title;
            if (FileExists(candidate)) {
                found = candidate;
                break;
            }
        }
        if (found.empty() || !m_pHost->OpenDocument(found))
            // The message names the file: several may be missing at one opening.
            m_pHost->ShowMessage(msg::kFileMissing,
                                 std::string(msg::kFileMissingText) + "\n" + title);
    }
}

bool CProjectSession::SaveProject() {
    if (!IsProjectOpen())
        return false;
    m_pHost->CollectOpenWindowTitles(m_ws.m_lstOpenWindows);
    // The project moves to the front of the recent list even when the save fails.
    bool ok = m_ws.SaveProjectFile(ProjectFilePath());
    MoveRecentToFront(ProjectFilePath());
    return ok;
}

bool CProjectSession::SaveAll() {
    m_pHost->SaveAllDocuments();
    return SaveProject();
}

// Saves first, while the folder and name still give the file path. Clearing them afterwards makes
// the final UpdateProjectViews scan nothing and refresh empty views.
void CProjectSession::CloseProject() {
    if (IsProjectOpen()) {
        m_pHost->CollectOpenWindowTitles(m_ws.m_lstOpenWindows);
        m_ws.SaveProjectFile(ProjectFilePath());
        MoveRecentToFront(ProjectFilePath());
    }
    m_ws.DeleteClasses();
    m_pHost->CloseAllDocuments();
    m_strProjectName.clear();
    m_strProjectDir.clear();
    UpdateProjectViews();
}

void CProjectSession::CloseCurrentProject() {
    if (IsProjectOpen()) {
        m_pHost->CollectOpenWindowTitles(m_ws.m_lstOpenWindows);
        m_ws.SaveProjectFile(ProjectFilePath());
        MoveRecentToFront(ProjectFilePath());
    }
    // Differs from CloseProject only in also emptying the help strings.
    m_ws.EmptyHelpStrings();
    m_ws.DeleteClasses();
    m_pHost->CloseAllDocuments();
    m_strProjectName.clear();
    m_strProjectDir.clear();
    UpdateProjectViews();
}

bool CProjectSession::NewProject(const NewProjectValues& v, std::string* error) {
    // The current project is saved and closed first, so the workspace fields set below start from
    // a closed state.
    CloseCurrentProject();
    std::string location = AbsolutePath(v.location);
    // The project folder is a new subfolder named after the project: location "/w" and name
    // "Shapes" give "/w/Shapes/" and, through ProjectFilePath, "/w/Shapes/Shapes.tlx".
    m_strProjectDir = EnsureTrailingSlash(location) + v.name + "/";
    m_strProjectName = v.name;
    m_nWizardValue = v.nTemplate;
    m_ws.m_nLanguage = v.language;
    m_ws.m_strTitle = v.title;
    m_ws.m_nComponent = v.component;
    m_ws.m_strDescription = v.description;
    m_ws.m_strAuthor = v.author;
    m_ws.m_strDepartment = v.department;
    m_ws.m_strCompany = v.company;
    m_ws.m_strEMail = v.email;
    m_ws.m_strURL = v.url;
    m_ws.m_strCopyright = v.copyright;
    bool ok = CreateProjectFolders();
    std::string why;
    if (!ok) {
        // errno is read straight after CreateProjectFolders fails.
        why = "cannot create the project folder " + m_strProjectDir + ": " + ErrorText(errno);
    } else {
        m_lstNewNotCopied.clear();
        // Only NotCopied files are listed; files refused for their extension or that failed to
        // copy are not recorded.
        for (const auto& f : v.files)
            if (AddFile(f) == AddFileResult::NotCopied)
                m_lstNewNotCopied.push_back(f);
        m_pHost->CollectOpenWindowTitles(m_ws.m_lstOpenWindows);
        ok = m_ws.SaveProjectFile(ProjectFilePath(), &why);
    }
    if (ok) {
        m_pHost->SetWindowTitle(m_strProjectName + " - Visual Tolvane");
        MoveRecentToFront(ProjectFilePath());
    } else {
        // A project that could not be made is not open, and no dead path goes into the
        // recent list.
        if (error)
            *error = why;
        m_strProjectName.clear();
        m_strProjectDir.clear();
    }
    UpdateProjectViews();
    return ok;
}

bool OpenProjectForTool(CWorkSpaceObj& ws, CProjectSession& session, const std::string& tlxPath,
                        std::string& error, Progress& progress) {
    std::string path = AbsolutePath(tlxPath);
    if (!FileExists(path)) {
        error = "no project file at " + tlxPath;
        return false;
    }
    // The session must drive this same workspace, since the open loads into session.m_ws while the
    // class ordering below runs on ws.
    if (&session.m_ws != &ws) {
        error = "internal error: session and workspace differ";
        return false;
    }
    // Scan progress goes to the caller's display while the project opens.
    struct ToolHost : CProjectHost {
        Progress& progress;
        explicit ToolHost(Progress& p) : progress(p) {}
        Progress& ScanProgress() override { return progress; }
    } host(progress);
    // ToolHost keeps every default (no windows, every question answered No) except the progress
    // display. It lives on this stack frame, so the previous host is put back before returning.
    CProjectHost* previous = &session.Host();
    session.SetHost(&host);
    session.OpenProject(path);
    session.SetHost(previous);
    if (session.LastOpenFailed()) {
        // A missing file was ruled out above, so an empty error here means a refusal without
        // words, and it gets the generic invalid-file text.
        error = session.LastOpenError().empty() ? std::string(msg::kInvalidProjectFileText)
                                                : session.LastOpenError();
        return false;
    }
    // The desktop program's class tree orders the classes once when it is filled.
    BuildRootList(ws);
    return true;
}

} // namespace tolvane
