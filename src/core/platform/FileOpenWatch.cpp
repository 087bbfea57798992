/*
 * Counts, on a thread of its own, how many of a list of files have been opened, using inotify open
 * events on each file's folder. The constructor adds one watch per distinct folder and maps each
 * watch and file name to the file's index in the list. Run polls the inotify descriptor and an
 * eventfd, and Drain adds the indices it sees to a set, calling onCount when the set grows. The
 * destructor writes the eventfd, which makes Run drain what is left and return, and only then
 * closes both descriptors.
 */
#include "platform/FileOpenWatch.h"

#include <map>
#include <set>
#include <thread>

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <unistd.h>

namespace tolvane {

struct CFileOpenWatch::Impl {
    int inotify = -1;
    int stop = -1;
    // Entries map to the file's position in the constructor's list, so the same name in two
    // folders counts as two files.
    std::map<int, std::map<std::string, int>> namesByWatch; // watch -> file name -> index
    std::set<int> opened;
    std::function<void(int)> onCount;
    std::thread thread;

    // Takes the queued events; false when none could be read.
    bool Drain() {
        // Each record is a header plus e->len bytes of name, so p steps by their sum; alignas lets
        // the buffer be read as records in place.
        alignas(inotify_event) char buffer[16384];
        const size_t before = opened.size();
        ssize_t n;
        bool any = false;
        while ((n = ::read(inotify, buffer, sizeof buffer)) > 0) {
            any = true;
            for (char* p = buffer; p < buffer + n;) {
                const auto* e = reinterpret_cast<const inotify_event*>(p);
                p += sizeof(inotify_event) + e->len;
                auto folder = namesByWatch.find(e->wd);
                if (e->len == 0 || folder == namesByWatch.end())
                    continue;
                auto file = folder->second.find(e->name);
                if (file != folder->second.end())
                    opened.insert(file->second);
            }
        }
        // The set ignores a second open of a file already seen, so onCount fires only on a new
        // file.
        if (opened.size() > before)
            onCount(static_cast<int>(opened.size()));
        return any;
    }

    void Run() {
        pollfd fds[2] = {{inotify, POLLIN, 0}, {stop, POLLIN, 0}};
        for (;;) {
            if (::poll(fds, 2, -1) < 0)
                continue;
            if (fds[0].revents & POLLIN)
                Drain();
            if (fds[1].revents & POLLIN) {
                // Before returning, the queue is read until it is empty, so opens made before the
                // destructor's write are still reported.
                while (Drain()) {
                }
                return;
            }
        }
    }
};

CFileOpenWatch::CFileOpenWatch(const std::vector<std::string>& files,
                               std::function<void(int)> onCount)
    : m_pImpl(std::make_unique<Impl>()) {
    Impl& w = *m_pImpl;
    w.onCount = std::move(onCount);
    w.inotify = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    w.stop = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (w.inotify < 0 || w.stop < 0)
        return;
    std::map<std::string, int> watches; // folder -> watch
    for (size_t i = 0; i < files.size(); ++i) {
        const size_t slash = files[i].rfind('/');
        const std::string folder = slash == std::string::npos ? "." : files[i].substr(0, slash + 1);
        auto it = watches.find(folder);
        if (it == watches.end()) {
            const int wd = ::inotify_add_watch(w.inotify, folder.c_str(), IN_OPEN | IN_ONLYDIR);
            if (wd < 0)
                continue;
            it = watches.emplace(folder, wd).first;
        }
        w.namesByWatch[it->second].emplace(files[i].substr(slash + 1), static_cast<int>(i));
    }
    if (!w.namesByWatch.empty())
        w.thread = std::thread([&w] { w.Run(); });
}

CFileOpenWatch::~CFileOpenWatch() {
    Impl& w = *m_pImpl;
    if (w.thread.joinable()) {
        const uint64_t one = 1;
        if (::write(w.stop, &one, sizeof one) < 0) {
            // An eventfd takes a write unless its count is full, which one write cannot make.
        }
        w.thread.join();
    }
    if (w.inotify >= 0)
        ::close(w.inotify);
    if (w.stop >= 0)
        ::close(w.stop);
}

} // namespace tolvane
