#pragma once
// A source document: the text (held by a hidden editor whose document every view of this
// file shares), the file it came from, its encoding and line ends, its language
// configuration, and the watch on the file for changes made by other programs.
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <atomic>
#include <functional>
#include <vector>

#include "editor/FileEvent.h"
#include "editor/TextCoding.h"

class QsciScintilla;

namespace tolvane::gui {

class CEditCodeDoc : public QObject, public CFileEvent {
    Q_OBJECT
public:
    explicit CEditCodeDoc(QObject* parent = nullptr);
    ~CEditCodeDoc() override;

    // The text model. Views attach to its document.
    QsciScintilla& Model() const { return *m_pEdit; }

    // An untitled document with the configuration "C".
    void OnNewDocument(const QString& untitledName);
    // Reads the file; false (and nothing changed) when it cannot be read.
    bool OnOpenDocument(const QString& path);
    // Writes the file through a temporary file (never a damaged or partial file), switches
    // the configuration to the new extension's and watches the file again.
    bool OnSaveDocument(const QString& path);
    // Save (replace: the path becomes the document's) or Save As: with an empty path the
    // save dialog asks for a name. False when not saved.
    bool DoSave(const QString& path, bool replace = true);
    // Stops watching; the views are going away.
    void OnCloseDocument();

    bool IsModified() const;
    void SetModifiedFlag(bool modified);
    // The file name, or the untitled name.
    QString Title() const;
    // The title as windows show it: "*" appended while modified.
    QString DisplayTitle() const;
    const QString& Path() const { return m_strFilePath; }
    const QString& ConfigName() const { return m_strConfig; }
    void SetConfiguration(const QString& name);
    const CTextCoding& Coding() const { return m_coding; }
    // The line ends new lines get (QsciScintilla::EolMode): those of the file read.
    int EolMode() const { return m_nEolMode; }

    // The views showing this document (a view adds itself; gone views drop out).
    void AddView(QWidget* view) { m_lstViews.push_back(view); }
    std::vector<QWidget*> Views() const;

    // The reload that follows a change on disk: when the file changed, unsaved edits are
    // first kept in NAME.bak beside it, then the file is read again. True when reloaded.
    bool ReloadIfChangedOnDisk();

    // The save dialog (title, filter, proposed name) -> chosen path; tests replace it.
    using SaveDialogFn = std::function<QString(const QString&, const QString&, const QString&)>;
    static void SetSaveDialogHook(SaveDialogFn fn);

    // Set when the file changed outside the program; cleared by a reload, a save, a failed
    // open or a new document.
    std::atomic<int> m_bChangedOnDisk{0};

signals:
    void TitleChanged();
    void ModifiedChanged();
    void ConfigurationChanged();
    void Reloaded();
    // The text was written to `path`.
    void Saved(const QString& path);
    void FileChangedOnDisk(int flags);

protected:
    void OnFileChanged(int flags, const QString& path) override;

private:
    bool ReadFile(const QString& path);
    bool WriteFile(const QString& path);

    QsciScintilla* m_pEdit;
    std::vector<QPointer<QWidget>> m_lstViews;
    QString m_strFilePath;
    QString m_strUntitled;
    QString m_strConfig = QStringLiteral("C");
    CTextCoding m_coding;
    int m_nEolMode;
    // Modified without an edit (the file vanished from disk): the component's own flag
    // can only be cleared.
    bool m_bForceModified = false;
};

} // namespace tolvane::gui
