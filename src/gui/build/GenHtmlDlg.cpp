/*
 * Edits the options of a documentation build and of the header scanner that reads the sources. The
 * caller loads the dialog with FromWorkSpace and FromScannerChoice, runs it, and on OK reads it
 * back with ToWorkSpace and ScannerChoice. Signal handlers copy language, image type and
 * rewrite-all into m_nLanguage, m_nImageType and m_bRewriteAll as they change. The title, filters
 * and scanner fields are read straight from the controls when needed. accept checks the title, the
 * macros and the compile commands file before closing.
 */
#include "build/GenHtmlDlg.h"

#include <stdexcept>

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/AccessFilters.h"
#include "app/Desktop.h"
#include "app/MessageBox.h"
#include "model/WorkSpaceObj.h"
#include "scanner/clang/CompileCommands.h"
#include "wizard/ProjectText.h"

namespace tolvane::gui {

GenHtmlDlg::GenHtmlDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(tr("Options"));
    m_pFuncProtected = new QCheckBox(tr("P&rotected"), this);
    m_pFuncPublic = new QCheckBox(tr("P&ublic"), this);
    m_pFuncPrivate = new QCheckBox(tr("Pri&vate"), this);
    m_pVarProtected = new QCheckBox(tr("Prot&ected"), this);
    m_pVarPublic = new QCheckBox(tr("Pu&blic"), this);
    m_pVarPrivate = new QCheckBox(tr("Priv&ate"), this);
    m_pTitle = new QLineEdit(this);
    m_pRewriteAll = new QCheckBox(tr("Rewrite &All Documentations"), this);
    m_pSearchPage = new QCheckBox(tr("&Search page"), this);
    m_pSearchPage->setToolTip(tr("Also write Search.htm, which finds any class or member as you "
                                 "type, and a search box on Index.htm"));
    m_pDocComments = new QCheckBox(tr("&Documentation comments"), this);
    m_pDocComments->setToolTip(tr("Read /** */, /// and @param comments of the headers and show "
                                  "them on the pages"));
    m_pImageType = new QComboBox(this);
    // Entry order matters: the chosen index is stored as the image type, 0 for bitmap and 1 for
    // JPEG.
    m_pImageType->addItem(QStringLiteral("Color Bitmap(*.bmp)"));
    m_pImageType->addItem(QStringLiteral("JPEG (*.jpg)"));
    m_pLanguage = new QComboBox(this);
    // Each entry carries its language code, which findData looks up and activation stores.
    m_pLanguage->addItem(QStringLiteral("Simple Chinese(China)"), LANGUAGE_CHS);
    m_pLanguage->addItem(QStringLiteral("English(U.S.A)"), LANGUAGE_ENG);

    auto* language = new QGroupBox(tr("Language:"), this);
    (new QVBoxLayout(language))->addWidget(m_pLanguage);
    auto* functions = new QGroupBox(tr("Functions:"), this);
    auto* fl = new QVBoxLayout(functions);
    fl->addWidget(m_pFuncProtected);
    fl->addWidget(m_pFuncPublic);
    fl->addWidget(m_pFuncPrivate);
    auto* variables = new QGroupBox(tr("Variables:"), this);
    auto* vl = new QVBoxLayout(variables);
    vl->addWidget(m_pVarProtected);
    vl->addWidget(m_pVarPublic);
    vl->addWidget(m_pVarPrivate);
    auto* title = new QGroupBox(tr("Specify the title of the project"), this);
    (new QVBoxLayout(title))->addWidget(m_pTitle);
    auto* other = new QGroupBox(tr("Other"), this);
    auto* ol = new QVBoxLayout(other);
    ol->addWidget(m_pRewriteAll);
    auto* typeLabel = new QLabel(tr("Save Class diagram as file type:"), other);
    typeLabel->setBuddy(m_pImageType);
    ol->addWidget(typeLabel);
    ol->addWidget(m_pImageType);
    ol->addWidget(m_pSearchPage);
    ol->addWidget(m_pDocComments);

    // Which scanner reads the headers; clang's settings only matter when it is chosen.
    auto* scanner = new QGroupBox(tr("Header scanner"), this);
    m_pScanner = new QComboBox(scanner);
    // The entry data is the scanner name that ScannerChoice hands back and that enableClang
    // compares with kClang.
    m_pScanner->addItem(tr("Text lines (classes only)"), QString::fromLatin1(CScannerChoice::kText));
    m_pScanner->addItem(tr("Clang (structs, templates, namespaces)"),
                        QString::fromLatin1(CScannerChoice::kClang));
    m_pStandard = new QComboBox(scanner);
    for (const std::string& standard : ScannerStandards())
        m_pStandard->addItem(QString::fromStdString(standard));
    m_pIncludeFolders = new QPlainTextEdit(scanner);
    m_pIncludeFolders->setTabChangesFocus(true);
    // Four text lines tall; the macro box below gets three.
    m_pIncludeFolders->setFixedHeight(m_pIncludeFolders->fontMetrics().height() * 4);
    auto* sl = new QGridLayout(scanner);
    sl->addWidget(m_pScanner, 0, 0, 1, 2);
    auto* standardLabel = new QLabel(tr("C++ s&tandard:"), scanner);
    standardLabel->setBuddy(m_pStandard);
    sl->addWidget(standardLabel, 1, 0);
    sl->addWidget(m_pStandard, 1, 1);
    auto* includeLabel = new QLabel(tr("&Include folders (one per line):"), scanner);
    includeLabel->setBuddy(m_pIncludeFolders);
    sl->addWidget(includeLabel, 2, 0, 1, 2);
    sl->addWidget(m_pIncludeFolders, 3, 0, 1, 2);
    m_pAddIncludeFolder = new QPushButton(tr("Add &Folder..."), scanner);
    sl->addWidget(m_pAddIncludeFolder, 4, 1, Qt::AlignRight);
    connect(m_pAddIncludeFolder, &QPushButton::clicked, this, [this] {
        const QString dir =
            QFileDialog::getExistingDirectory(this, tr("Browse for Include Folder"));
        if (dir.isEmpty())
            return;
        QString text = m_pIncludeFolders->toPlainText();
        // Each new folder goes on its own line: text "/a" becomes "/a\n" followed by the folder,
        // while empty text or text already ending in a newline is used as it is.
        if (!text.isEmpty() && !text.endsWith(QLatin1Char('\n')))
            text += QLatin1Char('\n');
        m_pIncludeFolders->setPlainText(text + dir);
    });
    m_pDefines = new QPlainTextEdit(scanner);
    m_pDefines->setTabChangesFocus(true);
    m_pDefines->setFixedHeight(m_pDefines->fontMetrics().height() * 3);
    m_pDefines->setToolTip(tr("Macros the library's own build defines, as -D: __WXGTK__, "
                              "QT_NO_DEBUG, VERSION=3"));
    auto* definesLabel = new QLabel(tr("&Macros (NAME or NAME=VALUE, one per line):"), scanner);
    definesLabel->setBuddy(m_pDefines);
    sl->addWidget(definesLabel, 5, 0, 1, 2);
    sl->addWidget(m_pDefines, 6, 0, 1, 2);
    m_pCompileCommands = new QLineEdit(scanner);
    m_pCompileCommands->setToolTip(tr("The compile_commands.json of the library's build: its "
                                      "-I, -isystem, -D and -std flags are used"));
    m_pBrowseCompileCommands = new QPushButton(tr("Br&owse..."), scanner);
    connect(m_pBrowseCompileCommands, &QPushButton::clicked, this, [this] {
        // The file browser starts from whatever is already typed in the field.
        const QString file = QFileDialog::getOpenFileName(
            this, tr("Compile Commands"), m_pCompileCommands->text(),
            tr("Compile commands (*.json);;All files (*)"));
        if (!file.isEmpty())
            m_pCompileCommands->setText(file);
    });
    auto* commandsLabel = new QLabel(tr("&Compile commands of the library's build:"), scanner);
    commandsLabel->setBuddy(m_pCompileCommands);
    sl->addWidget(commandsLabel, 7, 0, 1, 2);
    sl->addWidget(m_pCompileCommands, 8, 0);
    sl->addWidget(m_pBrowseCompileCommands, 8, 1);
    // The six clang-only controls follow the scanner entry; any entry whose data is not kClang
    // disables all of them.
    auto enableClang = [this](int index) {
        bool clang = m_pScanner->itemData(index).toString() == QLatin1String(CScannerChoice::kClang);
        for (QWidget* w : std::initializer_list<QWidget*>{
                 m_pStandard, m_pIncludeFolders, m_pAddIncludeFolder, m_pDefines,
                 m_pCompileCommands, m_pBrowseCompileCommands})
            w->setEnabled(clang);
    };
    connect(m_pScanner, &QComboBox::currentIndexChanged, this, enableClang);
    // Index 0 is the text scanner, so the clang fields start disabled; when FromScannerChoice
    // moves the index, the signal runs this again.
    enableClang(0);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* filters = new QHBoxLayout;
    filters->addWidget(functions);
    filters->addWidget(variables);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(language);
    layout->addLayout(filters);
    layout->addWidget(title);
    layout->addWidget(other);
    layout->addWidget(scanner);
    layout->addWidget(buttons);

    // Choosing an entry stores its code at once.
    connect(m_pLanguage, &QComboBox::activated, this,
            [this](int index) { m_nLanguage = m_pLanguage->itemData(index).toInt(); });
    // toggled fires only on a real change, so FromWorkSpace also sets m_bRewriteAll itself.
    connect(m_pRewriteAll, &QCheckBox::toggled, this, [this](bool on) { m_bRewriteAll = on; });
    // currentIndexChanged also fires for changes made in code, so FromWorkSpace's setCurrentIndex
    // writes the index here too.
    connect(m_pImageType, &QComboBox::currentIndexChanged, this,
            [this](int index) { m_nImageType = index; });
}

void GenHtmlDlg::FromWorkSpace(const CWorkSpaceObj& ws) {
    // The six access filter boxes show the workspace's filter settings.
    ShowAccessFilters(FilterBoxes(), ws);
    // The title's original bytes are kept so ToWorkSpace can write them back unchanged when the
    // title was not edited.
    m_strTitle = ws.m_strTitle;
    m_pTitle->setText(FromCodePage(ws.m_strTitle, ws.m_nLanguage));
    m_bRewriteAll = 0;
    m_pRewriteAll->setChecked(false);
    m_nImageType = ws.m_nImageType;
    // Only 0 and 1 have entries; any other value leaves no entry selected.
    m_pImageType->setCurrentIndex(ws.m_nImageType == 0 ? 0 : ws.m_nImageType == 1 ? 1 : -1);
    // activated is emitted only for a user's choice, so the code is stored here by hand; the
    // setCurrentIndex below leaves it untouched.
    m_nLanguage = ws.m_nLanguage;
    // The entry whose code is the project's language; none for Traditional Chinese.
    m_pLanguage->setCurrentIndex(m_pLanguage->findData(ws.m_nLanguage));
}

void GenHtmlDlg::accept() {
    // Also when only the language changed: the title is then converted to its code page.
    if (!TakeProjectText(m_pTitle, QStringLiteral("Specify the title of the project"), m_nLanguage))
        return;
    // Macros and compile commands are checked only for clang; with the text scanner these fields
    // are not used.
    const CScannerChoice choice = ScannerChoice();
    if (choice.IsClang()) {
        for (const QString& line : m_pDefines->toPlainText().split(QLatin1Char('\n'))) {
            // Blank lines are skipped; the first malformed line stops the dialog with the focus on
            // the macro box, because ScannerChoice would otherwise leave that line out without
            // notice.
            if (!line.trimmed().isEmpty() && !IsScannerDefine(line.trimmed().toStdString())) {
                AppMessageBox(tr("The macro \"%1\" is not NAME or NAME=VALUE with NAME an "
                                 "identifier.")
                                  .arg(line.trimmed()),
                              MB_ICONEXCLAMATION, this);
                m_pDefines->setFocus();
                return;
            }
        }
        if (!choice.m_strCompileCommands.empty()) {
            try {
                // Read only to prove that the file parses; the result is dropped and just the path
                // is kept.
                clangscan::ReadCompileCommands(choice.m_strCompileCommands);
            } catch (const std::runtime_error& e) {
                AppMessageBox(FromPath(e.what()), MB_ICONEXCLAMATION, this);
                m_pCompileCommands->setFocus();
                return;
            }
        }
    }
    QDialog::accept();
}

void GenHtmlDlg::ToWorkSpace(CWorkSpaceObj& ws) const {
    TakeAccessFilters(FilterBoxes(), ws);
    // The title goes back in the code page of the language the build writes.
    QString title = m_pTitle->text();
    // The stored bytes are kept when neither the title text nor the language changed, so a round
    // trip through FromCodePage and ToCodePage cannot alter them. For example, switching from
    // English to Simple Chinese with the title untouched still converts it with the new language's
    // code page.
    if (title == FromCodePage(m_strTitle, ws.m_nLanguage) && m_nLanguage == ws.m_nLanguage)
        ws.m_strTitle = m_strTitle;
    else
        ws.m_strTitle = ToCodePage(title, m_nLanguage);
    ws.m_nLanguage = m_nLanguage;
    // Set on every call, whether or not any field changed.
    ws.m_bModified = 1;
    ws.m_nImageType = m_nImageType;
}

void GenHtmlDlg::FromScannerChoice(const CScannerChoice& choice) {
    // Any scanner other than clang shows as the text scanner at index 0.
    m_pScanner->setCurrentIndex(choice.IsClang() ? 1 : 0);
    // On this non-editable combo a matching standard becomes current; an unknown one leaves the
    // selection as it was.
    m_pStandard->setCurrentText(QString::fromStdString(choice.m_strStandard));
    QStringList folders;
    for (const std::string& dir : choice.m_lstIncludeFolders)
        folders << FromPath(dir);
    // One path per line, the same form ScannerChoice splits back apart.
    m_pIncludeFolders->setPlainText(folders.join(QLatin1Char('\n')));
    QStringList defines;
    for (const std::string& define : choice.m_lstDefines)
        defines << QString::fromStdString(define);
    m_pDefines->setPlainText(defines.join(QLatin1Char('\n')));
    m_pCompileCommands->setText(FromPath(choice.m_strCompileCommands));
}

CScannerChoice GenHtmlDlg::ScannerChoice() const {
    CScannerChoice choice;
    choice.m_strScanner = m_pScanner->currentData().toString().toStdString();
    choice.m_strStandard = m_pStandard->currentText().toStdString();
    // Lines are trimmed and blank ones skipped, so stray spaces and empty lines add no folders.
    for (const QString& line : m_pIncludeFolders->toPlainText().split(QLatin1Char('\n'))) {
        QString dir = line.trimmed();
        if (!dir.isEmpty())
            choice.m_lstIncludeFolders.push_back(ToPath(dir));
    }
    for (const QString& line : m_pDefines->toPlainText().split(QLatin1Char('\n'))) {
        QString define = line.trimmed();
        // Malformed macros are left out here; accept has already refused them when clang is
        // chosen.
        if (!define.isEmpty() && IsScannerDefine(define.toStdString()))
            choice.m_lstDefines.push_back(define.toStdString());
    }
    // A field holding only spaces gives an empty path, which accept treats as no compile commands
    // file.
    choice.m_strCompileCommands = ToPath(m_pCompileCommands->text().trimmed());
    return choice;
}

} // namespace tolvane::gui
