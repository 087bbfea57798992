// The four trees of the Project Explorer: what each shows after a project was opened, and
// what double-clicking or Enter on their nodes opens.
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QTabWidget>
#include <QTimer>

#include "ExplorerTestSupport.h"
#include "Suite.h"
#include "app/Desktop.h"
#include "app/DocWindow.h"
#include "app/StatusBar.h"
#include "app/WeightedTabWidget.h"
#include "editor/EditCodeView.h"
#include "viewer/ClassHirView.h"
#include "explorer/ClassView.h"
#include "explorer/DatabaseView.h"
#include "explorer/FileView.h"

using namespace tolvane;
using namespace tolvane::gui;
using namespace tolvane::gui::test;

namespace {

// Members of CWidget in all three access sections, plus two empty classes declared after it, so
// the sort order is visible.
const char* kMembersHeader = "class CWidget\n{\npublic:\n    int getX();\n    int GetY();\n"
                             "    int m_nA;\nprotected:\n    void Draw();\n    int m_nB;\n"
                             "private:\n    int m_nC;\n    void helper();\n};\n"
                             "class beta\n{\n};\nclass Alpha\n{\n};\n";

// Two bases, one class derived from both, and a class whose base CWnd is not declared in the
// project.
const char* kHierHeader = "class CBase1\n{\n};\nclass CBase2\n{\n};\n"
                          "class CBoth : public CBase1, public CBase2\n{\n};\n"
                          "class CView : public CWnd\n{\n};\n";

// May be nullptr when no document window is active.
CDocWindow* ActiveView(CMainFrame& frame) {
    return frame.ActiveDocWindow();
}

// Empty whenever the active window is not a code editor.
QString SelectedText(CMainFrame& frame) {
    auto* view = qobject_cast<CEditCodeView*>(frame.ActiveDocWindow());
    return view ? view->Editor()->selectedText() : QString();
}

} // namespace

class ExplorerTreesTest : public QObject {
    Q_OBJECT
private slots:
    void tabs_orderAndFirstActive();
    void fileTree_rootFoldersAndCaseBlindSort();
    void classTree_membersSortedTogetherWithAccessImages();
    void classTree_groupedByNamespaceAndFiltered();
    void hierTree_basesOutsideRootsAndCycles();
    void outputTree_fillRules_data();
    void outputTree_fillRules();
    void outputTree_rootTextFollowsLanguage();
    void refresh_runsNoEventsWhileFilling();
    void classTree_doubleClickOpensAtDeclaration();
    void hierTree_doubleClickOpensProjectClassesOnly();
    void fileTree_enterOpensOrReportsMissingFile();
    void outputTree_openPicturesAndPages();
    void headerDrag_includeLine();
};

void ExplorerTreesTest::tabs_orderAndFirstActive() {
    AppFixture f;
    ProjectWorkspaceWnd* wnd = Explorer(f.Frame());
    QVERIFY(wnd);
    QTabWidget* tabs = wnd->Tabs();
    QStringList captions;
    for (int i = 0; i < tabs->count(); ++i)
        captions << tabs->tabText(i);
    QCOMPARE(captions, QStringList({"Hier", "Class", "File", "Output"}));
    // At start the third tab, File, is current.
    QCOMPARE(tabs->currentIndex(), 2);
    // The active tab's label is the heavier one, also after a switch.
    auto* bar = qobject_cast<CWeightedTabBar*>(tabs->tabBar());
    QVERIFY(bar);
    QCOMPARE(bar->LabelFont(2).weight(), CWeightedTabBar::kActiveWeight);
    QCOMPARE(bar->LabelFont(0).weight(), CWeightedTabBar::kInactiveWeight);
    // Switching the current tab swaps the two weights.
    tabs->setCurrentIndex(0);
    QCOMPARE(bar->LabelFont(0).weight(), CWeightedTabBar::kActiveWeight);
    QCOMPARE(bar->LabelFont(2).weight(), CWeightedTabBar::kInactiveWeight);
    tabs->setCurrentIndex(2);
    // The widgets behind the tabs follow the same order as their captions.
    QCOMPARE(tabs->widget(0), static_cast<QWidget*>(wnd->Hierarchy()));
    QCOMPARE(tabs->widget(3), static_cast<QWidget*>(wnd->Output()));
    // Without a project the file tree still shows its root and the two empty folders.
    FileView* files = wnd->Files();
    QCOMPARE(files->topLevelItemCount(), 1);
    // The root text is the project name followed by " Files", as "Lib Files" shows below; with no
    // project the name part is empty, leaving the leading space.
    QCOMPARE(files->topLevelItem(0)->text(0), QStringLiteral(" Files"));
    QCOMPARE(Texts(files->topLevelItem(0)), QStringList({"Source Files", "Header Files"}));
    QCOMPARE(files->topLevelItem(0)->child(0)->childCount(), 0);
    // The other three trees stay empty until a project is open.
    QCOMPARE(wnd->Classes()->topLevelItemCount(), 0);
    QCOMPARE(wnd->Hierarchy()->topLevelItemCount(), 0);
    QCOMPARE(wnd->Output()->topLevelItemCount(), 0);
}

void ExplorerTreesTest::fileTree_rootFoldersAndCaseBlindSort() {
    QTemporaryDir root;
    // Names in mixed letter case, plus a file whose name begins with a dot.
    QString tlx = MakeProject(root.path(), "Lib",
                              {{"b.h", "class B {};\n"}, {"A.h", ""}, {"c.H", ""}, {".hid.h", ""}});
    QString dir = root.path() + "/Lib/";
    // Sources are written to the "Source Code" folder on disk, which the tree shows as "Source
    // Files".
    for (const char* name : {"zeta.cpp", "Alpha.cpp", "beta.CPP"})
        WriteText(dir + "Source Code/" + name, "");
    // An empty subfolder under the headers, which must not show up as a node.
    QDir().mkpath(dir + "Header Files/sub");
    AppFixture f;
    f.Frame().OpenProjectChosen(tlx);
    FileView* files = Explorer(f.Frame())->Files();
    QTreeWidgetItem* top = files->topLevelItem(0);
    QCOMPARE(top->text(0), QStringLiteral("Lib Files"));
    QCOMPARE(ItemImage(top), 4);
    QCOMPARE(ItemData(top), 1000);
    // The root is expanded and bold, while the source folder below is left collapsed.
    QVERIFY(top->isExpanded());
    QVERIFY(top->font(0).bold());
    QTreeWidgetItem* sources = Child(top, "Source Files");
    QTreeWidgetItem* headers = Child(top, "Header Files");
    QVERIFY(!sources->isExpanded());
    QCOMPARE(ItemData(headers), 1000);
    // Sorted by name ignoring letter case, whatever order the directory listing gives.
    QCOMPARE(Texts(sources), QStringList({"Alpha.cpp", "beta.CPP", "zeta.cpp"}));
    // Folders and hidden files are not listed.
    QCOMPARE(Texts(headers), QStringList({"A.h", "b.h", "c.H"}));
    QCOMPARE(ItemData(sources->child(0)), 2000);
    QCOMPARE(ItemData(headers->child(0)), 3000);
    QCOMPARE(ItemImage(headers->child(0)), 2);
}

void ExplorerTreesTest::classTree_membersSortedTogetherWithAccessImages() {
    QTemporaryDir root;
    QString tlx = MakeProject(root.path(), "Lib", {{"Widget.h", kMembersHeader}});
    AppFixture f;
    f.Frame().OpenProjectChosen(tlx);
    ClassView* classes = Explorer(f.Frame())->Classes();
    QTreeWidgetItem* top = classes->topLevelItem(0);
    QCOMPARE(top->text(0), QStringLiteral("Lib Classes"));
    QCOMPARE(ItemImage(top), 0);
    // Byte order would put CWidget before beta because capitals sort first; ignoring case gives
    // Alpha, beta, CWidget.
    QCOMPARE(Texts(top), QStringList({"Alpha", "beta", "CWidget"}));
    // Variables and functions interleave by name, without regard to case.
    QCOMPARE(TextsAndImages(Child(top, "CWidget")),
             QStringList({"Draw:5", "getX:4", "GetY:4", "helper:6", "m_nA:7", "m_nB:8", "m_nC:9"}));
    const auto* cls = ItemRecord<CFindItemObj>(Child(top, "CWidget"));
    QCOMPARE(cls->m_nKind, int(CFindItemObj::KIND_CLASS));
    QCOMPARE(cls->m_strHeaderFile, std::string("Widget.h"));
    const auto* fn = ItemRecord<CFindItemObj>(Node(classes, {"CWidget", "Draw"}));
    QCOMPARE(fn->m_nKind, int(CFindItemObj::KIND_FUNCTION));
    QCOMPARE(fn->m_strSourceFile, std::string("Widget.cpp"));
    QCOMPARE(ItemRecord<CFindItemObj>(Node(classes, {"CWidget", "m_nB"}))->m_nKind,
             int(CFindItemObj::KIND_VARIABLE));
    // One record per class and one per member: 3 classes and 7 CWidget members.
    QCOMPARE(int(classes->m_lstFindItems.size()), 3 + 7);
    // The status bar's progress is gone after the fill.
    QVERIFY(!f.Frame().StatusBar()->IsProgressShown());
}

// Records as the clang scanner leaves them: classes in namespaces, and what the headers
// declare outside classes.
void ExplorerTreesTest::classTree_groupedByNamespaceAndFiltered() {
    QTemporaryDir root;
    QString tlx = MakeProject(root.path(), "Lib", {{"Widget.h", kMembersHeader}});
    AppFixture f;
    f.Frame().OpenProjectChosen(tlx);
    // The workspace is edited in place, after the open, and only the Refresh further down rebuilds
    // the tree from it.
    CWorkSpaceObj& ws = f.app->WorkSpace();
    for (const auto& cls : ws.m_lstClasses)
        if (cls->m_strClassName == "CWidget")
            cls->m_strNamespace = "ui";
    CApiRecords& api = ws.m_apiRecords;
    // Appends a new record of the list's element type. The qualified name joins namespace and name
    // with "::" only when the namespace is non-empty: ("ui", "run") gives "ui::run", and ("",
    // "size_type") gives "size_type".
    auto add = [](auto& list, const char* ns, const char* name, const char* declaration) {
        list.push_back(std::make_unique<typename std::decay_t<decltype(list)>::value_type::element_type>());
        list.back()->m_strNamespace = ns;
        list.back()->m_strName = name;
        list.back()->m_strQualifiedName = std::string(ns) + (*ns ? "::" : "") + name;
        list.back()->m_strDeclaration = declaration;
        list.back()->m_strHeaderFile = "Widget.h";
    };
    add(api.m_lstNamespaces, "", "ui", "namespace ui");
    add(api.m_lstNamespaces, "ui", "detail", "namespace detail");
    api.m_lstNamespaces.back()->m_strQualifiedName = "ui::detail";
    add(api.m_lstFunctions, "ui", "run", "int run(int argc)");
    add(api.m_lstFunctions, "ui", "Quit", "void Quit()");
    add(api.m_lstEnums, "ui", "Colour", "enum class Colour");
    add(api.m_lstTypeAliases, "", "size_type", "using size_type = unsigned");
    add(api.m_lstMacros, "", "UI_VERSION", "#define UI_VERSION 3");
    ClassView* classes = Explorer(f.Frame())->Classes();
    classes->Refresh();

    QTreeWidgetItem* top = classes->topLevelItem(0);
    // Nested namespace ui::detail stands as its own top node, not under ui. Macros are gathered
    // under one "Macros" node, and CWidget no longer appears at this level.
    QCOMPARE(Texts(top), QStringList({"Alpha", "beta", "Macros", "size_type", "ui", "ui::detail"}));
    QCOMPARE(TextsAndImages(Child(top, "ui")),
             QStringList({"Colour:3", "CWidget:3", "Quit:4", "run:4"}));
    QCOMPARE(Texts(Child(top, "Macros")), QStringList({"UI_VERSION"}));
    // A function's find text is its whole declaration.
    QCOMPARE(ItemRecord<CFindItemObj>(Node(classes, {"ui", "run"}))->m_strFind,
             std::string("int run(int argc)"));
    QCOMPARE(ItemRecord<CFindItemObj>(Child(top, "ui"))->m_nKind,
             int(CFindItemObj::KIND_NAMESPACE));

    // The filter box above the tree: a match keeps the nodes above it and below it.
    auto* filter = Explorer(f.Frame())->findChild<QLineEdit*>(QStringLiteral("ClassFilter"));
    QVERIFY(filter);
    // "QUI" matches "Quit" ignoring case. ui itself does not match but stays because it sits above
    // the match; run, Colour and CWidget are hidden.
    QTest::keyClicks(filter, QStringLiteral("QUI"));
    auto shown = [](QTreeWidgetItem* node) {
        QStringList texts;
        for (int i = 0; i < node->childCount(); ++i)
            if (!node->child(i)->isHidden())
                texts << node->child(i)->text(0);
        return texts;
    };
    QCOMPARE(shown(top), QStringList({"ui"}));
    QCOMPARE(shown(Child(top, "ui")), QStringList({"Quit"}));
    // Typing "widget" matches CWidget, so ui stays as its parent.
    filter->setText(QStringLiteral("widget"));
    QCOMPARE(shown(top), QStringList({"ui"}));
    // Everything below a matching class stays.
    QCOMPARE(shown(Node(classes, {"ui", "CWidget"})).size(), 7);
    // The filter holds across a refresh, and an empty box shows everything again.
    classes->Refresh();
    QCOMPARE(shown(classes->topLevelItem(0)), QStringList({"ui"}));
    filter->clear();
    QCOMPARE(shown(classes->topLevelItem(0)),
             QStringList({"Alpha", "beta", "Macros", "size_type", "ui", "ui::detail"}));
}

void ExplorerTreesTest::hierTree_basesOutsideRootsAndCycles() {
    QTemporaryDir root;
    // Same-named classes of different headers: A (no base), A : B and B : A.
    QString tlx = MakeProject(root.path(), "Lib",
                              {{"Hier.h", kHierHeader},
                               {"a1.h", "class A\n{\n};\n"},
                               {"a2.h", "class A : public B\n{\n};\n"},
                               {"b.h", "class B : public A\n{\n};\n"}});
    AppFixture f;
    f.Frame().OpenProjectChosen(tlx);
    ClassViewStruct* hier = Explorer(f.Frame())->Hierarchy();
    QTreeWidgetItem* top = hier->topLevelItem(0);
    QCOMPARE(top->text(0), QStringLiteral("Lib Classes"));
    QCOMPARE(ItemData(top), 900);
    // Only classes without a project base stand at the top, plus the outside base CWnd. B is not
    // at the top because it derives from A, and CBoth appears under each of its bases.
    QCOMPARE(Texts(top), QStringList({"A", "CBase1", "CBase2", "CWnd"}));
    // A class with two project bases is below both; an outside base stands at the top.
    QCOMPARE(Texts(Child(top, "CBase1")), QStringList({"CBoth"}));
    QCOMPARE(Texts(Child(top, "CBase2")), QStringList({"CBoth"}));
    QCOMPARE(Texts(Child(top, "CWnd")), QStringList({"CView"}));
    // The outside base carries different item data from the project class below it.
    QCOMPARE(ItemData(Child(top, "CWnd")), 0);
    QCOMPARE(ItemData(Node(hier, {"CWnd", "CView"})), 1000);
    // The cycle: each shown once under the other, and the walk stops there.
    QTreeWidgetItem* b = Node(hier, {"A", "B"});
    QVERIFY(b);
    QCOMPARE(Texts(b), QStringList({"A"}));
    QCOMPARE(b->child(0)->childCount(), 0);
    QVERIFY(!f.Frame().StatusBar()->IsProgressShown());
}

// Each row lists files relative to the project folder, the path of texts from the root down, and
// the children expected there as "text:image".
void ExplorerTreesTest::outputTree_fillRules_data() {
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("path");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<bool>("foldersFirst");
    const QString H = "Output_Eng/Htmls/";
    // .htm and .html get different images, so only .htm counts as a page here.
    QTest::newRow("pages: .htm is a page, .html another file")
        << QStringList{H + "index.htm", H + "index.html"} << QStringList{"HTML Files"}
        << QStringList{"index.htm:3", "index.html:10"} << false;
    // Within guide, the files come first, then the Image2 folder; the top-level image2 folder
    // contributes nothing to this node.
    QTest::newRow("image2 skipped at the top, shown deeper")
        << QStringList{H + "image2/x.htm", H + "guide/Image2/y.gif", H + "guide/p.png",
                       H + "guide/readme.txt"}
        << QStringList{"HTML Files", "guide"} << QStringList{"p.png:9", "readme.txt:10", "Image2:4"}
        << false;
    // At the top of HTML Files only guide is listed; the image2 folder there is left out.
    QTest::newRow("top level of the documentation folder")
        << QStringList{H + "image2/x.htm", H + "guide/a.htm"} << QStringList{"HTML Files"}
        << QStringList{"guide:4"} << false;
    // Diagrams lists the contents of Image2 directly.
    QTest::newRow("diagrams") << QStringList{H + "Image2/CShape.jpg", H + "Image2/CShape.htm",
                                             H + "Image2/c.map"}
                              << QStringList{"Diagrams"}
                              << QStringList{"c.map:5", "CShape.htm:3", "CShape.jpg:9"} << false;
    // Files come before folders, and names compare with letters folded to one case. Folded to
    // capitals, "AB.HTM" precedes "A_B.HTM" because 'B' (0x42) is below '_' (0x5F), and "_PRIVATE"
    // ends up after every name that starts with a letter.
    QTest::newRow("class folders in name order, letter case ignored")
        << QStringList{H + "CZeta/z.htm", H + "_Private/p.htm", H + "cAlpha/a.htm",
                       H + "CBeta/b.htm", H + "Abc/c.htm",      H + "Index.htm",
                       H + "a_b.htm",     H + "ab.htm"}
        << QStringList{"HTML Files"}
        << QStringList{"ab.htm:3", "a_b.htm:3", "Index.htm:3", "Abc:4",
                       "cAlpha:4", "CBeta:4",   "CZeta:4",     "_Private:4"}
        << false;
    // An empty path stops at the root. Its two folder nodes come first, then the files in name
    // order; Widgets.log and noext do not appear among the expected children.
    QTest::newRow("help files of the language folder")
        << QStringList{"Output_Eng/Widgets.chm", "Output_Eng/Widgets.hhp", "Output_Eng/Widgets.hhc",
                       "Output_Eng/Widgets.hhk", "Output_Eng/Widgets.log", "Output_Eng/Start.htm",
                       "Output_Eng/logo.bmp",    "Output_Eng/noext"}
        << QStringList{}
        << QStringList{"HTML Files:4",  "Diagrams:4",    "logo.bmp:5",    "Start.htm:3",
                       "Widgets.chm:1", "Widgets.hhc:6", "Widgets.hhk:7", "Widgets.hhp:8"}
        << true;
}

void ExplorerTreesTest::outputTree_fillRules() {
    QFETCH(QStringList, files);
    QFETCH(QStringList, path);
    QFETCH(QStringList, expected);
    QFETCH(bool, foldersFirst);
    QTemporaryDir root;
    QString tlx = MakeProject(root.path(), "Widgets", {});
    for (const QString& file : files)
        WriteText(root.path() + "/Widgets/" + file, "x");
    AppFixture f;
    f.Frame().OpenProjectChosen(tlx);
    DatabaseView* out = Explorer(f.Frame())->Output();
    // With an empty path the loop in Node never runs, and the root itself is checked.
    QTreeWidgetItem* node = Node(out, path);
    QVERIFY(node);
    // Nodes keep the listing order, which is name order without regard to case whatever the
    // file system keeps; within a folder node the files come first, below the root the two
    // folder nodes do.
    Q_UNUSED(foldersFirst);
    QCOMPARE(TextsAndImages(node), expected);
    QVERIFY(!f.Frame().StatusBar()->IsProgressShown());
}

void ExplorerTreesTest::outputTree_rootTextFollowsLanguage() {
    QTemporaryDir root;
    QString tlx = MakeProject(root.path(), "Widgets", {});
    // Only the GB5 output folder holds a page, so the listing shows which folder the tree read.
    WriteText(root.path() + "/Widgets/Output_GB5/Htmls/gb5.htm", "x");
    AppFixture f;
    f.Frame().OpenProjectChosen(tlx);
    DatabaseView* out = Explorer(f.Frame())->Output();
    const struct {
        int language;
        const char* text;
    } cases[] = {{LANGUAGE_ENG, "Widgets Output_Eng"},
                 {LANGUAGE_GB5, "Widgets Output_GB5"},
                 {LANGUAGE_CHS, "Widgets Output_Chs"},
                 {4711, "Widgets Output_Chs"}};
    // Each case sets the language, rebuilds the tree, and checks the root text, which is the
    // project name followed by the output folder's name. The last case expects the same text as
    // LANGUAGE_CHS.
    for (const auto& c : cases) {
        f.app->WorkSpace().m_nLanguage = c.language;
        out->Refresh();
        QCOMPARE(out->topLevelItem(0)->text(0), QString::fromLatin1(c.text));
        QCOMPARE(ItemImage(out->topLevelItem(0)), 0);
    }
    // Switching to GB5 makes HTML Files point at Output_GB5/Htmls/, with a trailing slash.
    f.app->WorkSpace().m_nLanguage = LANGUAGE_GB5;
    out->Refresh();
    QCOMPARE(Texts(Node(out, {"HTML Files"})), QStringList({"gb5.htm"}));
    const auto* r = ItemRecord<CItemFileObj>(Node(out, {"HTML Files"}));
    QVERIFY(r->m_bFolder);
    QCOMPARE(QString::fromStdString(r->m_strPath), root.path() + "/Widgets/Output_GB5/Htmls/");
    // The Diagrams node is expected to carry no file record.
    QVERIFY(!ItemRecord<CItemFileObj>(Node(out, {"Diagrams"})));
    // Closing the project empties it.
    f.Frame().RunCommand(ID_FILE_CLOSE_PROJECT);
    QCOMPARE(out->topLevelItemCount(), 0);
}

void ExplorerTreesTest::refresh_runsNoEventsWhileFilling() {
    QTemporaryDir root;
    QString tlx = MakeProject(root.path(), "Lib", {{"Shape.h", kShapeHeader}});
    WriteText(root.path() + "/Lib/Output_Eng/Htmls/CShape/a.htm", "x");
    AppFixture f;
    MySECCustomStatusBar* bar = f.Frame().StatusBar();
    // The fills run no events while their progress is up (a timer, or a deletion, could
    // reach the very tree being filled): a timer that looks then sees nothing.
    QStringList seen;
    // A zero-interval timer fires whenever the event loop gets a turn. It records each distinct
    // progress label seen while the progress is up, so it can only fire if a fill processes
    // events.
    QTimer spy;
    spy.setInterval(0);
    connect(&spy, &QTimer::timeout, this, [&] {
        if (bar->IsProgressShown() &&
            (seen.isEmpty() || seen.last() != bar->ProgressLabel()->text()))
            seen << bar->ProgressLabel()->text();
    });
    spy.start();
    // Opening fills all the trees; if no events run during the fills, the timer never sees a
    // label.
    f.Frame().OpenProjectChosen(tlx);
    spy.stop();
    // On failure, the message lists the labels the timer caught.
    QVERIFY2(seen.isEmpty(), qPrintable(seen.join(", ")));
    QVERIFY(!bar->IsProgressShown());
}

void ExplorerTreesTest::classTree_doubleClickOpensAtDeclaration() {
    QTemporaryDir root;
    QString tlx = MakeProject(root.path(), "Lib", {{"Shape.h", kShapeHeader}});
    AppFixture f;
    CMainFrame& frame = f.Frame();
    frame.OpenProjectChosen(tlx);
    ClassView* classes = Explorer(frame)->Classes();
    QString dir = root.path() + "/Lib/";

    // Without Shape.cpp the function opens in its header, at its declaration.
    emit classes->itemDoubleClicked(Node(classes, {"CShape", "Area"}), 0);
    QCOMPARE(ActiveView(frame)->Path(), dir + "Header Files/Shape.h");
    QCOMPARE(SelectedText(frame), QStringLiteral("int Area();"));
    // No find is left pending once the open has completed.
    QVERIFY(!frame.m_bPendingFind);

    // With the source present: the definition "::Area(" in Shape.cpp.
    WriteText(dir + "Source Code/Shape.cpp", "#include \"Shape.h\"\nint CShape::Area()\n{\n}\n");
    classes->setCurrentItem(Node(classes, {"CShape", "Area"}));
    // Enter on the current item takes the same path as a double-click.
    QTest::keyClick(classes, Qt::Key_Return);
    QCOMPARE(ActiveView(frame)->Path(), dir + "Source Code/Shape.cpp");
    QCOMPARE(SelectedText(frame), QStringLiteral("::Area("));

    // A variable opens its header at the declaration.
    emit classes->itemDoubleClicked(Node(classes, {"CShape", "m_nSides"}), 0);
    QCOMPARE(ActiveView(frame)->Path(), dir + "Header Files/Shape.h");
    QCOMPARE(SelectedText(frame), QStringLiteral("int m_nSides;"));

    // A missing header does nothing and says nothing.
    MessageRecorder rec;
    QFile::remove(dir + "Header Files/Shape.h");
    // Counted before closing, to show that windows really were open and then all closed.
    const int windows = static_cast<int>(frame.MdiArea()->subWindowList().size());
    frame.CloseAllDocuments();
    emit classes->itemDoubleClicked(Node(classes, {"CSquare"}), 0);
    // The missing header opened no window and, as checked next, showed no message.
    QCOMPARE(frame.MdiArea()->subWindowList().size(), 0);
    QVERIFY(windows > 0);
    QVERIFY(rec.texts.isEmpty());
}

void ExplorerTreesTest::hierTree_doubleClickOpensProjectClassesOnly() {
    QTemporaryDir root;
    QString tlx = MakeProject(root.path(), "Lib", {{"Hier.h", kHierHeader}});
    AppFixture f;
    CMainFrame& frame = f.Frame();
    frame.OpenProjectChosen(tlx);
    ClassViewStruct* hier = Explorer(frame)->Hierarchy();
    // CWnd is not a project class, so nothing opens.
    emit hier->itemDoubleClicked(Node(hier, {"CWnd"}), 0);
    QCOMPARE(frame.MdiArea()->subWindowList().size(), 0);
    emit hier->itemDoubleClicked(Node(hier, {"CWnd", "CView"}), 0);
    QCOMPARE(ActiveView(frame)->Path(), root.path() + "/Lib/Header Files/Hier.h");
    QCOMPARE(SelectedText(frame), QStringLiteral("class CView : public CWnd"));
}

void ExplorerTreesTest::fileTree_enterOpensOrReportsMissingFile() {
    QTemporaryDir root;
    QString tlx = MakeProject(root.path(), "Lib", {{"Shape.h", kShapeHeader}, {"Gone.h", ""}});
    WriteText(root.path() + "/Lib/Source Code/Shape.cpp", "int x;\n");
    // The recorder is created before the fixture, so it is in place from the start.
    MessageRecorder rec;
    AppFixture f;
    CMainFrame& frame = f.Frame();
    frame.OpenProjectChosen(tlx);
    FileView* files = Explorer(frame)->Files();
    files->setCurrentItem(Node(files, {"Source Files", "Shape.cpp"}));
    QTest::keyClick(files, Qt::Key_Return);
    QCOMPARE(ActiveView(frame)->Path(), root.path() + "/Lib/Source Code/Shape.cpp");

    // Removed after the tree was filled, so the node is still there while the file is gone.
    QFile::remove(root.path() + "/Lib/Header Files/Gone.h");
    emit files->itemDoubleClicked(Node(files, {"Header Files", "Gone.h"}), 0);
    QCOMPARE(rec.texts, QStringList({"The file selected doesn't exist.Please check."}));
    // The 0xF0 mask keeps only the icon bits of the message-box type.
    QCOMPARE(rec.types.front() & 0xF0u, unsigned(MB_ICONINFORMATION));
    // Folder nodes open nothing.
    emit files->itemDoubleClicked(Node(files, {"Header Files"}), 0);
    // The one window left is Shape.cpp; the folder double-click added none.
    QCOMPARE(frame.MdiArea()->subWindowList().size(), 1);
}

void ExplorerTreesTest::outputTree_openPicturesAndPages() {
    QTemporaryDir root;
    QString tlx = MakeProject(root.path(), "Widgets", {});
    const QString H = root.path() + "/Widgets/Output_Eng/Htmls/";
    WriteText(H + "index.htm", "<html></html>");
    WriteText(H + "Image2/CShape.gif", "GIF89a");
    WriteText(H + "Image2/CShape.png", "png");
    QList<QUrl> opened;
    // Records each requested URL and reports success, so nothing is really launched.
    SetDesktopOpener([&opened](const QUrl& url) {
        opened << url;
        return true;
    });
    MessageRecorder rec;
    AppFixture f;
    CMainFrame& frame = f.Frame();
    frame.OpenProjectChosen(tlx);
    DatabaseView* out = Explorer(frame)->Output();

    // A page goes to the desktop; a picture opens in the picture viewer; PNG is no picture
    // extension of the tree, so it goes to the desktop too.
    out->setCurrentItem(Node(out, {"HTML Files", "index.htm"}));
    QTest::keyClick(out, Qt::Key_Return);
    // The picture opens inside the app in the picture viewer, so it never reaches the opener.
    emit out->itemDoubleClicked(Node(out, {"Diagrams", "CShape.gif"}), 0);
    auto* viewer = qobject_cast<CClassHirView*>(frame.ActiveDocWindow());
    QVERIFY(viewer);
    QCOMPARE(QFileInfo(viewer->Path()).absoluteFilePath(),
             QFileInfo(H + "Image2/CShape.gif").absoluteFilePath());
    emit out->itemDoubleClicked(Node(out, {"Diagrams", "CShape.png"}), 0);
    QCOMPARE(opened, QList<QUrl>({QUrl::fromLocalFile(H + "index.htm"),
                                  QUrl::fromLocalFile(H + "Image2/CShape.png")}));

    // A picture gone from the disk: message 243. Folder nodes open nothing.
    QFile::remove(H + "Image2/CShape.gif");
    emit out->itemDoubleClicked(Node(out, {"Diagrams", "CShape.gif"}), 0);
    emit out->itemDoubleClicked(Node(out, {"HTML Files"}), 0);
    QCOMPARE(rec.texts, QStringList({"The file selected doesn't exist.Please check."}));
    // Still two: neither the missing picture nor the folder reached the opener.
    QCOMPARE(opened.size(), 2);
    // Cleared so that later tests get the default opener back.
    SetDesktopOpener(nullptr);
}

void ExplorerTreesTest::headerDrag_includeLine() {
    // The header name keeps its letter case and is wrapped in a tab and CRLF on both sides.
    QCOMPARE(IncludeDragText("Shape.H"), QStringLiteral("\t\r\n#include \"Shape.H\"\t\r\n"));
}

TOLVANE_GUI_SUITE(ExplorerTreesTest);
#include "ExplorerTreesTest.moc"
