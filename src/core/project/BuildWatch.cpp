#include "project/BuildWatch.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include "htmlgen/FileNames.h"
#include "platform/FileUtil.h"
#include "platform/FilesBelow.h"
#include "project/OutputRecord.h"
#include "project/ProjectSession.h"
#include "scanner/HeaderTree.h"

namespace tolvane {

namespace {

constexpr const char* kHeaderFolder = "Header Files";

// Every way a file's bytes, presence or readability can change. IN_MODIFY catches a writer
// that keeps the file open; the quiet period folds its many events into one rebuild.
constexpr uint32_t kFileEvents =
    IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_CLOSE_WRITE | IN_MODIFY | IN_ATTRIB;

} // namespace

CBuildWatch::CBuildWatch(std::string tlxPath, WatchOptions options)
    : m_strTlx(AbsolutePath(tlxPath)), m_strProjectDir(FolderOf(m_strTlx)),
      m_strTlxName(FileNameOf(m_strTlx)), m_options(std::move(options)) {}

CBuildWatch::~CBuildWatch() {
    if (m_nInotify >= 0)
        ::close(m_nInotify);
    if (m_nWake >= 0)
        ::close(m_nWake);
}

int CBuildWatch::AddWatch(const std::string& path, uint32_t mask) {
    if (m_bPolling || m_nInotify < 0)
        return -1;
    const int wd = m_options.pAddWatch ? m_options.pAddWatch(m_nInotify, path.c_str(), mask)
                                       : ::inotify_add_watch(m_nInotify, path.c_str(), mask);
    // Out of watches (or of inotify itself): the folders are checked every second instead.
    if (wd < 0 && (errno == ENOSPC || errno == ENOMEM))
        StartPolling(errno);
    return wd;
}

void CBuildWatch::StartPolling(int error) {
    if (m_bPolling)
        return;
    m_bPolling = true;
    if (m_nInotify >= 0)
        ::close(m_nInotify);
    m_nInotify = -1;
    m_nProjectWd = m_nHeadersWd = -1;
    m_mapLinkWds.clear();
    m_mapFolderWds.clear();
    m_mapSnapshot = Snapshot();
    m_nextCheck = std::chrono::steady_clock::now() + std::chrono::milliseconds(m_options.pollMs);
    if (m_options.fnNotice)
        m_options.fnNotice(
            std::string(error == ENOSPC
                            ? "the system's file watches are used up (fs.inotify.max_user_watches)"
                        : error == EMFILE
                            ? "the system's file watchers are used up (fs.inotify.max_user_instances)"
                            : "files cannot be watched: " + ErrorText(error)) +
            "; checking the folders every second instead");
}

bool CBuildWatch::WatchProject(std::string& error) {
    struct stat st {};
    m_projectId = ::stat(m_strProjectDir.c_str(), &st) == 0
                      ? std::make_pair(uint64_t(st.st_dev), uint64_t(st.st_ino))
                      : std::make_pair(uint64_t(0), uint64_t(0));
    m_nProjectWd =
        AddWatch(m_strProjectDir, kFileEvents | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR);
    if (m_nProjectWd < 0 && !m_bPolling) {
        error = "cannot watch " + m_strProjectDir + ": " + std::strerror(errno);
        return false;
    }
    WatchHeaders();
    return true;
}

bool CBuildWatch::Start(std::string& error) {
    m_nWake = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (m_nWake < 0) {
        error = std::string("cannot watch files: ") + std::strerror(errno);
        return false;
    }
    if (!FolderExists(m_strProjectDir)) {
        error = "cannot watch " + m_strProjectDir + ": " + std::strerror(ENOENT);
        return false;
    }
    m_nInotify = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (m_nInotify < 0)
        StartPolling(errno);
    if (!WatchProject(error))
        return false;
    m_setPresent = Present();
    return true;
}

void CBuildWatch::Stop() {
    m_bStop.store(true);
    m_cancel.Cancel();
    if (m_nWake >= 0) {
        const uint64_t one = 1;
        [[maybe_unused]] ssize_t n = ::write(m_nWake, &one, sizeof one);
    }
}

void CBuildWatch::WatchHeaders() {
    if (m_bPolling || m_bProjectGone)
        return;
    // Adding a watch that exists gives its number again; a folder made anew gets a new one.
    const std::string folder = m_strProjectDir + kHeaderFolder;
    int wd = AddWatch(folder, kFileEvents | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR);
    if (wd >= 0)
        m_nHeadersWd = wd;
    // A header that is a link is read at its target, which changes where no event of the
    // folder tells: the target is watched itself (a target saved anew is watched again here,
    // after the rebuild its change gives).
    std::map<int, std::string> links;
    for (const FolderEntry& e : ListFolder(folder))
        if (e.isLink && e.isFile && !m_bPolling) {
            wd = AddWatch(folder + "/" + e.name, IN_MODIFY | IN_CLOSE_WRITE | IN_ATTRIB |
                                                     IN_DELETE_SELF | IN_MOVE_SELF);
            if (wd >= 0 && wd != m_nHeadersWd && wd != m_nProjectWd)
                links[wd] = std::string(kHeaderFolder) + "/" + e.name;
        }
    for (const auto& [old, path] : m_mapLinkWds)
        if (!links.count(old) && m_nInotify >= 0)
            ::inotify_rm_watch(m_nInotify, old);
    m_mapLinkWds = std::move(links);

    // The folders of a tree project, each watched itself; links to folders are not followed.
    std::map<int, std::string> folders;
    std::vector<std::string> pending{kHeaderFolder};
    while (!pending.empty() && !m_bPolling) {
        const std::string rel = std::move(pending.back());
        pending.pop_back();
        for (const FolderEntry& e : ListFolder(m_strProjectDir + rel)) {
            if (!e.isFolder || e.isLink)
                continue;
            const std::string sub = rel + "/" + e.name;
            wd = AddWatch(m_strProjectDir + sub, kFileEvents | IN_DELETE_SELF | IN_MOVE_SELF |
                                                     IN_ONLYDIR | IN_DONT_FOLLOW);
            if (wd >= 0 && wd != m_nHeadersWd && wd != m_nProjectWd && !m_mapLinkWds.count(wd)) {
                folders[wd] = sub;
                pending.push_back(sub);
            }
        }
    }
    for (const auto& [old, path] : m_mapFolderWds)
        if (!folders.count(old) && m_nInotify >= 0)
            ::inotify_rm_watch(m_nInotify, old);
    m_mapFolderWds = std::move(folders);
}

void CBuildWatch::Note(const std::string& path) {
    m_bPending = true;
    m_setPending.insert(path);
}

std::set<std::string> CBuildWatch::Present() const {
    std::set<std::string> present;
    if (PathExists(m_strTlx))
        present.insert(m_strTlxName);
    const std::string folder = m_strProjectDir + kHeaderFolder;
    if (FolderExists(folder)) {
        present.insert(kHeaderFolder);
        std::vector<FolderEntry> entries;
        ListHeaderFiles(folder, entries);
        for (const FolderEntry& e : entries)
            if (!e.isFolder)
                present.insert(std::string(kHeaderFolder) + "/" + e.name);
    }
    return present;
}

// The project file and every header, each by the stamp of what it is read from (through a
// link): what a check every second compares.
std::map<std::string, FileStamp> CBuildWatch::Snapshot() const {
    std::map<std::string, FileStamp> seen;
    auto add = [&](const std::string& name, const std::string& path) {
        struct stat st {};
        if (::stat(path.c_str(), &st) == 0)
            seen[name] = StampFromStat(st);
    };
    add(m_strTlxName, m_strTlx);
    const std::string folder = m_strProjectDir + kHeaderFolder;
    add(kHeaderFolder, folder);
    std::vector<FolderEntry> entries;
    ListHeaderFiles(folder, entries);
    for (const FolderEntry& e : entries)
        if (!e.isFolder)
            add(std::string(kHeaderFolder) + "/" + e.name, folder + "/" + e.name);
    return seen;
}

void CBuildWatch::ProjectGone() {
    if (m_bProjectGone)
        return;
    m_bProjectGone = true;
    if (m_nInotify >= 0) {
        for (int wd : {m_nHeadersWd, m_nProjectWd})
            if (wd >= 0)
                ::inotify_rm_watch(m_nInotify, wd);
        for (const auto& link : m_mapLinkWds)
            ::inotify_rm_watch(m_nInotify, link.first);
        for (const auto& folder : m_mapFolderWds)
            ::inotify_rm_watch(m_nInotify, folder.first);
    }
    m_nProjectWd = m_nHeadersWd = -1;
    m_mapLinkWds.clear();
    m_mapFolderWds.clear();
    m_nextCheck = std::chrono::steady_clock::now() + std::chrono::milliseconds(m_options.pollMs);
    if (m_options.fnNotice)
        m_options.fnNotice("the project folder " + m_strProjectDir +
                           " is gone; it is watched again when it is back");
}

bool CBuildWatch::Check() {
    m_nextCheck = std::chrono::steady_clock::now() + std::chrono::milliseconds(m_options.pollMs);
    if (m_bProjectGone) {
        if (!FolderExists(m_strProjectDir) || !PathExists(m_strTlx))
            return false;
        m_bProjectGone = false;
        std::string error;
        WatchProject(error);
        if (m_bPolling)
            m_mapSnapshot = Snapshot();
        if (m_options.fnNotice)
            m_options.fnNotice("the project folder " + m_strProjectDir +
                               " is back; watching it again");
        // What is in the folder now is not known to be what was there: all of it is built.
        m_bOverflow = m_bPending = true;
        return true;
    }
    if (!m_bPolling)
        return false;
    if (!FolderExists(m_strProjectDir)) {
        ProjectGone();
        return false;
    }
    std::map<std::string, FileStamp> now = Snapshot();
    bool changed = false;
    for (auto a = m_mapSnapshot.begin(), b = now.begin(); a != m_mapSnapshot.end() || b != now.end();) {
        if (b == now.end() || (a != m_mapSnapshot.end() && a->first < b->first)) {
            Note((a++)->first);
            changed = true;
        } else if (a == m_mapSnapshot.end() || b->first < a->first) {
            Note((b++)->first);
            changed = true;
        } else {
            if (!(a->second == b->second) && a->first != kHeaderFolder) {
                Note(a->first);
                changed = true;
            }
            ++a, ++b;
        }
    }
    m_mapSnapshot = std::move(now);
    return changed;
}

bool CBuildWatch::ReadEvents() {
    alignas(inotify_event) char buffer[64 * 1024];
    bool relevant = false;
    while (m_nInotify >= 0) {
        const ssize_t n = ::read(m_nInotify, buffer, sizeof buffer);
        if (n <= 0)
            return relevant;
        for (const char* p = buffer; p < buffer + n;) {
            const auto* ev = reinterpret_cast<const inotify_event*>(p);
            p += sizeof(inotify_event) + ev->len;
            const std::string name = ev->len ? std::string(ev->name) : std::string();
            if (ev->mask & IN_Q_OVERFLOW) {
                m_bOverflow = m_bPending = relevant = true;
            } else if (ev->wd == m_nProjectWd) {
                if (ev->mask & (IN_IGNORED | IN_DELETE_SELF | IN_MOVE_SELF)) {
                    // Deleted, or moved away: what was watched is no longer at the path.
                    ProjectGone();
                } else if (name == m_strTlxName) {
                    Note(name);
                    relevant = true;
                } else if (name == kHeaderFolder) {
                    Note(name);
                    relevant = true;
                    WatchHeaders();
                }
            } else if (ev->wd == m_nHeadersWd) {
                if (ev->mask & (IN_IGNORED | IN_DELETE_SELF | IN_MOVE_SELF)) {
                    // The folder went; it is watched again when one of that name comes.
                    if (ev->mask & IN_MOVE_SELF)
                        ::inotify_rm_watch(m_nInotify, m_nHeadersWd);
                    m_nHeadersWd = -1;
                    Note(kHeaderFolder);
                    relevant = true;
                } else if (!name.empty()) {
                    // A folder coming or going makes or changes a tree project.
                    Note(std::string(kHeaderFolder) + "/" + name);
                    relevant = true;
                    if (ev->mask & IN_ISDIR)
                        WatchHeaders();
                }
            } else if (auto folder = m_mapFolderWds.find(ev->wd); folder != m_mapFolderWds.end()) {
                if (ev->mask & IN_IGNORED) {
                    m_mapFolderWds.erase(folder);
                } else if (!name.empty()) {
                    Note(folder->second + "/" + name);
                    relevant = true;
                    if (ev->mask & IN_ISDIR)
                        WatchHeaders();
                }
            } else if (auto link = m_mapLinkWds.find(ev->wd); link != m_mapLinkWds.end()) {
                if (!(ev->mask & IN_IGNORED) || !m_bProjectGone) {
                    Note(link->second);
                    relevant = true;
                }
                if (ev->mask & IN_IGNORED)
                    m_mapLinkWds.erase(link);
            }
        }
    }
    return relevant;
}

bool CBuildWatch::WaitForChange(int ms) {
    using namespace std::chrono;
    const auto deadline = steady_clock::now() + milliseconds(ms < 0 ? 0 : ms);
    for (;;) {
        if (m_bStop)
            return true;
        const bool checking = m_bPolling || m_bProjectGone;
        int timeout = ms < 0 ? -1
                             : static_cast<int>(std::max<int64_t>(
                                   0, duration_cast<milliseconds>(deadline - steady_clock::now())
                                          .count()));
        if (checking) {
            const int untilCheck = static_cast<int>(std::max<int64_t>(
                0, duration_cast<milliseconds>(m_nextCheck - steady_clock::now()).count()));
            timeout = timeout < 0 ? untilCheck : std::min(timeout, untilCheck);
        }
        pollfd fds[2] = {{m_nWake, POLLIN, 0}, {m_nInotify, POLLIN, 0}};
        const int n = ::poll(fds, m_nInotify >= 0 ? 2 : 1, timeout);
        if (m_bStop)
            return true;
        if (n < 0 && errno != EINTR)
            return false;
        bool relevant = n > 0 && m_nInotify >= 0 && (fds[1].revents & POLLIN) && ReadEvents();
        if ((m_bPolling || m_bProjectGone) && steady_clock::now() >= m_nextCheck)
            relevant = Check() || relevant;
        if (relevant)
            return true;
        if (ms >= 0 && steady_clock::now() >= deadline)
            return false;
    }
}

void CBuildWatch::Run(const std::function<void(const WatchRebuild&)>& onRebuild) {
    if (m_nWake < 0)
        return;
    while (!m_bStop) {
        if (!m_bPending || m_bProjectGone) {
            WaitForChange(-1);
            continue;
        }
        // Every change restarts the quiet period, so a checkout of many files is one rebuild.
        while (!m_bStop && WaitForChange(m_options.quietMs)) {
        }
        if (m_bStop)
            break;
        // A folder above the project moved or replaced tells no watch: the path is checked.
        struct stat st {};
        if (::stat(m_strProjectDir.c_str(), &st) != 0 ||
            std::make_pair(uint64_t(st.st_dev), uint64_t(st.st_ino)) != m_projectId)
            ProjectGone();
        if (m_bProjectGone)
            continue;
        WatchRebuild result = Rebuild();
        if (onRebuild)
            onRebuild(result);
    }
}

WatchRebuild CBuildWatch::Rebuild() {
    const auto start = std::chrono::steady_clock::now();
    WatchRebuild r;
    // Changes from now on belong to the next rebuild.
    std::set<std::string> present = Present();
    // A file that came with a new folder may have come before the folder was watched: what
    // the listing shows counts as well as what the events told.
    std::set<std::string> paths = m_setPending;
    for (const std::string& path : present)
        if (!m_setPresent.count(path))
            paths.insert(path);
    for (const std::string& path : m_setPresent)
        if (!present.count(path))
            paths.insert(path);
    for (const std::string& path : paths) {
        const bool before = m_setPresent.count(path) > 0, now = present.count(path) > 0;
        if (before || now) // else it came and went
            r.changes.push_back({path, !before ? WatchChange::Added
                                       : !now  ? WatchChange::Removed
                                               : WatchChange::Changed});
    }
    m_setPresent = std::move(present);
    r.overflow = m_bOverflow;
    m_setPending.clear();
    m_bPending = m_bOverflow = false;
    WatchHeaders();

    CWorkSpaceObj ws;
    CProjectSession session(ws);
    std::string error;
    if (!OpenProjectForTool(ws, session, m_strTlx, error)) {
        r.errors.push_back(error);
    } else {
        for (const std::string& h : session.m_lstUnreadableHeaders)
            r.errors.push_back("cannot read " +
                               h.substr(std::min(h.size(), m_strProjectDir.size())) +
                               "; its classes are left out until it can be read");
        if (m_options.fnPrepare)
            m_options.fnPrepare(ws);
        BuildOptions options;
        options.language = ws.m_nLanguage;
        options.threads = m_options.threads;
        options.scan = m_options.scan;
        options.scanner = m_options.scanner;
        const std::string root = OutputRootFor(session.m_strProjectDir, options.language);
        // A record read with the bound the build reads it with. Of an earlier build's files
        // only those still as it left them may go: the record came with the project and
        // could name anything.
        const size_t bound = OutputRecordBound(ws);
        if (root != m_strRoot) {
            m_strRoot = root;
            m_setKnown.clear();
            for (std::string& p : COutputRecord(root, bound).PathsAsLeft())
                m_setKnown.insert(std::move(p));
        }
        r.report =
            BuildDocumentation(ws, session.m_strProjectDir, options,
                               m_options.pStatus ? *m_options.pStatus : NoStatus(),
                               m_options.pProgress ? *m_options.pProgress : NoProgress(), m_cancel);
        r.built = true;
        RemoveStale(root, COutputRecord(root, bound).Paths(), r);
    }
    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return r;
}

void CBuildWatch::RemoveStale(const std::string& root, const std::vector<std::string>& now,
                              WatchRebuild& r) {
    // Only a build that made every file it should vouches for what is gone: a page that
    // could not be written, a header that could not be read or a cancelled build leave the
    // files as they are until a later build is complete.
    const bool complete = !r.report.cancelled && r.report.problems.empty() && r.errors.empty();
    if (!complete) {
        m_setKnown.insert(now.begin(), now.end());
        return;
    }
    std::set<std::string> classFolders;
    for (const std::string& path : m_setKnown) {
        if (std::binary_search(now.begin(), now.end(), path))
            continue;
        // Never through a link: a class folder replaced by one leads out of the tree.
        if (!RemoveFileBelow(root, path))
            continue;
        r.removed.push_back(path);
        const size_t slash = path.find('/');
        if (slash != std::string::npos && path.compare(0, slash, "Image2") != 0)
            classFolders.insert(path.substr(0, slash + 1));
    }
    // A class folder none of whose files is made any more goes too, when nothing else is in it.
    for (const std::string& folder : classFolders) {
        auto next = std::lower_bound(now.begin(), now.end(), folder);
        if (next != now.end() && next->compare(0, folder.size(), folder) == 0)
            continue;
        for (const char* sub : {MEMBER_FUNCTIONS_FOLDER, MEMBER_VARS_FOLDER, ""})
            RemoveEmptyFolderBelow(root, *sub ? folder + sub : folder.substr(0, folder.size() - 1));
    }
    m_setKnown.clear();
    m_setKnown.insert(now.begin(), now.end());
}

} // namespace tolvane
