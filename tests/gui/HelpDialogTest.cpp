// Automatic Generate HTML Help: the dialog's defaults, its checks in order with the focus
// they leave, and the command writing, compiling and opening the help project.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTimer>

#include "GuiTestSupport.h"
#include "Suite.h"
#include "app/Desktop.h"
#include "build/GenHelpDlg.h"

using namespace tolvane;
using namespace tolvane::gui;
using namespace tolvane::gui::test;

class HelpDialogTest : public QObject {
    Q_OBJECT
private slots:
    void checks_inOrderWithFocus_data();
    void checks_inOrderWithFocus();
    void command_writesCompilesAndOpens();
    void command_nothingToOpenWith_showsMessage();
};

namespace {
// Every name is filled in, so in each row the only empty controls are those the row clears.
HtmlHelpNames FullNames() {
    HtmlHelpNames n;
    n.m_strTitle = "Lib Help";
    n.m_strContentsFile = "Lib.hhc";
    n.m_strIndexFile = "Lib.hhk";
    n.m_strProjectFile = "Lib.hhp";
    n.m_strCompiledFile = "Lib.chm";
    n.m_strDefaultFile = "index.htm";
    return n;
}

// A project whose English documentation has two pages.
QString BuiltProject(const QString& root) {
    // The two pages are written straight into the output folder, so no documentation build is
    // needed before the help command runs.
    QString tlx = MakeProject(root, "Lib", {{"Shape.h", kShapeHeader}});
    const QString htmls = root + "/Lib/Output_Eng/Htmls/";
    WriteText(htmls + "Index.htm", "<html><head><title>Index</title></head><body>x</body></html>");
    WriteText(htmls + "Hierarchy_Chart.htm",
              "<html><head><title>Chart</title></head><body>y</body></html>");
    return tlx;
}
} // namespace

void HelpDialogTest::checks_inOrderWithFocus_data() {
    QTest::addColumn<QStringList>("cleared"); // controls emptied before OK
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    // Each row clears several controls but expects one message, which fixes the order of the
    // checks; here default, contents and title are empty, yet only the default-page message
    // appears and focus lands on the default combo, so that check comes before the other two.
    QTest::newRow("no default page")
        << QStringList{"default", "contents", "title"} << msg::kNoDefaultHelpFileText << "default";
    QTest::newRow("contents before the rest")
        << QStringList{"contents", "index", "title"} << msg::kNoHelpContentsFileText << "contents";
    QTest::newRow("index") << QStringList{"index", "compiled"} << msg::kNoHelpIndexFileText
                           << "index";
    QTest::newRow("project") << QStringList{"project", "title"} << msg::kNoHelpProjectFileText
                             << "project";
    QTest::newRow("title") << QStringList{"title", "compiled"} << msg::kNoHelpTitleText << "title";
    QTest::newRow("compiled") << QStringList{"compiled"} << msg::kNoHelpCompiledFileText
                              << "compiled";
}

void HelpDialogTest::checks_inOrderWithFocus() {
    QFETCH(QStringList, cleared);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    MessageRecorder rec;
    // The two page names fill the default-page combo that the prefix search picks from.
    CGenHelpDlg dlg(FullNames(), {"Index.htm", "Hierarchy_Chart.htm"}, false);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    // The prefix search picks the first page that begins with the default name.
    QCOMPARE(dlg.m_pDefault->currentText(), QStringLiteral("Index.htm"));
    const std::map<QString, QWidget*> controls = {
        {"default", dlg.m_pDefault}, {"contents", dlg.m_pContents}, {"index", dlg.m_pIndex},
        {"project", dlg.m_pProject}, {"title", dlg.m_pTitle},       {"compiled", dlg.m_pCompiled}};
    for (const QString& c : cleared) {
        // The default page is a combo box, so it is emptied by selecting no entry (index -1); all
        // the other controls are line edits and are cleared.
        if (c == "default")
            dlg.m_pDefault->setCurrentIndex(-1);
        else
            static_cast<QLineEdit*>(controls.at(c))->clear();
    }
    // accept() runs the checks; when one fails the dialog stays open, which the visibility check
    // then confirms.
    dlg.accept();
    // Exactly one text means the checks stop at the first failure instead of reporting every empty
    // field.
    QCOMPARE(rec.texts, QStringList{message});
    QVERIFY(dlg.isVisible());
    QCOMPARE(QApplication::focusWidget(), controls.at(focus));
}

void HelpDialogTest::command_writesCompilesAndOpens() {
    // The command compiles the help project, so the test cannot run without this compiler.
    if (QStandardPaths::findExecutable("chmcmd").isEmpty())
        QSKIP("chmcmd is not installed");
    QTemporaryDir root;
    QString tlx = BuiltProject(root.path());
    MessageRecorder rec;
    QList<QUrl> opened;
    // The opener records the URL and reports success, so no real program is started during the
    // test.
    SetDesktopOpener([&](const QUrl& url) {
        opened << url;
        return true;
    });
    AppFixture f;
    f.Frame().OpenProjectChosen(tlx);
    bool sawCompile = false;
    // Two modal dialogs appear in turn inside RunCommand, the names dialog and then the compile
    // dialog, so a repeating 20 ms poll is used to catch each one as it becomes active.
    QTimer poll;
    connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* dlg = qobject_cast<CGenHelpDlg*>(modal)) {
            // The defaults come from the project name "Lib" and from the workspace title that
            // MakeProject wrote.
            QCOMPARE(dlg->m_pContents->text(), QStringLiteral("Lib.hhc"));
            QCOMPARE(dlg->m_pIndex->text(), QStringLiteral("Lib.hhk"));
            QCOMPARE(dlg->m_pProject->text(), QStringLiteral("Lib.hhp"));
            QCOMPARE(dlg->m_pCompiled->text(), QStringLiteral("Lib.chm"));
            QCOMPARE(dlg->m_pTitle->text(), QStringLiteral("Test Library"));
            QCOMPARE(dlg->m_pDefault->currentText(), QStringLiteral("Index.htm"));
            QVERIFY(dlg->m_pCompile->isChecked());
            // The contents file is renamed so the test can check that the edited name is the one
            // written and kept.
            dlg->m_pContents->setText(QStringLiteral("Other.hhc"));
            dlg->accept();
        } else if (auto* compile = qobject_cast<CCompileHelpDlg*>(modal)) {
            // The dialog is accepted only after compiling ends, so the .chm exists before the file
            // checks below.
            if (!compile->IsRunning()) {
                sawCompile = true;
                compile->accept();
            }
        }
    });
    poll.start(20);
    f.Frame().RunCommand(ID_PROJECT_HTML_HELP);
    poll.stop();
    // The opener captures local variables by reference, so it must be cleared before they go out
    // of scope.
    SetDesktopOpener(nullptr);
    QVERIFY(sawCompile);
    const QString base = root.filePath("Lib/Output_Eng/");
    // "Other.hhc" appears in place of "Lib.hhc" because the name edited in the dialog is the one
    // used.
    for (const char* file : {"Lib.hhp", "Other.hhc", "Lib.hhk", "Lib.chm"})
        QVERIFY2(QFileInfo::exists(base + file), file);
    QCOMPARE(opened, QList<QUrl>{QUrl::fromLocalFile(base + "Lib.chm")});
    QVERIFY(rec.texts.isEmpty());
    // The names changed in the dialog are the workspace's now, and offered next time.
    QCOMPARE(f.app->WorkSpace().m_strHelpContentsFile, std::string("Other.hhc"));
    QCOMPARE(f.app->WorkSpace().m_strHelpDefaultFile, std::string("Index.htm"));
    // The changed names mark the workspace as modified, so they are saved with the project.
    QCOMPARE(f.app->WorkSpace().m_bModified, 1);
}

// With compiling turned off, the project file itself is handed to the opener, and an opener that
// fails leads to an explanatory message.
void HelpDialogTest::command_nothingToOpenWith_showsMessage() {
    QTemporaryDir root;
    QString tlx = BuiltProject(root.path());
    MessageRecorder rec;
    QList<QUrl> opened;
    SetDesktopOpener([&](const QUrl& url) {
        opened << url;
        return false;
    });
    AppFixture f;
    f.Frame().OpenProjectChosen(tlx);
    // A single shot is enough here: with compiling off, the names dialog is the only modal one,
    // and it is already active when the event loop first runs.
    QTimer::singleShot(0, [&] {
        auto* dlg = qobject_cast<CGenHelpDlg*>(QApplication::activeModalWidget());
        QVERIFY(dlg);
        dlg->m_pCompile->setChecked(false);
        dlg->accept();
    });
    f.Frame().RunCommand(ID_PROJECT_HTML_HELP);
    SetDesktopOpener(nullptr);
    const QString hhp = root.filePath("Lib/Output_Eng/Lib.hhp");
    QVERIFY(QFileInfo::exists(hhp));
    // The .hhp file is the only URL offered to the opener, because no .chm was compiled.
    QCOMPARE(opened, QList<QUrl>{QUrl::fromLocalFile(hhp)});
    // Said in this system's words, naming the file that was written.
    QCOMPARE(rec.texts, QStringList{"No program is registered to open .hhp files, so the help "
                                    "file was not opened. It was written to:\n" +
                                    hhp});
}

TOLVANE_GUI_SUITE(HelpDialogTest);
#include "HelpDialogTest.moc"
