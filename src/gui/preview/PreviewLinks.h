#pragma once
// What the Page Preview may read and where its links go. A comment can put any link into a
// page, so a link is hostile until checked: a FIFO blocks whoever opens it, a device never
// ends, and a file outside the documentation is none of the preview's business. The preview
// reads only regular files of a bounded size inside the project's output tree.
#include <QByteArray>
#include <QString>
#include <QUrl>
#include <optional>

namespace tolvane::gui {

// Larger pages are not shown: the rich-text document of a page takes many times its bytes.
inline constexpr qint64 kMaxPreviewPage = 16 * 1024 * 1024;
// Charts of a large library are big files; the picture reader reduces them to show.
inline constexpr qint64 kMaxPreviewPicture = 256 * 1024 * 1024;

struct CLinkDecision {
    enum Action { ShowPage, OpenOnDesktop, Refuse };
    Action nAction = Refuse;
    QUrl url;       // the page to show or the address to hand to the desktop
    QString strWhy; // Refuse: the status bar line
};

// A page of the tree opens in the preview; any other file of the tree, and web and mail
// addresses, go to the desktop's program; everything else is refused. `target` is already
// resolved against the page that holds the link.
CLinkDecision DecideLink(const QUrl& target, const QString& outputRoot);

// Empty when `path` is a regular file inside `root` no larger than `maxBytes` (no limit when
// negative); otherwise why not, as words to follow the file's name. `canonical` gets the path
// with every link resolved.
QString CheckTreeFile(const QString& path, const QString& root, qint64 maxBytes,
                      QString* canonical = nullptr);

// The bytes of a file that passes CheckTreeFile, read without blocking on what is not a
// regular file even when the file was swapped after the check; nothing otherwise.
std::optional<QByteArray> ReadTreeFile(const QString& path, const QString& root, qint64 maxBytes);

} // namespace tolvane::gui
