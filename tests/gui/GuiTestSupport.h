#pragma once
// Shared pieces of the GUI tests: a fresh application with its own settings folder, a
// recorder that answers message boxes, and small project folders on disk.
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <deque>
#include <map>
#include <memory>

#include "app/MainFrame.h"
#include "app/MessageBox.h"
#include "app/SarnithApp.h"
#include "model/WorkSpaceObj.h"

namespace tolvane::gui::test {

// Records every message box and answers from a queue (then with the first button).
struct MessageRecorder {
    QStringList texts;
    QStringList captions;
    QList<unsigned> types;
    std::deque<int> answers;

    MessageRecorder() {
        SetMessageBoxHook([this](const QString& text, const QString& caption, unsigned type) {
            texts << text;
            captions << caption;
            types << type;
            if (!answers.empty()) {
                int a = answers.front();
                answers.pop_front();
                return a;
            }
            return ButtonsForType(type).front();
        });
    }
    ~MessageRecorder() { SetMessageBoxHook(nullptr); }
};

// The application as the program starts it, minus splash, tips, single instance and showing.
struct AppFixture {
    QTemporaryDir config;
    std::unique_ptr<CSarnithApp> app;

    explicit AppFixture(const QStringList& args = {}) {
        qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
        AppOptions o;
        o.bSplash = false;
        o.bTips = false;
        o.bSingleInstance = false;
        o.bShow = false;
        app = std::make_unique<CSarnithApp>(o);
        app->InitInstance(args);
    }
    CMainFrame& Frame() { return *app->MainFrame(); }
};

inline void WriteText(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
    f.write(bytes);
}

inline QByteArray ReadText(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Makes <root>/<name>/ with the project folders, the headers and <name>.tlx; returns the
// project file's path.
inline QString MakeProject(const QString& root, const QString& name,
                           const std::map<QString, QByteArray>& headers,
                           const std::vector<std::string>& openWindows = {},
                           int language = LANGUAGE_ENG) {
    QString dir = root + "/" + name;
    for (const char* sub :
         {"Header Files", "Source Code", "Output_Chs", "Output_GB5", "Output_Eng"})
        QDir().mkpath(dir + "/" + sub);
    for (const auto& [file, text] : headers)
        WriteText(dir + "/Header Files/" + file, text);
    CWorkSpaceObj ws;
    ws.m_strTitle = "Test Library";
    ws.m_nLanguage = language;
    ws.m_lstOpenWindows = openWindows;
    QString tlx = dir + "/" + name + ".tlx";
    if (!ws.SaveProjectFile(tlx.toStdString()))
        qFatal("cannot write the project file");
    return tlx;
}

inline const char* kShapeHeader =
    "class CShape\n{\npublic:\n    int Area();\n    int m_nSides;\n};\n"
    "class CSquare : public CShape\n{\npublic:\n    void Grow();\n};\n";

} // namespace tolvane::gui::test
