// The New Project wizard: the page checks, the component list, the description that follows
// the language, and a whole run from the menu compared with `tolvane new`.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTimer>

#include "GuiTestSupport.h"
#include "Suite.h"
#include "model/Messages.h"
#include "wizard/NewProjectWizard.h"

using namespace tolvane;
using namespace tolvane::gui;
using namespace tolvane::gui::test;

class WizardTest : public QObject {
    Q_OBJECT
private slots:
    void componentLines_data();
    void componentLines();
    void pathPreview_data();
    void pathPreview();
    void firstPage_checks_data();
    void firstPage_checks();
    void secondPage_needsComponent();
    void description_followsLanguageOnlyWhenItChanged();
    void droppedFiles_listedOnceAndNoFolders();
    void wizardFromMenu_createsProjectLikeCli();
    void exit_createsNothing();
};

void WizardTest::componentLines_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("values");
    QTest::newRow("first line") << QByteArray("MFC Extension#Ext.h\n")
                                << QStringList{"MFC Extension"} << QStringList{"Ext.h"};
    QTest::newRow("last hash splits")
        << QByteArray("x#y#z") << QStringList{"x#y"} << QStringList{"z"};
    QTest::newRow("skipped lines") << QByteArray("  \nno hash\n#value\nname#\n  A # B  \r\n")
                                   << QStringList{"A "} << QStringList{" B"};
}

void WizardTest::componentLines() {
    QFETCH(QByteArray, file);
    QFETCH(QStringList, names);
    QFETCH(QStringList, values);
    std::vector<CGenMenuObj> list = ParseComponentList(file);
    QCOMPARE(int(list.size()), names.size());
    for (int i = 0; i < names.size(); ++i) {
        QCOMPARE(list[i].m_strName, names[i]);
        QCOMPARE(list[i].m_strValue, values[i]);
        QCOMPARE(list[i].m_nNumber, 1000 + i);
    }
    // The list row: the name padded to 40 characters, then the value.
    QCOMPARE(ComponentDisplayText(QStringLiteral("MFC Extension@Ext.h")),
             QStringLiteral("MFC Extension") + QString(27, QLatin1Char(' ')) +
                 QStringLiteral("Ext.h"));
    QCOMPARE(ComponentDisplayText(QStringLiteral("a@b@c")),
             QStringLiteral("a@b") + QString(37, QLatin1Char(' ')) + QStringLiteral("c"));
    QCOMPARE(ComponentDisplayText(QStringLiteral("None")),
             QStringLiteral("None") + QString(36, QLatin1Char(' ')));
}

void WizardTest::pathPreview_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("shown");
    QTest::newRow("leading C dropped") << "CMyLib"
                                       << "Path:/work/MyLib";
    QTest::newRow("other names whole") << "Lib"
                                       << "Path:/work/Lib";
    QTest::newRow("lower-case c kept") << "cLib"
                                       << "Path:/work/cLib";
}

void WizardTest::pathPreview() {
    QFETCH(QString, name);
    QFETCH(QString, shown);
    CNewProjectMain wizard({});
    wizard.show();
    QTest::keyClicks(wizard.m_pPage1->m_pName, name);
    wizard.m_pPage1->m_pLocation->setText(QStringLiteral("/work/"));
    QCOMPARE(wizard.m_pPage1->m_pPath->text(), shown);
}

void WizardTest::firstPage_checks_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message"); // empty: goes on to page 2
    QTest::addColumn<bool>("focusOnName");
    QTest::newRow("blank inside") << "My Project" << msg::kBadProjectNameText << true;
    QTest::newRow("only blanks") << "   " << msg::kNoProjectNameText << true;
    QTest::newRow("slash") << "a/b" << msg::kBadProjectNameText << true;
    QTest::newRow("existing project") << "Lib" << msg::kProjectExistsText << false;
    QTest::newRow("underscore and digit") << "My_Project2" << QString() << false;
    QTest::newRow("trimmed") << "  Fresh  " << QString() << false;
}

void WizardTest::firstPage_checks() {
    QFETCH(QString, name);
    QFETCH(QString, message);
    QFETCH(bool, focusOnName);
    QTemporaryDir root;
    MakeProject(root.path(), "Lib", {});
    MessageRecorder rec;
    CNewProjectMain wizard({});
    wizard.show();
    QVERIFY(QTest::qWaitForWindowExposed(&wizard));
    // The location without a final slash is joined with one.
    QCOMPARE(QApplication::focusWidget(), wizard.m_pPage1->m_pName);
    wizard.m_pPage1->m_pLocation->setText(root.path());
    QTest::keyClicks(wizard.m_pPage1->m_pName, name);
    QTest::mouseClick(wizard.m_pNext, Qt::LeftButton);
    if (message.isEmpty()) {
        QVERIFY(rec.texts.isEmpty());
        QCOMPARE(wizard.ActiveIndex(), 1);
        QCOMPARE(wizard.m_pPage1->m_strProjectFolder, root.path() + "/" + name.trimmed());
        return;
    }
    QCOMPARE(rec.texts, QStringList{message});
    QCOMPARE(rec.captions, QStringList{"Sarnith"});
    QCOMPARE(wizard.ActiveIndex(), 0);
    if (focusOnName)
        QCOMPARE(QApplication::focusWidget(), wizard.m_pPage1->m_pName);
}

void WizardTest::secondPage_needsComponent() {
    MessageRecorder rec;
    CNewProjectMain wizard({{"MFC Extension", "Ext.h", 1000}});
    wizard.show();
    wizard.SetActivePageById(213);
    QListWidget* list = wizard.m_pPage2->m_pComponents;
    QCOMPARE(list->count(), 2);
    QCOMPARE(list->item(0)->text(), QStringLiteral("None"));
    QCOMPARE(list->item(1)->data(Qt::UserRole).toInt(), 1000);
    list->clearSelection();
    list->setCurrentItem(nullptr);
    QTest::mouseClick(wizard.m_pNext, Qt::LeftButton);
    QCOMPARE(rec.texts, QStringList{kStrNoComponentText});
    QCOMPARE(wizard.ActiveIndex(), 1);
    list->setCurrentRow(1);
    QTest::mouseClick(wizard.m_pNext, Qt::LeftButton);
    QCOMPARE(wizard.ActiveIndex(), 2);
    QCOMPARE(wizard.m_pPage2->m_nComponent, 1000);
}

void WizardTest::description_followsLanguageOnlyWhenItChanged() {
    CNewProjectMain wizard({});
    wizard.show();
    wizard.SetActivePageById(213);
    QComboBox* language = wizard.m_pPage2->m_pLanguage;
    auto toPage4 = [&](int languageIndex) {
        wizard.SetActivePageById(213);
        language->setCurrentIndex(languageIndex);
        QTest::mouseClick(wizard.m_pNext, Qt::LeftButton);
        QTest::mouseClick(wizard.m_pNext, Qt::LeftButton);
        if (wizard.ActiveIndex() != 3)
            return QStringLiteral("(not on page 4)");
        return wizard.m_pPage4->m_pDescription->text();
    };
    const QString chinese = QString::fromUtf8("此类库是由我们为开发人员提供的标准参考指南，它不仅包"
                                              "含了类库技术资料，还包含了其他的如示例、"
                                              "文档、以及技术文章等资料.");
    const QString english = QStringLiteral(
        "This Library is the essential reference for developers, with more than a gigabyte of "
        "technical programming information, including sample code, documentation, technical "
        "articles");
    QCOMPARE(toPage4(0), chinese);
    QCOMPARE(toPage4(1), english);
    wizard.m_pPage4->m_pDescription->setText(QStringLiteral("typed by hand"));
    // Back and forth without another language keeps what the user typed.
    QCOMPARE(toPage4(1), QStringLiteral("typed by hand"));
    QCOMPARE(toPage4(0), chinese);
}

void WizardTest::droppedFiles_listedOnceAndNoFolders() {
    QTemporaryDir root;
    WriteText(root.filePath("a.h"), "class A {};\n");
    QFile::link(root.filePath("a.h"), root.filePath("link.h"));
    CNewProjectMain wizard({});
    wizard.show();
    wizard.SetActivePageById(153);
    CFileDropList* list = wizard.m_pPage3->m_pList;
    list->AddDroppedFiles(
        {QUrl::fromLocalFile(root.filePath("a.h")), QUrl::fromLocalFile(root.filePath("a.h")),
         QUrl::fromLocalFile(root.path()), QUrl::fromLocalFile(root.filePath("link.h"))});
    QCOMPARE(list->topLevelItemCount(), 1);
    QCOMPARE(list->topLevelItem(0)->text(0), root.filePath("a.h"));
    QTest::mouseClick(wizard.m_pNext, Qt::LeftButton);
    QCOMPARE(wizard.m_pPage3->m_lstFiles, QStringList{root.filePath("a.h")});
}

void WizardTest::wizardFromMenu_createsProjectLikeCli() {
    const QString cli = QCoreApplication::applicationDirPath() + "/../../src/cli/tolvane";
    if (!QFileInfo(cli).isExecutable())
        QSKIP("the command-line program is not built");
    QTemporaryDir root;
    const QString header = root.filePath("src/Shape.h");
    WriteText(header, kShapeHeader);
    QDir().mkpath(root.filePath("gui"));
    MessageRecorder rec;
    AppFixture f;
    bool ran = false;
    QTimer::singleShot(0, [&] {
        auto* w = qobject_cast<CNewProjectMain*>(QApplication::activeModalWidget());
        QVERIFY(w);
        w->m_pPage1->m_pLocation->setText(root.filePath("gui") + "/");
        QTest::keyClicks(w->m_pPage1->m_pName, QStringLiteral("Lib"));
        QTest::mouseClick(w->m_pNext, Qt::LeftButton);
        // Typed text beyond ASCII goes in as an input method would put it.
        w->m_pPage2->m_pTitle->setText(QString::fromUtf8("类库 Lib"));
        w->m_pPage2->m_pLanguage->setCurrentIndex(0);
        QTest::mouseClick(w->m_pNext, Qt::LeftButton);
        w->m_pPage3->AddChosenFiles({header});
        QTest::mouseClick(w->m_pNext, Qt::LeftButton);
        w->m_pPage4->m_pAuthor->clear();
        QTest::keyClicks(w->m_pPage4->m_pAuthor, QStringLiteral("Ann"));
        QVERIFY(w->m_pFinish->isEnabled());
        QTest::mouseClick(w->m_pFinish, Qt::LeftButton);
        ran = true;
    });
    f.Frame().RunCommand(ID_FILE_NEW_PROJECT);
    QVERIFY(ran);
    QVERIFY(rec.texts.isEmpty());
    QVERIFY(f.app->IsProjectOpen());
    QCOMPARE(f.app->WorkSpace().m_nLanguage, int(LANGUAGE_CHS));
    QCOMPARE(int(f.app->WorkSpace().m_lstClasses.size()), 2);
    QCOMPARE(f.Frame().windowTitle(), QStringLiteral("Lib - Visual Tolvane"));

    QProcess p;
    p.start(cli, {"new", root.filePath("cli"), "--name", "Lib", "--language", "chs", "--title",
                  QString::fromUtf8("类库 Lib"), "--author", "Ann", header});
    QVERIFY(p.waitForFinished(20000));
    QCOMPARE(p.exitCode(), 0);
    for (const char* file : {"Lib/Lib.tlx", "Lib/Header Files/Shape.h"})
        QCOMPARE(ReadText(root.filePath("gui/") + file), ReadText(root.filePath("cli/") + file));
    QVERIFY(!ReadText(root.filePath("gui/Lib/Lib.tlx")).isEmpty());
}

void WizardTest::exit_createsNothing() {
    QTemporaryDir root;
    AppFixture f;
    QTimer::singleShot(0, [&] {
        auto* w = qobject_cast<CNewProjectMain*>(QApplication::activeModalWidget());
        QVERIFY(w);
        w->m_pPage1->m_pLocation->setText(root.path() + "/");
        QTest::keyClicks(w->m_pPage1->m_pName, QStringLiteral("Lib"));
        QTest::mouseClick(w->m_pNext, Qt::LeftButton);
        QTest::mouseClick(w->m_pExit, Qt::LeftButton);
    });
    f.Frame().RunCommand(ID_FILE_NEW_PROJECT);
    QVERIFY(!f.app->IsProjectOpen());
    QVERIFY(QDir(root.path()).isEmpty());
}

TOLVANE_GUI_SUITE(WizardTest);
#include "WizardTest.moc"
