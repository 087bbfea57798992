// Write Documentation's header scanner: the clang choice, its include folders and standard
// are remembered for the project in the settings (not in the project file) and used by the
// build.
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QPlainTextEdit>
#include <QTimer>

#include "GuiTestSupport.h"
#include "Suite.h"
#include "build/GenHtmlDlg.h"
#include "platform/Profile.h"
#include "project/ProjectOptions.h"

using namespace tolvane;
using namespace tolvane::gui;
using namespace tolvane::gui::test;

class ClangScannerChoiceTest : public QObject {
    Q_OBJECT
private slots:
    void dialog_clangSettingsFollowTheChoice();
    void writeDocumentation_clangChoiceIsRememberedAndUsed();
};

void ClangScannerChoiceTest::dialog_clangSettingsFollowTheChoice() {
    GenHtmlDlg dlg;
    dlg.FromScannerChoice(CScannerChoice());
    QCOMPARE(dlg.m_pScanner->currentIndex(), 0);
    QVERIFY(!dlg.m_pIncludeFolders->isEnabled());
    QVERIFY(!dlg.m_pStandard->isEnabled());
    QCOMPARE(dlg.m_pStandard->currentText(), QStringLiteral("c++17"));
    dlg.m_pScanner->setCurrentIndex(1);
    QVERIFY(dlg.m_pIncludeFolders->isEnabled());
    QVERIFY(dlg.m_pStandard->isEnabled());
    // Blank lines and blanks around a folder are not folders.
    dlg.m_pIncludeFolders->setPlainText(
        QStringLiteral("  /opt/lib/include \n\n/usr/include/x y\n"));
    dlg.m_pStandard->setCurrentText(QStringLiteral("c++20"));
    CScannerChoice choice = dlg.ScannerChoice();
    QCOMPARE(QString::fromStdString(choice.m_strScanner), QStringLiteral("clang"));
    QCOMPARE(QString::fromStdString(choice.m_strStandard), QStringLiteral("c++20"));
    QCOMPARE(choice.m_lstIncludeFolders,
             (std::vector<std::string>{"/opt/lib/include", "/usr/include/x y"}));
}

void ClangScannerChoiceTest::writeDocumentation_clangChoiceIsRememberedAndUsed() {
    QTemporaryDir root;
    // Only the clang scanner documents a struct.
    QString tlx = MakeProject(
        root.path(), "Lib", {{"Point.h", "struct SPoint\n{\n\tint x;\n};\nclass CShape\n{\n};\n"}});
    const QByteArray projectFile = [&] {
        QFile f(tlx);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    const QString page = root.path() + "/Lib/Output_Eng/Htmls/SPoint/SPoint.htm";
    AppFixture f;
    f.Frame().OpenProjectChosen(tlx);

    // First build: the textual scanner is the default; choose clang with a folder.
    QTimer::singleShot(0, [&] {
        auto* dlg = qobject_cast<GenHtmlDlg*>(QApplication::activeModalWidget());
        QVERIFY(dlg);
        QCOMPARE(dlg->m_pScanner->currentIndex(), 0);
        dlg->m_pScanner->setCurrentIndex(1);
        dlg->m_pIncludeFolders->setPlainText(root.path());
        dlg->accept();
    });
    f.Frame().RunCommand(ID_PROJECT_WRITE_DOCUMENTATION);
    QVERIFY(QFile::exists(page));
    QVERIFY(QFile::exists(root.path() + "/Lib/Output_Eng/Htmls/CShape/CShape.htm"));
    // The views keep the textual scan's records.
    QCOMPARE(int(f.app->WorkSpace().m_lstClasses.size()), 1);

    // Kept in the project's options file; the project file is as it was.
    CScannerChoice stored = CProjectOptions::Load(tlx.toStdString(), nullptr).m_scanner;
    QVERIFY(stored.IsClang());
    QCOMPARE(stored.m_lstIncludeFolders, (std::vector<std::string>{root.path().toStdString()}));
    QFile again(tlx);
    again.open(QIODevice::ReadOnly);
    QCOMPARE(again.readAll(), projectFile);

    // The next Write Documentation shows the choice; going back to the textual scanner is
    // remembered as well.
    QTimer::singleShot(0, [&] {
        auto* dlg = qobject_cast<GenHtmlDlg*>(QApplication::activeModalWidget());
        QVERIFY(dlg);
        QCOMPARE(dlg->m_pScanner->currentIndex(), 1);
        QCOMPARE(dlg->m_pIncludeFolders->toPlainText(), root.path());
        dlg->m_pScanner->setCurrentIndex(0);
        QVERIFY(!dlg->m_pDocComments->isChecked());
        dlg->m_pDocComments->setChecked(true);
        dlg->accept();
    });
    f.Frame().RunCommand(ID_PROJECT_WRITE_DOCUMENTATION);
    const CProjectOptions options = CProjectOptions::Load(tlx.toStdString(), nullptr);
    QVERIFY(!options.m_scanner.IsClang());
    QVERIFY(options.m_bDocComments);
}

TOLVANE_GUI_SUITE(ClangScannerChoiceTest);
#include "ClangScannerChoiceTest.moc"
