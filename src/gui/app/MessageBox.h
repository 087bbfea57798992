#pragma once
// The program's message box. Every message of the program goes through ShowMessageBox
// with the caption "Sarnith"; the type code chooses buttons, icon and default button the
// way the classic message-box type bits do.
#include <QMessageBox>
#include <QString>
#include <functional>
#include <string>
#include <vector>

namespace tolvane::gui {

// Button ids returned by a box.
enum MessageBoxResult {
    IDOK = 1,
    IDCANCEL = 2,
    IDABORT = 3,
    IDRETRY = 4,
    IDIGNORE = 5,
    IDYES = 6,
    IDNO = 7
};

// Type bits.
enum MessageBoxType : unsigned {
    MB_OK = 0,
    MB_OKCANCEL = 1,
    MB_ABORTRETRYIGNORE = 2,
    MB_YESNOCANCEL = 3,
    MB_YESNO = 4,
    MB_RETRYCANCEL = 5,
    MB_ICONSTOP = 16,
    MB_ICONQUESTION = 32,
    MB_ICONEXCLAMATION = 48,
    MB_ICONINFORMATION = 64,
    MB_DEFBUTTON2 = 256,
    MB_DEFBUTTON3 = 512,
    MB_DEFBUTTON4 = 768,
    MB_SYSTEMMODAL = 4096,
};

inline constexpr const char* kMessageCaption = "Sarnith";

// The box itself, built from a type code; ShowMessageBox runs it modally. Escape and the
// close button end it with Cancel when the button set has Cancel, and do nothing otherwise.
class CMessageBoxDlg : public QMessageBox {
    Q_OBJECT
public:
    CMessageBoxDlg(QWidget* owner, const QString& text, const QString& caption, unsigned type);

    // The ids of the buttons, left to right, and the id of the default button.
    const std::vector<int>& ButtonIds() const { return m_lstButtonIds; }
    int DefaultButtonId() const { return m_nDefaultId; }
    bool CanEscape() const { return m_bCanEscape; }
    // The id of the button that ended the box (0 while it runs).
    int ResultId() const { return m_nResultId; }
    QAbstractButton* ButtonById(int id) const;

    static QString ButtonText(int id);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    std::vector<int> m_lstButtonIds;
    std::vector<QAbstractButton*> m_lstButtons;
    int m_nDefaultId = 0;
    int m_nResultId = 0;
    bool m_bCanEscape = false;
};

// The button ids of a type's low four bits, left to right (type 0 for unknown codes).
std::vector<int> ButtonsForType(unsigned type);

int ShowMessageBox(QWidget* owner, const QString& text, const QString& caption, unsigned type,
                   unsigned helpContext = 0);

// The application's route for messages: caption "Sarnith", and the exclamation icon when the
// type names no icon and its buttons are OK, OK/Cancel, Yes/No or Yes/No/Cancel.
int AppMessageBox(const QString& text, unsigned type = MB_OK, QWidget* owner = nullptr);

// Tests and scripted runs answer boxes through a hook instead of a modal window.
using MessageBoxHook =
    std::function<int(const QString& text, const QString& caption, unsigned type)>;
void SetMessageBoxHook(MessageBoxHook hook);

} // namespace tolvane::gui
