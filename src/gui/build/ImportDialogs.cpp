/*
 * Builds the file-import dialogs as Qt widgets. Each dialog copies its widget state into public
 * members in accept(), and callers read those members after exec(). CAutoGenHelpDlg also works the
 * other way: its caller fills the members before showing it, and showEvent loads them into the
 * widgets. CBrowseDirEdit is the folder field used by the first two dialogs, and it raises
 * TextChanged both when the user types and when a folder is browsed. COrgSourceFileDlg removes
 * files from the project session right away, each time Remove is clicked.
 */
#include "build/ImportDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/Desktop.h"
#include "app/MessageBox.h"
#include "project/FolderImport.h"

namespace tolvane::gui {

// ---------------------------------------------------------------------------------------
// Folder edit

CBrowseDirEdit::CBrowseDirEdit(QWidget* parent)
    : QWidget(parent), m_pEdit(new QLineEdit(this)), m_pBrowse(new QToolButton(this)) {
    m_pEdit->setFont(EditorFont());
    m_pBrowse->setText(QStringLiteral("..."));
    m_pBrowse->setToolTip(tr("Browse"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pEdit, 1);
    layout->addWidget(m_pBrowse);
    // Focus and label buddies given to the composite widget go to the line edit.
    setFocusProxy(m_pEdit);
    // Forwarding textChanged means a browsed folder also raises TextChanged, because it is set
    // through setText.
    connect(m_pEdit, &QLineEdit::textChanged, this, &CBrowseDirEdit::TextChanged);
    connect(m_pBrowse, &QToolButton::clicked, this, [this] {
        // The chooser opens at the folder already typed.
        QString dir =
            QFileDialog::getExistingDirectory(this, tr("Browse for Folder"), m_pEdit->text());
        // If the chooser is cancelled it returns an empty string, and the typed text is kept.
        if (!dir.isEmpty())
            m_pEdit->setText(dir);
    });
}

// ---------------------------------------------------------------------------------------
// Live folder

CAddLiveFolderDlg::CAddLiveFolderDlg(QWidget* parent)
    : QDialog(parent), m_pLocation(new CBrowseDirEdit(this)), m_pTypes(new QComboBox(this)),
      m_pSubfolders(new QCheckBox(tr("Look in &subfolders"), this)),
      m_pTree(new QCheckBox(tr("&Keep the folders (headers of one name in different folders "
                               "are all kept)"),
                            this)) {
    setObjectName(QStringLiteral("AddLiveFolderDlg"));
    setWindowTitle(tr("Insert Files into Project"));
    // The combo lists the items by their text. accept() finds the item again using the current
    // text, so the text is the link back to the extension list.
    for (const FileTypesItem& item : FileTypesItems())
        m_pTypes->addItem(QString::fromLatin1(item.text));
    // The first file-types item is the default choice.
    m_pTypes->setCurrentIndex(0);
    m_pTypes->setFont(EditorFont());
    auto* group = new QGroupBox(tr("Files"), this);
    auto* form = new QFormLayout(group);
    auto* locationLabel = new QLabel(tr("&Location:"), group);
    locationLabel->setBuddy(m_pLocation->Edit());
    form->addRow(locationLabel, m_pLocation);
    auto* typesLabel = new QLabel(tr("File &Types:"), group);
    typesLabel->setBuddy(m_pTypes);
    form->addRow(typesLabel, m_pTypes);
    form->addRow(QString(), m_pSubfolders);
    form->addRow(QString(), m_pTree);
    // Keeping the folders takes every subfolder.
    connect(m_pTree, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            m_pSubfolders->setChecked(true);
        // While the tree option is on, the subfolders box is checked and locked. Turning the tree
        // off unlocks the box but leaves it checked.
        m_pSubfolders->setEnabled(!on);
    });
    auto* buttons = new QDialogButtonBox(this);
    m_pOk = buttons->addButton(tr("&OK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(tr("&Cancel"), QDialogButtonBox::RejectRole);
    // OK stays disabled until the location is not empty. Only emptiness is checked, not whether
    // the folder exists.
    m_pOk->setEnabled(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(buttons);
    connect(m_pLocation, &CBrowseDirEdit::TextChanged, this,
            [this](const QString& t) { m_pOk->setEnabled(!t.isEmpty()); });
    connect(buttons, &QDialogButtonBox::accepted, this, &CAddLiveFolderDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The width is fixed at 460, and the height comes from the layout.
    resize(460, sizeHint().height());
}

// The widget state is copied into the public members before QDialog::accept, because callers read
// the members after exec().
void CAddLiveFolderDlg::accept() {
    m_strFolder = m_pLocation->Text();
    m_bSubfolders = m_pSubfolders->isChecked();
    m_bTree = m_pTree->isChecked();
    const FileTypesItem* item = FindFileTypesItem(m_pTypes->currentText().toStdString());
    // If the current text matches no file-types item, m_lstExtensions is left empty.
    m_lstExtensions = item ? item->extensions : std::vector<std::string>();
    QDialog::accept();
}

// ---------------------------------------------------------------------------------------
// Folder copy choice

CAutoGenHelpDlg::CAutoGenHelpDlg(QWidget* parent)
    : QDialog(parent), m_pLocation(new QLineEdit(this)), m_pSource(new CBrowseDirEdit(this)),
      m_pSubfolders(new QCheckBox(tr("Look &in subfolders"), this)) {
    setObjectName(QStringLiteral("AutoGenHelpDlg"));
    setWindowTitle(tr("Please select a folder"));
    m_pLocation->setFont(EditorFont());
    auto* newFolder = new QPushButton(tr("New Floder"), this);
    newFolder->setEnabled(false); // has no action
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto* layout = new QVBoxLayout(this);
    auto* locationLabel = new QLabel(tr("C&urrently location:"), this);
    locationLabel->setBuddy(m_pLocation);
    layout->addWidget(locationLabel);
    layout->addWidget(m_pLocation);
    auto* sourceLabel = new QLabel(
        tr("Please indicate which folder you would like to copy the web files into the project:"),
        this);
    sourceLabel->setWordWrap(true);
    sourceLabel->setBuddy(m_pSource->Edit());
    layout->addWidget(sourceLabel);
    layout->addWidget(m_pSource);
    auto* row = new QHBoxLayout;
    row->addWidget(m_pSubfolders);
    row->addStretch(1);
    row->addWidget(newFolder);
    layout->addLayout(row);
    layout->addWidget(buttons);
    // The source folder can be edited only while the subfolders box is checked.
    connect(m_pSubfolders, &QCheckBox::toggled, m_pSource, &QWidget::setEnabled);
    connect(buttons, &QDialogButtonBox::accepted, this, &CAutoGenHelpDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    resize(460, sizeHint().height());
}

// The members are loaded each time the dialog is shown, so the caller sets m_strLocation,
// m_strSource and m_bSubfolders between construction and exec().
void CAutoGenHelpDlg::showEvent(QShowEvent* e) {
    m_pLocation->setText(m_strLocation);
    m_pSource->SetText(m_strSource);
    m_pSubfolders->setChecked(m_bSubfolders);
    // Set explicitly because toggled fires only when the state changes. With m_bSubfolders false,
    // the box starts unchecked, no signal fires, and the source would otherwise stay enabled.
    m_pSource->setEnabled(m_bSubfolders);
    QDialog::showEvent(e);
}

void CAutoGenHelpDlg::accept() {
    m_strLocation = m_pLocation->text();
    m_strSource = m_pSource->Text();
    m_bSubfolders = m_pSubfolders->isChecked();
    // The notice does not stop the dialog: it is still accepted, and m_strSource stays empty for
    // the caller to check.
    if (m_strSource.isEmpty())
        AppMessageBox(QString::fromLatin1(kSelectPathText), MB_ICONINFORMATION, this);
    QDialog::accept();
}

// ---------------------------------------------------------------------------------------
// Organize files

COrgSourceFileDlg::COrgSourceFileDlg(const CProjectSession& session, QWidget* parent)
    : QDialog(parent), m_session(session), m_pType(new QComboBox(this)),
      m_pList(new QListWidget(this)), m_pRemove(new QPushButton(tr("&Remove"), this)) {
    setObjectName(QStringLiteral("OrgSourceFileDlg"));
    setWindowTitle(tr("Organize files"));
    // Each item carries its type code as item data. The change handler copies that code into
    // m_nFileType.
    m_pType->addItem(tr("Header Files"), int(ORGANIZE_HEADER_FILES));
    m_pType->addItem(tr("Source Code"), int(ORGANIZE_SOURCE_CODE));
    auto* rename = new QPushButton(tr("&Rename"), this);
    rename->setEnabled(false); // has no action
    auto* exit = new QPushButton(tr("&Exit"), this);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(m_pRemove);
    buttons->addWidget(rename);
    buttons->addStretch(1);
    buttons->addWidget(exit);
    auto* left = new QVBoxLayout;
    auto* typeRow = new QHBoxLayout;
    typeRow->addWidget(new QLabel(tr("File type:"), this));
    typeRow->addWidget(m_pType, 1);
    left->addLayout(typeRow);
    left->addWidget(m_pList, 1);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(buttons);
    // The handler is connected after the items are added, so the first FillList below uses
    // m_nFileType's initial value, not the first item's code.
    connect(m_pType, &QComboBox::currentIndexChanged, this, [this] {
        m_nFileType = m_pType->currentData().toInt();
        FillList();
    });
    connect(m_pRemove, &QPushButton::clicked, this, &COrgSourceFileDlg::OnRemove);
    // Exit only closes the dialog. OnOrganizeFiles reads m_bModified, not the dialog result.
    connect(exit, &QPushButton::clicked, this, &QDialog::accept);
    FillList();
    resize(420, 300);
}

// The list is rebuilt from the session every time, so it always shows the project's current files
// of m_nFileType.
void COrgSourceFileDlg::FillList() {
    m_pList->clear();
    for (const std::string& name : ListProjectFiles(m_session, m_nFileType))
        m_pList->addItem(FromPath(name));
}

void COrgSourceFileDlg::OnRemove() {
    // If no row is selected, the click does nothing.
    int row = m_pList->currentRow();
    if (row < 0)
        return;
    // The file is removed from the project before its row is deleted. takeItem gives up ownership
    // of the item, hence the delete.
    RemoveProjectFile(m_session, m_nFileType, ToPath(m_pList->item(row)->text()));
    delete m_pList->takeItem(row);
    // The selection moves up one row. For example, removing row 3 selects row 2, and removing row
    // 0 selects the new row 0. If the list is now empty, nothing is selected.
    if (m_pList->count() > 0)
        m_pList->setCurrentRow(row > 0 ? row - 1 : 0);
    m_bModified = true;
}

} // namespace tolvane::gui
