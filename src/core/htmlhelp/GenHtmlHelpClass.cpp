#include "htmlhelp/GenHtmlHelpClass.h"

#include <stdexcept>
#include <sys/stat.h>

#include "htmlgen/SearchPage.h"
#include "model/WorkSpaceObj.h"
#include "platform/Encoding.h"
#include "platform/FileUtil.h"
#include "platform/Text.h"

namespace tolvane {

namespace {

constexpr const char* kChartPage = "Hierarchy_Chart.htm";
// NAME_MAX of the file systems Linux writes to.
constexpr size_t kMaxFileNameBytes = 255;

// A page of the root that the contents and the index list. The build's search page is in the
// help file (Index.htm links to it) but no topic: the help viewer's own index searches.
bool IsRootTopic(const std::string& root, const std::string& file) {
    const std::string name = FileNameOf(file);
    return name != kChartPage && !(name == kSearchPageName && FileExists(root + kSearchIndexName));
}

constexpr const char* kSitemapHeader = "<!DOCTYPE HTML PUBLIC \"-//IETF//DTD HTML//EN\">\n"
                                       "<HTML>\n"
                                       "<HEAD>\n"
                                       "<meta name=\"GENERATOR\" content=\"Microsoft&reg; HTML "
                                       "Help Workshop 4.1\">\n"
                                       "<!-- Sitemap 1.0 -->\n"
                                       "</HEAD><BODY>\n";

// A temporary file left by a build that was killed while replacing a page is no part of
// the documentation.
bool IsLeftoverTemporary(const std::string& name) {
    return name.rfind(".tolvane-", 0) == 0;
}

// Files (as full paths) and subfolders (full paths ending in "/") of a folder, in name order.
// Only what lies inside the tree is listed: a link, to a file or to a folder, may lead
// anywhere (a private file packed into a help file that gets shipped), so none is followed.
std::vector<std::string> FilesOf(const std::string& folder) {
    std::vector<std::string> files;
    for (const auto& entry : ListFolder(folder))
        if (!entry.isFolder && !entry.isLink && !IsLeftoverTemporary(entry.name))
            files.push_back(JoinPath(folder, entry.name));
    return files;
}

std::vector<std::string> SubfoldersOf(const std::string& folder) {
    std::vector<std::string> folders;
    for (const auto& entry : ListFolder(folder))
        if (entry.isFolder && !entry.isLink)
            folders.push_back(JoinPath(folder, entry.name) + "/");
    return folders;
}

std::string FolderName(const std::string& folder) {
    std::string trimmed = folder;
    if (!trimmed.empty() && trimmed.back() == '/')
        trimmed.pop_back();
    return FileNameOf(trimmed);
}

// A name without a dot has no extension, and its base name is the whole name.
std::string ExtensionOf(const std::string& fileName) {
    size_t dot = fileName.rfind('.');
    return dot == std::string::npos ? std::string() : fileName.substr(dot + 1);
}

std::string BaseNameOf(const std::string& fileName) {
    size_t dot = fileName.rfind('.');
    return dot == std::string::npos ? fileName : fileName.substr(0, dot);
}

bool IsPage(const std::string& path) {
    std::string ext = ToLowerAscii(ExtensionOf(FileNameOf(path)));
    return ext == "htm" || ext == "html";
}

// "_private" style folders and "images" hold support files, not topics.
bool IsTopicFolder(const std::string& folder) {
    std::string name = FolderName(folder);
    return !StartsWith(name, "_") && name != "images";
}

std::string Tabs(int n) {
    return std::string(static_cast<size_t>(n), '\t');
}

} // namespace

std::string HelpLanguageFolder(int language) {
    return std::string(OutputFolderForLanguage(language)) + "/";
}

CGenHtmlHelpClass::CGenHtmlHelpClass(const CWorkSpaceObj& ws, std::string projectDir)
    : m_ws(ws), m_strProjectDir(EnsureTrailingSlash(projectDir)) {}

std::string CGenHtmlHelpClass::HelpBase() const {
    return m_strProjectDir + HelpLanguageFolder(m_ws.m_nLanguage);
}

std::string CGenHtmlHelpClass::PageRoot() const {
    return HelpBase() + "Htmls/";
}

std::string CGenHtmlHelpClass::Relative(const std::string& path) const {
    std::string base = HelpBase();
    return StartsWith(path, base) ? path.substr(base.size()) : path;
}

std::string CGenHtmlHelpClass::ProjectFileText() const {
    std::string out;
    out += "[OPTIONS]\n";
    out += "Compatibility=1.1\n";
    out += "Compiled file=" + m_strHelpCompiledFile + "\n";
    out += "Contents file=" + m_strHelpContentsFile + "\n";
    out += "Default topic=Htmls/" + m_strHelpDefaultFile + "\n";
    out += "Display compile progress=No\n";
    out += "Index file=" + m_strHelpIndexFile + "\n";
    if (m_ws.m_nLanguage == LANGUAGE_CHS || m_ws.m_nLanguage == LANGUAGE_GB5) {
        // The compiler reads the language name in GB2312 for both Chinese forms.
        auto chinese = ConvertEncoding("中文(中国)", "UTF-8", "GB2312");
        if (!chinese)
            throw std::runtime_error("cannot encode the help language name in GB2312");
        out += "Language=0x804 " + *chinese + "\n";
    } else {
        out += "Language=0x409 English (United States)\n";
    }
    out += "Title=" + m_strHelpTitle + "\n";
    out += "\n\n";
    out += "[FILES]\n";
    std::vector<std::string> files;
    CollectFiles(files);
    for (const auto& f : files)
        out += f + "\n";
    return out;
}

void CGenHtmlHelpClass::CollectFiles(std::vector<std::string>& files) const {
    std::string root = PageRoot();
    for (const auto& f : FilesOf(root))
        if (FileNameOf(f) != kChartPage)
            files.push_back(Relative(f));
    // Every folder below the root, each folder's files before its subfolders.
    auto walk = [&](auto& self, const std::string& folder) -> void {
        for (const auto& sub : SubfoldersOf(folder)) {
            for (const auto& f : FilesOf(sub))
                files.push_back(Relative(f));
            self(self, sub);
        }
    };
    walk(walk, root);
}

std::string CGenHtmlHelpClass::ContentsFileText() const {
    std::string out = kSitemapHeader;
    out += "<OBJECT type=\"text/site properties\">\n"
           "\t<param name=\"Window Styles\" value=\"0x800025\">\n"
           "\t<param name=\"ImageType\" value=\"Folder\">\n"
           "</OBJECT>\n";

    out += "<UL>\n\t<UL>\n";
    out += Tabs(1) + "<LI> <OBJECT type=\"text/sitemap\">\n";
    out += Tabs(2) + "<param name=\"Name\" value=\"" + HtmlEscape(m_strHelpTitle) + "\">\n";
    out += Tabs(2) + "</OBJECT>\n";
    out += Tabs(1) + "<UL>\n";
    std::string a = Tabs(2), e = Tabs(2);

    std::string root = PageRoot();
    for (const auto& f : FilesOf(root))
        if (IsRootTopic(root, f) && IsPage(f))
            AppendPageEntry(out, e, f, false);
    out += a + "</UL>\n";

    for (const auto& sub : SubfoldersOf(root)) {
        if (!IsTopicFolder(sub))
            continue;
        a = Tabs(2);
        e = Tabs(3);
        AppendFolderEntry(out, e, sub);
        out += a + "<UL>\n";
        a += '\t';
        e += '\t';
        for (const auto& f : FilesOf(sub))
            if (IsPage(f))
                AppendPageEntry(out, e, f, false);
        ContentsNestedFolders(out, sub, a, e);
        out += a + "</UL>\n";
    }
    out += "\t</UL>\n</UL>\n";
    out += "</BODY></HTML>\n";
    return out;
}

// A folder node has a name but no page of its own.
void CGenHtmlHelpClass::AppendFolderEntry(std::string& out, const std::string& e,
                                          const std::string& folder) const {
    out += e + "<LI> <OBJECT type=\"text/sitemap\">\n";
    out += e + "\t<param name=\"Name\" value=\"" + HtmlEscape(FolderName(folder)) + "\">\n";
    out += e + "\t</OBJECT>\n";
}

void CGenHtmlHelpClass::AppendPageEntry(std::string& out, const std::string& e,
                                        const std::string& file, bool blank) const {
    out += e + (blank ? " " : "") + "<LI> <OBJECT type=\"text/sitemap\">\n";
    out +=
        e + "\t<param name=\"Name\" value=\"" + HtmlEscape(BaseNameOf(FileNameOf(file))) + "\">\n";
    out += e + "\t<param name=\"Local\" value=\"" + HtmlEscape(Relative(file)) + "\">\n";
    out += e + "\t</OBJECT>\n";
}

// The indentation keeps growing from one sibling to the next: only the nesting of the UL
// elements carries meaning for the compiler, so the historical layout is kept as it is.
void CGenHtmlHelpClass::ContentsNestedFolders(std::string& out, const std::string& folder,
                                              std::string a, std::string e) const {
    a += '\t';
    e += '\t';
    for (const auto& sub : SubfoldersOf(folder)) {
        if (!IsTopicFolder(sub))
            continue;
        AppendFolderEntry(out, e, sub);
        out += a + "<UL>\n";
        a += '\t';
        e += '\t';
        // Pages of nested folders carry one blank before <LI>.
        for (const auto& f : FilesOf(sub))
            if (IsPage(f))
                AppendPageEntry(out, e, f, true);
        out += a + "</UL>\n";
        if (!SubfoldersOf(sub).empty()) {
            a += '\t';
            e += '\t';
            ContentsNestedFolders(out, sub, a, e);
        }
    }
}

std::string CGenHtmlHelpClass::IndexFileText() const {
    std::string out = kSitemapHeader;
    out += "<UL>\n";
    std::string root = PageRoot();
    for (const auto& f : FilesOf(root))
        if (IsRootTopic(root, f) && IsPage(f))
            AppendPageEntry(out, "\t", f, false);
    for (const auto& sub : SubfoldersOf(root))
        if (IsTopicFolder(sub))
            IndexFolder(out, sub);
    out += "</UL>\n</BODY></HTML>\n";
    return out;
}

void CGenHtmlHelpClass::IndexFolder(std::string& out, const std::string& folder) const {
    for (const auto& f : FilesOf(folder))
        if (IsPage(f))
            AppendPageEntry(out, "\t", f, false);
    for (const auto& sub : SubfoldersOf(folder))
        if (IsTopicFolder(sub))
            IndexFolder(out, sub);
}

std::string HelpFileNameProblem(const std::string& what, const std::string& name) {
    // A name no file system can hold would be stored with the project, and every later run
    // would fail on it.
    if (name.size() > kMaxFileNameBytes)
        return "The " + what + " is too long: a file name holds at most " +
               std::to_string(kMaxFileNameBytes) + " bytes, this one has " +
               std::to_string(name.size()) + ".";
    if (name.find('\0') != std::string::npos)
        return "The " + what + " cannot contain a NUL byte.";
    if (name.find_first_of("/\\") == std::string::npos && name != "." && name != "..")
        return std::string();
    return "The " + what + " \"" + name +
           "\" must be a plain file name, without a folder, \"..\" or an absolute path: the "
           "help files are written only into the documentation's language folder.";
}

std::string HelpFileNamesProblem(const std::string& contents, const std::string& index,
                                 const std::string& project, const std::string& compiled) {
    std::string why = HelpFileNameProblem("contents file name", contents);
    if (why.empty())
        why = HelpFileNameProblem("index file name", index);
    if (why.empty())
        why = HelpFileNameProblem("project file name", project);
    if (why.empty())
        why = HelpFileNameProblem("compiled file name", compiled);
    return why;
}

void CGenHtmlHelpClass::CheckTarget(const std::string& path, const char* what) const {
    std::string base = HelpBase();
    if (StartsWith(path, base))
        if (std::string why = HelpFileNameProblem(what, path.substr(base.size())); !why.empty())
            throw std::runtime_error(why);
}

bool CGenHtmlHelpClass::WriteProjectFile(const std::string& path) const {
    CheckTarget(path, "project file name");
    // The compiler writes the compiled file by the name given here.
    if (std::string why = HelpFileNameProblem("compiled file name", m_strHelpCompiledFile);
        !why.empty())
        throw std::runtime_error(why);
    return WriteFileAtomic(path, ProjectFileText());
}

bool CGenHtmlHelpClass::WriteContentsFile(const std::string& path) const {
    CheckTarget(path, "contents file name");
    return WriteFileAtomic(path, ContentsFileText());
}

bool CGenHtmlHelpClass::WriteIndexFile(const std::string& path) const {
    CheckTarget(path, "index file name");
    return WriteFileAtomic(path, IndexFileText());
}

} // namespace tolvane
