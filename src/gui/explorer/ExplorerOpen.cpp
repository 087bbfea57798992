/*
 * Helpers the explorer trees share for opening and copying files. Header and source files are
 * opened by name under fixed project subfolders. Pictures open in an internal document view when
 * one handles the extension, and otherwise in the desktop's program. A file can be opened at a
 * given text through the main frame's pending-find fields. A file can also be copied into a
 * folder, with an overwrite prompt. A missing file is reported in a message box, except in
 * OpenFileAtText, which returns false without a message.
 */
#include "explorer/ExplorerOpen.h"

#include <QFileInfo>
#include <QObject>
#include <QUrl>

#include "app/Commands.h"
#include "app/Desktop.h"
#include "app/DocWindow.h"
#include "app/MainFrame.h"
#include "app/MessageBox.h"
#include "app/SarnithApp.h"
#include "model/Messages.h"
#include "platform/FileUtil.h"
#include "platform/Text.h"

namespace tolvane::gui {

namespace {

bool OpenProjectFile(CSarnithApp& app, const char* folder, const QString& name) {
    // The folder is appended directly, so "Foo.h" becomes the project directory plus "Header
    // Files/Foo.h".
    QString path = FromPath(app.Session().m_strProjectDir) + QLatin1String(folder) + name;
    CMainFrame* frame = app.MainFrame();
    if (!QFileInfo(path).isFile()) {
        AppMessageBox(QString::fromLatin1(kNodeFileMissingText), MB_ICONINFORMATION, frame);
        return false;
    }
    // Returns true whenever the file exists, even when there is no main frame to open it in.
    if (frame)
        frame->OpenDocumentFile(path);
    return true;
}

} // namespace

QString RemoveQuestion(const QString& name, bool folder) {
    const QString what = folder ? QObject::tr("The folder \"%1\" and everything in it are "
                                              "deleted from the disk.")
                                : QObject::tr("The file \"%1\" is deleted from the disk.");
    // The fixed removal text comes first, followed on a new line by the description of what will
    // be deleted.
    return QString::fromLatin1(kRemoveItemText) + QLatin1Char('\n') + what.arg(name);
}

bool OpenHeaderFile(CSarnithApp& app, const QString& name) {
    return OpenProjectFile(app, "Header Files/", name);
}

bool OpenSourceFile(CSarnithApp& app, const QString& name) {
    return OpenProjectFile(app, "Source Code/", name);
}

bool OpenPictureFile(CSarnithApp& app, const QString& path) {
    CMainFrame* frame = app.MainFrame();
    if (!QFileInfo(path).isFile()) {
        AppMessageBox(QString::fromLatin1(kNodeFileMissingText), MB_ICONINFORMATION, frame);
        return false;
    }
    // Builds a lower-case extension with its leading dot, so "a.PNG" gives ".png".
    QString ext = QLatin1Char('.') + QFileInfo(path).suffix().toLower();
    if (frame && frame->FindDocTemplate(ext))
        frame->OpenDocumentFile(path);
    else if (!OpenWithDesktop(QUrl::fromLocalFile(path)))
        AppMessageBox(NoProgramText(path), MB_ICONINFORMATION, frame);
    // Returns true whenever the file exists, even when no program could open it.
    return true;
}

bool OpenFileAtText(CSarnithApp& app, const QString& path, const QString& find) {
    CMainFrame* frame = app.MainFrame();
    if (!frame || !QFileInfo(path).isFile())
        return false;
    // Set before opening: a view that looks for it when it becomes active finds it there.
    // Meant for the file's own view: another view that gets the focus first leaves it.
    frame->m_strPendingFind = find;
    frame->m_bPendingFind = true;
    frame->m_strPendingFindPath = QFileInfo(path).absoluteFilePath();
    if (!frame->OpenDocumentFile(path)) {
        frame->m_bPendingFind = false;
        frame->m_strPendingFind.clear();
        frame->m_strPendingFindPath.clear();
        return false;
    }
    // If the find is still pending once the file is open, it is handed to the window whose
    // absolute path matches the opened file.
    if (frame->m_bPendingFind)
        for (CDocWindow* view : frame->DocWindows())
            if (!view->Path().isEmpty() &&
                QFileInfo(view->Path()).absoluteFilePath() == frame->m_strPendingFindPath) {
                view->HandleCommand(ID_FIND_PENDING_TEXT);
                break;
            }
    frame->m_strPendingFindPath.clear();
    return true;
}

// Hands a still-pending find to whichever document window is active; it does nothing when there is
// no frame, no pending find or no active window.
void DeliverPendingFind(CSarnithApp& app) {
    CMainFrame* frame = app.MainFrame();
    if (!frame || !frame->m_bPendingFind)
        return;
    CDocWindow* view = frame->ActiveDocWindow();
    if (!view)
        return;
    view->HandleCommand(ID_FIND_PENDING_TEXT);
}

CopyToFolderResult CopyFileToFolder(const QString& folder, const QString& file) {
    std::string source = ToPath(file);
    std::string target = JoinPath(ToPath(folder), FileNameOf(source));
    bool existed = PathExists(target);
    if (existed) {
        // A file being copied onto itself counts as declined, without a prompt.
        if (IsSameFile(source, target))
            return CopyToFolderResult::Declined;
        QString text = FromBytes(FormatMessage(msg::kOverwriteFileText, FileNameOf(source)));
        if (AppMessageBox(text, MB_YESNO | MB_ICONINFORMATION,
                          TheApp() ? TheApp()->MainFrame() : nullptr) != IDYES)
            return CopyToFolderResult::Declined;
    }
    if (!CopyFileBytes(source, target, 10240))
        return CopyToFolderResult::Failed;
    // Overwritten tells AddFilesChosen that a node for the file may already exist.
    return existed ? CopyToFolderResult::Overwritten : CopyToFolderResult::Copied;
}

} // namespace tolvane::gui
