/*
 * Three tab pages edit a CWorkSpaceObj inside the dialog that holds them. CMainProjectSetDlg fills
 * each page with FromWorkSpace when it is built; on accept it first checks every edited text with
 * TakeProjectText against the language chosen on the General page, then calls OnOK on General and
 * Diagram and ToWorkSpace on all three, in that order, before marking the workspace modified.
 * Texts are shown decoded from the project's code page and written back only when the user edited
 * them. The Diagram page keeps its colours and shadow settings in members and copies them into
 * CDiagramPreview, which draws a sample chart through the same recorded drawing used by the
 * charts.
 */
#include "wizard/ProjectSettingsDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QSpinBox>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/AccessFilters.h"
#include "app/Desktop.h"
#include "app/WeightedTabWidget.h"
#include "diagram/Canvas.h"
#include "diagram/ClassChart.h"
#include "platform/Encoding.h"
#include "wizard/ColourPicker.h"
#include "wizard/ProjectText.h"

namespace tolvane::gui {

// ---------------------------------------------------------------------------------------
// General

CProjectSettingDlg::CProjectSettingDlg(QWidget* parent)
    : QWidget(parent), m_pLanguage(new QComboBox(this)), m_pTitle(new QLineEdit(this)),
      m_pDescription(new QLineEdit(this)),
      m_pFuncProtected(new QCheckBox(QStringLiteral("Protected"), this)),
      m_pFuncPublic(new QCheckBox(QStringLiteral("Public"), this)),
      m_pFuncPrivate(new QCheckBox(QStringLiteral("Private"), this)),
      m_pVarProtected(new QCheckBox(QStringLiteral("Protected"), this)),
      m_pVarPublic(new QCheckBox(QStringLiteral("Public"), this)),
      m_pVarPrivate(new QCheckBox(QStringLiteral("Private"), this)) {
    // The item data holds the language constant; FromWorkSpace selects an entry with findData and
    // the activated handler reads the value back.
    m_pLanguage->addItem(QStringLiteral("Simple Chinese(China)"), int(LANGUAGE_CHS));
    m_pLanguage->addItem(QStringLiteral("English(U.S.A)"), int(LANGUAGE_ENG));
    for (QWidget* w : std::initializer_list<QWidget*>{m_pLanguage, m_pTitle, m_pDescription})
        w->setFont(EditorFont());
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Language:"), m_pLanguage);
    form->addRow(QStringLiteral("&Title:"), m_pTitle);
    form->addRow(QStringLiteral("&Description:"), m_pDescription);
    auto group = [this](const QString& title, std::initializer_list<QCheckBox*> boxes) {
        auto* g = new QGroupBox(title, this);
        auto* row = new QHBoxLayout(g);
        for (QCheckBox* b : boxes)
            row->addWidget(b);
        row->addStretch(1);
        return g;
    };
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(
        group(QStringLiteral("Functions:"), {m_pFuncProtected, m_pFuncPublic, m_pFuncPrivate}));
    layout->addWidget(
        group(QStringLiteral("Variables:"), {m_pVarProtected, m_pVarPublic, m_pVarPrivate}));
    layout->addStretch(1);
    // activated fires only on the user's choice, not on setCurrentIndex, so loading a workspace
    // does not go through this handler.
    connect(m_pLanguage, &QComboBox::activated, this,
            [this](int i) { m_nLanguage = m_pLanguage->itemData(i).toInt(); });
}

void CProjectSettingDlg::FromWorkSpace(const CWorkSpaceObj& ws) {
    // m_nOpenedLanguage keeps the language the workspace came with, so OnOK can tell whether the
    // user changed it.
    m_nLanguage = m_nOpenedLanguage = ws.m_nLanguage;
    // A language not among the two entries makes findData return -1 and leaves the box with no
    // selection.
    m_pLanguage->setCurrentIndex(m_pLanguage->findData(ws.m_nLanguage));
    m_pTitle->setText(FromCodePage(ws.m_strTitle, ws.m_nLanguage));
    m_pDescription->setText(FromCodePage(ws.m_strDescription, ws.m_nLanguage));
    ShowAccessFilters(FilterBoxes(), ws);
}

void CProjectSettingDlg::OnOK() {
    // Compares against the language captured by FromWorkSpace, so it is meaningful only after that
    // call.
    m_bLanguageChanged = m_nLanguage != m_nOpenedLanguage;
}

void CProjectSettingDlg::ToWorkSpace(CWorkSpaceObj& ws) const {
    // The language is stored first; CProjectSettingDlg2::ToWorkSpace reads ws.m_nLanguage, which
    // is why accept calls this page's ToWorkSpace before the Owner page's.
    ws.m_nLanguage = m_nLanguage;
    // Texts the user left alone keep their bytes, whatever the language now.
    if (m_pTitle->isModified())
        ws.m_strTitle = ToCodePage(m_pTitle->text(), m_nLanguage);
    if (m_pDescription->isModified())
        ws.m_strDescription = ToCodePage(m_pDescription->text(), m_nLanguage);
    TakeAccessFilters(FilterBoxes(), ws);
}

// ---------------------------------------------------------------------------------------
// Diagram

CDiagramPreview::CDiagramPreview(QWidget* parent) : QWidget(parent) {
    setMinimumSize(300, 130);
}

QImage CDiagramPreview::Render() const {
    // Each side is at least 2 pixels so the border strips and the canvas have a size even before
    // the widget is laid out.
    const int w = std::max(width(), 2), h = std::max(height(), 2);
    CCanvas canvas;
    // A canvas that cannot be created gives a null image, and paintEvent then draws nothing.
    if (!canvas.Create(w, h))
        return QImage();
    // Recorded as the charts are, then painted: the same drawing code in every picture.
    CDrawing dc;
    dc.FillRect(CRect{0, 0, w, h}, static_cast<unsigned>(m_clrBackground));
    // Three-dimensional border: black top-left, white bottom-right.
    dc.FillRect(CRect{0, 0, w, 1}, 0x000000);
    dc.FillRect(CRect{0, 0, 1, h}, 0x000000);
    dc.FillRect(CRect{0, h - 1, w, h}, 0xFFFFFF);
    dc.FillRect(CRect{w - 1, 0, w, h}, 0xFFFFFF);
    const struct {
        int dx, dy, colour;
        const char* label;
    } boxes[] = {{20, 20, m_clrBaseClass, "Base class"},
                 {40, 50, m_clrDerivedClass, "Derive class"},
                 {60, 80, m_clrComponentClass, "Third component class"}};
    for (int i = 0; i < 3; ++i) {
        CRect box{boxes[i].dx, boxes[i].dy, boxes[i].dx + 180, boxes[i].dy + 20};
        if (m_bShadow)
            DrawShadow(dc, box, m_nShadowSize);
        dc.FillRect(box, static_cast<unsigned>(boxes[i].colour));
        dc.FrameRect(box);
        dc.DrawText(CRect{box.left + 10, box.top, box.right, box.bottom}, boxes[i].label,
                    kCodePageEnglish);
        if (i > 0) {
            // The connector runs from the previous box to this one: for the second box a vertical
            // line at x 30 from y 40 (the first box's bottom) to y 60, then a horizontal one to x
            // 40, the box's left edge.
            dc.Line(box.left - 10, box.bottom - 30, box.left - 10, box.bottom - 10);
            dc.Line(box.left - 10, box.bottom - 10, box.left, box.bottom - 10);
        }
    }
    dc.Paint(canvas);
    // The QImage only wraps the canvas's rows, so copy() takes the pixels before the canvas is
    // destroyed at the end of the function.
    return QImage(canvas.Row(0), w, h, static_cast<qsizetype>(canvas.Stride()),
                  QImage::Format_RGB888)
        .copy();
}

void CDiagramPreview::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // A fresh image is rendered on every paint, so size changes show at once.
    p.drawImage(0, 0, Render());
}

CProjectSettingDlg1::CProjectSettingDlg1(QWidget* parent)
    : QWidget(parent), m_pBackground(new CColourPicker(this)),
      m_pBaseClass(new CColourPicker(this)), m_pDerivedClass(new CColourPicker(this)),
      m_pComponentClass(new CColourPicker(this)),
      m_pShadow(new QCheckBox(QStringLiteral("Shadow"), this)), m_pShadowSize(new QLineEdit(this)),
      m_pSpin(new QSpinBox(this)), m_pPreview(new CDiagramPreview(this)) {
    m_pShadowSize->setFont(EditorFont());
    // The text box accepts 0 to 9999 while the spin box runs 0 to 20; typing 35 sets m_nShadowSize
    // to 35 while the spin box, clamped, holds 20.
    m_pShadowSize->setValidator(new QIntValidator(0, 9999, m_pShadowSize));
    m_pShadowSize->setMaximumWidth(60);
    m_pSpin->setRange(0, 20);
    m_pSpin->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    // The spin box serves only for its arrows: its width is a scroll bar's plus 8 and its own
    // number is drawn transparent, so the value is read from the line edit beside it.
    m_pSpin->setFixedWidth(m_pSpin->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 8);
    m_pSpin->setStyleSheet(QStringLiteral("QSpinBox { color: transparent; }"));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Background color:"), m_pBackground);
    form->addRow(QStringLiteral("All base class color:"), m_pBaseClass);
    form->addRow(QStringLiteral("All derived classes:"), m_pDerivedClass);
    form->addRow(QStringLiteral("Third component class color:"), m_pComponentClass);
    auto* shadowRow = new QHBoxLayout;
    shadowRow->addWidget(m_pShadow);
    shadowRow->addSpacing(12);
    shadowRow->addWidget(new QLabel(QStringLiteral("Shadow size:"), this));
    shadowRow->addWidget(m_pShadowSize);
    shadowRow->addWidget(m_pSpin);
    shadowRow->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(shadowRow);
    layout->addWidget(m_pPreview, 1);

    for (CColourPicker* picker : {m_pBackground, m_pBaseClass, m_pDerivedClass, m_pComponentClass})
        connect(picker, &CColourPicker::SelectionChanged, this, [this] { UpdatePreview(); });
    connect(m_pShadow, &QCheckBox::clicked, this, [this] {
        // Toggles the member instead of reading isChecked, so it relies on m_bShadow and the check
        // box starting equal, as FromWorkSpace sets them.
        m_bShadow = !m_bShadow;
        UpdatePreview();
    });
    connect(m_pShadowSize, &QLineEdit::textEdited, this, [this](const QString& text) {
        // Clearing the box keeps the last size for the preview; OnOK later reads the empty text as
        // 0.
        if (text.isEmpty())
            return;
        m_nShadowSize = text.toInt();
        // Blocked so the spin box's valueChanged does not rewrite the text being typed; without
        // it, typing "05" would be replaced by "5".
        const QSignalBlocker block(m_pSpin);
        m_pSpin->setValue(m_nShadowSize);
        UpdatePreview();
    });
    connect(m_pSpin, &QSpinBox::valueChanged, this, [this](int v) {
        // setText does not emit textEdited, so this does not loop back into the line edit's
        // handler.
        m_pShadowSize->setText(QString::number(v));
        m_nShadowSize = v;
        UpdatePreview();
    });
}

void CProjectSettingDlg1::FromWorkSpace(const CWorkSpaceObj& ws) {
    m_clrBackground = ws.m_clrBackground;
    m_clrBaseClass = ws.m_clrBaseClass;
    m_clrDerivedClass = ws.m_clrDerivedClass;
    m_clrComponentClass = ws.m_clrComponentClass;
    // The workspace stores the flag as an int; any nonzero value counts as on.
    m_bShadow = ws.m_bShadow != 0;
    m_nShadowSize = ws.m_nShadowSize;
    m_pBackground->SetColour(FromColorRef(m_clrBackground));
    m_pBaseClass->SetColour(FromColorRef(m_clrBaseClass));
    m_pDerivedClass->SetColour(FromColorRef(m_clrDerivedClass));
    m_pComponentClass->SetColour(FromColorRef(m_clrComponentClass));
    m_pShadow->setChecked(m_bShadow);
    {
        // Blocked so valueChanged does not run the handler; the text and the preview are set just
        // after anyway.
        const QSignalBlocker block(m_pSpin);
        m_pSpin->setValue(m_nShadowSize);
    }
    m_pShadowSize->setText(QString::number(m_nShadowSize));
    UpdatePreview();
}

void CProjectSettingDlg1::UpdatePreview() {
    // The colours are always taken from the pickers, while the shadow values come from the members
    // kept by the handlers above.
    m_clrBackground = ToColorRef(m_pBackground->Colour());
    m_clrBaseClass = ToColorRef(m_pBaseClass->Colour());
    m_clrDerivedClass = ToColorRef(m_pDerivedClass->Colour());
    m_clrComponentClass = ToColorRef(m_pComponentClass->Colour());
    m_pPreview->m_clrBackground = m_clrBackground;
    m_pPreview->m_clrBaseClass = m_clrBaseClass;
    m_pPreview->m_clrDerivedClass = m_clrDerivedClass;
    m_pPreview->m_clrComponentClass = m_clrComponentClass;
    m_pPreview->m_bShadow = m_bShadow;
    m_pPreview->m_nShadowSize = m_nShadowSize;
    m_pPreview->update();
}

void CProjectSettingDlg1::OnOK() {
    m_clrBackground = ToColorRef(m_pBackground->Colour());
    m_clrBaseClass = ToColorRef(m_pBaseClass->Colour());
    m_clrDerivedClass = ToColorRef(m_pDerivedClass->Colour());
    m_clrComponentClass = ToColorRef(m_pComponentClass->Colour());
    // The size is re-read from the text here; empty or unparsable text gives 0.
    m_nShadowSize = m_pShadowSize->text().toInt();
}

void CProjectSettingDlg1::ToWorkSpace(CWorkSpaceObj& ws) const {
    ws.m_clrBackground = m_clrBackground;
    ws.m_clrBaseClass = m_clrBaseClass;
    ws.m_clrDerivedClass = m_clrDerivedClass;
    ws.m_clrComponentClass = m_clrComponentClass;
    ws.m_bShadow = m_bShadow ? 1 : 0;
    ws.m_nShadowSize = m_nShadowSize;
}

// ---------------------------------------------------------------------------------------
// Owner

CProjectSettingDlg2::CProjectSettingDlg2(QWidget* parent)
    : QWidget(parent), m_pAuthor(new QLineEdit(this)), m_pDepartment(new QLineEdit(this)),
      m_pEMail(new QLineEdit(this)), m_pURL(new QLineEdit(this)), m_pCompany(new QLineEdit(this)),
      m_pCopyright(new QLineEdit(this)) {
    auto* layout = new QVBoxLayout(this);
    auto* note = new QLabel(QStringLiteral("  Enter your name,Department,company name,E-Mail,URL,"
                                           "and copyright notes below."),
                            this);
    note->setWordWrap(true);
    layout->addWidget(note);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Author:"), m_pAuthor);
    form->addRow(QStringLiteral("&Department:"), m_pDepartment);
    form->addRow(QStringLiteral("&E-Mail:"), m_pEMail);
    form->addRow(QStringLiteral("&URL:"), m_pURL);
    form->addRow(QStringLiteral("Co&mpany:"), m_pCompany);
    form->addRow(QStringLiteral("&Copyright:"), m_pCopyright);
    layout->addLayout(form);
    layout->addStretch(1);
}

void CProjectSettingDlg2::FromWorkSpace(const CWorkSpaceObj& ws) {
    // m_nLanguage is the language the texts were decoded with; ToWorkSpace encodes with
    // ws.m_nLanguage instead, which the General page may have changed.
    m_nLanguage = ws.m_nLanguage;
    m_pAuthor->setText(FromCodePage(ws.m_strAuthor, m_nLanguage));
    m_pDepartment->setText(FromCodePage(ws.m_strDepartment, m_nLanguage));
    m_pEMail->setText(FromCodePage(ws.m_strEMail, m_nLanguage));
    m_pURL->setText(FromCodePage(ws.m_strURL, m_nLanguage));
    m_pCompany->setText(FromCodePage(ws.m_strCompany, m_nLanguage));
    m_pCopyright->setText(FromCodePage(ws.m_strCopyright, m_nLanguage));
}

void CProjectSettingDlg2::ToWorkSpace(CWorkSpaceObj& ws) const {
    // Edited texts go into the project's language (which the General page may have changed).
    // Texts the user left alone keep their bytes.
    const int language = ws.m_nLanguage;
    // Only edited boxes are encoded; untouched fields keep their bytes even when the language
    // changed.
    auto store = [language](const QLineEdit* edit, std::string& field) {
        if (edit->isModified())
            field = ToCodePage(edit->text(), language);
    };
    store(m_pAuthor, ws.m_strAuthor);
    store(m_pDepartment, ws.m_strDepartment);
    store(m_pEMail, ws.m_strEMail);
    store(m_pURL, ws.m_strURL);
    store(m_pCompany, ws.m_strCompany);
    store(m_pCopyright, ws.m_strCopyright);
}

// ---------------------------------------------------------------------------------------
// The dialog

CMainProjectSetDlg::CMainProjectSetDlg(CWorkSpaceObj& ws, QWidget* parent)
    : QDialog(parent), m_pGeneral(new CProjectSettingDlg), m_pDiagram(new CProjectSettingDlg1),
      m_pOwner(new CProjectSettingDlg2), m_pTabs(new CWeightedTabWidget(this)), m_ws(ws) {
    setWindowTitle(QStringLiteral("Settings"));
    // The pages are made without a parent and take the tab widget as their parent through addTab;
    // each is filled here, before being added.
    m_pGeneral->FromWorkSpace(ws);
    m_pDiagram->FromWorkSpace(ws);
    m_pOwner->FromWorkSpace(ws);
    m_pTabs->addTab(m_pGeneral, QStringLiteral("General"));
    m_pTabs->addTab(m_pDiagram, QStringLiteral("Diagram"));
    m_pTabs->addTab(m_pOwner, QStringLiteral("Owner"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pTabs, 1);
    layout->addWidget(buttons);
    resize(480, 440);
}

void CMainProjectSetDlg::accept() {
    // Nothing is stored until every edited text fits the project's code page.
    const int language = m_pGeneral->m_nLanguage;
    const std::pair<QLineEdit*, const char*> texts[] = {
        {m_pGeneral->m_pTitle, "Title"},   {m_pGeneral->m_pDescription, "Description"},
        {m_pOwner->m_pAuthor, "Author"},   {m_pOwner->m_pDepartment, "Department"},
        {m_pOwner->m_pEMail, "E-Mail"},    {m_pOwner->m_pURL, "URL"},
        {m_pOwner->m_pCompany, "Company"}, {m_pOwner->m_pCopyright, "Copyright"}};
    for (const auto& [edit, name] : texts)
        if (edit->isModified() && !TakeProjectText(edit, QString::fromLatin1(name), language))
            return;
    // OnOK must run before ToWorkSpace: it sets the language-changed flag and re-reads the shadow
    // size and colours that the Diagram page then stores.
    m_pGeneral->OnOK();
    m_pDiagram->OnOK();
    m_pGeneral->ToWorkSpace(m_ws);
    m_pDiagram->ToWorkSpace(m_ws);
    m_pOwner->ToWorkSpace(m_ws);
    // The workspace is marked modified on every accepted OK, whether or not any value differs.
    m_ws.m_bModified = 1;
    QDialog::accept();
}

} // namespace tolvane::gui
