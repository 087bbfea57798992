// The main window as the program starts it: the menu tree, command enabling, the title
// rule, the recent lists, workbook mode, window commands and the saved bar layout.
#include <QAction>
#include <QCheckBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <map>

#include "GuiTestSupport.h"
#include "Suite.h"
#include "app/Desktop.h"
#include "app/DocWindow.h"
#include "app/TipDlg.h"
#include "editor/EditCodeView.h"
#include "platform/Profile.h"

using namespace tolvane;
using namespace tolvane::gui;
using namespace tolvane::gui::test;

namespace {

// The menu as lines: item texts, "-" for separators, "> " for a submenu whose items follow
// indented by two blanks. The two recent lists are shown by their submenu only.
void Flatten(const QMenu* menu, const QString& indent, QStringList& out) {
    // Walks one menu in action order. Separators become "-", and each submenu becomes a "> " line
    // followed by its own items one indent deeper.
    for (QAction* a : menu->actions()) {
        if (a->isSeparator()) {
            out << indent + "-";
        } else if (a->menu()) {
            out << indent + "> " + a->text();
            // Any submenu whose text starts with "&Recent" is not expanded, which covers both
            // recent lists, so their stored entries never enter the expected tree.
            if (!a->text().startsWith("&Recent"))
                Flatten(a->menu(), indent + "  ", out);
        } else {
            out << indent + a->text();
        }
    }
}

// Each top-level menu gives a "# " line with its title, followed by its flattened items, so one
// list covers the whole menu bar in order.
QStringList MenuLines(CMainFrame& frame) {
    QStringList out;
    for (QAction* top : frame.menuBar()->actions()) {
        out << "# " + top->text();
        Flatten(top->menu(), QString(), out);
    }
    return out;
}

} // namespace

// Most slots build a fresh AppFixture and so start from the program's start state; two also point
// XDG_CONFIG_HOME at a temporary folder for settings.
class MainFrameTest : public QObject {
    Q_OBJECT
private slots:
    void menuTree_hasItemsSeparatorsAndOrder();
    void commandNumbers_reachTheirItems();
    void enabling_followsProjectState();
    void startWithoutFile_opensTolvaneFile1();
    void title_namesOpenProject();
    void recentWorkspaces_showFourOrPlaceholder();
    void toolbar_keepsItsOrder();
    void workbookMode_togglesTabs();
    void windowClose_skipsPromptFileCloseAsks();
    void fullScreen_checkedAndLeftByButton();
    void barState_savedOnCloseAndRestored();
    void accelerators_followTheTable();
    void helpItems_openManualAndConfiguredHome();
    void tipAtStartup_remembersTipAndCheckBox();
};

void MainFrameTest::menuTree_hasItemsSeparatorsAndOrder() {
    AppFixture f;
    const QStringList expected = {
        "# &File",
        "&New Project...\tCtrl+N",
        "-",
        "&New File\tCtrl+Shift+N",
        "&Open File...\tCtrl+O",
        "&Close",
        "-",
        "Open Pro&ject",
        "Save Proj&ect",
        "Close Proje&ct",
        "-",
        "&Save\tCtrl+S",
        "Save &As...",
        "Save A&ll",
        "-",
        "&Print...\tCtrl+P",
        "Print Pre&view",
        "Page Set&up...",
        "Propert&ies",
        "-",
        "> &Recent Files",
        "> &Recent Workspaces",
        "-",
        "E&xit",
        "# &Edit",
        "&Undo\tCtrl+Z",
        "&Redo\tCtrl+Y",
        "&Cut\tCtrl+X",
        "&Copy\tCtrl+C",
        "&Paste\tCtrl+V",
        "&Delete\tDelete",
        "-",
        "Select &All\tCtrl+A",
        "Clear A&ll",
        "-",
        "&Find...\tCtrl+F",
        "&Replace...\tCtrl+H",
        "-",
        "&Goto Line...\tCtrl+G",
        "-",
        "> &Advance Operation",
        "  Make Selection &Uppercase\tCtrl+Shift+U",
        "  Make Selection &Lowercase\tCtrl+U",
        "  View Whitespace\tCtrl+Shift+8",
        "  Add \"//\" For All Selection\tCtrl+Shift+M",
        "  Remove \"//\" For All Selection\tCtrl+Shift+R",
        "-",
        "> Boo&kmarks",
        "  &Toggle Bookmark\tCtrl+F2",
        "  &Next Bookmark\tF2",
        "  &Previous bookmark\tShift+F2",
        "  Clear &All Bookmarks\tCtrl+Shift+F2",
        "# &View",
        "&Toolbar",
        "&Status Bar",
        "-",
        "&Workbook Mode",
        "-",
        "&Full Screen",
        "Project &Explorer",
        "Page Pre&view", // the live preview's dock
        "-",
        "Zoom &In\t+",
        "Zoom &Out\t-",
        "# &Project",
        "Insert &Files Into Project...\tF4",
        "&Insert files from live folder into Project...\tCtrl+F4",
        "Insert Files from MSVC &Project...",
        "-",
        "&Export All Classes As Images...\tCtrl+R",
        "&Write Documentation(HTML File)...\tF5",
        "Automatic &Generate HTML Help...\tF7",
        "-",
        "Project &Settings...\tShift+S",
        "# &Window",
        "&New Window",
        "-",
        "Ne&xt\tCtrl+F6",
        "Prev&ious\tCtrl+Shift+F6",
        "Clo&se\tCtrl+W",
        "Close &All",
        "-",
        "Tile &Horizontally",
        "Tile &Vertically",
        "-",
        "&Cascade",
        "&Tile",
        "&Arrange Icons",
        "-",
        "&Windows...",
        "# &Help",
        "Co&ntents\tF1",
        "&Index",
        "&Search",
        "-",
        "Tip of  the &Day...",
        "-",
        "> Visual Tolvane Ho&me",
        "  &Author ",
        "  Visual Tol&vane Homepage",
        "  Visual Tolvane Technical &Support",
        "  Visual Tolvane Fa&q",
        "Technical Su&pport",
        "-",
        "&About Visual Tolvane...",
    };
    // Comparing line by line first reports the first entry that differs; the size check afterwards
    // catches lines added or missing at the end.
    QStringList actual = MenuLines(f.Frame());
    for (int i = 0; i < std::min(actual.size(), expected.size()); ++i)
        QCOMPARE(actual[i], expected[i]);
    QCOMPARE(actual.size(), expected.size());
}

void MainFrameTest::commandNumbers_reachTheirItems() {
    AppFixture f;
    // Command numbers paired with the exact item text each must reach through the frame's lookup
    // by number.
    const struct {
        int id;
        const char* text;
    } rows[] = {
        {32771, "&New Project...\tCtrl+N"},
        {57600, "&New File\tCtrl+Shift+N"},
        {32772, "Open Pro&ject"},
        {32799, "Insert &Files Into Project...\tF4"},
        {32800, "&Write Documentation(HTML File)...\tF5"},
        {32783, "&Windows..."},
        {57664, "&About Visual Tolvane..."},
        {32785, "Tip of  the &Day..."},
        {32809, "&Insert files from live folder into Project...\tCtrl+F4"},
    };
    for (const auto& r : rows) {
        QAction* a = f.Frame().Action(r.id);
        // A missing action fails here with its number in the message, before the pointer is used
        // below.
        QVERIFY2(a, qPrintable(QString::number(r.id)));
        QCOMPARE(a->text(), QString::fromLatin1(r.text));
    }
    // "Tile Horizontally" and "Tile" carry one command.
    auto tiles = f.Frame().Actions(57651);
    QCOMPARE(int(tiles.size()), 2);
}

void MainFrameTest::enabling_followsProjectState() {
    QTemporaryDir root;
    QString tlx = MakeProject(root.path(), "Lib", {{"Shape.h", kShapeHeader}});
    AppFixture f;
    CMainFrame& frame = f.Frame();
    // Commands that follow project state: disabled with no project, enabled once one is open.
    const int projectOnly[] = {ID_FILE_SAVE_PROJECT,     ID_FILE_CLOSE_PROJECT,
                               ID_PROJECT_INSERT_FILES,  ID_PROJECT_WRITE_DOCUMENTATION,
                               ID_PROJECT_EXPORT_IMAGES, ID_PROJECT_HTML_HELP,
                               ID_PROJECT_SETTINGS,      ID_PROJECT_INSERT_MSVC,
                               ID_PROJECT_INSERT_FOLDER};
    // Items without a handler stay disabled.
    const int disabled[] = {ID_FILE_PROPERTIES, ID_HELP_SEARCH};
    // Commands enabled in both states.
    const int always[] = {ID_FILE_OPEN_PROJECT, ID_FILE_SAVE_ALL,    ID_FILE_NEW,
                          ID_FILE_OPEN,         ID_HELP_CONTENTS,    ID_APP_ABOUT,
                          ID_HELP_TIP_OF_DAY,   ID_FILE_NEW_PROJECT, ID_HELP_TECH_SUPPORT};
    // Pass 0 runs with no project and pass 1 after opening one, so the same three lists are
    // checked in both states.
    for (int open = 0; open < 2; ++open) {
        if (open)
            frame.OpenProjectChosen(tlx);
        QCOMPARE(f.app->IsProjectOpen(), open == 1);
        for (int id : projectOnly)
            QVERIFY2(frame.Action(id)->isEnabled() == (open == 1), qPrintable(QString::number(id)));
        for (int id : disabled)
            QVERIFY2(!frame.Action(id)->isEnabled(), qPrintable(QString::number(id)));
        for (int id : always)
            QVERIFY2(frame.Action(id)->isEnabled(), qPrintable(QString::number(id)));
    }
    // A handler plugged in later enables its command, and project commands keep their rule.
    bool ran = false;
    // Setting a handler keeps the item enabled while the project is open.
    frame.SetCommandHandler(ID_PROJECT_SETTINGS, [&] { ran = true; });
    QVERIFY(frame.Action(ID_PROJECT_SETTINGS)->isEnabled());
    // Closing the project disables the item even though a handler is set, and running it then does
    // not call the handler, so ran stays false.
    frame.RunCommand(ID_FILE_CLOSE_PROJECT);
    QVERIFY(!frame.Action(ID_PROJECT_SETTINGS)->isEnabled());
    frame.RunCommand(ID_PROJECT_SETTINGS);
    QVERIFY(!ran);
}

void MainFrameTest::startWithoutFile_opensTolvaneFile1() {
    AppFixture f;
    auto subs = f.Frame().MdiArea()->subWindowList();
    QCOMPARE(subs.size(), 1);
    QCOMPARE(subs[0]->windowTitle(), QStringLiteral("TolvaneFile1"));
    // A plain start has one numbered editor window, and each new file takes the next number: the
    // second is TolvaneFile2.
    f.Frame().RunCommand(ID_FILE_NEW);
    QCOMPARE(f.Frame().MdiArea()->subWindowList().size(), 2);
    QCOMPARE(f.Frame().ActiveDocWindow()->Title(), QStringLiteral("TolvaneFile2"));

    // A project on the command line opens the project and no editor window.
    QTemporaryDir root;
    QString tlx = MakeProject(root.path(), "Lib", {{"Shape.h", kShapeHeader}});
    // A fixture given a project path as its argument starts with that project open and no editor
    // window.
    AppFixture g({tlx});
    QCOMPARE(g.Frame().MdiArea()->subWindowList().size(), 0);
    QVERIFY(g.app->IsProjectOpen());
}

void MainFrameTest::title_namesOpenProject() {
    QTemporaryDir root;
    QString tlx = MakeProject(root.path(), "Geometry", {{"Shape.h", kShapeHeader}});
    AppFixture f;
    // With no project the title is the program name alone. An open project's name goes in front
    // with " - ", and closing the project removes it.
    QCOMPARE(f.Frame().windowTitle(), QStringLiteral("Visual Tolvane"));
    f.Frame().OpenProjectChosen(tlx);
    QCOMPARE(f.Frame().windowTitle(), QStringLiteral("Geometry - Visual Tolvane"));
    f.Frame().RunCommand(ID_FILE_CLOSE_PROJECT);
    QCOMPARE(f.Frame().windowTitle(), QStringLiteral("Visual Tolvane"));
}

void MainFrameTest::recentWorkspaces_showFourOrPlaceholder() {
    AppFixture f;
    QMenu* menu = f.Frame().RecentWorkspacesMenu();
    // With an empty recent list the menu holds one disabled placeholder item.
    f.Frame().RebuildRecentWorkspaces();
    QCOMPARE(menu->actions().size(), 1);
    QCOMPARE(menu->actions()[0]->text(), QStringLiteral("Recent &File"));
    QVERIFY(!menu->actions()[0]->isEnabled());

    auto& list = f.app->Session().m_lstRecentProjects;
    // Eight entries are stored but only the first four are shown, with mnemonics 1 to 4 in list
    // order.
    for (int i = 1; i <= 8; ++i)
        list.push_back("/p/P" + std::to_string(i) + ".tlx");
    f.Frame().RebuildRecentWorkspaces();
    QStringList texts;
    for (QAction* a : menu->actions())
        texts << a->text();
    QCOMPARE(texts,
             QStringList({"&1, /p/P1.tlx", "&2, /p/P2.tlx", "&3, /p/P3.tlx", "&4, /p/P4.tlx"}));
    QCOMPARE(menu->actions()[2]->data().toInt(), 33042);
}

void MainFrameTest::toolbar_keepsItsOrder() {
    AppFixture f;
    QList<int> ids;
    for (QAction* a : f.Frame().ToolBar()->actions())
        ids << (a->isSeparator() ? 0 : a->data().toInt());
    const QList<int> expected = {
        32771, 0, 57601, 57603, 32775, 0,     57635, 57634, 57637, 0,     57643, 57644, 0, 32793,
        32783, 0, 32832, 32833, 0,     32799, 32809, 32825, 0,     32835, 32800, 32802, 0, 57670};
    QCOMPARE(ids, expected);
    // Every button that is not a separator must have an icon; a failure names the button's text.
    for (QAction* a : f.Frame().ToolBar()->actions())
        if (!a->isSeparator())
            QVERIFY2(!a->icon().isNull(), qPrintable(a->text()));
}

void MainFrameTest::workbookMode_togglesTabs() {
    AppFixture f;
    QAction* workbook = f.Frame().Action(ID_VIEW_WORKBOOK);
    // Workbook mode starts on, which means tabbed subwindows; each trigger flips the view mode and
    // the check mark together.
    QVERIFY(workbook->isChecked());
    QCOMPARE(f.Frame().MdiArea()->viewMode(), QMdiArea::TabbedView);
    workbook->trigger();
    QCOMPARE(f.Frame().MdiArea()->viewMode(), QMdiArea::SubWindowView);
    QVERIFY(!workbook->isChecked());
    workbook->trigger();
    QCOMPARE(f.Frame().MdiArea()->viewMode(), QMdiArea::TabbedView);
    QVERIFY(workbook->isChecked());
}

void MainFrameTest::windowClose_skipsPromptFileCloseAsks() {
    MessageRecorder rec;
    AppFixture f;
    CMainFrame& frame = f.Frame();
    frame.RunCommand(ID_FILE_NEW);
    QCOMPARE(frame.MdiArea()->subWindowList().size(), 2);
    auto* view = qobject_cast<CEditCodeView*>(frame.ActiveDocWindow());
    // Typing into the editor marks the document modified, which is what makes closing ask.
    view->Editor()->insert("changed");
    QVERIFY(view->IsModified());
    // With two windows open Next is enabled; once one is closed it turns off.
    QVERIFY(frame.Action(ID_WINDOW_NEXT)->isEnabled());

    // Window, Close on the last view of a modified document asks too; No closes it.
    rec.answers = {IDNO};
    frame.RunCommand(ID_WINDOW_CLOSE);
    QCOMPARE(rec.texts, QStringList({"Save changes to TolvaneFile2?"}));
    QCOMPARE(frame.MdiArea()->subWindowList().size(), 1);
    QVERIFY(!frame.Action(ID_WINDOW_NEXT)->isEnabled());

    // File, Close on a modified document asks; Cancel keeps it.
    rec.texts.clear();
    rec.captions.clear();
    view = qobject_cast<CEditCodeView*>(frame.ActiveDocWindow());
    view->Editor()->insert("changed too");
    // Cancel keeps the window. The next answer, No, closes it unsaved and leaves no windows, so
    // Window Close becomes disabled.
    rec.answers = {IDCANCEL};
    frame.RunCommand(ID_FILE_CLOSE);
    QCOMPARE(rec.texts, QStringList({"Save changes to TolvaneFile1?"}));
    QCOMPARE(rec.captions, QStringList({"Sarnith"}));
    QCOMPARE(frame.MdiArea()->subWindowList().size(), 1);
    rec.answers = {IDNO};
    frame.RunCommand(ID_FILE_CLOSE);
    QCOMPARE(frame.MdiArea()->subWindowList().size(), 0);
    QVERIFY(!frame.Action(ID_WINDOW_CLOSE)->isEnabled());
}

void MainFrameTest::fullScreen_checkedAndLeftByButton() {
    AppFixture f;
    CMainFrame& frame = f.Frame();
    frame.show();
    QVERIFY(!frame.Action(ID_VIEW_FULLSCREEN)->isChecked());
    // Triggering enters full screen, checks the item and hides the menu bar. The way back is the
    // button found by its object name.
    frame.Action(ID_VIEW_FULLSCREEN)->trigger();
    QVERIFY(frame.IsFullScreen());
    QVERIFY(frame.Action(ID_VIEW_FULLSCREEN)->isChecked());
    QVERIFY(!frame.menuBar()->isVisible());
    // Choosing it again while in full screen does nothing.
    frame.RunCommand(ID_VIEW_FULLSCREEN);
    QVERIFY(frame.IsFullScreen());
    auto* button = frame.findChild<QToolButton*>("FullScreenButton");
    QVERIFY(button && button->isVisible());
    QCOMPARE(button->text(), QStringLiteral("&Full Screen"));
    // Clicking the button leaves full screen and shows the menu bar again.
    button->click();
    QVERIFY(!frame.IsFullScreen());
    QVERIFY(frame.menuBar()->isVisible());
    frame.hide();
}

void MainFrameTest::barState_savedOnCloseAndRestored() {
    QTemporaryDir config;
    // Settings go to a temporary folder, so the layout this test saves stays inside it.
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    {
        AppFixture f;
        // The settings now point at the fixture's own config folder before the frame closes and
        // writes its bar state.
        qputenv("XDG_CONFIG_HOME", f.config.path().toUtf8());
        f.Frame().show();
        f.Frame().ToolBar()->hide();
        // Closing the frame must leave a nonempty BarState value in the profile.
        QVERIFY(f.Frame().close());
        CProfile profile;
        auto state = profile.GetString(kProfileBarKey, "BarState");
        QVERIFY(state && !state->empty());
        // The next start with the same settings brings the layout back.
        AppOptions o;
        o.bSplash = o.bTips = o.bSingleInstance = o.bShow = false;
        // The first app is destroyed before the second is built, so only one instance exists at a
        // time.
        f.app.reset();
        CSarnithApp again(o);
        again.InitInstance({});
        again.MainFrame()->show();
        // The toolbar hidden before closing stays hidden in the new frame, and the View Toolbar
        // item is unchecked to match.
        QVERIFY(!again.MainFrame()->ToolBar()->isVisible());
        QVERIFY(!again.MainFrame()->Action(ID_VIEW_TOOLBAR)->isChecked());
        again.MainFrame()->hide();
    }
}

void MainFrameTest::accelerators_followTheTable() {
    AppFixture f;
    CMainFrame& frame = f.Frame();
    // Every key a menu item shows is that item's, and no two items show one key (Delete
    // stays with the focused widget: in the trees it removes the node).
    std::map<QString, QString> owner;
    // Walks every menu and notes which item shows each key; a second item showing the same key
    // fails with both texts.
    for (QMenu* menu : frame.menuBar()->findChildren<QMenu*>())
        for (QAction* a : menu->actions()) {
            const qsizetype tab = a->text().indexOf('\t');
            if (tab < 0)
                continue;
            const QString key = a->text().mid(tab + 1);
            QVERIFY2(!owner.count(key) || owner[key] == a->text(),
                     qPrintable(key + ": " + owner[key] + " / " + a->text()));
            owner[key] = a->text();
            // Except for Delete, every key a menu shows must also be one of that action's real
            // shortcuts.
            if (key != "Delete")
                QVERIFY2(a->shortcuts().contains(QKeySequence::fromString(key)),
                         qPrintable(a->text()));
        }
    QCOMPARE(frame.Action(ID_FILE_NEW)->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N));
    QCOMPARE(frame.Action(ID_EDIT_FIND)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F));
    QCOMPARE(frame.Action(ID_PROJECT_EXPORT_IMAGES)->shortcut(),
             QKeySequence(Qt::CTRL | Qt::Key_R));
    QCOMPARE(frame.Action(ID_PROJECT_INSERT_FOLDER)->shortcut(),
             QKeySequence(Qt::CTRL | Qt::Key_F4));
    QCOMPARE(frame.Action(ID_PROJECT_HTML_HELP)->shortcut(), QKeySequence(Qt::Key_F7));
    QCOMPARE(frame.Action(ID_PROJECT_WRITE_DOCUMENTATION)->shortcut(), QKeySequence(Qt::Key_F5));
    QCOMPARE(frame.Action(ID_PROJECT_SETTINGS)->shortcut(), QKeySequence(Qt::SHIFT | Qt::Key_S));
    // Copy has a second shortcut besides the one shown, and Undo's second shortcut is
    // Alt+Backspace.
    QCOMPARE(frame.Action(ID_EDIT_COPY)->shortcuts().size(), 2);
    QCOMPARE(frame.Action(ID_EDIT_UNDO)->shortcuts().value(1),
             QKeySequence(Qt::ALT | Qt::Key_Backspace));
    // The organize-files command has an action even though no line in the expected menu tree shows
    // it.
    QVERIFY(frame.Action(ID_PROJECT_REORGANISE_FILES));
}

void MainFrameTest::helpItems_openManualAndConfiguredHome() {
    QList<QUrl> opened;
    // Swaps in an opener that collects URLs instead of opening them; it is reset to nullptr at the
    // end.
    SetDesktopOpener([&](const QUrl& u) {
        opened << u;
        return true;
    });
    AppFixture f;
    f.Frame().RunCommand(ID_HELP_CONTENTS);
    QCOMPARE(opened.size(), 1);
    // Contents opens the manual's index.html as a local file that must exist.
    QVERIFY(opened[0].isLocalFile());
    QVERIFY(QFileInfo(opened[0].toLocalFile()).isFile());
    QVERIFY(opened[0].toLocalFile().endsWith("manual/index.html"));
    f.Frame().RunCommand(ID_HELP_FAQ);
    // Before a home page is set, FAQ opens a URL whose fragment is "home".
    QCOMPARE(opened[1].fragment(), QStringLiteral("home"));
    // Once a home page is set, all four home items, FAQ included, open exactly that URL, for six
    // opened URLs in all.
    f.app->Profile().WriteString(AppSection("Settings"), "HomePage", "https://example.org/tolvane");
    for (int id : {ID_HELP_AUTHOR, ID_HELP_HOMEPAGE, ID_HELP_SUPPORT_PAGE, ID_HELP_FAQ})
        f.Frame().RunCommand(id);
    QCOMPARE(opened.size(), 6);
    for (int i = 2; i < 6; ++i)
        QCOMPARE(opened[i], QUrl("https://example.org/tolvane"));
    SetDesktopOpener(nullptr);
}

void MainFrameTest::tipAtStartup_remembersTipAndCheckBox() {
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    {
        CProfile profile;
        // Stores 2 as the current tip before the app starts.
        profile.WriteInt(AppSection("Tip"), "CurrentTip", 2);
    }
    int shownFirst = 0;
    // Runs once the modal tip dialog is up during InitInstance: it presses next, toggles the check
    // box and accepts.
    QTimer::singleShot(0, [&] {
        auto* dlg = qobject_cast<COurOwnTipDlg*>(QApplication::activeModalWidget());
        QVERIFY(dlg);
        shownFirst = dlg->m_nCurrentTip;
        dlg->findChild<QPushButton*>("next")->click();
        dlg->findChild<QCheckBox*>()->click();
        dlg->accept();
    });
    AppOptions o;
    o.bSplash = o.bSingleInstance = o.bShow = false;
    o.bTips = true;
    {
        CSarnithApp app(o);
        app.InitInstance({});
        // The tip shown is one past the stored 2. After next, the saved tip is 4, and the check
        // box click stores 0 for showing at startup.
        QCOMPARE(shownFirst, 3);
        CProfile profile;
        QCOMPARE(profile.GetInt(AppSection("Tip"), "CurrentTip", -1), 4);
        QCOMPARE(profile.GetInt(AppSection("Tip"), "ShowAtStartup", -1), 0);
    }
    // Switched off: the next start shows no tip (one that did is closed and noted).
    bool tipShown = false;
    QObject guard; // the check goes with this scope when no dialog ran it
    // If any modal dialog appears it is rejected and noted, so a tip shown against the setting
    // fails the check instead of blocking the test.
    QTimer::singleShot(0, &guard, [&] {
        if (auto* dlg = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            tipShown = true;
            dlg->reject();
        }
    });
    CSarnithApp again(o);
    again.InitInstance({});
    QVERIFY(!tipShown);
}

TOLVANE_GUI_SUITE(MainFrameTest);
#include "MainFrameTest.moc"
