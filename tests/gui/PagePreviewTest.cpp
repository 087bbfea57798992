// The Page Preview dock: it follows the editor's caret and the class trees, rebuilds in the
// background when a header is saved, navigates links inside itself, and is remembered.
#include <QAction>
#include <QProcess>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTextBlock>
#include <QTreeWidget>

#include "GuiTestSupport.h"
#include "Suite.h"
#include "editor/EditCodeView.h"
#include "explorer/ClassView.h"
#include "explorer/ProjectWorkspaceWnd.h"
#include "preview/PagePreview.h"
#include "project/DocumentationBuild.h"

using namespace tolvane;
using namespace tolvane::gui;
using namespace tolvane::gui::test;

namespace {

const char* kHeader = "// The base of every shape.\n"   // 0
                      "class CShape\n"                  // 1
                      "{\n"                             // 2
                      "public:\n"                       // 3
                      "    // Area in square pixels.\n" // 4
                      "    int Area();\n"               // 5
                      "    int m_nSides;\n"             // 6
                      "};\n"                            // 7
                      "class CSquare : public CShape\n" // 8
                      "{\n"                             // 9
                      "public:\n"                       // 10
                      "    void Grow();\n"              // 11
                      "};\n";                           // 12

// An open project with its documentation written, the preview on and the header in an editor.
struct PreviewFixture {
    QTemporaryDir dir;
    AppFixture fx;
    QString root;
    CPagePreview* preview = nullptr;
    CEditCodeView* view = nullptr;

    PreviewFixture() {
        const QString tlx = MakeProject(dir.path(), "P", {{"Shapes.h", kHeader}});
        fx.Frame().OpenProjectChosen(tlx);
        CSarnithApp& app = *fx.app;
        BuildDocumentation(app.WorkSpace(), app.Session().m_strProjectDir, BuildOptions(),
                           NoStatus(), NoProgress(), CancelToken());
        root = dir.path() + "/P/Output_Eng/Htmls/";
        preview = fx.Frame().PagePreview();
        fx.Frame().RunCommand(ID_VIEW_PAGE_PREVIEW);
        fx.Frame().show();
        QVERIFY(QTest::qWaitForWindowExposed(&fx.Frame()));
        fx.Frame().OpenDocumentFile(dir.path() + "/P/Header Files/Shapes.h");
        view = qobject_cast<CEditCodeView*>(fx.Frame().ActiveDocWindow());
    }
    void CaretTo(int line) {
        view->Editor()->setCursorPosition(line, 2);
        preview->ShowPageAtCaret();
    }
    QString Shown() const { return preview->Browser()->toPlainText(); }
};

// Where in the page shown the first link to `target` is.
QPoint LinkTo(QTextBrowser* browser, const QString& target) {
    for (QTextBlock b = browser->document()->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (f.charFormat().isAnchor() && f.charFormat().anchorHref().endsWith(target)) {
                QTextCursor c(browser->document());
                c.setPosition(f.position() + f.length() / 2);
                return browser->cursorRect(c).center();
            }
        }
    return QPoint(-1, -1);
}

} // namespace

class PagePreviewTest : public QObject {
    Q_OBJECT
private slots:
    void dock_offAtFirstStart_thenRemembered();
    void caret_showsTheClassOrMemberAtIt_data();
    void caret_showsTheClassOrMemberAtIt();
    void classTree_nodesShowTheirPages();
    void savingAChangedComment_showsTheNewTextAfterTheBackgroundBuild();
    void links_openInside_backAndForwardReturn();
    void screenshot();
};

void PagePreviewTest::dock_offAtFirstStart_thenRemembered() {
    auto fx = std::make_unique<AppFixture>();
    CMainFrame& frame = fx->Frame();
    QVERIFY(frame.PagePreview()->isHidden());
    frame.UpdateCommandUI();
    QVERIFY(!frame.Action(ID_VIEW_PAGE_PREVIEW)->isChecked());
    QCOMPARE(frame.Action(ID_VIEW_PAGE_PREVIEW)->text(), QStringLiteral("Page Pre&view"));
    frame.RunCommand(ID_VIEW_PAGE_PREVIEW);
    QVERIFY(!frame.PagePreview()->isHidden());
    QVERIFY(frame.Action(ID_VIEW_PAGE_PREVIEW)->isChecked());
    frame.SaveBarState();
    // The next start, with the same settings file, opens it again.
    fx->app.reset();
    AppOptions o;
    o.bSplash = o.bTips = o.bSingleInstance = o.bShow = false;
    CSarnithApp again(o);
    again.InitInstance({});
    QVERIFY(!again.MainFrame()->PagePreview()->isHidden());
}

void PagePreviewTest::caret_showsTheClassOrMemberAtIt_data() {
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("page");
    QTest::newRow("comment above the class") << 0 << "CShape/CShape.htm";
    QTest::newRow("class line") << 1 << "CShape/CShape.htm";
    QTest::newRow("class body") << 2 << "CShape/CShape.htm";
    QTest::newRow("access label") << 3 << "CShape/CShape.htm";
    QTest::newRow("member comment") << 4 << "CShape/Member Functions/Area.htm";
    QTest::newRow("member function") << 5 << "CShape/Member Functions/Area.htm";
    QTest::newRow("member variable") << 6 << "CShape/Member Vars/m_nSides.htm";
    QTest::newRow("second class body") << 9 << "CSquare/CSquare.htm";
    QTest::newRow("second class member") << 11 << "CSquare/Member Functions/Grow.htm";
}

void PagePreviewTest::caret_showsTheClassOrMemberAtIt() {
    QFETCH(int, line);
    QFETCH(QString, page);
    PreviewFixture p;
    QVERIFY(p.view);
    QSignalSpy shown(p.preview, &CPagePreview::PageShown);
    p.CaretTo(line);
    QCOMPARE(p.preview->CurrentPage(), p.root + page);
    QCOMPARE(shown.count(), 1);
    QVERIFY(!p.Shown().isEmpty());
}

void PagePreviewTest::classTree_nodesShowTheirPages() {
    PreviewFixture p;
    ProjectWorkspaceWnd* explorer = FindExplorer(p.fx.Frame());
    QVERIFY(explorer);
    ClassView* tree = explorer->Classes();
    const auto square = tree->findItems(QStringLiteral("CSquare"), Qt::MatchRecursive);
    QCOMPARE(square.size(), 1);
    tree->setCurrentItem(square[0]);
    QCOMPARE(p.preview->CurrentPage(), p.root + "CSquare/CSquare.htm");
    const auto sides = tree->findItems(QStringLiteral("m_nSides"), Qt::MatchRecursive);
    QCOMPARE(sides.size(), 1);
    tree->setCurrentItem(sides[0]);
    QCOMPARE(p.preview->CurrentPage(), p.root + "CShape/Member Vars/m_nSides.htm");
    QTreeWidget* hier = explorer->Hierarchy();
    const auto shape = hier->findItems(QStringLiteral("CShape"), Qt::MatchRecursive);
    QVERIFY(!shape.isEmpty());
    hier->setCurrentItem(shape[0]);
    QCOMPARE(p.preview->CurrentPage(), p.root + "CShape/CShape.htm");
}

void PagePreviewTest::savingAChangedComment_showsTheNewTextAfterTheBackgroundBuild() {
    PreviewFixture p;
    p.CaretTo(5);
    QVERIFY(p.Shown().contains("Area in square pixels."));
    QsciScintilla* edit = p.view->Editor();
    const int length = int(edit->text(4).size());
    edit->setSelection(4, 0, 4, length);
    edit->replaceSelectedText(QStringLiteral("    // Area in square metres.\n"));
    QSignalSpy refreshed(p.preview, &CPagePreview::Refreshed);
    QVERIFY(p.view->Save());
    QVERIFY(refreshed.wait(60000));
    QCOMPARE(p.preview->CurrentPage(), p.root + "CShape/Member Functions/Area.htm");
    QVERIFY2(p.Shown().contains("Area in square metres."), qPrintable(p.Shown()));
    QVERIFY(!p.Shown().contains("Area in square pixels."));
    // The build wrote the page the preview read.
    QVERIFY(
        ReadText(p.root + "CShape/Member Functions/Area.htm").contains("Area in square metres."));
    QVERIFY(!p.preview->Builder().IsRunning());
}

void PagePreviewTest::links_openInside_backAndForwardReturn() {
    PreviewFixture p;
    p.CaretTo(9);
    const QString square = p.root + "CSquare/CSquare.htm";
    QCOMPARE(p.preview->CurrentPage(), square);
    CPageBrowser* browser = p.preview->Browser();
    const QPoint at = LinkTo(browser, QStringLiteral("CShape.htm"));
    QVERIFY(at.x() >= 0);
    QTest::mouseClick(browser->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    const QString shape = p.root + "CShape/CShape.htm";
    QCOMPARE(QFileInfo(p.preview->CurrentPage()).absoluteFilePath(), shape);
    QVERIFY(p.Shown().contains("CShape"));
    QVERIFY(p.preview->BackAction()->isEnabled());
    p.preview->BackAction()->trigger();
    QCOMPARE(p.preview->CurrentPage(), square);
    QVERIFY(p.preview->ForwardAction()->isEnabled());
    p.preview->ForwardAction()->trigger();
    QCOMPARE(QFileInfo(p.preview->CurrentPage()).absoluteFilePath(), shape);
}

// The README's picture of the dock beside an editor on the sample project: `gui_tests
// PagePreviewTest screenshot` with TOLVANE_SCREENSHOT_DIR set (under Xvfb for real fonts).
void PagePreviewTest::screenshot() {
    const QString out = qEnvironmentVariable("TOLVANE_SCREENSHOT_DIR");
    if (out.isEmpty())
        QSKIP("TOLVANE_SCREENSHOT_DIR is not set");
    QTemporaryDir root;
    QVERIFY(QProcess::execute("cp", {"-r", QStringLiteral(TOLVANE_SOURCE_DIR "/examples/Shapes"),
                                     root.path()}) == 0);
    AppFixture f;
    CMainFrame& frame = f.Frame();
    frame.resize(1280, 760);
    frame.OpenProjectChosen(root.filePath("Shapes/Shapes.tlx"));
    BuildDocumentation(f.app->WorkSpace(), f.app->Session().m_strProjectDir, BuildOptions(),
                       NoStatus(), NoProgress(), CancelToken());
    frame.RunCommand(ID_VIEW_PAGE_PREVIEW);
    frame.resizeDocks({frame.PagePreview()}, {470}, Qt::Horizontal);
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    frame.OpenDocumentFile(root.filePath("Shapes/Header Files/BasicShapes.h"));
    auto* view = qobject_cast<CEditCodeView*>(frame.ActiveDocWindow());
    QVERIFY(view);
    // The caret in a derived class, whose page shows its chain of bases as a chart.
    QsciScintilla* edit = view->Editor();
    int line = 0;
    for (int l = 0; l < edit->lines() && !line; ++l)
        if (edit->text(l).startsWith("class ") && edit->text(l).contains(':'))
            line = l + 3;
    if (ProjectWorkspaceWnd* explorer = FindExplorer(frame))
        explorer->Tabs()->setCurrentIndex(ProjectWorkspaceWnd::TAB_CLASS);
    edit->setCursorPosition(line, 4);
    edit->setFocus();
    frame.PagePreview()->ShowPageAtCaret();
    QTest::qWait(300);
    QVERIFY(frame.grab().save(out + "/preview.png"));
}

TOLVANE_GUI_SUITE(PagePreviewTest);
#include "PagePreviewTest.moc"
