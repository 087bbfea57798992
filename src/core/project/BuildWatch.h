#pragma once
// `build --watch`: the project's "Header Files/" and its project file are watched (inotify)
// and the documentation is built again once the changes have been quiet for a moment. A header
// that is a link is watched at its target too. When the kernel has no watch left, the folders
// are checked every second instead; when the project folder goes (deleted, moved away), the
// watch waits for one at its path and watches that. Each change of the way of watching is told. One
// rebuild at a time, on the thread that runs the watch; a change that comes during a rebuild
// starts one more after it. Each rebuild opens the project afresh (the project file and every
// header), so it builds what a build started at that moment would build, and then removes
// the pages that an earlier build of this watch wrote and no build makes any more (classes
// and members that are gone), so the tree is the one a build into an empty folder gives.
#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/PageFile.h"
#include "project/DocumentationBuild.h"

namespace tolvane {

struct WatchChange {
    enum Kind { Changed, Added, Removed };
    std::string path; // below the project folder: "Header Files/A.h", "P.tlx", "Header Files"
    Kind kind = Changed;
};

// What one rebuild did.
struct WatchRebuild {
    std::vector<WatchChange> changes; // sorted by path; empty when the list overflowed
    bool overflow = false;            // more changes came than the kernel could queue
    bool built = false;               // false when the project could not be opened
    BuildReport report;
    std::vector<std::string> errors;  // the project file or headers that could not be read
    std::vector<std::string> removed; // files no build makes any more, removed (below the root)
    double seconds = 0;
};

struct WatchOptions {
    int threads = 0;   // as BuildOptions::threads
    int quietMs = 200; // a rebuild starts once no change came for this long
    HeaderScanFunction scan; // as BuildOptions::scan and ::scanner
    std::string scanner;
    // Applied to each freshly opened workspace before its build (the access filters of the
    // run, which the project file does not keep).
    std::function<void(CWorkSpaceObj&)> fnPrepare;
    // Where the rebuilds report; none by default. Called on the watch's thread.
    StatusSink* pStatus = nullptr;
    Progress* pProgress = nullptr;
    // Told, on the watch's thread, when the way of watching changes: the kernel's file
    // watches ran out and the folders are checked every second instead, or the project
    // folder went and came back.
    std::function<void(const std::string&)> fnNotice;
    // Stands in for inotify_add_watch (tests make it run out of watches).
    int (*pAddWatch)(int fd, const char* path, uint32_t mask) = nullptr;
    int pollMs = 1000; // how often the folders are checked when they cannot be watched
};

class CBuildWatch {
public:
    CBuildWatch(std::string tlxPath, WatchOptions options);
    ~CBuildWatch();
    CBuildWatch(const CBuildWatch&) = delete;
    CBuildWatch& operator=(const CBuildWatch&) = delete;

    // Starts watching; changes from then on are seen by Run. False (and `error` says why)
    // when the project folder cannot be watched.
    bool Start(std::string& error);
    // Waits for changes and rebuilds, calling `onRebuild` after each, until Stop. A rebuild
    // under way when Stop comes is cancelled at its next page.
    void Run(const std::function<void(const WatchRebuild&)>& onRebuild);
    // Ends Run from any thread, or from a signal handler (it only stores and writes).
    void Stop();

private:
    bool ReadEvents(); // false when nothing relevant came
    // Waits up to `ms` (-1: for ever) for a relevant change; true on one, or on Stop.
    bool WaitForChange(int ms);
    bool WatchProject(std::string& error);
    void WatchHeaders();
    int AddWatch(const std::string& path, uint32_t mask);
    void StartPolling(int error);
    bool Check(); // the checks made every second; true when something changed
    void ProjectGone();
    std::map<std::string, FileStamp> Snapshot() const;
    WatchRebuild Rebuild();
    void RemoveStale(const std::string& root, const std::vector<std::string>& now,
                     WatchRebuild& result);
    void Note(const std::string& path);
    std::set<std::string> Present() const;

    std::string m_strTlx;
    std::string m_strProjectDir; // ends in "/"
    std::string m_strTlxName;
    WatchOptions m_options;
    int m_nInotify = -1;
    int m_nWake = -1;
    int m_nProjectWd = -1;
    int m_nHeadersWd = -1;
    std::map<int, std::string> m_mapLinkWds; // watches of link targets: the header's path
    // Watches of the real folders inside "Header Files" (a tree project): "Header Files/wx".
    std::map<int, std::string> m_mapFolderWds;
    bool m_bPolling = false;     // no inotify: the folders are compared every pollMs
    bool m_bProjectGone = false; // waiting for a project folder at the path
    std::map<std::string, FileStamp> m_mapSnapshot; // when polling: what the last check saw
    std::chrono::steady_clock::time_point m_nextCheck;
    std::pair<uint64_t, uint64_t> m_projectId; // device and inode of the folder watched
    std::atomic<bool> m_bStop{false};
    CancelToken m_cancel;
    // What changed since the last rebuild; whether it came, went or changed is told by what
    // was there at the last rebuild (a save through a new file and a rename look alike).
    std::set<std::string> m_setPending;
    std::set<std::string> m_setPresent;
    bool m_bPending = false;
    bool m_bOverflow = false;
    // Files the builds of this watch made below m_strRoot that are not yet known to be gone.
    std::string m_strRoot;
    std::set<std::string> m_setKnown;
};

} // namespace tolvane
