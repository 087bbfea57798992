#pragma once
// Visual C++ 6 workspaces (.dsw), projects (.dsp) and exported makefiles (.mak), read into a
// tree of groups and files whose paths are then resolved against the opened file's folder.
#include <memory>
#include <string>
#include <vector>

namespace tolvane {

// Bits of EBProjectBaseObjItem::m_nKind.
enum : int {
    ITEM_GROUP = 1,
    ITEM_FILE = 2,
    ITEM_TOP_LEVEL = 4,
    ITEM_WORKSPACE_PROJECT = 8,
};

struct EBProjectBaseObjItem {
    // A group's name, a file's path as written (relative or absolute), or for a workspace
    // entry the project file's path relative to the workspace folder.
    std::string m_strName;
    // Folder prefix (as written, with "\") relative to the opened file's folder.
    std::string m_strFolder;
    int m_nKind = 0;
    std::vector<EBProjectBaseObjItem*> m_lstChildren; // not owning, in file order
};

class EBProjectBaseObj {
public:
    virtual ~EBProjectBaseObj() = default;
    virtual bool Open(const std::string& path) = 0;

    // Where the item's file lies: a drive path as written, otherwise the opened file's
    // folder followed by the item's folder and name; "\" is turned into "/".
    std::string GetItemPath(const EBProjectBaseObjItem* item) const;

    // Creates an item owned by this project, appended to `container`'s children when given.
    EBProjectBaseObjItem* NewItem(EBProjectBaseObjItem* container, std::string name,
                                  std::string folder, int kind);

    std::string m_strPath; // the opened file, set when Open succeeds
    std::vector<std::unique_ptr<EBProjectBaseObjItem>> m_lstItems; // in creation order
};

class EBMsDswProjectObj : public EBProjectBaseObj {
public:
    bool Open(const std::string& path) override;
};

class EBMsDspProjectObj : public EBProjectBaseObj {
public:
    bool Open(const std::string& path) override;
};

class EBMsMakProjectObj : public EBProjectBaseObj {
public:
    bool Open(const std::string& path) override;
};

// Reads the groups and source files of a .dsp below `parent` (none for a project opened on
// its own); `folder` is the prefix the items' paths are resolved under. False when the file
// cannot be read or has no "# Begin Project" line.
bool ReadDspFile(EBProjectBaseObj* project, EBProjectBaseObjItem* parent, const std::string& path,
                 const std::string& folder);

// The lines as the project readers see them: line ends removed (CR LF or LF), each line cut
// to its first 255 bytes.
std::vector<std::string> ReadProjectLines(const std::string& bytes);

// True when `line` starts with `marker`, ignoring ASCII letter case.
bool StartsWithMarker(const std::string& line, const char* marker);

} // namespace tolvane
