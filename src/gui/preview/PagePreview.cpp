#include "preview/PagePreview.h"

#include <QAction>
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
#include "explorer/DatabaseView.h"
#include "explorer/ExplorerTree.h"
#include "explorer/ProjectWorkspaceWnd.h"
#include "htmlgen/FileNames.h"
#include "platform/FileUtil.h"
#include "project/DocumentationBuild.h"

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
    if (!name.isLocalFile())
        return QTextBrowser::loadResource(type, name);
    const QString path = name.toLocalFile();
    if (type == QTextDocument::HtmlResource) {
        // Pages are bytes in the project's code page, whatever their head declares.
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return QVariant();
        const QByteArray bytes = file.readAll();
        return FromCodePage(std::string(bytes.constData(), size_t(bytes.size())), m_nLanguage);
    }
    if (type == QTextDocument::ImageResource) {
        QImageReader reader(path);
        const QSize size = reader.size();
        const qint64 pixels = qint64(size.width()) * size.height();
        if (size.isValid() && pixels > kMaxPicturePixels)
            reader.setScaledSize(size * std::sqrt(double(kMaxPicturePixels) / double(pixels)));
        return reader.read();
    }
    return QTextBrowser::loadResource(type, name);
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
    connect(m_pBrowser, &QTextBrowser::anchorClicked, this, [this](const QUrl& link) {
        const QUrl target = m_pBrowser->source().resolved(link);
        // Pages open here; mail and web addresses in the desktop's programs.
        if (target.isLocalFile())
            m_pBrowser->setSource(target);
        else
            OpenWithDesktop(target);
    });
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
    return m_pBrowser->source().toLocalFile();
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
    m_pBrowser->clear();
    m_pBrowser->setSource(QUrl());
    m_pBrowser->clearHistory();
    m_strWanted.clear();
    OnCaretMoved();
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
    if (!page.empty())
        ShowPage(FromPath(page));
}

void CPagePreview::ShowPage(const QString& path) {
    m_strProjectDir = m_app.Session().m_strProjectDir;
    if (!QFileInfo(path).isFile()) {
        m_strWanted = path;
        ShowMissing(QFileInfo(path).completeBaseName());
        return;
    }
    m_strWanted.clear();
    m_pBrowser->SetLanguage(m_app.WorkSpace().m_nLanguage);
    const QUrl url = QUrl::fromLocalFile(path);
    if (m_bMissingShown || m_pBrowser->source() != url) {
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
        if (!m_strWanted.isEmpty() && QFileInfo(m_strWanted).isFile())
            ShowPage(m_strWanted);
        return;
    }
    if (m_pBrowser->source().isEmpty())
        return;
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
    if (scanner.IsClang())
        m_pBuilder->Request(m_app.WorkSpace(), m_app.Session().m_strProjectDir,
                            ClangBuildScan(scanner, m_app.Session().m_strProjectDir + "Header Files"),
                            scanner.Identity());
    else
        m_pBuilder->Request(m_app.WorkSpace(), m_app.Session().m_strProjectDir);
}

void CPagePreview::OnBuildFinished(const CBackgroundResult& result) {
    QString text;
    if (result.bCancelled)
        text = tr("Documentation update stopped.");
    else if (!result.lstProblems.isEmpty())
        text = tr("Documentation updated; %1 file(s) could not be written: %2")
                   .arg(result.lstProblems.size())
                   .arg(result.lstProblems.front());
    else
        text = tr("Documentation updated: %1 page(s) written in %2 s")
                   .arg(result.nPages)
                   .arg(QString::number(result.dSeconds, 'f', 2));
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
