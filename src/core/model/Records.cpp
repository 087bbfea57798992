#include "model/Records.h"

#include <unordered_set>

namespace tolvane {

const char* OutputFolderForLanguage(int language) {
    switch (language) {
    case LANGUAGE_CHS:
        return "Output_Chs";
    case LANGUAGE_GB5:
        return "Output_GB5";
    default:
        return "Output_Eng";
    }
}

namespace {

template <class List>
std::string UniquePageName(const List& members, const std::string& name) {
    std::unordered_set<std::string> taken;
    taken.reserve(members.size());
    for (const auto& m : members)
        taken.insert(m->m_strPageName);
    if (!taken.count(name))
        return name;
    for (unsigned n = 0;; ++n) {
        std::string candidate = name + "(" + std::to_string(n) + ")";
        if (!taken.count(candidate))
            return candidate;
    }
}

} // namespace

std::string CFileObj::MakeFunctionPageName(const std::string& name) const {
    return UniquePageName(m_lstFunctions, name);
}

std::string CFileObj::MakeVariablePageName(const std::string& name) const {
    return UniquePageName(m_lstVariables, name);
}

} // namespace tolvane
