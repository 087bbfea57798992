#pragma once
// The source editor view: one editing widget on its document's text, the controller that
// adds the program's commands, the reload after a change on disk, the pending search of
// windows that open a file at a given text, and printing.
#include <Qsci/qsciscintilla.h>
#include <memory>

class QsciPrinter;
#include <vector>

#include "app/DocWindow.h"

namespace tolvane::gui {

class CEditCodeDoc;
class GWExtController;

// The editing widget: the editor's own keys take precedence over the window's while it has
// the focus.
class CCodeEdit : public QsciScintilla {
    Q_OBJECT
public:
    explicit CCodeEdit(QWidget* parent = nullptr);

    // The command of an editor key, 0 when the key is not one of the editor's.
    static int CommandForKey(const QKeyEvent& e);

signals:
    void CommandKey(int id);
    void FocusIn();
    void ContextMenuAt(const QPoint& at);

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
};

class CEditCodeView : public CDocWindow {
    Q_OBJECT
public:
    CEditCodeView(std::shared_ptr<CEditCodeDoc> doc, QWidget* parent = nullptr);
    ~CEditCodeView() override;

    // A view on `path`, or on a new untitled document; null when the file cannot be read.
    static CEditCodeView* Create(const QString& path, const QString& untitled);

    CEditCodeDoc& Document() const { return *m_pDoc; }
    CCodeEdit* Editor() const { return m_pEdit; }
    GWExtController& Controller() const { return *m_pController; }

    // CDocWindow
    QString Title() const override;
    QString Path() const override;
    bool IsModified() const override;
    bool Save() override;
    bool SaveAs() override;
    void SetModified(bool modified) override;
    bool HandleCommand(int id) override;
    std::optional<bool> IsCommandEnabled(int id) const override;
    CDocWindow* NewWindow() override;
    bool IsLastView() const override;

    // The view became the active one: reload after a change on disk, run a pending search,
    // show the caret position.
    void OnActivateView();
    // The 0x96c handler: searches for the main frame's pending text from the start.
    bool FindPendingText();

    // Prints on `printer`; returns where each page starts.
    std::vector<long> PrintTo(QsciPrinter& printer);

protected:
    void showEvent(QShowEvent* e) override;

private:
    void UpdateFrameTitle();
    void OnPrint();
    void OnPrintPreview();
    void OnPageSetup();

    std::shared_ptr<CEditCodeDoc> m_pDoc;
    CCodeEdit* m_pEdit;
    GWExtController* m_pController;
};

} // namespace tolvane::gui
