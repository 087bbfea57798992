#pragma once
// The New Folder and Rename dialogs of the Project Explorer.
#include <QDialog>

class QLineEdit;
class QPushButton;

namespace tolvane::gui {

inline constexpr int kFolderExistsMsg = 177;
inline constexpr const char* kFolderExistsText =
    "The folder name already exist,please enter a difference name?";
inline constexpr int kBadFolderNameMsg = 178;
inline constexpr const char* kBadFolderNameText =
    "A folder name cannot contain any of the following characters \\ / ; * ? \" < > |";

// True when a name can name an entry of its folder: not empty, no "/", not "." or "..".
bool IsPlainEntryName(const QString& name);

class CNewFolderDlg : public QDialog {
    Q_OBJECT
public:
    explicit CNewFolderDlg(QWidget* parent = nullptr);

    QString m_strFolderName = QStringLiteral("New Folder");
    QString m_strParentFolder; // ends in "/"
    QLineEdit* NameEdit() const { return m_pName; }
    QPushButton* OkButton() const { return m_pOk; }

    // Creates the folder; false (with message 177 or 178 shown) keeps the dialog open.
    bool TryCreate();
    void accept() override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    QLineEdit* m_pName;
    QPushButton* m_pOk;
};

class CReNameFileDlg : public QDialog {
    Q_OBJECT
public:
    explicit CReNameFileDlg(QWidget* parent = nullptr);

    QString m_strCurrentName;
    QString m_strNewName;
    QLineEdit* NewNameEdit() const { return m_pNew; }
    QPushButton* OkButton() const { return m_pOk; }
    void accept() override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    QLineEdit* m_pCurrent;
    QLineEdit* m_pNew;
    QPushButton* m_pOk;
};

} // namespace tolvane::gui
