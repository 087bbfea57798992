#pragma once
// The dialogs that bring files into the project: the live-folder choice, the folder choice
// of the output tree's folder copy, and "Organize files"; plus the folder edit with its
// browse button they share.
#include <QDialog>
#include <QLineEdit>
#include <QStringList>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QListWidget;
class QPushButton;
class QToolButton;

namespace tolvane {
class CProjectSession;
}

namespace tolvane::gui {

// A folder edit with a "..." button that opens the desktop's folder chooser.
class CBrowseDirEdit : public QWidget {
    Q_OBJECT
public:
    explicit CBrowseDirEdit(QWidget* parent = nullptr);
    QLineEdit* Edit() const { return m_pEdit; }
    QToolButton* BrowseButton() const { return m_pBrowse; }
    QString Text() const { return m_pEdit->text(); }
    void SetText(const QString& text) { m_pEdit->setText(text); }

signals:
    void TextChanged(const QString& text);

private:
    QLineEdit* m_pEdit;
    QToolButton* m_pBrowse;
};

inline constexpr int kSelectPathMsg = 134;
inline constexpr const char* kSelectPathText =
    "Select a file path before you click \"Next\" button";

// "Insert Files into Project": a folder, the file types and whether to look in subfolders.
class CAddLiveFolderDlg : public QDialog {
    Q_OBJECT
public:
    explicit CAddLiveFolderDlg(QWidget* parent = nullptr);
    QString m_strFolder;
    std::vector<std::string> m_lstExtensions; // filled on OK
    bool m_bSubfolders = false;
    bool m_bTree = false; // keep the folders: every subfolder, copied with its path

    CBrowseDirEdit* Location() const { return m_pLocation; }
    QComboBox* FileTypes() const { return m_pTypes; }
    QCheckBox* Subfolders() const { return m_pSubfolders; }
    QCheckBox* KeepTree() const { return m_pTree; }
    QPushButton* OkButton() const { return m_pOk; }
    void accept() override;

private:
    CBrowseDirEdit* m_pLocation;
    QComboBox* m_pTypes;
    QCheckBox* m_pSubfolders;
    QCheckBox* m_pTree;
    QPushButton* m_pOk;
};

// "Please select a folder": the folder whose files are copied into an output folder.
class CAutoGenHelpDlg : public QDialog {
    Q_OBJECT
public:
    explicit CAutoGenHelpDlg(QWidget* parent = nullptr);
    QString m_strLocation; // the target folder, filled by the caller
    QString m_strSource;   // the folder to copy
    bool m_bSubfolders = true;

    QLineEdit* LocationEdit() const { return m_pLocation; }
    CBrowseDirEdit* Source() const { return m_pSource; }
    QCheckBox* Subfolders() const { return m_pSubfolders; }
    void accept() override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    QLineEdit* m_pLocation;
    CBrowseDirEdit* m_pSource;
    QCheckBox* m_pSubfolders;
};

// "Organize files": lists the project's header or source files and deletes chosen ones.
class COrgSourceFileDlg : public QDialog {
    Q_OBJECT
public:
    explicit COrgSourceFileDlg(const CProjectSession& session, QWidget* parent = nullptr);
    int m_nFileType = 1000;
    bool m_bModified = false;

    QComboBox* FileType() const { return m_pType; }
    QListWidget* Files() const { return m_pList; }
    QPushButton* RemoveButton() const { return m_pRemove; }
    void OnRemove();

private:
    void FillList();

    const CProjectSession& m_session;
    QComboBox* m_pType;
    QListWidget* m_pList;
    QPushButton* m_pRemove;
};

} // namespace tolvane::gui
