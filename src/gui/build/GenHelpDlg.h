#pragma once
// "HTML Help": the help project's title, file names and default page; and the "Automatic
// Generate HTML Help" command that writes the help files, compiles them when chmcmd is
// installed, and opens the result with the desktop's program.
#include <QDialog>
#include <string>
#include <thread>
#include <vector>

#include "htmlhelp/ExternalProgram.h"
#include "htmlhelp/HtmlHelpBuild.h"
#include "platform/Codes.h"
#include "platform/Progress.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QProgressBar;

namespace tolvane::gui {

class CMainFrame;
class CSarnithApp;

class CGenHelpDlg : public QDialog {
    Q_OBJECT
public:
    // `choices`: the pages offered as default page; `canCompile` shows the compile box.
    // The title is in the code page of `language`, the project's.
    CGenHelpDlg(const HtmlHelpNames& names, std::vector<std::string> choices, bool canCompile,
                QWidget* parent = nullptr, int language = LANGUAGE_ENG);

    void accept() override;

    HtmlHelpNames m_names;
    bool m_bCompile = false;
    int m_nLanguage;

    QLineEdit* m_pTitle;
    QLineEdit* m_pContents;
    QLineEdit* m_pIndex;
    QLineEdit* m_pProject;
    QComboBox* m_pDefault;
    QLineEdit* m_pCompiled;
    QCheckBox* m_pCompile;

private:
    std::vector<std::string> m_lstChoices;
};

// Compiles a help project on a worker thread and shows what the compiler printed.
class CCompileHelpDlg : public QDialog {
    Q_OBJECT
public:
    CCompileHelpDlg(std::string hhpPath, std::string chmPath, QWidget* parent = nullptr);
    ~CCompileHelpDlg() override;

    const ChmCompileResult& Result() const { return m_result; }
    bool IsRunning() const { return m_bRunning; }
    QPlainTextEdit* Output() const { return m_pOutput; }

    // Ends the compiler; the window stays open to show that it was stopped.
    void Cancel();
    QPushButton* CancelButton() const { return m_pCancel; }
    void reject() override; // Escape: Cancel while the compiler runs

protected:
    void showEvent(QShowEvent* e) override;

private:
    void Start();
    void OnDone(ChmCompileResult result);

    std::string m_strHhp, m_strChm;
    ChmCompileResult m_result;
    std::thread m_worker;
    bool m_bStarted = false;
    bool m_bRunning = false;
    QPlainTextEdit* m_pOutput;
    QProgressBar* m_pBusy;
    QPushButton* m_pClose;
    QPushButton* m_pCancel;
    CancelToken m_cancel;
};

// The command; false when the dialog was cancelled.
bool OnAutoGenerateHtmlHelp(CMainFrame& frame, CSarnithApp& app);

} // namespace tolvane::gui
