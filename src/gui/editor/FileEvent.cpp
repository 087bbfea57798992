/*
 * Watches files for outside changes with a QFileSystemWatcher on each file and its folder. Each
 * watched path keeps its folder, last write time and size. Folders are reference-counted, so a
 * folder stays watched while any of its files is. Any notification leads to CheckFolder, which
 * recompares every watched file in that folder and reports differences through OnFileChanged, but
 * only between Start and Stop.
 */
#include "editor/FileEvent.h"

#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>

namespace tolvane::gui {

CFileEvent::CFileEvent() : m_pWatcher(std::make_unique<QFileSystemWatcher>()) {
    // The folder catches files replaced or deleted; the file itself catches writes in place.
    QObject::connect(m_pWatcher.get(), &QFileSystemWatcher::directoryChanged,
                     [this](const QString& folder) { CheckFolder(folder); });
    // A notice about a file is handled by rechecking its folder, so both signals take the same
    // path.
    QObject::connect(m_pWatcher.get(), &QFileSystemWatcher::fileChanged,
                     [this](const QString& path) {
                         auto it = m_mapFiles.find(path);
                         if (it != m_mapFiles.end())
                             CheckFolder(it->second.strFolder);
                     });
}

CFileEvent::~CFileEvent() {
    // Disconnecting stops watcher callbacks from reaching this object while it is being destroyed.
    m_pWatcher->disconnect();
}

bool CFileEvent::IsWatching(const QString& path) const {
    return m_mapFiles.count(path) != 0;
}

// A path that is already watched is ignored. The write time and size recorded here are the
// baseline for later comparisons.
void CFileEvent::WatchFile(const QString& path) {
    if (m_mapFiles.count(path))
        return;
    QFileInfo info(path);
    FileRecord r;
    r.strFolder = info.absolutePath();
    r.timeLastWrite = info.lastModified();
    r.nSize = info.size();
    m_mapFiles[path] = r;
    m_pWatcher->addPath(path);
    for (FolderRecord& f : m_lstFolders)
        if (f.strFolder == r.strFolder) {
            ++f.nCount;
            return;
        }
    m_lstFolders.push_back({r.strFolder, 1});
    m_pWatcher->addPath(r.strFolder);
}

// The folder's count is decremented, and the folder stops being watched when its count reaches
// zero.
void CFileEvent::UnwatchFile(const QString& path) {
    auto it = m_mapFiles.find(path);
    if (it == m_mapFiles.end())
        return;
    const QString folder = it->second.strFolder;
    m_mapFiles.erase(it);
    m_pWatcher->removePath(path);
    for (size_t i = 0; i < m_lstFolders.size(); ++i)
        if (m_lstFolders[i].strFolder == folder && --m_lstFolders[i].nCount == 0) {
            m_lstFolders.erase(m_lstFolders.begin() + static_cast<long>(i));
            m_pWatcher->removePath(folder);
            break;
        }
}

void CFileEvent::Start() {
    m_bRunning = true;
}

void CFileEvent::Stop() {
    m_bRunning = false;
}

// A file that cannot be opened is reported with kCannotOpen alone and then unwatched. A write time
// counts only when it is newer, and it can combine with a size change; a file rewritten at the
// same size gives kTimeNewer only. Changes are handled after the loop because UnwatchFile erases
// entries from m_mapFiles.
void CFileEvent::CheckFolder(const QString& folder) {
    if (!m_bRunning)
        return;
    std::vector<std::pair<int, QString>> changes;
    for (auto& [path, r] : m_mapFiles) {
        if (r.strFolder != folder)
            continue;
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) {
            changes.emplace_back(kCannotOpen, path);
            continue;
        }
        f.close();
        QFileInfo info(path);
        int flags = 0;
        if (info.lastModified() > r.timeLastWrite) {
            r.timeLastWrite = info.lastModified();
            flags |= kTimeNewer;
        }
        if (info.size() != r.nSize) {
            r.nSize = info.size();
            flags |= kSizeChanged;
        }
        if (flags)
            changes.emplace_back(flags, path);
        // A file replaced by a new one (saved through a rename) is watched afresh.
        if (!m_pWatcher->files().contains(path))
            m_pWatcher->addPath(path);
    }
    for (const auto& [flags, path] : changes) {
        if (flags == kCannotOpen)
            UnwatchFile(path);
        OnFileChanged(flags, path);
    }
}

} // namespace tolvane::gui
