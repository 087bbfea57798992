// The editor's own commands, driven as a user would: commenting and uncommenting, the
// brace rule, the period rule's context menu, Clear All with Undo, Go to Line, the pending
// search of windows that open a file at a text, and the caret position pane.
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <Qsci/qscilexercpp.h>

#include "GuiTestSupport.h"
#include "Suite.h"
#include "app/StatusBar.h"
#include "editor/EditCodeDoc.h"
#include "editor/EditCodeView.h"
#include "editor/EditDialogs.h"
#include "editor/GWExtController.h"

using namespace tolvane;
using namespace tolvane::gui;
using namespace tolvane::gui::test;

namespace {

using SB = QsciScintillaBase;

// The active document window as an editor view, or nullptr when it is not one.
CEditCodeView* ActiveView(AppFixture& f) {
    return qobject_cast<CEditCodeView*>(f.Frame().ActiveDocWindow());
}

} // namespace

class EditorCommandsTest : public QObject {
    Q_OBJECT
private slots:
    void commentAndUncomment_data();
    void commentAndUncomment();
    void columnSelection_commentsLinesReachingTheBox();
    void comment_colouringFollowsEveryChangeInEveryView();
    void braceRule_data();
    void braceRule();
    void period_opensContextMenuAtCaret();
    void clearAll_isUndoneInOneStep();
    void goToLine_needsTextAndAnInteger();
    void pendingSearch_selectsFirstMatchFromStart();
    void positionPane_countsFromOne();
    void replaceAll_andFindNextKey();
    void editorKeys_takePrecedenceOverWindowKeys();
};

void EditorCommandsTest::commentAndUncomment_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("sel"); // anchor line, col, caret line, col; empty: caret at 0,0
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("expected");
    const QString six = "l1\nl2\nl3\n\nl5\nl6\n";
    QTest::newRow("blank line 4 skipped")
        << six << QList<int>{2, 0, 4, 2} << int(ID_EDIT_COMMENT) << "l1\nl2\n//l3\n\n//l5\nl6\n";
    QTest::newRow("selection ending at column 0")
        << "a\nb\nc\nd\ne\nf\ng\n"
        << QList<int>{2, 0, 5, 0} << int(ID_EDIT_COMMENT) << "a\nb\n//c\n//d\n//e\nf\ng\n";
    QTest::newRow("backwards selection, blanks of spaces and tabs")
        << "x\n \t\ny\n"
        << QList<int>{2, 1, 0, 0} << int(ID_EDIT_COMMENT) << "//x\n \t\n//y\n";
    QTest::newRow("mid-line selection comments whole lines")
        << "abc\ndef\n"
        << QList<int>{0, 2, 1, 1} << int(ID_EDIT_COMMENT) << "//abc\n//def\n";
    // Without a selection the slashes go in at the caret, here between "a" and "b".
    QTest::newRow("no selection inserts at the caret")
        << "ab\n"
        << QList<int>{0, 1, 0, 1} << int(ID_EDIT_COMMENT) << "a//b\n";
    // Up to two leading slashes are removed: "//x" and "/x" both become "x", and "///x" keeps one
    // slash.
    QTest::newRow("uncomment two, one and three slashes")
        << "//x\n/x\n///x\n"
        << QList<int>{0, 0, 2, 4} << int(ID_EDIT_UNCOMMENT) << "x\nx\n/x\n";
    // Only slashes at column 0 are removed, so indented comments stay.
    QTest::newRow("uncomment leaves indented comments")
        << "    //x\n\t//y\n"
        << QList<int>{0, 0, 1, 4} << int(ID_EDIT_UNCOMMENT) << "    //x\n\t//y\n";
    // An empty selection removes nothing, even on a commented line.
    QTest::newRow("uncomment without selection removes nothing")
        << "//x\n"
        << QList<int>{0, 3, 0, 3} << int(ID_EDIT_UNCOMMENT) << "//x\n";
}

// Each row sets the text and selection, runs the command through the frame, and checks that a
// single Undo brings the text back.
void EditorCommandsTest::commentAndUncomment() {
    QFETCH(QString, text);
    QFETCH(QList<int>, sel);
    QFETCH(int, command);
    QFETCH(QString, expected);
    AppFixture f;
    CEditCodeView* view = ActiveView(f);
    QsciScintilla* e = view->Editor();
    e->setText(text);
    e->setSelection(sel[0], sel[1], sel[2], sel[3]);
    f.Frame().RunCommand(command);
    QCOMPARE(e->text(), expected);
    if (expected != text) {
        // One step for Undo.
        f.Frame().RunCommand(ID_EDIT_UNDO);
        QCOMPARE(e->text(), text);
    }
}

void EditorCommandsTest::columnSelection_commentsLinesReachingTheBox() {
    AppFixture f;
    QsciScintilla* e = ActiveView(f)->Editor();
    e->setText("abc\n\n\tbc\nabc\n");
    // A box from line 1, display column 1 to line 4, column 1: the empty line does not
    // reach it; in "\tbc" column 1 falls inside the tab, so that line is skipped too.
    e->SendScintilla(SB::SCI_SETRECTANGULARSELECTIONANCHOR, 1UL);
    e->SendScintilla(SB::SCI_SETRECTANGULARSELECTIONCARET,
                     static_cast<unsigned long>(e->positionFromLineIndex(3, 1)));
    f.Frame().RunCommand(ID_EDIT_COMMENT);
    QCOMPARE(e->text(), QString("a//bc\n\n\tbc\na//bc\n"));
    // Uncommenting ignores a column selection.
    e->SendScintilla(SB::SCI_SETRECTANGULARSELECTIONANCHOR, 0UL);
    e->SendScintilla(SB::SCI_SETRECTANGULARSELECTIONCARET,
                     static_cast<unsigned long>(e->positionFromLineIndex(3, 3)));
    f.Frame().RunCommand(ID_EDIT_UNCOMMENT);
    QCOMPARE(e->text(), QString("a//bc\n\n\tbc\na//bc\n"));
}

void EditorCommandsTest::comment_colouringFollowsEveryChangeInEveryView() {
    // Colours come from painting: both windows of one file are shown and painted, never
    // coloured on demand, so a change that leaves the colouring behind shows here.
    QTemporaryDir dir;
    AppFixture f;
    QFile file(dir.path() + "/a.cpp");
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("int a;\nint b;\nint c;\n");
    file.close();
    QVERIFY(f.Frame().OpenDocumentFile(dir.path() + "/a.cpp"));
    QsciScintilla* first = ActiveView(f)->Editor();
    f.Frame().RunCommand(ID_WINDOW_NEW);
    QsciScintilla* second = ActiveView(f)->Editor();
    QVERIFY(second != first);
    f.Frame().MdiArea()->tileSubWindows();
    f.Frame().show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.Frame()));
    // Repainting the viewport makes the lexer style the visible text, so the style read back is
    // what painting produced.
    auto paintedStyle = [](QsciScintilla* e, int line, int index) {
        e->viewport()->repaint();
        return int(e->SendScintilla(
            SB::SCI_GETSTYLEAT, static_cast<unsigned long>(e->positionFromLineIndex(line, index))));
    };
    const int code = paintedStyle(first, 0, 0);
    const int comment = QsciLexerCPP::CommentLine;
    QVERIFY(code != comment);
    // The change is made in the second window; the first window must follow it as well.
    second->setSelection(0, 0, 1, 2);
    f.Frame().RunCommand(ID_EDIT_COMMENT);
    QCOMPARE(second->text(), QString("//int a;\n//int b;\nint c;\n"));
    for (QsciScintilla* e : {first, second}) {
        QCOMPARE(paintedStyle(e, 0, 2), comment);
        QCOMPARE(paintedStyle(e, 1, 2), comment);
        QCOMPARE(paintedStyle(e, 2, 0), code);
    }
    // A comment typed afterwards, in either window, is coloured as one too.
    first->setCursorPosition(2, 0);
    QTest::keyClicks(first, "// x");
    for (QsciScintilla* e : {first, second})
        QCOMPARE(paintedStyle(e, 2, 3), comment);
}

void EditorCommandsTest::braceRule_data() {
    QTest::addColumn<QString>("above");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("line"); // the second line afterwards
    // After a control line, a typed "{" goes back to the control line's indent instead of the
    // indent Return gave.
    QTest::newRow("if") << "if (a)"
                        << "{"
                        << "{";
    QTest::newRow("switch") << "switch (n)"
                            << "{"
                            << "{";
    QTest::newRow("indented if") << "\tif (a)"
                                 << "{"
                                 << "\t{";
    QTest::newRow("else if") << "else if (b)"
                             << "{"
                             << "{";
    // A closing brace typed after an opening one gets no extra indent.
    QTest::newRow("closing brace after an opening one") << "{"
                                                        << "}"
                                                        << "}";
    // Any other text after an if is indented by one tab.
    QTest::newRow("other text after if") << "if (a)"
                                         << "x"
                                         << "\tx";
    // After a plain statement, a brace keeps that line's indent.
    QTest::newRow("plain statement") << "\tx = 1;"
                                     << "{"
                                     << "\t{";
}

// Types the line above, presses Return, types the text, and compares the second line.
void EditorCommandsTest::braceRule() {
    QFETCH(QString, above);
    QFETCH(QString, typed);
    QFETCH(QString, line);
    AppFixture f;
    QsciScintilla* e = ActiveView(f)->Editor();
    QTest::keyClicks(e, above);
    QTest::keyClick(e, Qt::Key_Return);
    QTest::keyClicks(e, typed);
    QCOMPARE(e->text(1), line);
}

void EditorCommandsTest::period_opensContextMenuAtCaret() {
    AppFixture f;
    f.Frame().show();
    CEditCodeView* view = ActiveView(f);
    QTest::keyClicks(view->Editor(), "a");
    // A letter alone opens no menu.
    QVERIFY(!QApplication::activePopupWidget());
    QTest::keyClicks(view->Editor(), ".");
    QTRY_VERIFY(QApplication::activePopupWidget());
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QCOMPARE(menu, view->Controller().ContextMenu());
    QStringList texts;
    for (QAction* a : menu->actions())
        texts << (a->isSeparator() ? QString("-") : a->text());
    // The items with their mnemonics and shortcuts, in order; "-" stands for a separator.
    QCOMPARE(texts, QStringList({"Cu&t\tCtrl+X", "&Copy\tCtrl+C", "&Paste\tCtrl+V", "&Clear\tClear",
                                 "-", "Select &All\tCtrl+A", "Clear A&ll", "-", "&Find...\tCtrl+F",
                                 "&Replace...\tCtrl+H", "-", "&Goto Line\tCtrl+G", "-",
                                 "&Advance Operation", "Boo&kmarks"}));
    menu->close();
    QCOMPARE(view->Editor()->text(), QString("a."));
    // A period at the start of a line opens nothing.
    QTest::keyClick(view->Editor(), Qt::Key_Return);
    QTest::keyClicks(view->Editor(), ".");
    // A short wait gives a popup time to appear before the test checks that none did.
    QTest::qWait(50);
    QVERIFY(!QApplication::activePopupWidget());
}

void EditorCommandsTest::clearAll_isUndoneInOneStep() {
    QTemporaryDir dir;
    AppFixture f;
    WriteText(dir.path() + "/c.cpp", "class A;\nclass B;\n");
    QVERIFY(f.Frame().OpenDocumentFile(dir.path() + "/c.cpp"));
    CEditCodeView* view = ActiveView(f);
    // Clear All empties the editor and marks the document modified.
    f.Frame().RunCommand(ID_EDIT_CLEAR_ALL);
    QCOMPARE(view->Editor()->text(), QString());
    QVERIFY(view->IsModified());
    QVERIFY(f.Frame().IsCommandEnabled(ID_EDIT_UNDO));
    f.Frame().RunCommand(ID_EDIT_UNDO);
    QCOMPARE(view->Editor()->text(), QString("class A;\nclass B;\n"));
    // One Undo brings back both the text and the unmodified state, so Clear All is a single undo
    // step.
    QVERIFY(!view->IsModified());
}

void EditorCommandsTest::goToLine_needsTextAndAnInteger() {
    MessageRecorder rec;
    AppFixture f;
    CEditCodeView* view = ActiveView(f);
    view->Editor()->setText("1\n2\n3\n4\n");
    bool emptyDisabled = false;
    bool typedEnabled = false;
    bool keptOpen = false;
    QString caption;
    // The dialog is modal, so it is checked from a timer that fires inside its event loop. The
    // results go into locals and are checked after RunCommand returns.
    QTimer::singleShot(0, [&] {
        auto* dlg = qobject_cast<CGoToDlg*>(QApplication::activeModalWidget());
        if (!dlg)
            return;
        caption = dlg->windowTitle();
        emptyDisabled = !dlg->OkButton()->isEnabled();
        QTest::keyClicks(dlg->LineEdit(), "x");
        typedEnabled = dlg->OkButton()->isEnabled();
        // OK with "x" shows a message and keeps the dialog open.
        QTest::mouseClick(dlg->OkButton(), Qt::LeftButton);
        keptOpen = dlg->isVisible();
        dlg->LineEdit()->setText("3");
        QTest::mouseClick(dlg->OkButton(), Qt::LeftButton);
    });
    f.Frame().RunCommand(ID_EDIT_GOTO_LINE);
    QCOMPARE(caption, QString("Number"));
    QVERIFY(emptyDisabled);
    QVERIFY(typedEnabled);
    QVERIFY(keptOpen);
    QCOMPARE(rec.texts, QStringList({"Please enter an integer."}));
    int line, index;
    view->Editor()->getCursorPosition(&line, &index);
    QCOMPARE(line, 2);
    QCOMPARE(f.Frame().StatusBar()->PaneText(MySECCustomStatusBar::kPositionPane),
             QString("Ln 3, Col 1"));
}

void EditorCommandsTest::pendingSearch_selectsFirstMatchFromStart() {
    QTemporaryDir dir;
    AppFixture f;
    const QString path = dir.path() + "/Shapes.h";
    WriteText(path, kShapeHeader);
    CMainFrame& frame = f.Frame();

    // Set before the file opens: the activation of the new view runs it.
    frame.m_strPendingFind = "class CSquare";
    frame.m_bPendingFind = true;
    QVERIFY(frame.OpenDocumentFile(path));
    CEditCodeView* view = ActiveView(f);
    QCOMPARE(view->Editor()->selectedText(), QString("class CSquare"));
    QVERIFY(!frame.m_bPendingFind);

    // The file already open and active: the private command runs it, from the start even
    // with the caret after the match.
    view->Editor()->setCursorPosition(view->Editor()->lines() - 1, 0);
    frame.m_strPendingFind = "int Area();";
    frame.m_bPendingFind = true;
    frame.RunCommand(ID_FIND_PENDING_TEXT);
    QCOMPARE(view->Editor()->selectedText(), QString("int Area();"));
    int line, index;
    view->Editor()->getCursorPosition(&line, &index);
    QCOMPARE(line, 3);
    QVERIFY(!frame.m_bPendingFind);

    // Opened again while it is the active window: the search runs all the same.
    view->Editor()->setCursorPosition(0, 0);
    frame.m_strPendingFind = "void Grow();";
    frame.m_bPendingFind = true;
    QVERIFY(frame.OpenDocumentFile(path));
    // The same view shows the selection, so opening the file again made no second window.
    QCOMPARE(view->Editor()->selectedText(), QString("void Grow();"));
    QVERIFY(!frame.m_bPendingFind);

    // Not there: nothing selected, the flag is cleared all the same.
    frame.m_strPendingFind = "class CCircle";
    frame.m_bPendingFind = true;
    view->Editor()->setCursorPosition(0, 0);
    frame.RunCommand(ID_FIND_PENDING_TEXT);
    // A failed search leaves nothing selected.
    QVERIFY(!view->Editor()->hasSelectedText());
    QVERIFY(!frame.m_bPendingFind);
}

void EditorCommandsTest::replaceAll_andFindNextKey() {
    MessageRecorder rec;
    AppFixture f;
    CEditCodeView* view = ActiveView(f);
    QsciScintilla* e = view->Editor();
    e->setText("int a; int b;\nint c;\n");
    f.Frame().RunCommand(ID_EDIT_REPLACE);
    // The find dialog may be a child of the view or of the frame, so both are searched.
    auto* dlg = view->findChild<CFindReplaceDlg*>();
    if (!dlg)
        dlg = f.Frame().findChild<CFindReplaceDlg*>();
    QVERIFY(dlg && dlg->IsReplace());
    dlg->FindEdit()->setText("int");
    dlg->ReplaceEdit()->setText("long");
    // ReplaceAll returns the number of replacements: three "int" over two lines.
    QCOMPARE(dlg->ReplaceAll(), 3);
    QCOMPARE(e->text(), QString("long a; long b;\nlong c;\n"));
    // All three replacements are undone together.
    f.Frame().RunCommand(ID_EDIT_UNDO);
    QCOMPARE(e->text(), QString("int a; int b;\nint c;\n"));
    dlg->close();

    // F3 repeats the last search from the caret, and says so when nothing is left.
    e->setCursorPosition(0, 0);
    QTest::keyClick(e, Qt::Key_F3);
    int line, index;
    e->getCursorPosition(&line, &index);
    QCOMPARE(QPoint(index, line), QPoint(3, 0));
    QTest::keyClick(e, Qt::Key_F3);
    QTest::keyClick(e, Qt::Key_F3);
    e->getCursorPosition(&line, &index);
    QCOMPARE(QPoint(index, line), QPoint(3, 1));
    QVERIFY(rec.texts.isEmpty());
    // No "int" is left after the caret, so a message names the string instead of the search
    // wrapping around.
    QTest::keyClick(e, Qt::Key_F3);
    QCOMPARE(rec.texts, QStringList({"Cannot find the string 'int'."}));
}

void EditorCommandsTest::positionPane_countsFromOne() {
    AppFixture f;
    CEditCodeView* view = ActiveView(f);
    // OnActivateView writes the pane for the caret at the start of the text.
    view->OnActivateView();
    QCOMPARE(f.Frame().StatusBar()->PaneText(MySECCustomStatusBar::kPositionPane),
             QString("Ln 1, Col 1"));
    view->Editor()->setText("ab\n\tcd\n");
    view->Editor()->setCursorPosition(1, 2); // after the tab and "c": display column 5
    // The tab's width counts toward the column, and the pane adds one to the display column.
    QCOMPARE(view->Controller().PositionText(), QString("Ln 2, Col 6"));
}

void EditorCommandsTest::editorKeys_takePrecedenceOverWindowKeys() {
    AppFixture f;
    f.Frame().show();
    QVERIFY(QTest::qWaitForWindowActive(&f.Frame()));
    auto* view =
        qobject_cast<CEditCodeView*>(f.Frame().MdiArea()->subWindowList().front()->widget());
    QVERIFY(view);
    view->Editor()->setFocus();
    QTRY_VERIFY(view->Editor()->hasFocus());
    view->Editor()->setText("one\ntwo\n");
    // Ctrl+A selects all in the editor (the window's New File is Ctrl+F, Find in the editor).
    QTest::keyClick(view->Editor(), Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(view->Editor()->selectedText(), QString("one\ntwo\n"));
    // Ctrl+Shift+M comments the selected lines; Ctrl+F2 and F2 set and find a bookmark.
    QTest::keyClick(view->Editor(), Qt::Key_M, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(view->Editor()->text(), QString("//one\n//two\n"));
    view->Editor()->setCursorPosition(1, 0);
    QTest::keyClick(view->Editor(), Qt::Key_F2, Qt::ControlModifier);
    view->Editor()->setCursorPosition(0, 0);
    QTest::keyClick(view->Editor(), Qt::Key_F2);
    int line, index;
    view->Editor()->getCursorPosition(&line, &index);
    QCOMPARE(line, 1);
    const int windows = int(f.Frame().MdiArea()->subWindowList().size());
    // If Ctrl+F opens a window titled Find, the timer closes it so the test does not wait on it.
    QTimer::singleShot(0, [] {
        if (QWidget* w = QApplication::activeWindow(); w && w->windowTitle() == "Find")
            w->close();
    });
    QTest::keyClick(view->Editor(), Qt::Key_F, Qt::ControlModifier);
    QCOMPARE(int(f.Frame().MdiArea()->subWindowList().size()), windows); // no New File
}

TOLVANE_GUI_SUITE(EditorCommandsTest);
#include "EditorCommandsTest.moc"
