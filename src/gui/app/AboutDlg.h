#pragma once
// The About box: product and version, user, operating system, the maker's links.
#include <QDialog>

class QLabel;
class QPushButton;

namespace tolvane::gui {

class CHyperLink;

class CAboutDlg : public QDialog {
    Q_OBJECT
public:
    explicit CAboutDlg(QWidget* parent = nullptr);

    QLabel* m_pProduct; // "Visual Tolvane (" + version + ")"
    QLabel* m_pVersion; // "Product Version:" + version
    QLabel* m_pUser;    // "User Name:"
    QLabel* m_pSystem;  // "Current Operating System:" + description + ")"
    CHyperLink* m_pWebLink;
    CHyperLink* m_pMailLink;
    QPushButton* m_pSystem_; // "&System...": the system information
};

// What a Linux user expects to see about the machine: distribution, kernel, Qt, processors
// and memory, one "Name: value" line each.
QString SystemInformationText();
void ShowSystemInformation(QWidget* parent);

// The user's full name from the password database (its first comma field), else the login.
QString UserFullName();

} // namespace tolvane::gui
