/*
 * Manages the record lists of one scan: testing for emptiness, clearing, merging another scan's
 * records and naming function pages. Append merges namespaces by qualified name, while every other
 * kind of record is moved over unmerged. Page names are unique only among the functions listed
 * when AssignFunctionPageNames runs, so functions appended later need it run again.
 */
#include "model/ApiRecords.h"

#include <algorithm>
#include <map>
#include <set>
#include <unordered_map>

#include "platform/SafeFileName.h"

namespace tolvane {

bool CApiRecords::Empty() const {
    return m_lstNamespaces.empty() && m_lstFunctions.empty() && m_lstEnums.empty() &&
           m_lstTypeAliases.empty() && m_lstVariables.empty() && m_lstMacros.empty();
}

void CApiRecords::Clear() {
    m_lstNamespaces.clear();
    m_lstFunctions.clear();
    m_lstEnums.clear();
    m_lstTypeAliases.clear();
    m_lstVariables.clear();
    m_lstMacros.clear();
}

namespace {

template <class T>
void MoveAll(std::vector<std::unique_ptr<T>>& to, std::vector<std::unique_ptr<T>>& from) {
    to.reserve(to.size() + from.size());
    for (auto& r : from)
        to.push_back(std::move(r));
    from.clear();
}

} // namespace

void CApiRecords::Append(CApiRecords&& other) {
    // Each qualified name maps to the record that is kept. Newly moved namespaces are added too,
    // so two records with one name inside `other` also merge into one.
    std::unordered_map<std::string, CNamespaceObj*> known;
    for (auto& n : m_lstNamespaces)
        known.emplace(n->m_strQualifiedName, n.get());
    for (auto& n : other.m_lstNamespaces) {
        auto it = known.find(n->m_strQualifiedName);
        if (it == known.end()) {
            known.emplace(n->m_strQualifiedName, n.get());
            m_lstNamespaces.push_back(std::move(n));
            continue;
        }
        CNamespaceObj& here = *it->second;
        for (auto& h : n->m_lstHeaderFiles)
            if (std::find(here.m_lstHeaderFiles.begin(), here.m_lstHeaderFiles.end(), h) ==
                here.m_lstHeaderFiles.end())
                here.m_lstHeaderFiles.push_back(h);
        // The first doc comment found wins; a later one only fills a gap.
        if (here.m_strDocComment.empty())
            here.m_strDocComment = n->m_strDocComment;
    }
    // Namespaces merged into existing records are still owned here; clearing destroys them along
    // with the moved-from null pointers.
    other.m_lstNamespaces.clear();
    MoveAll(m_lstFunctions, other.m_lstFunctions);
    MoveAll(m_lstEnums, other.m_lstEnums);
    MoveAll(m_lstTypeAliases, other.m_lstTypeAliases);
    MoveAll(m_lstVariables, other.m_lstVariables);
    MoveAll(m_lstMacros, other.m_lstMacros);
}

void CApiRecords::AssignFunctionPageNames() {
    // Per namespace, the file names taken, and per name the next number that may be free.
    std::map<std::string, std::set<std::string>> taken;
    std::map<std::pair<std::string, std::string>, unsigned> next;
    for (auto& f : m_lstFunctions) {
        std::set<std::string>& files = taken[f->m_strNamespace];
        const std::string key = SanitizeFileName(f->m_strName);
        std::string page = f->m_strName;
        if (files.count(key)) {
            // The counter persists per namespace and name, so earlier numbers are not retried:
            // three functions named f get pages f, f(0), f(1).
            unsigned& n = next[{f->m_strNamespace, key}];
            for (;; ++n) {
                page = f->m_strName + "(" + std::to_string(n) + ")";
                if (!files.count(SanitizeFileName(page)))
                    break;
            }
        }
        // The chosen page is recorded, not the bare name, so a later function whose sanitized name
        // equals it gets numbered.
        files.insert(SanitizeFileName(page));
        f->m_strPageName = std::move(page);
    }
}

} // namespace tolvane
