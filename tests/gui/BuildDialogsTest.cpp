// Write Documentation: the options dialog's initial values and rules, and the wait dialog
// running the build on its worker, to the end or cancelled.
#include <QCheckBox>
#include <QComboBox>
#include <QDirIterator>
#include <QLineEdit>
#include <QTimer>
#include <atomic>
#include <future>

#include "GuiTestSupport.h"
#include "Suite.h"
#include "app/StatusBar.h"
#include "build/CopyFileProDlg.h"
#include "build/GenHtmlDlg.h"

using namespace tolvane;
using namespace tolvane::gui;
using namespace tolvane::gui::test;

// Each private slot is run as one test case, and a slot ending in _data feeds rows to the slot of
// the same name.
class BuildDialogsTest : public QObject {
    Q_OBJECT
private slots:
    void options_initialValuesFollowWorkspace_data();
    void options_initialValuesFollowWorkspace();
    void options_rewriteAllAlwaysStartsCleared();
    void options_okStoresChoices();
    void waitDialog_runsBuildToTheEnd();
    void waitDialog_cancelStopsBetweenPages();
    void writeDocumentation_fromTheMenu();
    void writeDocumentation_namesFilesThatCouldNotBeWritten();
    void writeDocumentation_searchPageIsRememberedPerProject();
};

void BuildDialogsTest::options_initialValuesFollowWorkspace_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("imageType");
    QTest::addColumn<int>("languageIndex");
    // English is item 1 and Simplified Chinese item 0. Image type 1 is JPEG and 0 is bitmap.
    QTest::newRow("english") << int(LANGUAGE_ENG) << 1 << 1;
    QTest::newRow("simplified") << int(LANGUAGE_CHS) << 0 << 0;
    // Traditional Chinese has no entry: the list shows no selection.
    QTest::newRow("traditional") << int(LANGUAGE_GB5) << 1 << -1;
}

// The protected-function, public-function, protected-variable and private-variable boxes are
// expected checked only because a fresh CWorkSpaceObj starts with them on. The two options cleared
// above come out unchecked.
void BuildDialogsTest::options_initialValuesFollowWorkspace() {
    QFETCH(int, language);
    QFETCH(int, imageType);
    QFETCH(int, languageIndex);
    CWorkSpaceObj ws;
    ws.m_nLanguage = language;
    ws.m_nImageType = imageType;
    ws.m_strTitle = "My Title";
    ws.m_bDocPrivateFunctions = 0;
    ws.m_bDocPublicVariables = 0;
    GenHtmlDlg dlg;
    dlg.FromWorkSpace(ws);
    QCOMPARE(dlg.m_pLanguage->currentIndex(), languageIndex);
    QCOMPARE(dlg.m_pLanguage->count(), 2);
    QCOMPARE(dlg.m_pLanguage->itemText(0), QStringLiteral("Simple Chinese(China)"));
    QCOMPARE(dlg.m_pLanguage->itemText(1), QStringLiteral("English(U.S.A)"));
    QCOMPARE(dlg.m_pImageType->currentIndex(), imageType);
    QCOMPARE(dlg.m_pImageType->itemText(0), QStringLiteral("Color Bitmap(*.bmp)"));
    QCOMPARE(dlg.m_pImageType->itemText(1), QStringLiteral("JPEG (*.jpg)"));
    QCOMPARE(dlg.m_pTitle->text(), QStringLiteral("My Title"));
    QVERIFY(dlg.m_pFuncProtected->isChecked());
    QVERIFY(dlg.m_pFuncPublic->isChecked());
    QVERIFY(!dlg.m_pFuncPrivate->isChecked());
    QVERIFY(dlg.m_pVarProtected->isChecked());
    QVERIFY(!dlg.m_pVarPublic->isChecked());
    QVERIFY(dlg.m_pVarPrivate->isChecked());
    QVERIFY(!dlg.m_pRewriteAll->isChecked());
    // Unless the user picks an entry, the build keeps the project's language.
    dlg.ToWorkSpace(ws);
    // For the Traditional Chinese row the list has no selection, and the project's language must
    // still come back unchanged.
    QCOMPARE(ws.m_nLanguage, language);
}

void BuildDialogsTest::options_rewriteAllAlwaysStartsCleared() {
    CWorkSpaceObj ws;
    GenHtmlDlg dlg;
    dlg.FromWorkSpace(ws);
    dlg.m_pRewriteAll->setChecked(true);
    // Checking the box updates m_bRewriteAll at once, without waiting for ToWorkSpace.
    QCOMPARE(dlg.m_bRewriteAll, 1);
    // Loading from the project again clears both the box and the flag, so "rewrite all" never
    // carries over from an earlier opening.
    dlg.FromWorkSpace(ws);
    QVERIFY(!dlg.m_pRewriteAll->isChecked());
    QCOMPARE(dlg.m_bRewriteAll, 0);
}

void BuildDialogsTest::options_okStoresChoices() {
    CWorkSpaceObj ws;
    ws.m_nLanguage = LANGUAGE_GB5;
    ws.m_bModified = 0;
    GenHtmlDlg dlg;
    dlg.FromWorkSpace(ws);
    dlg.m_pLanguage->setCurrentIndex(1);
    // setCurrentIndex alone does not emit activated, which Qt emits only for a user's pick. The
    // signal is emitted by hand so the dialog treats index 1 as chosen, and that choice is what
    // replaces Traditional Chinese with English.
    emit dlg.m_pLanguage->activated(1);
    dlg.m_pImageType->setCurrentIndex(0);
    dlg.m_pFuncPublic->setChecked(false);
    dlg.m_pTitle->setText("New Title");
    dlg.ToWorkSpace(ws);
    QCOMPARE(ws.m_nLanguage, int(LANGUAGE_ENG));
    QCOMPARE(ws.m_nImageType, 0);
    QCOMPARE(ws.m_bDocPublicFunctions, 0);
    QCOMPARE(ws.m_strTitle, std::string("New Title"));
    // Storing the choices marks the project as modified.
    QCOMPARE(ws.m_bModified, 1);
}

namespace {

// Opens a project of many classes so a build has many pages to write.
QString ManyClassProject(const QString& root, int classes) {
    // Each class has two methods and one field, so 400 classes give the build many separate pages.
    QByteArray header;
    for (int i = 0; i < classes; ++i)
        header +=
            "class CItem" + QByteArray::number(i) +
            "\n{\npublic:\n    int GetValue();\n    void SetValue(int n);\n    int m_nValue;\n};\n";
    return MakeProject(root, "Many", {{"Items.h", header}});
}

// Every page written is whole: it ends with the closing tag.
void VerifyPagesWhole(const QString& folder, int* count) {
    QDirIterator it(folder, {"*.htm"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QString path = it.next();
        // The text is trimmed and lowered, so trailing whitespace or "</HTML>" in capitals still
        // counts as whole.
        QByteArray bytes = ReadText(path).trimmed().toLower();
        // QVERIFY2 returns from this helper at the first cut-off page, naming its path.
        QVERIFY2(bytes.endsWith("</html>"), qPrintable(path));
        ++*count;
    }
}

} // namespace

void BuildDialogsTest::waitDialog_runsBuildToTheEnd() {
    QTemporaryDir root;
    QString tlx = MakeProject(root.path(), "Lib", {{"Shape.h", kShapeHeader}});
    AppFixture f;
    f.Frame().OpenProjectChosen(tlx);
    BuildOptions options;
    options.language = LANGUAGE_ENG;
    // The wait dialog runs the build on a worker and reports progress through StatusText.
    CCopyFileProDlg dlg(f.app->WorkSpace(), f.app->Session().m_strProjectDir, options, &f.Frame());
    QStringList captions;
    connect(&dlg, &CCopyFileProDlg::StatusText, this, [&](const QString& s) { captions << s; });
    // exec returns Accepted only after the build finishes. Afterwards neither the worker nor the
    // animation may still be running.
    QCOMPARE(dlg.exec(), int(QDialog::Accepted));
    QVERIFY(!dlg.IsRunning());
    QVERIFY(!dlg.Animation()->IsPlaying());
    QString out = root.path() + "/Lib/Output_Eng/Htmls/";
    QVERIFY(QFile::exists(out + "Index.htm"));
    QVERIFY(QFile::exists(out + "CShape/CShape.htm"));
    QVERIFY(captions.contains("CSquare.htm"));
    // The dialog's title follows its status text, so the last caption is also the final title.
    QCOMPARE(dlg.windowTitle(), captions.last());
    int pages = 0;
    VerifyPagesWhole(out, &pages);
    QVERIFY(pages >= 4);
}

void BuildDialogsTest::waitDialog_cancelStopsBetweenPages() {
    QTemporaryDir root;
    QString tlx = ManyClassProject(root.path(), 400);
    AppFixture f;
    f.Frame().OpenProjectChosen(tlx);
    QCOMPARE(int(f.app->WorkSpace().m_lstClasses.size()), 400);
    BuildOptions options;
    options.language = LANGUAGE_ENG;
    CCopyFileProDlg dlg(f.app->WorkSpace(), f.app->Session().m_strProjectDir, options, &f.Frame());
    // The worker waits after its first status text until Escape was pressed; the close box
    // is ignored.
    std::promise<void> pressed;
    std::shared_future<void> pressedFuture = pressed.get_future().share();
    std::atomic<bool> first{true};
    // The hook runs on the worker for each status text. The first call blocks until Escape has
    // been pressed, so the cancel is certain to arrive while pages remain to be written. The
    // atomic flag makes only that one call wait.
    dlg.SetWorkerStatusHook([&](const std::string&) {
        if (first.exchange(false))
            pressedFuture.wait();
    });
    bool escaped = false;
    // This runs on the GUI side. The first status text tries the close box, which is refused, then
    // presses Escape and releases the worker. The escaped flag keeps this to one pass, because
    // set_value may be called only once on a promise.
    connect(&dlg, &CCopyFileProDlg::StatusText, this, [&] {
        if (escaped)
            return;
        escaped = true;
        QVERIFY(!dlg.close());
        QVERIFY(dlg.isVisible());
        QTest::keyClick(&dlg, Qt::Key_Escape);
        pressed.set_value();
    });
    QCOMPARE(dlg.exec(), int(QDialog::Rejected));
    QVERIFY(dlg.WasCancelled());
    QVERIFY(dlg.Report().cancelled);
    // Fewer than 400 classes shows the build stopped early. The page check then shows that
    // stopping did not leave any page half written.
    QVERIFY(dlg.Report().classes < 400);
    int pages = 0;
    VerifyPagesWhole(root.path() + "/Many/Output_Eng/Htmls", &pages);
}

void BuildDialogsTest::writeDocumentation_fromTheMenu() {
    QTemporaryDir root;
    QString tlx = MakeProject(root.path(), "Lib", {{"Shape.h", kShapeHeader}}, {}, LANGUAGE_GB5);
    AppFixture f;
    f.Frame().OpenProjectChosen(tlx);
    // Accept the options as they open: the project's Traditional Chinese stays.
    QTimer::singleShot(0, [] {
        auto* dlg = qobject_cast<GenHtmlDlg*>(QApplication::activeModalWidget());
        QVERIFY(dlg);
        // Traditional Chinese has no entry, so the list shows no selection and the build writes to
        // Output_GB5.
        QCOMPARE(dlg->m_pLanguage->currentIndex(), -1);
        dlg->accept();
    });
    f.Frame().RunCommand(ID_PROJECT_WRITE_DOCUMENTATION);
    QVERIFY(QFile::exists(root.path() + "/Lib/Output_GB5/Htmls/Index.htm"));
    QCOMPARE(f.app->WorkSpace().m_bModified, 1);
    // The image type the application records as used is 1, the JPEG entry, which is expected only
    // as the default of a new project.
    QCOMPARE(f.app->m_nImageTypeUsed, 1);
}

void BuildDialogsTest::writeDocumentation_namesFilesThatCouldNotBeWritten() {
    QTemporaryDir root;
    QString tlx = MakeProject(root.path(), "Lib", {{"Shape.h", kShapeHeader}});
    // A plain file where the class folder of CShape goes: its pages cannot be written.
    WriteText(root.path() + "/Lib/Output_Eng/Htmls/CShape", "in the way");
    MessageRecorder rec;
    AppFixture f;
    f.Frame().OpenProjectChosen(tlx);
    QTimer::singleShot(0, [] {
        if (auto* dlg = qobject_cast<GenHtmlDlg*>(QApplication::activeModalWidget()))
            dlg->accept();
    });
    f.Frame().RunCommand(ID_PROJECT_WRITE_DOCUMENTATION);
    // The failures are gathered into one message, and the status bar's progress is hidden once the
    // build ends.
    QCOMPARE(rec.texts.size(), 1);
    QVERIFY(rec.texts[0].startsWith("Some documentation files could not be written:\n"));
    QVERIFY(rec.texts[0].contains("CShape"));
    QVERIFY(!f.Frame().StatusBar()->IsProgressShown());
}

void BuildDialogsTest::writeDocumentation_searchPageIsRememberedPerProject() {
    QTemporaryDir root;
    QString tlx = MakeProject(root.path(), "Lib", {{"Shape.h", kShapeHeader}});
    const QString out = root.path() + "/Lib/Output_Eng/Htmls/";
    AppFixture f;
    f.Frame().OpenProjectChosen(tlx);
    // Each run: the box shows the project's last choice, then the user sets `on` and builds.
    auto build = [&](bool shown, bool on) {
        QTimer::singleShot(0, [=] {
            auto* dlg = qobject_cast<GenHtmlDlg*>(QApplication::activeModalWidget());
            QVERIFY(dlg);
            QCOMPARE(dlg->m_pSearchPage->isChecked(), shown);
            QCOMPARE(dlg->m_pSearchPage->text(), QStringLiteral("&Search page"));
            dlg->m_pSearchPage->setChecked(on);
            dlg->accept();
        });
        f.Frame().RunCommand(ID_PROJECT_WRITE_DOCUMENTATION);
    };
    // First build: the box starts unchecked. Second: it shows on and stays on. Third: it shows on,
    // is turned off, and the search files are removed.
    build(false, true);
    QVERIFY(QFile::exists(out + "Search.htm"));
    QVERIFY(QFile::exists(out + "SearchIndex.js"));
    QVERIFY(ReadText(out + "Index.htm").contains("<form action=\"Search.htm\""));
    build(true, true);
    build(true, false);
    QVERIFY(!QFile::exists(out + "Search.htm"));
    QVERIFY(!QFile::exists(out + "SearchIndex.js"));
    // Another project starts without it.
    QString other = MakeProject(root.path(), "Other", {{"Shape.h", kShapeHeader}});
    f.Frame().OpenProjectChosen(other);
    build(false, false);
}

TOLVANE_GUI_SUITE(BuildDialogsTest);
#include "BuildDialogsTest.moc"
