#pragma once
// The view inside one MDI child window. The frame routes commands to the active view first
// (HandleCommand / IsCommandEnabled), the way the classic command routing does, so the
// editor, the picture viewer and other windows plug in by deriving from CDocWindow.
#include <QWidget>
#include <optional>

namespace tolvane::gui {

class CDocWindow : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

    // The window text: the file name, or the untitled name.
    virtual QString Title() const = 0;
    // The file the document lives in; empty while untitled.
    virtual QString Path() const = 0;
    virtual bool IsModified() const { return false; }
    // Saves to Path(); an untitled document asks for a name first. False when not saved.
    virtual bool Save() { return true; }
    virtual bool SaveAs() { return false; }
    virtual void SetModified(bool modified) { (void)modified; }
    // Command routing: true when the view ran the command.
    virtual bool HandleCommand(int id) { return (void)id, false; }
    // Whether the view answers the command, and if so whether it is enabled now.
    virtual std::optional<bool> IsCommandEnabled(int id) const { return (void)id, std::nullopt; }
    // A second view on the same document (Window, New Window); null when there is none.
    virtual CDocWindow* NewWindow() { return nullptr; }
    // Whether closing this view closes its document (no other view shows it).
    virtual bool IsLastView() const { return true; }

signals:
    void TitleChanged();
    void ModifiedChanged();
};

} // namespace tolvane::gui
