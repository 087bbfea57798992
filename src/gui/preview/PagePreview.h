#pragma once
// The Page Preview dock: the written page of the class or member at the source editor's
// caret, or of the node chosen in the Class and Hier trees, shown by Qt's rich-text browser
// (no web engine). Links to pages of the project's documentation open inside it, other files
// of it and web addresses in the desktop's programs; Back and Forward go through what it
// showed. While
// it is open, saving a header of the open project builds the documentation again in the
// background and then shows the page as it is now.
#include <QDockWidget>
#include <QTextBrowser>
#include <string>

#include "preview/BackgroundBuild.h"
#include "preview/PageLocator.h"

class QAction;
class QTimer;
class QTreeWidgetItem;

namespace tolvane::gui {

class CDocWindow;
class CMainFrame;
class CSarnithApp;

// The browser: pages are read in the project's code page, and charts too large to show
// whole are read reduced.
class CPageBrowser : public QTextBrowser {
    Q_OBJECT
public:
    explicit CPageBrowser(QWidget* parent = nullptr);
    void SetLanguage(int language) { m_nLanguage = language; }
    // The output tree the browser may read from; nothing is read while it is empty.
    void SetRoot(const QString& root) { m_strRoot = root; }
    QVariant loadResource(int type, const QUrl& name) override;

protected:
    void doSetSource(const QUrl& name, QTextDocument::ResourceType type) override;

private:
    int m_nLanguage = 0;
    QString m_strRoot;
};

class CPagePreview : public QDockWidget {
    Q_OBJECT
public:
    CPagePreview(CMainFrame& frame, CSarnithApp& app);

    CPageBrowser* Browser() const { return m_pBrowser; }
    CBackgroundBuild& Builder() const { return *m_pBuilder; }
    QAction* BackAction() const { return m_pBack; }
    QAction* ForwardAction() const { return m_pForward; }
    // The page shown, or empty.
    QString CurrentPage() const;

    // Wiring done by the main frame: every new document window, the explorer once it is
    // there, and each refresh of the project views.
    void FollowDocWindow(CDocWindow* view);
    void SetExplorer(QWidget* explorer);
    void ProjectViewsRefreshed();

    // Shows the page at the active editor's caret now (the caret is otherwise followed a
    // moment after it stops).
    void ShowPageAtCaret();
    // Shows a page by its path; a page that is not written yet is said in words.
    void ShowPage(const QString& path);
    // Reads the page shown again, where it was scrolled to.
    void Reload();

signals:
    void PageShown(const QString& path);
    // A background build ended and the preview shows its pages.
    void Refreshed();

private slots:
    void OnCaretMoved();
    void OnDocumentSaved(const QString& path);
    void OnTreeItem(QTreeWidgetItem* item);
    void OnBuildFinished(const tolvane::gui::CBackgroundResult& result);
    void FollowLink(const QUrl& link);

private:
    QString OutputRoot() const;
    QString PageForTreeItem(QTreeWidgetItem* item) const;
    void ShowMissing(const QString& what);
    void ClearShown();

    CMainFrame& m_frame;
    CSarnithApp& m_app;
    CPageBrowser* m_pBrowser;
    CBackgroundBuild* m_pBuilder;
    QAction* m_pBack;
    QAction* m_pForward;
    QTimer* m_pFollow;
    std::string m_strProjectDir;  // of the project the page shown belongs to
    QString m_strWanted;          // a page asked for that was not there
    bool m_bMissingShown = false; // the browser says that a page is missing
    bool m_bWantedAtCaret = false; // ... and the caret asked for it
    bool m_bNothingShown = false;  // cleared: the browser's address is left from before
    // The clang scan of the background builds, kept between them so a save parses only what
    // it can change; by the project folder and scanner it was made for.
    HeaderScanFunction m_fnClangScan;
    std::string m_strClangScanFor;
};

} // namespace tolvane::gui
