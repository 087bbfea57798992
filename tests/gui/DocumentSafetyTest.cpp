// What the user typed is never thrown away or written without their word, whichever command
// closes the documents; the editor's period menu leaves the keys that follow to the text;
// the first window is the active document from the start.
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>

#include "GuiTestSupport.h"
#include "ModalTestSupport.h"
#include "Suite.h"
#include "app/ChildFrame.h"
#include "app/StatusBar.h"
#include "editor/EditCodeDoc.h"
#include "editor/EditCodeView.h"
#include "editor/GWExtController.h"
#include "wizard/NewProjectWizard.h"

using namespace tolvane;
using namespace tolvane::gui;
using namespace tolvane::gui::test;

namespace {

// The six commands that can close documents, one row of the data table each.
enum Closing { CloseProject, NewProject, OpenProject, RecentWorkspace, WindowClose, MainClose };

// Returns the first document window with that title as an editor view. It returns nullptr when no
// window has the title or when that window is not a CEditCodeView.
CEditCodeView* ViewTitled(CMainFrame& frame, const QString& title) {
    for (CDocWindow* v : frame.DocWindows())
        if (v->Title() == title)
            return qobject_cast<CEditCodeView*>(v);
    return nullptr;
}

// Runs one closing command the way the user starts it.
void RunClosing(int closing, AppFixture& f, const QString& otherTlx, const QString& newRoot) {
    CMainFrame& frame = f.Frame();
    switch (closing) {
    case CloseProject:
        frame.RunCommand(ID_FILE_CLOSE_PROJECT);
        break;
    // The wizard is answered from WhenModal: the location and the name Fresh are entered, Next is
    // clicked three times, then Finish.
    case NewProject:
        WhenModal<CNewProjectMain>([newRoot](CNewProjectMain* w) {
            w->m_pPage1->m_pLocation->setText(newRoot + "/");
            QTest::keyClicks(w->m_pPage1->m_pName, QStringLiteral("Fresh"));
            for (int i = 0; i < 3; ++i)
                QTest::mouseClick(w->m_pNext, Qt::LeftButton);
            QTest::mouseClick(w->m_pFinish, Qt::LeftButton);
        });
        frame.RunCommand(ID_FILE_NEW_PROJECT);
        break;
    case OpenProject:
        frame.OpenProjectChosen(otherTlx);
        break;
    // The other project is put at the head of the recent list and the menu is rebuilt, so the
    // menu's first action opens it.
    case RecentWorkspace:
        f.app->Session().m_lstRecentProjects.insert(f.app->Session().m_lstRecentProjects.begin(),
                                                    otherTlx.toStdString());
        frame.RebuildRecentWorkspaces();
        frame.RecentWorkspacesMenu()->actions()[0]->trigger();
        break;
    case WindowClose:
        // The untitled document must be the active window so that Window, Close acts on its only
        // view.
        frame.MdiArea()->setActiveSubWindow(
            qobject_cast<QMdiSubWindow*>(ViewTitled(frame, "TolvaneFile2")->parentWidget()));
        frame.RunCommand(ID_WINDOW_CLOSE);
        break;
    case MainClose:
        frame.close();
        break;
    }
}

} // namespace

class DocumentSafetyTest : public QObject {
    Q_OBJECT
private slots:
    void closing_keepsTypedTextUnlessDiscarded_data();
    void closing_keepsTypedTextUnlessDiscarded();
    void periodMenu_leavesFollowingKeysToTheText();
    void firstWindow_isActiveFromTheStart();
    void newWindow_numbersTheViewsAndPaneClears();
};

void DocumentSafetyTest::closing_keepsTypedTextUnlessDiscarded_data() {
    QTest::addColumn<int>("closing");
    QTest::newRow("File, Close Project") << int(CloseProject);
    QTest::newRow("File, New Project") << int(NewProject);
    QTest::newRow("File, Open Project") << int(OpenProject);
    QTest::newRow("Recent Workspaces") << int(RecentWorkspace);
    QTest::newRow("Window, Close on the last view") << int(WindowClose);
    QTest::newRow("closing the main window") << int(MainClose);
}

// Each row runs three rounds on the same state: Cancel, then Yes with the name dialog cancelled,
// then No. The first two rounds must leave the project, the views and the disk as they were.
void DocumentSafetyTest::closing_keepsTypedTextUnlessDiscarded() {
    QFETCH(int, closing);
    QTemporaryDir root;
    const QString tlx = MakeProject(root.path(), "A", {{"Shape.h", kShapeHeader}});
    const QString other = MakeProject(root.path(), "B", {{"Shape.h", kShapeHeader}});
    const QString header = root.path() + "/A/Header Files/Shape.h";
    // The folder where New Project would create its project; the Fresh folder inside it must not
    // appear before the Discard round.
    QDir().mkpath(root.path() + "/new");
    // A name dialog that is cancelled: an untitled document cannot be saved.
    CEditCodeDoc::SetSaveDialogHook(
        [](const QString&, const QString&, const QString&) { return QString(); });
    MessageRecorder rec;
    AppFixture f;
    CMainFrame& frame = f.Frame();
    frame.show();
    frame.OpenProjectChosen(tlx); // closes the start's TolvaneFile1
    QVERIFY(frame.OpenDocumentFile(header));
    QVERIFY(frame.NewFile()); // an untitled TolvaneFile2
    ViewTitled(frame, "Shape.h")->Editor()->insert("// half done\n");
    ViewTitled(frame, "TolvaneFile2")->Editor()->insert("typed");
    // Window, Close on the untitled view concerns only that document, so its question must not
    // name Shape.h.
    const bool oneDocument = closing == WindowClose;

    // onDisk and shapeModified hold what the header file and its view should look like; the Save
    // round updates both.
    QByteArray onDisk = kShapeHeader;
    bool shapeModified = true;
    // Checks that a stopped command had no effect: project A is still open, the header on disk is
    // as expected, both views keep their text, no new project folder exists, and the main window
    // is still shown.
    auto unchanged = [&](const char* phase) {
        QVERIFY2(f.app->IsProjectOpen() && f.app->Session().m_strProjectName == "A", phase);
        QCOMPARE(ReadText(header), onDisk);
        CEditCodeView* untitled = ViewTitled(frame, "TolvaneFile2");
        QVERIFY2(untitled && untitled->Editor()->text() == "typed" && untitled->IsModified(),
                 phase);
        CEditCodeView* shape = ViewTitled(frame, "Shape.h");
        QVERIFY2(shape && shape->Editor()->text().startsWith("// half done\n") &&
                     shape->IsModified() == shapeModified,
                 phase);
        QVERIFY2(!QFileInfo::exists(root.path() + "/new/Fresh"), phase);
        QVERIFY2(frame.isVisible() || closing != MainClose, phase);
    };

    // Cancel: the command stops with nothing changed.
    rec.answers = {IDCANCEL};
    RunClosing(closing, f, other, root.path() + "/new");
    // A single question names every modified document at once.
    QCOMPARE(rec.texts.size(), 1);
    QVERIFY(rec.texts[0].contains("TolvaneFile2"));
    QCOMPARE(rec.texts[0].contains("Shape.h"), !oneDocument);
    unchanged("cancel");

    // Save, but the name dialog is cancelled: the command stops; what could be saved was,
    // as the user asked.
    rec.texts.clear();
    rec.answers = {IDYES};
    RunClosing(closing, f, other, root.path() + "/new");
    QCOMPARE(rec.texts.size(), 1);
    // Yes saves Shape.h, which has a file name, before the untitled document's name dialog is
    // cancelled. After that the header on disk holds the typed line, and its view is no longer
    // modified.
    if (!oneDocument) {
        onDisk = "// half done\n" + QByteArray(kShapeHeader);
        shapeModified = false;
        // Typing again marks Shape.h modified once more, so the Discard round also has two
        // documents to ask about.
        ViewTitled(frame, "Shape.h")->Editor()->append("// more\n");
        shapeModified = true;
    }
    unchanged("save without a name");

    // Discard: the command goes on, and nothing was written.
    rec.texts.clear();
    rec.answers = {IDNO};
    RunClosing(closing, f, other, root.path() + "/new");
    QCOMPARE(rec.texts.size(), 1);
    QCOMPARE(ReadText(header), onDisk);
    // Discard closes the untitled view without writing it anywhere.
    QVERIFY(!ViewTitled(frame, "TolvaneFile2"));
    switch (closing) {
    case CloseProject:
        QVERIFY(!f.app->IsProjectOpen());
        break;
    case NewProject:
        QCOMPARE(f.app->Session().m_strProjectName, std::string("Fresh"));
        break;
    case OpenProject:
    case RecentWorkspace:
        QCOMPARE(f.app->Session().m_strProjectName, std::string("B"));
        break;
    case WindowClose:
        QVERIFY(ViewTitled(frame, "Shape.h")); // the other document stays, still modified
        QVERIFY(ViewTitled(frame, "Shape.h")->IsModified());
        break;
    case MainClose:
        QVERIFY(!frame.isVisible());
        break;
    }
    // The hook is set on the class rather than on one document, so it is cleared before the next
    // test runs.
    CEditCodeDoc::SetSaveDialogHook(nullptr);
    frame.hide();
}

// Keys are sent to the frame's QWindow rather than to the editor, so they take the path a real
// keyboard takes while the popup is open.
void DocumentSafetyTest::periodMenu_leavesFollowingKeysToTheText() {
    AppFixture f;
    f.Frame().show();
    f.Frame().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f.Frame()));
    // A known clipboard text lets the final check show that no menu item pasted or copied.
    QApplication::clipboard()->setText(QStringLiteral("CLIPBOARD"));
    auto* view = qobject_cast<CEditCodeView*>(f.Frame().ActiveDocWindow());
    view->Editor()->setFocus();
    QMenu* menu = view->Controller().ContextMenu();
    QWindow* window = f.Frame().windowHandle();
    // Keys go where a keyboard sends them: to the window, which hands them to the popup.
    auto type = [&](const char* text) {
        for (const char* c = text; *c; ++c)
            QTest::keyClick(window, *c);
    };
    // A period typed after an identifier opens the controller's context menu.
    type("pt.");
    QTRY_VERIFY(QApplication::activePopupWidget() == menu);
    // "p" would be Paste and "l" Clear All: typed, they are text, and the menu is gone.
    type("pos = s.length");
    QVERIFY(!QApplication::activePopupWidget());
    // The period stays in the text, and every key typed after it reaches the editor.
    QCOMPARE(view->Editor()->text(), QStringLiteral("pt.pos = s.length"));

    // Escape closes it and types nothing.
    type("a.");
    QTRY_VERIFY(QApplication::activePopupWidget() == menu);
    QTest::keyClick(window, Qt::Key_Escape);
    QTRY_VERIFY(!QApplication::activePopupWidget());
    // Escape leaves only "a." as typed.
    QCOMPARE(view->Editor()->text(), QStringLiteral("pt.pos = s.lengtha."));

    // The arrows and Enter still choose an item: Select All.
    type("x.");
    QTRY_VERIFY(QApplication::activePopupWidget() == menu);
    QAction* selectAll = nullptr;
    for (QAction* a : menu->actions())
        if (a->data().toInt() == ID_EDIT_SELECT_ALL_KEY)
            selectAll = a;
    // At most twelve presses are sent, so a missing item cannot loop forever; the comparison below
    // fails instead.
    for (int i = 0; i < 12 && menu->activeAction() != selectAll; ++i)
        QTest::keyClick(window, Qt::Key_Down);
    QCOMPARE(menu->activeAction(), selectAll);
    QTest::keyClick(window, Qt::Key_Return);
    QTRY_VERIFY(!QApplication::activePopupWidget());
    // Enter ran Select All on the editor's text, and the clipboard is untouched.
    QTRY_COMPARE(view->Editor()->selectedText(), QStringLiteral("pt.pos = s.lengtha.x."));
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("CLIPBOARD"));
    f.Frame().hide();
}

// The real start-up path runs through InitInstance instead of AppFixture. Each pass gets its own
// temporary config folder, so stored settings do not carry over between passes.
void DocumentSafetyTest::firstWindow_isActiveFromTheStart() {
    // As the program starts: shown, with and without the start-up tip.
    for (bool tips : {false, true}) {
        QTemporaryDir config;
        qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
        AppOptions o;
        // No splash screen and no single-instance server, but the window is shown, as a user would
        // see it.
        o.bSplash = o.bSingleInstance = false;
        o.bShow = true;
        o.bTips = tips;
        // With tips on, the tip dialog is the first modal dialog, and it is accepted.
        if (tips)
            WhenModal<QDialog>([](QDialog* dlg) { dlg->accept(); });
        CSarnithApp app(o);
        app.InitInstance({});
        CMainFrame& frame = *app.MainFrame();
        QVERIFY(frame.ActiveDocWindow());
        QCOMPARE(frame.ActiveDocWindow()->Title(), QStringLiteral("TolvaneFile1"));
        // These document commands must be enabled at once, which needs an active document window.
        for (int id : {ID_FILE_SAVE, ID_FILE_SAVE_AS, ID_FILE_CLOSE, ID_FILE_PRINT})
            QVERIFY2(frame.Action(id)->isEnabled(), qPrintable(frame.Action(id)->text()));
        // Save (the item Ctrl+S runs) reaches the document: its name dialog comes up.
        QStringList asked;
        CEditCodeDoc::SetSaveDialogHook(
            [&](const QString&, const QString&, const QString& proposed) {
                asked << proposed;
                return QString();
            });
        frame.Action(ID_FILE_SAVE)->trigger();
        CEditCodeDoc::SetSaveDialogHook(nullptr);
        // The untitled document proposes its title with .cpp added.
        QCOMPARE(asked, QStringList{"TolvaneFile1.cpp"});
        frame.hide();
    }
}

// Two views of one document are numbered ":1" and ":2", and a change marks both titles with "*".
void DocumentSafetyTest::newWindow_numbersTheViewsAndPaneClears() {
    AppFixture f;
    CMainFrame& frame = f.Frame();
    frame.show();
    auto titles = [&] {
        QStringList out;
        for (QMdiSubWindow* sub : frame.MdiArea()->subWindowList())
            out << sub->windowTitle();
        return out;
    };
    frame.RunCommand(ID_WINDOW_NEW);
    QTRY_COMPARE(titles(), QStringList({"TolvaneFile1:1", "TolvaneFile1:2"}));
    qobject_cast<CEditCodeView*>(frame.ActiveDocWindow())->Editor()->insert("x");
    QTRY_COMPARE(titles(), QStringList({"TolvaneFile1:1*", "TolvaneFile1:2*"}));
    frame.RunCommand(ID_WINDOW_CLOSE); // not the last view: no question
    // Closing one of the two views drops the number from the title.
    QTRY_COMPARE(titles(), QStringList({"TolvaneFile1*"}));

    // With every window closed, the position pane is empty again.
    frame.StatusBar()->SetPaneText(MySECCustomStatusBar::kPositionPane, "Ln 9, Col 16");
    MessageRecorder rec;
    // Closing the last view of a modified document asks first; No closes it without saving.
    rec.answers = {IDNO};
    frame.RunCommand(ID_WINDOW_CLOSE);
    QTRY_VERIFY(frame.MdiArea()->subWindowList().isEmpty());
    QTRY_COMPARE(frame.StatusBar()->PaneText(MySECCustomStatusBar::kPositionPane), QString());
    frame.hide();
}

TOLVANE_GUI_SUITE(DocumentSafetyTest);
#include "DocumentSafetyTest.moc"
