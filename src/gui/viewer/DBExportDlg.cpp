/*
 * Asks which class charts to export, into which folder and as which image type, then exports them
 * on a worker thread behind a modal progress window. The dialog's widgets start from the member
 * defaults, and accept copies the widgets back into those members; ExportChosenClasses reads only
 * the members. The worker reports through CExportRelay, which queues each step to the progress
 * window's thread, while a local event loop keeps the window responsive until the worker asks it
 * to quit. A cancel and any charts that could not be written are reported after the progress
 * window is gone.
 */
#include "viewer/DBExportDlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <thread>

#include "app/Desktop.h"
#include "app/MainFrame.h"
#include "app/MessageBox.h"
#include "app/ProgressWnd.h"
#include "app/SarnithApp.h"
#include "diagram/ChartExport.h"

namespace tolvane::gui {

CDBExportDlg::CDBExportDlg(QWidget* parent)
    : QDialog(parent),
      m_pMainChart(new QCheckBox(QStringLiteral("Create the main class hierarchy diagram."), this)),
      m_pAllCharts(new QCheckBox(QStringLiteral("Create All Class Derivations diagram."), this)),
      m_pFolder(new QLineEdit(this)), m_pBrowse(new QPushButton(QStringLiteral("..."), this)),
      m_pFileType(new QComboBox(this)), m_pOK(nullptr) {
    setWindowTitle(QStringLiteral("Export Classes"));
    m_pMainChart->setChecked(m_bMainChart);
    m_pAllCharts->setChecked(m_bAllCharts);
    m_pFolder->setText(m_strFolder);
    m_pFileType->addItem(QStringLiteral("Color Bitmap(*.bmp)"));
    m_pFileType->addItem(QStringLiteral("JPEG (*.jpg)"));
    // Index 0 is bitmap and index 1 is JPEG; m_nFileType passes this index on to the exporter.
    m_pFileType->setCurrentIndex(m_nFileType);
    m_pFolder->setFont(EditorFont());
    m_pFileType->setFont(EditorFont());
    m_pBrowse->setMaximumWidth(32);

    auto* note = new QLabel(QStringLiteral("   For the hierarchy diagram,an image will be created "
                                           "for each toot base class.For the derivation "
                                           "diagram,an image for each class."),
                            this);
    note->setWordWrap(true);
    auto* group = new QGroupBox(QStringLiteral("Options"), this);
    auto* g = new QVBoxLayout(group);
    g->addWidget(note);
    g->addWidget(m_pMainChart);
    g->addWidget(m_pAllCharts);
    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(new QLabel(QStringLiteral("Save to Folder:"), this));
    folderRow->addWidget(m_pFolder, 1);
    folderRow->addWidget(m_pBrowse);
    g->addLayout(folderRow);
    auto* typeRow = new QHBoxLayout;
    typeRow->addWidget(new QLabel(QStringLiteral("Save as file type:"), this));
    typeRow->addWidget(m_pFileType, 1);
    g->addLayout(typeRow);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_pOK = buttons->button(QDialogButtonBox::Ok);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(buttons);

    // OK only with a folder.
    connect(m_pFolder, &QLineEdit::textChanged, this,
            [this](const QString& t) { m_pOK->setEnabled(!t.isEmpty()); });
    connect(m_pBrowse, &QPushButton::clicked, this, [this] {
        QString dir = QFileDialog::getExistingDirectory(this, QString(), m_pFolder->text());
        if (!dir.isEmpty())
            m_pFolder->setText(dir.endsWith(QLatin1Char('/')) ? dir : dir + QLatin1Char('/'));
    });
    resize(460, sizeHint().height());
}

void CDBExportDlg::accept() {
    // The widget states reach the members only on OK; a cancelled dialog keeps the defaults.
    m_bMainChart = m_pMainChart->isChecked();
    m_bAllCharts = m_pAllCharts->isChecked();
    m_strFolder = m_pFolder->text();
    m_nFileType = m_pFileType->currentIndex();
    QDialog::accept();
}

namespace {
// The worker's steps, replayed on the window's thread: the step texts go to the progress
// window, the last word ("Finished!") to the status bar.
class CExportRelay : public StatusSink, public Progress {
public:
    CExportRelay(CProgressWnd& wnd, CMainFrame& frame) : m_wnd(wnd), m_frame(frame) {}
    void SetStatusText(const std::string& text) override {
        const QString s = FromBytes(text);
        CMainFrame* frame = &m_frame;
        // Only the exact text "Finished!" goes to the status bar; every other status line replaces
        // the progress window's text.
        const bool last = text == "Finished!";
        Post([frame, s, last](CProgressWnd& w) {
            if (last)
                frame->SetStatusText(s);
            else
                w.SetText(s);
        });
    }
    void Begin(const std::string& label, int range) override {
        const QString s = FromBytes(label);
        Post([s, range](CProgressWnd& w) {
            w.SetRange(0, range, 1);
            w.SetText(s);
        });
    }
    void SetPos(int pos) override {
        Post([pos](CProgressWnd& w) { w.SetPos(pos); });
    }
    void End() override {}

private:
    // Every update is queued to the progress window's thread, because these calls arrive from the
    // worker; the queued call runs when that thread's event loop reaches it.
    template <class F> void Post(F f) {
        CProgressWnd* w = &m_wnd;
        QMetaObject::invokeMethod(
            w, [w, f] { f(*w); }, Qt::QueuedConnection);
    }
    CProgressWnd& m_wnd;
    CMainFrame& m_frame;
};

// The folder as typed, as a folder: "out" and "out/" both mean the folder "out".
std::string AsFolder(const QString& typed) {
    // "out" becomes "out/", "out/" stays as it is, and an empty name stays empty.
    std::string folder = ToPath(typed);
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    return folder;
}
} // namespace

bool ExportChosenClasses(CMainFrame& frame, CSarnithApp& app, const CDBExportDlg& dlg) {
    // Nothing is exported when neither chart is chosen.
    if (!dlg.m_bMainChart && !dlg.m_bAllCharts)
        return false;
    CancelToken cancel;
    CExportResult result;
    {
        // The charts are drawn on a worker; the window stays painted and its Cancel is heard
        // between two charts. The main window is disabled meanwhile.
        CProgressWnd progress(&frame, QString::fromLatin1(kExportProgressCaption));
        progress.GoModal(QString::fromLatin1(kExportProgressCaption));
        progress.SetCancelToken(&cancel);
        CExportRelay relay(progress, frame);
        QEventLoop wait;
        CWorkSpaceObj& ws = app.WorkSpace();
        const std::string folder = AsFolder(dlg.m_strFolder);
        const std::string name = app.Session().m_strProjectName;
        const bool mainChart = dlg.m_bMainChart, allCharts = dlg.m_bAllCharts;
        const int type = dlg.m_nFileType;
        // The worker captures everything by reference; the locals stay alive because the thread is
        // joined before the block ends.
        std::thread worker([&] {
            result = ExportClassesAsImages(ws, folder, name, mainChart, allCharts, type, relay,
                                           relay, &cancel);
            // The quit is queued, so it runs on the window's thread once wait is running.
            QMetaObject::invokeMethod(&wait, "quit", Qt::QueuedConnection);
        });
        // Returns when the worker's queued quit is handled; meanwhile the progress window keeps
        // receiving its events.
        wait.exec();
        worker.join();
        // The worker's last steps reach the window before it goes.
        QCoreApplication::sendPostedEvents(&progress);
    }
    if (result.m_bCancelled)
        frame.SetStatusText(QObject::tr("Export stopped."));
    // Charts that could not be written are named rather than passed over.
    if (!result.m_lstErrors.empty()) {
        QString text = QObject::tr("Some images could not be written:");
        // At most the first ten failed paths are listed.
        for (size_t i = 0; i < result.m_lstErrors.size() && i < 10; ++i)
            text += QStringLiteral("\n") + FromPath(result.m_lstErrors[i]);
        AppMessageBox(text, MB_ICONEXCLAMATION, &frame);
    }
    // Returns true whenever an export ran, even when it was stopped or some charts failed.
    return true;
}

bool OnExportClasses(CMainFrame& frame, CSarnithApp& app) {
    CDBExportDlg dlg(&frame);
    CancelWithProject(dlg, frame);
    if (dlg.exec() != QDialog::Accepted)
        return false;
    // The export is reached only when OK was pressed.
    return ExportChosenClasses(frame, app, dlg);
}

} // namespace tolvane::gui
