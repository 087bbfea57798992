#include "model/Records.h"


namespace tolvane {

const char* OutputFolderForLanguage(int language) {
    switch (language) {
    case LANGUAGE_GB5:
        return "Output_GB5";
    case LANGUAGE_ENG:
        return "Output_Eng";
    default: // the build and the help files treat an unknown language as Simplified
        return "Output_Chs";
    }
}

namespace {

template <class List>
bool IsTaken(const List& members, CFileObj::PageNameIndex& index, std::string_view page) {
    // Small classes: a plain search is cheaper than keeping a set.
    if (members.size() <= 32) {
        for (const auto& m : members)
            if (m->m_strPageName == page)
                return true;
        return false;
    }
    if (index.counted > members.size()) {
        index.names.clear();
        index.counted = 0;
    }
    for (; index.counted < members.size(); ++index.counted)
        index.names.insert(members[index.counted]->m_strPageName);
    return index.names.count(std::string(page)) > 0;
}

template <class List>
std::string UniquePageName(const List& members, CFileObj::PageNameIndex& index,
                           std::string_view name) {
    if (!IsTaken(members, index, name))
        return std::string(name);
    for (unsigned n = 0;; ++n) {
        std::string candidate = std::string(name) + "(" + std::to_string(n) + ")";
        if (!IsTaken(members, index, candidate))
            return candidate;
    }
}

} // namespace

std::string CFileObj::MakeFunctionPageName(std::string_view name) const {
    return UniquePageName(m_lstFunctions, m_functionPages, name);
}

std::string CFileObj::MakeVariablePageName(std::string_view name) const {
    return UniquePageName(m_lstVariables, m_variablePages, name);
}

} // namespace tolvane
