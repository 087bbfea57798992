/*
 * Provides the editor's Go to Line dialog, its Find/Replace dialog, and FindAgain, the search that
 * both the dialog and repeat-find run. CGoToDlg stores a parsed integer in m_nLine before
 * accepting. CFindReplaceDlg is modeless and works on the editor and the CFindState it is given.
 * Before each action it copies its controls into that state, so a later FindAgain repeats the last
 * settings.
 */
#include "editor/EditDialogs.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <Qsci/qsciscintilla.h>

#include "app/Desktop.h"
#include "app/MessageBox.h"

namespace tolvane::gui {

CGoToDlg::CGoToDlg(QWidget* parent) : QDialog(parent), m_pEdit(new QLineEdit(this)) {
    setWindowTitle(QStringLiteral("Number"));
    m_pEdit->setFont(EditorFont());
    auto* label = new QLabel(QStringLiteral("Line &Number:"), this);
    label->setBuddy(m_pEdit);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_pOk = buttons->button(QDialogButtonBox::Ok);
    m_pOk->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancel"));
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(m_pEdit);
    layout->addLayout(row);
    layout->addWidget(buttons);
    // OK starts disabled and is enabled only while the field has text.
    m_pOk->setEnabled(false);
    connect(m_pEdit, &QLineEdit::textChanged, this,
            [this](const QString& t) { m_pOk->setEnabled(!t.isEmpty()); });
    connect(buttons, &QDialogButtonBox::accepted, this, &CGoToDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CGoToDlg::reject);
}

// The text is trimmed before parsing, so " 42 " gives 42. Text such as "4x" shows a message,
// selects the field, and keeps the dialog open.
void CGoToDlg::accept() {
    if (m_pEdit->text().isEmpty())
        return;
    bool ok = false;
    int line = m_pEdit->text().trimmed().toInt(&ok);
    if (!ok) {
        AppMessageBox(QStringLiteral("Please enter an integer."), MB_OK | MB_ICONEXCLAMATION, this);
        m_pEdit->setFocus();
        m_pEdit->selectAll();
        return;
    }
    m_nLine = line;
    QDialog::accept();
}

// An empty search string returns false with no message.
bool FindAgain(QsciScintilla& edit, const CFindState& state, bool report) {
    if (state.strFind.isEmpty())
        return false;
    int line, index;
    int lineFrom, indexFrom, lineTo, indexTo;
    edit.getSelection(&lineFrom, &indexFrom, &lineTo, &indexTo);
    // When text is selected, a forward search starts at the selection's end and a backward search
    // at its start, so the current match is not found again. For example, with a selection from
    // (3,4) to (3,9), a forward search starts at (3,9). getSelection gives -1 when nothing is
    // selected, and then the caret is used.
    if (lineFrom >= 0)
        state.bForward ? (line = lineTo, index = indexTo) : (line = lineFrom, index = indexFrom);
    else
        edit.getCursorPosition(&line, &index);
    // The search is not a regular expression and does not wrap, so reaching either end of the text
    // counts as not found.
    bool found = edit.findFirst(state.strFind, false, state.bMatchCase, state.bWholeWord, false,
                                state.bForward, line, index);
    if (!found && report)
        AppMessageBox(QStringLiteral("Cannot find the string '%1'.").arg(state.strFind),
                      MB_OK | MB_ICONINFORMATION, edit.window());
    return found;
}

CFindReplaceDlg::CFindReplaceDlg(QsciScintilla& edit, CFindState& state, bool replace,
                                 QWidget* parent)
    : QDialog(parent), m_edit(edit), m_state(state), m_bReplace(replace),
      m_pFind(new QLineEdit(state.strFind, this)),
      m_pWhole(new QCheckBox(QStringLiteral("Match &whole word only"), this)),
      m_pCase(new QCheckBox(QStringLiteral("Match &case"), this)) {
    // The dialog edits the caller's state by reference, so that state must outlive the dialog.
    setWindowTitle(replace ? QStringLiteral("Replace") : QStringLiteral("Find"));
    setModal(false);
    m_pWhole->setChecked(state.bWholeWord);
    m_pCase->setChecked(state.bMatchCase);
    auto* grid = new QGridLayout;
    auto* findLabel = new QLabel(QStringLiteral("Fi&nd what:"), this);
    findLabel->setBuddy(m_pFind);
    grid->addWidget(findLabel, 0, 0);
    grid->addWidget(m_pFind, 0, 1);
    if (replace) {
        m_pReplace = new QLineEdit(this);
        auto* replaceLabel = new QLabel(QStringLiteral("Re&place with:"), this);
        replaceLabel->setBuddy(m_pReplace);
        grid->addWidget(replaceLabel, 1, 0);
        grid->addWidget(m_pReplace, 1, 1);
    }
    grid->addWidget(m_pWhole, 2, 0, 1, 2);
    grid->addWidget(m_pCase, 3, 0, 1, 2);
    // The direction group exists only in find mode. In replace mode m_pUp stays null, which
    // TakeState reads as forward.
    if (!replace) {
        auto* direction = new QGroupBox(QStringLiteral("Direction"), this);
        auto* dirLayout = new QHBoxLayout(direction);
        m_pUp = new QRadioButton(QStringLiteral("&Up"), direction);
        auto* down = new QRadioButton(QStringLiteral("&Down"), direction);
        (state.bForward ? down : m_pUp)->setChecked(true);
        dirLayout->addWidget(m_pUp);
        dirLayout->addWidget(down);
        grid->addWidget(direction, 4, 0, 1, 2);
    }
    auto* buttons = new QVBoxLayout;
    auto* findNext = new QPushButton(QStringLiteral("&Find Next"), this);
    findNext->setDefault(true);
    buttons->addWidget(findNext);
    connect(findNext, &QPushButton::clicked, this, [this] { FindNext(); });
    if (replace) {
        auto* one = new QPushButton(QStringLiteral("&Replace"), this);
        auto* all = new QPushButton(QStringLiteral("Replace &All"), this);
        buttons->addWidget(one);
        buttons->addWidget(all);
        connect(one, &QPushButton::clicked, this, [this] { ReplaceOne(); });
        connect(all, &QPushButton::clicked, this, [this] { ReplaceAll(); });
    }
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(cancel);
    buttons->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    // Find Next is clickable only while there is text to look for.
    findNext->setEnabled(!m_pFind->text().isEmpty());
    connect(m_pFind, &QLineEdit::textChanged, this,
            [findNext](const QString& t) { findNext->setEnabled(!t.isEmpty()); });
    // The selection, when it is one word, is what to look for.
    if (m_edit.hasSelectedText() && !m_edit.selectedText().contains('\n'))
        m_pFind->setText(m_edit.selectedText());
    // The text is selected, so typing replaces it.
    m_pFind->selectAll();
}

void CFindReplaceDlg::TakeState() {
    m_state.strFind = m_pFind->text();
    m_state.bMatchCase = m_pCase->isChecked();
    m_state.bWholeWord = m_pWhole->isChecked();
    // Forward when there is no Up button or when Up is not checked.
    m_state.bForward = !m_pUp || !m_pUp->isChecked();
}

bool CFindReplaceDlg::FindNext() {
    TakeState();
    return FindAgain(m_edit, m_state);
}

// The match test compares the whole selection as plain text and ignores the whole-word setting.
// With Match case off, a selection "FOO" matches "foo". The next search then starts at the end of
// the replacement.
void CFindReplaceDlg::ReplaceOne() {
    TakeState();
    // The current selection is replaced when it is a match; then the next one is found.
    if (m_edit.hasSelectedText() &&
        (m_state.bMatchCase
             ? m_edit.selectedText() == m_state.strFind
             : m_edit.selectedText().compare(m_state.strFind, Qt::CaseInsensitive) == 0))
        m_edit.replaceSelectedText(m_pReplace->text());
    FindAgain(m_edit, m_state);
}

// Searches forward from (0,0) whatever the direction setting is, and never wraps. The replacements
// are grouped as one undo action, so a single undo restores them all. Returns the number of
// replacements.
int CFindReplaceDlg::ReplaceAll() {
    TakeState();
    int count = 0;
    m_edit.beginUndoAction();
    bool found = m_edit.findFirst(m_state.strFind, false, m_state.bMatchCase, m_state.bWholeWord,
                                  false, true, 0, 0);
    while (found) {
        m_edit.replace(m_pReplace->text());
        ++count;
        found = m_edit.findNext();
    }
    m_edit.endUndoAction();
    return count;
}

} // namespace tolvane::gui
