/*
 * Parses Visual C++ 6 project text into the item tree held by EBProjectBaseObj. Each reader splits
 * the file with ReadProjectLines and tests lines with StartsWithMarker. The workspace reader turns
 * each listed project into a workspace entry and fills it through ReadDspFile. A .dsp opened alone
 * goes to ReadDspFile with no parent, and a makefile only collects its SOURCE= lines. Items are
 * made only through NewItem. m_strPath is set after a successful read, and GetItemPath resolves
 * relative names against it.
 */
#include "import/EBProjectBaseObj.h"

#include <cstring>
#include <unordered_set>

#include "import/GWExtFileSystem.h"
#include "import/WindowsPath.h"
#include "platform/FileUtil.h"
#include "platform/Text.h"
#include "scanner/LineReader.h"

namespace tolvane {

namespace {

// Visual C++ read these files through a 256-byte line buffer: longer lines lose their rest.
constexpr size_t kMaxLineLength = 255;

std::string WithoutDotBackslash(std::string name) {
    if (StartsWith(name, ".\\"))
        name.erase(0, 2);
    return name;
}

} // namespace

std::vector<std::string> ReadProjectLines(const std::string& bytes) {
    std::vector<std::string> lines;
    CLineReader reader(bytes);
    std::string_view line;
    while (reader.ReadLine(line)) {
        // A zero byte ends the text of a line, as it ends a C string.
        size_t nul = line.find('\0');
        if (nul != std::string_view::npos)
            line = line.substr(0, nul);
        // substr clamps the length, so a shorter line is kept whole and a 300-byte line keeps its
        // first 255 bytes.
        lines.emplace_back(line.substr(0, kMaxLineLength));
    }
    return lines;
}

bool StartsWithMarker(const std::string& line, const char* marker) {
    size_t n = std::strlen(marker);
    // Both sides are lower-cased, so "# begin group" matches "# Begin Group"; a line shorter than
    // the marker fails before substr runs.
    return line.size() >= n && ToLowerAscii(line.substr(0, n)) == ToLowerAscii(marker);
}

std::string EBProjectBaseObj::GetItemPath(const EBProjectBaseObjItem* item) const {
    const std::string& name = item->m_strName;
    // A ':' as second character marks a drive path such as C:\src\a.cpp, returned as C:/src/a.cpp
    // without the project's folder.
    if (name.size() >= 2 && name[1] == ':')
        return ToSlashes(name);
    // Example: m_strPath "w/app.dsw", folder "App\", name "main.cpp" gives "w/" + "App/main.cpp";
    // with m_strPath still empty the result stays relative.
    return GWExtFileSystem::FolderOf(m_strPath, true) + ToSlashes(item->m_strFolder + name);
}

EBProjectBaseObjItem* EBProjectBaseObj::NewItem(EBProjectBaseObjItem* container, std::string name,
                                                std::string folder, int kind) {
    auto item = std::make_unique<EBProjectBaseObjItem>();
    item->m_strName = std::move(name);
    item->m_strFolder = std::move(folder);
    item->m_nKind = kind;
    // The item is on the heap, so this pointer stays valid when m_lstItems grows and moves its
    // unique_ptrs; the tree's child lists hold only such pointers.
    EBProjectBaseObjItem* raw = item.get();
    if (container)
        container->m_lstChildren.push_back(raw);
    m_lstItems.push_back(std::move(item));
    return raw;
}

bool ReadDspFile(EBProjectBaseObj* project, EBProjectBaseObjItem* parent, const std::string& path,
                 const std::string& folder) {
    auto bytes = ReadFileBytes(path);
    if (!bytes)
        return false;
    std::vector<std::string> lines = ReadProjectLines(*bytes);
    size_t i = 0;
    // Lines before the header are ignored; reaching "# End Project" or the last line before any "#
    // Begin Project" fails the read before any item is made.
    for (;; ++i) {
        if (i >= lines.size() || StartsWithMarker(lines[i], "# End Project"))
            return false;
        if (StartsWithMarker(lines[i], "# Begin Project"))
            break;
    }
    ++i;

    // The stack's bottom is `parent`, null for a project opened alone; an item made while
    // `current` is null gets ITEM_TOP_LEVEL and no container.
    std::vector<EBProjectBaseObjItem*> stack{parent};
    EBProjectBaseObjItem* current = parent;
    auto popGroup = [&] {
        // One "# End Group" too many would otherwise pop an empty stack.
        if (!stack.empty())
            stack.pop_back();
        current = stack.empty() ? nullptr : stack.back();
    };

    for (; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (StartsWithMarker(line, "# End Project"))
            break;
        if (StartsWithMarker(line, "# End Group")) {
            popGroup();
        } else if (StartsWithMarker(line, "# Begin Group")) {
            // From the 16th character to the one before last: the name inside its quotes.
            std::string name = line.size() > 16 ? line.substr(15, line.size() - 16) : "";
            current = project->NewItem(current, name, folder,
                                       current ? ITEM_GROUP : ITEM_GROUP | ITEM_TOP_LEVEL);
            stack.push_back(current);
        } else if (StartsWithMarker(line, "# Begin Source File")) {
            // Each SOURCE= line inside this file block adds one file item under `current`; the
            // block's other lines are passed over.
            for (++i; i < lines.size(); ++i) {
                const std::string& inner = lines[i];
                if (StartsWithMarker(inner, "# End Project") ||
                    StartsWithMarker(inner, "# End Source File"))
                    break;
                if (StartsWithMarker(inner, "# End Group")) {
                    popGroup();
                    break;
                }
                if (StartsWithMarker(inner, "SOURCE="))
                    project->NewItem(current, WithoutDotBackslash(inner.substr(7)), folder,
                                     current ? ITEM_FILE : ITEM_FILE | ITEM_TOP_LEVEL);
            }
        }
    }
    return true;
}

bool EBMsDspProjectObj::Open(const std::string& path) {
    // Items are resolved under an empty prefix, that is in the .dsp's own folder; on failure
    // m_strPath keeps its old value.
    if (!ReadDspFile(this, nullptr, path, ""))
        return false;
    m_strPath = path;
    return true;
}

bool EBMsDswProjectObj::Open(const std::string& path) {
    auto bytes = ReadFileBytes(path);
    if (!bytes)
        return false;
    std::string workspaceFolder = GWExtFileSystem::FolderOf(path, true);
    if (workspaceFolder.empty())
        workspaceFolder = "./";
    // A project listed again would add its files once more for every listing.
    std::unordered_set<std::string> read;
    for (const std::string& line : ReadProjectLines(*bytes)) {
        if (!StartsWithMarker(line, "Project:"))
            continue;
        size_t backslash = line.find('\\');
        size_t dash = line.rfind('-');
        if (backslash == std::string::npos || dash == std::string::npos)
            continue;
        // The name ends before the closing quote two places before the last "-", or else
        // before the blank right in front of it.
        size_t start = backslash + 1;
        // Example: for Project: "App"=".\App\App.dsp" - Package Owner=<4> the name is App\App.dsp;
        // without quotes only the blank before "-" is left out.
        size_t end = (dash >= 2 && line[dash - 2] == '"') ? dash - 2 : dash - 1;
        std::string name = end > start ? line.substr(start, end - start) : "";
        std::string dspPath = WindowsPathToLocal(workspaceFolder + ToSlashes(name));
        dspPath = LocateWindowsPath(dspPath).value_or(dspPath);
        // Duplicates are judged on the path after WindowsPathToLocal and LocateWindowsPath, not on
        // the name as written.
        if (!read.insert(dspPath).second)
            continue;
        // The entry is made before the project is read, so a missing project still shows as an
        // empty group.
        EBProjectBaseObjItem* entry =
            NewItem(nullptr, name, "", ITEM_GROUP | ITEM_TOP_LEVEL | ITEM_WORKSPACE_PROJECT);
        size_t lastBackslash = name.rfind('\\');
        std::string folder =
            lastBackslash == std::string::npos ? ".\\" : name.substr(0, lastBackslash + 1);
        // A project that is missing or unreadable adds nothing; the workspace still opens.
        ReadDspFile(this, entry, dspPath, folder);
    }
    m_strPath = path;
    return true;
}

bool EBMsMakProjectObj::Open(const std::string& path) {
    auto bytes = ReadFileBytes(path);
    if (!bytes)
        return false;
    // Each SOURCE= line becomes a top-level file, with no groups and no duplicate check; a file
    // listing no sources still opens.
    for (const std::string& line : ReadProjectLines(*bytes))
        if (StartsWithMarker(line, "SOURCE="))
            NewItem(nullptr, WithoutDotBackslash(line.substr(7)), "", ITEM_FILE | ITEM_TOP_LEVEL);
    m_strPath = path;
    return true;
}

} // namespace tolvane
