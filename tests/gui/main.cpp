// Runs the GUI test classes: all of them, or the one named by the first argument.
#include <QApplication>
#include <QTest>
#include <functional>
#include <map>
#include <memory>

// Holds the GUI suites by name with a factory for each; main runs all in name order, or only the
// one the first argument names. The map is a function-local static, built on first call.
std::map<QString, std::function<std::unique_ptr<QObject>()>>& GuiSuites() {
    static std::map<QString, std::function<std::unique_ptr<QObject>()>> suites;
    return suites;
}

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStringList args = app.arguments();
    QString only;
    // A suite name is removed so QTest does not read it; any other argument passes on.
    if (args.size() > 1 && GuiSuites().count(args[1])) {
        only = args[1];
        args.removeAt(1);
    }
    int failed = 0;
    for (auto& [name, make] : GuiSuites()) {
        if (!only.isEmpty() && name != only)
            continue;
        std::unique_ptr<QObject> suite = make();
        failed += QTest::qExec(suite.get(), args);
    }
    return failed ? 1 : 0;
}
