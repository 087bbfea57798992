/*
 * Hosts a Scintilla editor on a CEditCodeDoc that several views can share. CCodeEdit turns the
 * keys in its table into CommandKey signals and claims them before the window's shortcuts.
 * CEditCodeView sets up the widget, attaches it to the document's text, and sends commands first
 * through its own file, print and pending-find cases and then to the GWExtController. Each view
 * registers with the document, and the document's signals rebuild every view's caption. Activation
 * reloads a file changed on disk and runs the main frame's pending search, and printing uses the
 * shared printer with bookmarks as page breaks.
 */
#include "editor/EditCodeView.h"

#include <QContextMenuEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QVBoxLayout>
#include <Qsci/qscilexer.h>
#include <Qsci/qsciprinter.h>

#include "app/Commands.h"
#include "app/MainFrame.h"
#include "app/SarnithApp.h"
#include "editor/EditCodeDoc.h"
#include "editor/EditPrint.h"
#include "editor/GWExtController.h"
#include "editor/LanguageConfig.h"

namespace tolvane::gui {

namespace {

using SB = QsciScintillaBase;

// One row of the key table: the exact Ctrl/Shift/Alt combination, the Qt key code, and the command
// id sent. Ctrl+Shift+8 is listed both as Key_8 and as Key_Asterisk, because the key code reported
// with Shift held depends on the keyboard layout.
struct EditorKey {
    Qt::KeyboardModifiers mods;
    int key;
    int id;
};

// The editor's own key table.
const EditorKey kEditorKeys[] = {
    {Qt::ControlModifier, Qt::Key_A, ID_EDIT_SELECT_ALL_KEY},
    {Qt::NoModifier, Qt::Key_F3, ID_EDIT_FIND_NEXT},
    {Qt::ControlModifier, Qt::Key_F, ID_EDIT_FIND},
    {Qt::ControlModifier, Qt::Key_H, ID_EDIT_REPLACE},
    {Qt::ControlModifier, Qt::Key_G, ID_EDIT_GOTO_LINE},
    {Qt::ControlModifier, Qt::Key_F2, ID_BOOKMARK_TOGGLE},
    {Qt::NoModifier, Qt::Key_F2, ID_BOOKMARK_NEXT},
    {Qt::ShiftModifier, Qt::Key_F2, ID_BOOKMARK_PREV},
    {Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_F2, ID_BOOKMARK_CLEAR_ALL},
    {Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_M, ID_EDIT_COMMENT},
    {Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_R, ID_EDIT_UNCOMMENT},
    {Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_U, ID_EDIT_UPPERCASE},
    {Qt::ControlModifier, Qt::Key_U, ID_EDIT_LOWERCASE},
    {Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_8, ID_EDIT_VIEW_WHITESPACE},
    {Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Asterisk, ID_EDIT_VIEW_WHITESPACE},
};

// Callers must handle null, which is returned when there is no application object.
CMainFrame* Frame() {
    return TheApp() ? TheApp()->MainFrame() : nullptr;
}

} // namespace

// ---------------------------------------------------------------------------------------
// CCodeEdit

CCodeEdit::CCodeEdit(QWidget* parent) : QsciScintilla(parent) {}

// Modifiers are masked to Ctrl, Shift and Alt, so flags such as the keypad flag do not block a
// match, and the rest must then be equal. For example, Shift+F2 gives ID_BOOKMARK_PREV, while
// Ctrl+Alt+F2 matches no row. The first matching row wins, and 0 means no match, so command ids
// must be nonzero.
int CCodeEdit::CommandForKey(const QKeyEvent& e) {
    const Qt::KeyboardModifiers mods =
        e.modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
    for (const EditorKey& k : kEditorKeys)
        if (k.key == e.key() && k.mods == mods)
            return k.id;
    return 0;
}

bool CCodeEdit::event(QEvent* e) {
    // Claim the editor's keys before the window's shortcuts see them.
    if (e->type() == QEvent::ShortcutOverride && CommandForKey(*static_cast<QKeyEvent*>(e))) {
        e->accept();
        return true;
    }
    return QsciScintilla::event(e);
}

void CCodeEdit::keyPressEvent(QKeyEvent* e) {
    // Table keys become commands and never reach QsciScintilla, so they cannot also edit the text.
    if (int id = CommandForKey(*e)) {
        emit CommandKey(id);
        e->accept();
        return;
    }
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        // The automatic indentation reads the colours of the line being ended; they may
        // not be there yet when the line has not been painted.
        const long line = SendScintilla(SCI_LINEFROMPOSITION, SendScintilla(SCI_GETCURRENTPOS));
        // The current line is coloured synchronously, before the base handler inserts the new
        // line.
        SendScintilla(SCI_COLOURISE, SendScintilla(SCI_POSITIONFROMLINE, line),
                      SendScintilla(SCI_GETLINEENDPOSITION, line));
    }
    QsciScintilla::keyPressEvent(e);
}

// The base handler runs first, so the editor has focus when the view reacts through
// OnActivateView.
void CCodeEdit::focusInEvent(QFocusEvent* e) {
    QsciScintilla::focusInEvent(e);
    emit FocusIn();
}

void CCodeEdit::contextMenuEvent(QContextMenuEvent* e) {
    // The base class menu is not shown. The global position is converted to viewport coordinates
    // for the controller's ShowContextMenu.
    emit ContextMenuAt(viewport()->mapFromGlobal(e->globalPos()));
    e->accept();
}

// ---------------------------------------------------------------------------------------
// CEditCodeView

CEditCodeView::CEditCodeView(std::shared_ptr<CEditCodeDoc> doc, QWidget* parent)
    : CDocWindow(parent), m_pDoc(std::move(doc)), m_pEdit(new CCodeEdit(this)),
      m_pController(new GWExtController(*m_pEdit, this)) {
    // Registering puts this view in the document's Views(), which UpdateFrameTitle and IsLastView
    // use.
    m_pDoc->AddView(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pEdit);
    // Giving focus to the view forwards it to the editor.
    setFocusProxy(m_pEdit);

    QsciScintilla& e = *m_pEdit;
    e.setUtf8(true);
    e.setAutoIndent(true);
    e.setCaretLineVisible(false);
    // The horizontal scroll range follows the longest line shown.
    e.SendScintilla(SB::SCI_SETSCROLLWIDTH, 1UL);
    e.SendScintilla(SB::SCI_SETSCROLLWIDTHTRACKING, 1UL);
    // The gutter: one marker column; a bookmarked line shows a solid red block.
    e.setMarginType(0, QsciScintilla::SymbolMargin);
    e.setMarginWidth(0, 16);
    // A one-pixel line along the gutter's right edge.
    e.setMarginType(1, QsciScintilla::SymbolMarginColor);
    e.setMarginWidth(1, 1);
    e.setMarginBackgroundColor(1, QColor(128, 128, 128));
    // The separator strip draws no markers. The marker column shows only the bookmark marker's
    // bit.
    e.setMarginMarkerMask(1, 0);
    e.setMarginMarkerMask(0, 1 << GWExtController::kBookmarkMarker);
    e.setMarginsBackgroundColor(QColor(240, 240, 240));
    e.markerDefine(QsciScintilla::FullRectangle, GWExtController::kBookmarkMarker);
    e.setMarkerBackgroundColor(QColor(255, 0, 0), GWExtController::kBookmarkMarker);
    e.setMarkerForegroundColor(QColor(255, 0, 0), GWExtController::kBookmarkMarker);

    // Runs at construction and again on each ConfigurationChanged. It looks up the configuration
    // by the document's current name and reapplies it. The indent style is then set on whichever
    // lexer is installed afterwards.
    auto applyConfig = [this] {
        CLanguageRegistry::Apply(*m_pEdit,
                                 CLanguageRegistry::Instance().Find(m_pDoc->ConfigName()));
        // Indentation after a line that opens a block; the brace rule takes one step off.
        if (QsciLexer* lexer = m_pEdit->lexer())
            lexer->setAutoIndentStyle(QsciScintilla::AiOpening | QsciScintilla::AiClosing);
    };
    // Called directly, before setDocument, so the first lexer is in place when the text arrives.
    applyConfig();
    // The text arrives after the lexer: attaching to a document colours only what shows.
    e.setDocument(m_pDoc->Model().document());
    // Line ends and tabs are settings of the shared text.
    e.setEolMode(QsciScintilla::EolMode(m_pDoc->EolMode()));
    // Uses tabs four columns wide.
    e.setTabWidth(4);
    e.setIndentationsUseTabs(true);
    // Because `this` is the context, these connections end when the view is destroyed.
    connect(m_pDoc.get(), &CEditCodeDoc::ConfigurationChanged, this, applyConfig);
    // Every view of the document gets this signal, so all captions gain or lose their "*"
    // together.
    connect(m_pDoc.get(), &CEditCodeDoc::ModifiedChanged, this, [this] {
        emit ModifiedChanged();
        UpdateFrameTitle();
    });
    connect(m_pDoc.get(), &CEditCodeDoc::TitleChanged, this, [this] {
        emit TitleChanged();
        UpdateFrameTitle();
    });
    connect(m_pDoc.get(), &CEditCodeDoc::Reloaded, this, [this] {
        // The line-end mode is read again because the reloaded file may use different line ends.
        m_pEdit->setEolMode(QsciScintilla::EolMode(m_pDoc->EolMode()));
        m_pEdit->update();
    });
    // Commands from the controller and from keys pass the same gate. A command that is disabled,
    // or that gets an empty answer, is dropped.
    m_pController->SetCommandRunner([this](int id) {
        if (IsCommandEnabled(id).value_or(false))
            HandleCommand(id);
    });
    connect(m_pEdit, &CCodeEdit::CommandKey, this, [this](int id) {
        if (IsCommandEnabled(id).value_or(false))
            HandleCommand(id);
    });
    connect(m_pEdit, &CCodeEdit::FocusIn, this, [this] { OnActivateView(); });
    connect(m_pEdit, &CCodeEdit::ContextMenuAt, m_pController, &GWExtController::ShowContextMenu);
}

// The emission is queued, so it happens later from the event loop rather than during destruction.
// Each remaining view then rebuilds its caption from the windows still in the area. For example,
// when window :2 of three is closed, the others become :1 and :2.
CEditCodeView::~CEditCodeView() {
    // The other windows of the document number themselves again.
    CEditCodeDoc* doc = m_pDoc.get();
    QMetaObject::invokeMethod(
        doc, [doc] { emit doc->TitleChanged(); }, Qt::QueuedConnection);
}

// An empty path creates an untitled document with the given name. If opening fails, null is
// returned and the document is freed with its shared pointer.
CEditCodeView* CEditCodeView::Create(const QString& path, const QString& untitled) {
    auto doc = std::make_shared<CEditCodeDoc>();
    if (path.isEmpty())
        doc->OnNewDocument(untitled);
    else if (!doc->OnOpenDocument(path))
        return nullptr;
    return new CEditCodeView(std::move(doc));
}

QString CEditCodeView::Title() const {
    return m_pDoc->Title();
}

QString CEditCodeView::Path() const {
    return m_pDoc->Path();
}

bool CEditCodeView::IsModified() const {
    return m_pDoc->IsModified();
}

bool CEditCodeView::Save() {
    return m_pDoc->DoSave(m_pDoc->Path(), true);
}

bool CEditCodeView::SaveAs() {
    return m_pDoc->DoSave(QString(), true);
}

void CEditCodeView::SetModified(bool modified) {
    m_pDoc->SetModifiedFlag(modified);
}

// Only views whose sub-window is still listed in its MDI area are counted, in the order of the
// document's Views(). For example, with three shown views where this one is second and the text is
// modified, the caption becomes "name:2*". With one shown view there is no number. A view not
// inside a sub-window is left alone.
void CEditCodeView::UpdateFrameTitle() {
    // The window caption carries "*" while the document is modified, and ":1", ":2" while
    // more than one window shows it.
    auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
    if (!sub)
        return;
    QString title = m_pDoc->Title();
    std::vector<const CEditCodeView*> shown;
    for (QWidget* v : m_pDoc->Views())
        if (auto* s = qobject_cast<QMdiSubWindow*>(v->parentWidget());
            s && s->mdiArea() && s->mdiArea()->subWindowList().contains(s))
            shown.push_back(static_cast<const CEditCodeView*>(v));
    if (shown.size() > 1) {
        auto at = std::find(shown.begin(), shown.end(), this);
        if (at != shown.end())
            title += QStringLiteral(":%1").arg(at - shown.begin() + 1);
    }
    if (m_pDoc->IsModified())
        title += QLatin1Char('*');
    sub->setWindowTitle(title);
}

// Returns true when no other view of the document sits in a listed sub-window. Windows that are
// closed but not yet deleted are not counted.
bool CEditCodeView::IsLastView() const {
    // A view whose window was closed waits for deletion, no longer among the area's windows.
    for (QWidget* v : m_pDoc->Views())
        if (v != this)
            if (auto* sub = qobject_cast<QMdiSubWindow*>(v->parentWidget());
                sub && sub->mdiArea() && sub->mdiArea()->subWindowList().contains(sub))
                return false;
    return true;
}

// The new view shares the same document object, so edits appear in both.
CDocWindow* CEditCodeView::NewWindow() {
    auto* view = new CEditCodeView(m_pDoc);
    // Numbered once the new window is in the area.
    CEditCodeDoc* doc = m_pDoc.get();
    // The emission is queued, so numbering happens after the caller has put the new window into
    // the area.
    QMetaObject::invokeMethod(
        doc, [doc] { emit doc->TitleChanged(); }, Qt::QueuedConnection);
    return view;
}

// The six cases here report handled even when Save or SaveAs fails. Every other id goes to the
// controller, and the status pane is refreshed only when the controller handled it.
bool CEditCodeView::HandleCommand(int id) {
    switch (id) {
    case ID_FILE_SAVE:
        Save();
        return true;
    case ID_FILE_SAVE_AS:
        SaveAs();
        return true;
    case ID_FILE_PRINT:
        OnPrint();
        return true;
    case ID_FILE_PRINT_PREVIEW:
        OnPrintPreview();
        return true;
    case ID_FILE_PAGE_SETUP:
        OnPageSetup();
        return true;
    case ID_FIND_PENDING_TEXT:
        FindPendingText();
        return true;
    }
    const bool done = m_pController->OnCommand(id);
    if (done)
        m_pController->UpdateStatusPane();
    return done;
}

// These six ids are always enabled. For the rest, the controller's answer is returned unchanged
// and may be empty.
std::optional<bool> CEditCodeView::IsCommandEnabled(int id) const {
    switch (id) {
    case ID_FILE_SAVE:
    case ID_FILE_SAVE_AS:
    case ID_FILE_PRINT:
    case ID_FILE_PRINT_PREVIEW:
    case ID_FILE_PAGE_SETUP:
    case ID_FIND_PENDING_TEXT:
        return true;
    }
    return m_pController->IsCommandEnabled(id);
}

void CEditCodeView::OnActivateView() {
    // The reload check comes first, so a pending search runs on the fresh text.
    if (m_pDoc->ReloadIfChangedOnDisk())
        m_pEdit->update();
    // A pending search without a path runs in whichever view activates first. One with a path runs
    // only in the view whose absolute path equals it, so untitled views match only the pathless
    // case.
    if (CMainFrame* frame = Frame(); frame && frame->m_bPendingFind &&
                                     (frame->m_strPendingFindPath.isEmpty() ||
                                      (!Path().isEmpty() && QFileInfo(Path()).absoluteFilePath() ==
                                                                frame->m_strPendingFindPath)))
        FindPendingText();
    m_pController->UpdateStatusPane();
}

void CEditCodeView::showEvent(QShowEvent* e) {
    // The caption is set here because the sub-window exists by the time the view is shown. The
    // status pane is updated only for the active window.
    CDocWindow::showEvent(e);
    UpdateFrameTitle();
    if (CMainFrame* frame = Frame(); frame && frame->ActiveDocWindow() == this)
        m_pController->UpdateStatusPane();
}

// The pending request is consumed whether or not the text is found, so it runs only once. Without
// a main frame, nothing is searched or cleared.
bool CEditCodeView::FindPendingText() {
    CMainFrame* frame = Frame();
    if (!frame)
        return false;
    const bool found = m_pController->FindFromStart(frame->m_strPendingFind);
    frame->m_bPendingFind = false;
    frame->m_strPendingFindPath.clear();
    m_pController->UpdateStatusPane();
    return found;
}

std::vector<long> CEditCodeView::PrintTo(QsciPrinter& printer) {
    // The bookmark marker's bit is the page-break mask, so a bookmarked line ends its page.
    return PrintDocument(*m_pEdit, printer, 1u << GWExtController::kBookmarkMarker);
}

void CEditCodeView::OnPrint() {
    QsciPrinter& printer = ThePrinter();
    // The document name is set before the dialog, and printing happens only when the dialog is
    // accepted.
    printer.setDocName(Title());
    QPrintDialog dlg(&printer, window());
    if (dlg.exec() == QDialog::Accepted)
        PrintTo(printer);
}

void CEditCodeView::OnPrintPreview() {
    QsciPrinter& printer = ThePrinter();
    printer.setDocName(Title());
    QPrintPreviewDialog dlg(&printer, window());
    // The preview may request painting more than once, and each request prints the whole text
    // again. The printer reference stays valid because it is the shared printer.
    connect(&dlg, &QPrintPreviewDialog::paintRequested, this,
            [this, &printer] { PrintTo(printer); });
    dlg.exec();
}

void CEditCodeView::OnPageSetup() {
    // The settings stay on the shared printer, so later Print and Print Preview use them.
    QPageSetupDialog dlg(&ThePrinter(), window());
    dlg.exec();
}

} // namespace tolvane::gui
