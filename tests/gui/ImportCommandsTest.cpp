// The project commands that bring files in (live folder, Visual C++ project), "Organize
// files", and the drop list of files and folders.
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QUrl>

#include "ExplorerTestSupport.h"
#include "Suite.h"
#include "build/FileDropListCtrl.h"
#include "build/ImportCommands.h"
#include "build/ImportDialogs.h"
#include "explorer/ClassView.h"
#include "explorer/FileView.h"

using namespace tolvane;
using namespace tolvane::gui;
using namespace tolvane::gui::test;

namespace {

// Header text with one class, CGadget, which the class tree should list once a file holding this
// text is brought into the project.
const char* kGadgetHeader = "class CGadget\n{\npublic:\n    void Run();\n};\n";

// Reads the labels under the class tree's first top-level item. The tests expect them as class
// names in alphabetical order, for example CGadget, CShape, CSquare after the gadget header joins
// the shape header.
QStringList ClassNames(CMainFrame& frame) {
    return Texts(Explorer(frame)->Classes()->topLevelItem(0));
}

} // namespace

// Each slot makes its own temporary folders and, where it needs one, its own application fixture,
// so the cases share no state.
class ImportCommandsTest : public QObject {
    Q_OBJECT
private slots:
    void liveFolderDialog_typesAndOkButton();
    void liveFolderCommand_fromMenuAddsWantedFiles();
    void liveFolderTree_keepsTheFoldersAndAsksBeforeReplacing();
    void msvcImport_copiesFilesOrReportsWhyNot();
    void organizeFiles_removesAndRescans();
    void dropList_modes();
    void dropList_takesADropFromAFileManager();
};

// Checks the dialog on its own, without a main frame: ten file-type choices, subfolders off by
// default, and OK enabled only while the location edit holds text.
void ImportCommandsTest::liveFolderDialog_typesAndOkButton() {
    CAddLiveFolderDlg dlg;
    QComboBox* types = dlg.FileTypes();
    QCOMPARE(types->count(), 10);
    QCOMPARE(types->itemText(0), QStringLiteral(".h;.hpp;.tlh;.inl;.rc;.c;.cpp;.cxx;.tli"));
    QCOMPARE(types->itemText(9), QStringLiteral("*.*"));
    QCOMPARE(types->currentIndex(), 0);
    QVERIFY(!dlg.Subfolders()->isChecked());
    QVERIFY(!dlg.OkButton()->isEnabled());
    // The text is typed key by key into the edit, so OK is seen to follow what a user types;
    // clearing the edit turns it off again.
    QTest::keyClicks(dlg.Location()->Edit(), "/src");
    QVERIFY(dlg.OkButton()->isEnabled());
    dlg.Location()->Edit()->clear();
    QVERIFY(!dlg.OkButton()->isEnabled());
    dlg.Location()->SetText("/src");
    // Index 8 holds three extensions. The list that accept stores has no dots and comes out as h,
    // cpp, inl, an order unlike the combo text, so the comparison pins that order too.
    types->setCurrentIndex(8);
    QCOMPARE(types->currentText(), QStringLiteral(".h;.inl;.cpp"));
    dlg.accept();
    QCOMPARE(dlg.m_lstExtensions, std::vector<std::string>({"h", "cpp", "inl"}));
    QCOMPARE(dlg.m_strFolder, QStringLiteral("/src"));
}

void ImportCommandsTest::liveFolderCommand_fromMenuAddsWantedFiles() {
    QTemporaryDir root, live;
    QString tlx = MakeProject(root.path(), "Lib", {{"Shape.h", kShapeHeader}});
    // Gadget.h sits two folders down, so it is found only with subfolders on. Gadget.cpp and
    // notes.txt are there to be left out by the .h filter.
    WriteText(live.path() + "/sub/deep/Gadget.h", kGadgetHeader);
    WriteText(live.path() + "/sub/Gadget.cpp", "");
    WriteText(live.path() + "/notes.txt", "");
    AppFixture f;
    CMainFrame& frame = f.Frame();
    // With no project open, both insert commands are disabled; opening the project enables them.
    QVERIFY(!frame.Action(ID_PROJECT_INSERT_FOLDER)->isEnabled());
    QVERIFY(!frame.Action(ID_PROJECT_INSERT_MSVC)->isEnabled());
    frame.OpenProjectChosen(tlx);
    QVERIFY(frame.Action(ID_PROJECT_INSERT_FOLDER)->isEnabled());
    QVERIFY(frame.Action(ID_PROJECT_INSERT_MSVC)->isEnabled());

    // The callback is set up before the action is triggered, so it is waiting when the dialog
    // opens from inside the command.
    OnModal<CAddLiveFolderDlg>([&](CAddLiveFolderDlg* dlg) {
        dlg->Location()->SetText(live.path());
        dlg->FileTypes()->setCurrentIndex(5); // ".h"
        // The click toggles the box from its unchecked default, turning subfolder search on.
        dlg->Subfolders()->click();
        QTest::mouseClick(dlg->OkButton(), Qt::LeftButton);
    });
    frame.Action(ID_PROJECT_INSERT_FOLDER)->trigger();
    // Without the tree kept, the header lands flat in Header Files, and the filtered-out .cpp
    // never reaches Source Code.
    QVERIFY(QFile::exists(root.path() + "/Lib/Header Files/Gadget.h"));
    QVERIFY(!QFile::exists(root.path() + "/Lib/Source Code/Gadget.cpp"));
    // The class tree is rescanned: the new CGadget joins the classes from the shape header.
    QCOMPARE(ClassNames(frame), QStringList({"CGadget", "CShape", "CSquare"}));
    FileView* files = Explorer(frame)->Files();
    QCOMPARE(Texts(Node(files, {"Header Files"})), QStringList({"Gadget.h", "Shape.h"}));
}

void ImportCommandsTest::liveFolderTree_keepsTheFoldersAndAsksBeforeReplacing() {
    QTemporaryDir root, live;
    QString tlx = MakeProject(root.path(), "Lib", {});
    // Two headers share one name in different subfolders; only keeping the tree lets both stay
    // side by side in the project.
    WriteText(live.path() + "/a/button.h", "class CButtonA\n{\n};\n");
    WriteText(live.path() + "/b/button.h", "class CButtonB\n{\n};\n");
    MessageRecorder rec;
    AppFixture f;
    CMainFrame& frame = f.Frame();
    frame.OpenProjectChosen(tlx);

    OnModal<CAddLiveFolderDlg>([&](CAddLiveFolderDlg* dlg) {
        dlg->Location()->SetText(live.path());
        // Keep-tree starts unchecked; ticking it forces subfolders on and locks that box.
        QVERIFY(!dlg->KeepTree()->isChecked());
        dlg->KeepTree()->click();
        // Keeping the folders takes every subfolder.
        QVERIFY(dlg->Subfolders()->isChecked());
        QVERIFY(!dlg->Subfolders()->isEnabled());
        QTest::mouseClick(dlg->OkButton(), Qt::LeftButton);
    });
    frame.Action(ID_PROJECT_INSERT_FOLDER)->trigger();
    // The first import meets no existing files, so no question is asked.
    QVERIFY(rec.texts.isEmpty());
    QCOMPARE(ReadText(root.path() + "/Lib/Header Files/a/button.h"),
             QByteArray("class CButtonA\n{\n};\n"));
    QCOMPARE(ReadText(root.path() + "/Lib/Header Files/b/button.h"),
             QByteArray("class CButtonB\n{\n};\n"));
    QCOMPARE(ClassNames(frame), QStringList({"CButtonA", "CButtonB"}));
    FileView* files = Explorer(frame)->Files();
    // Header Files now holds the subfolders a and b, not the files themselves.
    QCOMPARE(Texts(Node(files, {"Header Files"})), QStringList({"a", "b"}));
    QCOMPARE(Texts(Node(files, {"Header Files", "b"})), QStringList({"button.h"}));

    // Again with b's header changed: the question names its place; No keeps the project's
    // copy, Yes replaces it.
    WriteText(live.path() + "/b/button.h", "class CButtonB2\n{\n};\n");
    // The import runs once per answer, and the recorder hands out its answers in order, one per
    // question.
    for (int answer : {IDNO, IDYES}) {
        rec.texts.clear();
        rec.answers = {IDNO, answer}; // a/button.h first: the same bytes, kept either way
        // Calls the import directly with the live folder and the single extension h, bypassing
        // both the menu and the dialog.
        InsertLiveFolderChosen(*f.app, live.path(), {"h"}, true, true);
        // Both files are asked about, the unchanged a/button.h included, so the question does not
        // depend on whether the content differs.
        QCOMPARE(rec.texts,
                 QStringList({"The file a/button.h already exists in your project,do you want "
                              "to overwrite it?",
                              "The file b/button.h already exists in your project,do you want "
                              "to overwrite it?"}));
        // After No the old text stays; after Yes the changed text replaces it. The Yes pass runs
        // last, so the file ends with CButtonB2.
        QCOMPARE(ReadText(root.path() + "/Lib/Header Files/b/button.h"),
                 QByteArray(answer == IDYES ? "class CButtonB2\n{\n};\n" : "class CButtonB\n{\n};\n"));
    }
    // The class tree follows the file's content after the final Yes pass.
    QCOMPARE(ClassNames(frame), QStringList({"CButtonA", "CButtonB2"}));
}

void ImportCommandsTest::msvcImport_copiesFilesOrReportsWhyNot() {
    QTemporaryDir root, vc;
    QString tlx = MakeProject(root.path(), "Lib", {{"Shape.h", kShapeHeader}});
    WriteText(vc.path() + "/Gadget.h", kGadgetHeader);
    WriteText(vc.path() + "/Main.cpp", "int main() {}\n");
    // A .dsp text with one SOURCE entry inside a group and one outside it. Both paths are relative
    // with backslash separators, so group nesting and path handling are both exercised.
    WriteText(vc.path() + "/App.dsp", "# Begin Project\n# Begin Group \"Sources\"\n"
                                      "# Begin Source File\nSOURCE=.\\Main.cpp\n"
                                      "# End Source File\n# End Group\n# Begin Source File\n"
                                      "SOURCE=.\\Gadget.h\n# End Source File\n# End Project\n");
    // The file exists but has an unsupported extension, so it hits the unknown-type message rather
    // than the missing-file one.
    WriteText(vc.path() + "/App.txt", "");
    MessageRecorder rec;
    AppFixture f;
    CMainFrame& frame = f.Frame();
    frame.OpenProjectChosen(tlx);

    // Both bad inputs return false and each reports one message, in call order.
    QVERIFY(!InsertMsvcProjectChosen(*f.app, vc.path() + "/App.txt"));
    QVERIFY(!InsertMsvcProjectChosen(*f.app, vc.path() + "/Missing.dsp"));
    QCOMPARE(rec.texts, QStringList({"Unknown project type.", "Project does not exist."}));

    // Answers the file dialog: the first filter must be the supported-projects one, then App.dsp
    // is selected and accepted.
    OnModal<QFileDialog>([&](QFileDialog* dlg) {
        QVERIFY(dlg->nameFilters().front().startsWith("Supported Projects"));
        dlg->selectFile(vc.path() + "/App.dsp");
        static_cast<QDialog*>(dlg)->accept();
    });
    frame.Action(ID_PROJECT_INSERT_MSVC)->trigger();
    // Files are sorted by kind: Main.cpp goes to Source Code and Gadget.h goes to Header Files.
    QVERIFY(QFile::exists(root.path() + "/Lib/Source Code/Main.cpp"));
    QVERIFY(QFile::exists(root.path() + "/Lib/Header Files/Gadget.h"));
    QCOMPARE(ClassNames(frame), QStringList({"CGadget", "CShape", "CSquare"}));
    // The two earlier messages are all there is, so a successful import adds none.
    QCOMPARE(rec.texts.size(), 2);
}

void ImportCommandsTest::organizeFiles_removesAndRescans() {
    QTemporaryDir root;
    QString tlx =
        MakeProject(root.path(), "Lib", {{"Gadget.h", kGadgetHeader}, {"Shape.h", kShapeHeader}});
    // A source file written straight into the project folder. The dialog lists it only after
    // switching to the other file type.
    WriteText(root.path() + "/Lib/Source Code/Gadget.cpp", "");
    AppFixture f;
    CMainFrame& frame = f.Frame();
    frame.OpenProjectChosen(tlx);
    QCOMPARE(ClassNames(frame), QStringList({"CGadget", "CShape", "CSquare"}));
    // The dialog lists files in its own order, so the names are sorted before comparing.
    OnModal<COrgSourceFileDlg>([](COrgSourceFileDlg* dlg) {
        QListWidget* list = dlg->Files();
        QStringList names;
        for (int i = 0; i < list->count(); ++i)
            names << list->item(i)->text();
        names.sort();
        QCOMPARE(names, QStringList({"Gadget.h", "Shape.h"}));
        list->setCurrentItem(list->findItems("Gadget.h", Qt::MatchExactly).front());
        // Removing the selected row leaves one row, and the selection moves to it.
        QTest::mouseClick(dlg->RemoveButton(), Qt::LeftButton);
        QCOMPARE(list->count(), 1);
        QCOMPARE(list->currentRow(), 0);
        // Combo index 1 picks the other file type. m_nFileType becomes 2000 and the list reloads
        // to show only Gadget.cpp, while the removal of Gadget.h is kept.
        dlg->FileType()->setCurrentIndex(1);
        QCOMPARE(dlg->m_nFileType, 2000);
        QCOMPARE(list->count(), 1);
        QCOMPARE(list->item(0)->text(), QStringLiteral("Gadget.cpp"));
        // Accepting applies the removal: the header is deleted from disk, its class leaves the
        // tree and the file view drops it.
        dlg->accept();
    });
    frame.RunCommand(ID_PROJECT_REORGANISE_FILES);
    QVERIFY(!QFile::exists(root.path() + "/Lib/Header Files/Gadget.h"));
    QCOMPARE(ClassNames(frame), QStringList({"CShape", "CSquare"}));
    QCOMPARE(Texts(Node(Explorer(frame)->Files(), {"Header Files"})), QStringList({"Shape.h"}));
}

void ImportCommandsTest::dropList_modes() {
    QTemporaryDir dir;
    // The header's extension is upper-case .H, so the later filter on ".h" is shown to ignore
    // letter case.
    const QString header = dir.path() + "/Shape.H", source = dir.path() + "/Shape.cpp";
    WriteText(header, "");
    WriteText(source, "");
    // A symbolic link to the header, which the list treats as its target.
    QFile::link(header, dir.path() + "/link.h");
    const QString folder = dir.path();
    auto entries = [](CFileDropListCtrl& list) {
        QStringList out;
        for (int i = 0; i < list.count(); ++i)
            out << list.item(i)->text();
        return out;
    };

    CFileDropListCtrl list;
    QCOMPARE(list.DropMode(), 3);
    // The header is dropped twice, then the folder, then a path that does not exist. The duplicate
    // and the missing path are dropped, and each new path goes on top, so the folder comes before
    // the header.
    list.HandleDroppedPaths({header, folder, header, dir.path() + "/missing.h"});
    QCOMPARE(entries(list), QStringList({folder, header}));
    // Inserting a path already listed returns -1 and adds nothing.
    QCOMPARE(list.InsertPathItem(header), -1);
    // A link stands for its target, which is there already.
    list.HandleDroppedPaths({dir.path() + "/link.h"});
    QCOMPARE(entries(list), QStringList({folder, header}));

    // Files only, of one extension, in any letter case; duplicates allowed.
    QVERIFY(list.SetDropMode(0x01 | 0x04 | 0x10, ".h"));
    list.clear();
    // The folder and the .cpp are refused; the .H header is taken twice, since this mode allows
    // duplicates.
    list.HandleDroppedPaths({folder, source, header, header});
    QCOMPARE(entries(list), QStringList({header, header}));

    // The callback takes the paths instead of the list.
    QVERIFY(!list.SetDropMode(0x23));
    QCOMPARE(list.DropMode(), 0x15);
    QStringList got;
    QVERIFY(
        list.SetDropMode(0x23, QString(), [&got](CFileDropListCtrl*, const QString& p, int kind) {
            got << QStringLiteral("%1:%2").arg(QFileInfo(p).fileName()).arg(kind);
        }));
    list.clear();
    list.HandleDroppedPaths({folder, source});
    QCOMPARE(got, QStringList({QFileInfo(folder).fileName() + ":64", "Shape.cpp:128"}));
    QCOMPARE(list.count(), 0);
}

// A file manager's drag reaches the list's viewport as enter, move and drop events carrying
// file URLs; a drag of text is refused.
void ImportCommandsTest::dropList_takesADropFromAFileManager() {
    QTemporaryDir dir;
    const QString header = dir.path() + "/Shape.h";
    WriteText(header, "");
    CFileDropListCtrl list;
    // The list is sized and shown so its viewport can take events at the point 20,20.
    list.resize(300, 200);
    list.show();
    QWidget* target = list.viewport();
    const QPointF at(20, 20);

    QMimeData text;
    text.setText("not a file");
    // Plain text carries no URLs, so the enter event is left unaccepted.
    QDragEnterEvent refused(at.toPoint(), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &refused);
    QVERIFY(!refused.isAccepted());

    QMimeData files;
    // Two local paths and one remote URL; only the local ones become entries.
    files.setUrls({QUrl::fromLocalFile(header), QUrl::fromLocalFile(dir.path()),
                   QUrl("https://example.org/remote.h")});
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QVERIFY(enter.isAccepted());
    // Each stage is checked on its own, because a real drag needs enter and move accepted before
    // the drop is delivered.
    QDragMoveEvent move(at.toPoint(), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    QVERIFY(move.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    QVERIFY(drop.isAccepted());
    // Each path goes on top, so the last one dropped comes first; the remote one is left out.
    QCOMPARE(list.count(), 2);
    // The folder was second among the URLs, so it is on top.
    QCOMPARE(list.item(0)->text(), dir.path());
    QCOMPARE(list.item(1)->text(), header);
}

TOLVANE_GUI_SUITE(ImportCommandsTest);
#include "ImportCommandsTest.moc"
