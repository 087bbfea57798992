#pragma once
// Which headers of a scan a save can change the records of: the saved ones, and those whose
// parse reaches them through #include lines. The graph errs on the side of reaching: an
// include line counts wherever it stands (in a comment, in a branch the preprocessor drops),
// a name reaches every header of the scan with that file name, and files of the include
// folders (a forwarding header that includes a header of the scan) are followed too. A
// header that names its include through a macro may reach any header.
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tolvane::clangscan {

// The names a text's #include (#include_next, #import, #embed) lines give; `computed` is set
// when one names its file through a macro.
std::vector<std::string> IncludeNames(const std::string& text, bool& computed);

class CIncludeGraph {
public:
    // For one list of headers, each by its path; the files of `includeFolders` are read once
    // and taken not to change.
    CIncludeGraph(std::vector<std::string> paths, std::vector<std::string> includeFolders);

    // The headers whose records a change of the `changed` ones can change (those included),
    // given the headers' texts now (null: unreadable), those not changed as they were at
    // the question before. False when that cannot be told (an
    // include named through a macro, a walk past its bound): take every header then.
    bool Affected(const std::vector<const std::string*>& texts, std::vector<bool>& changed);

private:
    struct CNode {
        std::vector<size_t> headers;     // headers of the scan its includes name
        std::vector<std::string> others; // files outside the scan they open
        bool computed = false;
    };
    CNode NodeOf(const std::string& path, const std::string& text);
    const CNode& Outside(const std::string& path);
    std::vector<std::string> Resolve(const std::string& from, const std::string& name);

    std::vector<std::string> m_lstPaths;
    std::vector<std::string> m_lstIncludeFolders;
    std::map<std::string, std::vector<size_t>> m_mapByName;
    std::map<std::string, size_t> m_mapByPath;    // real paths
    std::vector<std::optional<CNode>> m_lstNodes; // by header, as last read
    std::map<std::string, CNode> m_mapOutside;    // by real path
    std::map<std::pair<std::string, std::string>, std::vector<std::string>> m_mapResolved;
};

} // namespace tolvane::clangscan
