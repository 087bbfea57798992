#pragma once
// The application object: one per process. It owns the workspace, the project session
// (project state and recent projects), the settings store and the main frame, and runs the
// start-up and shut-down sequences.
#include <QObject>
#include <QPixmap>
#include <QStringList>
#include <map>
#include <memory>
#include <string>

#include "project/ProjectSession.h"
#include "model/WorkSpaceObj.h"
#include "platform/Profile.h"

class QLocalServer;
class QTimer;

namespace tolvane::gui {

class CMainFrame;

struct AppOptions {
    bool bSplash = true;         // the 3-second splash window
    bool bTips = true;           // Tip of the Day at start-up when the profile says so
    bool bSingleInstance = true; // hand files to a running instance
    bool bShow = true;           // show the main window
};

class CSarnithApp : public QObject {
    Q_OBJECT
public:
    explicit CSarnithApp(AppOptions options = AppOptions(), QObject* parent = nullptr);
    ~CSarnithApp() override;

    // Start-up with the command-line arguments after the program name. False when the
    // program should end (no main frame, or the files went to a running instance).
    bool InitInstance(const QStringList& args);
    void ExitInstance();

    CWorkSpaceObj& WorkSpace() { return *m_pWorkSpace; }
    CProjectSession& Session() { return *m_pSession; }
    CProfile& Profile() { return m_profile; }
    CMainFrame* MainFrame() const { return m_pMainFrame.get(); }
    bool IsProjectOpen() const { return m_pSession->IsProjectOpen(); }

    // The editor configuration of a file extension (lower case, with the dot); empty when
    // the extension has none.
    std::string LanguageForExtension(const std::string& ext) const;
    const std::map<std::string, std::string>& ExtensionMap() const { return m_mapExtToLanguage; }

    // Opens a file by name: a project file through the project route, anything else as a
    // document. Also the target of files handed over by a second instance.
    void OpenDocumentFile(const QString& path);
    // A file handed over by another instance: raise the window, show the path, open it.
    // While a modal dialog is open the file waits until it closes: the dialog acts on the
    // project it was opened for.
    void OnOpenRequest(const QString& path);
    // Files handed over that wait for a modal dialog to close.
    const QStringList& WaitingHandOvers() const { return m_lstHandedOver; }

    // Image type of the current documentation build (0 BMP, 1 JPEG).
    int m_nImageTypeUsed = 1;

    // Name of the local socket a running instance listens on: one per desktop session
    // (the user's runtime folder and the display), so a start on another display or
    // login never hands its files to a window shown elsewhere.
    static QString InstanceServerName();
    // Hands the files to a running instance; true when one took them.
    static bool SendToRunningInstance(const QStringList& files);

private:
    void FillExtensionMap();
    void StartInstanceServer();
    void ShowSplash();
    void ShowTipAtStartup();
    void TakeHandOvers();

    AppOptions m_options;
    CProfile m_profile;
    std::unique_ptr<CWorkSpaceObj> m_pWorkSpace;
    std::unique_ptr<CProjectSession> m_pSession;
    std::map<std::string, std::string> m_mapExtToLanguage;
    std::unique_ptr<CMainFrame> m_pMainFrame;
    QLocalServer* m_pServer = nullptr;
    QStringList m_lstHandedOver; // in the order they came; an empty entry only raises
    QTimer* m_pHandOverTimer = nullptr;
    bool m_bTakingHandOvers = false;
    bool m_bExited = false;
};

// The splash picture with the user's name (the Chinese word for "user name" when empty).
QPixmap SplashPixmap(const QString& userName);

// The application object of this process (null before it exists).
CSarnithApp* TheApp();


} // namespace tolvane::gui
