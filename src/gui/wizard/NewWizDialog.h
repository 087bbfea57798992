#pragma once
// A general wizard: pages shown one at a time in a placeholder area, with "<< &Previous",
// "&Next >>", "&Finish" and "&Exit". Each page decides where Next and Previous go and may
// refuse to be left, to finish or to be cancelled.
#include <QDialog>
#include <vector>

class QPushButton;
class QFrame;

namespace tolvane::gui {

class CNewWizDialog;

class CNewWizPage : public QWidget {
    Q_OBJECT
public:
    explicit CNewWizPage(QWidget* parent = nullptr) : QWidget(parent) {}

    // Called once, when the page is first shown: build and fill the controls.
    virtual void OnInitPage() {}
    virtual void OnSetActive() {}
    // False keeps the page.
    virtual bool OnKillActive() { return true; }
    // The control that takes the focus when the page is shown; null: its first tab stop.
    virtual QWidget* InitialFocus() const { return nullptr; }
    // -1 stays, 0 goes to the next (previous) page in order, else the resource id of a page.
    virtual int OnWizardNext() { return 0; }
    virtual int OnWizardBack() { return 0; }
    // False keeps the wizard open.
    virtual bool OnWizardFinish() { return true; }
    // False refuses cancelling.
    virtual bool OnQueryCancel() { return true; }

    int m_nResourceId = 0;
    bool m_bCreated = false;
    bool m_bActive = false;
    CNewWizDialog* m_pWizard = nullptr;
};

class CNewWizDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int ID_WIZFINISH = 12325;

    explicit CNewWizDialog(QWidget* parent = nullptr);

    void AddPage(CNewWizPage* page, int resourceId);
    // Shows the page with that resource id (the first page when 0); false when the page
    // shown so far refused to go.
    bool SetActivePageById(int resourceId);
    CNewWizPage* ActivePage() const;
    int ActiveIndex() const { return m_nActive; }
    int PageCount() const { return static_cast<int>(m_lstPages.size()); }

    void OnNext();
    void OnBack();
    void OnFinish();
    void OnExit();

    QPushButton* m_pFinish;
    QPushButton* m_pExit;
    QPushButton* m_pBack;
    QPushButton* m_pNext;

protected:
    void showEvent(QShowEvent* e) override;
    void reject() override; // Escape and the close box go through Exit

private:
    bool ActivateIndex(int index);
    void UpdateButtons();
    int IndexOf(int resourceId) const;

    std::vector<CNewWizPage*> m_lstPages;
    QFrame* m_pPlaceholder;
    int m_nActive = -1;
};

} // namespace tolvane::gui
