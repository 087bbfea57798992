// The Output tree's commands as a user reaches them, through the right-click menu: a command
// that rebuilds the node it came from leaves a tree (and a menu) that still work, and a
// command that does nothing says why.
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

#include "ExplorerTestSupport.h"
#include "ModalTestSupport.h"
#include "Suite.h"
#include "app/Desktop.h"
#include "app/FolderDialogs.h"
#include "build/ImportDialogs.h"
#include "explorer/DatabaseView.h"
#include "explorer/ExplorerOpen.h"
#include "explorer/FileView.h"
#include "explorer/ProjectWorkspaceWnd.h"

using namespace tolvane;
using namespace tolvane::gui;
using namespace tolvane::gui::test;

namespace {

// A project whose documentation folder holds guide/ with two pages, its frame shown.
struct ShownOutput {
    // Declared first so it is destroyed last: members go in reverse order, so the app closes
    // before the project files it opened are removed.
    QTemporaryDir root;
    // Ends in a slash so that page paths append directly, as in H + "guide/a.htm".
    QString H;
    // Held by pointer so the app is built in the constructor body, after the pages exist on disk,
    // and the project opens with them in its tree.
    std::unique_ptr<AppFixture> app;

    // The order matters: project, pages, app, open. Showing the frame and switching to the Output
    // tab gives the tree real geometry, which OpenMenu needs to find a node's rectangle.
    ShownOutput() {
        QString tlx = MakeProject(root.path(), "Widgets", {});
        H = root.path() + "/Widgets/Output_Eng/Htmls/";
        WriteText(H + "guide/a.htm", "<p>a</p>");
        WriteText(H + "guide/b.htm", "<p>b</p>");
        app = std::make_unique<AppFixture>();
        app->Frame().OpenProjectChosen(tlx);
        app->Frame().show();
        ShowExplorerTab(app->Frame(), QStringLiteral("Output"));
    }
    // Hides the frame before the members are destroyed.
    ~ShownOutput() { app->Frame().hide(); }
    DatabaseView* Out() { return Explorer(app->Frame())->Output(); }
    // Returns nullptr as soon as any text along the path has no matching child.
    QTreeWidgetItem* At(const QStringList& path) { return Node(Out(), path); }

    // Right-clicks the node and returns the menu that came up.
    QMenu* OpenMenu(const QStringList& path) {
        QTreeWidgetItem* node = At(path);
        // A missing node returns nullptr, so the caller's QVERIFY fails rather than crashing on a
        // null item.
        if (!node)
            return nullptr;
        // Without scrolling, the node's rectangle could lie outside the viewport and the click
        // point would miss it.
        Out()->scrollToItem(node);
        const QPoint pos = Out()->visualItemRect(node).center();
        // The event carries the point in viewport coordinates and also mapped to global ones, like
        // a real right-click; the Mouse reason marks it as coming from the mouse.
        QContextMenuEvent e(QContextMenuEvent::Mouse, pos, Out()->viewport()->mapToGlobal(pos));
        QApplication::sendEvent(Out()->viewport(), &e);
        // sendEvent returns once the view has handled the event, so this relies on the menu still
        // being up as the active popup; anything else gives nullptr.
        return qobject_cast<QMenu*>(QApplication::activePopupWidget());
    }
    // Clicks the menu's item for the command, as the mouse does.
    static void Choose(QMenu* menu, int id) {
        // Matches on the action's data integer against the command id; the first match wins.
        for (QAction* a : menu->actions())
            if (a->data().toInt() == id) {
                // Clicks the centre of the action's rectangle, so the command goes through QMenu's
                // own mouse handling rather than a direct trigger().
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
                return;
            }
        // Reached only when no action in the menu carries the id.
        QFAIL("no such item");
    }
};

} // namespace

class ExplorerSafetyTest : public QObject {
    Q_OBJECT
private slots:
    void renameAndConvertFromMenu_thenMenuAgain();
    void silentNoOps_sayWhatHappened_data();
    void silentNoOps_sayWhatHappened();
    void removeQuestion_saysTheDiskCopyGoes();
};

// A rename rebuilds the node it was started from; the test then checks that the next menu, a
// convert, and Delete all still act on the rebuilt tree.
void ExplorerSafetyTest::renameAndConvertFromMenu_thenMenuAgain() {
    ShownOutput o;
    MessageRecorder rec;
    // The menu is opened first so that Choose can click it; the rename dialog's handler is armed
    // before the click because the dialog blocks in its own loop.
    QMenu* menu = o.OpenMenu({"HTML Files", "guide"});
    QVERIFY(menu);
    bool renamed = false;
    WhenModal<CReNameFileDlg>([&](CReNameFileDlg* dlg) {
        dlg->NewNameEdit()->setText(QStringLiteral("manual"));
        QTest::mouseClick(dlg->OkButton(), Qt::LeftButton);
        renamed = true;
    });
    ShownOutput::Choose(menu, ID_EXPLORER_RENAME);
    // QTRY_ waits while events run, because the modal dialog is handled through the event loop.
    QTRY_VERIFY(renamed);
    QTRY_VERIFY(o.At({"HTML Files", "manual"}));
    QVERIFY(QFileInfo(o.H + "manual/a.htm").isFile());
    // The rename replaces the node: the old text no longer resolves.
    QVERIFY(!o.At({"HTML Files", "guide"}));

    // Convert the renamed folder, again from its menu: a question, then the worker's window.
    rec.answers = {IDYES};
    // Looked up again by its new text, because the item the first menu came from no longer exists.
    menu = o.OpenMenu({"HTML Files", "manual"});
    QVERIFY(menu);
    ShownOutput::Choose(menu, ID_EXPLORER_GB_TO_BIG5);
    // Exactly one message is expected, the question that the IDYES answers.
    QTRY_COMPARE(rec.texts.size(), 1);
    QTRY_VERIFY(!QApplication::activeModalWidget());
    // The renamed folder's children are still reachable after the conversion refreshed the tree.
    QTRY_VERIFY(o.At({"HTML Files", "manual", "a.htm"}));

    // The tree and its menu still work: open the menu on any node, close it; Delete asks.
    for (const QStringList& path :
         {QStringList{"HTML Files", "manual"}, QStringList{"HTML Files", "manual", "b.htm"},
          QStringList{"HTML Files"}}) {
        // Opens a menu on a folder, a file and the top folder in turn; each must come up and close
        // on Escape.
        menu = o.OpenMenu(path);
        QVERIFY(menu);
        QTest::keyClick(menu, Qt::Key_Escape);
        QTRY_VERIFY(!QApplication::activePopupWidget());
    }
    // Answers the Delete question with no.
    rec.answers = {IDNO};
    o.Out()->setCurrentItem(o.At({"HTML Files", "manual", "b.htm"}));
    QTest::keyClick(o.Out(), Qt::Key_Delete);
    // Delete asks exactly one more question, which makes two messages in all.
    QCOMPARE(rec.texts.size(), 2);
    // Because the answer was no, the file stays on disk.
    QVERIFY(QFile::exists(o.H + "manual/b.htm"));
}

// Each row names a node, a command, an optional new name, and the single message the command must
// show instead of acting.
void ExplorerSafetyTest::silentNoOps_sayWhatHappened_data() {
    QTest::addColumn<QStringList>("node");
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("renameTo");
    QTest::addColumn<QString>("said");
    // b.htm already sits in the same guide folder, so the new name collides.
    QTest::newRow("rename onto an existing name")
        << QStringList{"HTML Files", "guide", "a.htm"} << int(ID_EXPLORER_RENAME)
        << QStringLiteral("b.htm")
        << QStringLiteral("\"a.htm\" could not be renamed to \"b.htm\": that name is taken.");
    // "other" is a sibling folder that the test function writes alongside guide.
    QTest::newRow("rename a folder onto an existing name")
        << QStringList{"HTML Files", "guide"} << int(ID_EXPLORER_RENAME) << QStringLiteral("other")
        << QStringLiteral("\"guide\" could not be renamed to \"other\": that name is taken.");
    // An empty renameTo means no dialog is expected and no handler is armed.
    QTest::newRow("remove the output folder")
        << QStringList{"HTML Files"} << int(ID_EXPLORER_REMOVE) << QString()
        << QStringLiteral("\"HTML Files\" is the project's output folder and cannot be removed.");
    // The %1 stands for the Htmls path, which is known only at run time and is filled in by the
    // test.
    QTest::newRow("open a page no program takes")
        << QStringList{"HTML Files", "guide", "a.htm"} << int(ID_EXPLORER_OPEN) << QString()
        << QStringLiteral("No program is registered to open .htm files, so this file was not "
                          "opened:\n%1guide/a.htm");
}

void ExplorerSafetyTest::silentNoOps_sayWhatHappened() {
    QFETCH(QStringList, node);
    QFETCH(int, command);
    QFETCH(QString, renameTo);
    QFETCH(QString, said);
    // Each row builds its own project and app, so earlier rows leave nothing behind.
    QTemporaryDir root;
    QString tlx = MakeProject(root.path(), "Widgets", {});
    const QString H = root.path() + "/Widgets/Output_Eng/Htmls/";
    WriteText(H + "guide/a.htm", "a");
    WriteText(H + "guide/b.htm", "b");
    WriteText(H + "other/c.htm", "c");
    AppFixture f;
    f.Frame().OpenProjectChosen(tlx);
    DatabaseView* out = Explorer(f.Frame())->Output();
    // The desktop has no program for anything.
    SetDesktopOpener([](const QUrl&) { return false; });
    MessageRecorder rec;
    // Only the rename rows get a dialog handler.
    if (!renameTo.isEmpty())
        WhenModal<CReNameFileDlg>([renameTo](CReNameFileDlg* dlg) {
            dlg->NewNameEdit()->setText(renameTo);
            QTest::mouseClick(dlg->OkButton(), Qt::LeftButton);
        });
    out->setCurrentItem(Node(out, node));
    // Runs the command directly on the current item rather than through the menu.
    out->RunCommand(command);
    // Reset before the checks: a failing QCOMPARE returns early and would otherwise leave the
    // failing opener in place for later tests.
    SetDesktopOpener(nullptr);
    // Only the Open row contains %1, so only it is expanded. With H ending in "/Htmls/", its last
    // line becomes H followed by "guide/a.htm".
    QCOMPARE(rec.texts, QStringList{said.contains("%1") ? said.arg(H) : said});
    // Nothing changed on disk.
    QCOMPARE(ReadText(H + "guide/a.htm"), QByteArray("a"));
    QCOMPARE(ReadText(H + "guide/b.htm"), QByteArray("b"));
    QCOMPARE(ReadText(H + "other/c.htm"), QByteArray("c"));
}

// Removal from the Output tree and from the File tree both ask first, and the question says what
// disappears from disk.
void ExplorerSafetyTest::removeQuestion_saysTheDiskCopyGoes() {
    QTemporaryDir root;
    QString tlx = MakeProject(root.path(), "Widgets", {{"Shape.h", kShapeHeader}});
    WriteText(root.path() + "/Widgets/Output_Eng/Htmls/guide/a.htm", "a");
    AppFixture f;
    f.Frame().OpenProjectChosen(tlx);
    MessageRecorder rec;
    // Three no answers, one for each remove command.
    rec.answers = {IDNO, IDNO, IDNO};
    DatabaseView* out = Explorer(f.Frame())->Output();
    out->setCurrentItem(Node(out, {"HTML Files", "guide", "a.htm"}));
    // A file first, then its whole folder, then a header from the File tree.
    out->RunCommand(ID_EXPLORER_REMOVE);
    out->setCurrentItem(Node(out, {"HTML Files", "guide"}));
    out->RunCommand(ID_EXPLORER_REMOVE);
    FileView* files = Explorer(f.Frame())->Files();
    files->setCurrentItem(Node(files, {"Header Files", "Shape.h"}));
    files->RunCommand(ID_EXPLORER_REMOVE);
    const QString ask = QStringLiteral("Make sure you really want to remove this item from the "
                                       "project?\n");
    QCOMPARE(rec.texts,
             QStringList({ask + "The file \"a.htm\" is deleted from the disk.",
                          ask + "The folder \"guide\" and everything in it are deleted from the "
                                "disk.",
                          ask + "The file \"Shape.h\" is deleted from the disk."}));
    // Answering no kept the header on disk.
    QVERIFY(QFile::exists(root.path() + "/Widgets/Header Files/Shape.h"));
}

TOLVANE_GUI_SUITE(ExplorerSafetyTest);
#include "ExplorerSafetyTest.moc"
