// Project commands through the main window: open, save, close, the recent list, inserting
// files, remembered windows, the close sequence and files handed over by a second start.
#include <QLocalServer>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>

#include "GuiTestSupport.h"
#include "Suite.h"
#include "app/DocWindow.h"
#include "editor/EditCodeView.h"
#include "model/Messages.h"
#include "platform/Profile.h"

using namespace tolvane;
using namespace tolvane::gui;
using namespace tolvane::gui::test;

namespace {
// Header text for the insert test, with one class CNew holding one method. It differs from
// kShapeHeader, so an overwrite shows both in the copied file's bytes and in the class count that
// follows the refresh.
const char* kNewHeader = "class CNew\n{\npublic:\n    int Go();\n};\n";
}

// Each slot builds its own AppFixture and temporary directories, so no project, session or recent
// list carries over from one slot to the next. MessageRecorder collects message-box texts and
// types and hands out queued answers in place of the user.
class ProjectCommandsTest : public QObject {
    Q_OBJECT
private slots:
    void openSaveClose_roundTrip();
    void openProjectDialogChoice_sameProjectDoesNothing();
    void openInvalidFile_showsMessage242AndForgetsIt();
    void openMissingFile_silentlyForgetsIt();
    void recentList_persistsAcrossRuns();
    void recentEntry_opensProject();
    void rememberedWindows_reopenedOrReported();
    void insertFiles_copiesByExtensionAndAsksBeforeOverwrite();
    void closeWithModifiedProject_cancelKeepsWindow();
    void secondStart_handsFileToRunningInstance();
    void closeSequence_asksBeforeSavingModifiedDocuments();
    void recentFiles_listOpenedDocuments();
    void droppedProjectFile_opensProject();
};

void ProjectCommandsTest::openSaveClose_roundTrip() {
    QTemporaryDir root;
    // The project holds only Shape.h, and the test expects kShapeHeader to give two class records.
    QString tlx = MakeProject(root.path(), "Lib", {{"Shape.h", kShapeHeader}});
    MessageRecorder rec;
    AppFixture f;
    CMainFrame& frame = f.Frame();
    frame.OpenProjectChosen(tlx);
    QVERIFY(f.app->IsProjectOpen());
    QCOMPARE(QString::fromStdString(f.app->Session().m_strProjectName), QStringLiteral("Lib"));
    QCOMPARE(f.app->WorkSpace().m_strTitle, std::string("Test Library"));
    QCOMPARE(int(f.app->WorkSpace().m_lstClasses.size()), 2);
    // Opening a project closes the documents that were open before it.
    QCOMPARE(frame.MdiArea()->subWindowList().size(), 0);

    // Save Project writes the settings and the open window titles.
    f.app->WorkSpace().m_strTitle = "Changed Title";
    // A new document is opened before saving, so the saved project's open-window list holds
    // exactly that one window title.
    frame.RunCommand(ID_FILE_NEW);
    frame.RunCommand(ID_FILE_SAVE_PROJECT);
    // A separate CWorkSpaceObj reads the file back from disk, so the checks see what Save Project
    // wrote, not the workspace still in memory.
    CWorkSpaceObj saved;
    QVERIFY(saved.LoadProjectFile(tlx.toStdString()));
    QCOMPARE(saved.m_strTitle, std::string("Changed Title"));
    QCOMPARE(saved.m_lstOpenWindows, std::vector<std::string>({"TolvaneFile2"}));

    // Close Project saves again, closes the windows and empties the classes.
    f.app->WorkSpace().m_strTitle = "Closing Title";
    frame.RunCommand(ID_FILE_CLOSE_PROJECT);
    QVERIFY(!f.app->IsProjectOpen());
    QCOMPARE(frame.MdiArea()->subWindowList().size(), 0);
    QVERIFY(f.app->WorkSpace().m_lstClasses.empty());
    // Reloading the same object after closing shows the second title, which proves that Close
    // Project wrote the file again.
    QVERIFY(saved.LoadProjectFile(tlx.toStdString()));
    QCOMPARE(saved.m_strTitle, std::string("Closing Title"));
    // The closed project's path is now first in the recent list.
    QCOMPARE(f.app->Session().m_lstRecentProjects.front(), tlx.toStdString());
    // The whole round trip raises no message box.
    QVERIFY(rec.texts.isEmpty());
}

void ProjectCommandsTest::openProjectDialogChoice_sameProjectDoesNothing() {
    QTemporaryDir root;
    QString tlx = MakeProject(root.path(), "Lib", {{"Shape.h", kShapeHeader}});
    AppFixture f;
    f.Frame().OpenProjectChosen(tlx);
    // The project file is deleted before the repeated choice. A save would create it again, so its
    // continued absence, with the project still open, shows that the second choice did nothing.
    QVERIFY(QFile::remove(tlx));
    // The open project chosen again (any letter case): no save, no reload.
    f.Frame().OpenProjectChosen(root.path() + "/Lib/LIB.tlx");
    QVERIFY(!QFile::exists(tlx));
    QVERIFY(f.app->IsProjectOpen());
    // A file that is not a .tlx is not opened as a project.
    QString other = root.path() + "/Other/Other.txt";
    WriteText(other, "x");
    // The .txt file is ignored, and the session keeps the name of the project that was already
    // open.
    f.Frame().OpenProjectChosen(other);
    QCOMPARE(QString::fromStdString(f.app->Session().m_strProjectName), QStringLiteral("Lib"));
}

void ProjectCommandsTest::openInvalidFile_showsMessage242AndForgetsIt() {
    QTemporaryDir root;
    QString bad = root.path() + "/Bad/Bad.tlx";
    // These bytes do not load as a project, and the test expects the invalid-project message for
    // them.
    WriteText(bad, QByteArray("\x04none\x00", 6));
    MessageRecorder rec;
    AppFixture f;
    // The bad path is placed in the recent list first, so the test can check that a failed open
    // removes it.
    f.app->Session().m_lstRecentProjects = {bad.toStdString()};
    f.Frame().OpenProjectChosen(bad);
    QCOMPARE(rec.texts, QStringList({msg::kInvalidProjectFileText}));
    // The message is shown with the information icon only, with no button flags.
    QCOMPARE(rec.types.value(0), unsigned(MB_ICONINFORMATION));
    QVERIFY(f.app->Session().m_lstRecentProjects.empty());
    QVERIFY(!f.app->IsProjectOpen());
}

void ProjectCommandsTest::openMissingFile_silentlyForgetsIt() {
    MessageRecorder rec;
    AppFixture f;
    f.app->Session().m_lstRecentProjects = {"/nowhere/Gone.tlx", "/nowhere/Other.tlx"};
    // Index 0 selects the first entry. Its file does not exist, so the entry is dropped without
    // any message and the other entry is kept.
    f.Frame().OpenRecentWorkspace(0);
    QVERIFY(rec.texts.isEmpty());
    QCOMPARE(f.app->Session().m_lstRecentProjects,
             std::vector<std::string>({"/nowhere/Other.tlx"}));
}

void ProjectCommandsTest::recentList_persistsAcrossRuns() {
    QTemporaryDir root;
    QString a = MakeProject(root.path(), "A", {{"Shape.h", kShapeHeader}});
    QString b = MakeProject(root.path(), "B", {{"Shape.h", kShapeHeader}});
    QTemporaryDir config;
    {
        AppFixture f;
        f.Frame().OpenProjectChosen(a);
        f.Frame().OpenProjectChosen(b);
        // ExitInstance writes the recent list to the profile newest first, with each path followed
        // by ';'. Opening A and then B stores "B;A;".
        f.app->ExitInstance();
        CProfile profile;
        QCOMPARE(QString::fromStdString(profile.GetString(AppSection(), "RecentProjects", "")),
                 b + ";" + a + ";");
        // Read back at the next start: newest first in the menu.
        AppOptions o;
        // Splash, tips, single-instance and showing are turned off, so a second app can start
        // without a window and without looking for another instance.
        o.bSplash = o.bTips = o.bSingleInstance = o.bShow = false;
        // The first app is destroyed before the second is built, so only one exists and the new
        // one reads what the first saved.
        f.app.reset();
        CSarnithApp again(o);
        again.InitInstance({});
        QMenu* menu = again.MainFrame()->RecentWorkspacesMenu();
        // Rebuilding fills the menu that was fetched before it, with entries in the form "&n,
        // path", newest first.
        again.MainFrame()->RebuildRecentWorkspaces();
        QCOMPARE(menu->actions().size(), 2);
        QCOMPARE(menu->actions()[0]->text(), "&1, " + b);
        QCOMPARE(menu->actions()[1]->text(), "&2, " + a);
    }
}

void ProjectCommandsTest::recentEntry_opensProject() {
    QTemporaryDir root;
    QString a = MakeProject(root.path(), "A", {{"Shape.h", kShapeHeader}});
    AppFixture f;
    f.app->Session().m_lstRecentProjects = {a.toStdString()};
    f.Frame().RebuildRecentWorkspaces();
    // Triggering the first entry opens the project through the same path as choosing it from the
    // menu.
    f.Frame().RecentWorkspacesMenu()->actions()[0]->trigger();
    QVERIFY(f.app->IsProjectOpen());
    // The frame title takes the form "<project name> - Visual Tolvane".
    QCOMPARE(f.Frame().windowTitle(), QStringLiteral("A - Visual Tolvane"));
}

void ProjectCommandsTest::rememberedWindows_reopenedOrReported() {
    QTemporaryDir root;
    // The remembered windows are an existing header, a missing source file, a picture and a text
    // file, which the next line creates.
    QString tlx = MakeProject(root.path(), "Lib", {{"Shape.h", kShapeHeader}},
                              {"Shape.h", "Missing.cpp", "Diagram.bmp", "Notes.txt"});
    WriteText(root.path() + "/Lib/Notes.txt", "notes");
    MessageRecorder rec;
    AppFixture f;
    f.Frame().OpenProjectChosen(tlx);
    QStringList titles;
    for (QMdiSubWindow* sub : f.Frame().MdiArea()->subWindowList())
        titles << sub->windowTitle();
    // Only the two existing text files reopen. The recorder's single text shows that only the
    // missing .cpp is reported, and Diagram.bmp neither opens nor raises a message.
    QCOMPARE(titles, QStringList({"Shape.h", "Notes.txt"}));
    QCOMPARE(rec.texts,
             QStringList({"The file selected doesn't exist.Please check.\nMissing.cpp"}));
}

void ProjectCommandsTest::insertFiles_copiesByExtensionAndAsksBeforeOverwrite() {
    QTemporaryDir root;
    QString tlx = MakeProject(root.path(), "Lib", {{"Shape.h", kShapeHeader}});
    QString src = root.path() + "/src";
    WriteText(src + "/Shape.h", kNewHeader);
    WriteText(src + "/Draw.CPP", "int x;\n");
    WriteText(src + "/readme.txt", "text\n");
    MessageRecorder rec;
    // The first overwrite question gets the answer No.
    rec.answers = {IDNO};
    AppFixture f;
    f.Frame().OpenProjectChosen(tlx);
    // The three files cover an existing header, a source whose extension is upper case and lands
    // in Source Code, and a .txt that is copied into neither folder.
    f.Frame().InsertFilesChosen({src + "/Shape.h", src + "/Draw.CPP", src + "/readme.txt"});
    // Exactly one question is asked, and only for the name that clashes.
    QCOMPARE(rec.texts, QStringList({"The file Shape.h already exists in your project,do you want "
                                     "to overwrite it?"}));
    QCOMPARE(rec.types.value(0), unsigned(MB_YESNO | MB_ICONINFORMATION));
    // After the No answer, the project's header still holds the old text.
    QCOMPARE(ReadText(root.path() + "/Lib/Header Files/Shape.h"), QByteArray(kShapeHeader));
    QCOMPARE(ReadText(root.path() + "/Lib/Source Code/Draw.CPP"), QByteArray("int x;\n"));
    QVERIFY(!QFile::exists(root.path() + "/Lib/Source Code/readme.txt"));
    QVERIFY(!QFile::exists(root.path() + "/Lib/Header Files/readme.txt"));

    // On the second insert, Yes replaces the header with kNewHeader.
    rec.answers = {IDYES};
    f.Frame().InsertFilesChosen({src + "/Shape.h"});
    QCOMPARE(ReadText(root.path() + "/Lib/Header Files/Shape.h"), QByteArray(kNewHeader));
    // The views were refreshed: the records now come from the new header.
    QCOMPARE(int(f.app->WorkSpace().m_lstClasses.size()), 1);
}

void ProjectCommandsTest::closeWithModifiedProject_cancelKeepsWindow() {
    QTemporaryDir root;
    QString tlx = MakeProject(root.path(), "Lib", {{"Shape.h", kShapeHeader}});
    MessageRecorder rec;
    AppFixture f;
    f.Frame().OpenProjectChosen(tlx);
    f.Frame().show();
    // The workspace is marked modified, and its title is changed so that any save would show on
    // disk.
    f.app->WorkSpace().m_bModified = 1;
    f.app->WorkSpace().m_strTitle = "Unsaved";
    // Cancel is the answer to the save question.
    rec.answers = {IDCANCEL};
    // close() returns false when the frame refuses to close.
    QVERIFY(!f.Frame().close());
    QCOMPARE(rec.texts, QStringList({msg::kProjectNotSavedText}));
    QCOMPARE(rec.types.value(0), unsigned(MB_YESNOCANCEL | MB_ICONINFORMATION));
    QVERIFY(f.Frame().isVisible());
    CWorkSpaceObj onDisk;
    QVERIFY(onDisk.LoadProjectFile(tlx.toStdString()));
    // The title on disk is still the original, so Cancel saved nothing.
    QCOMPARE(onDisk.m_strTitle, std::string("Test Library"));

    // Yes saves the project and then lets the window close.
    rec.answers = {IDYES};
    QVERIFY(f.Frame().close());
    QVERIFY(onDisk.LoadProjectFile(tlx.toStdString()));
    QCOMPARE(onDisk.m_strTitle, std::string("Unsaved"));
}

void ProjectCommandsTest::secondStart_handsFileToRunningInstance() {
    QTemporaryDir root;
    QString tlx = MakeProject(root.path(), "Lib", {{"Shape.h", kShapeHeader}});
    // The instance name includes the process id, so another copy running at the same time cannot
    // receive the file.
    qputenv("TOLVANE_INSTANCE_NAME",
            QStringLiteral("tolvane-gui-test-%1").arg(QCoreApplication::applicationPid()).toUtf8());
    MessageRecorder rec;
    QTemporaryDir config;
    // The XDG config location is pointed at a temporary directory, away from the user's real
    // settings.
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    AppOptions o;
    o.bSplash = o.bTips = o.bShow = false;
    o.bSingleInstance = true;
    {
        CSarnithApp running(o);
        QVERIFY(running.InitInstance({}));
        // The call returns true when the running instance accepted the paths. QTRY_VERIFY then
        // lets the event loop deliver them until the project is open.
        QVERIFY(CSarnithApp::SendToRunningInstance({tlx}));
        QTRY_VERIFY(running.IsProjectOpen());
        // The path is shown before the file opens, as the shell's open request did.
        QCOMPARE(rec.texts, QStringList({tlx}));
    }
    // Nobody listening: the second start runs on its own.
    QVERIFY(!CSarnithApp::SendToRunningInstance({tlx}));
    // The name is cleared so that later tests use the default instance name.
    qunsetenv("TOLVANE_INSTANCE_NAME");
}

void ProjectCommandsTest::closeSequence_asksBeforeSavingModifiedDocuments() {
    QTemporaryDir root;
    QString header = root.path() + "/Notes.h";
    WriteText(header, "// old\n");
    MessageRecorder rec;
    // The fixture is given a file path, and the file opens as a document at start.
    AppFixture f({header});
    QCOMPARE(f.Frame().MdiArea()->subWindowList().size(), 1);
    auto* view = qobject_cast<CEditCodeView*>(f.Frame().ActiveDocWindow());
    QVERIFY(view);
    QCOMPARE(view->Title(), QStringLiteral("Notes.h"));
    // Appending text makes the document modified, so the close sequence has something to ask
    // about.
    view->Editor()->append("// new\n");
    f.Frame().show();
    // Saved only after the question, and only on Yes.
    rec.answers = {IDYES};
    // close() succeeds once Yes has saved the document.
    QVERIFY(f.Frame().close());
    QCOMPARE(rec.texts.size(), 1);
    QVERIFY(rec.texts[0].contains("Notes.h"));
    // The file on disk now holds the appended line after the old one.
    QCOMPARE(ReadText(header), QByteArray("// old\n// new\n"));
}

void ProjectCommandsTest::recentFiles_listOpenedDocuments() {
    QTemporaryDir root;
    AppFixture f;
    QMenu* menu = f.Frame().RecentFilesMenu();
    // The Recent Files menu is disabled while it has no entries.
    QVERIFY(!menu->menuAction()->isEnabled());
    WriteText(root.path() + "/a.h", "a\n");
    WriteText(root.path() + "/b.cpp", "b\n");
    QVERIFY(f.Frame().OpenDocumentFile(root.path() + "/a.h"));
    QVERIFY(f.Frame().OpenDocumentFile(root.path() + "/b.cpp"));
    QVERIFY(menu->menuAction()->isEnabled());
    QStringList texts;
    for (QAction* a : menu->actions())
        texts << a->text();
    // Entries take the form "&n path", without the comma that project entries use, with the newest
    // first.
    QCOMPARE(texts, QStringList({"&1 " + root.path() + "/b.cpp", "&2 " + root.path() + "/a.h"}));
    // Opening a file that is open already brings its window forward.
    QVERIFY(f.Frame().OpenDocumentFile(root.path() + "/a.h"));
    QCOMPARE(f.Frame().MdiArea()->subWindowList().size(), 3);
    // The window for a.h is active again after the repeated open.
    QCOMPARE(f.Frame().ActiveDocWindow()->Title(), QStringLiteral("a.h"));
}

void ProjectCommandsTest::droppedProjectFile_opensProject() {
    QTemporaryDir root;
    QString tlx = MakeProject(root.path(), "Lib", {{"Shape.h", kShapeHeader}});
    AppFixture f;
    QVERIFY(f.Frame().acceptDrops());
    // The second URL is not a local file. The project still opens, so that entry does not stop the
    // drop.
    f.Frame().OpenDroppedFiles({QUrl::fromLocalFile(tlx), QUrl("https://example.org/x.h")});
    QVERIFY(f.app->IsProjectOpen());
    QCOMPARE(f.Frame().windowTitle(), QStringLiteral("Lib - Visual Tolvane"));
}

TOLVANE_GUI_SUITE(ProjectCommandsTest);
#include "ProjectCommandsTest.moc"
