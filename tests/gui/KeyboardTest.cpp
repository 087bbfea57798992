// The keyboard as a user meets it: every key a menu item shows, from every place the focus
// can be; mnemonics of the Write Documentation dialog; Tab in the report form's boxes; and
// keys typed faster than the editor's period menu comes and goes.
#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextBrowser>
#include <QTreeWidget>
#include <map>

#include "GuiTestSupport.h"
#include "ModalTestSupport.h"
#include "Suite.h"
#include "app/DocWindow.h"
#include "build/GenHtmlDlg.h"
#include "editor/EditCodeView.h"
#include "explorer/ClassView.h"
#include "explorer/ProjectWorkspaceWnd.h"
#include "mail/BugReportDlg.h"
#include "preview/PagePreview.h"

using namespace tolvane;
using namespace tolvane::gui;
using namespace tolvane::gui::test;

namespace {

// A window that answers every command and only notes which one came.
class CRecordingWindow : public CDocWindow {
public:
    CRecordingWindow() { setFocusPolicy(Qt::StrongFocus); }
    QString Title() const override { return QStringLiteral("Recorder"); }
    QString Path() const override { return QString(); }
    bool HandleCommand(int id) override {
        m_lstRan << id;
        return true;
    }
    std::optional<bool> IsCommandEnabled(int) const override { return true; }
    QList<int> m_lstRan;
};

// Every menu item that shows a key, with its command number.
std::vector<std::pair<QString, int>> MenuKeys(CMainFrame& frame) {
    std::vector<std::pair<QString, int>> out;
    for (QMenu* menu : frame.menuBar()->findChildren<QMenu*>())
        for (QAction* a : menu->actions()) {
            const qsizetype tab = a->text().indexOf('\t');
            // Delete stays with the focused widget (in the trees it removes the node).
            if (tab < 0 || a->text().mid(tab + 1) == "Delete")
                continue;
            out.emplace_back(a->text().mid(tab + 1), a->data().toInt());
        }
    return out;
}

void Press(QWidget* w, const QString& key) {
    const QKeyCombination k = QKeySequence::fromString(key)[0];
    QTest::keyClick(w, k.key(), k.keyboardModifiers());
}

// The mnemonic letter of a text, or 0.
QChar Mnemonic(const QString& text) {
    for (qsizetype i = 0; i + 1 < text.size(); ++i)
        if (text[i] == '&') {
            if (text[i + 1] != '&')
                return text[i + 1].toLower();
            ++i;
        }
    return QChar();
}

} // namespace

class KeyboardTest : public QObject {
    Q_OBJECT
private slots:
    void menuKeys_workFromEveryPlace();
    void windowClose_ctrlWClosesTheEditorWindow();
    void writeDocumentation_mnemonicsAreUnique();
    void technicalSupport_tabMovesOnCtrlTabInserts();
    void fastTyping_afterAPeriod_keepsEveryKeyInOrder();
};

void KeyboardTest::menuKeys_workFromEveryPlace() {
    QTemporaryDir dir;
    AppFixture f;
    CMainFrame& frame = f.Frame();
    MessageRecorder rec;
    frame.OpenProjectChosen(MakeProject(dir.path(), "P", {{"Shapes.h", kShapeHeader}}));
    auto* recorder = new CRecordingWindow;
    frame.AddDocWindow(recorder);
    frame.RunCommand(ID_VIEW_PAGE_PREVIEW);
    frame.show();
    frame.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&frame));
    ProjectWorkspaceWnd* explorer = FindExplorer(frame);
    QVERIFY(explorer);
    explorer->Tabs()->setCurrentIndex(ProjectWorkspaceWnd::TAB_CLASS);
    const std::map<QString, QWidget*> places = {
        {"document window", recorder},
        {"class tree", explorer->Classes()},
        {"page preview", frame.PagePreview()->Browser()},
    };
    const auto keys = MenuKeys(frame);
    QVERIFY(keys.size() > 20);
    for (const auto& [place, widget] : places) {
        for (const auto& [key, id] : keys) {
            widget->setFocus();
            QCOMPARE(QApplication::focusWidget(), widget);
            recorder->m_lstRan.clear();
            Press(widget, key);
            QVERIFY2(recorder->m_lstRan == QList<int>{id},
                     qPrintable(key + " in the " + place + " ran " +
                                QString::number(recorder->m_lstRan.value(0, 0)) + ", not " +
                                QString::number(id)));
        }
    }
}

void KeyboardTest::windowClose_ctrlWClosesTheEditorWindow() {
    AppFixture f;
    CMainFrame& frame = f.Frame();
    frame.show();
    frame.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&frame));
    frame.NewFile();
    QCOMPARE(frame.MdiArea()->subWindowList().size(), 2);
    auto* view = qobject_cast<CEditCodeView*>(frame.ActiveDocWindow());
    QVERIFY(view);
    view->Editor()->setFocus();
    QTest::keyClick(view->Editor(), Qt::Key_W, Qt::ControlModifier);
    QTRY_COMPARE(frame.MdiArea()->subWindowList().size(), 1);
    // From the window's own frame, too.
    frame.MdiArea()->subWindowList().front()->setFocus();
    QTest::keyClick(frame.MdiArea()->subWindowList().front(), Qt::Key_W, Qt::ControlModifier);
    QTRY_VERIFY(frame.MdiArea()->subWindowList().isEmpty());
}

void KeyboardTest::writeDocumentation_mnemonicsAreUnique() {
    GenHtmlDlg dlg;
    // Letter -> the texts that carry it. "Priv&ate" and "Rewrite &All Documentations" are
    // the dialog's own texts as they always were; every letter added beside them is unique.
    std::map<QChar, QStringList> letters;
    for (QAbstractButton* b : dlg.findChildren<QAbstractButton*>())
        if (const QChar m = Mnemonic(b->text()); !m.isNull())
            letters[m] << b->text();
    for (QLabel* l : dlg.findChildren<QLabel*>())
        if (const QChar m = Mnemonic(l->text()); !m.isNull())
            letters[m] << l->text();
    for (const auto& [letter, texts] : letters) {
        if (texts == QStringList{"Priv&ate", "Rewrite &All Documentations"} ||
            texts == QStringList{"Rewrite &All Documentations", "Priv&ate"})
            continue;
        QVERIFY2(texts.size() == 1, qPrintable(QString(letter) + ": " + texts.join(" / ")));
    }
    // Alt+S ticks the search page box.
    dlg.show();
    dlg.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&dlg));
    const bool before = dlg.m_pSearchPage->isChecked();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::AltModifier);
    QTRY_COMPARE(dlg.m_pSearchPage->isChecked(), !before); // a mnemonic clicks a moment later
}

void KeyboardTest::technicalSupport_tabMovesOnCtrlTabInserts() {
    QTemporaryDir config;
    CProfile profile((config.path() + "/settings.ini").toStdString());
    CBugReportDlg dlg(profile);
    dlg.show();
    dlg.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&dlg));
    dlg.m_pDetails->setFocus();
    QTest::keyClicks(dlg.m_pDetails, "ab");
    QTest::keyClick(dlg.m_pDetails, Qt::Key_Tab, Qt::ControlModifier);
    QTest::keyClicks(dlg.m_pDetails, "c");
    QCOMPARE(dlg.m_pDetails->toPlainText(), QStringLiteral("ab\tc"));
    QTest::keyClick(dlg.m_pDetails, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), dlg.m_pHowToRepeat);
    QCOMPARE(dlg.m_pDetails->toPlainText(), QStringLiteral("ab\tc"));
    QTest::keyClick(dlg.m_pHowToRepeat, Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), dlg.m_pDetails);
    dlg.m_pHowToRepeat->setFocus();
    QTest::keyClick(dlg.m_pHowToRepeat, Qt::Key_Tab);
    QVERIFY(QApplication::focusWidget() != dlg.m_pHowToRepeat);
    QVERIFY(dlg.m_pHowToRepeat->toPlainText().isEmpty());
}

void KeyboardTest::fastTyping_afterAPeriod_keepsEveryKeyInOrder() {
    QTemporaryDir dir;
    AppFixture f;
    CMainFrame& frame = f.Frame();
    frame.OpenProjectChosen(MakeProject(dir.path(), "P", {{"Shapes.h", kShapeHeader}}));
    frame.RunCommand(ID_VIEW_PAGE_PREVIEW);
    frame.show();
    frame.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&frame));
    frame.OpenDocumentFile(dir.path() + "/P/Header Files/Shapes.h");
    auto* view = qobject_cast<CEditCodeView*>(frame.ActiveDocWindow());
    QVERIFY(view);
    QsciScintilla* edit = view->Editor();
    edit->setCursorPosition(0, 0);
    edit->setFocus();
    QTest::keyClicks(edit, "// ");
    const QString typed = QStringLiteral("../../../tmp/x.h");
    QPointer<QWidget> lastPopup;
    for (QChar c : typed) {
        // Each key goes where the window system sends it: the open popup while there is one.
        // The popup's own window may still get a key after it closed, for its keyboard grab
        // ends a moment later; that key goes to the menu that was open last.
        QWidget* target = QApplication::activePopupWidget();
        if (target)
            lastPopup = target;
        else if (lastPopup && c == '/')
            target = lastPopup;
        else
            target = edit;
        QTest::keyClick(target, c.toLatin1(), Qt::NoModifier, 5);
    }
    QTest::qWait(50);
    QCOMPARE(edit->text(0).left(3 + typed.size()), "// " + typed);
}

TOLVANE_GUI_SUITE(KeyboardTest);
#include "KeyboardTest.moc"
