#pragma once
// The editor's dialogs: Go to Line ("Number") and Find / Replace.
#include <QDialog>

class QLineEdit;
class QCheckBox;
class QRadioButton;
class QPushButton;
class QsciScintilla;

namespace tolvane::gui {

class CGoToDlg : public QDialog {
    Q_OBJECT
public:
    explicit CGoToDlg(QWidget* parent = nullptr);

    QLineEdit* LineEdit() const { return m_pEdit; }
    QPushButton* OkButton() const { return m_pOk; }
    void accept() override;

    int m_nLine = 0;

private:
    QLineEdit* m_pEdit;
    QPushButton* m_pOk;
};

// What the last search looked for; F3 repeats it.
struct CFindState {
    QString strFind;
    bool bMatchCase = false;
    bool bWholeWord = false;
    bool bForward = true;
};

class CFindReplaceDlg : public QDialog {
    Q_OBJECT
public:
    CFindReplaceDlg(QsciScintilla& edit, CFindState& state, bool replace,
                    QWidget* parent = nullptr);

    QLineEdit* FindEdit() const { return m_pFind; }
    QLineEdit* ReplaceEdit() const { return m_pReplace; }
    bool IsReplace() const { return m_bReplace; }

    // Finds the next match from the caret; reports when there is none.
    bool FindNext();
    void ReplaceOne();
    int ReplaceAll();

private:
    void TakeState();

    QsciScintilla& m_edit;
    CFindState& m_state;
    bool m_bReplace;
    QLineEdit* m_pFind;
    QLineEdit* m_pReplace = nullptr;
    QCheckBox* m_pWhole;
    QCheckBox* m_pCase;
    QRadioButton* m_pUp = nullptr;
};

// Searches from the caret (or the selection's end) with the state's settings; selects the
// match. Reports "Cannot find the string" when there is none.
bool FindAgain(QsciScintilla& edit, const CFindState& state, bool report = true);

} // namespace tolvane::gui
