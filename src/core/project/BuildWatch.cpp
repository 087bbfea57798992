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
#include "project/OutputRecord.h"
#include "project/ProjectSession.h"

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

bool CBuildWatch::Start(std::string& error) {
    m_nInotify = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    m_nWake = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (m_nInotify < 0 || m_nWake < 0) {
        error = std::string("cannot watch files: ") + std::strerror(errno);
        return false;
    }
    m_nProjectWd =
        ::inotify_add_watch(m_nInotify, m_strProjectDir.c_str(), kFileEvents | IN_ONLYDIR);
    if (m_nProjectWd < 0) {
        error = "cannot watch " + m_strProjectDir + ": " + std::strerror(errno);
        return false;
    }
    WatchHeaders();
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
    // Adding a watch that exists gives its number again; a folder made anew gets a new one.
    const std::string folder = m_strProjectDir + kHeaderFolder;
    int wd = ::inotify_add_watch(m_nInotify, folder.c_str(),
                                 kFileEvents | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR);
    if (wd >= 0)
        m_nHeadersWd = wd;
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
        for (const FolderEntry& e : ListFolder(folder))
            if (!e.isFolder)
                present.insert(std::string(kHeaderFolder) + "/" + e.name);
    }
    return present;
}

bool CBuildWatch::ReadEvents() {
    alignas(inotify_event) char buffer[64 * 1024];
    bool relevant = false;
    for (;;) {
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
                if (name == m_strTlxName) {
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
                } else if (!(ev->mask & IN_ISDIR) && !name.empty()) {
                    // Folders inside hold no headers the build reads.
                    Note(std::string(kHeaderFolder) + "/" + name);
                    relevant = true;
                }
            }
        }
    }
}

bool CBuildWatch::WaitReadable(int ms) {
    pollfd fds[2] = {{m_nInotify, POLLIN, 0}, {m_nWake, POLLIN, 0}};
    for (;;) {
        int n = ::poll(fds, 2, ms);
        if (n < 0 && errno == EINTR) {
            if (m_bStop)
                return true;
            continue;
        }
        return n > 0 || m_bStop;
    }
}

void CBuildWatch::Run(const std::function<void(const WatchRebuild&)>& onRebuild) {
    if (m_nInotify < 0)
        return;
    while (!m_bStop) {
        if (!m_bPending) {
            if (WaitReadable(-1) && !m_bStop)
                ReadEvents();
            continue;
        }
        // Every change restarts the quiet period, so a checkout of many files is one rebuild.
        while (!m_bStop && WaitReadable(m_options.quietMs))
            ReadEvents();
        if (m_bStop)
            break;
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
    for (const std::string& path : m_setPending) {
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
        if (root != m_strRoot) {
            m_strRoot = root;
            m_setKnown.clear();
            for (std::string& p : COutputRecord(root).Paths())
                m_setKnown.insert(std::move(p));
        }
        r.report =
            BuildDocumentation(ws, session.m_strProjectDir, options,
                               m_options.pStatus ? *m_options.pStatus : NoStatus(),
                               m_options.pProgress ? *m_options.pProgress : NoProgress(), m_cancel);
        r.built = true;
        RemoveStale(root, COutputRecord(root).Paths(), r);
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
        const std::string full = root + path;
        struct stat st {};
        if (::lstat(full.c_str(), &st) != 0 || S_ISDIR(st.st_mode) || ::unlink(full.c_str()) != 0)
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
            ::rmdir((root + folder + sub).c_str());
    }
    m_setKnown.clear();
    m_setKnown.insert(now.begin(), now.end());
}

} // namespace tolvane
