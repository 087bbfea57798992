#pragma once
// A rebuild with little changed spends most of its time building pages only to find the
// bytes already on disk. What a class's pages are built from is small next to the pages: the
// class's records, the names of its bases that are project classes (they become links), the
// project's settings and the output language. Its hash lets the build skip building the pages
// of a group of classes whose inputs are those of the last build (see COutputRecord).
#include <string>
#include <unordered_set>
#include <vector>

#include "model/WorkSpaceObj.h"
#include "platform/ContentHash.h"

namespace tolvane {

// What the program that builds is: its version and the stamp of its executable, so files made
// by another build of the program (whose page writers may differ) are never taken as made by
// this one.
const std::string& ProgramIdentity();

class CPageInputs {
public:
    // `ws` must outlive this object and keep its class list while it is used.
    CPageInputs(const CWorkSpaceObj& ws, int language, const std::string& root);
    // Everything the pages of the classes `members` (indexes into the class list, in list
    // order) are built from. Safe to call from several threads.
    ContentHash GroupInput(const std::vector<size_t>& members) const;
    // The names of the class list.
    const std::unordered_set<std::string>& ClassNames() const { return m_classNames; }

private:
    void AddClass(CContentHasher& h, const CFileObj& cls) const;

    const CWorkSpaceObj& m_ws;
    CContentHasher m_common; // the version, language, root and every setting
    std::unordered_set<std::string> m_classNames;
};

// Lets the workspace's IsProjectClass look names up in the index of `inputs` while this
// object lives; the class list must keep its names meanwhile.
class CProjectClassIndex {
public:
    CProjectClassIndex(CWorkSpaceObj& ws, const CPageInputs& inputs) : m_ws(ws) {
        m_ws.m_pClassNames = &inputs.ClassNames();
    }
    ~CProjectClassIndex() { m_ws.m_pClassNames = nullptr; }
    CProjectClassIndex(const CProjectClassIndex&) = delete;
    CProjectClassIndex& operator=(const CProjectClassIndex&) = delete;

private:
    CWorkSpaceObj& m_ws;
};

} // namespace tolvane
