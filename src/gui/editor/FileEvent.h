#pragma once
// Watches files for changes made by other programs. Each watched file is recorded with its
// last write time and size; when the file or its folder changes, the records of that folder
// are checked and OnFileChanged reports what differs. The notifications arrive on the
// user-interface thread, so the records need no lock.
#include <QDateTime>
#include <QString>
#include <map>
#include <memory>
#include <vector>

class QFileSystemWatcher;

namespace tolvane::gui {

class CFileEvent {
public:
    enum Flags { kSizeChanged = 2, kTimeNewer = 4, kCannotOpen = 8 };

    CFileEvent();
    virtual ~CFileEvent();

    void WatchFile(const QString& path);
    void UnwatchFile(const QString& path);
    void Start();
    void Stop();
    bool IsRunning() const { return m_bRunning; }
    bool IsWatching(const QString& path) const;

    // Checks the files of one folder now (what a change notification does).
    void CheckFolder(const QString& folder);

protected:
    // `flags`: kSizeChanged | kTimeNewer, or kCannotOpen (the file is then no longer watched).
    virtual void OnFileChanged(int flags, const QString& path) = 0;

private:
    struct FileRecord {
        QString strFolder;
        QDateTime timeLastWrite;
        qint64 nSize = 0;
    };
    struct FolderRecord {
        QString strFolder;
        int nCount = 0;
    };

    std::map<QString, FileRecord> m_mapFiles;
    std::vector<FolderRecord> m_lstFolders;
    std::unique_ptr<QFileSystemWatcher> m_pWatcher;
    bool m_bRunning = false;
};

} // namespace tolvane::gui
