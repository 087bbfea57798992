// A project handed over by a second start while a modal dialog is open waits until the
// dialog closes; the dialog acts on the project it was opened for, and is cancelled when that
// project closes under it.
#include <QDialog>
#include <QLineEdit>

#include "GuiTestSupport.h"
#include "ModalTestSupport.h"
#include "Suite.h"
#include "wizard/ProjectSettingsDlg.h"

using namespace tolvane;
using namespace tolvane::gui;
using namespace tolvane::gui::test;

namespace {

// Two projects on disk, "Other" open.
struct TwoProjects {
    // dir is declared first, so it is built before the application and destroyed after it, and
    // both project folders stay on disk for as long as the app can touch them.
    QTemporaryDir dir;
    AppFixture fx;
    // rec is built after fx, so messages from application start-up are not recorded, and it is
    // destroyed first, so its hook is cleared before the application goes away.
    MessageRecorder rec;
    QString other, shapes;

    TwoProjects() {
        other = MakeProject(dir.path(), "Other", {{"Other.h", "class COther\n{\n};\n"}});
        shapes = MakeProject(dir.path(), "Shapes", {{"Shapes.h", kShapeHeader}});
        // Only "Other" is opened; "Shapes" is the project handed over later, so the open project's
        // name shows whether the hand-over has run yet.
        fx.Frame().OpenProjectChosen(other);
    }
    std::string Project() const { return fx.app->Session().m_strProjectName; }
};

// Reads the title from the file on disk rather than from the application's workspace; "?" on a
// failed load can never equal "Test Library", so a broken file fails the comparison.
std::string TitleIn(const QString& tlx) {
    CWorkSpaceObj ws;
    return ws.LoadProjectFile(tlx.toStdString()) ? ws.m_strTitle : std::string("?");
}

} // namespace

class HandOverTest : public QObject {
    Q_OBJECT
private slots:
    void underEachModalDialog_waitsUntilItCloses_data();
    void underEachModalDialog_waitsUntilItCloses();
    void projectSettings_okWritesIntoTheProjectItWasOpenedFor();
    void writeDocumentation_buildsTheProjectItWasOpenedFor();
    void projectClosedUnderADialog_cancelsIt();
};

// Each row names a command that brings up a modal dialog, and the same hand-over checks run for
// every one.
void HandOverTest::underEachModalDialog_waitsUntilItCloses_data() {
    QTest::addColumn<int>("command");
    QTest::newRow("Project Settings") << int(ID_PROJECT_SETTINGS);
    QTest::newRow("Write Documentation") << int(ID_PROJECT_WRITE_DOCUMENTATION);
    QTest::newRow("HTML Help") << int(ID_PROJECT_HTML_HELP);
    QTest::newRow("Export images") << int(ID_PROJECT_EXPORT_IMAGES);
    QTest::newRow("New Project") << int(ID_FILE_NEW_PROJECT);
    QTest::newRow("Windows") << int(ID_WINDOW_WINDOWS);
    QTest::newRow("Technical Support") << int(ID_HELP_TECH_SUPPORT);
    QTest::newRow("Tip of the Day") << int(ID_HELP_TIP_OF_DAY);
    QTest::newRow("About") << int(ID_APP_ABOUT);
}

void HandOverTest::underEachModalDialog_waitsUntilItCloses() {
    QFETCH(int, command);
    TwoProjects p;
    // Both flags start false, so if the lambda never runs the test fails rather than passing.
    bool stillOther = false, dialogOpen = false;
    WhenModal<QDialog>([&](QDialog* dlg) {
        // The request is made while the dialog is up; after the wait below the open project must
        // still be "Other".
        p.fx.app->OnOpenRequest(p.shapes);
        // Time enough for the request to be looked at more than once.
        QTest::qWait(700);
        stillOther = p.Project() == "Other";
        dialogOpen = dlg->isVisible();
        // Cancelling closes the dialog so that RunCommand can return, and only then may the
        // waiting request be carried out.
        dlg->reject();
    });
    p.fx.Frame().RunCommand(command);
    QVERIFY(stillOther);
    QVERIFY(dialogOpen);
    // Once the dialog is gone the file is opened, the path shown first as always.
    QTRY_COMPARE(p.Project(), std::string("Shapes"));
    QVERIFY(p.rec.texts.contains(p.shapes));
    // The request is consumed once handled, so no copy is left to open the project again.
    QVERIFY(p.fx.app->WaitingHandOvers().isEmpty());
}

// The title typed for "Other" must not leak into "Shapes": after the switch, both the workspace in
// memory and the "Shapes" file still hold the title MakeProject wrote.
void HandOverTest::projectSettings_okWritesIntoTheProjectItWasOpenedFor() {
    TwoProjects p;
    WhenModal<CMainProjectSetDlg>([&](CMainProjectSetDlg* dlg) {
        dlg->m_pGeneral->m_pTitle->setText(QStringLiteral("Title typed for Other"));
        p.fx.app->OnOpenRequest(p.shapes);
        QTest::qWait(300);
        dlg->accept();
    });
    p.fx.Frame().RunCommand(ID_PROJECT_SETTINGS);
    QTRY_COMPARE(p.Project(), std::string("Shapes"));
    QCOMPARE(p.fx.app->WorkSpace().m_strTitle, std::string("Test Library"));
    QCOMPARE(TitleIn(p.shapes), std::string("Test Library"));
}

// Accepting the dialog builds documentation for "Other", where the command began, even though a
// hand-over to "Shapes" was already waiting.
void HandOverTest::writeDocumentation_buildsTheProjectItWasOpenedFor() {
    TwoProjects p;
    WhenModal<QDialog>([&](QDialog* dlg) {
        p.fx.app->OnOpenRequest(p.shapes);
        QTest::qWait(300);
        dlg->accept();
    });
    p.fx.Frame().RunCommand(ID_PROJECT_WRITE_DOCUMENTATION);
    QTRY_COMPARE(p.Project(), std::string("Shapes"));
    const QString otherIndex = p.dir.path() + "/Other/Output_Eng/Htmls/Index.htm";
    QVERIFY(ReadText(otherIndex).contains("COther"));
    QVERIFY(!QFile::exists(p.dir.path() + "/Shapes/Output_Eng/Htmls/Index.htm"));
}

// Closing the project under the open settings dialog must dismiss it by itself; "Other" keeps its
// title on disk, so the typed "Typed" is never saved.
void HandOverTest::projectClosedUnderADialog_cancelsIt() {
    TwoProjects p;
    bool closedByTest = false;
    WhenModal<CMainProjectSetDlg>([&](CMainProjectSetDlg* dlg) {
        dlg->m_pGeneral->m_pTitle->setText(QStringLiteral("Typed"));
        p.fx.Frame().RunCommand(ID_FILE_CLOSE_PROJECT);
        QTest::qWait(100);
        // If the dialog is still up, the test closes it so that RunCommand returns and the failure
        // is reported instead of hanging.
        if (dlg->isVisible()) {
            closedByTest = true;
            dlg->reject();
        }
    });
    p.fx.Frame().RunCommand(ID_PROJECT_SETTINGS);
    QVERIFY(!closedByTest);
    QVERIFY(!p.fx.app->IsProjectOpen());
    QCOMPARE(TitleIn(p.other), std::string("Test Library"));
}

TOLVANE_GUI_SUITE(HandOverTest);
#include "HandOverTest.moc"
