// The Page Preview on a large project: from saving a one-line comment change in a header to
// the preview showing the new text (the background build and the reload included), and the
// longest time the window's thread did not get back to its event loop meanwhile, measured by
// a heartbeat timer inside the program. Runs offscreen.
// Usage: preview_bench PROJECT.tlx HEADER [SAVES=10]
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

#include "app/MainFrame.h"
#include "app/SarnithApp.h"
#include "editor/EditCodeView.h"
#include "platform/FileUtil.h"
#include "preview/PagePreview.h"
#include "project/DocumentationBuild.h"

using namespace tolvane;
using namespace tolvane::gui;

namespace {

// CPU time of the calling thread: a gap between heartbeats in which the window's thread
// used little of it was the machine's scheduling, not the program's work.
qint64 ThreadCpuNs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    QApplication qapp(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: preview_bench PROJECT.tlx HEADER [SAVES]\n");
        return 1;
    }
    const QString tlx = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath();
    const int saves = argc > 3 ? std::atoi(argv[3]) : 10;
    AppOptions o;
    o.bSplash = o.bTips = o.bSingleInstance = false;
    CSarnithApp app(o);
    app.InitInstance({});
    CMainFrame& frame = *app.MainFrame();
    frame.OpenProjectChosen(tlx);
    CPagePreview* preview = frame.PagePreview();
    if (preview->isHidden())
        frame.RunCommand(ID_VIEW_PAGE_PREVIEW);
    const QString header = QFileInfo(tlx).absolutePath() + "/Header Files/" + argv[2];
    frame.OpenDocumentFile(header);
    auto* view = qobject_cast<CEditCodeView*>(frame.ActiveDocWindow());
    if (!view) {
        std::fprintf(stderr, "cannot open %s\n", qPrintable(header));
        return 1;
    }
    QsciScintilla* edit = view->Editor();

    // The first member function with a page; a comment line goes above it.
    const QByteArray bytes = edit->text().toUtf8();
    const std::string root =
        OutputRootFor(app.Session().m_strProjectDir, app.WorkSpace().m_nLanguage);
    int member = -1;
    for (int line = 0; line < edit->lines() && member < 0; ++line) {
        CPageTarget t = PageAtLine(std::string_view(bytes.constData(), size_t(bytes.size())), line);
        if (t.nKind == CPageTarget::Function && FileExists(PagePath(root, t)) &&
            !edit->text(line).trimmed().startsWith(QStringLiteral("//")))
            member = line;
    }
    if (member < 0) {
        std::fprintf(stderr, "no documented member function in %s\n", argv[2]);
        return 1;
    }
    edit->insertAt(QStringLiteral("    // Preview bench, text 0.\n"), member, 0);
    view->Save();
    QEventLoop wait;
    QObject::connect(preview, &CPagePreview::Refreshed, &wait, &QEventLoop::quit);
    wait.exec();
    edit->setCursorPosition(member + 1, 4);
    preview->ShowPageAtCaret();
    std::printf("page: %s\n", qPrintable(preview->CurrentPage()));

    // The heartbeat: a timer every 2 ms; the longest gap between two ticks is the longest
    // time the window could not answer.
    QElapsedTimer clock;
    clock.start();
    qint64 lastTick = 0, longestGap = 0, lastCpu = 0, longestWork = 0;
    QTimer beat;
    beat.setInterval(2);
    QObject::connect(&beat, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed(), cpu = ThreadCpuNs();
        longestGap = std::max(longestGap, now - lastTick);
        longestWork = std::max(longestWork, cpu - lastCpu);
        lastTick = now;
        lastCpu = cpu;
    });
    double buildSeconds = 0;
    QObject::connect(&preview->Builder(), &CBackgroundBuild::Finished,
                     [&](const CBackgroundResult& r) { buildSeconds = r.dSeconds; });
    std::vector<double> times, gaps, works, builds;
    for (int n = 1; n <= saves; ++n) {
        const QString text = QStringLiteral("Preview bench, text %1.").arg(n);
        bool seen = false;
        QMetaObject::Connection c = QObject::connect(preview, &CPagePreview::Refreshed, [&] {
            if (preview->Browser()->toPlainText().contains(text)) {
                seen = true;
                wait.quit();
            }
        });
        beat.start();
        lastTick = clock.nsecsElapsed();
        lastCpu = ThreadCpuNs();
        longestGap = longestWork = 0;
        const qint64 start = clock.nsecsElapsed();
        // The one-line change, made and saved as the keyboard would.
        edit->setSelection(member, 0, member, int(edit->text(member).size()));
        edit->replaceSelectedText(QStringLiteral("    // ") + text + QStringLiteral("\n"));
        view->Save();
        if (!seen)
            wait.exec();
        const double ms = double(clock.nsecsElapsed() - start) / 1e6;
        longestGap = std::max(longestGap, clock.nsecsElapsed() - lastTick);
        longestWork = std::max(longestWork, ThreadCpuNs() - lastCpu);
        beat.stop();
        QObject::disconnect(c);
        times.push_back(ms);
        gaps.push_back(double(longestGap) / 1e6);
        works.push_back(double(longestWork) / 1e6);
        builds.push_back(buildSeconds * 1000);
        std::printf("save %2d: preview shows it after %6.1f ms (background build %6.1f ms); "
                    "longest gap between heartbeats %5.1f ms; longest the window's thread "
                    "worked between two %5.1f ms\n",
                    n, ms, builds.back(), gaps.back(), works.back());
        QTimer::singleShot(300, &wait, &QEventLoop::quit); // let the machine settle
        wait.exec();
    }
    std::printf("median %.1f ms (build %.1f ms), worst %.1f ms; heartbeat gap median %.1f ms, "
                "worst %.1f ms; window's thread working at one go: median %.1f ms, worst %.1f ms "
                "(2 ms timer)\n",
                Median(times), Median(builds), *std::max_element(times.begin(), times.end()),
                Median(gaps), *std::max_element(gaps.begin(), gaps.end()), Median(works),
                *std::max_element(works.begin(), works.end()));
    // Leave the header as it was.
    edit->setSelection(member, 0, member + 1, 0);
    edit->removeSelectedText();
    view->Save();
    wait.exec();
    return 0;
}
