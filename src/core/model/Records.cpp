#include "model/Records.h"

#include <cstring>

#include "platform/SafeFileName.h"

namespace tolvane {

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
        for (size_t k = 0; i + k < s.size(); ++k)
            chunk |= static_cast<uint64_t>(static_cast<unsigned char>(s[i + k])) << (8 * k);
        h = (h ^ chunk) * 0xFF51AFD7ED558CCDull;
        h ^= h >> 32;
    }
    h *= 0xC4CEB9FE1A85EC53ull;
    return static_cast<uint32_t>(h >> 32);
}

// Page names are compared as the file names they become: names that differ only in
// characters a file name cannot hold ("operator|" and "operator/") would share one file.
uint32_t PageFileHash(std::string_view page) {
    return NeedsSanitizing(page) ? PageNameHash(SanitizeFileName(page)) : PageNameHash(page);
}

bool SamePageFile(std::string_view a, std::string_view b) {
    if (a == b)
        return true;
    if (!NeedsSanitizing(a) && !NeedsSanitizing(b))
        return false;
    return SanitizeFileName(a) == SanitizeFileName(b);
}

// Up to this many members a search through the hashes is cheaper than a table.
constexpr size_t kLinearLimit = 64;

void InsertSlot(std::vector<CFileObj::PageNameIndex::Slot>& table, uint32_t hash, uint32_t number) {
    size_t mask = table.size() - 1;
    size_t i = hash & mask;
    while (table[i].number != 0)
        i = (i + 1) & mask;
    table[i] = {hash, number};
}

// The index holds the hash of every member's page name and, for large classes, an
// open-addressing table of (hash, member number + 1) at most half full, so a lookup costs
// about one probe and appending a member no rehash of the others.
template <class List>
bool IsTaken(const List& members, CFileObj::PageNameIndex& index, std::string_view page) {
    auto& hashes = index.hashes;
    auto& table = index.table;
    if (hashes.size() > members.size()) { // members were removed: index afresh
        hashes.clear();
        table.clear();
        index.nextNumber.clear();
    }
    bool large = members.size() > kLinearLimit;
    if (large && (members.size() + 1) * 2 > table.size()) {
        size_t size = 2 * kLinearLimit;
        while ((members.size() + 1) * 2 > size)
            size *= 2;
        table.assign(size, {});
        for (size_t n = 0; n < hashes.size(); ++n)
            InsertSlot(table, hashes[n], static_cast<uint32_t>(n + 1));
    }
    if (hashes.empty())
        hashes.reserve(16);
    while (hashes.size() < members.size()) {
        uint32_t h = PageFileHash(members[hashes.size()]->m_strPageName);
        hashes.push_back(h);
        if (large)
            InsertSlot(table, h, static_cast<uint32_t>(hashes.size()));
    }
    uint32_t hash = PageFileHash(page);
    if (!large) {
        for (size_t n = 0; n < hashes.size(); ++n)
            if (hashes[n] == hash && SamePageFile(members[n]->m_strPageName, page))
                return true;
        return false;
    }
    size_t mask = table.size() - 1;
    for (size_t i = hash & mask; table[i].number != 0; i = (i + 1) & mask)
        if (table[i].hash == hash &&
            SamePageFile(members[table[i].number - 1]->m_strPageName, page))
            return true;
    return false;
}

template <class List>
std::string UniquePageName(const List& members, CFileObj::PageNameIndex& index,
                           std::string_view name) {
    if (index.hashes.size() > members.size()) // members were removed: index afresh
        index = CFileObj::PageNameIndex();
    // A file name once found taken stays taken (names are only ever added), and every number
    // below the one remembered for it is taken too: an overload costs one lookup here and one
    // probe for its number, not a search from "(0)".
    std::string sanitized;
    std::string_view key = name;
    if (NeedsSanitizing(name)) {
        sanitized = SanitizeFileName(name);
        key = sanitized;
    }
    auto known = index.nextNumber.find(key);
    if (known == index.nextNumber.end()) {
        if (!IsTaken(members, index, name))
            return std::string(name);
        known = index.nextNumber.emplace(std::string(key), 0u).first;
    }
    for (unsigned& n = known->second;; ++n) {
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
