/*
 * Gathers the HTML Help project's names in one dialog, runs the chmcmd compiler in another, and
 * ties both into the generate command. OnAutoGenerateHtmlHelp sets default names and shows
 * CGenHelpDlg, whose accept checks the fields and leaves the outcome in m_names and m_bCompile. It
 * then writes the help files, optionally runs CCompileHelpDlg, and opens the compiled file or else
 * the project file. CCompileHelpDlg starts its worker thread when first shown and gets the result
 * back through a queued call to OnDone. It joins the thread there or in its destructor.
 */
#include "build/GenHelpDlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardPaths>
#include <QUrl>
#include <QVBoxLayout>

#include "app/Desktop.h"
#include "app/MainFrame.h"
#include "app/MessageBox.h"
#include "app/SarnithApp.h"
#include "htmlhelp/ExternalProgram.h"
#include "platform/FileUtil.h"
#include "wizard/ProjectText.h"

namespace tolvane::gui {

CGenHelpDlg::CGenHelpDlg(const HtmlHelpNames& names, std::vector<std::string> choices,
                         bool canCompile, QWidget* parent, int language)
    : QDialog(parent), m_names(names), m_nLanguage(language),
      m_pTitle(new QLineEdit(FromCodePage(names.m_strTitle, language), this)),
      m_pContents(new QLineEdit(FromPath(names.m_strContentsFile), this)),
      m_pIndex(new QLineEdit(FromPath(names.m_strIndexFile), this)),
      m_pProject(new QLineEdit(FromPath(names.m_strProjectFile), this)),
      m_pDefault(new QComboBox(this)),
      m_pCompiled(new QLineEdit(FromPath(names.m_strCompiledFile), this)),
      m_pCompile(
          new QCheckBox(QStringLiteral("Compile the help file with chmcmd and open it"), this)),
      m_lstChoices(std::move(choices)) {
    setWindowTitle(QStringLiteral("HTML Help"));
    const QFont font = EditorFont();
    for (QWidget* w : std::initializer_list<QWidget*>{m_pTitle, m_pContents, m_pIndex, m_pProject,
                                                      m_pDefault, m_pCompiled})
        w->setFont(font);
    for (const std::string& c : m_lstChoices)
        m_pDefault->addItem(FromPath(c));
    // The stored default file picks the current entry; the combo shows each choice converted by
    // FromPath.
    m_pDefault->setCurrentIndex(FindDefaultFileChoice(m_lstChoices, names.m_strDefaultFile));
    m_pCompile->setVisible(canCompile);
    // Compiling starts checked whenever chmcmd was found; accept ignores the box while it is
    // hidden.
    m_pCompile->setChecked(canCompile);

    auto* intro = new QLabel(
        QStringLiteral("Enter your HTML Help project file's Title,Project file name,Contents file "
                       "name,Index file name,Compiled file name and Select a default HTML file."),
        this);
    intro->setWordWrap(true);
    auto* group = new QGroupBox(QStringLiteral("Options"), this);
    auto* form = new QFormLayout(group);
    form->addRow(QStringLiteral("&Title:"), m_pTitle);
    form->addRow(QStringLiteral("C&ontents file name(*.hhc):"), m_pContents);
    form->addRow(QStringLiteral("&Index file name(*.hhk):"), m_pIndex);
    form->addRow(QStringLiteral("&Project file name(*.hhp):"), m_pProject);
    form->addRow(QStringLiteral("&Default file:"), m_pDefault);
    form->addRow(QStringLiteral("&Compiled file name(*.chm):"), m_pCompiled);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("&Cancel"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addWidget(group);
    layout->addWidget(m_pCompile);
    layout->addWidget(buttons);
    resize(520, sizeHint().height());
}

void CGenHelpDlg::accept() {
    HtmlHelpNames names;
    // No value means the title was refused; returning before QDialog::accept keeps the dialog
    // open.
    auto title = TakeProjectText(m_pTitle, QStringLiteral("Title"), m_nLanguage);
    if (!title)
        return;
    names.m_strTitle = *title;
    names.m_strContentsFile = ToPath(m_pContents->text());
    names.m_strIndexFile = ToPath(m_pIndex->text());
    names.m_strProjectFile = ToPath(m_pProject->text());
    names.m_strCompiledFile = ToPath(m_pCompiled->text());
    const int selected = m_pDefault->currentIndex();
    // -1 when no entry is current, for example when no choices were offered; a default page is
    // required.
    if (selected < 0) {
        AppMessageBox(QString::fromLatin1(msg::kNoDefaultHelpFileText), MB_ICONINFORMATION, this);
        m_pDefault->setFocus();
        return;
    }
    // The combo was filled in m_lstChoices order, so the index picks the stored string itself
    // rather than its converted display text.
    names.m_strDefaultFile = m_lstChoices[static_cast<size_t>(selected)];
    HelpNamesCheck check = CheckHelpNames(names, m_lstChoices);
    if (!check.Ok()) {
        AppMessageBox(QString::fromStdString(check.message), MB_ICONINFORMATION, this);
        // The default-file combo gets the focus for its own problems and for any field not listed
        // below.
        QWidget* focus = m_pDefault;
        switch (check.field) {
        case HelpNameField::ContentsFile:
            focus = m_pContents;
            break;
        case HelpNameField::IndexFile:
            focus = m_pIndex;
            break;
        case HelpNameField::ProjectFile:
            focus = m_pProject;
            break;
        case HelpNameField::Title:
            focus = m_pTitle;
            break;
        case HelpNameField::CompiledFile:
            focus = m_pCompiled;
            break;
        default:
            break;
        }
        focus->setFocus();
        return;
    }
    // m_names changes only once every check passes, so a refused or cancelled dialog leaves the
    // names it was built with.
    m_names = names;
    // Both an unchecked box and a hidden one (no chmcmd found) mean no compile.
    m_bCompile = m_pCompile->isVisible() && m_pCompile->isChecked();
    QDialog::accept();
}

// ---------------------------------------------------------------------------------------

CCompileHelpDlg::CCompileHelpDlg(std::string hhpPath, std::string chmPath, QWidget* parent)
    : QDialog(parent), m_strHhp(std::move(hhpPath)), m_strChm(std::move(chmPath)),
      m_pOutput(new QPlainTextEdit(this)), m_pBusy(new QProgressBar(this)),
      m_pClose(new QPushButton(QStringLiteral("&Close"), this)),
      m_pCancel(new QPushButton(QStringLiteral("Cancel"), this)) {
    setWindowTitle(QStringLiteral("Compiling ") + QFileInfo(FromPath(m_strChm)).fileName());
    m_pOutput->setReadOnly(true);
    m_pOutput->setFont(EditorFont());
    // A 0..0 range makes the bar an endless busy indicator until OnDone fills it.
    m_pBusy->setRange(0, 0);
    // Close waits for the result; until then the Cancel button and Escape stop the compiler
    // instead.
    m_pClose->setEnabled(false);
    connect(m_pClose, &QPushButton::clicked, this, &QDialog::accept);
    m_pCancel->setObjectName(QStringLiteral("CancelCompile"));
    connect(m_pCancel, &QPushButton::clicked, this, [this] { Cancel(); });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pBusy);
    layout->addWidget(m_pOutput, 1);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(m_pCancel);
    row->addWidget(m_pClose);
    layout->addLayout(row);
    resize(600, 360);
}

CCompileHelpDlg::~CCompileHelpDlg() {
    // Stops the compiler and waits for the worker, so the thread, which captures this, ends before
    // the members it reads are destroyed.
    m_cancel.Cancel();
    if (m_worker.joinable())
        m_worker.join();
}

void CCompileHelpDlg::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Starting on show ties the compile to exec(); Start ignores every later show.
    Start();
}

void CCompileHelpDlg::Start() {
    if (m_bStarted)
        return;
    m_bStarted = true;
    m_bRunning = true;
    m_pOutput->setPlainText(QStringLiteral("chmcmd ") + FromPath(m_strHhp));
    // The worker reads only m_strHhp, m_strChm and m_cancel; the result travels back by value.
    m_worker = std::thread([this] {
        ChmCompileResult result = CompileHtmlHelp(m_strHhp, m_strChm, "chmcmd", &m_cancel);
        // Queued to this object, so OnDone runs on the dialog's thread, where widgets may be
        // touched, after the worker's own work is done.
        QMetaObject::invokeMethod(
            this, [this, result = std::move(result)]() mutable { OnDone(std::move(result)); },
            Qt::QueuedConnection);
    });
}

void CCompileHelpDlg::OnDone(ChmCompileResult result) {
    // The worker posted this call as its last step, so the join returns promptly and leaves
    // m_worker unjoinable for the destructor.
    if (m_worker.joinable())
        m_worker.join();
    m_result = std::move(result);
    m_bRunning = false;
    QString text = FromBytes(m_result.m_strOutput);
    // The error text is added only when the compile failed; a success shows just what chmcmd
    // printed.
    if (!m_result.Ok())
        text += QStringLiteral("\n") + FromBytes(m_result.m_strError);
    m_pOutput->setPlainText(text);
    // A 0..1 range at value 1 turns the busy bar into a full one.
    m_pBusy->setRange(0, 1);
    m_pBusy->setValue(1);
    m_pCancel->setEnabled(false);
    m_pClose->setEnabled(true);
    m_pClose->setFocus();
}

void CCompileHelpDlg::Cancel() {
    // A second press, or a cancel after the compile has ended, does nothing.
    if (!m_bRunning || m_cancel.IsCancelled())
        return;
    m_cancel.Cancel();
    m_pCancel->setEnabled(false);
    m_pOutput->appendPlainText(tr("Stopping chmcmd..."));
}

void CCompileHelpDlg::reject() {
    // Escape while the compiler runs stops it; the window stays to show what happened.
    if (m_bRunning)
        Cancel();
    else
        QDialog::reject();
}

// ---------------------------------------------------------------------------------------

bool OnAutoGenerateHtmlHelp(CMainFrame& frame, CSarnithApp& app) {
    // Without an open project the command does nothing and returns false, just as for a cancel.
    if (!app.IsProjectOpen())
        return false;
    CWorkSpaceObj& ws = app.WorkSpace();
    CProjectSession& session = app.Session();
    // Default names go into the workspace before HelpNamesOf reads them for the dialog.
    SetDefaultHelpNames(ws, session.m_strProjectName);
    // chmcmd must be found on the executable search path; otherwise the compile box stays hidden.
    const bool canCompile = !QStandardPaths::findExecutable(QStringLiteral("chmcmd")).isEmpty();
    CGenHelpDlg dlg(HelpNamesOf(ws), DefaultFileChoices(ws, session.m_strProjectDir), canCompile,
                    &frame, ws.m_nLanguage);
    CancelWithProject(dlg, frame);
    if (dlg.exec() != QDialog::Accepted)
        return false;

    // Generation runs on this thread, so the wait cursor stays until it returns.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    HtmlHelpResult result = GenerateHtmlHelp(ws, session.m_strProjectDir, dlg.m_names);
    QApplication::restoreOverrideCursor();
    // A failed generation is reported, and the steps below still run with the paths the result
    // holds.
    if (!result.Ok())
        AppMessageBox(FromPath(result.m_strError), MB_ICONEXCLAMATION, &frame);

    // The project file is opened unless a successful compile yields a .chm; the compiler's
    // reported path wins over the one built here.
    std::string toOpen = result.m_strProjectFile;
    if (dlg.m_bCompile) {
        // The .chm is placed in the project file's folder under the compiled file name typed in
        // the dialog.
        const std::string chm = FolderOf(result.m_strProjectFile) + dlg.m_names.m_strCompiledFile;
        CCompileHelpDlg compile(result.m_strProjectFile, chm, &frame);
        compile.exec();
        if (compile.Result().Ok())
            toOpen = compile.Result().m_strChmFile.empty() ? chm : compile.Result().m_strChmFile;
    }
    // When no program takes the file, the message names its lower-case suffix and the path it was
    // written to.
    if (!OpenWithDesktop(QUrl::fromLocalFile(FromPath(toOpen)))) {
        const QString file = FromPath(toOpen);
        const QString suffix = QFileInfo(file).suffix().toLower();
        AppMessageBox(QObject::tr("No program is registered to open .%1 files, so the help file "
                                  "was not opened. It was written to:\n%2")
                          .arg(suffix, file),
                      MB_ICONINFORMATION, &frame);
    }
    // The new files show in the explorer's file tree.
    frame.RefreshProjectViews();
    return true;
}

} // namespace tolvane::gui
