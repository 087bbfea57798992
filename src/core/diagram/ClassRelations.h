#pragma once
// Class relations of a workspace: derived classes of a name, descendant counts and the
// descendant order, the root list of the hierarchy chart, and the first-base chains of
// the derivation charts. The hierarchy compares names exactly; the chains look classes up
// without regard to letter case.
//
// Same-named classes from different headers can form inheritance cycles. Every recursive
// walk here keeps the names on its current path and never descends into one of them.
#include <string>
#include <unordered_map>
#include <vector>

#include "model/Records.h"
#include "model/WorkSpaceObj.h"
#include "platform/Progress.h"

namespace tolvane {

// An index of "who derives from whom" over the class list as it stands when the graph is
// built; it must not outlive a change of the class list. Descendant counts are memoised
// per name wherever the count cannot depend on the path that reached the name (every
// name outside an inheritance cycle), so ordering a whole project is near-linear.
class CClassGraph {
public:
    explicit CClassGraph(const CWorkSpaceObj& ws);

    // Classes whose name differs from `name` and whose base list holds `name`, in
    // class-list order.
    const std::vector<CFileObj*>& DerivedClasses(const std::string& name) const;
    bool HasDerivedClasses(const std::string& name) const { return !DerivedClasses(name).empty(); }
    // Number of descendant paths below `name`; a class reached along two paths counts twice.
    long long Descendants(const std::string& name) const;

    void SortByDescendants(std::vector<CFileObj*>& classes) const;
    void SortByDescendants(StringList& names) const;

private:
    long long CountOnPath(const std::string& name, std::vector<std::string>& path) const;
    void FindCycles();

    std::unordered_map<std::string, std::vector<CFileObj*>> m_mapDerived;
    std::unordered_map<std::string, bool> m_mapInCycle;
    mutable std::unordered_map<std::string, long long> m_mapCount;
};

// The operations by their own names; each builds a graph of the current class list.
void CountDescendants(const CWorkSpaceObj& ws, int& count, const std::string& name);
void GetDerivedClasses(const CWorkSpaceObj& ws, std::vector<CFileObj*>& out,
                       const std::string& name);
void SortByDescendants(const CWorkSpaceObj& ws, std::vector<CFileObj*>& classes);
void SortByDescendants(const CWorkSpaceObj& ws, StringList& names);
// True when one of the class's bases names another class of the project (exact case).
bool HasProjectBase(const CWorkSpaceObj& ws, const CFileObj* cls);
// Puts the class list into descendant order and rebuilds m_lstRootClasses from it.
void BuildRootList(CWorkSpaceObj& ws);
// First base of the first class called `name` ignoring letter case; empty when none.
std::string GetFirstBaseOf(const CWorkSpaceObj& ws, const std::string& name);

// Case-insensitive name lookup for the chains, built once per pass over the class list.
class CFirstBaseIndex {
public:
    explicit CFirstBaseIndex(const CWorkSpaceObj& ws);
    // Like GetFirstBaseOf.
    std::string FirstBaseOf(const std::string& name) const;

private:
    std::unordered_map<std::string, const CFileObj*> m_mapByLowerName;
};

// Derivation chains.
void ClearDerivationLists(CWorkSpaceObj& ws);
// Appends the first-base chain above `name`, stopping before a name already in the chain.
void AddAncestors(const CWorkSpaceObj& ws, StringList& chain, const std::string& name);
void AddAncestors(const CFirstBaseIndex& index, StringList& chain, const std::string& name);
// Builds every class's chain, box size and chart size; "Loading - " + name goes to the
// status sink for each class that has bases.
void BuildDerivationLists(CWorkSpaceObj& ws, StatusSink& status = NoStatus());
// The chain, box size and chart size of one class (what the loop above does per class).
void BuildDerivationList(const CWorkSpaceObj& ws, const CFirstBaseIndex& index, CFileObj& cls);
// Box (width, 20) that holds every chain name: widest name + 20, at least 180.
void CalcDerivationBoxSize(const CWorkSpaceObj& ws, CFileObj& cls);
// m_nChartWidth = box width + 20 n, m_nChartHeight = box height + 30 n, n chain names.
void CalcChartSize(CFileObj& cls);

} // namespace tolvane
