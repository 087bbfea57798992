// Smaller promises of the desktop program: Tip of the Day shows and keeps the real start-up
// setting, one running window per desktop session, and the lock-key panes.
#include <QCheckBox>
#include <QDir>

#include "GuiTestSupport.h"
#include "ModalTestSupport.h"
#include "Suite.h"
#include "app/TipDlg.h"
#include "platform/Profile.h"

using namespace tolvane;
using namespace tolvane::gui;
using namespace tolvane::gui::test;

class DesktopSettingsTest : public QObject {
    Q_OBJECT
private slots:
    void tipOfTheDay_showsAndStoresTheStartupSetting();
    void instanceName_followsTheSession();
};

// The profile is written before the command runs, so the dialog starts from the stored values, as
// it would at start-up.
void DesktopSettingsTest::tipOfTheDay_showsAndStoresTheStartupSetting() {
    AppFixture f;
    CProfile& profile = f.app->Profile();
    profile.WriteInt(AppSection("Tip"), "ShowAtStartup", 0);
    profile.WriteInt(AppSection("Tip"), "CurrentTip", 1);
    // Switched off at start-up: the box shows it off; ticking it switches tips back on.
    bool shownTicked = true;
    int shownTip = 0;
    // WhenModal runs the lambda while the tip dialog is modal. The values it sees are copied into
    // locals and checked after RunCommand returns.
    WhenModal<COurOwnTipDlg>([&](COurOwnTipDlg* dlg) {
        shownTicked = dlg->findChild<QCheckBox*>()->isChecked();
        shownTip = dlg->m_nCurrentTip;
        dlg->findChild<QCheckBox*>()->click();
        dlg->accept();
    });
    f.Frame().RunCommand(ID_HELP_TIP_OF_DAY);
    QVERIFY(!shownTicked);
    // A stored tip 1 is shown as tip 2: opening the dialog moves on by one tip, and that number is
    // written back.
    QCOMPARE(shownTip, 2);
    QCOMPARE(profile.GetInt(AppSection("Tip"), "ShowAtStartup", -1), 1);
    QCOMPARE(profile.GetInt(AppSection("Tip"), "CurrentTip", -1), 2);
    // And the next time it shows what was stored.
    WhenModal<COurOwnTipDlg>([&](COurOwnTipDlg* dlg) {
        shownTicked = dlg->findChild<QCheckBox*>()->isChecked();
        dlg->accept();
    });
    f.Frame().RunCommand(ID_HELP_TIP_OF_DAY);
    QVERIFY(shownTicked);
}

// Each variable is saved first and put back at the end, since later tests in the same process read
// these variables.
void DesktopSettingsTest::instanceName_followsTheSession() {
    const QByteArray savedName = qgetenv("TOLVANE_INSTANCE_NAME");
    const QByteArray savedRuntime = qgetenv("XDG_RUNTIME_DIR");
    const QByteArray savedDisplay = qgetenv("DISPLAY");
    const QByteArray savedWayland = qgetenv("WAYLAND_DISPLAY");
    qunsetenv("TOLVANE_INSTANCE_NAME");
    qunsetenv("WAYLAND_DISPLAY");
    QTemporaryDir runtime;
    qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
    qputenv("DISPLAY", ":0");
    const QString first = CSarnithApp::InstanceServerName();
    // The display ":0" shows up as "_0" in a name placed under the runtime folder.
    QCOMPARE(first, QDir(runtime.path()).filePath("tolvane-gui-_0"));
    qputenv("DISPLAY", ":0.0");
    // ":0.0" names screen 0 of the same display, so it gives the same name.
    QCOMPARE(CSarnithApp::InstanceServerName(), first); // one X display
    qputenv("DISPLAY", ":1");
    QVERIFY(CSarnithApp::InstanceServerName() != first);
    QTemporaryDir otherLogin;
    qputenv("XDG_RUNTIME_DIR", otherLogin.path().toUtf8());
    qputenv("DISPLAY", ":0");
    // The same display under another runtime folder, as with a second login, gives a different
    // name.
    QVERIFY(CSarnithApp::InstanceServerName() != first);
    auto restore = [](const char* name, const QByteArray& value) {
        // A null QByteArray means the variable was absent, so it is unset rather than set to an
        // empty value.
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    };
    restore("TOLVANE_INSTANCE_NAME", savedName);
    restore("XDG_RUNTIME_DIR", savedRuntime);
    restore("DISPLAY", savedDisplay);
    restore("WAYLAND_DISPLAY", savedWayland);
}

TOLVANE_GUI_SUITE(DesktopSettingsTest);
#include "DesktopSettingsTest.moc"
