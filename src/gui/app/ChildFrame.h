#pragma once
// The MDI child window around one document view. Closing it asks to save a modified
// document, except when the close comes from a command that closes without a prompt.
#include <QMdiSubWindow>

namespace tolvane::gui {

class CDocWindow;

class CChildFrame : public QMdiSubWindow {
    Q_OBJECT
public:
    explicit CChildFrame(CDocWindow* view, QWidget* parent = nullptr);

    CDocWindow* View() const { return m_pView; }
    // Destroys the window at once, without a save prompt.
    void CloseWithoutPrompt();
    // The framework's question for a modified document; false when the user cancelled.
    bool SaveModified();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    CDocWindow* m_pView;
    bool m_bNoPrompt = false;
};

} // namespace tolvane::gui
