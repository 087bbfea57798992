// The Page Preview dock: it follows the editor's caret and the class trees, rebuilds in the
// background when a header is saved, navigates links inside itself, and is remembered.
#include <QAction>
#include <QProcess>
#include <QScrollBar>
#include <atomic>
#include <fcntl.h>
#include <future>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTextBlock>
#include <QTreeWidget>

#include "GuiTestSupport.h"
#include "Suite.h"
#include "editor/EditCodeView.h"
#include "explorer/ClassView.h"
#include "explorer/ProjectWorkspaceWnd.h"
#include "app/Desktop.h"
#include "app/StatusBar.h"
#include "preview/PagePreview.h"
#include "preview/PreviewLinks.h"
#include "project/DocumentationBuild.h"
#include "project/ProjectOptions.h"
#include "scanner/ClangScanner.h"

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
    // Declared first so it is destroyed last: the application in fx shuts down before the
    // temporary project tree is removed.
    QTemporaryDir dir;
    AppFixture fx;
    QString root;
    // Neither pointer is owned: both point into widgets of fx's main frame and are valid only
    // while fx lives.
    CPagePreview* preview = nullptr;
    CEditCodeView* view = nullptr;

    // The order matters: the documentation is built synchronously before the preview is switched
    // on, so every page the tests expect already exists. The window is exposed before the header
    // opens. A failing QVERIFY here only returns from the constructor and leaves view null.
    PreviewFixture() {
        const QString tlx = MakeProject(dir.path(), "P", {{"Shapes.h", kHeader}});
        fx.Frame().OpenProjectChosen(tlx);
        CSarnithApp& app = *fx.app;
        BuildDocumentation(app.WorkSpace(), app.Session().m_strProjectDir, BuildOptions(),
                           NoStatus(), NoProgress(), CancelToken());
        // The trailing slash lets tests compare paths by plain concatenation, such as root +
        // "CShape/CShape.htm".
        root = dir.path() + "/P/Output_Eng/Htmls/";
        preview = fx.Frame().PagePreview();
        fx.Frame().RunCommand(ID_VIEW_PAGE_PREVIEW);
        fx.Frame().show();
        QVERIFY(QTest::qWaitForWindowExposed(&fx.Frame()));
        fx.Frame().OpenDocumentFile(dir.path() + "/P/Header Files/Shapes.h");
        // Null when the active document window is not a code view; caret_showsTheClassOrMemberAtIt
        // checks this.
        view = qobject_cast<CEditCodeView*>(fx.Frame().ActiveDocWindow());
    }
    // Lines are zero-based. ShowPageAtCaret is called directly, so the test does not depend on any
    // caret signal reaching the preview.
    void CaretTo(int line) {
        view->Editor()->setCursorPosition(line, 2);
        preview->ShowPageAtCaret();
    }
    QString Shown() const { return preview->Browser()->toPlainText(); }
};

// Where in the page shown the first link to `target` is.
QPoint LinkTo(QTextBrowser* browser, const QString& target) {
    // Walks every text fragment of every block and picks the first anchor whose href ends with
    // target. endsWith also accepts a relative href such as "../CShape/CShape.htm". Returns (-1,
    // -1) when there is no match, which callers test with x() >= 0.
    for (QTextBlock b = browser->document()->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (f.charFormat().isAnchor() && f.charFormat().anchorHref().endsWith(target)) {
                QTextCursor c(browser->document());
                // Aims at the middle character so the click falls inside the anchor, not at its
                // edge. For example, a fragment at position 40 with length 6 puts the cursor at
                // 43.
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
    void clangScanner_eachSaveShowsItsTextAndKeepsTheOtherHeaders();
    void links_openInside_backAndForwardReturn();
    void links_goOnlyWhereTheyBelong_data();
    void links_goOnlyWhereTheyBelong();
    void pictures_onlyRegularFilesOfTheTreeAreRead();
    void anotherProject_clearsPageAndHistory();
    void newClass_firstSave_showsItsPageAfterTheBuild();
    void unreadableHeader_isNamedInTheStatusBar();
    void stuckBuild_doesNotHoldTheWindowAtClose();
    void clangParseThatDies_leavesTheProgramAndThePages_data();
    void clangParseThatDies_leavesTheProgramAndThePages();
    void screenshot();
};

// The preview starts hidden and unchecked. Toggling it and saving the bar state must make a second
// application on the same settings show it.
void PagePreviewTest::dock_offAtFirstStart_thenRemembered() {
    // Held by pointer so the first application can be destroyed before the second one starts.
    auto fx = std::make_unique<AppFixture>();
    CMainFrame& frame = fx->Frame();
    QVERIFY(frame.PagePreview()->isHidden());
    frame.UpdateCommandUI();
    QVERIFY(!frame.Action(ID_VIEW_PAGE_PREVIEW)->isChecked());
    QCOMPARE(frame.Action(ID_VIEW_PAGE_PREVIEW)->text(), QStringLiteral("Page Pre&view"));
    frame.RunCommand(ID_VIEW_PAGE_PREVIEW);
    QVERIFY(!frame.PagePreview()->isHidden());
    QVERIFY(frame.Action(ID_VIEW_PAGE_PREVIEW)->isChecked());
    // Writes the dock state while the first application still exists; the second start reads it
    // from there.
    frame.SaveBarState();
    // The next start, with the same settings file, opens it again.
    fx->app.reset();
    AppOptions o;
    // Without splash, tips, single-instance handling or showing, the second application starts
    // straight into its main frame.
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
    // Created before the caret moves, so the count covers exactly that move: one move must emit
    // PageShown once.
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
    // MatchRecursive searches the whole tree, and the class view must hold exactly one node of
    // each name.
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
    // The hierarchy may list CShape more than once, so only a non-empty result is required and the
    // first item is used.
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
    // Set up before Save so a Refreshed that arrives during the save is not missed.
    QSignalSpy refreshed(p.preview, &CPagePreview::Refreshed);
    QVERIFY(p.view->Save());
    // Refreshed comes from the background build, which can take seconds; the wait allows up to 60
    // seconds.
    QVERIFY(refreshed.wait(60000));
    QCOMPARE(p.preview->CurrentPage(), p.root + "CShape/Member Functions/Area.htm");
    QVERIFY2(p.Shown().contains("Area in square metres."), qPrintable(p.Shown()));
    QVERIFY(!p.Shown().contains("Area in square pixels."));
    // The build wrote the page the preview read.
    QVERIFY(
        ReadText(p.root + "CShape/Member Functions/Area.htm").contains("Area in square metres."));
    // After Refreshed the background builder must have finished, not still be running.
    QVERIFY(!p.preview->Builder().IsRunning());
}

void PagePreviewTest::clangScanner_eachSaveShowsItsTextAndKeepsTheOtherHeaders() {
    // The background builds of a clang project parse only the saved header after the first:
    // the struct of the header not saved (which only clang documents) keeps its page.
    PreviewFixture p;
    // The project file is rewritten on disk while the project stays open.
    const std::string tlx = (p.dir.path() + "/P/P.tlx").toStdString();
    // Points.h exists only on disk and is never opened in the editor; its struct is the page that
    // must survive the partial parses.
    WriteText(p.dir.path() + "/P/Header Files/Points.h", "struct SPoint\n{\n    int x;\n};\n");
    // Loads the current options, switches the scanner to clang and saves them, so the saves below
    // build with clang.
    CProjectOptions options = CProjectOptions::Load(tlx, nullptr);
    options.m_scanner.m_strScanner = CScannerChoice::kClang;
    QVERIFY(options.Save(tlx));
    QsciScintilla* edit = p.view->Editor();
    // Two rounds: the first save after the switch and a later one. Both must show the new text and
    // keep SPoint in the index.
    for (const char* area : {"square metres", "square feet"}) {
        const QString text = QStringLiteral("    // Area in %1.\n").arg(QLatin1String(area));
        edit->setSelection(4, 0, 4, int(edit->text(4).size()));
        edit->replaceSelectedText(text);
        QSignalSpy refreshed(p.preview, &CPagePreview::Refreshed);
        QVERIFY(p.view->Save());
        QVERIFY(refreshed.wait(60000));
        p.CaretTo(5);
        // trimmed() gives "// Area in square metres." and mid(3) drops the "// ", leaving "Area in
        // square metres."
        QVERIFY2(p.Shown().contains(text.trimmed().mid(3)), qPrintable(p.Shown()));
        QVERIFY(ReadText(p.root + "Index.htm").contains("SPoint"));
    }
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
    // The followed link can yield a path with ".." segments, such as root +
    // "CSquare/../CShape/CShape.htm". absoluteFilePath normalises it before comparing.
    QCOMPARE(QFileInfo(p.preview->CurrentPage()).absoluteFilePath(), shape);
    QVERIFY(p.Shown().contains("CShape"));
    QVERIFY(p.preview->BackAction()->isEnabled());
    p.preview->BackAction()->trigger();
    // History restores the exact path set by the caret, so no normalising is needed here.
    QCOMPARE(p.preview->CurrentPage(), square);
    QVERIFY(p.preview->ForwardAction()->isEnabled());
    p.preview->ForwardAction()->trigger();
    QCOMPARE(QFileInfo(p.preview->CurrentPage()).absoluteFilePath(), shape);
}

// A page of the tree holding one link of every kind a comment can put there.
struct LinksFixture : PreviewFixture {
    // A tree apart from the documentation, holding the file no link may bring into the preview.
    QTemporaryDir outside;
    QString pagePath;

    // Prepares one target of each kind: a file outside the tree, a fake image and help file inside
    // it, a fifo and a symlink both named like pages, and a folder named like a page. %1 is the
    // relative path from root out to secret.txt, %2 the absolute directory.
    LinksFixture() {
        WriteText(outside.path() + "/secret.txt", "secret");
        WriteText(root + "Image2/chart.jpg", "not really a picture");
        WriteText(root + "Help.chm", "help");
        ::mkfifo(QFile::encodeName(root + "pipe.htm").constData(), 0600);
        QFile::link(outside.path() + "/secret.txt", root + "link.htm");
        QDir().mkpath(root + "Folder.htm");
        pagePath = root + "Links.htm";
        WriteText(pagePath, QStringLiteral(
                                "<html><body><p>"
                                "<a href=\"CShape/CShape.htm#top\">page</a> "
                                "<a href=\"Image2/chart.jpg\">image</a> "
                                "<a href=\"Help.chm\">help</a> "
                                "<a href=\"%1\">relative-out</a> "
                                "<a href=\"file://%2/secret.txt\">absolute-out</a> "
                                "<a href=\"link.htm\">symlink-out</a> "
                                "<a href=\"pipe.htm\">fifo</a> "
                                "<a href=\"file:///dev/zero\">device</a> "
                                "<a href=\"Folder.htm\">folder</a> "
                                "<a href=\"Gone.htm\">missing</a> "
                                "<a href=\"javascript:alert(1)\">script</a> "
                                "<a href=\"http://example.org/x\">web</a> "
                                "<a href=\"https://example.org/y\">secure</a> "
                                "<a href=\"mailto:someone@example.org\">mail</a>"
                                "</p></body></html>")
                                .arg(QDir(root).relativeFilePath(outside.path() +
                                                                 "/secret.txt"),
                                     outside.path())
                                .toUtf8());
    }
    // The page again, then a click on the link whose text is `name`.
    void Click(const QString& name) {
        // Reloads the links page first, so every click starts from Links.htm whatever the last
        // click did.
        preview->ShowPage(pagePath);
        CPageBrowser* browser = preview->Browser();
        const QString text = browser->toPlainText();
        // Searches for "name " first so a name is matched as a whole link text. The last link,
        // "mail", has no trailing space, so lastIndexOf finds it instead.
        const qsizetype at = text.indexOf(name + ' ') >= 0 ? text.indexOf(name + ' ')
                                                            : text.lastIndexOf(name);
        QVERIFY2(at >= 0, qPrintable(name));
        QTextCursor c(browser->document());
        // One character into the link text puts the cursor rectangle over the anchor.
        c.setPosition(int(at) + 1);
        QTest::mouseClick(browser->viewport(), Qt::LeftButton, Qt::NoModifier,
                          browser->cursorRect(c).center());
    }
};

void PagePreviewTest::links_goOnlyWhereTheyBelong_data() {
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("shown");   // page shown after the click, relative to the root
    QTest::addColumn<QString>("desktop"); // address handed to the desktop
    QTest::addColumn<QString>("status");  // words of the status bar line
    QTest::newRow("page inside") << "page" << "CShape/CShape.htm" << "" << "";
    QTest::newRow("image inside") << "image" << "Links.htm" << "@Image2/chart.jpg" << "";
    QTest::newRow("help file inside") << "help" << "Links.htm" << "@Help.chm" << "";
    QTest::newRow("relative path out") << "relative-out" << "Links.htm" << ""
                                       << "outside this project's documentation";
    QTest::newRow("absolute path out") << "absolute-out" << "Links.htm" << ""
                                       << "outside this project's documentation";
    QTest::newRow("link pointing out") << "symlink-out" << "Links.htm" << ""
                                       << "outside this project's documentation";
    QTest::newRow("fifo") << "fifo" << "Links.htm" << "" << "is not a regular file";
    QTest::newRow("device") << "device" << "Links.htm" << ""
                            << "/dev/zero lies outside this project's documentation";
    QTest::newRow("folder") << "folder" << "Links.htm" << "" << "is not a regular file";
    QTest::newRow("missing") << "missing" << "Links.htm" << "" << "does not exist";
    QTest::newRow("javascript") << "script" << "Links.htm" << ""
                                << "\"javascript:\" is not an address the preview opens";
    QTest::newRow("http") << "web" << "Links.htm" << "http://example.org/x" << "";
    QTest::newRow("https") << "secure" << "Links.htm" << "https://example.org/y" << "";
    QTest::newRow("mailto") << "mail" << "Links.htm" << "mailto:someone@example.org" << "";
}

void PagePreviewTest::links_goOnlyWhereTheyBelong() {
    QFETCH(QString, link);
    QFETCH(QString, shown);
    QFETCH(QString, desktop);
    QFETCH(QString, status);
    LinksFixture p;
    QList<QUrl> opened;
    // Records every address handed to the desktop and reports success, so no real program is
    // started.
    SetDesktopOpener([&](const QUrl& url) {
        opened << url;
        return true;
    });
    // Cleared so a message left by opening the project cannot satisfy or spoil the status check.
    p.fx.Frame().SetStatusText(QString());
    p.Click(link);
    // Reset right after the click, since the recorder refers to opened, a local of this test.
    SetDesktopOpener(nullptr);
    QCOMPARE(QFileInfo(p.preview->CurrentPage()).absoluteFilePath(), p.root + shown);
    if (desktop.isEmpty()) {
        QVERIFY(opened.isEmpty());
    } else {
        QCOMPARE(opened.size(), 1);
        // For "@Help.chm" the expected address is QUrl::fromLocalFile(root +
        // "Help.chm").toString(), a file URL. http, https and mailto rows are compared as written.
        const QString expected = desktop.startsWith('@')
                                     ? QUrl::fromLocalFile(p.root + desktop.mid(1)).toString()
                                     : desktop;
        QCOMPARE(opened[0].toString(), expected);
    }
    const QString line =
        p.fx.Frame().StatusBar()->PaneText(MySECCustomStatusBar::kMessagePane);
    // An empty status column means no "Link not followed" line may appear. Otherwise the line must
    // start with it and contain the given words.
    if (status.isEmpty())
        QVERIFY2(!line.startsWith("Link not followed"), qPrintable(line));
    else
        QVERIFY2(line.startsWith("Link not followed: ") && line.contains(status),
                 qPrintable(line));
    // Nothing outside the tree got into the preview.
    QVERIFY(!p.Shown().contains("secret"));
}

void PagePreviewTest::pictures_onlyRegularFilesOfTheTreeAreRead() {
    PreviewFixture p;
    QTemporaryDir outside;
    // A fifo with a picture's name inside the tree; reading it would block, so ReadTreeFile must
    // refuse it.
    const QString fifo = p.root + "Image2/pipe.bmp";
    QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
    WriteText(p.root + "Pictures.htm",
              "<html><body><p>before</p><img src=\"/dev/zero\">"
              "<img src=\"../../../../../../../../../../etc/passwd\"><p>after</p></body></html>");
    p.preview->ShowPage(p.root + "Pictures.htm");
    // Reaching the text after both images shows the page rendered without reading the device or
    // the path that climbs out of the tree.
    QVERIFY(p.Shown().contains("after"));
    // The same rule, below the browser: what a page may read.
    const QString out = outside.path() + "/x.htm";
    WriteText(out, "outside");
    // Each refusal is one rule: the file lies outside root, is not a regular file, or is a
    // directory.
    QVERIFY(!ReadTreeFile(out, p.root, kMaxPreviewPage));
    QVERIFY(!ReadTreeFile(fifo, p.root, kMaxPreviewPage));
    QVERIFY(!ReadTreeFile(p.root + "Image2", p.root, kMaxPreviewPage));
    QVERIFY(ReadTreeFile(p.root + "Index.htm", p.root, kMaxPreviewPage));
    // The same Index.htm is refused when the size bound, 10 bytes, is smaller than the file.
    QVERIFY(!ReadTreeFile(p.root + "Index.htm", p.root, 10)); // larger than the bound
}

void PagePreviewTest::anotherProject_clearsPageAndHistory() {
    PreviewFixture p;
    // Two caret moves, from CSquare's page to CShape's, make one step of history so Back is
    // enabled.
    p.CaretTo(9);
    p.CaretTo(1);
    QVERIFY(p.preview->BackAction()->isEnabled());
    // A second project is created beside the first and opened in the same frame.
    const QString other = MakeProject(p.dir.path(), "Other", {{"Other.h", kShapeHeader}});
    p.fx.Frame().OpenProjectChosen(other);
    QCOMPARE(p.fx.app->Session().m_strProjectName, std::string("Other"));
    QVERIFY(p.preview->CurrentPage().isEmpty());
    QVERIFY(!p.preview->BackAction()->isEnabled());
    // What Write Documentation does when it ends: no page of the project before comes back.
    p.preview->Reload();
    QVERIFY(p.preview->CurrentPage().isEmpty());
    QVERIFY(!p.Shown().contains("CSquare"));
    // and the status bar no longer speaks of it.
    QCOMPARE(p.fx.Frame().StatusBar()->PaneText(MySECCustomStatusBar::kMessagePane),
             QStringLiteral("Ready"));
}

void PagePreviewTest::newClass_firstSave_showsItsPageAfterTheBuild() {
    PreviewFixture p;
    QsciScintilla* edit = p.view->Editor();
    // kHeader ends in a newline, so the editor has 14 lines and the last, index 13, is empty.
    edit->setCursorPosition(edit->lines() - 1, 0);
    // The five inserted lines take indexes 13 to 17, and the empty line moves to 18.
    edit->insertAt(QStringLiteral("class CCircle : public CShape\n{\npublic:\n    int Radius();\n};\n"),
                   edit->lines() - 1, 0);
    // The caret inside the new class, as typing leaves it.
    edit->setCursorPosition(edit->lines() - 3, 6);
    // No page exists yet for CCircle; the assertions after the build expect the preview to land on
    // Radius.htm once it is written.
    p.preview->ShowPageAtCaret();
    QSignalSpy refreshed(p.preview, &CPagePreview::Refreshed);
    QVERIFY(p.view->Save());
    QVERIFY(refreshed.wait(60000));
    QVERIFY(QFileInfo::exists(p.root + "CCircle/CCircle.htm"));
    QCOMPARE(p.preview->CurrentPage(), p.root + "CCircle/Member Functions/Radius.htm");
    QVERIFY2(p.Shown().contains("Radius"), qPrintable(p.Shown()));
}

void PagePreviewTest::unreadableHeader_isNamedInTheStatusBar() {
    PreviewFixture p;
    // A header that cannot be opened (also for a test run with every permission).
    QVERIFY(QFile::link(p.dir.path() + "/P/nowhere.h", p.dir.path() + "/P/Header Files/Lost.h"));
    QSignalSpy refreshed(p.preview, &CPagePreview::Refreshed);
    // Any change, so Save writes the header and starts a background build.
    p.view->Editor()->insertAt(QStringLiteral("// edited\n"), 0, 0);
    QVERIFY(p.view->Save());
    QVERIFY(refreshed.wait(60000));
    const QString line = p.fx.Frame().StatusBar()->PaneText(MySECCustomStatusBar::kMessagePane);
    QVERIFY2(line.contains("cannot read Lost.h (No such file or directory): its classes are left "
                           "out until it can be read"),
             qPrintable(line));
}

void PagePreviewTest::clangParseThatDies_leavesTheProgramAndThePages_data() {
    QTest::addColumn<bool>("crashingWorker");
    QTest::addColumn<QString>("note");
    // A macro of 65,536 terms: clang recurses once per term.
    QTest::newRow("deep macro header") << false << QString();
    QTest::newRow("parse that crashes") << true
                                        << "the clang parse stopped: clang crashed (Segmentation "
                                           "fault); the header is read as the textual scanner "
                                           "reads it";
}

void PagePreviewTest::clangParseThatDies_leavesTheProgramAndThePages() {
    QFETCH(bool, crashingWorker);
    QFETCH(QString, note);
    QTemporaryDir tools;
    // Puts back the variable's value as read at the start when the test ends, including after a
    // failed QVERIFY or a QSKIP.
    struct KeptWorker {
        QByteArray value = qgetenv("TOLVANE_CLANG_WORKER");
        ~KeptWorker() { qputenv("TOLVANE_CLANG_WORKER", value); }
    } kept;
    if (crashingWorker) {
        // A worker that answers the check and dies on its first parse, as clang on a header
        // it cannot survive.
        const QString worker = tools.path() + "/crashing-worker";
        // The script exits 0 when its first argument is --check. On any other call it sends
        // SIGSEGV to its own process ($$).
        WriteText(worker, "#!/bin/sh\n[ \"$1\" = --check ] && exit 0\nkill -SEGV $$\n");
        QFile::setPermissions(worker, QFile::ReadOwner | QFile::ExeOwner);
        qputenv("TOLVANE_CLANG_WORKER", worker.toUtf8());
    } else if (std::string why; !ClangScannerAvailable(&why)) {
        QSKIP(why.c_str());
    }
    PreviewFixture p;
    // Default options with only the scanner set to clang, saved over the open project's file.
    CProjectOptions options;
    options.m_scanner.m_strScanner = CScannerChoice::kClang;
    const std::string tlx = p.fx.app->Session().ProjectFilePath();
    QVERIFY(options.Save(tlx));
    p.CaretTo(5);
    QsciScintilla* edit = p.view->Editor();
    edit->setSelection(4, 0, 4, int(edit->text(4).size()));
    // With the loop below, "int v = A16 1;" expands to 1+1+...+ 1: 65,536 "1+" terms closed by the
    // final 1.
    std::string macro = "#define A0 1+\n";
    for (int i = 1; i <= 16; ++i)
        macro += "#define A" + std::to_string(i) + " A" + std::to_string(i - 1) + " A" +
                 std::to_string(i - 1) + "\n";
    edit->replaceSelectedText(QString::fromStdString(macro + "int v = A16 1;\n") +
                              QStringLiteral("    // Area in square metres.\n"));
    QSignalSpy refreshed(p.preview, &CPagePreview::Refreshed);
    QVERIFY(p.view->Save());
    // Twice the other tests' timeout, since the parse may fail and the header is then read again.
    QVERIFY(refreshed.wait(120000));
    // The program is here, the pages are written, the page shows the saved text, and a parse
    // that died is named.
    QVERIFY2(p.Shown().contains("Area in square metres."), qPrintable(p.Shown()));
    // The other class's page must still be written after the parse died.
    QVERIFY(ReadText(p.root + "CSquare/CSquare.htm").contains("CSquare"));
    const QString line = p.fx.Frame().StatusBar()->PaneText(MySECCustomStatusBar::kMessagePane);
    QVERIFY2(line.contains(note), qPrintable(line));
    QVERIFY(!p.preview->Builder().IsRunning());
}

void PagePreviewTest::stuckBuild_doesNotHoldTheWindowAtClose() {
    QTemporaryDir dir;
    const QString tlx = MakeProject(dir.path(), "P", {{"Shapes.h", kHeader}});
    CWorkSpaceObj ws;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    // Atomic because the scan sets them on the builder's thread while this thread reads them.
    std::atomic<bool> entered{false}, left{false};
    {
        // Lives only in this block, so its destructor runs while the scan is still blocked.
        CBackgroundBuild builder;
        // A scan that ignores cancelling, as a parse stuck on a file that never ends does.
        builder.Request(ws, dir.path().toStdString() + "/P/",
                        [&, released](CWorkSpaceObj&, Progress&, const CancelToken&,
                                      std::vector<std::string>&) {
                            entered = true;
                            // Bounded to 60 seconds so a failing test cannot hang forever.
                            released.wait_for(std::chrono::seconds(60));
                            left = true;
                        },
                        "stuck");
        // Leaves the block only once the scan has really started.
        QTRY_VERIFY_WITH_TIMEOUT(entered.load(), 20000);
    }
    // The owner is gone while the scan still waits: it was left, not waited for.
    QVERIFY(!left);
    // Lets the abandoned scan finish.
    release.set_value();
    QTRY_VERIFY_WITH_TIMEOUT(left.load(), 20000);
    // The build it belonged to lets go of the tree's gate once it ends.
    const auto gateFree = [] {
        // The gate counts as free when it can be locked at once; it is unlocked again straight
        // away so nothing stays held.
        if (!DocumentationBuildGate().try_lock())
            return false;
        DocumentationBuildGate().unlock();
        return true;
    };
    QTRY_VERIFY_WITH_TIMEOUT(gateFree(), 20000);
}

// The README's picture of the dock beside an editor on the sample project: `gui_tests
// PagePreviewTest screenshot` with TOLVANE_SCREENSHOT_DIR set (under Xvfb for real fonts).
void PagePreviewTest::screenshot() {
    const QString out = qEnvironmentVariable("TOLVANE_SCREENSHOT_DIR");
    // Runs only when asked for, since it needs the example project and writes outside the
    // temporary tree.
    if (out.isEmpty())
        QSKIP("TOLVANE_SCREENSHOT_DIR is not set");
    QTemporaryDir root;
    // Copies the example so the build writes its pages into a temporary tree, not the source tree.
    QVERIFY(QProcess::execute("cp", {"-r", QStringLiteral(TOLVANE_SOURCE_DIR "/examples/Shapes"),
                                     root.path()}) == 0);
    AppFixture f;
    CMainFrame& frame = f.Frame();
    frame.resize(1280, 760);
    frame.OpenProjectChosen(root.filePath("Shapes/Shapes.tlx"));
    BuildDocumentation(f.app->WorkSpace(), f.app->Session().m_strProjectDir, BuildOptions(),
                       NoStatus(), NoProgress(), CancelToken());
    frame.RunCommand(ID_VIEW_PAGE_PREVIEW);
    // Gives the dock 470 pixels beside the editor.
    frame.resizeDocks({frame.PagePreview()}, {470}, Qt::Horizontal);
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    frame.OpenDocumentFile(root.filePath("Shapes/Header Files/BasicShapes.h"));
    auto* view = qobject_cast<CEditCodeView*>(frame.ActiveDocWindow());
    QVERIFY(view);
    // The caret in a derived class, whose page shows its chain of bases as a chart.
    QsciScintilla* edit = view->Editor();
    int line = 0;
    // Finds the first line that starts with "class " and contains ':' and sets line three lines
    // below it. A class at index 20 gives 23, and the loop stops once line is non-zero. With no
    // such class, line stays 0.
    for (int l = 0; l < edit->lines() && !line; ++l)
        if (edit->text(l).startsWith("class ") && edit->text(l).contains(':'))
            line = l + 3;
    if (ProjectWorkspaceWnd* explorer = FindExplorer(frame))
        explorer->Tabs()->setCurrentIndex(ProjectWorkspaceWnd::TAB_CLASS);
    edit->setCursorPosition(line, 4);
    edit->setFocus();
    frame.PagePreview()->ShowPageAtCaret();
    // Gives the window 300 milliseconds to paint before it is grabbed.
    QTest::qWait(300);
    QVERIFY(frame.grab().save(out + "/preview.png"));
}

TOLVANE_GUI_SUITE(PagePreviewTest);
#include "PagePreviewTest.moc"
