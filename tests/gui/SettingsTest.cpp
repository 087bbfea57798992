// Project Settings: Cancel leaves everything as it was, OK stores the pages and marks the
// project modified, a language change refreshes the project views; the Diagram preview and
// the colour picker.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>

#include "GuiTestSupport.h"
#include "Suite.h"
#include "wizard/ColourPicker.h"
#include "wizard/ProjectSettingsDlg.h"

using namespace tolvane;
using namespace tolvane::gui;
using namespace tolvane::gui::test;

// Each slot builds its own workspace or application fixture, so the slots share no state and can
// run in any order; a slot ending in _data supplies the rows for the slot of the same name.
class SettingsTest : public QObject {
    Q_OBJECT
private slots:
    void cancel_leavesWorkspaceAndFlagUntouched();
    void ok_storesPagesAndLanguageChangeRefreshesViews();
    void languageChange_keepsUntouchedTextBytes();
    void textTheProjectCannotHold_refusedNamingTheField_data();
    void textTheProjectCannotHold_refusedNamingTheField();
    void preview_followsShadowSizeAsTyped();
    void colourPicker_paletteAndKeyboard();
};

namespace {
// Takes the first QDialogButtonBox found among the dialog's children, so it relies on the dialog
// having one, and returns that box's button for the requested role.
QPushButton* DialogButton(QDialog* dlg, QDialogButtonBox::StandardButton which) {
    return dlg->findChild<QDialogButtonBox*>()->button(which);
}

// Every page changed, as a user would.
void ChangeEveryPage(CMainProjectSetDlg* dlg) {
    // Key_Up moves the language combo one entry up; starting from English(U.S.A), the OK test
    // expects this to store LANGUAGE_CHS.
    QTest::keyClick(dlg->m_pGeneral->m_pLanguage, Qt::Key_Up);
    // keyClicks appends to the text already there, turning the title "Test Library" into "Test
    // Library more".
    QTest::keyClicks(dlg->m_pGeneral->m_pTitle, QStringLiteral(" more"));
    // Toggles private functions off, since the project starts with the flag at 1.
    QTest::mouseClick(dlg->m_pGeneral->m_pFuncPrivate, Qt::LeftButton);
    dlg->m_pTabs->setCurrentIndex(1);
    QTest::mouseClick(dlg->m_pDiagram->m_pShadow, Qt::LeftButton);
    // Selecting first makes the typed 9 replace the old size instead of being added to it.
    dlg->m_pDiagram->m_pShadowSize->selectAll();
    QTest::keyClicks(dlg->m_pDiagram->m_pShadowSize, QStringLiteral("9"));
    dlg->m_pTabs->setCurrentIndex(2);
    // Appends to the default author, giving "Your NameX".
    QTest::keyClicks(dlg->m_pOwner->m_pAuthor, QStringLiteral("X"));
}
} // namespace

void SettingsTest::cancel_leavesWorkspaceAndFlagUntouched() {
    QTemporaryDir root;
    QString tlx = MakeProject(root.path(), "Lib", {{"Shape.h", kShapeHeader}});
    AppFixture f;
    f.Frame().OpenProjectChosen(tlx);
    CWorkSpaceObj& ws = f.app->WorkSpace();
    // The same workspace is saved before and after a cancelled dialog; identical file texts show
    // that none of the edits made on any page reached what is saved.
    const QString before = root.filePath("before.tlx"), after = root.filePath("after.tlx");
    QVERIFY(ws.SaveProjectFile(before.toStdString()));
    QCOMPARE(ws.m_bModified, 0);
    // QVERIFY inside the timer lambda only returns from the lambda, so this flag is how the test
    // learns that every step there ran.
    bool ran = false;
    // RunCommand shows the dialog modally and does not return until it closes, so the steps are
    // queued with a zero-delay timer that fires inside the dialog's event loop and finds it as the
    // active modal widget.
    QTimer::singleShot(0, [&] {
        auto* dlg = qobject_cast<CMainProjectSetDlg*>(QApplication::activeModalWidget());
        QVERIFY(dlg);
        ChangeEveryPage(dlg);
        QTest::mouseClick(DialogButton(dlg, QDialogButtonBox::Cancel), Qt::LeftButton);
        ran = true;
    });
    f.Frame().RunCommand(ID_PROJECT_SETTINGS);
    QVERIFY(ran);
    QVERIFY(ws.SaveProjectFile(after.toStdString()));
    QCOMPARE(ReadText(after), ReadText(before));
    QCOMPARE(ws.m_bModified, 0);
    // Still 1: the private-functions click on the cancelled dialog was not stored.
    QCOMPARE(ws.m_bDocPrivateFunctions, 1);
}

void SettingsTest::ok_storesPagesAndLanguageChangeRefreshesViews() {
    QTemporaryDir root;
    QString tlx = MakeProject(root.path(), "Lib", {{"Shape.h", kShapeHeader}});
    AppFixture f;
    f.Frame().OpenProjectChosen(tlx);
    int refreshed = 0;
    // Counts calls of the first hook only; the language change must refresh the project views
    // exactly once.
    f.Frame().SetProjectViewsHooks({[&] { ++refreshed; }, {}, {}});
    CWorkSpaceObj& ws = f.app->WorkSpace();
    QTimer::singleShot(0, [&] {
        auto* dlg = qobject_cast<CMainProjectSetDlg*>(QApplication::activeModalWidget());
        QVERIFY(dlg);
        QCOMPARE(dlg->m_pTabs->tabText(0), QStringLiteral("General"));
        QCOMPARE(dlg->m_pTabs->tabText(1), QStringLiteral("Diagram"));
        QCOMPARE(dlg->m_pTabs->tabText(2), QStringLiteral("Owner"));
        QCOMPARE(dlg->m_pGeneral->m_pLanguage->currentText(), QStringLiteral("English(U.S.A)"));
        ChangeEveryPage(dlg);
        // OK commits all three pages and closes the dialog, which lets RunCommand return.
        QTest::mouseClick(DialogButton(dlg, QDialogButtonBox::Ok), Qt::LeftButton);
    });
    f.Frame().RunCommand(ID_PROJECT_SETTINGS);
    QCOMPARE(ws.m_nLanguage, int(LANGUAGE_CHS));
    QCOMPARE(ws.m_strTitle, std::string("Test Library more"));
    QCOMPARE(ws.m_bDocPrivateFunctions, 0);
    QCOMPARE(ws.m_bShadow, 1);
    QCOMPARE(ws.m_nShadowSize, 9);
    QCOMPARE(ws.m_strAuthor, std::string("Your NameX"));
    // OK also marks the project modified, unlike Cancel.
    QCOMPARE(ws.m_bModified, 1);
    QCOMPARE(refreshed, 1);
}

void SettingsTest::languageChange_keepsUntouchedTextBytes() {
    // The dialog is built straight on a bare workspace and accepted without being shown, so no
    // application fixture is needed.
    CWorkSpaceObj ws;
    ws.m_nLanguage = LANGUAGE_CHS;
    const std::string title = "\xC0\xE0\xBF\xE2"; // two GB2312 characters
    ws.m_strTitle = title;
    ws.m_strAuthor = "\xD5\xC5";
    CMainProjectSetDlg dlg(ws);
    // With the language set to CHS, the stored bytes are read in that language's code page, so the
    // edit shows them as Unicode text.
    QCOMPARE(dlg.m_pGeneral->m_pTitle->text(), QString::fromUtf8("类库"));
    // Key_Down moves to English, changing the project's code page.
    QTest::keyClick(dlg.m_pGeneral->m_pLanguage, Qt::Key_Down);
    QTest::keyClicks(dlg.m_pGeneral->m_pDescription, QStringLiteral("About"));
    dlg.accept();
    QCOMPARE(ws.m_nLanguage, int(LANGUAGE_ENG));
    // The title and author were never edited, so their original bytes survive the new language
    // unchanged; only the edited description is written.
    QCOMPARE(ws.m_strTitle, title);
    QCOMPARE(ws.m_strAuthor, std::string("\xD5\xC5"));
    QCOMPARE(ws.m_strDescription, std::string("About"));
}

void SettingsTest::textTheProjectCannotHold_refusedNamingTheField_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("field"); // "title" on General, "company" on Owner
    QTest::addColumn<QString>("message");
    // Each row puts the snowman, which the named code page cannot hold, into one field and gives
    // the exact message expected, with that field's label and the code page.
    QTest::newRow("snowman in an English title")
        << int(LANGUAGE_ENG) << "title"
        << "\"Title\" cannot be written in the project's code page (CP1252)";
    QTest::newRow("snowman in a Chinese company")
        << int(LANGUAGE_CHS) << "company"
        << "\"Company\" cannot be written in the project's code page (GBK)";
}

void SettingsTest::textTheProjectCannotHold_refusedNamingTheField() {
    QFETCH(int, language);
    QFETCH(QString, field);
    QFETCH(QString, message);
    CWorkSpaceObj ws;
    ws.m_nLanguage = language;
    ws.m_strTitle = "Lib";
    ws.m_strCompany = "Maker";
    MessageRecorder rec;
    CMainProjectSetDlg dlg(ws);
    dlg.show();
    // The dialog is shown and exposed because the test later checks which widget holds keyboard
    // focus.
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    QLineEdit* edit = field == "title" ? dlg.m_pGeneral->m_pTitle : dlg.m_pOwner->m_pCompany;
    QTest::keyClicks(dlg.m_pOwner->m_pAuthor, QStringLiteral("Ann")); // fits: not the one named
    // Starts on a tab other than the one holding the field at issue, so the later tab check proves
    // the dialog switched to it.
    dlg.m_pTabs->setCurrentIndex(field == "title" ? 2 : 0);
    edit->setText(QString::fromUtf8("Snowman \u2603 test"));
    // setText clears QLineEdit's modified flag, so the flag is set again to make the field count
    // as edited by the user.
    edit->setModified(true);
    QTest::mouseClick(DialogButton(&dlg, QDialogButtonBox::Ok), Qt::LeftButton);
    // Exactly one message, naming only the field that does not fit.
    QCOMPARE(rec.texts, QStringList{message});
    // The refusal keeps the dialog open, switches to the tab of the field at issue and puts focus
    // in that field.
    QVERIFY(dlg.isVisible());
    QCOMPARE(dlg.m_pTabs->currentIndex(), field == "title" ? 0 : 2);
    QCOMPARE(QApplication::focusWidget(), edit);
    // Nothing was stored, not even the text that fits.
    QCOMPARE(ws.m_strTitle, std::string("Lib"));
    QCOMPARE(ws.m_strCompany, std::string("Maker"));
    // A default-constructed workspace gives the author as it was, so the "Ann" typed on Owner was
    // dropped too.
    QCOMPARE(ws.m_strAuthor, CWorkSpaceObj().m_strAuthor);
    QCOMPARE(ws.m_bModified, 0);
}

void SettingsTest::preview_followsShadowSizeAsTyped() {
    CWorkSpaceObj ws;
    ws.m_bShadow = 1;
    ws.m_nShadowSize = 3;
    ws.m_clrBackground = 0xFFFFFF;
    CProjectSettingDlg1 page;
    page.resize(400, 300);
    // FromWorkSpace copies the shadow settings into the page and its preview.
    page.FromWorkSpace(ws);
    page.show();
    CDiagramPreview* preview = page.m_pPreview;
    // Box 0 spans (20,20)-(200,40); a shadow of size s covers it moved s pixels down and
    // right, darkening every pixel whose x + y is even.
    auto shaded = [&] { return preview->Render().pixelColor(205, 45) == QColor(Qt::black); };
    QVERIFY(!shaded());
    page.m_pShadowSize->selectAll();
    QTest::keyClicks(page.m_pShadowSize, QStringLiteral("7"));
    // The preview takes the new size on each keystroke, not only on OK.
    QCOMPARE(preview->m_nShadowSize, 7);
    QVERIFY(shaded());
    // Clearing the box leaves the preview as it was.
    page.m_pShadowSize->selectAll();
    QTest::keyClick(page.m_pShadowSize, Qt::Key_Delete);
    QCOMPARE(preview->m_nShadowSize, 7);
    // The spin control stops at 20, but a larger number can be typed.
    QTest::keyClicks(page.m_pShadowSize, QStringLiteral("25"));
    QCOMPARE(page.m_pSpin->value(), 20);
    // OnOK reads the typed text rather than the clamped spin value, so 25 is stored.
    page.OnOK();
    QCOMPARE(page.m_nShadowSize, 25);
}

void SettingsTest::colourPicker_paletteAndKeyboard() {
    const auto& palette = PaletteColours();
    // Forty colours: with eight to a row, as the key moves below show, that makes five rows.
    QCOMPARE(int(palette.size()), 40);
    QCOMPARE(QString::fromLatin1(palette[1].name), QStringLiteral("Brown"));
    QCOMPARE(palette[1].colour, QColor(165, 42, 0));
    // The name is compared with its trailing space.
    QCOMPARE(QString::fromLatin1(palette[35].name), QStringLiteral("Pale green "));
    QCOMPARE(palette[39].colour, QColor(255, 255, 255));

    QWidget host;
    // Parented to host, which owns and deletes it.
    auto* picker = new CColourPicker(&host);
    picker->SetColour(QColor(1, 2, 3));
    picker->SetDefaultColour(QColor(9, 9, 9));
    host.show();
    // The spies count signal emissions; PopupClosed carries a bool, which is false when the popup
    // closed without a choice.
    QSignalSpy changed(picker, &CColourPicker::SelectionChanged);
    QSignalSpy closed(picker, &CColourPicker::PopupClosed);

    // Escape closes without a choice.
    QTest::mouseClick(picker, Qt::LeftButton);
    QVERIFY(picker->Popup());
    QTest::keyClick(picker->Popup(), Qt::Key_Escape);
    QCOMPARE(picker->Colour(), QColor(1, 2, 3));
    QCOMPARE(closed.size(), 1);
    QCOMPARE(closed.at(0).at(0).toBool(), false);

    // Down from "Automatic" reaches the first colour, Right the second; Enter chooses.
    CColourPopup* popup = picker->DropDown();
    QCOMPARE(popup->Current(), -1);
    QTest::keyClick(popup, Qt::Key_Down);
    QTest::keyClick(popup, Qt::Key_Right);
    // Down from Automatic gives 0, Right gives 1, and Down adds a row of eight to reach 9.
    QTest::keyClick(popup, Qt::Key_Down);
    QCOMPARE(popup->Current(), 9);
    QTest::keyClick(popup, Qt::Key_Return);
    QCOMPARE(picker->Colour(), QColor(255, 104, 32));
    QCOMPARE(changed.size(), 1);

    // "Automatic" is the picker's default colour.
    popup = picker->DropDown();
    // Choose(-1) picks Automatic directly, which sets the default colour and emits
    // SelectionChanged just as a keyed choice does.
    popup->Choose(-1);
    QCOMPARE(picker->Colour(), QColor(9, 9, 9));
    QCOMPARE(changed.size(), 2);
}

// Adds this class to the runner's map under its name.
TOLVANE_GUI_SUITE(SettingsTest);
#include "SettingsTest.moc"
