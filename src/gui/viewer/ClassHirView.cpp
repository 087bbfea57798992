/*
 * Shows one picture file in a scrolling area, loads it off the window's thread, zooms it, prints
 * it and saves it as a bitmap. The view owns the document. A path put into the document's pending
 * field is loaded by LoadPending, which runs after the window is shown or from UpdateAllViews.
 * LoadPending decodes the file on the global thread pool and hands the result back to OnLoaded
 * through a LoadJob. CPictureArea paints the picture where PlacePicture puts it, from the viewport
 * size, the picture size and the zoom, and the same placement sets the scroll ranges.
 */
#include "viewer/ClassHirView.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScrollBar>
#include <QTimer>
#include <QThreadPool>
#include <QVBoxLayout>

#include "app/Commands.h"
#include "app/FileFilters.h"
#include "app/MainFrame.h"
#include "app/SarnithApp.h"
#include "app/StatusBar.h"
#include "app/WorkerRelay.h"

namespace tolvane::gui {

namespace {
inline constexpr const char* kOpenPictureFilter =
    "Picture Files (bmp.dib.emf.gif.ico.jpg.wmf)|*.bmp;dib;emf;gif;ico;jpg;wmf|BMP "
    "(*.bmp)|*.bmp|DIB (*.dib)|*.dib|EMF (*.emf)|*.emf|GIF (*.gif)|*.gif|ICO (*.ico)|*.ico|JPG "
    "(*.jpg)|*.jpg|WMF (*.wmf)|*.wmf|All Files (*.*)|*.*||";
} // namespace

// Centres a pw x ph picture in a cw x ch client. A zoom z of 0 or more draws it (z+1) times
// larger, less two pixels each way; a negative z draws it at 1/(1-z). For a 400 x 300 client and a
// 100 x 50 picture: z 0 gives origin (150,125) and size 98 x 48; at z 2, 300 wide plus 150 is more
// than 400, so the origin is recentred to (50,75) with size 298 x 148; z -1 gives 50 x 25 at
// (175,137).
PicturePlacement PlacePicture(int cw, int ch, int pw, int ph, int z) {
    PicturePlacement pl;
    pl.x0 = (cw - pw) / 2 > 0 ? (cw - pw) / 2 : 0;
    pl.y0 = (ch - ph) / 2 > 0 ? (ch - ph) / 2 : 0;
    if ((z + 1) * pw + pl.x0 > cw) {
        pl.x0 = (cw - (z + 1) * pw) / 2;
        pl.y0 = (ch - (z + 1) * ph) / 2;
    }
    if (z >= 0) {
        pl.width = (z + 1) * pw - 2;
        pl.height = (z + 1) * ph - 2;
        // When the zoomed picture is at least as wide as the client, or centring would give a
        // negative origin, it starts at the left edge and the scroll bar takes over; the vertical
        // case works the same way.
        if (pl.width >= cw || pl.x0 < 0)
            pl.x0 = 0;
        if (pl.height >= ch || pl.y0 < 0)
            pl.y0 = 0;
    } else {
        const int d = 1 - z;
        pl.width = pw / d;
        pl.height = ph / d;
        pl.x0 = cw - pw / d > 1 ? (cw - pw / d) / 2 : 0;
        pl.y0 = ch - ph / d > 1 ? (ch - ph / d) / 2 : 0;
    }
    return pl;
}

QString PictureStatusText(int width, int height, qint64 bytes) {
    // Kilobytes are rounded down and cut to int: 5000 bytes shows as 4Kb.
    return QString::asprintf(" %4d x %4d (%dKb) ", width, height, int(bytes / 1024));
}

// The scrolling surface the picture is painted on.
class CPictureArea : public QAbstractScrollArea {
public:
    explicit CPictureArea(CClassHirView* view) : QAbstractScrollArea(view), m_pView(view) {
        setFrameShape(QFrame::NoFrame);
        viewport()->setBackgroundRole(QPalette::Base);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent* e) override {
        QPainter p(viewport());
        p.fillRect(e->rect(), Qt::white);
        CClassHirView& v = *m_pView;
        // This happens once, after nothing is pending: an empty title is then replaced by
        // "Default".
        if (v.m_doc.m_strPendingPath.isEmpty() && v.m_bFirstDraw) {
            v.m_bFirstDraw = false;
            if (v.m_strTitle.isEmpty())
                v.m_strTitle = QStringLiteral("Default");
        }
        const CPicture& pic = v.m_doc.m_picture;
        if (pic.IsEmpty())
            return;
        PicturePlacement pl = v.Placement();
        // The placement is in content coordinates; the scroll bar values shift it into the
        // viewport.
        const int x = pl.x0 - horizontalScrollBar()->value();
        const int y = pl.y0 - verticalScrollBar()->value();
        // At zoom zero and above, the picture is drawn with the integer factor zoom+1; below zero,
        // it is drawn into the shrunken rectangle from the placement. Both are given the area
        // being repainted.
        if (v.m_nZoom >= 0)
            pic.DrawScaled(p, x, y, v.m_nZoom + 1, e->rect());
        else
            pic.Draw(p, QRect(x, y, pl.width, pl.height), e->rect());
    }
    void resizeEvent(QResizeEvent* e) override {
        QAbstractScrollArea::resizeEvent(e);
        m_pView->UpdateScrollRange();
    }
    // Scrolling repaints the whole viewport, because paintEvent reads the offsets from the scroll
    // bars instead of moving pixels.
    void scrollContentsBy(int, int) override { viewport()->update(); }

private:
    CClassHirView* m_pView;
};

CClassHirView::CClassHirView(const QString& path, QWidget* parent)
    : CDocWindow(parent), m_pArea(new CPictureArea(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pArea);
    setFocusPolicy(Qt::StrongFocus);
    m_doc.m_strPathName = path;
    // The path is only recorded here; loading waits for showEvent so the frame appears first.
    m_doc.m_strPendingPath = path;
    m_strTitle = QFileInfo(path).fileName();
}

QString CClassHirView::Title() const {
    return m_strTitle.isEmpty() ? QStringLiteral("Default") : m_strTitle;
}

PicturePlacement CClassHirView::Placement() const {
    const QSize client = m_pArea->viewport()->size();
    return PlacePicture(client.width(), client.height(), m_doc.m_picture.m_nWidth,
                        m_doc.m_picture.m_nHeight, m_nZoom);
}

void CClassHirView::UpdateScrollRange() {
    const QSize client = m_pArea->viewport()->size();
    // With no picture, the ranges are worked out as for 100 x 100 content.
    int w = 100, h = 100;
    if (!m_doc.m_picture.IsEmpty()) {
        PicturePlacement pl = Placement();
        w = pl.width;
        h = pl.height;
    }
    // The range is the drawn size minus the viewport, never below zero: a 98-pixel-wide picture in
    // a 400-pixel-wide view cannot scroll.
    m_pArea->horizontalScrollBar()->setRange(0, std::max(0, w - client.width()));
    m_pArea->horizontalScrollBar()->setPageStep(client.width());
    m_pArea->horizontalScrollBar()->setSingleStep(20);
    m_pArea->verticalScrollBar()->setRange(0, std::max(0, h - client.height()));
    m_pArea->verticalScrollBar()->setPageStep(client.height());
    m_pArea->verticalScrollBar()->setSingleStep(20);
}

struct CClassHirView::LoadJob : CWorkerRelay<CClassHirView> {
    using CWorkerRelay::CWorkerRelay;
};

CClassHirView::~CClassHirView() {
    // The decode may still be running on the pool, so the job is detached from this view.
    if (m_pLoad)
        m_pLoad->Detach();
}

void CClassHirView::LoadPending() {
    if (m_doc.m_strPendingPath.isEmpty())
        return;
    // Each new picture starts at zoom zero.
    m_nZoom = 0;
    const QString path = m_doc.m_strPendingPath;
    // Taken off before loading: a picture that fails shows its message once and is not
    // tried again at every repaint.
    m_doc.m_strPendingPath.clear();
    m_strTitle = QFileInfo(path).fileName();
    emit TitleChanged();
    if (m_pLoad)
        m_pLoad->Detach(); // a newer file replaces one still loading
    // Each load gets a new job, and its address is the key that OnLoaded compares against.
    m_pLoad = std::make_shared<LoadJob>(this);
    setCursor(Qt::BusyCursor);
    // The application's pool: it is waited for before the image plugins are unloaded.
    QThreadPool::globalInstance()->start([job = m_pLoad, path] {
        CPictureData data = DecodePictureFile(path);
        // The decoded data is moved into the posted call, which runs OnLoaded with this job as its
        // key.
        job->Post([data = std::move(data), key = job.get()](CClassHirView* view) mutable {
            view->OnLoaded(key, std::move(data));
        });
    });
}

void CClassHirView::OnLoaded(const LoadJob* job, CPictureData data) {
    if (job != m_pLoad.get()) // a load that was replaced by a newer one
        return;
    // Clearing m_pLoad makes IsLoading false before the picture is adopted.
    m_pLoad.reset();
    unsetCursor();
    m_doc.m_picture.Adopt(std::move(data));
    // The scroll ranges, the status text and the repaint all follow the new picture's size.
    UpdateScrollRange();
    ShowStatus();
    m_pArea->viewport()->update();
}

void CClassHirView::UpdateAllViews() {
    LoadPending();
    UpdateScrollRange();
    m_pArea->viewport()->update();
}

QString CClassHirView::StatusText() const {
    const CPicture& pic = m_doc.m_picture;
    return PictureStatusText(pic.m_nWidth, pic.m_nHeight, pic.m_nSize);
}

void CClassHirView::ShowStatus() {
    if (CSarnithApp* app = TheApp())
        if (CMainFrame* frame = app->MainFrame())
            frame->StatusBar()->SetPaneText(MySECCustomStatusBar::kPositionPane, StatusText());
}

void CClassHirView::showEvent(QShowEvent* e) {
    CDocWindow::showEvent(e);
    // The picture is loaded once the window is up, so a slow file never holds the frame.
    if (!m_doc.m_strPendingPath.isEmpty())
        QTimer::singleShot(0, this, [this] { LoadPending(); });
    ShowStatus();
}

void CClassHirView::focusInEvent(QFocusEvent* e) {
    CDocWindow::focusInEvent(e);
    ShowStatus();
}

void CClassHirView::ZoomIn() {
    // Zoom stops at kMaxZoom and kMinZoom; the ranges and the repaint are refreshed even when the
    // step was refused.
    if (m_nZoom < kMaxZoom)
        ++m_nZoom;
    UpdateScrollRange();
    m_pArea->viewport()->update();
}

void CClassHirView::ZoomOut() {
    if (m_nZoom >= kMinZoom + 1)
        --m_nZoom;
    UpdateScrollRange();
    m_pArea->viewport()->update();
}

void CClassHirView::keyPressEvent(QKeyEvent* e) {
    QScrollBar* h = m_pArea->horizontalScrollBar();
    QScrollBar* v = m_pArea->verticalScrollBar();
    const PicturePlacement pl = Placement();
    switch (e->key()) {
    case Qt::Key_Home:
        v->setValue(0);
        break;
    case Qt::Key_End:
        // For most zooms this is past the range; the scroll bar clamps it to its maximum, which is
        // the bottom.
        v->setValue((m_nZoom + 1) * m_doc.m_picture.m_nHeight);
        break;
    case Qt::Key_Left:
        h->setValue(h->value() - m_nScrollStep);
        break;
    case Qt::Key_Up:
        v->setValue(v->value() - m_nScrollStep);
        break;
    case Qt::Key_Right:
        // Right and Down scroll only when the picture starts at the edge in that direction, which
        // PlacePicture sets when the picture overflows the client.
        if (pl.x0 == 0)
            h->setValue(h->value() + m_nScrollStep);
        break;
    case Qt::Key_Down:
        if (pl.y0 == 0)
            v->setValue(v->value() + m_nScrollStep);
        break;
    case Qt::Key_Plus:
        ZoomIn();
        break;
    case Qt::Key_Minus:
        ZoomOut();
        break;
    // Other keys go to the base window and are not accepted here.
    default:
        CDocWindow::keyPressEvent(e);
        return;
    }
    e->accept();
}

void CClassHirView::OpenPicture(const QString& path) {
    // Setting the pending path and then updating all views loads the file at once.
    m_doc.m_strPendingPath = path;
    m_doc.m_strPathName = path;
    UpdateAllViews();
}

bool CClassHirView::SavePictureAs(const QString& path, const QString& suffix) {
    // The type's extension only when the name lacks it ("x.bmp" stays "x.bmp").
    const QString ext = QLatin1Char('.') + suffix;
    const QString target = path.endsWith(ext, Qt::CaseInsensitive) ? path : path + ext;
    // The target becomes pending before the save. On success, UpdateAllViews reloads the picture
    // from its new file. On failure, the pending path is cleared, so only the ranges and the
    // repaint are refreshed and the path name is unchanged.
    m_doc.m_strPendingPath = target;
    bool ok = m_doc.m_picture.SaveAsBitmap(target);
    if (!ok)
        m_doc.m_strPendingPath.clear();
    else
        m_doc.m_strPathName = target;
    // The saved file is loaded again from its new place.
    UpdateAllViews();
    return ok;
}

void CClassHirView::Print(bool preview) {
    QPrinter printer;
    auto render = [this](QPrinter* pr) {
        QPainter p(pr);
        const CPicture& pic = m_doc.m_picture;
        if (pic.IsEmpty())
            return;
        QRect page = p.viewport();
        // Fits the picture to the page, keeping its shape. Where that would exceed the picture's
        // width times (dpi/96 + 1), using integer division, it is drawn at its screen size
        // converted to printer dots instead. At 600 dpi the bound is 7 times, so a 200-pixel-wide
        // picture fitted to 4800 dots is drawn 1250 dots wide.
        QSize size = QSize(pic.m_nWidth, pic.m_nHeight).scaled(page.size(), Qt::KeepAspectRatio);
        if (size.width() > pic.m_nWidth * (pr->resolution() / 96 + 1))
            size = QSize(pic.m_nWidth, pic.m_nHeight) * (pr->resolution() / 96.0);
        pic.Draw(p, QRect(page.topLeft(), size));
    };
    // In preview, the dialog asks for each rendering through paintRequested; a plain print renders
    // once, after the dialog is accepted.
    if (preview) {
        QPrintPreviewDialog dlg(&printer, this);
        connect(&dlg, &QPrintPreviewDialog::paintRequested, this, render);
        dlg.exec();
        return;
    }
    QPrintDialog dlg(&printer, this);
    if (dlg.exec() == QDialog::Accepted)
        render(&printer);
}

std::optional<bool> CClassHirView::IsCommandEnabled(int id) const {
    switch (id) {
    case ID_VIEW_ZOOM_IN:
    case ID_VIEW_ZOOM_OUT:
    case ID_FILE_OPEN:
    case ID_FILE_SAVE_AS:
    case ID_FILE_PRINT:
    case ID_FILE_PRINT_PREVIEW:
    case ID_FILE_PAGE_SETUP:
        return true;
    default:
        // Any other id gets nullopt from this view.
        return std::nullopt;
    }
}

bool CClassHirView::HandleCommand(int id) {
    switch (id) {
    case ID_VIEW_ZOOM_IN:
        ZoomIn();
        return true;
    case ID_VIEW_ZOOM_OUT:
        ZoomOut();
        return true;
    case ID_FILE_OPEN: {
        QFileDialog dlg(this, QStringLiteral("Open a picture file"));
        dlg.setFileMode(QFileDialog::ExistingFile);
        dlg.setNameFilters(QtFilters(kOpenPictureFilter));
        // Only the first chosen file is opened.
        if (dlg.exec() == QDialog::Accepted && !dlg.selectedFiles().isEmpty())
            OpenPicture(dlg.selectedFiles().front());
        return true;
    }
    case ID_FILE_SAVE_AS: {
        QFileDialog dlg(this, QStringLiteral("Save picture as a Bitmap (BMP/ICO) file"));
        dlg.setAcceptMode(QFileDialog::AcceptSave);
        const QStringList filters = {QStringLiteral("BMP - Bitmap picture (*.bmp)"),
                                     QStringLiteral("ICO - 16 Color Icon (*.ico)")};
        dlg.setNameFilters(filters);
        // Starts beside the picture shown.
        if (!m_doc.m_strPathName.isEmpty())
            dlg.setDirectory(QFileInfo(m_doc.m_strPathName).absolutePath());
        // ICO is chosen only by the second filter; any other choice saves as BMP.
        if (dlg.exec() == QDialog::Accepted && !dlg.selectedFiles().isEmpty())
            SavePictureAs(dlg.selectedFiles().front(), dlg.selectedNameFilter() == filters[1]
                                                           ? QStringLiteral("ico")
                                                           : QStringLiteral("bmp"));
        return true;
    }
    case ID_FILE_PRINT:
        Print(false);
        return true;
    case ID_FILE_PRINT_PREVIEW:
        Print(true);
        return true;
    case ID_FILE_PAGE_SETUP: {
        QPrinter printer;
        QPageSetupDialog dlg(&printer, this);
        dlg.exec();
        return true;
    }
    default:
        return false;
    }
}

} // namespace tolvane::gui
