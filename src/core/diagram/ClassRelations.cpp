#include "diagram/ClassRelations.h"

#include <algorithm>
#include <climits>
#include <unordered_set>

#include "diagram/Canvas.h"
#include "platform/Encoding.h"
#include "platform/Text.h"

namespace tolvane {

namespace {

const std::vector<CFileObj*> kNoClasses;

bool OnPath(const std::vector<std::string>& path, const std::string& name) {
    return std::find(path.begin(), path.end(), name) != path.end();
}

int ClampToInt(long long v) {
    return v > INT_MAX ? INT_MAX : static_cast<int>(v);
}

// Paths through stacked diamonds multiply; the count saturates instead of overflowing.
constexpr long long kCountLimit = LLONG_MAX / 4;
long long AddCount(long long a, long long b) {
    return a > kCountLimit - b ? kCountLimit : a + b;
}

} // namespace

CClassGraph::CClassGraph(const CWorkSpaceObj& ws) {
    for (const auto& cls : ws.m_lstClasses) {
        // A base listed twice still makes one derived class.
        std::unordered_set<std::string> seen;
        for (const auto& base : cls->m_lstBaseClasses)
            if (base != cls->m_strClassName && seen.insert(base).second)
                m_mapDerived[base].push_back(cls.get());
    }
    FindCycles();
}

// Marks every name that lies on an inheritance cycle (Tarjan's strongly connected
// components over "base -> derived" edges). Counts below such a name depend on the path
// that reached it, so they are never memoised.
void CClassGraph::FindCycles() {
    struct Node {
        int index = -1;
        int low = 0;
        bool onStack = false;
    };
    std::unordered_map<std::string, Node> nodes;
    std::vector<std::string> stack;
    int next = 0;
    // Iterative depth-first search: frames of (name, position in its derived list).
    struct Frame {
        std::string name;
        size_t child = 0;
    };
    for (const auto& [start, unused] : m_mapDerived) {
        (void)unused;
        if (nodes[start].index >= 0)
            continue;
        std::vector<Frame> frames{{start, 0}};
        nodes[start] = Node{next, next, true};
        ++next;
        stack.push_back(start);
        while (!frames.empty()) {
            Frame& f = frames.back();
            const auto& derived = DerivedClasses(f.name);
            if (f.child < derived.size()) {
                const std::string& child = derived[f.child++]->m_strClassName;
                Node& n = nodes[child];
                if (n.index < 0) {
                    n = Node{next, next, true};
                    ++next;
                    stack.push_back(child);
                    frames.push_back(Frame{child, 0});
                } else if (n.onStack) {
                    Node& me = nodes[f.name];
                    me.low = std::min(me.low, n.index);
                }
                continue;
            }
            std::string name = f.name;
            frames.pop_back();
            Node& me = nodes[name];
            if (!frames.empty()) {
                Node& parent = nodes[frames.back().name];
                parent.low = std::min(parent.low, me.low);
            }
            if (me.low == me.index) {
                std::vector<std::string> component;
                while (true) {
                    std::string top = stack.back();
                    stack.pop_back();
                    nodes[top].onStack = false;
                    component.push_back(top);
                    if (top == name)
                        break;
                }
                if (component.size() > 1)
                    for (const auto& n : component)
                        m_mapInCycle[n] = true;
            }
        }
    }
}

const std::vector<CFileObj*>& CClassGraph::DerivedClasses(const std::string& name) const {
    auto it = m_mapDerived.find(name);
    return it == m_mapDerived.end() ? kNoClasses : it->second;
}

long long CClassGraph::Descendants(const std::string& name) const {
    std::vector<std::string> path{name};
    return CountOnPath(name, path);
}

// `name` is the last entry of `path`. A derived class whose name is on the path is counted
// but not descended into.
long long CClassGraph::CountOnPath(const std::string& name, std::vector<std::string>& path) const {
    bool inCycle = m_mapInCycle.count(name) > 0;
    if (!inCycle) {
        auto it = m_mapCount.find(name);
        if (it != m_mapCount.end())
            return it->second;
    }
    long long total = 0;
    for (const CFileObj* d : DerivedClasses(name)) {
        total = AddCount(total, 1);
        if (OnPath(path, d->m_strClassName))
            continue;
        path.push_back(d->m_strClassName);
        total = AddCount(total, CountOnPath(d->m_strClassName, path));
        path.pop_back();
    }
    // Outside a cycle no name on the path can be reached again, so the count is the same
    // from every path.
    if (!inCycle)
        m_mapCount.emplace(name, total);
    return total;
}

// Repeatedly taking the item with the most descendants, the last one among equals, is a
// sort by descending count in which equal items come out in reverse order.
void CClassGraph::SortByDescendants(std::vector<CFileObj*>& classes) const {
    std::vector<std::pair<long long, CFileObj*>> keyed;
    keyed.reserve(classes.size());
    for (auto it = classes.rbegin(); it != classes.rend(); ++it)
        keyed.emplace_back(Descendants((*it)->m_strClassName), *it);
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    for (size_t i = 0; i < keyed.size(); ++i)
        classes[i] = keyed[i].second;
}

void CClassGraph::SortByDescendants(StringList& names) const {
    std::vector<std::pair<long long, std::string>> keyed;
    keyed.reserve(names.size());
    for (auto it = names.rbegin(); it != names.rend(); ++it)
        keyed.emplace_back(Descendants(*it), std::move(*it));
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    for (size_t i = 0; i < keyed.size(); ++i)
        names[i] = std::move(keyed[i].second);
}

void CountDescendants(const CWorkSpaceObj& ws, int& count, const std::string& name) {
    count = ClampToInt(AddCount(count, CClassGraph(ws).Descendants(name)));
}

void GetDerivedClasses(const CWorkSpaceObj& ws, std::vector<CFileObj*>& out,
                       const std::string& name) {
    CClassGraph graph(ws);
    const auto& derived = graph.DerivedClasses(name);
    out.insert(out.end(), derived.begin(), derived.end());
}

void SortByDescendants(const CWorkSpaceObj& ws, std::vector<CFileObj*>& classes) {
    CClassGraph(ws).SortByDescendants(classes);
}

void SortByDescendants(const CWorkSpaceObj& ws, StringList& names) {
    CClassGraph(ws).SortByDescendants(names);
}

namespace {

// "Another" project class: a record other than `cls` carries the base's name.
bool HasProjectBase(const std::unordered_multimap<std::string, const CFileObj*>& byName,
                    const CFileObj* cls) {
    for (const auto& base : cls->m_lstBaseClasses) {
        auto [first, last] = byName.equal_range(base);
        for (auto it = first; it != last; ++it)
            if (it->second != cls)
                return true;
    }
    return false;
}

std::unordered_multimap<std::string, const CFileObj*> IndexByName(const CWorkSpaceObj& ws) {
    std::unordered_multimap<std::string, const CFileObj*> byName;
    for (const auto& c : ws.m_lstClasses)
        byName.emplace(c->m_strClassName, c.get());
    return byName;
}

} // namespace

bool HasProjectBase(const CWorkSpaceObj& ws, const CFileObj* cls) {
    return HasProjectBase(IndexByName(ws), cls);
}

void BuildRootList(CWorkSpaceObj& ws) {
    ws.m_lstRootClasses.clear();
    {
        CClassGraph graph(ws);
        std::vector<CFileObj*> order;
        order.reserve(ws.m_lstClasses.size());
        for (auto& c : ws.m_lstClasses)
            order.push_back(c.get());
        graph.SortByDescendants(order);
        std::unordered_map<const CFileObj*, std::unique_ptr<CFileObj>> owned;
        for (auto& c : ws.m_lstClasses)
            owned.emplace(c.get(), std::move(c));
        for (size_t i = 0; i < order.size(); ++i)
            ws.m_lstClasses[i] = std::move(owned[order[i]]);
    }
    auto byName = IndexByName(ws);
    for (const auto& c : ws.m_lstClasses) {
        if (c->m_lstBaseClasses.empty()) {
            ws.m_lstRootClasses.push_back(c->m_strClassName);
        } else if (!HasProjectBase(byName, c.get())) {
            // Only outside bases: the first one stands for the class at the top.
            if (std::find(ws.m_lstRootClasses.begin(), ws.m_lstRootClasses.end(),
                          c->m_strBaseClass) == ws.m_lstRootClasses.end())
                ws.m_lstRootClasses.push_back(c->m_strBaseClass);
        }
    }
}

std::string GetFirstBaseOf(const CWorkSpaceObj& ws, const std::string& name) {
    const CFileObj* cls = ws.FindClass(name);
    return cls ? cls->m_strBaseClass : std::string();
}

CFirstBaseIndex::CFirstBaseIndex(const CWorkSpaceObj& ws) {
    for (const auto& c : ws.m_lstClasses)
        m_mapByLowerName.emplace(ToLowerAscii(c->m_strClassName), c.get()); // first one wins
}

std::string CFirstBaseIndex::FirstBaseOf(const std::string& name) const {
    auto it = m_mapByLowerName.find(ToLowerAscii(name));
    return it == m_mapByLowerName.end() ? std::string() : it->second->m_strBaseClass;
}

void ClearDerivationLists(CWorkSpaceObj& ws) {
    for (auto& c : ws.m_lstClasses)
        c->m_lstDerivation.clear();
}

void AddAncestors(const CFirstBaseIndex& index, StringList& chain, const std::string& name) {
    // Lookups ignore letter case, so a name met again in any case would repeat forever; the
    // chain's names are kept lower-cased beside it, so each step costs one lookup.
    std::unordered_set<std::string> seen;
    seen.reserve(chain.size() + 16);
    for (const auto& n : chain)
        seen.insert(ToLowerAscii(n));
    std::string last = name;
    while (true) {
        std::string base = index.FirstBaseOf(last);
        if (base.empty() || !seen.insert(ToLowerAscii(base)).second)
            return;
        chain.push_back(base);
        last = std::move(base);
    }
}

void AddAncestors(const CWorkSpaceObj& ws, StringList& chain, const std::string& name) {
    AddAncestors(CFirstBaseIndex(ws), chain, name);
}

void CalcDerivationBoxSize(const CWorkSpaceObj& ws, CFileObj& cls) {
    const char* codePage = CodePageForLanguage(ws.m_nLanguage);
    int widest = 0;
    for (const auto& name : cls.m_lstDerivation)
        widest = std::max(widest, TextWidth(name, codePage));
    cls.m_nBoxWidth = std::max(widest + 20, 180);
    cls.m_nBoxHeight = 20;
}

void CalcChartSize(CFileObj& cls) {
    const long long n = static_cast<long long>(cls.m_lstDerivation.size());
    const long long width = cls.m_nBoxWidth + 20 * n;
    const long long height = cls.m_nBoxHeight + 30 * n;
    // A chain long enough to pass the largest picture we draw leaves the chart out (0 x 0).
    const long long most = CCanvas::kMaxBytes / 3;
    if (width > most || height > most || width * height > most) {
        cls.m_nChartWidth = 0;
        cls.m_nChartHeight = 0;
        return;
    }
    cls.m_nChartWidth = static_cast<int>(width);
    cls.m_nChartHeight = static_cast<int>(height);
}

void BuildDerivationList(const CWorkSpaceObj& ws, const CFirstBaseIndex& index, CFileObj& cls) {
    cls.m_lstDerivation.push_back(cls.m_strClassName);
    if (!cls.m_lstBaseClasses.empty()) {
        cls.m_lstDerivation.push_back(cls.m_strBaseClass);
        AddAncestors(index, cls.m_lstDerivation, cls.m_strBaseClass);
    }
    CalcDerivationBoxSize(ws, cls);
    CalcChartSize(cls);
}

void BuildDerivationLists(CWorkSpaceObj& ws, StatusSink& status) {
    ClearDerivationLists(ws);
    CFirstBaseIndex index(ws);
    for (auto& c : ws.m_lstClasses) {
        if (!c->m_lstBaseClasses.empty())
            status.SetStatusText("Loading - " + c->m_strClassName);
        BuildDerivationList(ws, index, *c);
    }
}

} // namespace tolvane
