#include "app/SarnithApp.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPainter>
#include <QScreen>
#include <QSplashScreen>
#include <QTimer>
#include <unistd.h>

#include "app/AboutDlg.h"
#include "app/Desktop.h"
#include "app/MainFrame.h"
#include "app/MessageBox.h"
#include "app/TipDlg.h"
#include "editor/InstallEditor.h"
#include "explorer/ProjectWorkspaceWnd.h"
#include "mail/Version.h"
#include "platform/Encoding.h"

namespace tolvane::gui {

namespace {
CSarnithApp* g_pApp = nullptr;
} // namespace

CSarnithApp* TheApp() {
    return g_pApp;
}

CSarnithApp::CSarnithApp(AppOptions options, QObject* parent)
    : QObject(parent), m_options(options), m_pWorkSpace(std::make_unique<CWorkSpaceObj>()),
      m_pSession(std::make_unique<CProjectSession>(*m_pWorkSpace)) {
    g_pApp = this;
    // The desktop program works relative to the open project's folder.
    m_pSession->m_bChangeCurrentDirectory = true;
}

CSarnithApp::~CSarnithApp() {
    ExitInstance();
    m_pMainFrame.reset();
    if (g_pApp == this)
        g_pApp = nullptr;
}

void CSarnithApp::FillExtensionMap() {
    const struct {
        std::initializer_list<const char*> exts;
        const char* config;
    } table[] = {
        {{".c", ".cpp", ".inl", ".h"}, "C"},
        {{".idl", ".odl"}, "IDL"},
        {{".java"}, "JScript"},
        {{".dsm", ".vbs", ".mod", ".bas", ".cls", ".frm"}, "VBScript"},
        {{".htm", ".html"}, "HTML"},
    };
    for (const auto& row : table)
        for (const char* ext : row.exts)
            m_mapExtToLanguage[ext] = row.config;
}

std::string CSarnithApp::LanguageForExtension(const std::string& ext) const {
    auto it = m_mapExtToLanguage.find(ext);
    return it == m_mapExtToLanguage.end() ? std::string() : it->second;
}

bool CSarnithApp::InitInstance(const QStringList& args) {
    CVersion::SetCommonControlsVersion(qVersion());
    QStringList files;
    for (const QString& a : args)
        if (!a.startsWith(QLatin1String("--")))
            files << QFileInfo(a).absoluteFilePath();

    // A running instance takes the files (the Linux form of the DDE open request).
    if (m_options.bSingleInstance && SendToRunningInstance(files))
        return false;

    FillExtensionMap();
    m_pSession->LoadRecentProjects(m_profile);

    m_pMainFrame = std::make_unique<CMainFrame>(*this);
    InstallEditor(*m_pMainFrame, *this);
    m_pSession->SetHost(m_pMainFrame.get());
    InstallExplorer(*m_pMainFrame, *this);
    if (m_options.bSingleInstance)
        StartInstanceServer();

    if (m_options.bSplash)
        ShowSplash();

    // Shown before the files open, so what opening them says appears over the window.
    if (m_options.bShow) {
        // The window covers the screen and starts maximized (also without a window manager).
        if (QScreen* screen = QGuiApplication::primaryScreen())
            m_pMainFrame->setGeometry(screen->availableGeometry());
        m_pMainFrame->showMaximized();
    }
    if (files.isEmpty())
        m_pMainFrame->NewFile();
    else
        for (const QString& f : files)
            m_pMainFrame->OpenDocumentFile(f);

    if (m_options.bTips)
        ShowTipAtStartup();
    // The first window is the active document from the start (commands and their keys
    // reach it before the user has clicked into it).
    m_pMainFrame->ActivateTopDocument();
    return true;
}

void CSarnithApp::ExitInstance() {
    if (m_bExited)
        return;
    m_bExited = true;
    if (m_pServer)
        m_pServer->close();
    m_pSession->SaveRecentProjects(m_profile);
}

void CSarnithApp::OpenDocumentFile(const QString& path) {
    if (m_pMainFrame)
        m_pMainFrame->OpenDocumentFile(path);
}

void CSarnithApp::OnOpenRequest(const QString& path) {
    CMainFrame* frame = m_pMainFrame.get();
    if (!frame)
        return;
    if (frame->isMinimized())
        frame->showNormal();
    frame->raise();
    frame->activateWindow();
    if (path.isEmpty())
        return;
    m_lstHandedOver << path;
    TakeHandOvers();
}

void CSarnithApp::TakeHandOvers() {
    CMainFrame* frame = m_pMainFrame.get();
    if (!frame || m_bTakingHandOvers)
        return;
    // A modal dialog (options, settings, a build's wait dialog, a question) works on the
    // project that was open when it opened; another project opened under it would take
    // what the dialog writes. The files wait, in order, and are looked at again shortly.
    if (QApplication::activeModalWidget()) {
        if (!m_pHandOverTimer) {
            m_pHandOverTimer = new QTimer(this);
            m_pHandOverTimer->setSingleShot(true);
            m_pHandOverTimer->setInterval(200);
            connect(m_pHandOverTimer, &QTimer::timeout, this, &CSarnithApp::TakeHandOvers);
        }
        m_pHandOverTimer->start();
        return;
    }
    m_bTakingHandOvers = true;
    while (!m_lstHandedOver.isEmpty() && !QApplication::activeModalWidget()) {
        const QString path = m_lstHandedOver.takeFirst();
        AppMessageBox(path, MB_OK, frame);
        frame->OpenDocumentFile(path);
    }
    m_bTakingHandOvers = false;
    if (!m_lstHandedOver.isEmpty())
        TakeHandOvers();
}

// ---------------------------------------------------------------------------------------
// Single instance

QString CSarnithApp::InstanceServerName() {
    QString name = qEnvironmentVariable("TOLVANE_INSTANCE_NAME");
    if (!name.isEmpty())
        return name;
    QString display = qEnvironmentVariable("WAYLAND_DISPLAY");
    if (display.isEmpty())
        display = qEnvironmentVariable("DISPLAY");
    // The display as part of a file name (":0" and ":0.0" are one X display).
    if (display.startsWith(QLatin1Char(':')) && display.count(QLatin1Char('.')) == 1)
        display = display.section(QLatin1Char('.'), 0, 0);
    for (QChar& c : display)
        if (!c.isLetterOrNumber() && c != QLatin1Char('-') && c != QLatin1Char('_'))
            c = QLatin1Char('_');
    if (display.isEmpty())
        display = QStringLiteral("none");
    // The runtime folder is the user's own (mode 0700); a full path is used as it stands.
    // Without one, the name carries the user id into the temporary folder.
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo(runtime).isDir())
        return QDir(runtime).filePath(QStringLiteral("tolvane-gui-%1").arg(display));
    return QStringLiteral("tolvane-gui-%1-%2").arg(::getuid()).arg(display);
}

bool CSarnithApp::SendToRunningInstance(const QStringList& files) {
    QLocalSocket socket;
    socket.connectToServer(InstanceServerName());
    if (!socket.waitForConnected(500))
        return false;
    QByteArray message = files.join(QLatin1Char('\n')).toUtf8() + "\n\n";
    socket.write(message);
    if (!socket.waitForBytesWritten(2000))
        return false;
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(2000);
    return true;
}

void CSarnithApp::StartInstanceServer() {
    m_pServer = new QLocalServer(this);
    m_pServer->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_pServer->listen(InstanceServerName())) {
        // A socket left by a program that ended without cleaning up.
        QLocalServer::removeServer(InstanceServerName());
        if (!m_pServer->listen(InstanceServerName()))
            return;
    }
    connect(m_pServer, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = m_pServer->nextPendingConnection()) {
            auto buffer = std::make_shared<QByteArray>();
            auto handle = [this, socket, buffer] {
                *buffer += socket->readAll();
                if (!buffer->endsWith("\n\n"))
                    return false;
                QStringList files = QString::fromUtf8(buffer->chopped(2))
                                        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
                buffer->clear();
                // Answer after the socket's own signal handler has returned.
                QTimer::singleShot(0, this, [this, files] {
                    if (files.isEmpty())
                        OnOpenRequest(QString());
                    for (const QString& f : files)
                        OnOpenRequest(f);
                });
                return true;
            };
            connect(socket, &QLocalSocket::readyRead, this, [handle] { handle(); });
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

// ---------------------------------------------------------------------------------------
// Splash and tips

QPixmap SplashPixmap(const QString& userName) {
    QPixmap pm(440, 260);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, 260);
    g.setColorAt(0, QColor(0x3c, 0x7d, 0xc4));
    g.setColorAt(1, QColor(0xe8, 0xf0, 0xfa));
    p.fillRect(pm.rect(), g);
    QFont f = p.font();
    f.setPixelSize(30);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 30, 440, 50), Qt::AlignCenter, QStringLiteral("Visual Tolvane"));
    f.setPixelSize(13);
    f.setBold(false);
    p.setFont(f);
    p.drawText(QRect(0, 78, 440, 24), Qt::AlignCenter,
               QStringLiteral("C++ class library documentation"));
    QString user = userName;
    if (user.isEmpty()) {
        // "User name" in Simplified Chinese when the system has no name for the user.
        const char gb[] = "\xCA\xB9\xD3\xC3\xD5\xDF\xD0\xD5\xC3\xFB";
        user = QString::fromUtf8(ConvertEncodingLossy(gb, kCodePageSimplified, "UTF-8").c_str());
    }
    p.setPen(Qt::black);
    // The name centred on one line in the picture's rectangle moved 40 pixels left and down.
    p.drawText(pm.rect().translated(-40, 40), Qt::AlignCenter | Qt::TextSingleLine, user);
    return pm;
}

void CSarnithApp::ShowSplash() {
    auto* splash = new QSplashScreen(SplashPixmap(UserFullName()), Qt::WindowStaysOnTopHint);
    splash->setAttribute(Qt::WA_DeleteOnClose);
    splash->show();
    splash->raise();
    QTimer::singleShot(3000, splash, &QWidget::close);
}

void CSarnithApp::ShowTipAtStartup() {
    const std::string section = AppSection("Tip");
    int show = m_profile.GetInt(section, "ShowAtStartup", 1);
    if (!show)
        return;
    int current = m_profile.GetInt(section, "CurrentTip", 0);
    COurOwnTipDlg dlg(DataFile(QStringLiteral("todtest.tip")), current + 1, show,
                      m_pMainFrame.get());
    dlg.exec();
    m_profile.WriteInt(section, "CurrentTip", dlg.m_nCurrentTip);
    m_profile.WriteInt(section, "ShowAtStartup", dlg.m_bShowAtStartup);
}

} // namespace tolvane::gui
