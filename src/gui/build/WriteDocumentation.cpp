/*
 * Runs Write Documentation. It loads the options dialog from the workspace and the project options
 * file, and on OK writes the choices back to the workspace and, if they changed, to the file. It
 * then runs the build modally inside CCopyFileProDlg, showing progress on the status bar. Finally
 * it reports the build's results: problems in a warning box, clang notes in a separate window that
 * stays open, other notes in an information box, and a final status line.
 */
#include "build/WriteDocumentation.h"

#include <QCheckBox>

#include "app/Desktop.h"
#include "app/MainFrame.h"
#include "app/MessageBox.h"
#include "app/SarnithApp.h"
#include "app/StatusBar.h"
#include "build/ClangNotesDlg.h"
#include "build/CopyFileProDlg.h"
#include "build/GenHtmlDlg.h"
#include "project/ProjectOptions.h"
#include "scanner/ClangScanner.h"

namespace tolvane::gui {

// Returns false, having built nothing, when no project is open, when the options dialog is
// cancelled, or when the clang scanner is chosen but cannot run.
bool RunWriteDocumentation(CMainFrame& frame, CSarnithApp& app) {
    if (!app.IsProjectOpen())
        return false;
    CWorkSpaceObj& ws = app.WorkSpace();
    GenHtmlDlg options(&frame);
    options.FromWorkSpace(ws);
    const std::string projectFile = app.Session().ProjectFilePath();
    CProjectOptions project = CProjectOptions::Load(projectFile, &app.Profile());
    options.m_pSearchPage->setChecked(project.m_bSearchPage);
    options.m_pDocComments->setChecked(project.m_bDocComments);
    options.FromScannerChoice(project.m_scanner);
    CancelWithProject(options, frame);
    if (options.exec() != QDialog::Accepted)
        return false;
    options.ToWorkSpace(ws);
    // The copy taken before the edits lets the text comparison below decide whether the file needs
    // writing.
    const CProjectOptions before = project;
    project.m_bSearchPage = options.m_pSearchPage->isChecked();
    project.m_bDocComments = options.m_pDocComments->isChecked();
    project.m_scanner = options.ScannerChoice();
    project.ApplyTo(ws);
    // Written when a choice changed; a folder that cannot take the file still builds with
    // the choices made.
    if (std::string why;
        project.Text(std::string()) != before.Text(std::string()) && !project.Save(projectFile, &why))
        frame.SetStatusText(FromPath(why));
    const CScannerChoice& scanner = project.m_scanner;
    // The app keeps the image type used by this build.
    app.m_nImageTypeUsed = ws.m_nImageType;

    BuildOptions build;
    build.language = ws.m_nLanguage;
    // The workspace stores m_bRewriteAll as a number, so any nonzero value means rewrite
    // everything.
    build.rewriteAll = options.m_bRewriteAll != 0;
    if (scanner.IsClang()) {
        if (std::string why; !ClangScannerAvailable(&why)) {
            AppMessageBox(QObject::tr("The clang scanner cannot run: %1.\nNo documentation was "
                                      "written; choose the textual scanner, or install the "
                                      "package.")
                              .arg(FromPath(why)),
                          MB_ICONEXCLAMATION, &frame);
            return false;
        }
        // The folder name is appended directly, so m_strProjectDir is expected to end with a
        // separator.
        build.scan = ClangBuildScan(scanner, app.Session().m_strProjectDir + "Header Files");
        build.scanner = scanner.Identity();
    }
    // exec() runs the build under the wait dialog. The status bar progress is ended afterwards
    // whether the build finished or was stopped.
    CCopyFileProDlg wait(ws, app.Session().m_strProjectDir, build, &frame);
    wait.SetProgress(frame.StatusBar());
    wait.exec();
    frame.StatusBar()->EndProgress();

    // Files that could not be written are named, rather than passed over in silence.
    const BuildReport& report = wait.Report();
    if (!report.problems.empty()) {
        QString text = QObject::tr("Some documentation files could not be written:");
        // At most ten problems are named. For example, 14 problems give ten lines and "... and 4
        // more."
        const size_t shown = std::min<size_t>(report.problems.size(), 10);
        for (size_t i = 0; i < shown; ++i)
            text += QStringLiteral("\n") + FromPath(report.problems[i]);
        if (report.problems.size() > shown)
            text += QObject::tr("\n... and %1 more.").arg(report.problems.size() - shown);
        AppMessageBox(text, MB_ICONEXCLAMATION, &frame);
    }
    // The headers clang could not read whole go to a list of their own, which stays open
    // beside the window (the one of an earlier build goes).
    std::vector<std::string> notes = report.notes;
    // The clang notes are taken from a copy of the notes, so the report itself is unchanged.
    const std::vector<std::string> clangNotes = TakeClangNotes(notes);
    // Any list left open from an earlier build is closed, even when this build has no clang notes.
    for (CClangNotesDlg* old : frame.findChildren<CClangNotesDlg*>())
        old->close();
    if (!clangNotes.empty()) {
        auto* list = new CClangNotesDlg(clangNotes, &frame);
        // The list is parented to the frame and deletes itself when closed, so nothing else needs
        // to own it.
        list->setAttribute(Qt::WA_DeleteOnClose);
        list->show();
    }
    // Classes given other file names, or charts left out by the image type, are said once.
    if (!notes.empty()) {
        QString text;
        const size_t shown = std::min<size_t>(notes.size(), 10);
        for (size_t i = 0; i < shown; ++i)
            text += (text.isEmpty() ? QString() : QStringLiteral("\n")) + FromPath(notes[i]);
        if (notes.size() > shown)
            text += QObject::tr("\n... and %1 more.").arg(notes.size() - shown);
        AppMessageBox(text, MB_ICONINFORMATION, &frame);
    }
    // Shows where the index was written, unless the build was stopped.
    frame.SetStatusText(wait.WasCancelled() ? QObject::tr("Documentation build stopped.")
                                            : FromPath(report.indexPath));
    return true;
}

} // namespace tolvane::gui
