// The shell's smaller parts: lock-key panes, menu prompts, children maximized when they
// become active, the progress window as the core's progress, the build's progress in the
// status bar, and the About box's system information.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include "GuiTestSupport.h"
#include "Suite.h"
#include "app/AboutDlg.h"
#include "app/ProgressWnd.h"
#include "app/StatusBar.h"
#include "app/StatusPrompts.h"
#include "build/CopyFileProDlg.h"

using namespace tolvane;
using namespace tolvane::gui;
using namespace tolvane::gui::test;

// Slots create their own fixtures and temporary folders, so they share no state.
class ShellItemsTest : public QObject {
    Q_OBJECT
private slots:
    void lockPanes_followKeyboardLights();
    void menuItems_haveStatusPrompts();
    void childWindow_maximizedOnEveryActivation();
    void progressWnd_asCoreProgress();
    void build_movesStatusBarProgress();
    void systemInformation_namesTheMachine();
};

void ShellItemsTest::lockPanes_followKeyboardLights() {
    QTemporaryDir leds;
    // Each light is a subfolder named device::lock holding a brightness file, the layout the
    // status bar reads from the folder it is given.
    auto light = [&](const QString& name, const char* value) {
        WriteText(leds.filePath(name + "/brightness"), value);
    };
    light("input3::capslock", "1\n");
    light("input3::numlock", "0\n");
    // A second keyboard, input7, with its num lock off.
    light("input7::numlock", "0\n");
    light("input3::scrolllock", "0\n");
    MySECCustomStatusBar bar;
    bar.SetLedFolder(leds.path());
    // The light files are read by this call, which the test repeats after changing them.
    bar.UpdateLockPanes();
    QVERIFY(bar.PaneLabel(MySECCustomStatusBar::kCapsPane)->isEnabled());
    QVERIFY(!bar.PaneLabel(MySECCustomStatusBar::kNumPane)->isEnabled());
    QVERIFY(!bar.PaneLabel(MySECCustomStatusBar::kScrollPane)->isEnabled());
    // Any keyboard with the light on counts.
    light("input7::numlock", "1\n");
    light("input3::capslock", "0\n");
    bar.UpdateLockPanes();
    QVERIFY(!bar.PaneLabel(MySECCustomStatusBar::kCapsPane)->isEnabled());
    QVERIFY(bar.PaneLabel(MySECCustomStatusBar::kNumPane)->isEnabled());
}

void ShellItemsTest::menuItems_haveStatusPrompts() {
    AppFixture f;
    QCOMPARE(f.Frame().Action(ID_PROJECT_EXPORT_IMAGES)->statusTip(),
             QStringLiteral("Export All Classes As Images"));
    QCOMPARE(f.Frame().Action(ID_PROJECT_HTML_HELP)->statusTip(),
             QStringLiteral("Automatic Generate HTML Help"));
    QCOMPARE(f.Frame().Action(ID_FILE_NEW_PROJECT)->statusTip(), QStringLiteral("New Project"));
    // StatusPrompt drops the shortcut after the tab from a menu text.
    QCOMPARE(StatusPrompt(0, QStringLiteral("Add \"//\" For All Selection\tCtrl+Shift+M")),
             QStringLiteral("Add \"//\" For All Selection"));
    // These commands need only a non-empty prompt.
    for (int id : {ID_FILE_OPEN, ID_WINDOW_CASCADE, ID_APP_ABOUT, ID_EDIT_UNDO})
        QVERIFY(!f.Frame().Action(id)->statusTip().isEmpty());
}

void ShellItemsTest::childWindow_maximizedOnEveryActivation() {
    AppFixture f;
    CMainFrame& frame = f.Frame();
    frame.show();
    frame.SetWorkbookMode(false);
    frame.NewFile(); // a second one beside the window the program starts with
    QList<QMdiSubWindow*> subs = frame.MdiArea()->subWindowList();
    QCOMPARE(subs.size(), 2);
    // Taken out of the maximized state, the first child must be maximized again when it is
    // activated a second time, not only when it is created.
    subs[0]->showNormal();
    QVERIFY(!subs[0]->isMaximized());
    frame.MdiArea()->setActiveSubWindow(subs[1]);
    frame.MdiArea()->setActiveSubWindow(subs[0]);
    // QTRY_VERIFY polls, since maximizing may happen after the activation event has been handled.
    QTRY_VERIFY(subs[0]->isMaximized());
}

void ShellItemsTest::progressWnd_asCoreProgress() {
    AppFixture f;
    CancelToken token;
    CProgressWnd wnd(&f.Frame(), QStringLiteral("Work"));
    // Keeps this window from storing its position in the profile.
    wnd.m_bSavePosition = false;
    QCOMPARE(wnd.MessageLabel()->font(), QApplication::font("QMessageBox"));
    wnd.GoModal(QStringLiteral("Work"));
    wnd.SetCancelToken(&token);
    // Driven through the Progress interface the core work uses: Begin with 4 steps and then
    // SetPos(1) gives 1/4, shown as 25%.
    Progress& progress = wnd;
    progress.Begin("Step one", 4);
    QCOMPARE(wnd.MessageLabel()->text(), QStringLiteral("Step one"));
    progress.SetPos(1);
    QCOMPARE(wnd.windowTitle(), QStringLiteral("Work [25%]"));
    // While the window is modal the frame is disabled; Cancel enables it again.
    QVERIFY(!f.Frame().isEnabled());
    // Cancel reaches the token the core work checks.
    QTest::mouseClick(wnd.CancelButton(), Qt::LeftButton);
    QVERIFY(token.IsCancelled());
    QVERIFY(f.Frame().isEnabled());
}

void ShellItemsTest::build_movesStatusBarProgress() {
    QTemporaryDir root;
    QString tlx = MakeProject(root.path(), "Lib", {{"Shape.h", kShapeHeader}});
    AppFixture f;
    f.Frame().OpenProjectChosen(tlx);
    QProgressBar* bar = f.Frame().StatusBar()->ProgressBar();
    int highest = 0;
    // Records the largest value the bar reaches during the build.
    connect(bar, &QProgressBar::valueChanged, this, [&](int v) { highest = std::max(highest, v); });
    BuildOptions options;
    CCopyFileProDlg dlg(f.app->WorkSpace(), f.app->Session().m_strProjectDir, options, &f.Frame());
    // Routes the build's progress to the status bar's progress bar.
    dlg.SetProgress(f.Frame().StatusBar());
    QCOMPARE(dlg.exec(), int(QDialog::Accepted));
    QVERIFY(bar->maximum() > 1);
    // The bar reached its maximum, so the build ran through to the end.
    QCOMPARE(highest, bar->maximum());
}

void ShellItemsTest::systemInformation_namesTheMachine() {
    const QString text = SystemInformationText();
    // Each label must be present; the key doubles as the failure message.
    for (const char* key : {"Distribution: ", "Kernel: Linux ", "Qt: ", "Memory: "})
        QVERIFY2(text.contains(QLatin1String(key)), key);
    QVERIFY(text.contains(QString::fromLatin1(qVersion())));
    // Memory must have been read, not reported as unknown.
    QVERIFY(!text.contains("Memory: unknown"));
    CAboutDlg about;
    // The button text keeps its & mnemonic marker.
    QCOMPARE(about.m_pSystem_->text(), QStringLiteral("&System..."));
}

TOLVANE_GUI_SUITE(ShellItemsTest);
#include "ShellItemsTest.moc"
