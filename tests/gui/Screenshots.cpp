// Pictures of the wizard, the Settings dialog and the picture viewer for the README:
// `gui_tests Screenshots` with TOLVANE_SCREENSHOT_DIR set (under Xvfb for real fonts).
// Without the variable it does nothing, so the test runs skip it.
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include "GuiTestSupport.h"
#include "Suite.h"
#include "build/GenHelpDlg.h"
#include "mail/BugReportDlg.h"
#include "viewer/ClassHirView.h"
#include "viewer/DBExportDlg.h"
#include "wizard/NewProjectWizard.h"
#include "wizard/ProjectSettingsDlg.h"

using namespace tolvane;
using namespace tolvane::gui;
using namespace tolvane::gui::test;

class Screenshots : public QObject {
    Q_OBJECT
private slots:
    void take();
};

void Screenshots::take() {
    // Without the variable the slot is skipped, so ordinary runs take no pictures.
    const QString out = qEnvironmentVariable("TOLVANE_SCREENSHOT_DIR");
    if (out.isEmpty())
        QSKIP("TOLVANE_SCREENSHOT_DIR is not set");
    QTemporaryDir root;
    // The bundled sample project.
    QProcess::execute("cp",
                      {"-r", QStringLiteral(TOLVANE_SOURCE_DIR "/examples/Shapes"), root.path()});
    const QString tlx = root.filePath("Shapes/Shapes.tlx");
    AppFixture f;
    CMainFrame& frame = f.Frame();
    // A fixed frame size keeps each picture the same size from run to run.
    frame.resize(1100, 720);
    frame.show();
    frame.OpenProjectChosen(tlx);

    CNewProjectMain wizard(frame.m_lstComponents, &frame);
    wizard.show();
    wizard.m_pPage1->m_pLocation->setText(QStringLiteral("/home/ann/projects/"));
    QTest::keyClicks(wizard.m_pPage1->m_pName, QStringLiteral("Shapes2"));
    // The first page is filled in, Next is pressed and a component row is chosen. The 200 ms wait
    // lets the page paint before it is grabbed.
    QTest::mouseClick(wizard.m_pNext, Qt::LeftButton);
    wizard.m_pPage2->m_pComponents->setCurrentRow(1);
    QTest::qWait(200);
    QVERIFY(wizard.grab().save(out + "/wizard.png"));
    wizard.close();

    CMainProjectSetDlg settings(f.app->WorkSpace(), &frame);
    settings.show();
    settings.m_pTabs->setCurrentIndex(1);
    // The second tab is shown with the shadow option toggled.
    settings.m_pDiagram->m_pShadow->click();
    QTest::qWait(200);
    QVERIFY(settings.grab().save(out + "/settings.png"));
    settings.close();

    CDBExportDlg choices;
    // Only the main chart is exported, with file type 1, into charts/. The chart is then opened in
    // the picture viewer from the path the export is expected to use.
    choices.m_bMainChart = true;
    choices.m_bAllCharts = false;
    choices.m_strFolder = root.filePath("charts/");
    choices.m_nFileType = 1;
    ExportChosenClasses(frame, *f.app, choices);
    QVERIFY(frame.OpenDocumentFile(
        root.filePath("charts/Shapes Classes Diagrams/A_Hierarchy_Chart.jpg")));
    // The viewer is given 500 ms to draw before the frame is grabbed.
    QTest::qWait(500);
    QVERIFY(frame.grab().save(out + "/viewer.png"));

    // The other dialogs, for a look (not in the README): with TOLVANE_SCREENSHOT_ALL set.
    if (qEnvironmentVariableIsEmpty("TOLVANE_SCREENSHOT_ALL"))
        return;
    CDBExportDlg exportDlg(&frame);
    exportDlg.show();
    QVERIFY(exportDlg.grab().save(out + "/export.png"));
    // The help dialog is given the sample's help file names and two pages.
    CGenHelpDlg help(HtmlHelpNames{"Shapes Help", "Shapes.hhc", "Shapes.hhk", "Shapes.hhp",
                                   "Shapes.chm", "index.htm"},
                     {"Index.htm", "Hierarchy_Chart.htm"}, true, &frame);
    help.show();
    QVERIFY(help.grab().save(out + "/help.png"));
    CBugReportDlg report(f.app->Profile(), &frame);
    report.show();
    QTest::qWait(100);
    QVERIFY(report.grab().save(out + "/report.png"));
}

TOLVANE_GUI_SUITE(Screenshots);
#include "Screenshots.moc"
