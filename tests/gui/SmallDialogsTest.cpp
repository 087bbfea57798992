// The shared dialogs and controls: message box type codes, tips, the progress window,
// New Folder and Rename, link failures, the resizable Windows dialog, filters, About.
#include <QAbstractButton>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>

#include "GuiTestSupport.h"
#include "Suite.h"
#include "app/AboutDlg.h"
#include "app/Desktop.h"
#include "app/FileFilters.h"
#include "app/FolderDialogs.h"
#include "app/HyperLink.h"
#include "app/ProgressWnd.h"
#include "app/TipDlg.h"
#include "app/WindowDlg.h"
#include "mail/ProblemReport.h"
#include "mail/Version.h"
#include "platform/Profile.h"

using namespace tolvane;
using namespace tolvane::gui;
using namespace tolvane::gui::test;

// Each slot makes its own dialogs, recorders or fixtures; the _data slot feeds rows to the message
// box test.
class SmallDialogsTest : public QObject {
    Q_OBJECT
private slots:
    void messageBox_buttonsDefaultEnterAndEscape_data();
    void messageBox_buttonsDefaultEnterAndEscape();
    void appMessageBox_captionAndExclamationRule();
    void tips_wrapAroundAndPieces();
    void tips_missingFileShowsWarning();
    void progress_captionPercentRule();
    void progress_offScreenPositionIsCentred();
    void progress_clickInModalWindowCancels();
    void progress_escapeCancels();
    void newFolder_refusesExistingAndBadNames();
    void rename_refusesNamesLeavingTheFolder();
    void hyperLink_failureShowsReason();
    void windowsDialog_buttonsFollowSelectionAndMinimumSize();
    void filters_convertToQtForm();
    void about_showsVersionTexts();
    void about_mailLinkOpensTheSupportAddress();
};

void SmallDialogsTest::messageBox_buttonsDefaultEnterAndEscape_data() {
    QTest::addColumn<unsigned>("type");
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<int>("defaultId");
    QTest::addColumn<int>("escapeResult"); // 0: Escape does nothing
    // The low part of the type picks the button set; adding 256, 512 or 768 asks for the second,
    // third or fourth button as default, and 64 adds an icon without changing the buttons.
    QTest::newRow("0 ok") << 0u << QStringList{"OK"} << 1 << 0;
    // Button ids stay with the button, not its position: OK is 1 and Cancel 2 wherever they
    // appear.
    QTest::newRow("1 ok cancel") << 1u << QStringList{"OK", "Cancel"} << 1 << 2;
    // Without a Cancel button Escape is ignored, here and in every other row that lacks one; with
    // Cancel it yields 2.
    QTest::newRow("2 abort retry ignore")
        << 2u << QStringList{"&Abort", "&Retry", "&Ignore"} << 3 << 0;
    // Yes is 6 and No 7, as the second-default row confirms.
    QTest::newRow("3 yes no cancel") << 3u << QStringList{"&Yes", "&No", "Cancel"} << 6 << 2;
    QTest::newRow("4 yes no") << 4u << QStringList{"&Yes", "&No"} << 6 << 0;
    QTest::newRow("5 retry cancel") << 5u << QStringList{"&Retry", "Cancel"} << 4 << 2;
    QTest::newRow("3 second default")
        << (3u | 256u) << QStringList{"&Yes", "&No", "Cancel"} << 7 << 2;
    QTest::newRow("3 third default")
        << (3u | 512u) << QStringList{"&Yes", "&No", "Cancel"} << 2 << 2;
    // A default beyond the buttons present means the first.
    QTest::newRow("4 fourth default") << (4u | 768u) << QStringList{"&Yes", "&No"} << 6 << 0;
    QTest::newRow("0 with icon") << (0u | 64u) << QStringList{"OK"} << 1 << 0;
}

void SmallDialogsTest::messageBox_buttonsDefaultEnterAndEscape() {
    QFETCH(unsigned, type);
    QFETCH(QStringList, buttons);
    QFETCH(int, defaultId);
    QFETCH(int, escapeResult);
    CMessageBoxDlg box(nullptr, "Some text", "Sarnith", type);
    QStringList texts;
    // ButtonIds lists the ids in on-screen order, so the texts compare against the row's order.
    for (int id : box.ButtonIds())
        texts << box.ButtonById(id)->text();
    QCOMPARE(texts, buttons);
    QCOMPARE(box.DefaultButtonId(), defaultId);
    // The id-based default is also Qt's default button, the one Enter presses.
    QCOMPARE(box.defaultButton(), box.ButtonById(defaultId));
    QCOMPARE(box.windowTitle(), QStringLiteral("Sarnith"));
    {
        // Enter chooses the default button and closes the box.
        CMessageBoxDlg entered(nullptr, "Some text", "Sarnith", type);
        entered.show();
        QTest::keyClick(&entered, Qt::Key_Return);
        QCOMPARE(entered.ResultId(), defaultId);
        QVERIFY(!entered.isVisible());
    }
    box.show();
    QTest::keyClick(&box, Qt::Key_Escape);
    QCOMPARE(box.ResultId(), escapeResult);
    // The box closes exactly when Escape has a result.
    QCOMPARE(box.isVisible(), escapeResult == 0);
    if (escapeResult == 0) {
        // Neither does the close button.
        QVERIFY(!box.close());
        QVERIFY(box.isVisible());
        box.ButtonById(defaultId)->click();
        QCOMPARE(box.ResultId(), defaultId);
    }
}

void SmallDialogsTest::appMessageBox_captionAndExclamationRule() {
    // The recorder answers the boxes in order from its list and keeps each caption and type.
    MessageRecorder rec;
    rec.answers = {IDOK, IDRETRY, IDYES, IDOK};
    QCOMPARE(AppMessageBox("a", MB_OK), int(IDOK));
    QCOMPARE(AppMessageBox("b", MB_ABORTRETRYIGNORE), int(IDRETRY));
    QCOMPARE(AppMessageBox("c", MB_YESNO), int(IDYES));
    AppMessageBox("d", MB_OK | MB_ICONINFORMATION);
    QCOMPARE(rec.captions, QStringList({"Sarnith", "Sarnith", "Sarnith", "Sarnith"}));
    // Every caption is the application name; an MB_OK or MB_YESNO box with no icon gains the
    // exclamation icon, abort-retry-ignore stays without one, and an icon already given is kept.
    QCOMPARE(rec.types,
             QList<unsigned>({MB_OK | MB_ICONEXCLAMATION, MB_ABORTRETRYIGNORE,
                              MB_YESNO | MB_ICONEXCLAMATION, MB_OK | MB_ICONINFORMATION}));
}

void SmallDialogsTest::tips_wrapAroundAndPieces() {
    QTemporaryDir dir;
    QString three = dir.path() + "/three.tip";
    // The last line counts as a tip even without a line end.
    WriteText(three, "first tip\nsecond tip\nthird tip without line end");
    // Tip numbers run from 1; a start of 4 with only three tips wraps back to 1.
    COurOwnTipDlg dlg(three, 4, 1);
    QCOMPARE(dlg.m_nTipCount, 3);
    QCOMPARE(dlg.m_nCurrentTip, 1);
    QCOMPARE(dlg.TipText(), QStringLiteral("first tip"));
    // Stepping back from 1 wraps to the last tip.
    dlg.PreviousTip();
    QCOMPARE(dlg.m_nCurrentTip, 3);
    QCOMPARE(dlg.TipText(), QStringLiteral("third tip without line end"));
    dlg.NextTip();
    QCOMPARE(dlg.m_nCurrentTip, 1);
    auto* next = dlg.findChild<QPushButton*>("next");
    next->click();
    QCOMPARE(dlg.TipText(), QStringLiteral("second tip"));
    // A start of 0 wraps the other way, to the last tip.
    COurOwnTipDlg fromZero(three, 0, 1);
    QCOMPARE(fromZero.m_nCurrentTip, 3);

    // A line of 600 characters is two tips: 511 and 89 characters.
    QString longFile = dir.path() + "/long.tip";
    // The long line plus "last" gives three tips; the trailing line end adds none.
    WriteText(longFile, QByteArray(511, 'a') + QByteArray(89, 'b') + "\nlast\n");
    COurOwnTipDlg pieces(longFile, 1, 0);
    QCOMPARE(pieces.m_nTipCount, 3);
    QCOMPARE(pieces.TipText(), QString(511, 'a'));
    pieces.NextTip();
    QCOMPARE(pieces.TipText(), QString(89, 'b'));
    pieces.NextTip();
    QCOMPARE(pieces.TipText(), QStringLiteral("last"));

    // The check box is read back by the caller.
    auto* check = pieces.findChild<QCheckBox*>();
    // pieces was built with 0 as its last argument, and its box starts unchecked.
    QVERIFY(!check->isChecked());
    check->click();
    QCOMPARE(pieces.m_bShowAtStartup, 1);
}

void SmallDialogsTest::tips_missingFileShowsWarning() {
    COurOwnTipDlg dlg("/nowhere/todtest.tip", 2, 1);
    // A missing file sets the count to -1 and the text to a warning naming the path.
    QCOMPARE(dlg.m_nTipCount, -1);
    QCOMPARE(dlg.TipText(), QStringLiteral("WARNING: Could not find: \"/nowhere/todtest.tip\"..."));
    // With no tips to wrap, NextTip simply moves the number from 2 to 3; the text stays the
    // warning.
    dlg.NextTip();
    QCOMPARE(dlg.m_nCurrentTip, 3);
    QCOMPARE(dlg.TipText(), QStringLiteral("WARNING: Could not find: \"/nowhere/todtest.tip\"..."));
}

void SmallDialogsTest::progress_captionPercentRule() {
    AppFixture f;
    CProgressWnd wnd(nullptr, "Exporting");
    QCOMPARE(wnd.windowTitle(), QStringLiteral("Exporting"));
    QCOMPARE(wnd.CancelButton()->text(), QStringLiteral(" Cancel "));
    // A zero-width range gives no percentage: the caption stays bare and Percent is 0.
    wnd.SetRange(0, 0, 1);
    wnd.StepIt();
    QCOMPARE(wnd.windowTitle(), QStringLiteral("Exporting"));
    QCOMPARE(wnd.Percent(), 0);
    wnd.SetRange(0, 8, 1);
    wnd.SetPos(0);
    // Two steps of 1 over 0..8 reach 2, and 2/8 shows as 25%.
    wnd.StepIt();
    wnd.StepIt();
    QCOMPARE(wnd.windowTitle(), QStringLiteral("Exporting [25%]"));
    wnd.SetPos(8);
    QCOMPARE(wnd.windowTitle(), QStringLiteral("Exporting [100%]"));
    // Cancel hides the window; the next step shows it again.
    wnd.CancelButton()->click();
    QVERIFY(wnd.Cancelled());
    QVERIFY(wnd.isHidden());
    // Any position set after a cancel shows the window again; 4 of 8 gives 50%.
    wnd.SetPos(4);
    QVERIFY(!wnd.isHidden());
    QCOMPARE(wnd.windowTitle(), QStringLiteral("Exporting [50%]"));
    // The layout: the button right-aligned with the text, the bar to its left.
    QCOMPARE(wnd.CancelButton()->geometry().right(), wnd.MessageLabel()->geometry().right());
    QVERIFY(wnd.Bar()->geometry().right() < wnd.CancelButton()->geometry().left());
    // The label's top-left corner sits 10 pixels in from both edges.
    QCOMPARE(wnd.MessageLabel()->geometry().topLeft(), QPoint(10, 10));
}

void SmallDialogsTest::progress_offScreenPositionIsCentred() {
    AppFixture f;
    CProfile& profile = f.app->Profile();
    // The window reads its start position from X and Y under the Settings section when it is
    // constructed.
    profile.WriteInt(AppSection("Settings"), "X", 30);
    profile.WriteInt(AppSection("Settings"), "Y", 40);
    {
        CProgressWnd wnd;
        QCOMPARE(wnd.pos(), QPoint(30, 40));
        wnd.move(50, 60);
    }
    // Destruction remembered the last position.
    QCOMPARE(profile.GetInt(AppSection("Settings"), "X", -1), 50);
    QCOMPARE(profile.GetInt(AppSection("Settings"), "Y", -1), 60);
    QRect screen = QGuiApplication::primaryScreen()->geometry();
    // An X beyond the primary screen's width is off screen, so the window is centred on that
    // screen instead; Y still holds 60 here.
    profile.WriteInt(AppSection("Settings"), "X", screen.width() + 100);
    CProgressWnd wnd;
    QCOMPARE(wnd.pos(), screen.center() - QPoint(wnd.width() / 2, wnd.height() / 2));
}

void SmallDialogsTest::progress_clickInModalWindowCancels() {
    AppFixture f;
    CProgressWnd wnd;
    wnd.GoModal("Working");
    // GoModal disables the frame until the window is cancelled.
    QVERIFY(wnd.IsModal());
    QVERIFY(!f.Frame().isEnabled());
    // A click anywhere in the window, not only on Cancel.
    QTest::mouseClick(&wnd, Qt::LeftButton, {}, QPoint(5, wnd.height() - 5));
    QVERIFY(wnd.Cancelled());
    QVERIFY(f.Frame().isEnabled());
}

void SmallDialogsTest::progress_escapeCancels() {
    AppFixture f;
    CancelToken token;
    CProgressWnd wnd;
    // No GoModal here: Escape cancels the plain window too, and the cancel is passed on to the
    // token.
    wnd.SetCancelToken(&token);
    QTest::keyClick(&wnd, Qt::Key_Escape);
    QVERIFY(wnd.Cancelled());
    QVERIFY(token.IsCancelled());
}

void SmallDialogsTest::newFolder_refusesExistingAndBadNames() {
    QTemporaryDir dir;
    QDir().mkpath(dir.path() + "/parent/Taken");
    MessageRecorder rec;
    CNewFolderDlg dlg;
    dlg.m_strParentFolder = dir.path() + "/parent/";
    dlg.show();
    // The edit starts with a suggested name, and emptying it disables OK, so an empty name cannot
    // be submitted with the button.
    QCOMPARE(dlg.NameEdit()->text(), QStringLiteral("New Folder"));
    dlg.NameEdit()->clear();
    QVERIFY(!dlg.OkButton()->isEnabled());
    const struct {
        const char* name;
        const char* message;
    } refused[] = {
        {"Taken", kFolderExistsText},
        {"a/b", kBadFolderNameText},
        {"..", kBadFolderNameText},
        {".", kBadFolderNameText},
    };
    for (const auto& r : refused) {
        rec.texts.clear();
        dlg.NameEdit()->setText(r.name);
        // Each refused name still enables OK; the refusal comes on the click, with one information
        // message, and the dialog stays open.
        QVERIFY(dlg.OkButton()->isEnabled());
        dlg.OkButton()->click();
        QVERIFY2(dlg.isVisible(), r.name);
        QCOMPARE(rec.texts, QStringList({r.message}));
        QCOMPARE(rec.types.last(), unsigned(MB_ICONINFORMATION));
    }
    // The refused "a/b" created nothing on disk.
    QVERIFY(!QFileInfo::exists(dir.path() + "/parent/a"));
    dlg.NameEdit()->setText("Fresh");
    dlg.OkButton()->click();
    QVERIFY(!dlg.isVisible());
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    // Accepting creates the folder under the parent and keeps its name for the caller.
    QVERIFY(QFileInfo(dir.path() + "/parent/Fresh").isDir());
    QCOMPARE(dlg.m_strFolderName, QStringLiteral("Fresh"));
}

void SmallDialogsTest::rename_refusesNamesLeavingTheFolder() {
    MessageRecorder rec;
    CReNameFileDlg dlg;
    dlg.m_strCurrentName = "Old.h";
    dlg.m_strNewName = "Old.h";
    dlg.show();
    // A name climbing out of the folder with .. is refused with one message, and the dialog stays
    // open.
    dlg.NewNameEdit()->setText("../Escape.h");
    dlg.OkButton()->click();
    QVERIFY(dlg.isVisible());
    QCOMPARE(rec.texts.size(), 1);
    dlg.NewNameEdit()->clear();
    QVERIFY(!dlg.OkButton()->isEnabled());
    dlg.NewNameEdit()->setText("New.h");
    dlg.OkButton()->click();
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    QCOMPARE(dlg.m_strNewName, QStringLiteral("New.h"));
}

void SmallDialogsTest::hyperLink_failureShowsReason() {
    // Known codes map to a fixed sentence; any other number is quoted in a generic text.
    QCOMPARE(HyperLinkErrorText(26), QStringLiteral("A sharing violation occurred. "));
    QCOMPARE(HyperLinkErrorText(99), QStringLiteral("Unknown Error (99) occurred."));
    MessageRecorder rec;
    QList<QUrl> opened;
    bool accept = false;
    // The opener is replaced for the test: it records each URL and reports failure or success
    // according to accept.
    SetDesktopOpener([&](const QUrl& u) {
        opened << u;
        return accept;
    });
    CHyperLink link("Home");
    link.SetAddress("https://example.org/");
    // Unvisited links are drawn in this blue.
    QCOMPARE(link.CurrentColour(), QColor(0, 0, 238));
    link.show();
    QTest::mouseClick(&link, Qt::LeftButton);
    // A refused open shows the reason in a message and leaves the link unvisited.
    QCOMPARE(rec.texts, QStringList({"Unable to open hyperlink:\n\nThere is no application "
                                     "associated\nwith the given filename extension."}));
    QVERIFY(!link.IsVisited());
    accept = true;
    QTest::mouseClick(&link, Qt::LeftButton);
    QVERIFY(link.IsVisited());
    QCOMPARE(link.CurrentColour(), QColor(85, 26, 139));
    // Both clicks reached the opener, the failed one included.
    QCOMPARE(opened.size(), 2);
    QCOMPARE(opened[0], QUrl("https://example.org/"));
    // Removes the replacement opener so later tests do not call into this lambda after its
    // captures are gone.
    SetDesktopOpener(nullptr);
}

void SmallDialogsTest::windowsDialog_buttonsFollowSelectionAndMinimumSize() {
    AppFixture f;
    f.Frame().RunCommand(ID_FILE_NEW);
    f.Frame().RunCommand(ID_FILE_NEW);
    CWindowDlg dlg(f.Frame().MdiArea());
    // Three windows: the one the program starts with plus two new files.
    QCOMPARE(dlg.List()->count(), 3);
    QCOMPARE(dlg.List()->item(0)->text(), QStringLiteral("TolvaneFile1"));
    // The active window is selected: one row.
    QVERIFY(dlg.m_pActivate->isEnabled());
    QVERIFY(!dlg.m_pCascade->isEnabled());
    // Activate needs exactly one selected window, while cascading and tiling need several; with
    // none selected, Save and Close are off.
    dlg.List()->selectAll();
    QVERIFY(!dlg.m_pActivate->isEnabled());
    QVERIFY(dlg.m_pCascade->isEnabled() && dlg.m_pTileVert->isEnabled());
    dlg.List()->clearSelection();
    QVERIFY(!dlg.m_pSave->isEnabled() && !dlg.m_pClose->isEnabled());

    // Resizing: the list grows, the buttons keep their distance from the right edge.
    dlg.show();
    QSize opened = dlg.size();
    // The size at opening becomes the minimum, so the dialog cannot shrink below its layout.
    QCOMPARE(dlg.minimumSize(), opened);
    int gap = dlg.width() - dlg.m_pOk->geometry().left();
    QSize listSize = dlg.List()->size();
    dlg.resize(opened + QSize(100, 60));
    // The buttons move with the right edge, while the list takes the whole change in both
    // directions.
    QCOMPARE(dlg.width() - dlg.m_pOk->geometry().left(), gap);
    QCOMPARE(dlg.List()->size(), listSize + QSize(100, 60));
    // OK is the same size as the other buttons.
    QCOMPARE(dlg.m_pOk->size(), dlg.m_pActivate->size());

    // Closing selected windows.
    dlg.List()->item(1)->setSelected(true);
    dlg.List()->item(2)->setSelected(true);
    // Close shuts the selected windows in the MDI area and drops them from the list, leaving one.
    dlg.m_pClose->click();
    QCOMPARE(dlg.List()->count(), 1);
    QCOMPARE(f.Frame().MdiArea()->subWindowList().size(), 1);
}

void SmallDialogsTest::filters_convertToQtForm() {
    // QtFilters turns each description and pattern pair into Qt's "description (patterns)" form:
    // the ;-separated extensions become space-separated globs, and *.* becomes *.
    QCOMPARE(QtFilters(kProjectFilter), QStringList({"Tolvane Project(.tlx) (*.tlx)"}));
    QStringList open = QtFilters(kOpenFileFilter);
    QCOMPARE(open.size(), 9);
    QCOMPARE(open.first(),
             QStringLiteral("All Format (.cpp;.h;.txt;.htm;.java) (*.cpp *.h *.txt *.htm *.java)"));
    QCOMPARE(open.last(), QStringLiteral("All Files(*.*) (*)"));
    QCOMPARE(QtFilters(kInsertFilesFilter).size(), 5);
}

void SmallDialogsTest::about_showsVersionTexts() {
    CVersion::SetCommonControlsVersion(qVersion());
    CAboutDlg dlg;
    CVersion v;
    // The product and version lines both carry CVersion's version string.
    QString version = QString::fromStdString(v.m_strVersion);
    QCOMPARE(dlg.m_pProduct->text(), "Visual Tolvane (" + version + ")");
    QCOMPARE(dlg.m_pVersion->text(), "Product Version:" + version);
    QVERIFY(dlg.m_pUser->text().startsWith("User Name:"));
    QVERIFY(dlg.m_pSystem->text().startsWith("Current Operating System:Linux"));
    QCOMPARE(dlg.windowTitle(), QStringLiteral("About Tolvane"));
}

void SmallDialogsTest::about_mailLinkOpensTheSupportAddress() {
    AppFixture f;
    {
        // Without an address the line is still there, saying where to set one.
        CAboutDlg dlg;
        // Without a support address the mail line is shown but disabled, with text telling where
        // to set the address.
        QVERIFY(!dlg.m_pMailLink->isHidden());
        QVERIFY(!dlg.m_pMailLink->isEnabled());
        QVERIFY(dlg.m_pMailLink->text().startsWith("E-Mail:"));
        QVERIFY(dlg.m_pMailLink->text().contains("Support address"));
    }
    // Written to the profile before the second dialog is built, and that dialog then shows it.
    f.app->Profile().WriteString(AppSection(kReportSection), "Support address", "help@maker.test");
    CAboutDlg dlg;
    QVERIFY(dlg.m_pMailLink->isEnabled());
    QCOMPARE(dlg.m_pMailLink->text(), QStringLiteral("E-Mail:help@maker.test"));
    // The link's target is the address with a mailto: prefix.
    QCOMPARE(dlg.m_pMailLink->Address(), QStringLiteral("mailto:help@maker.test"));
}

// Adds this class to the runner's map under its name.
TOLVANE_GUI_SUITE(SmallDialogsTest);
#include "SmallDialogsTest.moc"
