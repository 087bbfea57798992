// Time to fill the Project Explorer's trees for a large project: the Qt 6 headers (about
// 1,000 classes) copied into a fresh project, opened in the desktop program offscreen, the
// output tree with the project's documentation written.
// Usage: explorer_bench [HEADER_FOLDER] (default: the Qt 6 include folder)
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "app/MainFrame.h"
#include "app/SarnithApp.h"
#include "explorer/ClassView.h"
#include "explorer/DatabaseView.h"
#include "explorer/FileView.h"
#include "explorer/ProjectWorkspaceWnd.h"
#include "model/WorkSpaceObj.h"
#include "project/DocumentationBuild.h"

using namespace tolvane;
using namespace tolvane::gui;

// Calls `f` `runs` times, timing each call separately, and returns the middle time in
// milliseconds; with the default 7 runs that is the fourth smallest.
template <class F> double MedianMs(F f, int runs = 7) {
    std::vector<double> t;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        f();
        t.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(t.begin(), t.end());
    return t[t.size() / 2];
}

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    QString headers = argc > 1 ? QString::fromLocal8Bit(argv[1])
                               : QStringLiteral("/usr/include/x86_64-linux-gnu/qt6");
    QTemporaryDir work;
    // Config files are redirected into the temporary folder, so the program starts with fresh
    // settings.
    qputenv("XDG_CONFIG_HOME", (work.path() + "/config").toUtf8());
    const QString dir = work.path() + "/Big/";
    for (const char* sub : {"Header Files", "Source Code", "Output_Eng/Htmls"})
        QDir().mkpath(dir + sub);
    int copied = 0;
    // Every .h file below the folder is copied flat into "Header Files". QFile::copy fails when
    // the target name already exists, so of two headers with the same name in different subfolders
    // only the first is copied and counted.
    for (QDirIterator it(headers, {"*.h"}, QDir::Files, QDirIterator::Subdirectories);
         it.hasNext();)
        if (QFile::copy(it.next(), dir + "Header Files/" + it.fileInfo().fileName()))
            ++copied;
    // A project file is saved from an empty workspace, so the program has a project to open over
    // the copied headers.
    CWorkSpaceObj ws;
    ws.SaveProjectFile((dir + "Big.tlx").toStdString());

    AppOptions o;
    o.bSplash = o.bTips = o.bSingleInstance = o.bShow = false;
    CSarnithApp app(o);
    app.InitInstance({});
    // This single timing covers opening the project, including the header scan and the building of
    // all four trees.
    QElapsedTimer open;
    open.start();
    app.MainFrame()->OpenProjectChosen(dir + "Big.tlx");
    const double openMs = open.nsecsElapsed() / 1e6;
    ProjectWorkspaceWnd* wnd = FindExplorer(*app.MainFrame());
    size_t members = 0;
    // Members are counted per class as its functions plus its variables.
    for (const auto& c : app.WorkSpace().m_lstClasses)
        members += c->m_lstFunctions.size() + c->m_lstVariables.size();
    std::printf("headers %d, classes %zu, members %zu\n", copied,
                app.WorkSpace().m_lstClasses.size(), members);
    std::printf("open project (scan + four trees): %.0f ms\n", openMs);
    // Each tree is refreshed seven times and the median is kept, so the figures below exclude the
    // first fill done during opening.
    const double cls = MedianMs([&] { wnd->Classes()->Refresh(); });
    const double hier = MedianMs([&] { wnd->Hierarchy()->Refresh(); });
    const double file = MedianMs([&] { wnd->Files()->Refresh(); });
    // The output tree with the documentation written: one node per page and image.
    CancelToken cancel;
    // The documentation is written before the Output tree is timed, so that tree has pages and
    // images to list. The token is never cancelled.
    BuildReport report = BuildDocumentation(app.WorkSpace(), dir.toStdString(), BuildOptions(),
                                            NoStatus(), NoProgress(), cancel);
    const double out = MedianMs([&] { wnd->Output()->Refresh(); });
    std::printf("documentation: %d pages, %d images, output tree %zu nodes\n", report.pages,
                report.images, wnd->Output()->m_lstItems.size());
    std::printf("Class tree %.1f ms, Hier tree %.1f ms, File tree %.1f ms, Output tree %.1f ms\n",
                cls, hier, file, out);
    std::printf("four trees: %.1f ms (median of 7 runs each)\n", cls + hier + file + out);
    app.ExitInstance();
    return 0;
}
