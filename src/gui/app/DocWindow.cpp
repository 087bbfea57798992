/*
 * A plain-text editor view that the frame hosts as an MDI child: it loads a file into a
 * QPlainTextEdit in the local 8-bit encoding, mirrors the document's modified flag through
 * ModifiedChanged, and writes back through QSaveFile. Save falls back to SaveAs while untitled,
 * and SaveAs adopts the new path only after the write succeeds. Edit and file commands routed by
 * the frame are answered by HandleCommand, and IsCommandEnabled reports their state.
 */
#include "app/DocWindow.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QSaveFile>
#include <QVBoxLayout>

#include "app/Commands.h"
#include "app/Desktop.h"

namespace tolvane::gui {

CTextDocWindow::CTextDocWindow(const QString& path, const QString& untitledName, QWidget* parent)
    : CDocWindow(parent), m_pEdit(new QPlainTextEdit(this)), m_strPath(path),
      m_strUntitled(untitledName) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pEdit);
    m_pEdit->setFont(EditorFont());
    m_pEdit->setLineWrapMode(QPlainTextEdit::NoWrap);
    // An empty path means an untitled window that starts blank. A file that cannot be opened also
    // leaves the editor empty, but sets the load-failed flag.
    if (!path.isEmpty()) {
        QFile f(path);
        if (f.open(QIODevice::ReadOnly))
            m_pEdit->setPlainText(QString::fromLocal8Bit(f.readAll()));
        else
            m_bLoadFailed = true;
    }
    // The modified flag is reset after the text is loaded, so the loaded text does not count as an
    // edit. The signal is connected only after this, so construction emits no ModifiedChanged.
    m_pEdit->document()->setModified(false);
    connect(m_pEdit->document(), &QTextDocument::modificationChanged, this,
            [this] { emit ModifiedChanged(); });
    setFocusProxy(m_pEdit);
}

QString CTextDocWindow::Title() const {
    // An untitled window shows the name the caller passed in. A saved one shows only the file
    // name, without its folder.
    return m_strPath.isEmpty() ? m_strUntitled : QFileInfo(m_strPath).fileName();
}

bool CTextDocWindow::IsModified() const {
    return m_pEdit->document()->isModified();
}

void CTextDocWindow::SetModified(bool modified) {
    m_pEdit->document()->setModified(modified);
}

bool CTextDocWindow::WriteTo(const QString& path) {
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves the old file as it was.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(m_pEdit->toPlainText().toLocal8Bit());
    if (!f.commit())
        return false;
    // The modified flag is cleared only after the commit has succeeded.
    m_pEdit->document()->setModified(false);
    return true;
}

bool CTextDocWindow::Save() {
    if (m_strPath.isEmpty())
        return SaveAs();
    return WriteTo(m_strPath);
}

bool CTextDocWindow::SaveAs() {
    // The dialog proposes the current title. Cancelling gives an empty path and returns false with
    // nothing changed.
    QString path = QFileDialog::getSaveFileName(this, tr("Save As"), Title());
    if (path.isEmpty() || !WriteTo(path))
        return false;
    // The path and title change only after a successful write.
    m_strPath = path;
    emit TitleChanged();
    return true;
}

bool CTextDocWindow::HandleCommand(int id) {
    switch (id) {
    case ID_EDIT_UNDO:
        m_pEdit->undo();
        return true;
    case ID_EDIT_REDO:
        m_pEdit->redo();
        return true;
    case ID_EDIT_CUT:
        m_pEdit->cut();
        return true;
    case ID_EDIT_COPY:
        m_pEdit->copy();
        return true;
    case ID_EDIT_PASTE:
        m_pEdit->paste();
        return true;
    case ID_EDIT_CLEAR:
        m_pEdit->textCursor().removeSelectedText();
        return true;
    case ID_EDIT_SELECT_ALL:
        m_pEdit->selectAll();
        return true;
    case ID_EDIT_CLEAR_ALL:
        m_pEdit->clear();
        return true;
    // Both save cases report true whatever the save returns: true here means the command was
    // handled, not that it succeeded.
    case ID_FILE_SAVE:
        Save();
        return true;
    case ID_FILE_SAVE_AS:
        SaveAs();
        return true;
    }
    return false;
}

std::optional<bool> CTextDocWindow::IsCommandEnabled(int id) const {
    switch (id) {
    case ID_EDIT_UNDO:
        return m_pEdit->document()->isUndoAvailable();
    case ID_EDIT_REDO:
        return m_pEdit->document()->isRedoAvailable();
    case ID_EDIT_CUT:
    case ID_EDIT_COPY:
    case ID_EDIT_CLEAR:
        return m_pEdit->textCursor().hasSelection();
    case ID_EDIT_PASTE:
    case ID_EDIT_SELECT_ALL:
    case ID_EDIT_CLEAR_ALL:
    case ID_FILE_SAVE:
    case ID_FILE_SAVE_AS:
        return true;
    }
    // Ids this view does not know return nullopt, so the frame falls back to its own handler for
    // them.
    return std::nullopt;
}

} // namespace tolvane::gui
