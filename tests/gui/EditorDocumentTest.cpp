// The source editor's documents: the configuration chosen by extension, encodings and line
// ends kept byte for byte, Save As, the watch on the file and the reload, New Window, and
// print pagination with bookmarks as page breaks.
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QSignalSpy>
#include <QTimer>
#include <Qsci/qscilexer.h>
#include <Qsci/qscilexerhtml.h>
#include <Qsci/qsciprinter.h>

#include "GuiTestSupport.h"
#include "Suite.h"
#include "app/Desktop.h"
#include "app/StatusBar.h"
#include "editor/EditCodeDoc.h"
#include "editor/EditCodeView.h"
#include "editor/EditPrint.h"
#include "editor/GWExtController.h"
#include "editor/LanguageConfig.h"
#include "platform/Codes.h"

using namespace tolvane;
using namespace tolvane::gui;
using namespace tolvane::gui::test;

namespace {

// Opens the file through the main frame and returns the active document window as an editor view;
// the result is null when opening fails or the active window is not a CEditCodeView, so every
// caller checks it with QVERIFY before use.
CEditCodeView* OpenView(AppFixture& f, const QString& path) {
    if (!f.Frame().OpenDocumentFile(path))
        return nullptr;
    return qobject_cast<CEditCodeView*>(f.Frame().ActiveDocWindow());
}

// Returns the whole buffer, which the tests compare against what was written to disk or reloaded
// from it.
QString EditorText(CEditCodeView* view) {
    return view->Editor()->text();
}

// Resets the static save-dialog hook when the test returns, including the early return of a failed
// QVERIFY or QCOMPARE, so a hook that captures a test's locals does not stay installed for later
// tests.
struct SaveHookGuard {
    ~SaveHookGuard() { CEditCodeDoc::SetSaveDialogHook(nullptr); }
};

} // namespace

// Qt Test runs each private slot as a test; a slot ending in _data fills the rows that QFETCH
// reads in the slot of the same name without that suffix.
class EditorDocumentTest : public QObject {
    Q_OBJECT
private slots:
    void configuration_byExtension_data();
    void configuration_byExtension();
    void configurations_layerUserChanges();
    void encodings_roundTripByteForByte_data();
    void encodings_roundTripByteForByte();
    void crlfFile_keepsLineEndsForNewLines();
    void saveAs_asksAndSwitchesConfiguration();
    void saveFailure_leavesNoFileAndReports();
    void changeOnDisk_reloadsOnActivationAndKeepsEditsInBak();
    void deletedFile_reportedOnceAndNoLongerWatched();
    void newWindow_sharesTheDocument();
    void htmlKeywords_colouredOnlyInsideTags();
    void print_bookmarkStartsNewPage_data();
    void print_bookmarkStartsNewPage();
    void printPreview_showsPages();
    void print_throughTheDialogOrNotAtAll();
};

// Each row pairs a file name with the expected configuration name and lexer language; the a.H and
// a.HTM rows show that the extension is matched without regard to case, and an unknown or missing
// extension falls back to Default with no lexer.
void EditorDocumentTest::configuration_byExtension_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("config");
    QTest::addColumn<QString>("lexer"); // the component lexer's language, empty for none
    QTest::newRow("cpp") << "a.cpp"
                         << "C"
                         << "C++";
    QTest::newRow("upper-case H") << "a.H"
                                  << "C"
                                  << "C++";
    QTest::newRow("HTM folded") << "a.HTM"
                                << "HTML"
                                << "HTML";
    QTest::newRow("unknown") << "a.xyz"
                             << "Default"
                             << "";
    QTest::newRow("no extension") << "README"
                                  << "Default"
                                  << "";
    QTest::newRow("idl") << "a.idl"
                         << "IDL"
                         << "IDL";
    QTest::newRow("odl") << "a.odl"
                         << "IDL"
                         << "IDL";
    QTest::newRow("java") << "a.java"
                          << "JScript"
                          << "JavaScript";
    QTest::newRow("frm") << "a.frm"
                         << "VBScript"
                         << "VBScript";
}

// Writes one line under the row's file name, opens it, and checks both the document's
// configuration and the editor's lexer.
void EditorDocumentTest::configuration_byExtension() {
    QFETCH(QString, file);
    QFETCH(QString, config);
    QFETCH(QString, lexer);
    QTemporaryDir dir;
    AppFixture f;
    WriteText(dir.path() + "/" + file, "int x;\n");
    CEditCodeView* view = OpenView(f, dir.path() + "/" + file);
    QVERIFY(view);
    QCOMPARE(view->Document().ConfigName(), config);
    QsciLexer* l = view->Editor()->lexer();
    // A view without a lexer compares as an empty string, which is what the empty lexer column
    // expects.
    QCOMPARE(l ? QString::fromLatin1(l->language()) : QString(), lexer);
}

// Copies the shipped configuration folder into a temporary directory, so that the writes below
// never touch the source tree.
void EditorDocumentTest::configurations_layerUserChanges() {
    QTemporaryDir dir;
    AppFixture f;
    const QString folder = dir.path() + "/Pelsys";
    QDir().mkpath(folder);
    for (const QString& name :
         QDir(QString(TOLVANE_SOURCE_DIR) + "/res/Pelsys").entryList(QDir::Files))
        QVERIFY(
            QFile::copy(QString(TOLVANE_SOURCE_DIR) + "/res/Pelsys/" + name, folder + "/" + name));
    // The registry is a process-wide instance, so this registration outlives the test; the last
    // line registers the normal data folder again to restore it.
    CLanguageRegistry& reg = CLanguageRegistry::Instance();
    reg.Register(folder, &f.app->Profile());
    QCOMPARE(reg.Find("C").Colour("Keyword"), QColor("#0000ff"));

    // "C" keeps the change in the settings; the file stays as it was.
    const QByteArray cFile = ReadText(folder + "/DevStudio.ini");
    QVERIFY(reg.SetValue("C", "Colors.Keyword", "#ff0000"));
    QVERIFY(reg.SetValue("C", "Font.Size", "12"));
    QCOMPARE(ReadText(folder + "/DevStudio.ini"), cFile);
    // "IDL" writes into its own file.
    QVERIFY(reg.SetValue("IDL", "Colors.Comment", "#00ff00"));
    QVERIFY(ReadText(folder + "/idl.ini").contains("Comment=#00ff00"));

    // Registering the same folder again re-reads files and profile: C takes Keyword and font size
    // from the settings but keeps the file's Comment colour, while IDL takes its colour from its
    // own file.
    reg.Register(folder, &f.app->Profile()); // the next start
    QCOMPARE(reg.Find("C").Colour("Keyword"), QColor("#ff0000"));
    QCOMPARE(reg.Find("C").nFontSize, 12);
    QCOMPARE(reg.Find("C").Colour("Comment"), QColor("#008000"));
    QCOMPARE(reg.Find("IDL").Colour("Comment"), QColor("#00ff00"));

    // The built-in configuration has no file behind it, so strReadFrom is empty; its keyword
    // count, seven colours and size 10 come from the resource alone.
    const CLanguageConfig& builtIn = reg.Find("C from Custom Resource");
    QCOMPARE(builtIn.strKeywords.split(' ').size(), 79);
    QCOMPARE(int(builtIn.mapColours.size()), 7);
    QCOMPARE(builtIn.nFontSize, 10);
    QVERIFY(builtIn.strReadFrom.isEmpty());
    // An unknown name resolves to the Default configuration rather than failing.
    QCOMPARE(reg.Find("no such").strName, QString("Default"));
    reg.Register(DataFile("Pelsys"), &f.app->Profile());
}

// Each row gives bytes that are written verbatim and a piece expected in the decoded text; a
// language of 0 opens no project. The rows that do not decode, hold a NUL or a lone CR must still
// come back unchanged after a save.
void EditorDocumentTest::encodings_roundTripByteForByte_data() {
    QTest::addColumn<int>("language"); // 0: no project
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("shown"); // a piece of the decoded text
    QTest::newRow("GB2312 header, CRLF")
        << int(LANGUAGE_CHS) << QByteArray("class CA // \xD6\xD0\xCE\xC4\r\n{\r\n};\r\n")
        << QString::fromUtf8("// 中文");
    QTest::newRow("Big5 header") << int(LANGUAGE_GB5)
                                 << QByteArray("class CB // \xA4\xA4\xA4\xE5\n{\n};\n")
                                 << QString::fromUtf8("// 中文");
    QTest::newRow("GBK bytes that do not decode")
        << int(LANGUAGE_CHS) << QByteArray("a\x81 b\xFF\n\x81") << QString("a");
    QTest::newRow("CP1252 with undefined bytes, no project")
        << 0 << QByteArray("caf\xE9 \x81\x8D\r\n") << QString::fromUtf8("café");
    QTest::newRow("UTF-8, English project")
        << int(LANGUAGE_ENG) << QByteArray("caf\xC3\xA9\n") << QString::fromUtf8("café");
    QTest::newRow("NUL byte and lone CR") << 0 << QByteArray("a\0b\rc", 5) << QString("a");
}

void EditorDocumentTest::encodings_roundTripByteForByte() {
    QFETCH(int, language);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, shown);
    QTemporaryDir dir;
    AppFixture f;
    // Only a nonzero language opens a project; the rows expect decoding to follow that project's
    // language.
    if (language) {
        QString tlx = MakeProject(dir.path(), "Lib", {}, {}, language);
        QVERIFY(f.Frame().OpenDocumentFile(tlx));
        QVERIFY(f.app->IsProjectOpen());
    }
    const QString path = dir.path() + "/h.h";
    WriteText(path, bytes);
    CEditCodeView* view = OpenView(f, path);
    QVERIFY(view);
    // On failure QVERIFY2 prints the decoded text, showing what the decoding produced.
    QVERIFY2(EditorText(view).contains(shown), qPrintable(EditorText(view)));
    // Saving without an edit must write exactly the bytes that were read, even where decoding
    // could not represent some of them.
    QVERIFY(view->Document().DoSave(path));
    QCOMPARE(ReadText(path), bytes);
}

// The file uses CRLF, so a line added with Return must also end in CRLF rather than a bare LF.
void EditorDocumentTest::crlfFile_keepsLineEndsForNewLines() {
    QTemporaryDir dir;
    AppFixture f;
    const QString path = dir.path() + "/w.cpp";
    WriteText(path, "int a;\r\nint b;\r\n");
    CEditCodeView* view = OpenView(f, path);
    QVERIFY(view);
    view->Editor()->setCursorPosition(2, 0);
    QTest::keyClicks(view->Editor(), "int c;");
    QTest::keyClick(view->Editor(), Qt::Key_Return);
    f.Frame().RunCommand(ID_FILE_SAVE);
    QCOMPARE(ReadText(path), QByteArray("int a;\r\nint b;\r\nint c;\r\n"));
}

// The hook takes the place of the save dialog and returns the target path, so saving the untitled
// document writes x.vbs without a real dialog.
void EditorDocumentTest::saveAs_asksAndSwitchesConfiguration() {
    QTemporaryDir dir;
    // Declared first so that it is destroyed last, after the fixture and the captured locals.
    SaveHookGuard guard;
    QStringList asked;
    const QString target = dir.path() + "/x.vbs";
    CEditCodeDoc::SetSaveDialogHook(
        [&](const QString& title, const QString& filter, const QString& proposed) {
            asked << title << filter << proposed;
            return target;
        });
    AppFixture f; // starts with the untitled TolvaneFile1
    auto* view = qobject_cast<CEditCodeView*>(f.Frame().ActiveDocWindow());
    QVERIFY(view);
    QCOMPARE(view->Document().ConfigName(), QString("C"));
    QTest::keyClicks(view->Editor(), "Dim a");
    auto* sub = qobject_cast<QMdiSubWindow*>(view->parentWidget());
    // The asterisk in the title marks unsaved changes.
    QCOMPARE(sub->windowTitle(), QString("TolvaneFile1*"));

    // For an untitled document Save asks with the title Save, the source-code filter and the
    // untitled name given a .cpp extension.
    f.Frame().RunCommand(ID_FILE_SAVE); // untitled: Save asks for a name
    QCOMPARE(asked, QStringList({"Save", "Source Code(.cpp;.h;.c;.hpp)|*.cpp;*.h;*.c;*.hpp||",
                                 "TolvaneFile1.cpp"}));
    QCOMPARE(ReadText(target), QByteArray("Dim a"));
    // The new extension .vbs switches the configuration and the lexer to VBScript; the title loses
    // its asterisk and shows the new file name.
    QCOMPARE(view->Document().ConfigName(), QString("VBScript"));
    QCOMPARE(QString::fromLatin1(view->Editor()->lexer()->language()), QString("VBScript"));
    QCOMPARE(view->Path(), target);
    QCOMPARE(sub->windowTitle(), QString("x.vbs"));

    // Save As proposes the current path; cancelling the dialog saves nothing.
    asked.clear();
    // This hook returns an empty string, which acts as cancelling the dialog.
    CEditCodeDoc::SetSaveDialogHook([&](const QString&, const QString&, const QString& proposed) {
        asked << proposed;
        return QString();
    });
    // Save As proposes the current path; the empty answer leaves the path unchanged.
    f.Frame().RunCommand(ID_FILE_SAVE_AS);
    QCOMPARE(asked, QStringList({target}));
    QCOMPARE(view->Path(), target);
}

void EditorDocumentTest::saveFailure_leavesNoFileAndReports() {
    QTemporaryDir dir;
    MessageRecorder rec;
    AppFixture f;
    auto* view = qobject_cast<CEditCodeView*>(f.Frame().ActiveDocWindow());
    QTest::keyClicks(view->Editor(), "text");
    // The parent folder does not exist, so the save must fail.
    const QString target = dir.path() + "/missing/y.cpp";
    QVERIFY(!view->Document().DoSave(target));
    // Exactly one message box reports the failure.
    QCOMPARE(rec.texts, QStringList({"Failed to save document."}));
    QVERIFY(!QFileInfo::exists(target));
    // No file or folder, not even a partial one, is left in the temporary directory.
    QVERIFY(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
    // The document stays modified and untitled, so nothing typed is lost.
    QVERIFY(view->IsModified());
    QVERIFY(view->Path().isEmpty());
}

void EditorDocumentTest::changeOnDisk_reloadsOnActivationAndKeepsEditsInBak() {
    QTemporaryDir dir;
    MessageRecorder rec;
    AppFixture f;
    const QString path = dir.path() + "/Shape.h";
    WriteText(path, "class CShape;\n");
    CEditCodeView* view = OpenView(f, path);
    QVERIFY(view);
    // An unsaved edit made before the file changes on disk.
    view->Editor()->append("// typed here\n");
    QVERIFY(view->IsModified());
    QSignalSpy changed(&view->Document(), &CEditCodeDoc::FileChangedOnDisk);

    // Opening a new file makes another window active, so the change on disk is only flagged and
    // the view is not reloaded yet.
    f.Frame().NewFile(); // another window is active while the file changes
    WriteText(path, "class CShape { int m_nSides; };\n");
    // QTRY_COMPARE keeps the event loop running until the watcher's signal has arrived.
    QTRY_COMPARE(changed.size(), 1);
    QVERIFY(view->Document().m_bChangedOnDisk);
    QCOMPARE(EditorText(view), QString("class CShape;\n// typed here\n")); // not before activation

    // Activating the view performs the reload: the disk text replaces the buffer, the modified and
    // changed flags clear, the lost edits go to Shape.h.bak and the status bar says so, without
    // any message box.
    f.Frame().MdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(view->parentWidget()));
    QCOMPARE(EditorText(view), QString("class CShape { int m_nSides; };\n"));
    QVERIFY(!view->IsModified());
    QVERIFY(!view->Document().m_bChangedOnDisk);
    QCOMPARE(ReadText(path + ".bak"), QByteArray("class CShape;\n// typed here\n"));
    QCOMPARE(f.Frame().StatusBar()->PaneText(MySECCustomStatusBar::kMessagePane),
             QString("Unsaved changes of Shape.h were kept in Shape.h.bak."));
    QVERIFY(rec.texts.isEmpty()); // no question
}

void EditorDocumentTest::deletedFile_reportedOnceAndNoLongerWatched() {
    QTemporaryDir dir;
    AppFixture f;
    const QString path = dir.path() + "/Gone.h";
    WriteText(path, "int a;\n");
    CEditCodeView* view = OpenView(f, path);
    QVERIFY(view);
    // Counts the signals; deleting the file must emit exactly one.
    QSignalSpy changed(&view->Document(), &CEditCodeDoc::FileChangedOnDisk);
    QVERIFY(QFile::remove(path));
    QTRY_COMPARE(changed.size(), 1);
    // The signal's first argument is the kind of event, and a deleted file reports kCannotOpen.
    QCOMPARE(changed.front().front().toInt(), int(CFileEvent::kCannotOpen));
    // The watch is dropped after a deletion, so recreating the file and waiting 300 ms emits
    // nothing more.
    QVERIFY(!view->Document().IsWatching(path));
    WriteText(path, "int b;\n");
    QTest::qWait(300);
    QCOMPARE(changed.size(), 1);

    // Activation after the deletion keeps the text: it exists nowhere else.
    QFile::remove(path);
    view->OnActivateView();
    QCOMPARE(EditorText(view), QString("int a;\n"));
    QVERIFY(view->IsModified());

    // Saving watches the file again.
    QVERIFY(view->Document().DoSave(path));
    QVERIFY(view->Document().IsWatching(path));
    WriteText(path, "int c; // changed\n");
    QTRY_COMPARE(changed.size(), 2);
}

void EditorDocumentTest::newWindow_sharesTheDocument() {
    MessageRecorder rec;
    AppFixture f;
    auto* first = qobject_cast<CEditCodeView*>(f.Frame().ActiveDocWindow());
    // New Window opens a second view of the same document, giving two sub-windows.
    f.Frame().RunCommand(ID_WINDOW_NEW);
    QCOMPARE(f.Frame().MdiArea()->subWindowList().size(), 2);
    auto* second = qobject_cast<CEditCodeView*>(f.Frame().ActiveDocWindow());
    QVERIFY(second && second != first);
    // Text typed in the second view appears in the first and marks it modified, since both show
    // one buffer.
    QTest::keyClicks(second->Editor(), "shared");
    QCOMPARE(EditorText(first), QString("shared"));
    QVERIFY(first->IsModified());
    // Closing one window leaves the document to the other without a question; closing
    // the last one asks.
    rec.answers = {IDCANCEL};
    f.Frame().RunCommand(ID_FILE_CLOSE);
    QCOMPARE(f.Frame().MdiArea()->subWindowList().size(), 1);
    QVERIFY(rec.texts.isEmpty());
    QCOMPARE(EditorText(first), QString("shared"));
    f.Frame().RunCommand(ID_FILE_CLOSE);
    QCOMPARE(rec.texts, QStringList({"Save changes to TolvaneFile1?"}));
    QCOMPARE(f.Frame().MdiArea()->subWindowList().size(), 1);
}

void EditorDocumentTest::htmlKeywords_colouredOnlyInsideTags() {
    QTemporaryDir dir;
    AppFixture f;
    const QByteArray html = "<table border=1>table</table>\n";
    WriteText(dir.path() + "/p.htm", html);
    CEditCodeView* view = OpenView(f, dir.path() + "/p.htm");
    QVERIFY(view);
    QsciScintilla* e = view->Editor();
    // SCI_COLOURISE from 0 to -1 styles the whole text at once, so the styles read below are
    // final.
    e->SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0UL, -1L);
    auto styleAt = [e](long pos) {
        return int(
            e->SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, static_cast<unsigned long>(pos)));
    };
    const QColor keyword = CLanguageRegistry::Instance().Find("HTML").Colour("Keyword");
    const QColor text = CLanguageRegistry::Instance().Find("HTML").Colour("Text");
    QVERIFY(keyword != text);
    // The tag name starts at 1; ">table" starts at 15, so between is 16, the first letter of the
    // text between the tags.
    const long inside = html.indexOf("table");
    const long between = html.indexOf(">table") + 1;
    // The same word takes the keyword colour inside the tag and the text colour outside it.
    QCOMPARE(e->lexer()->color(styleAt(inside)), keyword);
    QCOMPARE(e->lexer()->color(styleAt(between)), text);
}

void EditorDocumentTest::print_bookmarkStartsNewPage_data() {
    QTest::addColumn<QList<int>>("bookmarks"); // lines counted from 1
    QTest::addColumn<QList<int>>("pageFirstLines");
    QTest::newRow("none") << QList<int>{} << QList<int>{1};
    QTest::newRow("line 10") << QList<int>{10} << QList<int>{1, 11};
    QTest::newRow("lines 10 and 20") << QList<int>{10, 20} << QList<int>{1, 11, 21};
    QTest::newRow("last line") << QList<int>{30} << QList<int>{1};
}

void EditorDocumentTest::print_bookmarkStartsNewPage() {
    QFETCH(QList<int>, bookmarks);
    QFETCH(QList<int>, pageFirstLines);
    QTemporaryDir dir;
    AppFixture f;
    QByteArray text;
    for (int i = 1; i <= 30; ++i)
        text += "int line" + QByteArray::number(i) + ";\n";
    text.chop(1);
    WriteText(dir.path() + "/p.cpp", text);
    CEditCodeView* view = OpenView(f, dir.path() + "/p.cpp");
    QVERIFY(view);
    // Moves to the line, then toggles a bookmark on the current line.
    for (int line : bookmarks) {
        view->Controller().GoToLine(line);
        f.Frame().RunCommand(ID_BOOKMARK_TOGGLE);
    }
    QsciPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.path() + "/p.pdf");
    // PrintTo returns the position where each page begins; SCI_LINEFROMPOSITION plus one turns
    // those into line numbers counted from 1.
    const std::vector<long> starts = view->PrintTo(printer);
    QList<int> firstLines;
    for (long pos : starts)
        firstLines << int(view->Editor()->SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION,
                                                        static_cast<unsigned long>(pos))) +
                          1;
    QCOMPARE(firstLines, pageFirstLines);
    QVERIFY(QFileInfo(dir.path() + "/p.pdf").size() > 0);
}

void EditorDocumentTest::printPreview_showsPages() {
    AppFixture f;
    auto* view = qobject_cast<CEditCodeView*>(f.Frame().ActiveDocWindow());
    view->Editor()->setText("int a;\nint b;\n");
    // Toggles a bookmark on the current line of the two-line text; the expected two pages show
    // that it starts a new page.
    f.Frame().RunCommand(ID_BOOKMARK_TOGGLE);
    int pages = -1;
    // The zero-delay timer fires once the preview's modal loop runs: it reads the page count and
    // rejects the dialog so RunCommand returns; without a modal preview, pages stays -1 and the
    // comparison fails.
    QTimer::singleShot(0, [&] {
        if (auto* dlg = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget())) {
            if (auto* preview = dlg->findChild<QPrintPreviewWidget*>())
                pages = preview->pageCount();
            dlg->reject();
        }
    });
    f.Frame().RunCommand(ID_FILE_PRINT_PREVIEW);
    QCOMPARE(pages, 2);
}

// File, Print asks in the print dialog; OK prints the pages (here into a PDF file, as
// "Print to File" does), Cancel prints nothing.
void EditorDocumentTest::print_throughTheDialogOrNotAtAll() {
    QTemporaryDir dir;
    AppFixture f;
    auto* view = qobject_cast<CEditCodeView*>(f.Frame().ActiveDocWindow());
    view->Editor()->setText("int a;\nint b;\n");
    f.Frame().RunCommand(ID_BOOKMARK_TOGGLE);
    // The printer is shared, so its output file is cleared at the end and no path inside this
    // test's temporary directory stays set on it.
    QsciPrinter& printer = ThePrinter();
    // Cancel runs first and must create no file; OK then writes ok.pdf.
    for (bool ok : {false, true}) {
        const QString pdf = dir.path() + (ok ? "/ok.pdf" : "/cancel.pdf");
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        bool asked = false;
        // asked becomes true only when a print dialog is the active modal widget, which proves the
        // command showed it.
        QTimer::singleShot(0, [&] {
            if (auto* dlg = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget())) {
                asked = true;
                ok ? dlg->accept() : dlg->reject();
            }
        });
        f.Frame().RunCommand(ID_FILE_PRINT);
        QVERIFY(asked);
        QCOMPARE(QFileInfo::exists(pdf), ok);
    }
    QFile file(dir.path() + "/ok.pdf");
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QVERIFY(bytes.startsWith("%PDF"));
    // The bookmark on the first line starts a second page.
    QCOMPARE(bytes.count("/Type /Page\n"), 2);
    printer.setOutputFileName(QString());
}

TOLVANE_GUI_SUITE(EditorDocumentTest);
#include "EditorDocumentTest.moc"
