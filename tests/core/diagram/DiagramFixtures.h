/*
 * Builds chart-test workspaces record by record and reads their class names back in list order, so
 * tests can compare plain string lists. AddClass appends a record that the workspace then owns and
 * returns a pointer to it, which callers use to reach the record afterwards.
 */
#pragma once
// Small workspaces for the chart tests, built record by record.
#include <memory>
#include <string>
#include <vector>

#include "model/WorkSpaceObj.h"

namespace tolvane::test {

inline CFileObj* AddClass(CWorkSpaceObj& ws, const std::string& name,
                          const std::vector<std::string>& bases = {}) {
    auto cls = std::make_unique<CFileObj>();
    cls->m_strClassName = name;
    cls->m_lstBaseClasses = bases;
    // Mirrors the first listed base, or stays empty when there are none.
    cls->m_strBaseClass = bases.empty() ? std::string() : bases.front();
    ws.m_lstClasses.push_back(std::move(cls));
    return ws.m_lstClasses.back().get();
}

inline std::vector<std::string> ClassNames(const CWorkSpaceObj& ws) {
    std::vector<std::string> names;
    for (const auto& c : ws.m_lstClasses)
        names.push_back(c->m_strClassName);
    return names;
}

inline std::vector<std::string> Names(const std::vector<CFileObj*>& classes) {
    std::vector<std::string> names;
    for (const auto* c : classes)
        names.push_back(c->m_strClassName);
    return names;
}

} // namespace tolvane::test
