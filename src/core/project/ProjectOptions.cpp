/*
 * Reads and writes a project's plain-text options file, found by PathFor beside the project file,
 * as NAME = VALUE lines. Text renders the options and Parse reads them back, both against the
 * project folder, so include folders and the compile-commands file inside it are stored relative
 * and rebuilt absolute. Load prefers the file. Without it, Load takes the scanner choice and the
 * search-page flag kept in the user's settings and writes them out through Save when any differ
 * from the defaults. ApplyTo hands only the two on/off flags to the workspace.
 */
#include "project/ProjectOptions.h"

#include <cerrno>

#include "model/WorkSpaceObj.h"
#include "platform/FileUtil.h"
#include "platform/Profile.h"
#include "project/SearchOption.h"

namespace tolvane {

namespace {

// Far beyond any real options file; a larger file is not read at all.
constexpr size_t kMaxBytes = 1 << 20;

// Strips spaces and tabs at both ends and a carriage return at the end, so a file with CRLF line
// ends parses like one with LF.
std::string TrimBlanks(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return std::string(s);
}

// Returns the folder that relative paths are stored against, with its trailing separator; a
// project path whose folder comes out empty falls back to the current directory plus "/".
std::string ProjectFolder(const std::string& projectFile) {
    std::string dir = FolderOf(AbsolutePath(projectFile));
    return dir.empty() ? CurrentDirectory() + "/" : dir;
}

} // namespace

// Swaps the text from the last "." of the file name for ".options": "/p/Shapes.tlx" gives
// "/p/Shapes.options". A dot at position 0 is kept, so ".tlx" gives ".tlx.options", and a name
// without a dot just gets the suffix.
std::string CProjectOptions::PathFor(const std::string& projectFile) {
    std::string name = FileNameOf(projectFile);
    const size_t dot = name.rfind('.');
    if (dot != std::string::npos && dot > 0)
        name.erase(dot);
    return FolderOf(projectFile) + name + ".options";
}

std::string CProjectOptions::Text(const std::string& projectDir) const {
    const std::string dir = EnsureTrailingSlash(projectDir);
    std::string out =
        "# Options of this project that its project file has no room for; read by tolvane\n"
        "# and tolvane-gui. One NAME = VALUE a line; include may be given more than once.\n";
    out += "scanner = " + m_scanner.m_strScanner + "\n";
    out += "standard = " + m_scanner.m_strStandard + "\n";
    for (const std::string& folder : m_scanner.m_lstIncludeFolders) {
        // The path must be strictly longer than the folder, so the project folder itself is
        // written whole. With dir "/p/", "/p/inc/" is written as "inc/", which Parse joins back to
        // "/p/inc/".
        const bool inside = folder.size() > dir.size() && folder.compare(0, dir.size(), dir) == 0;
        out += "include = " + (inside ? folder.substr(dir.size()) : folder) + "\n";
    }
    for (const std::string& define : m_scanner.m_lstDefines)
        out += "define = " + define + "\n";
    if (const std::string& file = m_scanner.m_strCompileCommands; !file.empty()) {
        const bool inside = file.size() > dir.size() && file.compare(0, dir.size(), dir) == 0;
        out += "compile-commands = " + (inside ? file.substr(dir.size()) : file) + "\n";
    }
    out += std::string("search-page = ") + (m_bSearchPage ? "on" : "off") + "\n";
    out += std::string("doc-comments = ") + (m_bDocComments ? "on" : "off") + "\n";
    return out;
}

CProjectOptions CProjectOptions::Parse(const std::string& text, const std::string& projectDir,
                                       std::vector<std::string>* problems) {
    CProjectOptions options;
    auto problem = [&](int line, const std::string& what) {
        if (problems)
            problems->push_back("line " + std::to_string(line) + ": " + what);
    };
    auto onOff = [&](int line, const std::string& name, const std::string& value, bool& out) {
        if (value == "on" || value == "off")
            out = value == "on";
        else
            problem(line, name + " must be on or off, not '" + value + "'");
    };
    // Lines are numbered from 1, counting blank and comment lines too, so a reported number
    // matches the file as an editor shows it; a last line without a newline is still read.
    size_t pos = 0;
    int number = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = TrimBlanks(std::string_view(text).substr(pos, end - pos));
        pos = end + 1;
        ++number;
        if (line.empty() || line[0] == '#')
            continue;
        const size_t eq = line.find('=');
        if (eq == std::string::npos) {
            problem(number, "expected NAME = VALUE");
            continue;
        }
        const std::string name = TrimBlanks(std::string_view(line).substr(0, eq));
        const std::string value = TrimBlanks(std::string_view(line).substr(eq + 1));
        // A repeated scalar option overwrites the earlier one, so the last line wins, while
        // include and define lines accumulate in order. A rejected value leaves the option as it
        // was.
        if (name == "scanner") {
            if (value == CScannerChoice::kText || value == CScannerChoice::kClang)
                options.m_scanner.m_strScanner = value;
            else
                problem(number, "scanner must be text or clang, not '" + value + "'");
        } else if (name == "standard") {
            if (IsScannerStandard(value))
                options.m_scanner.m_strStandard = value;
            else
                problem(number, "standard '" + value + "' is not one the clang scanner knows");
        } else if (name == "include") {
            // A value beginning with "/" is kept as given; anything else is taken relative to the
            // project folder, so "inc" under "/p" becomes "/p/inc".
            if (value.empty())
                problem(number, "include needs a folder");
            else
                options.m_scanner.m_lstIncludeFolders.push_back(
                    value[0] == '/' ? value : EnsureTrailingSlash(projectDir) + value);
        } else if (name == "define") {
            // The text after the option's "=": "define = N=V" keeps "N=V".
            if (IsScannerDefine(value))
                options.m_scanner.m_lstDefines.push_back(value);
            else
                problem(number, "define must be NAME or NAME=VALUE with NAME an identifier, "
                                "not '" + value + "'");
        } else if (name == "compile-commands") {
            if (value.empty())
                problem(number, "compile-commands needs a file");
            else
                options.m_scanner.m_strCompileCommands =
                    value[0] == '/' ? value : EnsureTrailingSlash(projectDir) + value;
        } else if (name == "search-page") {
            onOff(number, name, value, options.m_bSearchPage);
        } else if (name == "doc-comments") {
            onOff(number, name, value, options.m_bDocComments);
        } else {
            problem(number, "unknown option '" + name + "'");
        }
    }
    return options;
}

CProjectOptions CProjectOptions::Load(const std::string& projectFile, const CProfile* legacy,
                                      std::vector<std::string>* problems) {
    const std::string path = PathFor(projectFile);
    const std::string dir = ProjectFolder(projectFile);
    if (FileExists(path)) {
        std::vector<std::string> found;
        // Asking for one byte more than the limit tells an oversized file apart from one exactly
        // at the limit without reading it all.
        std::optional<std::string> text = ReadFileBytes(path, kMaxBytes + 1);
        CProjectOptions options;
        if (!text)
            found.push_back("cannot be read: " + ErrorText(errno));
        else if (text->size() > kMaxBytes)
            found.push_back("is larger than 1 MB and was not read");
        else
            options = Parse(*text, dir, &found);
        // Every problem, each Parse line included, is prefixed with the options file's path; after
        // a read failure the defaults are returned.
        if (problems)
            for (const std::string& p : found)
                problems->push_back(path + ": " + p);
        return options;
    }
    CProjectOptions options;
    if (!legacy)
        return options;
    // Only the scanner choice and the search-page flag come from the settings; doc-comments stays
    // off.
    options.m_scanner = CScannerChoice::Load(*legacy, projectFile);
    options.m_bSearchPage = SearchPageRemembered(*legacy, projectFile);
    const CProjectOptions defaults;
    // The file is written only when one of these four differs from a default-built object; defines
    // and compile-commands are not compared, and a failed Save is ignored.
    if (options.m_scanner.m_strScanner != defaults.m_scanner.m_strScanner ||
        options.m_scanner.m_strStandard != defaults.m_scanner.m_strStandard ||
        !options.m_scanner.m_lstIncludeFolders.empty() || options.m_bSearchPage)
        options.Save(projectFile); // a folder that cannot take it keeps reading the settings
    return options;
}

bool CProjectOptions::Save(const std::string& projectFile, std::string* why) const {
    const std::string path = PathFor(projectFile);
    // The text is rendered against the absolute project folder, so relative entries match what
    // Load passes to Parse; errno is read straight after the failed write.
    if (WriteFileAtomic(path, Text(ProjectFolder(projectFile))))
        return true;
    if (why)
        *why = "cannot save " + path + ": " + ErrorText(errno);
    return false;
}

// Copies only the two flags, as 1 or 0; the scanner choice is not passed to the workspace here.
void CProjectOptions::ApplyTo(CWorkSpaceObj& ws) const {
    ws.m_bSearchPage = m_bSearchPage ? 1 : 0;
    ws.m_bDocComments = m_bDocComments ? 1 : 0;
}

} // namespace tolvane
