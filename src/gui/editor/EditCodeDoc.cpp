/*
 * Holds one source file as text inside a QsciScintilla that is never shown; views attach to it.
 * ReadFile and WriteFile convert between the file's bytes and that UTF-8 text using the
 * CTextCoding chosen when the file is read. OnSaveDocument stops the file watch during a write and
 * restarts it after. When the watch reports an outside change, OnFileChanged sets
 * m_bChangedOnDisk, and ReloadIfChangedOnDisk later acts on it. The modified state combines the
 * component's own flag with m_bForceModified.
 */
#include "editor/EditCodeDoc.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QSaveFile>
#include <Qsci/qsciscintilla.h>

#include "app/FileFilters.h"
#include "app/MainFrame.h"
#include "app/MessageBox.h"
#include "app/SarnithApp.h"
#include "editor/LanguageConfig.h"
#include "platform/Codes.h"

namespace tolvane::gui {

namespace {

// The filter uses "|"-separated pairs of label and pattern, turned into Qt filters by QtFilters.
constexpr const char* kSaveFilter = "Source Code(.cpp;.h;.c;.hpp)|*.cpp;*.h;*.c;*.hpp||";

// A function-local static: there is one hook for the whole process, created on first use.
CEditCodeDoc::SaveDialogFn& SaveHook() {
    static CEditCodeDoc::SaveDialogFn hook;
    return hook;
}

// If a hook is set it takes the place of the dialog. Otherwise a modal save dialog opens under the
// main frame. Either way, an empty string means cancelled.
QString AskSavePath(const QString& title, const QString& filter, const QString& proposed) {
    if (SaveHook())
        return SaveHook()(title, filter, proposed);
    QWidget* parent = TheApp() ? TheApp()->MainFrame() : nullptr;
    QFileDialog dlg(parent, title, proposed);
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setNameFilters(QtFilters(kSaveFilter));
    dlg.selectFile(proposed);
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return QString();
    return dlg.selectedFiles().front();
}

// Does nothing when there is no app or main frame.
void StatusText(const QString& text) {
    if (TheApp() && TheApp()->MainFrame())
        TheApp()->MainFrame()->SetStatusText(text);
}

// The line-end mode of a file: its first line end, the platform's when it has none.
QsciScintilla::EolMode DetectEolMode(const QByteArray& bytes) {
    qsizetype i = bytes.indexOf('\n');
    qsizetype r = bytes.indexOf('\r');
    // The first line end decides the mode. For example, "a\r\nb" gives r=1 and i=2, with '\n'
    // after the '\r', so EolWindows. "a\rb\n" gives EolMac. "a\nb\r" gives EolUnix. With neither
    // character present, the result is EolUnix.
    if (r >= 0 && (i < 0 || r < i))
        return r + 1 < bytes.size() && bytes[r + 1] == '\n' ? QsciScintilla::EolWindows
                                                            : QsciScintilla::EolMac;
    return QsciScintilla::EolUnix;
}

} // namespace

// An empty function clears the hook, and the file dialog is used again.
void CEditCodeDoc::SetSaveDialogHook(SaveDialogFn fn) {
    SaveHook() = std::move(fn);
}

// The editor has no parent and is deleted in the destructor.
CEditCodeDoc::CEditCodeDoc(QObject* parent) : QObject(parent), m_pEdit(new QsciScintilla) {
    m_pEdit->setUtf8(true);
    m_nEolMode = m_pEdit->eolMode();
    // The component's modified changes are forwarded as both signals, since the title shows the
    // modified mark.
    connect(m_pEdit, &QsciScintilla::modificationChanged, this, [this] {
        emit ModifiedChanged();
        emit TitleChanged();
    });
}

CEditCodeDoc::~CEditCodeDoc() {
    // The watch is dropped before the editor is deleted.
    OnCloseDocument();
    delete m_pEdit;
}

void CEditCodeDoc::OnNewDocument(const QString& untitledName) {
    m_strUntitled = untitledName;
    m_bChangedOnDisk = 0;
    CSarnithApp* app = TheApp();
    bool project = app && app->IsProjectOpen();
    // The encoding for new text depends on the workspace language, but only while a project is
    // open. Otherwise 0 is passed.
    m_coding = CTextCoding::ForNewDocument(project, project ? app->WorkSpace().m_nLanguage : 0);
    SetConfiguration(QStringLiteral("C"));
}

bool CEditCodeDoc::ReadFile(const QString& path) {
    QFile f(path);
    // Paths that are not regular files, such as folders, are refused before any read.
    if (!QFileInfo(path).isFile() || !f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError)
        return false;
    CSarnithApp* app = TheApp();
    bool project = app && app->IsProjectOpen();
    m_coding = CTextCoding::ForFile(bytes, project, project ? app->WorkSpace().m_nLanguage : 0);
    const QByteArray utf8 = m_coding.Decode(bytes);
    QsciScintilla& e = *m_pEdit;
    // Undo collection is off while loading, so the load cannot be undone. The undo buffer is then
    // emptied and the save point set, which leaves the document unmodified.
    e.SendScintilla(QsciScintillaBase::SCI_SETUNDOCOLLECTION, 0UL);
    e.SendScintilla(QsciScintillaBase::SCI_CLEARALL);
    e.SendScintilla(QsciScintillaBase::SCI_APPENDTEXT, static_cast<uintptr_t>(utf8.size()),
                    utf8.constData());
    e.SendScintilla(QsciScintillaBase::SCI_SETUNDOCOLLECTION, 1UL);
    e.SendScintilla(QsciScintillaBase::SCI_EMPTYUNDOBUFFER);
    e.SendScintilla(QsciScintillaBase::SCI_SETSAVEPOINT);
    // New lines typed follow the file's line ends; the ones read stay as they are.
    m_nEolMode = DetectEolMode(bytes);
    e.setEolMode(QsciScintilla::EolMode(m_nEolMode));
    // Also clears any forced modified state from an earlier vanished file.
    SetModifiedFlag(false);
    return true;
}

bool CEditCodeDoc::WriteFile(const QString& path) {
    // The character pointer points into the editor's buffer. It is copied with an explicit length
    // before encoding.
    const char* text = static_cast<const char*>(
        m_pEdit->SendScintillaPtrResult(QsciScintillaBase::SCI_GETCHARACTERPOINTER));
    const long length = m_pEdit->SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
    bool lossy = false;
    const QByteArray bytes = m_coding.Encode(QByteArray(text, length), &lossy);
    // Through a temporary file: a failed write leaves the old file (or none) in place.
    QSaveFile f(path);
    // Opening, a short write and a failed commit each return false, and no status message is
    // shown.
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
        return false;
    // Reported only after a successful write.
    if (lossy)
        StatusText(tr("Some characters cannot be written in %1 and were saved as \"?\".")
                       .arg(QString::fromLatin1(m_coding.strCodec)));
    return true;
}

bool CEditCodeDoc::OnOpenDocument(const QString& path) {
    // The configuration first: colouring an empty text costs nothing, and the text read
    // afterwards is coloured only where it is shown.
    SetConfiguration(ConfigurationForPath(path));
    if (!ReadFile(path)) {
        // A failed open also clears the changed-on-disk flag.
        m_bChangedOnDisk = 0;
        return false;
    }
    m_strFilePath = path;
    WatchFile(path);
    Start();
    emit TitleChanged();
    return true;
}

bool CEditCodeDoc::OnSaveDocument(const QString& path) {
    // Watching stops on both the target and the current path while writing. The flag is cleared
    // afterwards, so a change seen during the write is discarded.
    Stop();
    UnwatchFile(path);
    if (!m_strFilePath.isEmpty())
        UnwatchFile(m_strFilePath);
    const bool ok = WriteFile(path);
    if (ok) {
        const QString config = ConfigurationForPath(path);
        if (config != m_strConfig)
            SetConfiguration(config);
        SetModifiedFlag(false);
    }
    // The document's own file stays watched even when writing elsewhere failed.
    if (ok)
        WatchFile(path);
    else if (!m_strFilePath.isEmpty())
        WatchFile(m_strFilePath);
    Start();
    m_bChangedOnDisk = 0;
    if (ok)
        emit Saved(path);
    return ok;
}

// Builds a proposed name from the title, cut at the first space or one of #%;/\. For example,
// "Untitled 1" becomes "Untitled.cpp" and "a#b" becomes "a.cpp". An existing path is proposed
// unchanged.
bool CEditCodeDoc::DoSave(const QString& path, bool replace) {
    QString target = path;
    if (target.isEmpty()) {
        QString proposed = m_strFilePath;
        if (proposed.isEmpty()) {
            // The title up to the first character a file name should not take.
            proposed = Title();
            int cut = int(proposed.size());
            for (QChar c : QStringLiteral(" #%;/\\"))
                if (int at = int(proposed.indexOf(c)); at >= 0 && at < cut)
                    cut = at;
            proposed = proposed.left(cut) + QStringLiteral(".cpp");
        }
        target = AskSavePath(QStringLiteral("Save"), QString::fromLatin1(kSaveFilter), proposed);
        if (target.isEmpty())
            return false;
    }
    if (!OnSaveDocument(target)) {
        // This box appears only for a failed write. A cancelled dialog returned above, with no
        // message.
        AppMessageBox(tr("Failed to save document."), MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    // With replace false (a copy saved elsewhere), the document keeps its path and title. The
    // recent-file entry uses the absolute path.
    if (replace && target != m_strFilePath) {
        m_strFilePath = target;
        if (TheApp() && TheApp()->MainFrame())
            TheApp()->MainFrame()->AddRecentFile(QFileInfo(target).absoluteFilePath());
        emit TitleChanged();
    }
    return true;
}

void CEditCodeDoc::OnCloseDocument() {
    if (!m_strFilePath.isEmpty()) {
        Stop();
        UnwatchFile(m_strFilePath);
    }
}

std::vector<QWidget*> CEditCodeDoc::Views() const {
    std::vector<QWidget*> out;
    // QPointer becomes null when its view is destroyed, so closed views are skipped.
    for (const QPointer<QWidget>& v : m_lstViews)
        if (v)
            out.push_back(v);
    return out;
}

bool CEditCodeDoc::IsModified() const {
    return m_bForceModified || m_pEdit->isModified();
}

void CEditCodeDoc::SetModifiedFlag(bool modified) {
    const bool was = IsModified();
    // The forced flag is set only when the component is not already modified. For example, after
    // SetModifiedFlag(true) on clean text, undoing back to the save point still leaves the
    // document modified. Passing false clears both flags. The signals fire only when the combined
    // state changes.
    m_bForceModified = modified && !m_pEdit->isModified();
    if (!modified)
        m_pEdit->setModified(false);
    if (was != IsModified()) {
        emit ModifiedChanged();
        emit TitleChanged();
    }
}

QString CEditCodeDoc::Title() const {
    return m_strFilePath.isEmpty() ? m_strUntitled : QFileInfo(m_strFilePath).fileName();
}

QString CEditCodeDoc::DisplayTitle() const {
    return IsModified() ? Title() + QLatin1Char('*') : Title();
}

void CEditCodeDoc::SetConfiguration(const QString& name) {
    // The lexer belongs to the shared text: the model's decides how the views colour it.
    m_strConfig = name;
    CLanguageRegistry::Apply(*m_pEdit, CLanguageRegistry::Instance().Find(name));
    emit ConfigurationChanged();
}

bool CEditCodeDoc::ReloadIfChangedOnDisk() {
    if (!m_bChangedOnDisk || m_strFilePath.isEmpty())
        return false;
    // Cleared first, so a failed reload is not tried again until the next change on disk.
    m_bChangedOnDisk = 0;
    if (!QFileInfo(m_strFilePath).isFile()) {
        // Gone from disk: the text stays, marked as not saved.
        SetModifiedFlag(true);
        StatusText(tr("%1 no longer exists on disk.").arg(m_strFilePath));
        return false;
    }
    if (IsModified()) {
        // The reload replaces the text; what was typed is kept beside the file first.
        const QString bak = m_strFilePath + QStringLiteral(".bak");
        const QString saved = m_strFilePath;
        if (!WriteFile(bak)) {
            // Nothing typed is thrown away: without the copy the text stays as it is.
            StatusText(tr("%1 changed on disk; unsaved changes could not be kept in %2, so it "
                          "was not reloaded.")
                           .arg(QFileInfo(saved).fileName(), QFileInfo(bak).fileName()));
            return false;
        }
        StatusText(tr("Unsaved changes of %1 were kept in %2.")
                       .arg(QFileInfo(saved).fileName(), QFileInfo(bak).fileName()));
    }
    const int line =
        int(m_pEdit->SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION,
                                   m_pEdit->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS)));
    // A failed read returns false, even after the .bak copy was written.
    if (!ReadFile(m_strFilePath))
        return false;
    m_pEdit->setCursorPosition(std::min(line, m_pEdit->lines() - 1), 0);
    emit Reloaded();
    emit TitleChanged();
    return true;
}

void CEditCodeDoc::OnFileChanged(int flags, const QString& path) {
    (void)path;
    // The user is alerted with a beep, and the frame flashes if it is not active. The text is not
    // reloaded here: only the flag is set and the signal emitted, leaving ReloadIfChangedOnDisk to
    // act later.
    QApplication::beep();
    if (CSarnithApp* app = TheApp())
        if (CMainFrame* frame = app->MainFrame(); frame && !frame->isActiveWindow())
            frame->FlashUntilActive();
    m_bChangedOnDisk = 1;
    emit FileChangedOnDisk(flags);
}

} // namespace tolvane::gui
