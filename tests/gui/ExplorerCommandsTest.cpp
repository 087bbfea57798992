// The Project Explorer's commands on real files: removing project files, the output tree's
// file manager (new folder, add files, folder copy, rename, conversion, remove, properties),
// and the context menus' enabling.
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <atomic>
#include <filesystem>
#include <future>

#include "ExplorerTestSupport.h"
#include "Suite.h"
#include "app/FolderDialogs.h"
#include "build/AddFolderProressDlg.h"
#include "build/ImportDialogs.h"
#include "explorer/ClassView.h"
#include "explorer/DatabaseView.h"
#include "explorer/FileView.h"
#include "explorer/PropDlgMain.h"
#include "platform/FileUtil.h"

using namespace tolvane;
using namespace tolvane::gui;
using namespace tolvane::gui::test;

namespace {

// Declares CTool derived from CShape, so together with kShapeHeader the project holds three
// classes.
const char* kToolHeader = "class CTool : public CShape\n{\npublic:\n    void Use();\n};\n";

// A project "Widgets" whose documentation folder holds guide/ with a page.
struct OutputFixture {
    // Declared first so it is destroyed last, after the application fixture has released the
    // project.
    QTemporaryDir root;
    QString tlx;
    QString H; // the documentation folder, with its slash
    std::unique_ptr<AppFixture> app;

    // The two pages are written before the application starts, so the opened project shows them
    // under HTML Files and guide.
    OutputFixture() {
        tlx = MakeProject(root.path(), "Widgets", {});
        H = root.path() + "/Widgets/Output_Eng/Htmls/";
        WriteText(H + "guide/a.htm", "old a");
        WriteText(H + "guide/b.htm", "old b");
        app = std::make_unique<AppFixture>();
        app->Frame().OpenProjectChosen(tlx);
    }
    DatabaseView* Out() { return Explorer(app->Frame())->Output(); }
    QTreeWidgetItem* At(const QStringList& path) { return Node(Out(), path); }
    // Commands act on the current item, so the node is selected before the command runs.
    void Run(const QStringList& path, int id) {
        Out()->setCurrentItem(At(path));
        Out()->RunCommand(id);
    }
};

// Finds the action whose data holds the command id; the callers dereference the result, so a
// missing id would crash the test rather than fail it.
QAction* MenuAction(QMenu* menu, int id) {
    for (QAction* a : menu->actions())
        if (a->data().toInt() == id)
            return a;
    return nullptr;
}

} // namespace

class ExplorerCommandsTest : public QObject {
    Q_OBJECT
private slots:
    void fileTree_removeHeaderRescansClassTrees();
    void fileTree_menuEnabling();
    void outputTree_menuEnabling();
    void newFolder_createsAndRefusesBadNames();
    void addFiles_declinedOverwriteAddsNoSecondNode();
    void liveFolderCopy_keepsExistingFiles();
    void folderCopy_escapeStopsAndKeepsWhatWasCopied();
    void rename_ontoExistingNameChangesNothing();
    void convertFolder_gbToBig5RenamesGbNamedFile();
    void convertFile_onlyPagesAfterQuestion();
    void remove_deletesOrKeepsNodeWithMessage();
    void properties_showAndChangeReadOnly();
};

void ExplorerCommandsTest::fileTree_removeHeaderRescansClassTrees() {
    QTemporaryDir root;
    QString tlx =
        MakeProject(root.path(), "Lib", {{"Shape.h", kShapeHeader}, {"Tool.h", kToolHeader}});
    WriteText(root.path() + "/Lib/Source Code/Tool.cpp", "");
    MessageRecorder rec;
    AppFixture f;
    f.Frame().OpenProjectChosen(tlx);
    ProjectWorkspaceWnd* wnd = Explorer(f.Frame());
    FileView* files = wnd->Files();
    QCOMPARE(Texts(wnd->Classes()->topLevelItem(0)), QStringList({"CShape", "CSquare", "CTool"}));

    // No keeps the file.
    rec.answers = {IDNO};
    files->setCurrentItem(Node(files, {"Header Files", "Tool.h"}));
    // The Delete key is expected to behave like the Remove command.
    QTest::keyClick(files, Qt::Key_Delete);
    QCOMPARE(rec.texts.last(),
             QStringLiteral("Make sure you really want to remove this item from the project?\n"
                            "The file \"Tool.h\" is deleted from the disk."));
    QVERIFY(QFile::exists(root.path() + "/Lib/Header Files/Tool.h"));

    // A source file: its node goes, the class trees stay as they were.
    rec.answers = {IDYES};
    // The class root is kept to show that removing a source file does not rebuild the class tree.
    QTreeWidgetItem* oldClassRoot = wnd->Classes()->topLevelItem(0);
    files->setCurrentItem(Node(files, {"Source Files", "Tool.cpp"}));
    files->RunCommand(ID_EXPLORER_REMOVE);
    QVERIFY(!QFile::exists(root.path() + "/Lib/Source Code/Tool.cpp"));
    QCOMPARE(Texts(Node(files, {"Source Files"})), QStringList());
    QCOMPARE(wnd->Classes()->topLevelItem(0), oldClassRoot);

    // A header: its classes leave both class trees.
    rec.answers = {IDYES};
    files->setCurrentItem(Node(files, {"Header Files", "Tool.h"}));
    QTest::keyClick(files, Qt::Key_Delete);
    QVERIFY(!QFile::exists(root.path() + "/Lib/Header Files/Tool.h"));
    QCOMPARE(Texts(Node(files, {"Header Files"})), QStringList({"Shape.h"}));
    QCOMPARE(Texts(wnd->Classes()->topLevelItem(0)), QStringList({"CShape", "CSquare"}));
    QCOMPARE(Texts(Node(wnd->Hierarchy(), {"CShape"})), QStringList({"CSquare"}));
    QCOMPARE(int(f.app->WorkSpace().m_lstClasses.size()), 2);
}

void ExplorerCommandsTest::fileTree_menuEnabling() {
    QTemporaryDir root;
    QString tlx = MakeProject(root.path(), "Lib", {{"Shape.h", kShapeHeader}});
    AppFixture f;
    FileView* files = Explorer(f.Frame())->Files();
    // Before a project opens, the root's menu has seven actions and the listed ones are disabled.
    std::unique_ptr<QMenu> menu(files->CreateContextMenu(files->topLevelItem(0)));
    QCOMPARE(menu->actions().size(), 7);
    for (int id :
         {int(ID_EXPLORER_OPEN), int(ID_EXPLORER_INSERT_FILES), int(ID_EXPLORER_INSERT_FOLDER),
          int(ID_PROJECT_INSERT_MSVC), int(ID_EXPLORER_REMOVE)})
        QVERIFY(!MenuAction(menu.get(), id)->isEnabled());

    // After opening, a folder node allows inserting but not opening or removing, while a file node
    // allows both.
    f.Frame().OpenProjectChosen(tlx);
    menu.reset(files->CreateContextMenu(Node(files, {"Header Files"})));
    QVERIFY(!MenuAction(menu.get(), ID_EXPLORER_OPEN)->isEnabled());
    QVERIFY(!MenuAction(menu.get(), ID_EXPLORER_REMOVE)->isEnabled());
    QVERIFY(MenuAction(menu.get(), ID_EXPLORER_INSERT_FOLDER)->isEnabled());
    menu.reset(files->CreateContextMenu(Node(files, {"Header Files", "Shape.h"})));
    QVERIFY(MenuAction(menu.get(), ID_EXPLORER_OPEN)->isEnabled());
    QVERIFY(MenuAction(menu.get(), ID_EXPLORER_REMOVE)->isEnabled());
    QCOMPARE(MenuAction(menu.get(), int(ID_PROJECT_INSERT_MSVC))->text(),
             QStringLiteral("Insert Files from MSVC &Project..."));
}

void ExplorerCommandsTest::outputTree_menuEnabling() {
    OutputFixture o;
    std::unique_ptr<QMenu> menu(o.Out()->CreateContextMenu(o.At({"HTML Files", "guide"})));
    QStringList texts;
    // Separators are skipped, and a disabled action gets a " (greyed)" suffix so one comparison
    // checks both texts and enabling.
    for (QAction* a : menu->actions())
        if (!a->isSeparator())
            texts << a->text() + (a->isEnabled() ? "" : " (greyed)");
    QCOMPARE(texts,
             QStringList({"&New Folder...", "&Add Files to Folder...",
                          "&Insert files from Live Folder into Project...", "&Open (greyed)",
                          "&Rename...", "Convert Code From &GB to Big5",
                          "Convert Code From &Big5 to GB", "&Remove", "Refre&sh", "Properties"}));
    // On a page node Open is enabled and the commands that need a folder are disabled.
    menu.reset(o.Out()->CreateContextMenu(o.At({"HTML Files", "guide", "a.htm"})));
    QVERIFY(MenuAction(menu.get(), ID_EXPLORER_OPEN)->isEnabled());
    for (int id : {int(ID_EXPLORER_NEW_FOLDER), int(ID_EXPLORER_ADD_FILES),
                   int(ID_EXPLORER_INSERT_LIVE_FOLDER)})
        QVERIFY(!MenuAction(menu.get(), id)->isEnabled());
    // "HTML Files" has no parent record: no rename, removal or conversion (a removal says so).
    MessageRecorder rec;
    // Only the removal shows a message, so the count is 1, and the folder on disk survives both
    // commands.
    o.Run({"HTML Files"}, ID_EXPLORER_REMOVE);
    o.Run({"HTML Files"}, ID_EXPLORER_GB_TO_BIG5);
    QCOMPARE(rec.texts.size(), 1);
    QVERIFY(QFileInfo(o.H).isDir());
}

void ExplorerCommandsTest::newFolder_createsAndRefusesBadNames() {
    OutputFixture o;
    MessageRecorder rec;
    // The callback fills in the dialog that the command opens and clicks OK.
    OnModal<CNewFolderDlg>([](CNewFolderDlg* dlg) {
        dlg->NameEdit()->setText("img");
        QTest::mouseClick(dlg->OkButton(), Qt::LeftButton);
    });
    o.Run({"HTML Files", "guide"}, ID_EXPLORER_NEW_FOLDER);
    QVERIFY(QFileInfo(o.H + "guide/img").isDir());
    QCOMPARE(Texts(o.At({"HTML Files", "guide"})), QStringList({"a.htm", "b.htm", "img"}));
    // The new node's record holds the full path and the folder flag.
    const auto* r = ItemRecord<CItemFileObj>(o.At({"HTML Files", "guide", "img"}));
    QCOMPARE(QString::fromStdString(r->m_strPath), o.H + "guide/img");
    QVERIFY(r->m_bFolder);

    // Names that lead out of the folder are refused; the dialog stays until Cancel.
    for (const char* bad : {"..", "x/y"}) {
        rec.texts.clear();
        OnModal<CNewFolderDlg>([bad](CNewFolderDlg* dlg) {
            dlg->NameEdit()->setText(bad);
            QTest::mouseClick(dlg->OkButton(), Qt::LeftButton);
            QVERIFY(dlg->isVisible());
            dlg->reject();
        });
        o.Run({"HTML Files", "guide"}, ID_EXPLORER_NEW_FOLDER);
        QCOMPARE(rec.texts.size(), 1);
        QCOMPARE(o.At({"HTML Files", "guide"})->childCount(), 3);
    }
    QVERIFY(!QFileInfo::exists(o.H + "guide/x"));
}

void ExplorerCommandsTest::addFiles_declinedOverwriteAddsNoSecondNode() {
    OutputFixture o;
    QTemporaryDir outside;
    WriteText(outside.path() + "/a.htm", "new a");
    WriteText(outside.path() + "/c.htm", "new c");
    MessageRecorder rec;
    // One No answers the question for a.htm; c.htm does not exist yet, so it is copied without a
    // question.
    rec.answers = {IDNO};
    QTreeWidgetItem* guide = o.At({"HTML Files", "guide"});
    o.Out()->AddFilesChosen(guide, {outside.path() + "/a.htm", outside.path() + "/c.htm"});
    QCOMPARE(rec.texts, QStringList({"The file a.htm already exists in your project,do you want "
                                     "to overwrite it?"}));
    QCOMPARE(ReadText(o.H + "guide/a.htm"), QByteArray("old a"));
    QCOMPARE(ReadText(o.H + "guide/c.htm"), QByteArray("new c"));
    // The declined file adds no second a.htm node; only c.htm is new.
    QCOMPARE(Texts(guide), QStringList({"a.htm", "b.htm", "c.htm"}));
    QCOMPARE(ItemImage(Child(guide, "c.htm")), 3);

    // Yes overwrites a.htm's content, and the node list stays the same.
    rec.answers = {IDYES};
    o.Out()->AddFilesChosen(guide, {outside.path() + "/a.htm"});
    QCOMPARE(ReadText(o.H + "guide/a.htm"), QByteArray("new a"));
    QCOMPARE(Texts(guide), QStringList({"a.htm", "b.htm", "c.htm"}));
}

void ExplorerCommandsTest::liveFolderCopy_keepsExistingFiles() {
    OutputFixture o;
    QTemporaryDir source;
    WriteText(source.path() + "/a.htm", "new a");
    WriteText(source.path() + "/sub/deep/d.htm", "new d");
    QDir().mkpath(source.path() + "/empty");
    // The dialog opens with guide as its location and subfolders checked; only the source is set
    // before accepting.
    OnModal<CAutoGenHelpDlg>([&](CAutoGenHelpDlg* dlg) {
        QCOMPARE(dlg->LocationEdit()->text(), o.H + "guide");
        QVERIFY(dlg->Subfolders()->isChecked());
        dlg->Source()->SetText(source.path());
        dlg->accept();
    });
    o.Run({"HTML Files", "guide"}, ID_EXPLORER_INSERT_LIVE_FOLDER);
    // The existing a.htm is kept, the nested page is copied with its folders, and the empty folder
    // is not created.
    QCOMPARE(ReadText(o.H + "guide/a.htm"), QByteArray("old a"));
    QCOMPARE(ReadText(o.H + "guide/sub/deep/d.htm"), QByteArray("new d"));
    QVERIFY(!QFileInfo::exists(o.H + "guide/empty"));
    // The node is rebuilt from the disk as the parent's last child.
    QTreeWidgetItem* html = o.At({"HTML Files"});
    QTreeWidgetItem* guide = html->child(html->childCount() - 1);
    QCOMPARE(guide->text(0), QStringLiteral("guide"));
    QCOMPARE(Texts(Child(Child(guide, "sub"), "deep")), QStringList({"d.htm"}));
}

void ExplorerCommandsTest::folderCopy_escapeStopsAndKeepsWhatWasCopied() {
    QTemporaryDir source, target;
    // Twenty files of 4000 bytes each, enough that the copy cannot finish before Escape.
    for (int i = 0; i < 20; ++i)
        WriteText(source.path() + QStringLiteral("/page%1.htm").arg(i), QByteArray(4000, 'x'));
    CAddFolderProressDlg dlg;
    dlg.m_strSource = source.path();
    dlg.m_strTarget = target.path();
    dlg.m_bSubfolders = false;
    // The worker waits after its first file name until Escape was pressed; the close box is
    // ignored.
    std::promise<void> pressed;
    std::shared_future<void> pressedFuture = pressed.get_future().share();
    std::atomic<bool> first{true};
    // The worker calls the hook for each status; only the first call blocks on the future until
    // Escape is pressed, and the atomic exchange ensures just one call waits.
    dlg.m_fnWorkerStatusHook = [&](const std::string&) {
        if (first.exchange(false))
            pressedFuture.wait();
    };
    bool escaped = false;
    // Runs in the GUI thread on the first posted status: close() must be refused, Escape cancels,
    // and only then is the worker released; the escaped flag keeps a later post from setting the
    // promise twice, which would throw.
    connect(&dlg, &CAddFolderProressDlg::StatusPosted, this, [&] {
        if (escaped)
            return;
        escaped = true;
        QVERIFY(!dlg.close());
        QTest::keyClick(&dlg, Qt::Key_Escape);
        pressed.set_value();
    });
    // The dialog ends rejected and cancelled; fewer than 20 files arrive, and each has its full
    // 4000 bytes, so no half-written file is left.
    QCOMPARE(dlg.exec(), int(QDialog::Rejected));
    QVERIFY(dlg.WasCancelled());
    const QStringList copied = QDir(target.path()).entryList(QDir::Files);
    QVERIFY(copied.size() < 20);
    for (const QString& name : copied)
        QCOMPARE(QFileInfo(target.path() + "/" + name).size(), 4000);
}

void ExplorerCommandsTest::rename_ontoExistingNameChangesNothing() {
    OutputFixture o;
    MessageRecorder rec;
    // If OK leaves the dialog open because the name was refused, the callback rejects it so the
    // command returns.
    auto renameTo = [&](const QStringList& path, const QString& name) {
        OnModal<CReNameFileDlg>([name](CReNameFileDlg* dlg) {
            dlg->NewNameEdit()->setText(name);
            QTest::mouseClick(dlg->OkButton(), Qt::LeftButton);
            if (dlg->isVisible())
                dlg->reject();
        });
        o.Run(path, ID_EXPLORER_RENAME);
    };
    // b.htm already exists: neither file changes, the tree is unchanged, and one message says the
    // name is taken.
    renameTo({"HTML Files", "guide", "a.htm"}, "b.htm");
    QCOMPARE(ReadText(o.H + "guide/a.htm"), QByteArray("old a"));
    QCOMPARE(ReadText(o.H + "guide/b.htm"), QByteArray("old b"));
    QCOMPARE(Texts(o.At({"HTML Files", "guide"})), QStringList({"a.htm", "b.htm"}));
    QCOMPARE(rec.texts.size(), 1); // the name is taken

    // A name that leads out of the folder is refused with a second message.
    renameTo({"HTML Files", "guide", "a.htm"}, "../a.htm");
    QVERIFY(QFile::exists(o.H + "guide/a.htm"));
    QCOMPARE(rec.texts.size(), 2);

    // A successful rename updates both the node and the path in its record.
    renameTo({"HTML Files", "guide", "a.htm"}, "c.htm");
    QCOMPARE(ReadText(o.H + "guide/c.htm"), QByteArray("old a"));
    QTreeWidgetItem* c = o.At({"HTML Files", "guide", "c.htm"});
    QVERIFY(c);
    QCOMPARE(QString::fromStdString(ItemRecord<CItemFileObj>(c)->m_strPath), o.H + "guide/c.htm");

    // Renaming the folder moves its pages; the names are sorted because their order is not
    // asserted.
    renameTo({"HTML Files", "guide"}, "manual");
    QVERIFY(QFileInfo(o.H + "manual/c.htm").isFile());
    QStringList moved = Texts(o.At({"HTML Files", "manual"}));
    moved.sort();
    QCOMPARE(moved, QStringList({"b.htm", "c.htm"}));
    QVERIFY(!o.At({"HTML Files", "guide"}));
}

void ExplorerCommandsTest::convertFolder_gbToBig5RenamesGbNamedFile() {
    OutputFixture o;
    // The GB2312 name and text of "guo" (country); its Big5 form is B0 EA.
    const std::string gbName = "\xB9\xFA.htm", big5Name = "\xB0\xEA.htm";
    const std::string folder = o.H.toStdString() + "cn/";
    // Creates cn with an image2 subfolder, both getting a file with the same name.
    QDir().mkpath(o.H + "cn/image2");
    QVERIFY(WriteFileBytes(folder + gbName, "<p>\xB9\xFA</p>\n"));
    QVERIFY(WriteFileBytes(folder + "image2/" + gbName, "\xB9\xFA\n"));
    // Refresh makes the tree show the new folder.
    o.Out()->Refresh();
    MessageRecorder rec;
    rec.answers = {IDYES};
    // Yes answers the one question; the page is renamed and its content converted.
    o.Run({"HTML Files", "cn"}, ID_EXPLORER_GB_TO_BIG5);
    QCOMPARE(
        rec.texts,
        QStringList({"Are you sure you want to convert the selection folder or file to Big5?"}));
    QVERIFY(!FileExists(folder + gbName));
    // Rewritten lines end in a line feed each, so the final line break adds an empty line.
    QCOMPARE(ReadFileBytes(folder + big5Name).value_or("missing"),
             std::string("<p>\xB0\xEA</p>\n\n"));
    // A folder named image2 directly inside is left alone.
    QVERIFY(FileExists(folder + "image2/" + gbName));
    QTreeWidgetItem* html = o.At({"HTML Files"});
    QTreeWidgetItem* cn = html->child(html->childCount() - 1);
    QCOMPARE(cn->text(0), QStringLiteral("cn"));
    // The converted folder is rebuilt as the parent's last child with just the page under it.
    QCOMPARE(cn->childCount(), 1); // the page; image2 is not shown
    QCOMPARE(ItemRecord<CItemFileObj>(cn->child(0))->m_strPath, folder + big5Name);
    // Names that are no UTF-8 are beyond QTemporaryDir's clean-up.
    std::filesystem::remove_all(std::filesystem::path(folder));
}

void ExplorerCommandsTest::convertFile_onlyPagesAfterQuestion() {
    OutputFixture o;
    // note.txt is not a page, so the command on it asks nothing.
    WriteText(o.H + "guide/note.txt", "\xB9\xFA");
    WriteText(o.H + "guide/p.htm", "\xB0\xEA\n");
    o.Out()->Refresh();
    MessageRecorder rec;
    o.Run({"HTML Files", "guide", "note.txt"}, ID_EXPLORER_GB_TO_BIG5);
    QVERIFY(rec.texts.isEmpty());
    // No declines the first conversion and leaves the bytes; Yes accepts the second.
    rec.answers = {IDNO, IDYES};
    o.Run({"HTML Files", "guide", "p.htm"}, ID_EXPLORER_BIG5_TO_GB);
    QCOMPARE(ReadText(o.H + "guide/p.htm"), QByteArray("\xB0\xEA\n"));
    o.Run({"HTML Files", "guide", "p.htm"}, ID_EXPLORER_BIG5_TO_GB);
    QCOMPARE(
        rec.texts.last(),
        QStringLiteral("Are you sure you want to convert the selection folder or file to GB?"));
    // The converted file gains a trailing empty line, as in the folder conversion.
    QCOMPARE(ReadText(o.H + "guide/p.htm"), QByteArray("\xB9\xFA\n\n"));
}

void ExplorerCommandsTest::remove_deletesOrKeepsNodeWithMessage() {
    OutputFixture o;
    WriteText(o.H + "guide/deep/x.htm", "x");
    o.Out()->Refresh();
    MessageRecorder rec;
    rec.answers = {IDYES};
    // Delete with Yes removes both the file and its node.
    o.Out()->setCurrentItem(o.At({"HTML Files", "guide", "b.htm"}));
    QTest::keyClick(o.Out(), Qt::Key_Delete);
    QVERIFY(!QFile::exists(o.H + "guide/b.htm"));
    QVERIFY(!o.At({"HTML Files", "guide", "b.htm"}));

    // A file that turned into a folder on disk cannot be deleted as a file: the node stays
    // and the user learns it.
    QFile::remove(o.H + "guide/a.htm");
    WriteText(o.H + "guide/a.htm/inner.htm", "x");
    rec.texts.clear();
    rec.answers = {IDYES};
    o.Run({"HTML Files", "guide", "a.htm"}, ID_EXPLORER_REMOVE);
    QVERIFY(o.At({"HTML Files", "guide", "a.htm"}));
    // kRemoveFailedText is the message shown when the removal fails.
    QCOMPARE(rec.texts.last(), QString::fromLatin1(kRemoveFailedText));

    // A folder goes with everything in it.
    rec.answers = {IDYES};
    // Removing a folder deletes it with everything inside, including the deep subfolder.
    o.Run({"HTML Files", "guide"}, ID_EXPLORER_REMOVE);
    QVERIFY(!QFileInfo::exists(o.H + "guide"));
    QVERIFY(!o.At({"HTML Files", "guide"}));
}

void ExplorerCommandsTest::properties_showAndChangeReadOnly() {
    QTemporaryDir dir;
    // The file name begins with a dot; the dialog is expected to show it as hidden.
    const QString path = dir.path() + "/.page.htm";
    WriteText(path, "12345");
    {
        CPropDlgMain dlg(path);
        CPropDlgPage0* page = dlg.Page();
        QCOMPARE(page->m_pNameEdit->text(), QStringLiteral(".page.htm"));
        QCOMPARE(page->m_pFolder->text(), dir.path());
        QCOMPARE(page->m_pSize->text(), QStringLiteral("5"));
        QVERIFY(page->m_pHidden->isChecked());
        QVERIFY(!page->m_pReadOnly->isChecked());
        QVERIFY(!page->m_pArchive->isEnabled() && !page->m_pArchive->isChecked());
        QVERIFY(!page->m_pSystem->isEnabled() && !page->m_pSystem->isChecked());
        // The written date has the long form: weekday, month name, two-digit day and four-digit
        // year.
        QVERIFY(QRegularExpression("^[A-Z][a-z]+day, [A-Z][a-z]+ \\d\\d, \\d{4}$")
                    .match(page->m_pWritten->text())
                    .hasMatch());
        QVERIFY(!page->m_pCreated->toolTip().isEmpty());
        page->m_pReadOnly->setChecked(true);
        dlg.accept();
    }
    // Accepting with Read-only checked removes the owner's write permission.
    QVERIFY(!(QFile::permissions(path) & QFile::WriteOwner));
    QVERIFY(ReadFileProperties(path).bReadOnly);
    // Checks the exact layout on a fixed date, with the day padded to two digits.
    QCOMPARE(FormatPropertyTime(QDateTime(QDate(2026, 12, 6), QTime(12, 0))),
             QStringLiteral("Sunday, December 06, 2026"));
}

TOLVANE_GUI_SUITE(ExplorerCommandsTest);
#include "ExplorerCommandsTest.moc"
