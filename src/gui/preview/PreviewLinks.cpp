/*
 * Decides what the Page Preview may read and where a clicked link goes. CheckTreeFile resolves
 * every link in both the file and the tree root, then requires a regular file below the root
 * within a size limit; it returns an empty string on success, or else the reason as words.
 * ReadTreeFile runs that check, opens the resolved path without following a link, examines it
 * again through the descriptor, and reads it in 64 KiB chunks. DecideLink hands web and mail
 * addresses to the desktop and checks local files with CheckTreeFile; .htm and .html pages within
 * the page limit are shown in the preview, and other tree files go to the desktop.
 */
#include "preview/PreviewLinks.h"

#include <QFile>
#include <QFileInfo>
#include <QObject>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tolvane::gui {

namespace {

QString TooLarge(qint64 size) {
    // Whole megabytes, rounded down: 20,000,000 bytes reads "(19 MB)".
    return QObject::tr("is too large to show (%1 MB)").arg(size / (1024 * 1024));
}

QString NotFollowed(const QString& what, const QString& why) {
    return QObject::tr("Link not followed: %1 %2.").arg(what, why);
}

} // namespace

QString CheckTreeFile(const QString& path, const QString& root, qint64 maxBytes,
                      QString* canonical) {
    // Both sides with every link resolved: a link inside the tree may point out of it.
    const QString file = QFileInfo(path).canonicalFilePath();
    // canonicalFilePath is empty when the path does not exist, which includes a link whose target
    // is gone.
    if (file.isEmpty())
        return QObject::tr("does not exist");
    const QString tree = QFileInfo(root).canonicalFilePath();
    // The trailing slash stops a sibling such as "/doc-old" from passing as inside the root
    // "/doc", and it refuses the root itself.
    if (tree.isEmpty() || !file.startsWith(tree + QLatin1Char('/')))
        return QObject::tr("lies outside this project's documentation");
    struct stat st {};
    if (::stat(QFile::encodeName(file).constData(), &st) != 0)
        return QObject::tr("cannot be examined");
    if (!S_ISREG(st.st_mode))
        return QObject::tr("is not a regular file");
    // A negative maxBytes skips the size test; DecideLink passes -1 for anything that is not a
    // page.
    if (maxBytes >= 0 && st.st_size > maxBytes)
        return TooLarge(st.st_size);
    if (canonical)
        *canonical = file;
    return QString();
}

std::optional<QByteArray> ReadTreeFile(const QString& path, const QString& root,
                                       qint64 maxBytes) {
    QString file;
    // The canonical path, with every link already resolved, is the one that gets opened.
    if (!CheckTreeFile(path, root, maxBytes, &file).isEmpty())
        return std::nullopt;
    // Opened without waiting for a writer and without following a link, then examined
    // again through the handle: what is read is what was checked.
    const int fd = ::open(QFile::encodeName(file).constData(),
                          O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct stat st {};
    QByteArray bytes;
    // The type and size are tested again on the opened file, because they may have changed since
    // the check.
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size <= maxBytes;
    while (ok) {
        char buffer[65536];
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0)
            break;
        // The running total is compared with maxBytes after each chunk, so a file that grows while
        // it is read gives nothing rather than more than the limit; a read error also gives
        // nothing.
        if (n < 0 || bytes.size() + n > maxBytes) {
            ok = false;
            break;
        }
        bytes.append(buffer, n);
    }
    ::close(fd);
    if (!ok)
        return std::nullopt;
    return bytes;
}

CLinkDecision DecideLink(const QUrl& target, const QString& outputRoot) {
    CLinkDecision d;
    const QString scheme = target.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
        scheme == QLatin1String("mailto")) {
        d.nAction = CLinkDecision::OpenOnDesktop;
        d.url = target;
        return d;
    }
    if (!target.isLocalFile()) {
        // A URL with no scheme is named by its whole text instead.
        d.strWhy = NotFollowed(QStringLiteral("\"%1:\"").arg(scheme.isEmpty() ? target.toString()
                                                                                : scheme),
                               QObject::tr("is not an address the preview opens"));
        return d;
    }
    const QString path = target.toLocalFile();
    const bool page = path.endsWith(QLatin1String(".htm"), Qt::CaseInsensitive) ||
                      path.endsWith(QLatin1String(".html"), Qt::CaseInsensitive);
    QString file;
    const QString why = CheckTreeFile(path, outputRoot, page ? kMaxPreviewPage : -1, &file);
    if (!why.isEmpty()) {
        d.strWhy = NotFollowed(path, why);
        return d;
    }
    d.url = QUrl::fromLocalFile(file);
    if (page) {
        d.nAction = CLinkDecision::ShowPage;
        // The anchor of the link is kept on the resolved page address.
        d.url.setFragment(target.fragment());
    } else {
        // Pictures, help files and the rest: the desktop's program, as the Output tree does.
        d.nAction = CLinkDecision::OpenOnDesktop;
    }
    return d;
}

} // namespace tolvane::gui
