/*
 * Implements the source editor's controller: it builds the editor's context menu, turns command
 * ids into actions on the editing component, and reacts to each typed character. Menu actions run
 * through the view's runner when one is set, else through OnCommand. Each typed character reaches
 * OnCharAdded through SCN_CHARADDED, which applies the brace rule and may pop up the menu after a
 * period. While a menu opened that way is up, m_bOpenedByPeriod makes the menu's event override
 * and the controller's event filter pass keys to TakeTypedKey, which closes the menu and sends
 * ordinary keys on to the editor. One static find state is shared by every controller, and the
 * caret position is written into the main frame's status pane.
 */
#include "editor/GWExtController.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <Qsci/qsciscintilla.h>

#include "app/Commands.h"
#include "app/MainFrame.h"
#include "app/SarnithApp.h"
#include "app/StatusBar.h"
#include "editor/EditDialogs.h"

namespace tolvane::gui {

namespace {

using SB = QsciScintillaBase;

// Lets a Scintilla message with integer arguments fit on one line; the result is the component's
// own answer.
long Send(const QsciScintilla& e, unsigned msg, unsigned long w = 0, long l = 0) {
    return e.SendScintilla(msg, w, l);
}

// An empty line counts as blank. The line text read from the component keeps its line ending,
// which is why \r and \n are allowed.
bool IsBlankLine(const QString& text) {
    for (QChar c : text)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n')
            return false;
    return true;
}

// The last search of every editor: F3 repeats it in any window, as Find Next does.
CFindState& FindState() {
    static CFindState state;
    return state;
}

// The editor's menu: it lets its owner look at each key before the menu's own handling
// (mnemonics) and before the window's shortcuts see it.
class CEditorMenu : public QMenu {
public:
    CEditorMenu(QWidget* parent, std::function<bool(QKeyEvent*)> takeKey)
        : QMenu(parent), m_fnTakeKey(std::move(takeKey)) {}

protected:
    // ShortcutOverride is handled with the presses, so that a key can be claimed before a window
    // shortcut acts on it.
    bool event(QEvent* e) override {
        const bool key = e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease ||
                         e->type() == QEvent::ShortcutOverride;
        // Typed fast, keys the window system still sends to the menu after it closed (its
        // keyboard grab ends a moment later) belong to the text, in the order they came.
        if (key && !isVisible() && parentWidget()) {
            auto* k = static_cast<QKeyEvent*>(e);
            if (e->type() != QEvent::ShortcutOverride) {
                // A copy goes to the editor at once, and the menu's own event is accepted. A
                // ShortcutOverride is only swallowed, because the KeyPress that follows it carries
                // the character.
                QKeyEvent copy(k->type(), k->key(), k->modifiers(), k->text(), k->isAutoRepeat(),
                               k->count());
                QCoreApplication::sendEvent(parentWidget(), &copy);
            }
            e->accept();
            return true;
        }
        // Only presses and shortcut checks are offered to the owner; key releases go on to QMenu.
        if ((e->type() == QEvent::KeyPress || e->type() == QEvent::ShortcutOverride) &&
            m_fnTakeKey(static_cast<QKeyEvent*>(e))) {
            e->accept();
            return true;
        }
        return QMenu::event(e);
    }

private:
    std::function<bool(QKeyEvent*)> m_fnTakeKey;
};

} // namespace

GWExtController::GWExtController(QsciScintilla& edit, QObject* parent)
    : QObject(parent), m_edit(edit),
      m_pMenu(new CEditorMenu(&edit, [this](QKeyEvent* e) { return TakeTypedKey(e); })) {
    // SCN_CHARADDED fires after a typed character has gone into the text and passes that
    // character.
    connect(&m_edit, &QsciScintillaBase::SCN_CHARADDED, this, &GWExtController::OnCharAdded);
    // Queued: the component reports caret moves while it paints, and the pane repaints
    // at once.
    connect(
        &m_edit, &QsciScintilla::cursorPositionChanged, this,
        [this] {
            // Only the focused editor writes the shared position pane, so a caret moved in another
            // editor does not overwrite it.
            if (m_edit.hasFocus())
                UpdateStatusPane();
        },
        Qt::QueuedConnection);

    // The editor's popup: "&Edit" with the Advance Operation and Bookmarks submenus.
    m_pMenu->setTitle(QStringLiteral("&Edit"));
    // Each action keeps its command id in data(), so aboutToShow can look up its enabled state. A
    // triggered action goes through m_fnRun when the view set one, else straight to OnCommand.
    auto add = [this](QMenu* menu, const char* text, int id) {
        QAction* a = menu->addAction(QString::fromLatin1(text));
        a->setData(id);
        connect(a, &QAction::triggered, this, [this, id] {
            if (m_fnRun)
                m_fnRun(id);
            else
                OnCommand(id);
        });
    };
    // The text after \t is only shown as the shortcut column; this menu binds no key sequence.
    add(m_pMenu, "Cu&t\tCtrl+X", ID_EDIT_CUT);
    add(m_pMenu, "&Copy\tCtrl+C", ID_EDIT_COPY);
    add(m_pMenu, "&Paste\tCtrl+V", ID_EDIT_PASTE);
    add(m_pMenu, "&Clear\tClear", ID_EDIT_CLEAR);
    m_pMenu->addSeparator();
    add(m_pMenu, "Select &All\tCtrl+A", ID_EDIT_SELECT_ALL_KEY);
    add(m_pMenu, "Clear A&ll", ID_EDIT_CLEAR_ALL);
    m_pMenu->addSeparator();
    add(m_pMenu, "&Find...\tCtrl+F", ID_EDIT_FIND);
    add(m_pMenu, "&Replace...\tCtrl+H", ID_EDIT_REPLACE);
    m_pMenu->addSeparator();
    add(m_pMenu, "&Goto Line\tCtrl+G", ID_EDIT_GOTO_LINE);
    m_pMenu->addSeparator();
    QMenu* advance = m_pMenu->addMenu(QStringLiteral("&Advance Operation"));
    add(advance, "Make Selection &Uppercase\tCtrl+Shift+U", ID_EDIT_UPPERCASE);
    add(advance, "Make Selection &Lowercase\tCtrl+U", ID_EDIT_LOWERCASE);
    add(advance, "View Whitespace\tCtrl+Shift+8", ID_EDIT_VIEW_WHITESPACE);
    add(advance, "Add \"//\" For All Selection\tCtrl+Shift+M", ID_EDIT_COMMENT);
    add(advance, "Remove \"//\" For All Selection\tCtrl+Shift+R", ID_EDIT_UNCOMMENT);
    QMenu* bookmarks = m_pMenu->addMenu(QStringLiteral("Boo&kmarks"));
    add(bookmarks, "&Toggle Bookmark\tCtrl+F2", ID_BOOKMARK_TOGGLE);
    add(bookmarks, "&Next Bookmark\tF2", ID_BOOKMARK_NEXT);
    add(bookmarks, "&Previous bookmark\tShift+F2", ID_BOOKMARK_PREV);
    add(bookmarks, "Clear &All Bookmarks\tCtrl+Shift+F2", ID_BOOKMARK_CLEAR_ALL);
    // The filter is installed on the main menu too, but eventFilter skips m_pMenu because
    // CEditorMenu::event already asks TakeTypedKey. In effect the filter serves the two submenus,
    // and each key is offered only once.
    for (QMenu* menu : {m_pMenu, advance, bookmarks})
        menu->installEventFilter(this);
    // Every way of closing the menu (a choice, Escape, or a click outside it) ends the period
    // mode.
    connect(m_pMenu, &QMenu::aboutToHide, this, [this] { m_bOpenedByPeriod = false; });
    connect(m_pMenu, &QMenu::aboutToShow, this, [this] {
        // value() gives null when a submenu is absent. Ids the controller does not answer stay
        // enabled through value_or(true).
        for (QMenu* menu : {m_pMenu, m_pMenu->findChildren<QMenu*>().value(0),
                            m_pMenu->findChildren<QMenu*>().value(1)})
            if (menu)
                for (QAction* a : menu->actions())
                    if (!a->isSeparator() && !a->menu())
                        a->setEnabled(IsCommandEnabled(a->data().toInt()).value_or(true));
    });
}

GWExtController::~GWExtController() {
    // The QPointer is null once the dialog has deleted itself on close, so this only deletes a
    // dialog that is still open.
    delete m_pFindDlg;
}

// nullopt tells the caller that the id is not this controller's. Commands that change the text are
// off while the editor is read-only.
std::optional<bool> GWExtController::IsCommandEnabled(int id) const {
    const bool writable = !m_edit.isReadOnly();
    switch (id) {
    case ID_EDIT_UNDO:
        return m_edit.isUndoAvailable();
    case ID_EDIT_REDO:
        return m_edit.isRedoAvailable();
    case ID_EDIT_CUT:
    case ID_EDIT_CLEAR:
        return writable && m_edit.hasSelectedText();
    case ID_EDIT_COPY:
        return m_edit.hasSelectedText();
    case ID_EDIT_PASTE:
    case ID_EDIT_CLEAR_ALL:
    case ID_EDIT_COMMENT:
    case ID_EDIT_UNCOMMENT:
    case ID_EDIT_UPPERCASE:
    case ID_EDIT_LOWERCASE:
        return writable;
    case ID_EDIT_SELECT_ALL:
    case ID_EDIT_SELECT_ALL_KEY:
    case ID_EDIT_FIND:
    case ID_EDIT_REPLACE:
    case ID_EDIT_FIND_NEXT:
    case ID_EDIT_GOTO_LINE:
    case ID_EDIT_VIEW_WHITESPACE:
    case ID_BOOKMARK_TOGGLE:
    case ID_BOOKMARK_NEXT:
    case ID_BOOKMARK_PREV:
    case ID_BOOKMARK_CLEAR_ALL:
        return true;
    }
    return std::nullopt;
}

// Returning false lets the caller route the id elsewhere.
bool GWExtController::OnCommand(int id) {
    switch (id) {
    case ID_EDIT_UNDO:
        m_edit.undo();
        break;
    case ID_EDIT_REDO:
        m_edit.redo();
        break;
    case ID_EDIT_CUT:
        m_edit.cut();
        break;
    case ID_EDIT_COPY:
        m_edit.copy();
        break;
    case ID_EDIT_PASTE:
        m_edit.paste();
        break;
    case ID_EDIT_CLEAR:
        m_edit.removeSelectedText();
        break;
    case ID_EDIT_SELECT_ALL:
    case ID_EDIT_SELECT_ALL_KEY:
        m_edit.selectAll();
        break;
    case ID_EDIT_CLEAR_ALL:
        OnEditClearAll();
        break;
    case ID_EDIT_FIND:
        OpenFindDialog(false);
        break;
    case ID_EDIT_REPLACE:
        OpenFindDialog(true);
        break;
    case ID_EDIT_FIND_NEXT:
        OnFindNext();
        break;
    case ID_EDIT_GOTO_LINE:
        OnGotoLine();
        break;
    case ID_EDIT_UPPERCASE:
        Send(m_edit, SB::SCI_UPPERCASE);
        break;
    case ID_EDIT_LOWERCASE:
        Send(m_edit, SB::SCI_LOWERCASE);
        break;
    // Toggles between invisible and visible whitespace; any other visibility mode becomes
    // invisible.
    case ID_EDIT_VIEW_WHITESPACE:
        m_edit.setWhitespaceVisibility(m_edit.whitespaceVisibility() == QsciScintilla::WsInvisible
                                           ? QsciScintilla::WsVisible
                                           : QsciScintilla::WsInvisible);
        break;
    case ID_EDIT_COMMENT:
        OnEditComment();
        break;
    case ID_EDIT_UNCOMMENT:
        OnEditUncomment();
        break;
    case ID_BOOKMARK_TOGGLE:
        ToggleBookmark();
        break;
    case ID_BOOKMARK_NEXT:
        NextBookmark(true);
        break;
    case ID_BOOKMARK_PREV:
        NextBookmark(false);
        break;
    case ID_BOOKMARK_CLEAR_ALL:
        m_edit.markerDeleteAll(kBookmarkMarker);
        break;
    default:
        return false;
    }
    return true;
}

void GWExtController::OnEditClearAll() {
    // One replacement of the whole text: a single step for Undo.
    m_edit.selectAll();
    m_edit.removeSelectedText();
}

// Handles three cases: a box selection over more than one line, a stream selection, or a bare
// caret. All inserts sit inside one undo action, so a single Undo removes them all.
void GWExtController::OnEditComment() {
    if (m_edit.isReadOnly())
        return;
    const long caret = Send(m_edit, SB::SCI_GETCURRENTPOS);
    const long anchor = Send(m_edit, SB::SCI_GETANCHOR);
    m_edit.beginUndoAction();
    // A box selection on a single line falls through to the stream and caret cases, which compare
    // caret and anchor.
    if (Send(m_edit, SB::SCI_SELECTIONISRECTANGLE) &&
        m_edit.SendScintilla(SB::SCI_LINEFROMPOSITION,
                             Send(m_edit, SB::SCI_GETRECTANGULARSELECTIONANCHOR)) !=
            m_edit.SendScintilla(SB::SCI_LINEFROMPOSITION,
                                 Send(m_edit, SB::SCI_GETRECTANGULARSELECTIONCARET))) {
        // A box: "//" at the box's left display column of every line that reaches it.
        const long a = Send(m_edit, SB::SCI_GETRECTANGULARSELECTIONANCHOR);
        const long c = Send(m_edit, SB::SCI_GETRECTANGULARSELECTIONCARET);
        // A box can reach past the end of a line, so its column adds the virtual space. Example:
        // an anchor at the end of a 3-character line with 2 virtual spaces gives column 5.
        const long colA = Send(m_edit, SB::SCI_GETCOLUMN, a) +
                          Send(m_edit, SB::SCI_GETRECTANGULARSELECTIONANCHORVIRTUALSPACE);
        const long colC = Send(m_edit, SB::SCI_GETCOLUMN, c) +
                          Send(m_edit, SB::SCI_GETRECTANGULARSELECTIONCARETVIRTUALSPACE);
        const long left = std::min(colA, colC);
        const long top = std::min(Send(m_edit, SB::SCI_LINEFROMPOSITION, a),
                                  Send(m_edit, SB::SCI_LINEFROMPOSITION, c));
        const long bottom = std::max(Send(m_edit, SB::SCI_LINEFROMPOSITION, a),
                                     Send(m_edit, SB::SCI_LINEFROMPOSITION, c));
        long firstInsert = -1;
        for (long line = top; line <= bottom; ++line) {
            // FINDCOLUMN stops at the line's end or inside a tab when the exact column cannot be
            // reached, and GETCOLUMN then differs. Example: with left = 8, the line "ab" gives
            // column 2 and is skipped.
            long pos = Send(m_edit, SB::SCI_FINDCOLUMN, line, left);
            if (Send(m_edit, SB::SCI_GETCOLUMN, pos) != left)
                continue;
            m_edit.SendScintilla(SB::SCI_INSERTTEXT, uintptr_t(pos), "//");
            if (firstInsert < 0)
                firstInsert = pos;
        }
        // The caret goes just after the first inserted "//", which also collapses the box
        // selection.
        if (firstInsert >= 0)
            Send(m_edit, SB::SCI_GOTOPOS, firstInsert + 2);
    } else if (caret != anchor) {
        // caretAtEnd records the selection's direction, so the caret can be put back on the same
        // side afterwards.
        long start = std::min(caret, anchor), end = std::max(caret, anchor);
        const bool caretAtEnd = caret > anchor;
        long first = Send(m_edit, SB::SCI_LINEFROMPOSITION, start);
        long last = Send(m_edit, SB::SCI_LINEFROMPOSITION, end);
        // A selection ending at column 0 ends on the line above.
        if (last > first && Send(m_edit, SB::SCI_POSITIONFROMLINE, last) == end)
            --last;
        // Lines of only whitespace get no "//". Each line's start is read again after the earlier
        // inserts, so the shifted positions stay right.
        for (long line = first; line <= last; ++line)
            if (!IsBlankLine(m_edit.text(int(line))))
                m_edit.SendScintilla(SB::SCI_INSERTTEXT,
                                     uintptr_t(Send(m_edit, SB::SCI_POSITIONFROMLINE, line)), "//");
        // The selection is widened to whole lines, from the start of the first line to the end of
        // the last one.
        const long from = Send(m_edit, SB::SCI_POSITIONFROMLINE, first);
        const long to = Send(m_edit, SB::SCI_GETLINEENDPOSITION, last);
        caretAtEnd ? Send(m_edit, SB::SCI_SETSEL, from, to)
                   : Send(m_edit, SB::SCI_SETSEL, to, from);
    } else {
        // With no selection, "//" goes at the caret itself, not at the start of the line, and the
        // caret moves past it.
        m_edit.SendScintilla(SB::SCI_INSERTTEXT, uintptr_t(caret), "//");
        Send(m_edit, SB::SCI_GOTOPOS, caret + 2);
    }
    m_edit.endUndoAction();
}

void GWExtController::OnEditUncomment() {
    // Box selections are ignored here.
    if (m_edit.isReadOnly() || Send(m_edit, SB::SCI_SELECTIONISRECTANGLE))
        return;
    const long caret = Send(m_edit, SB::SCI_GETCURRENTPOS);
    const long anchor = Send(m_edit, SB::SCI_GETANCHOR);
    if (caret == anchor) {
        // Nothing to remove: the caret moves back to the previous tab stop.
        const long line = Send(m_edit, SB::SCI_LINEFROMPOSITION, caret);
        const long col = Send(m_edit, SB::SCI_GETCOLUMN, caret);
        const long tab = std::max(1, m_edit.tabWidth());
        // The target is the tab stop strictly before the caret. With tab 4: column 6 gives (5/4)*4
        // = 4, column 4 gives 0, and column 8 gives 4. The tab width is at least 1, so the
        // division is never by zero.
        const long target = col > 0 ? ((col - 1) / tab) * tab : 0;
        Send(m_edit, SB::SCI_GOTOPOS, Send(m_edit, SB::SCI_FINDCOLUMN, line, target));
        return;
    }
    const bool caretAtEnd = caret > anchor;
    // Unlike OnEditComment, a selection ending at column 0 still includes that last line.
    const long first = Send(m_edit, SB::SCI_LINEFROMPOSITION, std::min(caret, anchor));
    const long last = Send(m_edit, SB::SCI_LINEFROMPOSITION, std::max(caret, anchor));
    m_edit.beginUndoAction();
    for (long line = first; line <= last; ++line) {
        const long pos = Send(m_edit, SB::SCI_POSITIONFROMLINE, line);
        // Removes up to two leading slashes, one at a time, only at column 0. pos stays at the
        // line start because each deletion pulls the next character into it. The line and line-end
        // checks stop at the line's end, so a deletion never reaches the next line. "///" becomes
        // "/" and "/x" becomes "x".
        for (int k = 0; k < 2; ++k)
            if (Send(m_edit, SB::SCI_GETCHARAT, pos) == '/' &&
                Send(m_edit, SB::SCI_LINEFROMPOSITION, pos) == line &&
                pos < Send(m_edit, SB::SCI_GETLINEENDPOSITION, line))
                Send(m_edit, SB::SCI_DELETERANGE, pos, 1);
    }
    const long from = Send(m_edit, SB::SCI_POSITIONFROMLINE, first);
    const long to = Send(m_edit, SB::SCI_GETLINEENDPOSITION, last);
    caretAtEnd ? Send(m_edit, SB::SCI_SETSEL, from, to) : Send(m_edit, SB::SCI_SETSEL, to, from);
    m_edit.endUndoAction();
}

void GWExtController::OnCharAdded(int ch) {
    BraceRule(ch);
    // The period rule: the context menu at the caret, one line below its top, unless the
    // period opens the line.
    if (ch == '.' && Send(m_edit, SB::SCI_GETCOLUMN, Send(m_edit, SB::SCI_GETCURRENTPOS)) > 1) {
        const long pos = Send(m_edit, SB::SCI_GETCURRENTPOS);
        const int x = int(Send(m_edit, SB::SCI_POINTXFROMPOSITION, 0, pos));
        const int y =
            int(Send(m_edit, SB::SCI_POINTYFROMPOSITION, 0, pos) +
                Send(m_edit, SB::SCI_TEXTHEIGHT, Send(m_edit, SB::SCI_LINEFROMPOSITION, pos)));
        ShowContextMenu(QPoint(x, y));
        // The flag is set only when the popup actually became visible, so TakeTypedKey never acts
        // for a menu that is not up.
        m_bOpenedByPeriod = m_pMenu->isVisible();
    }
}

bool GWExtController::eventFilter(QObject* watched, QEvent* e) {
    if ((e->type() == QEvent::KeyPress || e->type() == QEvent::ShortcutOverride) &&
        watched != m_pMenu && TakeTypedKey(static_cast<QKeyEvent*>(e))) {
        e->accept();
        return true;
    }
    return QObject::eventFilter(watched, e);
}

// Returns false for arrows, Enter, Escape and lone modifiers, so the menu handles them itself.
bool GWExtController::TakeTypedKey(QKeyEvent* key) {
    if (!m_bOpenedByPeriod)
        return false;
    switch (key->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    // A modifier alone types nothing (Shift comes before a capital letter).
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
        return false;
    default:
        break;
    }
    // Any other key: the menu goes, and the key reaches the text as if it had not been there.
    // (Its shortcut check comes first; claiming it keeps a window shortcut from taking it.)
    if (key->type() != QEvent::KeyPress)
        return true;
    m_bOpenedByPeriod = false;
    // The submenus are hidden before the main menu, so no open submenu is left behind.
    for (QMenu* menu : m_pMenu->findChildren<QMenu*>())
        menu->hide();
    m_pMenu->hide();
    QKeyEvent copy(key->type(), key->key(), key->modifiers(), key->text(), key->isAutoRepeat(),
                   key->count());
    QCoreApplication::sendEvent(&m_edit, &copy);
    return true;
}

// Reads the trimmed line above the caret. If that line starts with '{', a typed '}' is watched; if
// it starts with one of the listed words, a typed '{' is watched. Example: above "if (x)", typing
// '{' on "    {" leaves "   {". A tab is removed the same way.
void GWExtController::BraceRule(int ch) {
    if (!m_bSmartBraces)
        return;
    const long pos = Send(m_edit, SB::SCI_GETCURRENTPOS);
    const long line = Send(m_edit, SB::SCI_LINEFROMPOSITION, pos);
    if (line == 0)
        return;
    const QString above = m_edit.text(int(line - 1)).trimmed();
    int watched = 0;
    if (above.startsWith('{')) {
        watched = '}';
    } else {
        for (const char* word :
             {"if", "while", "do", "for", "else if", "else", "switch", "case", "default"})
            if (above.startsWith(QLatin1String(word))) {
                watched = '{';
                break;
            }
    }
    if (!watched || ch != watched)
        return;
    // One indentation step comes off; a line without indentation keeps its brace.
    const long start = Send(m_edit, SB::SCI_POSITIONFROMLINE, line);
    // The line's first character is removed, not necessarily the one just before the brace.
    const long first = Send(m_edit, SB::SCI_GETCHARAT, start);
    if (first == ' ' || first == '\t') {
        Send(m_edit, SB::SCI_DELETERANGE, start, 1);
        // The pane shows the column after the correction.
        if (m_edit.hasFocus())
            UpdateStatusPane();
    }
}

void GWExtController::ShowContextMenu(const QPoint& at) {
    // The point is in viewport coordinates and is mapped to global coordinates for popup, which
    // does not block.
    m_pMenu->popup(m_edit.viewport()->mapToGlobal(at));
}

void GWExtController::OnGotoLine() {
    // A modal dialog; m_nLine is read only after the user accepts.
    CGoToDlg dlg(m_edit.window());
    if (dlg.exec() != QDialog::Accepted)
        return;
    GoToLine(dlg.m_nLine);
}

void GWExtController::GoToLine(int line) {
    // The line comes in counted from 1, and Scintilla counts from 0. The clamp sends 0 or less to
    // the first line and anything past the end to the last line: 500 in a 120-line text gives
    // index 119.
    const long target = std::clamp<long>(line - 1, 0, m_edit.lines() - 1);
    Send(m_edit, SB::SCI_ENSUREVISIBLEENFORCEPOLICY, target);
    Send(m_edit, SB::SCI_GOTOLINE, target);
    m_edit.setFocus();
}

bool GWExtController::FindFromStart(const QString& text) {
    if (text.isEmpty())
        return false;
    FindState().strFind = text;
    FindState().bForward = true;
    return m_edit.findFirst(text, false, FindState().bMatchCase, FindState().bWholeWord, false,
                            true, 0, 0);
}

void GWExtController::OnFindNext() {
    // Nothing has been searched yet, so F3 opens the Find dialog instead.
    if (FindState().strFind.isEmpty()) {
        OpenFindDialog(false);
        return;
    }
    FindAgain(m_edit, FindState());
}

void GWExtController::OpenFindDialog(bool replace) {
    // Each controller keeps one dialog. Switching between Find and Replace deletes the other kind,
    // and WA_DeleteOnClose plus the QPointer clear the pointer when the user closes it.
    if (m_pFindDlg && m_pFindDlg->IsReplace() != replace)
        delete m_pFindDlg;
    if (!m_pFindDlg) {
        m_pFindDlg = new CFindReplaceDlg(m_edit, FindState(), replace, m_edit.window());
        m_pFindDlg->setAttribute(Qt::WA_DeleteOnClose);
    }
    m_pFindDlg->show();
    m_pFindDlg->raise();
    m_pFindDlg->activateWindow();
}

void GWExtController::ToggleBookmark() {
    int line, index;
    m_edit.getCursorPosition(&line, &index);
    // markersAtLine returns a bit mask of markers; bit kBookmarkMarker means the line has a
    // bookmark.
    if (m_edit.markersAtLine(line) & (1u << kBookmarkMarker))
        m_edit.markerDelete(line, kBookmarkMarker);
    else
        m_edit.markerAdd(line, kBookmarkMarker);
}

void GWExtController::NextBookmark(bool forward) {
    int line, index;
    m_edit.getCursorPosition(&line, &index);
    const unsigned mask = 1u << kBookmarkMarker;
    int found =
        forward ? m_edit.markerFindNext(line + 1, mask) : m_edit.markerFindPrevious(line - 1, mask);
    if (found < 0) // round the end of the text
        found = forward ? m_edit.markerFindNext(0, mask)
                        : m_edit.markerFindPrevious(m_edit.lines() - 1, mask);
    if (found >= 0)
        GoToLine(found + 1);
}

QString GWExtController::PositionText() const {
    const long pos = Send(m_edit, SB::SCI_GETCURRENTPOS);
    // Scintilla's line and column count from 0, hence +1. The column is a display column, so a tab
    // counts as its width.
    return QStringLiteral("Ln %1, Col %2")
        .arg(Send(m_edit, SB::SCI_LINEFROMPOSITION, pos) + 1)
        .arg(Send(m_edit, SB::SCI_GETCOLUMN, pos) + 1);
}

void GWExtController::UpdateStatusPane() const {
    // With no application or no main frame, nothing is written.
    if (CSarnithApp* app = TheApp())
        if (CMainFrame* frame = app->MainFrame())
            frame->StatusBar()->SetPaneText(MySECCustomStatusBar::kPositionPane, PositionText());
}

} // namespace tolvane::gui
