// tolvane-gui: the desktop program.
#include <QApplication>
#include <QIcon>

#include "app/SarnithApp.h"

int main(int argc, char* argv[]) {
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
    tolvane::gui::CSarnithApp app(options);
    if (!app.InitInstance(args))
        return 0;
    int rc = QApplication::exec();
    app.ExitInstance();
    return rc;
}
