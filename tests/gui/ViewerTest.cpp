// The picture viewer (placement, zoom limits, status text, failed loads, saving as a bitmap)
// and Export All Classes As Images through its dialog.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QTimer>

#include "GuiTestSupport.h"
#include "Suite.h"
#include "app/StatusBar.h"
#include "viewer/ClassHirView.h"
#include "viewer/DBExportDlg.h"

using namespace tolvane;
using namespace tolvane::gui;
using namespace tolvane::gui::test;

// Tests the picture viewer and the class-image export against a main frame made by AppFixture. The
// placement rows call PlacePicture directly; the other tests write real images into a temporary
// folder, open them through the frame and poll with QTRY until the view's document holds a
// picture. Dialogs that menu commands open modally are driven from a zero-delay timer, which fires
// inside the dialog's own loop and finds the dialog as the active modal widget. Error boxes are
// caught by MessageRecorder instead of being shown.
class ViewerTest : public QObject {
    Q_OBJECT
private slots:
    void placement_data();
    void placement();
    void openedPicture_zoomLimitsAndStatusText();
    void missingPicture_reportedOnceNotRetried();
    void saveAs_appendsSuffixAndReloads();
    void export_onlyDerivations_oneImagePerClass();
    void export_bothBoxesClear_doesNothing();
};

void ViewerTest::placement_data() {
    QTest::addColumn<int>("cw");
    QTest::addColumn<int>("ch");
    QTest::addColumn<int>("pw");
    QTest::addColumn<int>("ph");
    QTest::addColumn<int>("zoom");
    QTest::addColumn<QRect>("expected"); // x0, y0, drawn width, drawn height
    // The expected rectangles encode the rule: each offset is half the spare room, truncated, or 0
    // where the picture is larger; zoom z above 0 multiplies the size by z+1, z below 0 divides it
    // by 1-z; from zoom 0 up the drawn size is two pixels under the scaled one. E.g. 100x50 at
    // zoom 4 scales to 500x250, drawn 498x248 at x 0 and y (300-250)/2 = 25.
    QTest::newRow("centred") << 400 << 300 << 100 << 50 << 0 << QRect(150, 125, 98, 48);
    QTest::newRow("enlarged past the width")
        << 400 << 300 << 100 << 50 << 4 << QRect(0, 25, 498, 248);
    QTest::newRow("larger than the client")
        << 300 << 200 << 800 << 600 << 0 << QRect(0, 0, 798, 598);
    // Half size: 100x50 divided by 2 is 50x25, with no two-pixel cut; y0 is (300-25)/2 = 137.5,
    // truncated to 137.
    QTest::newRow("half size") << 400 << 300 << 100 << 50 << -1 << QRect(175, 137, 50, 25);
    // At the lowest level 1000x510 is divided by 51, giving 19x10 (19.6 truncated), placed at
    // (400-19)/2 = 190 and (300-10)/2 = 145.
    QTest::newRow("smallest") << 400 << 300 << 1000 << 510 << -50 << QRect(190, 145, 19, 10);
}

void ViewerTest::placement() {
    QFETCH(int, cw);
    QFETCH(int, ch);
    QFETCH(int, pw);
    QFETCH(int, ph);
    QFETCH(int, zoom);
    QFETCH(QRect, expected);
    PicturePlacement pl = PlacePicture(cw, ch, pw, ph, zoom);
    QCOMPARE(QRect(pl.x0, pl.y0, pl.width, pl.height), expected);
}

void ViewerTest::openedPicture_zoomLimitsAndStatusText() {
    QTemporaryDir root;
    const QString path = root.filePath("chart.bmp");
    QImage image(2000, 10, QImage::Format_RGB888);
    image.fill(Qt::blue);
    QVERIFY(image.save(path, "BMP"));
    const qint64 size = QFileInfo(path).size();
    AppFixture f;
    CMainFrame& frame = f.Frame();
    frame.show();
    QVERIFY(frame.OpenDocumentFile(path));
    auto* view = qobject_cast<CClassHirView*>(frame.ActiveDocWindow());
    QVERIFY(view);
    // The picture may finish loading after OpenDocumentFile returns, so the check polls.
    QTRY_VERIFY(!view->Document().m_picture.IsEmpty());
    QCOMPARE(view->Title(), QStringLiteral("chart.bmp"));
    // Width and height are each right-aligned to five places and the size is in whole kilobytes,
    // rounded down.
    QCOMPARE(frame.StatusBar()->PaneText(MySECCustomStatusBar::kPositionPane),
             QString::asprintf(" 2000 x   10 (%dKb) ", int(size / 1024)));
    // 3000 bytes is 2.93 KB, shown as 2; 12345 fills all five places.
    QCOMPARE(PictureStatusText(7, 12345, 3000), QStringLiteral("    7 x 12345 (2Kb) "));

    // The menu commands reach the view; the levels stop at 50 and -50.
    frame.RunCommand(ID_VIEW_ZOOM_IN);
    QCOMPARE(view->m_nZoom, 1);
    for (int i = 0; i < 60; ++i)
        view->ZoomIn();
    // Sixty steps up from 1 stop at the bound of 50.
    QCOMPARE(view->m_nZoom, 50);
    for (int i = 0; i < 120; ++i)
        frame.RunCommand(ID_VIEW_ZOOM_OUT);
    // 120 steps down pass zero and stop at -50.
    QCOMPARE(view->m_nZoom, -50);
    // The keypad plus key zooms in too, one step up from the lower bound.
    QTest::keyClick(view, Qt::Key_Plus, Qt::KeypadModifier);
    QCOMPARE(view->m_nZoom, -49);
}

void ViewerTest::missingPicture_reportedOnceNotRetried() {
    QTemporaryDir root;
    const QString path = root.filePath("gone.jpg");
    WriteText(path, "x");
    MessageRecorder rec;
    AppFixture f;
    CMainFrame& frame = f.Frame();
    frame.show();
    // The view is made while the file exists and the file is removed before the window is added,
    // so the load tried once it is shown fails.
    auto* view = new CClassHirView(path);
    QFile::remove(path);
    frame.AddDocWindow(view);
    QTRY_COMPARE(rec.texts.size(), 1);
    QCOMPARE(rec.captions, QStringList{"CPicture Error"});
    // The mask keeps only the icon bits of the message box type.
    QCOMPARE(rec.types.front() & 0xF0u, unsigned(MB_ICONSTOP));
    // Repaints and updates must not try the load again, so after the wait the count is still one.
    for (int i = 0; i < 5; ++i) {
        view->Area()->viewport()->repaint();
        view->UpdateAllViews();
    }
    QTest::qWait(20);
    QCOMPARE(rec.texts.size(), 1);
    QVERIFY(view->Document().m_picture.IsEmpty());
}

void ViewerTest::saveAs_appendsSuffixAndReloads() {
    QTemporaryDir root;
    QDir().mkpath(root.filePath("pics"));
    const QString path = root.filePath("pics/chart.jpg");
    QImage image(30, 20, QImage::Format_RGB888);
    image.fill(Qt::red);
    QVERIFY(image.save(path, "JPEG"));
    AppFixture f;
    f.Frame().show();
    auto* view = new CClassHirView(path);
    f.Frame().AddDocWindow(view);
    QTRY_VERIFY(!view->Document().m_picture.IsEmpty());
    // The type's extension is added only when the name lacks it.
    const struct {
        const char* typed;
        const char* saved;
    } rows[] = {{"x.bmp", "x.bmp"}, {"y", "y.bmp"}, {"z.BMP", "z.BMP"}};
    for (const auto& row : rows) {
        QVERIFY(view->SavePictureAs(root.filePath(row.typed), QStringLiteral("bmp")));
        const QString saved = root.filePath(row.saved);
        QVERIFY2(QFileInfo::exists(saved), row.saved);
        // "BM" starts every bitmap file, so the JPEG data was converted, not copied.
        QCOMPARE(ReadText(saved).left(2), QByteArray("BM"));
        // The saved file is the one shown now.
        QCOMPARE(view->Title(), QString(row.saved));
        // Polls until the reloaded picture's size matches the new file on disk.
        QTRY_COMPARE(view->Document().m_picture.m_nSize, QFileInfo(saved).size());
    }
    QVERIFY(!QFileInfo::exists(root.filePath("x.bmp.bmp")));
    QCOMPARE(view->Document().m_picture.m_nWidth, 30);

    // The dialog opens in the folder of the picture shown.
    auto* shown = new CClassHirView(path);
    f.Frame().AddDocWindow(shown);
    QTRY_VERIFY(!shown->Document().m_picture.IsEmpty());
    QString startFolder;
    // Reads the folder the dialog starts in, then rejects it so RunCommand returns.
    QTimer::singleShot(0, [&] {
        auto* dlg = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        QVERIFY(dlg);
        startFolder = dlg->directory().absolutePath();
        dlg->reject();
    });
    f.Frame().RunCommand(ID_FILE_SAVE_AS);
    QCOMPARE(startFolder, QFileInfo(root.filePath("pics")).absoluteFilePath());
}

namespace {
// Runs the export command from the menu with the dialog set up by `fill`.
void RunExport(CMainFrame& frame, const std::function<void(CDBExportDlg*)>& fill) {
    // Capturing by reference holds because RunCommand does not return until the dialog closes.
    QTimer::singleShot(0, [&] {
        auto* dlg = qobject_cast<CDBExportDlg*>(QApplication::activeModalWidget());
        QVERIFY(dlg);
        fill(dlg);
    });
    frame.RunCommand(ID_PROJECT_EXPORT_IMAGES);
}
} // namespace

void ViewerTest::export_onlyDerivations_oneImagePerClass() {
    QTemporaryDir root;
    QString tlx = MakeProject(root.path(), "Lib", {{"Shape.h", kShapeHeader}});
    AppFixture f;
    CMainFrame& frame = f.Frame();
    frame.OpenProjectChosen(tlx);
    const QString out = root.filePath("out");
    RunExport(frame, [&](CDBExportDlg* dlg) {
        QCOMPARE(dlg->windowTitle(), QStringLiteral("Export Classes"));
        QVERIFY(dlg->m_pMainChart->isChecked());
        QVERIFY(dlg->m_pAllCharts->isChecked());
        QCOMPARE(dlg->m_pFileType->currentIndex(), 0);
        // OK only with a folder.
        dlg->m_pFolder->clear();
        QVERIFY(!dlg->m_pOK->isEnabled());
        // Typed without a final "/": still the folder the charts go into.
        QTest::keyClicks(dlg->m_pFolder, out);
        QVERIFY(dlg->m_pOK->isEnabled());
        // Clicking clears the main chart box, leaving only the per-class images.
        QTest::mouseClick(dlg->m_pMainChart, Qt::LeftButton);
        QTest::mouseClick(dlg->m_pOK, Qt::LeftButton);
    });
    // The typed folder and the subfolder are joined with a separator, not pasted together.
    QVERIFY(!QFileInfo::exists(root.filePath("outLib Classes Diagrams")));
    const QDir charts(root.filePath("out/Lib Classes Diagrams"));
    QCOMPARE(charts.entryList(QDir::Files, QDir::Name), (QStringList{"CShape.bmp", "CSquare.bmp"}));
    QCOMPARE(ReadText(charts.filePath("CShape.bmp")).left(2), QByteArray("BM"));
    QCOMPARE(frame.StatusBar()->PaneText(MySECCustomStatusBar::kMessagePane),
             QStringLiteral("Finished!"));
    // The main window is usable again.
    QVERIFY(frame.isEnabled());
}

void ViewerTest::export_bothBoxesClear_doesNothing() {
    QTemporaryDir root;
    QString tlx = MakeProject(root.path(), "Lib", {{"Shape.h", kShapeHeader}});
    AppFixture f;
    f.Frame().OpenProjectChosen(tlx);
    RunExport(f.Frame(), [&](CDBExportDlg* dlg) {
        dlg->m_pFolder->setText(root.filePath("out/"));
        dlg->m_pMainChart->setChecked(false);
        dlg->m_pAllCharts->setChecked(false);
        QTest::mouseClick(dlg->m_pOK, Qt::LeftButton);
    });
    QVERIFY(!QFileInfo::exists(root.filePath("out")));
}

TOLVANE_GUI_SUITE(ViewerTest);
#include "ViewerTest.moc"
