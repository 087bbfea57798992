#pragma once
// The input controller of a source editor view: the editing component keeps its standard
// behaviour (caret, selection, typing, undo, clipboard), and this adds the program's own
// commands: line commenting and uncommenting, Clear All, Delete, Select All, Go to Line,
// find and replace, case conversion, visible whitespace, bookmarks, the brace rule, the
// context menu (also opened by typing a period) and the caret position in the status bar.
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <functional>
#include <optional>

class QsciScintilla;
class QKeyEvent;
class QMenu;

namespace tolvane::gui {

class CFindReplaceDlg;

// Editor commands beyond the menus: the editor's own Ctrl+A and F3 keys.
enum EditorCommandId : int {
    ID_EDIT_SELECT_ALL_KEY = 57642,
    ID_EDIT_FIND_NEXT = 45041,
};

class GWExtController : public QObject {
    Q_OBJECT
public:
    // The marker number of bookmarks (a red block in the margin).
    static constexpr int kBookmarkMarker = 1;

    explicit GWExtController(QsciScintilla& edit, QObject* parent = nullptr);
    ~GWExtController() override;

    // Whether the controller answers the command, and whether it is enabled now.
    std::optional<bool> IsCommandEnabled(int id) const;
    // Runs a command; false when it is not one of the controller's.
    bool OnCommand(int id);
    // Runs the commands of the context menu (the view's routing, set by the view).
    void SetCommandRunner(std::function<void(int)> run) { m_fnRun = std::move(run); }

    void OnEditComment();
    void OnEditUncomment();
    void OnEditClearAll();
    void OnGotoLine();
    // Moves the caret to a line (counting from 1) and scrolls it into view.
    void GoToLine(int line);
    // Searches forward from the start of the text and selects the first match.
    bool FindFromStart(const QString& text);
    void OnFindNext();

    // The context menu at a point of the editor (widget coordinates).
    void ShowContextMenu(const QPoint& at);
    QMenu* ContextMenu() const { return m_pMenu; }
    // "Ln %d, Col %d" of the caret, both counted from 1.
    QString PositionText() const;
    // Writes the position into the status pane (the view calls it while it is active).
    void UpdateStatusPane() const;

    // The brace rule runs only while this is set; it always is.
    int m_bSmartBraces = 1;

protected:
    // While the menu is up after a period, a typed character closes it and goes into the
    // text; the arrows, Enter and Escape still work the menu.
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // A key while the period's menu is up: true when it was the text's (sent to the editor).
    bool TakeTypedKey(QKeyEvent* key);
    void OnCharAdded(int ch);
    void BraceRule(int ch);
    void ToggleBookmark();
    void NextBookmark(bool forward);
    void OpenFindDialog(bool replace);

    QsciScintilla& m_edit;
    QMenu* m_pMenu;
    QPointer<CFindReplaceDlg> m_pFindDlg;
    std::function<void(int)> m_fnRun;
    bool m_bOpenedByPeriod = false;
};

} // namespace tolvane::gui
