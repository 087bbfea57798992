/*
 * Two small dialogs: one creates a folder under a given parent, the other collects a new name for
 * an entry. The caller presets public fields before the dialog is shown, and showEvent copies them
 * into the edit boxes. On OK, accept validates the input with IsPlainEntryName, and each check
 * that fails shows one of the two fixed messages and keeps the dialog open.
 */
#include "app/FolderDialogs.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/Desktop.h"
#include "app/MessageBox.h"

namespace tolvane::gui {

// Example: "src" passes, while "a/b", ".", ".." and "" all fail. Backslashes and other characters
// are not checked here.
bool IsPlainEntryName(const QString& name) {
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && name != QLatin1String(".") &&
           name != QLatin1String("..");
}

CNewFolderDlg::CNewFolderDlg(QWidget* parent)
    : QDialog(parent), m_pName(new QLineEdit(this)), m_pOk(nullptr) {
    setWindowTitle(tr("Folder"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_pOk = buttons->button(QDialogButtonBox::Ok);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Specify a new folder name:"), this));
    layout->addWidget(m_pName);
    layout->addWidget(buttons);
    m_pName->setFont(EditorFont());
    // OK follows the text: it is disabled while the name box is empty.
    connect(m_pName, &QLineEdit::textChanged, this,
            [this](const QString& t) { m_pOk->setEnabled(!t.isEmpty()); });
    connect(buttons, &QDialogButtonBox::accepted, this, &CNewFolderDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void CNewFolderDlg::showEvent(QShowEvent* e) {
    // The preset or last typed name is shown fully selected, so typing replaces it.
    m_pName->setText(m_strFolderName);
    m_pName->selectAll();
    m_pName->setFocus();
    QDialog::showEvent(e);
}

bool CNewFolderDlg::TryCreate() {
    // The typed name is stored before it is checked, so if the dialog is shown again it offers the
    // same text.
    m_strFolderName = m_pName->text();
    QString parent = m_strParentFolder;
    // Example: a parent of "/p/docs" with the name "New Folder" gives the target "/p/docs/New
    // Folder".
    if (!parent.isEmpty() && !parent.endsWith(QLatin1Char('/')))
        parent += QLatin1Char('/');
    // A missing parent folder is created first, even when the name is refused afterwards.
    if (!parent.isEmpty() && !QFileInfo(parent).isDir())
        QDir().mkpath(parent);
    QString target = parent + m_strFolderName;
    // The existing-name check runs before mkpath because QDir::mkpath also returns true for a
    // folder that already exists, which would hide the duplicate.
    if (IsPlainEntryName(m_strFolderName) && QFileInfo::exists(target)) {
        AppMessageBox(QString::fromLatin1(kFolderExistsText), MB_ICONINFORMATION, this);
        m_pName->setFocus();
        return false;
    }
    // A name with "/" would make folders elsewhere; "." and ".." name existing folders.
    if (!IsPlainEntryName(m_strFolderName) || !QDir().mkpath(target)) {
        AppMessageBox(QString::fromLatin1(kBadFolderNameText), MB_ICONINFORMATION, this);
        m_pName->setFocus();
        return false;
    }
    return true;
}

void CNewFolderDlg::accept() {
    if (TryCreate())
        QDialog::accept();
}

// The current name is read-only and only the new name can be edited.
CReNameFileDlg::CReNameFileDlg(QWidget* parent)
    : QDialog(parent), m_pCurrent(new QLineEdit(this)), m_pNew(new QLineEdit(this)) {
    setWindowTitle(tr("Rename"));
    m_pCurrent->setReadOnly(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_pOk = buttons->button(QDialogButtonBox::Ok);
    auto* form = new QFormLayout;
    form->addRow(tr("&Current name:"), m_pCurrent);
    form->addRow(tr("&Specify a new name:"), m_pNew);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    connect(m_pNew, &QLineEdit::textChanged, this,
            [this](const QString& t) { m_pOk->setEnabled(!t.isEmpty()); });
    connect(buttons, &QDialogButtonBox::accepted, this, &CReNameFileDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void CReNameFileDlg::showEvent(QShowEvent* e) {
    m_pCurrent->setText(m_strCurrentName);
    m_pNew->setText(m_strNewName);
    // OK starts enabled only when the caller preset a new name.
    m_pOk->setEnabled(!m_strNewName.isEmpty());
    m_pNew->setFocus();
    QDialog::showEvent(e);
}

void CReNameFileDlg::accept() {
    QString name = m_pNew->text();
    // The caller renames inside one folder; a name that leads elsewhere is refused.
    if (!IsPlainEntryName(name)) {
        AppMessageBox(QString::fromLatin1(kBadFolderNameText), MB_ICONINFORMATION, this);
        m_pNew->setFocus();
        return;
    }
    // The accepted name is stored only after it passes the check, so on Cancel the field keeps its
    // preset value.
    m_strNewName = name;
    QDialog::accept();
}

} // namespace tolvane::gui
