/*
 * Builds the wizard frame and moves between its pages. AddPage only registers a page; the first
 * time ActivateIndex reaches it, the page is put into the placeholder's stacked layout and
 * OnInitPage runs, and each later switch first asks the outgoing page's OnKillActive. Next and
 * Previous ask the active page where to go, Finish asks the active page to let go and then every
 * built page to agree, and Exit (also reached through reject) asks every built page whether it may
 * be cancelled. The first page is shown from showEvent, so pages must be added before the dialog
 * is shown.
 */
#include "wizard/NewWizDialog.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

namespace tolvane::gui {

CNewWizDialog::CNewWizDialog(QWidget* parent)
    : QDialog(parent), m_pFinish(new QPushButton(QStringLiteral("&Finish"), this)),
      m_pExit(new QPushButton(QStringLiteral("&Exit"), this)),
      m_pBack(new QPushButton(QStringLiteral("<< &Previous"), this)),
      m_pNext(new QPushButton(QStringLiteral("&Next >>"), this)), m_pPlaceholder(new QFrame(this)) {
    m_pPlaceholder->setObjectName(QStringLiteral("PagePlaceholder"));
    // The placeholder gets a QStackedLayout as its layout; ActivateIndex casts
    // placeholder->layout() back to that type, so no other layout may be set on the placeholder.
    new QStackedLayout(m_pPlaceholder);
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : {m_pBack, m_pNext, m_pFinish, m_pExit})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pPlaceholder, 1);
    layout->addWidget(line);
    layout->addLayout(buttons);
    connect(m_pNext, &QPushButton::clicked, this, &CNewWizDialog::OnNext);
    connect(m_pBack, &QPushButton::clicked, this, &CNewWizDialog::OnBack);
    connect(m_pFinish, &QPushButton::clicked, this, &CNewWizDialog::OnFinish);
    connect(m_pExit, &QPushButton::clicked, this, &CNewWizDialog::OnExit);
}

// The page stays hidden and unparented here; it is laid out and initialised only when first
// activated, so OnInitPage never runs for pages the user never reaches.
void CNewWizDialog::AddPage(CNewWizPage* page, int resourceId) {
    page->m_nResourceId = resourceId;
    page->m_pWizard = this;
    page->hide();
    m_lstPages.push_back(page);
}

int CNewWizDialog::IndexOf(int resourceId) const {
    for (size_t i = 0; i < m_lstPages.size(); ++i)
        if (m_lstPages[i]->m_nResourceId == resourceId)
            return static_cast<int>(i);
    return -1;
}

CNewWizPage* CNewWizDialog::ActivePage() const {
    return m_nActive >= 0 ? m_lstPages[m_nActive] : nullptr;
}

void CNewWizDialog::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Only the first show picks page 0; showing the dialog again keeps whatever page is already
    // active.
    if (m_nActive < 0 && !m_lstPages.empty())
        ActivateIndex(0);
}

bool CNewWizDialog::SetActivePageById(int resourceId) {
    // Zero stands for the first page; an id no page has gives -1, which returns false without
    // changing pages.
    int index = resourceId == 0 ? 0 : IndexOf(resourceId);
    return index >= 0 && ActivateIndex(index);
}

bool CNewWizDialog::ActivateIndex(int index) {
    if (index < 0 || index >= PageCount())
        return false;
    CNewWizPage* page = m_lstPages[index];
    // The new page is built before the old one is asked to leave, so a page refused by
    // OnKillActive stays built, and m_bCreated keeps it from being initialised a second time.
    if (!page->m_bCreated) {
        page->setParent(m_pPlaceholder);
        static_cast<QStackedLayout*>(m_pPlaceholder->layout())->addWidget(page);
        page->OnInitPage();
        page->m_bCreated = true;
    }
    if (CNewWizPage* old = ActivePage()) {
        if (old != page) {
            // A refusal returns before m_nActive, the shown page or the buttons change.
            if (!old->OnKillActive())
                return false;
            old->m_bActive = false;
            old->hide();
        }
    }
    m_nActive = index;
    static_cast<QStackedLayout*>(m_pPlaceholder->layout())->setCurrentWidget(page);
    page->setEnabled(true);
    page->show();
    page->m_bActive = true;
    page->OnSetActive();
    UpdateButtons();
    // The focus goes to the page's first control that takes it, else to Next.
    QWidget* first = page->InitialFocus();
    for (QWidget* w : page->findChildren<QWidget*>()) {
        if (first)
            break;
        // Visibility is checked relative to the page because the page itself may not be on screen
        // yet when this runs.
        if (w->isEnabled() && w->focusPolicy() & Qt::TabFocus && w->isVisibleTo(page))
            first = w;
    }
    QWidget* target = first ? first : m_pNext;
    target->setFocus();
    // While the dialog is still being shown, its own default-button rule takes the focus
    // after us; the page's control gets it back once the window is up.
    if (!isActiveWindow())
        QTimer::singleShot(0, target, [target] { target->setFocus(); });
    return true;
}

void CNewWizDialog::UpdateButtons() {
    const int n = PageCount();
    // With four pages on index 3, Back is on, Next off and Finish on and default; with a single
    // page Finish is always on and Next always off.
    const bool last = m_nActive == n - 1;
    m_pBack->setEnabled(m_nActive > 0);
    if (n < 2) {
        m_pFinish->setEnabled(true);
        m_pNext->setEnabled(false);
    } else {
        m_pFinish->setEnabled(last);
        m_pNext->setEnabled(!last);
    }
    m_pNext->setDefault(!last);
    m_pFinish->setDefault(last);
}

void CNewWizDialog::OnNext() {
    CNewWizPage* page = ActivePage();
    // On the last page Next does nothing, even if the page would name an earlier page's id.
    if (!page || m_nActive >= PageCount() - 1)
        return;
    int target = page->OnWizardNext();
    if (target < 0)
        return;
    // An id no page has makes IndexOf return -1, which ActivateIndex turns down, so the current
    // page stays.
    ActivateIndex(target == 0 ? m_nActive + 1 : IndexOf(target));
}

void CNewWizDialog::OnBack() {
    CNewWizPage* page = ActivePage();
    if (!page || m_nActive == 0)
        return;
    int target = page->OnWizardBack();
    if (target < 0)
        return;
    ActivateIndex(target == 0 ? m_nActive - 1 : IndexOf(target));
}

void CNewWizDialog::OnFinish() {
    CNewWizPage* page = ActivePage();
    if (page && !page->OnKillActive())
        return;
    // Pages never built are skipped; the first built page that returns false stops the loop and
    // keeps the dialog open.
    for (CNewWizPage* p : m_lstPages)
        if (p->m_bCreated && !p->OnWizardFinish())
            return;
    // exec() returns ID_WIZFINISH (12325), not QDialog::Accepted, so callers must compare with
    // that constant.
    done(ID_WIZFINISH);
}

void CNewWizDialog::OnExit() {
    // Only built pages are asked; any one refusing keeps the wizard open.
    for (CNewWizPage* p : m_lstPages)
        if (p->m_bCreated && !p->OnQueryCancel())
            return;
    done(QDialog::Rejected);
}

void CNewWizDialog::reject() {
    OnExit();
}

} // namespace tolvane::gui
