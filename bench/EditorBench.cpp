// Source editor speed: opening a 5 MB header and scrolling to its end, and the time one
// typed character takes at the start of that text (where every later line's colours go
// stale), colouring only what shows (the editor's way) and the whole text in idle time.
// Runs offscreen.
// Usage: editor_bench [MEGABYTES]
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <Qsci/qsciscintilla.h>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "SyntheticLibrary.h"
#include "app/MainFrame.h"
#include "app/SarnithApp.h"
#include "editor/EditCodeView.h"

using namespace tolvane;
using namespace tolvane::gui;

namespace {

// Takes the vector by value and sorts the copy. For an even count it returns the upper of the two
// middle values; with the five runs used here it returns index 2, the third smallest.
double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Milliseconds for `keys` typed characters, each painted before the next.
double TypeAndPaint(QsciScintilla* e, int keys) {
    // sendEvent delivers each key at once, repaint() paints the viewport before returning, and
    // processEvents() runs whatever the key queued. The timed span therefore covers the editor's
    // full work for each key.
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < keys; ++i) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
        QApplication::sendEvent(e, &press);
        e->viewport()->repaint();
        QCoreApplication::processEvents();
    }
    // Nanoseconds become milliseconds and are averaged over the keys: for example, 50 keys in
    // 100,000,000 ns give 2.00 ms per key.
    return double(t.nsecsElapsed()) / 1e6 / keys;
}

} // namespace

int main(int argc, char** argv) {
    // The platform is read when QApplication is built, so it must be set before the next line.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    const double megabytes = argc > 1 ? std::atof(argv[1]) : 5.0;
    QTemporaryDir dir;
    // Config files are redirected into the temporary folder, so the program's settings start empty
    // on each run and are removed with the folder.
    qputenv("XDG_CONFIG_HOME", (dir.path() + "/config").toUtf8());

    QByteArray text;
    // Concatenates generated headers of 20 classes each, stopping at the first one that brings the
    // text to the target. The text can therefore overshoot by up to one header; the default 5 MB
    // target is 5,242,880 bytes.
    for (const auto& h : bench::MakeSyntheticLibrary(8000, 20, 20)) {
        text += QByteArray::fromStdString(h.text);
        if (text.size() >= megabytes * 1024 * 1024)
            break;
    }
    const QString path = dir.path() + "/Big.h";
    QFile f(path);
    // Any short write ends the run with exit code 1.
    if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size())
        return 1;
    f.close();

    AppOptions o;
    // Splash, tips, the single-instance check and showing are turned off. The frame is shown below
    // at a fixed size, so every run paints the same viewport area.
    o.bSplash = o.bTips = o.bSingleInstance = false;
    o.bShow = false;
    CSarnithApp app(o);
    app.InitInstance({});
    CMainFrame& frame = *app.MainFrame();
    frame.resize(1280, 900);
    frame.show();

    std::vector<double> open, opened;
    // Both figures come from one timer. "opened" is read after the open, and "open" after the
    // further scroll to the end and repaint, so "open" always includes "opened". Closing all
    // documents makes each run open the file afresh.
    for (int run = 0; run < 5; ++run) {
        QElapsedTimer t;
        t.start();
        frame.OpenDocumentFile(path);
        auto* view = qobject_cast<CEditCodeView*>(frame.ActiveDocWindow());
        QCoreApplication::processEvents();
        opened.push_back(double(t.nsecsElapsed()) / 1e6);
        view->Editor()->SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);
        view->Editor()->viewport()->repaint();
        QCoreApplication::processEvents();
        open.push_back(double(t.nsecsElapsed()) / 1e6);
        frame.CloseAllDocuments();
        QCoreApplication::processEvents();
    }
    std::printf("header: %.1f MB, %lld lines\n", text.size() / 1048576.0,
                static_cast<long long>(text.count('\n')));
    std::printf("open: %.0f ms, open and scroll to the end: %.0f ms (medians of 5)\n",
                Median(opened), Median(open));

    frame.OpenDocumentFile(path);
    auto* view = qobject_cast<CEditCodeView*>(frame.ActiveDocWindow());
    QsciScintilla* e = view->Editor();
    // The caret goes to the very start, so each typed "x" lands before every other line and leaves
    // their colouring stale.
    e->SendScintilla(QsciScintillaBase::SCI_DOCUMENTSTART);
    const double shown = TypeAndPaint(e, 50);
    // The second 50 keys go into the same document, after the first 50. They differ only in asking
    // Scintilla to style the whole text in idle time.
    e->SendScintilla(QsciScintillaBase::SCI_SETIDLESTYLING,
                     static_cast<unsigned long>(QsciScintillaBase::SC_IDLESTYLING_ALL));
    const double idle = TypeAndPaint(e, 50);
    std::printf("one key at the start, colouring what shows:        %.2f ms\n", shown);
    std::printf("one key at the start, whole text in idle time too: %.2f ms\n", idle);
    frame.CloseAllDocuments();
    return 0;
}
