// tolvane-gui: the desktop program.
#include <QApplication>
#include <QIcon>
#include <QTimer>
#include <csignal>
#include <cstdio>
#include <string_view>

#include "app/MainFrame.h"
#include "app/SarnithApp.h"
#include "explorer/ProjectWorkspaceWnd.h"

int main(int argc, char* argv[]) {
    // Past the file-size limit a write fails with EFBIG and is reported, instead of the
    // signal ending the program in the middle of a file.
    std::signal(SIGXFSZ, SIG_IGN);
    // Answered before anything else: no display needed, no running instance looked for.
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (a == "--help" || a == "-h") {
            std::fputs(tolvane::gui::UsageText(), stdout);
            return 0;
        }
        if (a == "--version") {
            std::printf("tolvane-gui %s\n", tolvane::gui::ProgramVersion());
            return 0;
        }
    }
    QApplication qapp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tolvane-gui"));
    QApplication::setOrganizationName(QStringLiteral("Brevantic Software"));
    QApplication::setDesktopFileName(QStringLiteral("tolvane-gui"));
    // Desktops without a theme setting still get the standard icon names from Adwaita.
    if (QIcon::themeName().isEmpty() || QIcon::themeName() == QLatin1String("hicolor"))
        QIcon::setThemeName(QStringLiteral("Adwaita"));

    tolvane::gui::AppOptions options;
    QStringList args = QApplication::arguments().mid(1);
    if (args.contains(QStringLiteral("--new-instance")))
        options.bSingleInstance = false;
    if (args.contains(QStringLiteral("--no-splash")))
        options.bSplash = false;
    // --screenshot FILE: save a picture of the main window once it is shown, then quit.
    QString screenshot;
    int at = static_cast<int>(args.indexOf(QStringLiteral("--screenshot")));
    if (at >= 0 && at + 1 < args.size()) {
        screenshot = args[at + 1];
        args.remove(at, 2);
        options.bSplash = false;
        options.bTips = false;
        options.bSingleInstance = false;
    }
    // --explorer-tab NAME: the Project Explorer tab to show ("Hier", "Class", "File", "Output").
    QString explorerTab;
    at = static_cast<int>(args.indexOf(QStringLiteral("--explorer-tab")));
    if (at >= 0 && at + 1 < args.size()) {
        explorerTab = args[at + 1];
        args.remove(at, 2);
    }
    // --explorer-shot FILE: save the Project Explorer once per tab, side by side, then quit.
    QString explorerShot;
    at = static_cast<int>(args.indexOf(QStringLiteral("--explorer-shot")));
    if (at >= 0 && at + 1 < args.size()) {
        explorerShot = args[at + 1];
        args.remove(at, 2);
        options.bSplash = false;
        options.bTips = false;
        options.bSingleInstance = false;
    }
    tolvane::gui::CSarnithApp app(options);
    if (!app.InitInstance(args))
        return 0;
    if (!explorerTab.isEmpty())
        tolvane::gui::ShowExplorerTab(*app.MainFrame(), explorerTab);
    if (!explorerShot.isEmpty()) {
        QTimer::singleShot(1500, &app, [&app, explorerShot] {
            bool ok = tolvane::gui::ExplorerTabsPicture(*app.MainFrame()).save(explorerShot);
            QApplication::exit(ok ? 0 : 1);
        });
    }
    if (!screenshot.isEmpty()) {
        QTimer::singleShot(1500, &app, [&app, screenshot] {
            bool ok = app.MainFrame()->grab().save(screenshot);
            QApplication::exit(ok ? 0 : 1);
        });
    }
    int rc = QApplication::exec();
    app.ExitInstance();
    return rc;
}
