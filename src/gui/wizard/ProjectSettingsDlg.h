#pragma once
// Project Settings: the General, Diagram and Owner pages on tabs. The dialog works on a
// copy of the workspace's settings; only OK writes them back and marks the project modified.
#include <QDialog>
#include <QWidget>

#include "app/AccessFilters.h"
#include "model/WorkSpaceObj.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QSpinBox;
class QTabWidget;

namespace tolvane::gui {

class CColourPicker;

// General: language, title, description and the six access filters.
class CProjectSettingDlg : public QWidget {
    Q_OBJECT
public:
    explicit CProjectSettingDlg(QWidget* parent = nullptr);
    void FromWorkSpace(const CWorkSpaceObj& ws);
    void OnOK();
    void ToWorkSpace(CWorkSpaceObj& ws) const;

    int m_nLanguage = LANGUAGE_ENG;
    int m_nOpenedLanguage = LANGUAGE_ENG;
    bool m_bLanguageChanged = false;

    QComboBox* m_pLanguage;
    QLineEdit* m_pTitle;
    QLineEdit* m_pDescription;
    QCheckBox* m_pFuncProtected;
    QCheckBox* m_pFuncPublic;
    QCheckBox* m_pFuncPrivate;
    QCheckBox* m_pVarProtected;
    QCheckBox* m_pVarPublic;
    QCheckBox* m_pVarPrivate;
    AccessFilterBoxes FilterBoxes() const {
        return {m_pFuncProtected, m_pFuncPublic, m_pFuncPrivate,
                m_pVarProtected,  m_pVarPublic,  m_pVarPrivate};
    }
};

// The Diagram page's preview: three boxes with connectors and shadows, drawn with the same
// code as the charts.
class CDiagramPreview : public QWidget {
    Q_OBJECT
public:
    explicit CDiagramPreview(QWidget* parent = nullptr);
    int m_clrBackground = 0, m_clrBaseClass = 0, m_clrDerivedClass = 0, m_clrComponentClass = 0;
    bool m_bShadow = false;
    int m_nShadowSize = 3;
    // The picture as painted now.
    QImage Render() const;

protected:
    void paintEvent(QPaintEvent* e) override;
};

// Diagram: the four chart colours and the shadow.
class CProjectSettingDlg1 : public QWidget {
    Q_OBJECT
public:
    explicit CProjectSettingDlg1(QWidget* parent = nullptr);
    void FromWorkSpace(const CWorkSpaceObj& ws);
    void OnOK();
    void ToWorkSpace(CWorkSpaceObj& ws) const;

    int m_clrBackground = 0, m_clrBaseClass = 0, m_clrDerivedClass = 0, m_clrComponentClass = 0;
    bool m_bShadow = false;
    int m_nShadowSize = 3;

    CColourPicker* m_pBackground;
    CColourPicker* m_pBaseClass;
    CColourPicker* m_pDerivedClass;
    CColourPicker* m_pComponentClass;
    QCheckBox* m_pShadow;
    QLineEdit* m_pShadowSize;
    QSpinBox* m_pSpin;
    CDiagramPreview* m_pPreview;

private:
    void UpdatePreview();
};

// Owner: author, department, e-mail, URL, company and copyright.
class CProjectSettingDlg2 : public QWidget {
    Q_OBJECT
public:
    explicit CProjectSettingDlg2(QWidget* parent = nullptr);
    void FromWorkSpace(const CWorkSpaceObj& ws);
    void ToWorkSpace(CWorkSpaceObj& ws) const;

    QLineEdit* m_pAuthor;
    QLineEdit* m_pDepartment;
    QLineEdit* m_pEMail;
    QLineEdit* m_pURL;
    QLineEdit* m_pCompany;
    QLineEdit* m_pCopyright;
    int m_nLanguage = LANGUAGE_ENG; // the code page of the texts
};

class CMainProjectSetDlg : public QDialog {
    Q_OBJECT
public:
    explicit CMainProjectSetDlg(CWorkSpaceObj& ws, QWidget* parent = nullptr);

    // Set after OK when the language was changed (the caller refreshes the Output tree).
    bool LanguageChanged() const { return m_pGeneral->m_bLanguageChanged; }

    void accept() override;

    CProjectSettingDlg* m_pGeneral;
    CProjectSettingDlg1* m_pDiagram;
    CProjectSettingDlg2* m_pOwner;
    QTabWidget* m_pTabs;

private:
    CWorkSpaceObj& m_ws;
};

} // namespace tolvane::gui
