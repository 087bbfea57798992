#include "preview/PagePreview.h"

#include <QAction>
#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <cmath>

#include "app/Desktop.h"
#include "app/MainFrame.h"
#include "app/SarnithApp.h"
#include "editor/EditCodeDoc.h"
#include "editor/EditCodeView.h"
#include "explorer/ClassView.h"
#include "project/ProjectOptions.h"
#include "scanner/ClangScanner.h"
#include "scanner/clang/IncrementalParse.h"
#include "explorer/DatabaseView.h"
#include "explorer/ExplorerTree.h"
#include "explorer/ProjectWorkspaceWnd.h"
#include "htmlgen/FileNames.h"
#include "platform/FileUtil.h"
#include "project/DocumentationBuild.h"
#include "preview/PreviewLinks.h"

namespace tolvane::gui {

namespace {

// A chart larger than this (the hierarchy chart of a large library is a hundred million
// pixels) is read reduced to about this many pixels.
constexpr qint64 kMaxPicturePixels = 4'000'000;
// Texts larger than this are not followed: scanning them at every caret move would be felt.
constexpr qsizetype kMaxFollowedText = 4 * 1024 * 1024;

} // namespace

// ---------------------------------------------------------------------------------------
// Browser

CPageBrowser::CPageBrowser(QWidget* parent) : QTextBrowser(parent) {
    setObjectName(QStringLiteral("PageBrowser"));
    setOpenLinks(false);
}

QVariant CPageBrowser::loadResource(int type, const QUrl& name) {
    // Pages, pictures and style sheets alike: only files of the project's output tree, each
    // read only once it is known to be a regular file of a bounded size. Nothing else is
    // fetched, whatever a page names.
    // A refusal is an empty value, never none: given none, the document reads the file itself.
    const QVariant refused = type == QTextDocument::ImageResource  ? QVariant(QImage())
                             : type == QTextDocument::HtmlResource ? QVariant(QString())
                                                                   : QVariant(QByteArray());
    const QUrl url = name.isRelative() ? source().resolved(name) : name;
    if (!url.isLocalFile() || m_strRoot.isEmpty())
        return refused;
    const QString path = url.toLocalFile();
    if (type == QTextDocument::ImageResource) {
        const std::optional<QByteArray> bytes = ReadTreeFile(path, m_strRoot, kMaxPreviewPicture);
        if (!bytes)
            return refused;
        QBuffer buffer;
        buffer.setData(*bytes);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer);
        const QSize size = reader.size();
        const qint64 pixels = qint64(size.width()) * size.height();
        if (size.isValid() && pixels > kMaxPicturePixels)
            reader.setScaledSize(size * std::sqrt(double(kMaxPicturePixels) / double(pixels)));
        return reader.read();
    }
    const std::optional<QByteArray> bytes = ReadTreeFile(path, m_strRoot, kMaxPreviewPage);
    if (!bytes)
        return refused;
    if (type == QTextDocument::HtmlResource)
        // Pages are bytes in the project's code page, whatever their head declares.
        return FromCodePage(std::string(bytes->constData(), size_t(bytes->size())), m_nLanguage);
    return *bytes;
}

void CPageBrowser::doSetSource(const QUrl& name, QTextDocument::ResourceType type) {
    // The document keeps every picture it loaded until it is cleared: a chart drawn again
    // would still show as it was, and every chart seen would stay in memory.
    const QUrl shown = source();
    if (shown.isEmpty() ||
        shown.adjusted(QUrl::RemoveFragment) != name.adjusted(QUrl::RemoveFragment))
        document()->clear();
    QTextBrowser::doSetSource(name, type);
}

// ---------------------------------------------------------------------------------------
// Dock

CPagePreview::CPagePreview(CMainFrame& frame, CSarnithApp& app)
    : QDockWidget(tr("Page Preview"), &frame), m_frame(frame), m_app(app),
      m_pBrowser(new CPageBrowser), m_pBuilder(new CBackgroundBuild(this)),
      m_pFollow(new QTimer(this)) {
    setObjectName(QStringLiteral("PagePreview"));
    auto* body = new QWidget(this);
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* bar = new QToolBar(body);
    bar->setObjectName(QStringLiteral("PagePreviewBar"));
    bar->setIconSize(QSize(16, 16));
    m_pBack = bar->addAction(style()->standardIcon(QStyle::SP_ArrowBack), tr("Back"));
    m_pForward = bar->addAction(style()->standardIcon(QStyle::SP_ArrowForward), tr("Forward"));
    m_pBack->setEnabled(false);
    m_pForward->setEnabled(false);
    layout->addWidget(bar);
    layout->addWidget(m_pBrowser);
    m_pBrowser->setParent(body);
    setWidget(body);

    connect(m_pBack, &QAction::triggered, m_pBrowser, &QTextBrowser::backward);
    connect(m_pForward, &QAction::triggered, m_pBrowser, &QTextBrowser::forward);
    connect(m_pBrowser, &QTextBrowser::backwardAvailable, m_pBack, &QAction::setEnabled);
    connect(m_pBrowser, &QTextBrowser::forwardAvailable, m_pForward, &QAction::setEnabled);
    connect(m_pBrowser, &QTextBrowser::anchorClicked, this, &CPagePreview::FollowLink);
    connect(m_pBrowser, &QTextBrowser::sourceChanged, this,
            [this](const QUrl& url) { emit PageShown(url.toLocalFile()); });

    m_pFollow->setSingleShot(true);
    m_pFollow->setInterval(100);
    connect(m_pFollow, &QTimer::timeout, this, &CPagePreview::ShowPageAtCaret);
    connect(frame.MdiArea(), &QMdiArea::subWindowActivated, this, &CPagePreview::OnCaretMoved);
    connect(this, &QDockWidget::visibilityChanged, this, [this](bool shown) {
        if (shown)
            OnCaretMoved();
    });
    m_pBuilder->SetProgressTarget(frame.StatusBar());
    connect(m_pBuilder, &CBackgroundBuild::Started, this,
            [this] { m_frame.SetStatusText(tr("Updating the documentation...")); });
    connect(m_pBuilder, &CBackgroundBuild::Finished, this, &CPagePreview::OnBuildFinished);
}

QString CPagePreview::CurrentPage() const {
    // The browser keeps its last address after it was cleared.
    return m_bNothingShown ? QString() : m_pBrowser->source().toLocalFile();
}

QString CPagePreview::OutputRoot() const {
    return FromPath(OutputRootFor(m_app.Session().m_strProjectDir, m_app.WorkSpace().m_nLanguage));
}

void CPagePreview::FollowDocWindow(CDocWindow* view) {
    auto* editor = qobject_cast<CEditCodeView*>(view);
    if (!editor)
        return;
    connect(editor->Editor(), &QsciScintilla::cursorPositionChanged, this,
            &CPagePreview::OnCaretMoved, Qt::UniqueConnection);
    connect(&editor->Document(), &CEditCodeDoc::Saved, this, &CPagePreview::OnDocumentSaved,
            Qt::UniqueConnection);
}

void CPagePreview::SetExplorer(QWidget* explorer) {
    auto* wnd = qobject_cast<ProjectWorkspaceWnd*>(explorer);
    if (!wnd)
        return;
    for (QTreeWidget* tree :
         {static_cast<QTreeWidget*>(wnd->Classes()), static_cast<QTreeWidget*>(wnd->Hierarchy())})
        connect(tree, &QTreeWidget::currentItemChanged, this, &CPagePreview::OnTreeItem,
                Qt::UniqueConnection);
}

void CPagePreview::ProjectViewsRefreshed() {
    const std::string& dir = m_app.Session().m_strProjectDir;
    if (dir == m_strProjectDir)
        return;
    // Another project (or none): nothing shown belongs to it.
    m_strProjectDir = dir;
    m_pBuilder->Cancel();
    ClearShown();
    OnCaretMoved();
}

void CPagePreview::ClearShown() {
    m_pBrowser->SetRoot(m_app.IsProjectOpen() ? OutputRoot() : QString());
    m_pBrowser->setSource(QUrl());
    m_pBrowser->clear();
    m_pBrowser->clearHistory();
    m_strWanted.clear();
    m_bMissingShown = false;
    m_bWantedAtCaret = false;
    m_bNothingShown = true;
}

void CPagePreview::FollowLink(const QUrl& link) {
    const CLinkDecision d = DecideLink(m_pBrowser->source().resolved(link), OutputRoot());
    switch (d.nAction) {
    case CLinkDecision::ShowPage:
        m_bNothingShown = false;
        m_pBrowser->setSource(d.url);
        break;
    case CLinkDecision::OpenOnDesktop:
        if (!OpenWithDesktop(d.url) && d.url.isLocalFile())
            m_frame.SetStatusText(
                NoProgramText(d.url.toLocalFile()).replace(QLatin1Char('\n'), QLatin1Char(' ')));
        break;
    case CLinkDecision::Refuse:
        m_frame.SetStatusText(d.strWhy);
        break;
    }
}

void CPagePreview::OnCaretMoved() {
    if (!isHidden())
        m_pFollow->start();
}

void CPagePreview::ShowPageAtCaret() {
    m_pFollow->stop();
    auto* view = qobject_cast<CEditCodeView*>(m_frame.ActiveDocWindow());
    if (!view || !m_app.IsProjectOpen() || isHidden())
        return;
    CCodeEdit* edit = view->Editor();
    if (edit->length() > kMaxFollowedText)
        return;
    const QByteArray bytes = view->Document().Coding().Encode(edit->text().toUtf8());
    int line = 0, index = 0;
    edit->getCursorPosition(&line, &index);
    CPageTarget target =
        PageAtLine(std::string_view(bytes.constData(), size_t(bytes.size())), line);
    if (target.nKind == CPageTarget::None)
        return;
    const std::string root = ToPath(OutputRoot());
    std::string page = PagePath(root, target);
    // A member without a page of its own (left out by the access filters, or not written
    // yet) shows its class.
    if (target.nKind != CPageTarget::Class && !FileExists(page)) {
        target.nKind = CPageTarget::Class;
        page = PagePath(root, target);
    }
    if (page.empty())
        return;
    ShowPage(FromPath(page));
    // Once the page is written, the caret decides again: its member may have one by then.
    m_bWantedAtCaret = m_bMissingShown;
}

void CPagePreview::ShowPage(const QString& path) {
    m_strProjectDir = m_app.Session().m_strProjectDir;
    m_bWantedAtCaret = false;
    if (!QFileInfo(path).isFile()) {
        m_strWanted = path;
        ShowMissing(QFileInfo(path).completeBaseName());
        return;
    }
    m_strWanted.clear();
    m_pBrowser->SetLanguage(m_app.WorkSpace().m_nLanguage);
    m_pBrowser->SetRoot(OutputRoot());
    const QUrl url = QUrl::fromLocalFile(path);
    if (m_bNothingShown) {
        m_bNothingShown = false;
        m_bMissingShown = false;
        if (m_pBrowser->source() == url)
            m_pBrowser->reload();
        else
            m_pBrowser->setSource(url);
    } else if (m_bMissingShown && m_pBrowser->source() == url) {
        // The browser still counts the page as shown under the words: read it anew.
        m_bMissingShown = false;
        m_pBrowser->reload();
    } else if (m_bMissingShown || m_pBrowser->source() != url) {
        m_bMissingShown = false;
        m_pBrowser->setSource(url);
    }
}

void CPagePreview::ShowMissing(const QString& what) {
    m_bMissingShown = true;
    m_pBrowser->setHtml(
        tr("<p><b>%1</b> has no page yet.</p><p>Project, Write Documentation (F5) writes the "
           "pages; while this preview is open, saving a header of the project updates them.</p>")
            .arg(what.toHtmlEscaped()));
    emit PageShown(QString());
}

void CPagePreview::Reload() {
    if (m_bMissingShown) {
        if (m_bWantedAtCaret)
            ShowPageAtCaret();
        else if (!m_strWanted.isEmpty() && QFileInfo(m_strWanted).isFile())
            ShowPage(m_strWanted);
        return;
    }
    if (m_bNothingShown || m_pBrowser->source().isEmpty())
        return;
    // Only a page of the open project's documentation comes back.
    if (!m_app.IsProjectOpen() || !CheckTreeFile(CurrentPage(), OutputRoot(), -1).isEmpty()) {
        ClearShown();
        return;
    }
    m_pBrowser->SetRoot(OutputRoot());
    QScrollBar* bar = m_pBrowser->verticalScrollBar();
    const int at = bar->value();
    m_pBrowser->reload();
    bar->setValue(at);
}

void CPagePreview::OnDocumentSaved(const QString& path) {
    if (isHidden() || !m_app.IsProjectOpen())
        return;
    // Only the project's own headers are built from.
    const QString headers =
        QFileInfo(FromPath(m_app.Session().m_strProjectDir) + QStringLiteral("Header Files"))
            .canonicalFilePath();
    if (headers.isEmpty() || QFileInfo(path).canonicalPath() != headers)
        return;
    // The search page is as the project's builds have it, so a background build keeps it.
    // So are documentation comments, and the header scanner is the one its builds use.
    const CProjectOptions project =
        CProjectOptions::Load(m_app.Session().ProjectFilePath(), &m_app.Profile());
    project.ApplyTo(m_app.WorkSpace());
    const CScannerChoice& scanner = project.m_scanner;
    if (std::string why; scanner.IsClang() && !ClangScannerAvailable(&why)) {
        // As Write Documentation says it: nothing can be built, and why.
        m_frame.SetStatusText(
            tr("Documentation not updated: the clang scanner cannot run: %1").arg(FromPath(why)));
        return;
    }
    if (scanner.IsClang()) {
        const std::string folder = m_app.Session().m_strProjectDir + "Header Files";
        const std::string scanFor = folder + '\n' + scanner.Identity();
        if (!m_fnClangScan || m_strClangScanFor != scanFor) {
            m_fnClangScan = ClangLiveBuildScan(scanner, folder);
            m_strClangScanFor = scanFor;
        }
        m_pBuilder->Request(m_app.WorkSpace(), m_app.Session().m_strProjectDir, m_fnClangScan,
                            scanner.Identity());
    } else {
        m_pBuilder->Request(m_app.WorkSpace(), m_app.Session().m_strProjectDir);
    }
}

void CPagePreview::OnBuildFinished(const CBackgroundResult& result) {
    QString text;
    if (result.bCancelled)
        text = tr("Documentation update stopped.");
    else if (!result.lstProblems.isEmpty() && result.nPages == 0)
        // Nothing was written: the build failed, and this is why.
        text = tr("Documentation not updated: %1").arg(result.lstProblems.front());
    else if (!result.lstProblems.isEmpty())
        text = tr("Documentation updated; %1 file(s) could not be written: %2")
                   .arg(result.lstProblems.size())
                   .arg(result.lstProblems.front());
    else
        text = tr("Documentation updated: %1 page(s) written in %2 s")
                   .arg(result.nPages)
                   .arg(QString::number(result.dSeconds, 'f', 2));
    // A header that could not be read is named, not passed over: its classes are missing.
    if (!result.bCancelled && !result.lstUnreadable.isEmpty()) {
        text += tr("; cannot read %1").arg(result.lstUnreadable.front());
        if (result.lstUnreadable.size() > 1)
            text += tr(" and %1 more header(s)").arg(result.lstUnreadable.size() - 1);
        text += tr(": its classes are left out until it can be read");
    }
    // A header the clang parse could not read as it is (it stopped, crashed, or was refused a
    // file) is named too: its pages are what the fallback read.
    if (!result.bCancelled && !result.lstNotes.isEmpty()) {
        text += tr("; %1").arg(result.lstNotes.front());
        if (result.lstNotes.size() > 1)
            text += tr(" (and %1 more note(s))").arg(result.lstNotes.size() - 1);
    }
    m_frame.SetStatusText(text);
    // The Output tree shows names only: it changes when files came or went.
    if (result.bTreeChanged)
        if (ProjectWorkspaceWnd* explorer = FindExplorer(m_frame))
            explorer->Output()->Refresh();
    Reload();
    emit Refreshed();
}

void CPagePreview::OnTreeItem(QTreeWidgetItem* item) {
    if (isHidden())
        return;
    const QString page = PageForTreeItem(item);
    if (!page.isEmpty())
        ShowPage(page);
}

QString CPagePreview::PageForTreeItem(QTreeWidgetItem* item) const {
    if (!item || !m_app.IsProjectOpen())
        return QString();
    const CWorkSpaceObj& ws = m_app.WorkSpace();
    const std::string root = ToPath(OutputRoot());
    // Members carry their declaration; their class is the node above.
    if (const auto* r = ItemRecord<CFindItemObj>(item);
        r && r->m_nKind != CFindItemObj::KIND_CLASS && item->parent()) {
        const QString className = item->parent()->text(0);
        const QString name = item->text(0);
        for (const auto& cls : ws.m_lstClasses) {
            if (FromBytes(cls->m_strClassName) != className)
                continue;
            if (r->m_nKind == CFindItemObj::KIND_FUNCTION) {
                for (const auto& f : cls->m_lstFunctions)
                    if (f->m_strDeclaration == r->m_strFind &&
                        NodeText(f->m_strName, ws.m_nLanguage) == name)
                        return FromPath(
                            MemberFunctionPagePath(root, cls->m_strClassName, f->m_strPageName));
            } else {
                for (const auto& v : cls->m_lstVariables)
                    if (v->m_strDeclaration == r->m_strFind &&
                        NodeText(v->m_strName, ws.m_nLanguage) == name)
                        return FromPath(
                            MemberVariablePagePath(root, cls->m_strClassName, v->m_strPageName));
            }
        }
        return QString();
    }
    // Class nodes of both trees are named after their class.
    for (const auto& cls : ws.m_lstClasses)
        if (FromBytes(cls->m_strClassName) == item->text(0) && HasClassFolder(cls->m_strClassName))
            return FromPath(ClassPagePath(root, cls->m_strClassName));
    return QString();
}

} // namespace tolvane::gui
