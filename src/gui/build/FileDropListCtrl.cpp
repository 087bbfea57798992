/*
 * Turns drops of local files and folders into list entries or callback calls. The drag handlers
 * accept any drag that carries URLs. dropEvent keeps only the local ones and passes them to
 * HandleDroppedPaths. That method resolves links, checks each path against the mode bits stored by
 * SetDropMode, and hands each remaining path to the callback or to InsertPathItem.
 */
#include "build/FileDropListCtrl.h"

#include <QDragEnterEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

namespace tolvane::gui {

CFileDropListCtrl::CFileDropListCtrl(QWidget* parent) : QListWidget(parent) {
    setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DropOnly);
    // Drops land on the viewport of an item view, so the viewport must accept them as well as the
    // widget.
    viewport()->setAcceptDrops(true);
}

bool CFileDropListCtrl::SetDropMode(int mode, const QString& filterExt, Callback callback) {
    if ((mode & DL_USE_CALLBACK) && !callback)
        return false;
    m_nDropMode = mode;
    m_strFilterExt = filterExt;
    m_pfnCallback = std::move(callback);
    return true;
}

int CFileDropListCtrl::InsertPathItem(const QString& path) {
    if (!(m_nDropMode & DL_ALLOW_DUPLICATES))
        for (int i = 0; i < count(); ++i)
            if (item(i)->text() == path)
                return -1;
    // The newest path goes on top, so the 0 returned is its row.
    insertItem(0, path);
    return 0;
}

void CFileDropListCtrl::HandleDroppedPaths(const QStringList& paths) {
    for (QString path : paths) {
        // A link stands for what it points to.
        QFileInfo info(path);
        if (info.isSymLink()) {
            QString target = info.symLinkTarget();
            if (!target.isEmpty())
                path = target;
            // Re-read so the checks below see the target; a link whose target comes back empty
            // keeps its own path.
            info = QFileInfo(path);
        }
        if (!info.exists())
            continue;
        int kind = 0;
        if (info.isDir()) {
            if (m_nDropMode & DL_ACCEPT_FOLDERS)
                kind = DL_FOLDER_TYPE;
        } else if (info.isFile() && (m_nDropMode & DL_ACCEPT_FILES)) {
            // The suffix gets its dot so it compares with m_strFilterExt: "Help.HHP" gives ".HHP",
            // which matches ".hhp" because case is ignored.
            const QString ext =
                info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
            if (!(m_nDropMode & DL_FILTER_EXTENSION) ||
                ext.compare(m_strFilterExt, Qt::CaseInsensitive) == 0)
                kind = DL_FILE_TYPE;
        }
        if (!kind)
            continue;
        if ((m_nDropMode & DL_USE_CALLBACK) && m_pfnCallback)
            m_pfnCallback(this, path, kind);
        else
            InsertPathItem(path);
    }
}

void CFileDropListCtrl::dragEnterEvent(QDragEnterEvent* e) {
    if (e->mimeData()->hasUrls())
        e->acceptProposedAction();
}

void CFileDropListCtrl::dragMoveEvent(QDragMoveEvent* e) {
    if (e->mimeData()->hasUrls())
        e->acceptProposedAction();
}

void CFileDropListCtrl::dropEvent(QDropEvent* e) {
    QStringList paths;
    for (const QUrl& url : e->mimeData()->urls())
        if (url.isLocalFile())
            paths << url.toLocalFile();
    e->acceptProposedAction();
    HandleDroppedPaths(paths);
}

} // namespace tolvane::gui
