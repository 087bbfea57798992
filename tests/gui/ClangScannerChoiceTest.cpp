// Write Documentation's header scanner: the clang choice, its include folders and standard
// are remembered for the project in the settings (not in the project file) and used by the
// build.
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

#include "ExplorerTestSupport.h"
#include "GuiTestSupport.h"
#include "Suite.h"
#include "build/ClangNotesDlg.h"
#include "build/GenHtmlDlg.h"
#include "platform/Profile.h"
#include "project/ProjectOptions.h"

using namespace tolvane;
using namespace tolvane::gui;
using namespace tolvane::gui::test;

// Each slot builds its own dialog or AppFixture, so no state passes from one slot to the next. In
// the two Write Documentation slots, the modal GenHtmlDlg is answered from a zero-delay timer
// queued before RunCommand, because RunCommand waits in the dialog's event loop until the dialog
// closes.
class ClangScannerChoiceTest : public QObject {
    Q_OBJECT
private slots:
    void dialog_clangSettingsFollowTheChoice();
    void writeDocumentation_clangChoiceIsRememberedAndUsed();
    void dialog_macrosAndCompileCommandsAreCheckedAndBrowsed();
    void writeDocumentation_clangNotesAreAListOfHeaders();
};

// The dialog is checked alone, without a project or main window. A default CScannerChoice selects
// index 0 in the scanner box and leaves the clang fields disabled; moving to index 1 enables them.
void ClangScannerChoiceTest::dialog_clangSettingsFollowTheChoice() {
    GenHtmlDlg dlg;
    dlg.FromScannerChoice(CScannerChoice());
    QCOMPARE(dlg.m_pScanner->currentIndex(), 0);
    QVERIFY(!dlg.m_pIncludeFolders->isEnabled());
    QVERIFY(!dlg.m_pStandard->isEnabled());
    // The standard box already shows c++17 while it is disabled, so a default choice comes with
    // that standard.
    QCOMPARE(dlg.m_pStandard->currentText(), QStringLiteral("c++17"));
    dlg.m_pScanner->setCurrentIndex(1);
    QVERIFY(dlg.m_pIncludeFolders->isEnabled());
    QVERIFY(dlg.m_pStandard->isEnabled());
    // Blank lines and blanks around a folder are not folders.
    dlg.m_pIncludeFolders->setPlainText(
        QStringLiteral("  /opt/lib/include \n\n/usr/include/x y\n"));
    dlg.m_pStandard->setCurrentText(QStringLiteral("c++20"));
    // ScannerChoice reads the widgets back. Index 1 becomes the string clang, and the include text
    // is split into lines, each trimmed, with empty lines dropped. Three lines give two folders
    // here, and the space inside "x y" is kept.
    CScannerChoice choice = dlg.ScannerChoice();
    QCOMPARE(QString::fromStdString(choice.m_strScanner), QStringLiteral("clang"));
    QCOMPARE(QString::fromStdString(choice.m_strStandard), QStringLiteral("c++20"));
    QCOMPARE(choice.m_lstIncludeFolders,
             (std::vector<std::string>{"/opt/lib/include", "/usr/include/x y"}));
}

// Two builds are run through the main window, and between them the test checks where the choice
// was stored.
void ClangScannerChoiceTest::writeDocumentation_clangChoiceIsRememberedAndUsed() {
    QTemporaryDir root;
    // Only the clang scanner documents a struct.
    QString tlx = MakeProject(
        root.path(), "Lib", {{"Point.h", "struct SPoint\n{\n\tint x;\n};\nclass CShape\n{\n};\n"}});
    // The project file's bytes are read before any build, so the later comparison can show that no
    // build rewrote the file.
    const QByteArray projectFile = [&] {
        QFile f(tlx);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    // Only a clang scan gives the struct a page, so this file's existence shows that the choice
    // reached the build.
    const QString page = root.path() + "/Lib/Output_Eng/Htmls/SPoint/SPoint.htm";
    AppFixture f;
    f.Frame().OpenProjectChosen(tlx);

    // First build: the textual scanner is the default; choose clang with a folder.
    QTimer::singleShot(0, [&] {
        auto* dlg = qobject_cast<GenHtmlDlg*>(QApplication::activeModalWidget());
        QVERIFY(dlg);
        QCOMPARE(dlg->m_pScanner->currentIndex(), 0);
        dlg->m_pScanner->setCurrentIndex(1);
        // The temporary root is the only include folder, so the stored list must hold exactly that
        // one path.
        dlg->m_pIncludeFolders->setPlainText(root.path());
        dlg->accept();
    });
    // RunCommand returns only after the timer's lambda has accepted the dialog and the build has
    // run, so the file checks can follow at once.
    f.Frame().RunCommand(ID_PROJECT_WRITE_DOCUMENTATION);
    QVERIFY(QFile::exists(page));
    QVERIFY(QFile::exists(root.path() + "/Lib/Output_Eng/Htmls/CShape/CShape.htm"));
    // The views keep the textual scan's records.
    QCOMPARE(int(f.app->WorkSpace().m_lstClasses.size()), 1);

    // Kept in the project's options file; the project file is as it was.
    CScannerChoice stored = CProjectOptions::Load(tlx.toStdString(), nullptr).m_scanner;
    // Load reads the options that belong to the project path; IsClang reports the scanner chosen
    // in the first build.
    QVERIFY(stored.IsClang());
    QCOMPARE(stored.m_lstIncludeFolders, (std::vector<std::string>{root.path().toStdString()}));
    QFile again(tlx);
    again.open(QIODevice::ReadOnly);
    QCOMPARE(again.readAll(), projectFile);

    // The next Write Documentation shows the choice; going back to the textual scanner is
    // remembered as well.
    QTimer::singleShot(0, [&] {
        auto* dlg = qobject_cast<GenHtmlDlg*>(QApplication::activeModalWidget());
        QVERIFY(dlg);
        // The second dialog is filled from the stored options: index 1 and the single folder line
        // come back unchanged.
        QCOMPARE(dlg->m_pScanner->currentIndex(), 1);
        QCOMPARE(dlg->m_pIncludeFolders->toPlainText(), root.path());
        dlg->m_pScanner->setCurrentIndex(0);
        // The doc-comments box starts unticked. Ticking it shows that a second option is stored in
        // the same options file as the scanner.
        QVERIFY(!dlg->m_pDocComments->isChecked());
        dlg->m_pDocComments->setChecked(true);
        dlg->accept();
    });
    f.Frame().RunCommand(ID_PROJECT_WRITE_DOCUMENTATION);
    // Reloading after the second build shows that going back to the textual scanner replaced the
    // stored clang choice.
    const CProjectOptions options = CProjectOptions::Load(tlx.toStdString(), nullptr);
    QVERIFY(!options.m_scanner.IsClang());
    QVERIFY(options.m_bDocComments);
}

// The dialog is shown, so the browse buttons and OK's checks run as they would for a user.
// MessageRecorder collects each refusal instead of a message box.
void ClangScannerChoiceTest::dialog_macrosAndCompileCommandsAreCheckedAndBrowsed() {
    QTemporaryDir root;
    // A compile database with one entry, and a file that stops inside its first object and so
    // cannot be read as a compile database.
    WriteText(root.path() + "/compile_commands.json",
              "[{\"directory\": \"/src\", \"arguments\": [\"c++\", \"-DA=1\"]}]");
    WriteText(root.path() + "/damaged.json", "[{\"directory\": ");
    MessageRecorder rec;
    GenHtmlDlg dlg;
    dlg.show();
    CScannerChoice given;
    given.m_strScanner = CScannerChoice::kClang;
    given.m_lstDefines = {"__WXGTK__", "LEVEL=3"};
    given.m_strCompileCommands = (root.path() + "/compile_commands.json").toStdString();
    // The defines are shown one per line, joined by newlines, and the compile-commands path goes
    // into its line edit as given.
    dlg.FromScannerChoice(given);
    QCOMPARE(dlg.m_pDefines->toPlainText(), QStringLiteral("__WXGTK__\nLEVEL=3"));
    QCOMPARE(dlg.m_pCompileCommands->text(), root.path() + "/compile_commands.json");

    // The browse buttons fill the fields: a folder is added as a line of its own.
    dlg.m_pIncludeFolders->setPlainText(QStringLiteral("/opt/a"));
    // OnModal answers the file dialog that the next click opens; selectFile followed by accept
    // stands for the user's pick.
    OnModal<QFileDialog>([&](QFileDialog* files) {
        files->selectFile(root.path());
        static_cast<QDialog*>(files)->accept();
    });
    QTest::mouseClick(dlg.m_pAddIncludeFolder, Qt::LeftButton);
    // The chosen folder is appended after the existing line rather than replacing it.
    QCOMPARE(dlg.m_pIncludeFolders->toPlainText(), "/opt/a\n" + root.path());
    dlg.m_pCompileCommands->clear();
    OnModal<QFileDialog>([&](QFileDialog* files) {
        files->selectFile(root.path() + "/damaged.json");
        static_cast<QDialog*>(files)->accept();
    });
    QTest::mouseClick(dlg.m_pBrowseCompileCommands, Qt::LeftButton);
    QCOMPARE(dlg.m_pCompileCommands->text(), root.path() + "/damaged.json");

    // OK refuses a damaged file and a macro that is not one, saying which.
    dlg.accept();
    // A refused OK leaves the dialog visible and records one message that begins with the damaged
    // file's path.
    QVERIFY(dlg.isVisible());
    QCOMPARE(rec.texts.size(), 1);
    QVERIFY2(rec.texts[0].startsWith(root.path() + "/damaged.json: not a valid "
                                                   "compile_commands.json"),
             qPrintable(rec.texts[0]));
    dlg.m_pCompileCommands->setText(root.path() + "/compile_commands.json");
    // The compile database is valid again, so only the defines are left to refuse; the message
    // quotes the line "A B".
    dlg.m_pDefines->setPlainText(QStringLiteral("  __WXGTK__ \n\nA B\n"));
    dlg.accept();
    QVERIFY(dlg.isVisible());
    QCOMPARE(rec.texts.size(), 2);
    QVERIFY2(rec.texts[1].contains(QStringLiteral("\"A B\"")), qPrintable(rec.texts[1]));
    // Here the space sits inside a quoted value after "=", and this time OK closes the dialog.
    dlg.m_pDefines->setPlainText(QStringLiteral("  __WXGTK__ \n\nVERSION=\"3 2\"\n"));
    dlg.accept();
    QVERIFY(!dlg.isVisible());
    const CScannerChoice choice = dlg.ScannerChoice();
    // The stored defines are trimmed and blank lines are dropped, as the include folders are.
    QCOMPARE(choice.m_lstDefines, (std::vector<std::string>{"__WXGTK__", "VERSION=\"3 2\""}));
    QCOMPARE(QString::fromStdString(choice.m_strCompileCommands),
             root.path() + "/compile_commands.json");
    QCOMPARE(choice.m_lstIncludeFolders,
             (std::vector<std::string>{"/opt/a", root.path().toStdString()}));
}

// The clang choice is saved to the options file before the project opens, so the dialog starts on
// clang and is accepted unchanged.
void ClangScannerChoiceTest::writeDocumentation_clangNotesAreAListOfHeaders() {
    QTemporaryDir root;
    // Three headers: one with a missing include and two faulty declarations, one well formed, and
    // one whose class is never closed.
    QString tlx = MakeProject(root.path(), "Lib",
                              {{"Broken.h", "#include \"missing.h\"\nclass CBroken\n{\npublic:\n"
                                            "\tint Bad(;\n\tX Worse();\n};\n"},
                               {"Clean.h", "class CClean\n{\n};\n"},
                               {"Open.h", "class COpen\n{\n"}});
    CProjectOptions options;
    options.m_scanner.m_strScanner = CScannerChoice::kClang;
    QVERIFY(options.Save(tlx.toStdString()));
    MessageRecorder rec;
    AppFixture f;
    f.Frame().OpenProjectChosen(tlx);
    QTimer::singleShot(0, [&] {
        auto* dlg = qobject_cast<GenHtmlDlg*>(QApplication::activeModalWidget());
        QVERIFY(dlg);
        dlg->accept();
    });
    f.Frame().RunCommand(ID_PROJECT_WRITE_DOCUMENTATION);
    // No message box: a list beside the window, which stays usable.
    QCOMPARE(rec.texts, QStringList());
    // The notes list is a child of the frame, so findChildren finds it; exactly one must exist.
    const auto lists = f.Frame().findChildren<CClangNotesDlg*>();
    QCOMPARE(lists.size(), 1);
    CClangNotesDlg* list = lists[0];
    QVERIFY(list->isVisible());
    QVERIFY(!list->isModal());
    // Only headers with errors get a row, so Clean.h is absent. That leaves two rows, Broken.h
    // first and then Open.h.
    QCOMPARE(list->m_pList->topLevelItemCount(), 2);
    QTreeWidgetItem* broken = list->m_pList->topLevelItem(0);
    QCOMPARE(broken->text(0), root.path() + "/Lib/Header Files/Broken.h");
    // Column 1 holds the header's error count. Its exact value depends on how clang recovers, so
    // only a lower bound is checked, and the same number is used for the total below.
    const int brokenErrors = broken->text(1).toInt();
    QVERIFY(brokenErrors >= 2); // the missing header, the parameter, ...
    QVERIFY(!broken->isExpanded());
    QCOMPARE(broken->child(0)->text(0), QStringLiteral("1:10: 'missing.h' file not found"));
    QCOMPARE(list->m_pList->topLevelItem(1)->text(0), root.path() + "/Lib/Header Files/Open.h");
    QCOMPARE(list->m_pList->topLevelItem(1)->text(1), QStringLiteral("1"));
    // The total is Broken.h's count plus the single error in Open.h.
    QVERIFY2(list->m_pTotal->text().startsWith(
                 QStringLiteral("Clang could not read 2 headers whole (%1 errors in all)")
                     .arg(brokenErrors + 1)),
             qPrintable(list->m_pTotal->text()));
    // A header that clang could not read whole does not stop the build: the clean class still gets
    // its page.
    QVERIFY(QFile::exists(root.path() + "/Lib/Output_Eng/Htmls/CClean/CClean.htm"));

    // The next build's list takes the place of this one.
    QTimer::singleShot(0, [&] {
        qobject_cast<GenHtmlDlg*>(QApplication::activeModalWidget())->accept();
    });
    f.Frame().RunCommand(ID_PROJECT_WRITE_DOCUMENTATION);
    // The old list may be queued for deferred deletion. Processing events once and then flushing
    // DeferredDelete removes it before the count.
    QTest::qWait(0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(f.Frame().findChildren<CClangNotesDlg*>().size(), 1);
}

TOLVANE_GUI_SUITE(ClangScannerChoiceTest);
#include "ClangScannerChoiceTest.moc"
