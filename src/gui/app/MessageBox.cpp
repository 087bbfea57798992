/*
 * Builds and runs the program's message boxes from classic type codes. ButtonsForType turns the
 * low four bits into button ids, ButtonText and RoleOf give each id a label and a Qt role, and the
 * CMessageBoxDlg constructor also reads the icon bits, the default-button bits and the
 * system-modal bit. A button click stores its id in the dialog, and ShowMessageBox returns that id
 * after exec. A hook set with SetMessageBoxHook replaces the window altogether. AppMessageBox adds
 * the program caption, a default icon and an owner.
 */
#include "app/MessageBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPushButton>

namespace tolvane::gui {

namespace {

// A function-local static, so SetMessageBoxHook and ShowMessageBox share one hook however early
// either runs.
MessageBoxHook& Hook() {
    static MessageBoxHook hook;
    return hook;
}

// The role decides where QMessageBox places a button; ids not listed here, such as IDIGNORE, get
// ActionRole.
QMessageBox::ButtonRole RoleOf(int id) {
    switch (id) {
    case IDOK:
    case IDYES:
    case IDRETRY:
        return QMessageBox::AcceptRole;
    case IDCANCEL:
    case IDABORT:
        return QMessageBox::RejectRole;
    case IDNO:
        return QMessageBox::NoRole;
    default:
        return QMessageBox::ActionRole;
    }
}

} // namespace

// Only the low four bits count: MB_YESNOCANCEL|MB_ICONQUESTION|MB_DEFBUTTON2 is 3|32|256, masked
// to 3, which gives Yes, No, Cancel. Codes 6 to 15 give OK alone.
std::vector<int> ButtonsForType(unsigned type) {
    switch (type & 0x0F) {
    case MB_OKCANCEL:
        return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE:
        return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL:
        return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO:
        return {IDYES, IDNO};
    case MB_RETRYCANCEL:
        return {IDRETRY, IDCANCEL};
    default:
        return {IDOK};
    }
}

// The ampersand marks the mnemonic letter; OK and Cancel have none, and an unknown id gets an
// empty label.
QString CMessageBoxDlg::ButtonText(int id) {
    switch (id) {
    case IDOK:
        return QStringLiteral("OK");
    case IDCANCEL:
        return QStringLiteral("Cancel");
    case IDABORT:
        return QStringLiteral("&Abort");
    case IDRETRY:
        return QStringLiteral("&Retry");
    case IDIGNORE:
        return QStringLiteral("&Ignore");
    case IDYES:
        return QStringLiteral("&Yes");
    case IDNO:
        return QStringLiteral("&No");
    }
    return QString();
}

CMessageBoxDlg::CMessageBoxDlg(QWidget* owner, const QString& text, const QString& caption,
                               unsigned type)
    : QMessageBox(owner) {
    // An empty caption takes the framework's generic one.
    setWindowTitle(caption.isEmpty() ? QStringLiteral("Error") : caption);
    setText(text);
    setTextFormat(Qt::PlainText);
    // Bits 4 to 7 are compared as one value, so a mix such as 16|64 matches no case and shows no
    // icon.
    switch (type & 0xF0) {
    case MB_ICONSTOP:
        setIcon(QMessageBox::Critical);
        break;
    case MB_ICONQUESTION:
        setIcon(QMessageBox::Question);
        break;
    case MB_ICONEXCLAMATION:
        setIcon(QMessageBox::Warning);
        break;
    case MB_ICONINFORMATION:
        setIcon(QMessageBox::Information);
        break;
    default:
        setIcon(QMessageBox::NoIcon);
    }
    m_lstButtonIds = ButtonsForType(type);
    for (int id : m_lstButtonIds) {
        QPushButton* b = addButton(ButtonText(id), RoleOf(id));
        m_lstButtons.push_back(b);
        // The id is recorded when the button is clicked, so ResultId holds it once exec returns.
        connect(b, &QAbstractButton::clicked, this, [this, id] { m_nResultId = id; });
        // Escape and the close button are allowed only when the button set has Cancel.
        if (id == IDCANCEL)
            m_bCanEscape = true;
    }
    // Default button by bits 8 to 11; a number beyond the buttons present means the first.
    size_t defIndex = (type >> 8) & 0x0F;
    if (defIndex >= m_lstButtons.size())
        defIndex = 0;
    m_nDefaultId = m_lstButtonIds[defIndex];
    setDefaultButton(static_cast<QPushButton*>(m_lstButtons[defIndex]));
    if (m_bCanEscape) {
        setEscapeButton(ButtonById(IDCANCEL));
    } else {
        // No Cancel: the close item is greyed out and Escape does nothing.
        setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    }
    // Bit 4096 blocks every window of the application, not only the owner.
    if (type & MB_SYSTEMMODAL)
        setWindowModality(Qt::ApplicationModal);
}

// The two vectors are parallel, so the index of the id is the index of its button; null when the
// set lacks that id.
QAbstractButton* CMessageBoxDlg::ButtonById(int id) const {
    for (size_t i = 0; i < m_lstButtonIds.size(); ++i)
        if (m_lstButtonIds[i] == id)
            return m_lstButtons[i];
    return nullptr;
}

// Escape is handled here so that without Cancel it is swallowed instead of reaching QMessageBox.
void CMessageBoxDlg::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        if (m_bCanEscape)
            ButtonById(IDCANCEL)->click();
        return;
    }
    QMessageBox::keyPressEvent(e);
}

// Without Cancel the close request is refused. With Cancel, closing before any button was clicked
// counts as Cancel.
void CMessageBoxDlg::closeEvent(QCloseEvent* e) {
    if (!m_bCanEscape) {
        e->ignore();
        return;
    }
    if (m_nResultId == 0)
        m_nResultId = IDCANCEL;
    QMessageBox::closeEvent(e);
}

void SetMessageBoxHook(MessageBoxHook hook) {
    Hook() = std::move(hook);
}

int ShowMessageBox(QWidget* owner, const QString& text, const QString& caption, unsigned type,
                   unsigned helpContext) {
    (void)helpContext; // the manual has no per-message pages
    // A hook's answer is returned as is: no window and no beep.
    if (Hook())
        return Hook()(text, caption, type);
    CMessageBoxDlg box(owner, text, caption, type);
    QApplication::beep();
    box.exec();
    // ResultId stays 0 when exec ends without a click, and that is reported as IDCANCEL.
    return box.ResultId() ? box.ResultId() : IDCANCEL;
}

int AppMessageBox(const QString& text, unsigned type, QWidget* owner) {
    unsigned buttons = type & 0x0F;
    // MB_YESNO (4) with no icon bits becomes 4|48; MB_RETRYCANCEL or a type that already has an
    // icon is left unchanged.
    if ((type & 0xF0) == 0 && (buttons == MB_OK || buttons == MB_OKCANCEL || buttons == MB_YESNO ||
                               buttons == MB_YESNOCANCEL))
        type |= MB_ICONEXCLAMATION;
    // With no owner given, the active window is used, which can itself be null.
    if (!owner)
        owner = QApplication::activeWindow();
    return ShowMessageBox(owner, text, QString::fromLatin1(kMessageCaption), type, 0);
}

} // namespace tolvane::gui
