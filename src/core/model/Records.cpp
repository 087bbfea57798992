#include "model/Records.h"

#include <cstring>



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

// Page names are short: mix eight bytes at a time.
uint32_t PageNameHash(std::string_view s) {
    uint64_t h = 0x9E3779B97F4A7C15ull ^ s.size();
    size_t i = 0;
    for (; i + 8 <= s.size(); i += 8) {
        uint64_t chunk;
        std::memcpy(&chunk, s.data() + i, 8);
        h = (h ^ chunk) * 0xFF51AFD7ED558CCDull;
        h ^= h >> 32;
    }
    if (i < s.size()) {
        uint64_t chunk = 0;
        std::memcpy(&chunk, s.data() + i, s.size() - i);
        h = (h ^ chunk) * 0xFF51AFD7ED558CCDull;
        h ^= h >> 32;
    }
    h *= 0xC4CEB9FE1A85EC53ull;
    return static_cast<uint32_t>(h >> 32);
}

// The index is an open-addressing table of (hash, member number + 1) kept at most half
// full, so looking a page name up costs about one probe and appending a member no allocation.
template <class List>
bool IsTaken(const List& members, CFileObj::PageNameIndex& index, std::string_view page) {
    using Slot = CFileObj::PageNameIndex::Slot;
    auto& slots = index.slots;
    if (index.counted > members.size()) { // members were removed: index afresh
        slots.clear();
        index.counted = 0;
    }
    auto insert = [&](uint32_t hash, uint32_t number) {
        size_t mask = slots.size() - 1;
        size_t i = hash & mask;
        while (slots[i].number != 0)
            i = (i + 1) & mask;
        slots[i] = Slot{hash, number};
    };
    auto hashOf = [](std::string_view s) { return PageNameHash(s); };
    if ((members.size() + 1) * 2 > slots.size()) {
        size_t size = slots.empty() ? 64 : slots.size();
        while ((members.size() + 1) * 2 > size)
            size *= 2;
        std::vector<Slot> old(size);
        old.swap(slots);
        for (const Slot& s : old)
            if (s.number != 0)
                insert(s.hash, s.number);
    }
    for (; index.counted < members.size(); ++index.counted)
        insert(hashOf(members[index.counted]->m_strPageName),
               static_cast<uint32_t>(index.counted + 1));
    uint32_t hash = hashOf(page);
    size_t mask = slots.size() - 1;
    for (size_t i = hash & mask; slots[i].number != 0; i = (i + 1) & mask)
        if (slots[i].hash == hash && members[slots[i].number - 1]->m_strPageName == page)
            return true;
    return false;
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
