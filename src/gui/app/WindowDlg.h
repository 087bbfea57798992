#pragma once
// The Windows dialog: every MDI child in a list, with buttons to activate, save, close,
// minimise, cascade and tile the selected ones.
#include "app/ResizableDialog.h"

class QListWidget;
class QMdiArea;
class QMdiSubWindow;
class QPushButton;

namespace tolvane::gui {

class CWindowDlg : public CResizableDialog {
    Q_OBJECT
public:
    CWindowDlg(QMdiArea* mdi, QWidget* parent = nullptr);

    QListWidget* List() const { return m_pList; }
    void FillWindowList();
    void UpdateButtons();
    std::vector<QMdiSubWindow*> Selected() const;

    void OnActivate();
    void OnSave();
    void OnCloseWindows();
    void OnMinimize();
    void OnArrange(int how); // 0 cascade, 1 tile horizontally, 2 tile vertically

    QPushButton* m_pActivate;
    QPushButton* m_pOk;
    QPushButton* m_pSave;
    QPushButton* m_pClose;
    QPushButton* m_pCascade;
    QPushButton* m_pTileHorz;
    QPushButton* m_pTileVert;
    QPushButton* m_pMinimize;

private:
    QMdiArea* m_pMdi;
    QListWidget* m_pList;
    std::vector<QMdiSubWindow*> m_lstWindows;
};

} // namespace tolvane::gui
