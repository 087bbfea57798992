/*
 * Builds the four-page New Project wizard and the command that runs it. Page 1 takes the template,
 * name and location and refuses a folder that already holds the project file. Page 2 takes the
 * title, language and one third-party component, and puts the language on the wizard. Page 3
 * collects source files by dialog or by drag and drop. Page 4 takes the owner fields, whose
 * default description follows that language. Each page keeps its results in members when it is
 * left; Values gathers them into a NewProjectValues, with text in the language's code page.
 * RunNewProject seeds the location from the profile, runs the wizard, closes open documents and
 * asks the session for the project.
 */
#include "wizard/NewProjectWizard.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/Desktop.h"
#include "app/FileFilters.h"
#include "app/MainFrame.h"
#include "app/MessageBox.h"
#include "app/SarnithApp.h"
#include "model/Messages.h"
#include "wizard/ProjectText.h"

namespace tolvane::gui {

namespace {

// Pairs of "description|patterns" ending in "||"; OnAdd turns them into Qt name filters with
// QtFilters.
inline constexpr const char* kAddSourceFilter =
    "Source Files "
    "(.c;.cc;.cxx;.cpp;.def;.rc;.rc2;.h;.hpp;.hxx;.inl;.hm)|*.c;*.cc;*.cxx;*.cpp;*.def;*.rc;*.rc2;"
    "*.h;*.hpp;*.hxx;*.inl;*.hm|Header Files (.h;.hpp;.hxx;.inl;.hm)|*.h;*.hpp;*.hxx;*.inl;*.hm|"
    "Resource Files (.ico;.bmp;.cur;.gif;.jpg)|*.ico;*.bmp;*.cur;*.gif;*.jpg|Supported Documents "
    "(...)|*.lsp;*.bas;*.vb;*.vbs;*.frm;*.dsm;*.bat;*.btm;*.cmd;*.c;*.cc;*.cpp;*.cxx;*.h;*.hpp;*."
    "hxx;*.hm;*.inl;*.rh;*.tlh;*.tli;*.xs;*.dcl;*.dcc;*.f;*.f90;*.f9p;*.fpp;*.html;*.htm;*.shtml;*."
    "ihtml;*.ssi;*.rul;*.java;*.jav;*.pas;*.pl;*.txt;*.doc;*.diz;*.py;*.rc;*.dlg;*.rex|All Files "
    "(*.*)|*.*||";

QString Latin(const char* s) {
    return QString::fromLatin1(s);
}

// A bold heading over each page.
QLabel* Heading(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
    return label;
}

// The small picture in front of every component row (20 x 12).
QPixmap ComponentBitmap() {
    // Transparent background with two 8 x 8 framed squares side by side.
    QPixmap pm(20, 12);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setPen(QColor(0x30, 0x50, 0x90));
    p.setBrush(QColor(0xe8, 0xc0, 0x50));
    p.drawRect(1, 2, 8, 8);
    p.setBrush(QColor(0x3c, 0x7d, 0xc4));
    p.drawRect(10, 2, 8, 8);
    return pm;
}

// Component rows: picture, name padded to 40 characters, value; selection colours.
class CComponentDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize s = QStyledItemDelegate::sizeHint(option, index);
        // The row height is the font height plus 6, whatever the style would give.
        s.setHeight(option.fontMetrics.height() + 6);
        return s;
    }
    void paint(QPainter* p, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const bool selected = option.state & QStyle::State_Selected;
        const QPalette& pal = option.palette;
        p->fillRect(option.rect, selected ? pal.highlight() : pal.base());
        const int baseWidth = option.fontMetrics.averageCharWidth();
        // The pixmap is built on the first paint and shared by every row after it.
        static const QPixmap bitmap = ComponentBitmap();
        p->drawPixmap(option.rect.left() + baseWidth / 4,
                      option.rect.top() + (option.rect.height() - bitmap.height()) / 2, bitmap);
        p->setPen(selected ? pal.highlightedText().color() : pal.text().color());
        // Text starts past the 20-pixel bitmap and half an average character.
        QRect text = option.rect.adjusted(20 + baseWidth / 2, 0, 0, 0);
        p->drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
                    ComponentDisplayText(index.data(Qt::DisplayRole).toString()));
        if (option.state & QStyle::State_HasFocus) {
            QStyleOptionFocusRect focus;
            focus.rect = option.rect;
            focus.palette = pal;
            QApplication::style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, p);
        }
    }
};

QComboBox* LanguageBox(QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->addItem(QStringLiteral("Simple Chinese(China)"), int(LANGUAGE_CHS));
    box->addItem(QStringLiteral("English(U.S.A)"), int(LANGUAGE_ENG));
    return box;
}

} // namespace

QString ComponentDisplayText(const QString& entry) {
    qsizetype at = entry.lastIndexOf(QLatin1Char('@'));
    if (at < 0)
        return entry.leftJustified(40);
    return entry.left(at).leftJustified(40) + entry.mid(at + 1);
}

// ---------------------------------------------------------------------------------------
// Page 1

QString CProjectNamePage::ExpandLocation(const QString& location) {
    // Only "~" and "~/..." are expanded; "~user" passes through unchanged.
    if (location == QLatin1String("~"))
        return QDir::homePath();
    if (location.startsWith(QLatin1String("~/")))
        return QDir::homePath() + location.mid(1);
    return location;
}

QString CProjectNamePage::ProjectFolder(const QString& location, const QString& name) {
    // Always ends in '/'. ("~/work", "Demo") gives "<home>/work/Demo/"; an empty name gives the
    // folder alone.
    QString folder = ExpandLocation(location);
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return name.isEmpty() ? folder : folder + name + QLatin1Char('/');
}

QString CProjectNamePage::PathPreview(const QString& location, const QString& name) {
    // The name is trimmed, as OnWizardNext trims it, so the preview shows the folder that will be
    // used.
    return QStringLiteral("Path:") + ProjectFolder(location, name.trimmed());
}

void CProjectNamePage::OnInitPage() {
    m_pTemplates = new QListWidget(this);
    m_pTemplates->setViewMode(QListView::IconMode);
    m_pTemplates->setIconSize(QSize(32, 32));
    m_pTemplates->setMaximumHeight(90);
    auto* item = new QListWidgetItem(style()->standardIcon(QStyle::SP_FileDialogNewFolder),
                                     QStringLiteral("New Project"), m_pTemplates);
    // 100 identifies this template; OnWizardNext stores it in m_nTemplate and the tips test for
    // it.
    item->setData(Qt::UserRole, 100);
    m_pTemplates->setCurrentItem(item);
    m_pName = new QLineEdit(this);
    m_pName->setObjectName(QStringLiteral("ProjectName"));
    m_pLocation = new QLineEdit(this);
    m_pLocation->setObjectName(QStringLiteral("Location"));
    // Not the current folder: after a project was opened that lies inside that project.
    QString current = m_strInitialLocation.isEmpty() ? QDir::homePath() : m_strInitialLocation;
    // Paths of three characters or fewer get no slash added.
    if (current.size() > 3 && !current.endsWith(QLatin1Char('/')))
        current += QLatin1Char('/');
    m_pLocation->setText(current);
    m_pBrowse = new QToolButton(this);
    m_pBrowse->setText(QStringLiteral("..."));
    m_pPath = new QLabel(this);
    m_pPath->setWordWrap(true);
    m_pTips = new QLabel(this);

    auto* layout = new QVBoxLayout(this);
    auto* templateLabel = new QLabel(QStringLiteral("&Template:"), this);
    templateLabel->setBuddy(m_pTemplates);
    layout->addWidget(templateLabel);
    layout->addWidget(m_pTemplates);
    // Alt+N is the Next button's.
    auto* nameLabel = new QLabel(QStringLiteral("Project N&ame:"), this);
    nameLabel->setBuddy(m_pName);
    layout->addWidget(nameLabel);
    layout->addWidget(m_pName);
    auto* locLabel = new QLabel(QStringLiteral("&Location:"), this);
    locLabel->setBuddy(m_pLocation);
    layout->addWidget(locLabel);
    auto* locRow = new QHBoxLayout;
    locRow->addWidget(m_pLocation, 1);
    locRow->addWidget(m_pBrowse);
    layout->addLayout(locRow);
    layout->addWidget(m_pPath);
    layout->addWidget(m_pTips);
    layout->addStretch(1);

    // The preview follows every edit of either field.
    connect(m_pName, &QLineEdit::textChanged, this, [this] { UpdatePath(); });
    connect(m_pLocation, &QLineEdit::textChanged, this, [this] { UpdatePath(); });
    connect(m_pTemplates, &QListWidget::itemClicked, this, [this](QListWidgetItem* it) {
        // Only the item carrying 100 gets the tip; any other click clears it.
        m_pTips->setText(it && it->data(Qt::UserRole).toInt() == 100
                             ? QStringLiteral("Tips:system will create a new project for you.")
                             : QString());
    });
    connect(m_pBrowse, &QToolButton::clicked, this, [this] {
        // The dialog starts at the typed location; Cancel returns an empty string and leaves the
        // location as it was.
        QString dir = QFileDialog::getExistingDirectory(this, QString(), m_pLocation->text());
        if (!dir.isEmpty())
            m_pLocation->setText(dir.endsWith(QLatin1Char('/')) ? dir : dir + QLatin1Char('/'));
    });
    // Shows a preview before anything is typed.
    UpdatePath();
    m_pName->setFocus();
}

QWidget* CProjectNamePage::InitialFocus() const {
    return m_pName;
}

void CProjectNamePage::UpdatePath() {
    m_pPath->setText(PathPreview(m_pLocation->text(), m_pName->text()));
}

void CProjectNamePage::keyPressEvent(QKeyEvent* e) {
    // Enter does not run the default button on this page.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        e->accept();
        return;
    }
    CNewWizPage::keyPressEvent(e);
}

int CProjectNamePage::OnWizardNext() {
    // Returns -1 to stay on the page, 0 to go on. Checks run in order: template, name present,
    // name valid, location present, project file absent.
    QListWidgetItem* item = m_pTemplates->currentItem();
    // A current item can still be deselected, so selection is tested too.
    if (!item || !item->isSelected()) {
        AppMessageBox(Latin(msg::kNoProjectTypeText), MB_ICONINFORMATION, this);
        return -1;
    }
    m_nTemplate = item->data(Qt::UserRole).toInt();
    m_strName = m_pName->text().trimmed();
    if (m_strName.isEmpty()) {
        AppMessageBox(Latin(msg::kNoProjectNameText), MB_ICONINFORMATION, this);
        m_pName->setFocus();
        return -1;
    }
    if (!IsValidProjectName(m_strName.toStdString())) {
        AppMessageBox(Latin(msg::kBadProjectNameText), MB_ICONINFORMATION, this);
        m_pName->setFocus();
        return -1;
    }
    QString location = m_pLocation->text();
    // An empty location only moves the focus, with no message.
    if (location.isEmpty()) {
        m_pLocation->setFocus();
        return -1;
    }
    m_strProjectFolder = ProjectFolder(location, m_strName);
    // Removes the slash ProjectFolder adds: "/home/u/work/" with "Demo" becomes
    // "/home/u/work/Demo", and "/home/u/work/Demo/Demo.tlx" is tested.
    m_strProjectFolder.chop(1);
    if (QFileInfo::exists(m_strProjectFolder + QLatin1Char('/') + m_strName +
                          QStringLiteral(".tlx"))) {
        AppMessageBox(Latin(msg::kProjectExistsText), MB_ICONINFORMATION, this);
        return -1;
    }
    return 0;
}

// ---------------------------------------------------------------------------------------
// Page 2

void CProjectTitlePage::OnInitPage() {
    m_pTitle = new QLineEdit(m_strTitle, this);
    m_pTitle->setFont(EditorFont());
    m_pLanguage = LanguageBox(this);
    // Row 1, English, is preselected; OnWizardNext reads the current row in any case.
    m_pLanguage->setCurrentIndex(1);
    m_pComponents = new QListWidget(this);
    m_pComponents->setItemDelegate(new CComponentDelegate(m_pComponents));
    m_pComponents->setFont(EditorFont());
    auto* none = new QListWidgetItem(QStringLiteral("None"), m_pComponents);
    // The "None" row carries 0 and is selected first; component rows carry their m_nNumber.
    none->setData(Qt::UserRole, 0);
    for (const CGenMenuObj& c : m_lstComponents) {
        auto* item =
            new QListWidgetItem(c.m_strName + QLatin1Char('@') + c.m_strValue, m_pComponents);
        item->setData(Qt::UserRole, c.m_nNumber);
    }
    m_pComponents->setCurrentRow(0);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Heading(QStringLiteral("Welcome to the new project wizard.This wizard will "
                                             "help you to create a new Tolvane project."),
                              this));
    auto* titleLabel = new QLabel(QStringLiteral("&Specify the title of your project:"), this);
    titleLabel->setBuddy(m_pTitle);
    layout->addWidget(titleLabel);
    layout->addWidget(m_pTitle);
    auto* langLabel = new QLabel(QStringLiteral("&Language:"), this);
    langLabel->setBuddy(m_pLanguage);
    layout->addWidget(langLabel);
    layout->addWidget(m_pLanguage);
    // Alt+P is the Previous button's.
    auto* compLabel = new QLabel(QStringLiteral("&Third Party Components:"), this);
    compLabel->setBuddy(m_pComponents);
    layout->addWidget(compLabel);
    layout->addWidget(m_pComponents, 1);
    connect(m_pLanguage, &QComboBox::activated, this,
            [this](int i) { m_nLanguage = m_pLanguage->itemData(i).toInt(); });
}

int CProjectTitlePage::OnWizardNext() {
    m_strTitle = m_pTitle->text();
    m_nLanguage = m_pLanguage->currentData().toInt();
    // When TakeProjectText rejects the title for the chosen language, the page stays.
    if (!TakeProjectText(m_pTitle, QStringLiteral("Specify the title of your project"),
                         m_nLanguage))
        return -1;
    // Page 4 reads the language from the wizard in OnSetActive. It is published before the
    // component check, so it is set even when that check keeps the page.
    if (auto* wizard = qobject_cast<CNewProjectMain*>(m_pWizard))
        wizard->m_nChosenLanguage = m_nLanguage;
    QListWidgetItem* item = m_pComponents->currentItem();
    if (!item || !item->isSelected()) {
        AppMessageBox(Latin(kStrNoComponentText), MB_ICONINFORMATION, this);
        return -1;
    }
    m_nComponent = item->data(Qt::UserRole).toInt();
    return 0;
}

// ---------------------------------------------------------------------------------------
// Page 3

CFileDropList::CFileDropList(QWidget* parent) : QTreeWidget(parent) {
    setColumnCount(2);
    setHeaderLabels({QStringLiteral("File Name"), QStringLiteral("Description")});
    setRootIsDecorated(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setAcceptDrops(true);
    // Tree views receive drops on the viewport, so both accept them.
    viewport()->setAcceptDrops(true);
    setDropIndicatorShown(false);
}

void CFileDropList::resizeEvent(QResizeEvent* e) {
    QTreeWidget::resizeEvent(e);
    const int w = viewport()->width();
    // A 60/40 split of the viewport, with the scroll bar width taken from the second column. At w
    // = 500, column 0 gets 300 and column 1 gets 200 minus the scroll bar.
    setColumnWidth(0, w * 60 / 100);
    setColumnWidth(1, w - w * 60 / 100 - style()->pixelMetric(QStyle::PM_ScrollBarExtent));
}

bool CFileDropList::Contains(const QString& text) const {
    // Exact, case-sensitive match on the path column.
    for (int i = 0; i < topLevelItemCount(); ++i)
        if (topLevelItem(i)->text(0) == text)
            return true;
    return false;
}

void CFileDropList::AddFile(const QString& path, const QString& description) {
    auto* item = new QTreeWidgetItem(this, {path, description});
    item->setIcon(0, style()->standardIcon(QStyle::SP_FileIcon));
}

void CFileDropList::AddDroppedFiles(const QList<QUrl>& urls) {
    for (const QUrl& url : urls) {
        // Non-local URLs are skipped. A symbolic link is followed one step to its target, folders
        // are skipped, and paths already listed are not added again. Dropped files get an empty
        // description.
        if (!url.isLocalFile())
            continue;
        QFileInfo info(url.toLocalFile());
        if (info.isSymLink())
            info = QFileInfo(info.symLinkTarget());
        if (!info.isFile())
            continue;
        QString path = info.absoluteFilePath();
        if (!Contains(path))
            AddFile(path, QString());
    }
}

void CFileDropList::dragEnterEvent(QDragEnterEvent* e) {
    // Enter and move both have to accept, or the view refuses the drop.
    if (e->mimeData()->hasUrls())
        e->acceptProposedAction();
}

void CFileDropList::dragMoveEvent(QDragMoveEvent* e) {
    if (e->mimeData()->hasUrls())
        e->acceptProposedAction();
}

void CFileDropList::dropEvent(QDropEvent* e) {
    AddDroppedFiles(e->mimeData()->urls());
    // The drop is accepted even when every URL in it was skipped.
    e->acceptProposedAction();
}

void CProjectFilesPage::OnInitPage() {
    m_pList = new CFileDropList(this);
    auto* add = new QPushButton(QStringLiteral("&Add"), this);
    auto* clear = new QPushButton(QStringLiteral("&Delete All"), this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Add C++ Source code files below:"), this));
    layout->addWidget(m_pList, 1);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(
        QStringLiteral("You can direct drag files from the explorer to the list."), this));
    row->addStretch(1);
    row->addWidget(add);
    row->addWidget(clear);
    layout->addLayout(row);
    connect(add, &QPushButton::clicked, this, &CProjectFilesPage::OnAdd);
    // Delete All empties the list directly, with no confirmation.
    connect(clear, &QPushButton::clicked, m_pList, &QTreeWidget::clear);
}

void CProjectFilesPage::OnAdd() {
    QFileDialog dlg(window(), QStringLiteral("Open"));
    dlg.setFileMode(QFileDialog::ExistingFiles);
    dlg.setNameFilters(QtFilters(kAddSourceFilter));
    if (dlg.exec() == QDialog::Accepted)
        AddChosenFiles(dlg.selectedFiles());
}

void CProjectFilesPage::AddChosenFiles(const QStringList& paths) {
    // Unlike drops, chosen paths go in as given, with the fixed description.
    for (const QString& p : paths)
        m_pList->AddFile(p, QStringLiteral("Source Code file"));
}

int CProjectFilesPage::OnWizardNext() {
    // Never blocks the page; rows with empty text are left out.
    m_lstFiles.clear();
    for (int i = 0; i < m_pList->topLevelItemCount(); ++i) {
        QString text = m_pList->topLevelItem(i)->text(0);
        if (!text.isEmpty())
            m_lstFiles << text;
    }
    return 0;
}

// ---------------------------------------------------------------------------------------
// Page 4

void CProjectOwnerPage::OnInitPage() {
    auto edit = [this](const QString& value, const char* name) {
        // Each edit starts from the member kept from an earlier pass.
        auto* e = new QLineEdit(value, this);
        e->setObjectName(QString::fromLatin1(name));
        return e;
    };
    m_pDescription = edit(m_strDescription, "Description");
    m_pAuthor = edit(m_strAuthor, "Author");
    m_pDepartment = edit(m_strDepartment, "Department");
    m_pEMail = edit(m_strEMail, "EMail");
    m_pURL = edit(m_strURL, "URL");
    m_pCompany = edit(m_strCompany, "Company");
    m_pCopyright = edit(m_strCopyright, "Copyright");
    // Only the three free-text fields use the editor font.
    for (QLineEdit* e : {m_pDescription, m_pAuthor, m_pDepartment})
        e->setFont(EditorFont());
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Description:"), m_pDescription);
    // Each Alt key reaches one control: "&URL", "&Description" and "&Exit" keep theirs.
    form->addRow(QStringLiteral("&Author:"), m_pAuthor);
    form->addRow(QStringLiteral("Depa&rtment:"), m_pDepartment);
    form->addRow(QStringLiteral("E-Ma&il:"), m_pEMail);
    form->addRow(QStringLiteral("&URL:"), m_pURL);
    form->addRow(QStringLiteral("Co&mpany:"), m_pCompany);
    form->addRow(QStringLiteral("&Copyright:"), m_pCopyright);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    auto* note = new QLabel(
        QStringLiteral("The wizard will now create a new Tolvane project. If you need to make any "
                       "changes, click \"Back\" button,Click \"Finish\" to start create project."),
        this);
    note->setWordWrap(true);
    layout->addWidget(note);
    layout->addStretch(1);
}

void CProjectOwnerPage::OnSetActive() {
    auto* wizard = qobject_cast<CNewProjectMain*>(m_pWizard);
    // Runs each time the page is shown. It acts only when page 2's language differs from the last
    // one seen, so edits to the description survive moving back and forth without a language
    // change.
    if (!wizard || wizard->m_nChosenLanguage == m_nSeenLanguage)
        return;
    const int language = wizard->m_nChosenLanguage;
    m_nSeenLanguage = language;
    // Other languages are recorded but leave the description alone.
    if (language != LANGUAGE_CHS && language != LANGUAGE_GB5 && language != LANGUAGE_ENG)
        return;
    // The traditional sentence is kept in the simplified code page as well.
    const int codePage = language == LANGUAGE_GB5 ? LANGUAGE_CHS : language;
    // Replaces whatever was typed with the default sentence for the language.
    m_pDescription->setText(FromCodePage(DefaultProjectDescription(language), codePage));
}

bool CProjectOwnerPage::OnWizardFinish() {
    auto* wizard = qobject_cast<CNewProjectMain*>(m_pWizard);
    // English is used when the page is not inside a CNewProjectMain.
    const int language = wizard ? wizard->m_nChosenLanguage : LANGUAGE_ENG;
    const std::pair<QLineEdit*, const char*> texts[] = {{m_pDescription, "Description"},
                                                        {m_pAuthor, "Author"},
                                                        {m_pDepartment, "Department"},
                                                        {m_pEMail, "E-Mail"},
                                                        {m_pURL, "URL"},
                                                        {m_pCompany, "Company"},
                                                        {m_pCopyright, "Copyright"}};
    // The first rejected field stops Finish, and nothing is stored until every field passes.
    for (const auto& [edit, name] : texts)
        if (!TakeProjectText(edit, QString::fromLatin1(name), language))
            return false;
    m_strDescription = m_pDescription->text();
    m_strAuthor = m_pAuthor->text();
    m_strDepartment = m_pDepartment->text();
    m_strEMail = m_pEMail->text();
    m_strURL = m_pURL->text();
    m_strCompany = m_pCompany->text();
    m_strCopyright = m_pCopyright->text();
    return true;
}

// ---------------------------------------------------------------------------------------
// The wizard and the command

CNewProjectMain::CNewProjectMain(const std::vector<CGenMenuObj>& components, QWidget* parent)
    : CNewWizDialog(parent), m_pPage1(new CProjectNamePage(this)),
      m_pPage2(new CProjectTitlePage(components, this)), m_pPage3(new CProjectFilesPage(this)),
      m_pPage4(new CProjectOwnerPage(this)) {
    setWindowTitle(QStringLiteral("New Project"));
    AddPage(m_pPage1, 212);
    AddPage(m_pPage2, 213);
    AddPage(m_pPage3, 153);
    AddPage(m_pPage4, 154);
    resize(560, 420);
}

NewProjectValues CNewProjectMain::Values() const {
    // Reads only page members, so the result is complete only after the wizard finished.
    NewProjectValues v;
    const int language = m_pPage2->m_nLanguage;
    // Text fields go into page 2's code page; the name and paths are converted separately.
    auto bytes = [language](const QString& s) { return ToCodePage(s, language); };
    QString location = m_pPage1->m_strProjectFolder;
    // Drops the name from the folder to leave its parent, with the slash: "/home/u/work/Demo"
    // chopped by 4 gives "/home/u/work/".
    location.chop(m_pPage1->m_strName.size());
    v.location = ToPath(location);
    v.name = m_pPage1->m_strName.toStdString();
    v.nTemplate = m_pPage1->m_nTemplate;
    v.title = bytes(m_pPage2->m_strTitle);
    v.language = language;
    v.component = m_pPage2->m_nComponent;
    for (const QString& f : m_pPage3->m_lstFiles)
        v.files.push_back(ToPath(f));
    v.description = bytes(m_pPage4->m_strDescription);
    v.author = bytes(m_pPage4->m_strAuthor);
    v.department = bytes(m_pPage4->m_strDepartment);
    v.email = bytes(m_pPage4->m_strEMail);
    v.url = bytes(m_pPage4->m_strURL);
    v.company = bytes(m_pPage4->m_strCompany);
    v.copyright = bytes(m_pPage4->m_strCopyright);
    return v;
}

void RunNewProject(CMainFrame& frame, CSarnithApp& app) {
    CNewProjectMain wizard(frame.m_lstComponents, &frame);
    const std::string section = AppSection("Settings");
    wizard.m_pPage1->m_strInitialLocation =
        FromPath(app.Profile().GetString(section, kNewProjectLocationKey, std::string()));
    // Anything but Finish leaves the frame and the project untouched.
    if (wizard.exec() != CNewWizDialog::ID_WIZFINISH)
        return;
    // The open documents close with the old project: modified ones only on the user's word.
    if (!frame.QueryCloseDocuments())
        return;
    std::string error;
    const NewProjectValues values = wizard.Values();
    // The location is remembered only after a successful creation; failure shows the session's
    // error.
    if (app.Session().NewProject(values, &error))
        app.Profile().WriteString(section, kNewProjectLocationKey, values.location);
    else
        AppMessageBox(FromPath(error), MB_ICONEXCLAMATION, &frame);
    // The recent workspaces and command states are refreshed whether or not creation succeeded.
    frame.RebuildRecentWorkspaces();
    frame.UpdateCommandUI();
}

} // namespace tolvane::gui
