#pragma once
// The New Project wizard: name and folder, title, language and component library, the
// first source files, and the owner details; then the New Project command creates the
// project from what it gathered.
#include <QStyledItemDelegate>
#include <QTreeWidget>

#include "app/GenMenuObj.h"
#include "project/ProjectSession.h"
#include "wizard/NewWizDialog.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QToolButton;

namespace tolvane::gui {

class CMainFrame;
class CSarnithApp;

inline constexpr const char* kStrNoComponentText =
    "Please select a third library Component for your project before you click \"Next\"";

// "name@value": the part before the last "@" padded with blanks to 40 characters, then the
// part after it (the whole text when there is no "@").
QString ComponentDisplayText(const QString& entry);

// Page 1: template, name and location.
class CProjectNamePage : public CNewWizPage {
    Q_OBJECT
public:
    using CNewWizPage::CNewWizPage;
    void OnInitPage() override;
    int OnWizardNext() override;
    QWidget* InitialFocus() const override;

    // The location as typed, with "~" and "~/..." taken as the home folder.
    static QString ExpandLocation(const QString& location);
    // The folder that will be created: the expanded location, one "/", the name, "/".
    static QString ProjectFolder(const QString& location, const QString& name);
    // The preview: "Path:" + the folder that will be created.
    static QString PathPreview(const QString& location, const QString& name);

    int m_nTemplate = 100;
    QString m_strName;
    QString m_strProjectFolder;
    // Where the location box starts: the last location a project was created in, else home.
    QString m_strInitialLocation;

    QListWidget* m_pTemplates = nullptr;
    QLineEdit* m_pName = nullptr;
    QLineEdit* m_pLocation = nullptr;
    QToolButton* m_pBrowse = nullptr;
    QLabel* m_pPath = nullptr;
    QLabel* m_pTips = nullptr;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void UpdatePath();
};

// Page 2: title, language and component library.
class CProjectTitlePage : public CNewWizPage {
    Q_OBJECT
public:
    CProjectTitlePage(const std::vector<CGenMenuObj>& components, QWidget* parent = nullptr)
        : CNewWizPage(parent), m_lstComponents(components) {}
    void OnInitPage() override;
    int OnWizardNext() override;

    QString m_strTitle = QStringLiteral("Caption");
    int m_nLanguage = LANGUAGE_ENG;
    int m_nComponent = 0;

    QLineEdit* m_pTitle = nullptr;
    QComboBox* m_pLanguage = nullptr;
    QListWidget* m_pComponents = nullptr;

private:
    std::vector<CGenMenuObj> m_lstComponents;
};

// The file list of page 3: takes files (not folders) dropped from the desktop.
class CFileDropList : public QTreeWidget {
    Q_OBJECT
public:
    explicit CFileDropList(QWidget* parent = nullptr);
    // Adds the local files among `urls` (links resolved, folders and repeats left out).
    void AddDroppedFiles(const QList<QUrl>& urls);
    void AddFile(const QString& path, const QString& description);
    bool Contains(const QString& text) const;

protected:
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragMoveEvent(QDragMoveEvent* e) override;
    void dropEvent(QDropEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
};

// Page 3: the files copied into the new project.
class CProjectFilesPage : public CNewWizPage {
    Q_OBJECT
public:
    using CNewWizPage::CNewWizPage;
    void OnInitPage() override;
    int OnWizardNext() override;
    // The "&Add" button: an open dialog for several files.
    void OnAdd();
    void AddChosenFiles(const QStringList& paths);

    QStringList m_lstFiles;
    CFileDropList* m_pList = nullptr;
};

// Page 4: description and owner details.
class CProjectOwnerPage : public CNewWizPage {
    Q_OBJECT
public:
    using CNewWizPage::CNewWizPage;
    void OnInitPage() override;
    void OnSetActive() override;
    bool OnWizardFinish() override;

    QString m_strDescription = QStringLiteral(" ");
    QString m_strAuthor = QStringLiteral("Author Name");
    QString m_strDepartment;
    QString m_strEMail = QStringLiteral("mailto:");
    QString m_strURL = QStringLiteral("http://");
    QString m_strCompany = QStringLiteral("Author Company Name");
    QString m_strCopyright = QStringLiteral("(C)Copyright ? 2000,All Rights Reversed");

    QLineEdit* m_pDescription = nullptr;
    QLineEdit* m_pAuthor = nullptr;
    QLineEdit* m_pDepartment = nullptr;
    QLineEdit* m_pEMail = nullptr;
    QLineEdit* m_pURL = nullptr;
    QLineEdit* m_pCompany = nullptr;
    QLineEdit* m_pCopyright = nullptr;

private:
    int m_nSeenLanguage = 0; // the language whose default the box got last
};

class CNewProjectMain : public CNewWizDialog {
    Q_OBJECT
public:
    explicit CNewProjectMain(const std::vector<CGenMenuObj>& components, QWidget* parent = nullptr);

    // The gathered values, texts in the code page of the chosen language.
    NewProjectValues Values() const;

    int m_nChosenLanguage = LANGUAGE_CHS;
    CProjectNamePage* m_pPage1;
    CProjectTitlePage* m_pPage2;
    CProjectFilesPage* m_pPage3;
    CProjectOwnerPage* m_pPage4;
};

// The settings key (section "Settings") of the folder the last new project was created in.
inline constexpr const char* kNewProjectLocationKey = "NewProjectLocation";

// The New Project command: the wizard, then the project through the core.
void RunNewProject(CMainFrame& frame, CSarnithApp& app);

} // namespace tolvane::gui
