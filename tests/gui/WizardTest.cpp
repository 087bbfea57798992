// The New Project wizard: the page checks, the component list, the description that follows
// the language, and a whole run from the menu compared with `tolvane new`.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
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

// Tests the New Project wizard both as a standalone CNewProjectMain and as opened modally by the
// frame's New Project command. Pages are reached with SetActivePageById, where 213 is the second
// page and 153 holds the file list, and checked by position with ActiveIndex from 0. Next and
// Finish check the current page first; a refusal shows as one recorded message, an unchanged index
// and the focus on the offending field. Menu-driven runs fill the wizard from a zero-delay timer,
// and the last full run compares the files it writes with those the command-line program writes
// for the same inputs.
class WizardTest : public QObject {
    Q_OBJECT
private slots:
    void componentLines_data();
    void componentLines();
    void pathPreview_data();
    void pathPreview();
    void mnemonics_eachKeyReachesOneControl();
    void textTheProjectCannotHold_refusedNamingTheField();
    void location_followsTheLastNewProject();
    void newProjectInUnusableLocation_leavesNoProject_data();
    void newProjectInUnusableLocation_leavesNoProject();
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
    // Each kept line splits at its last '#'; lines that are blank, lack a '#', or leave the name
    // or value empty are dropped.
    QTest::newRow("first line") << QByteArray("MFC Extension#Ext.h\n")
                                << QStringList{"MFC Extension"} << QStringList{"Ext.h"};
    QTest::newRow("last hash splits")
        << QByteArray("x#y#z") << QStringList{"x#y"} << QStringList{"z"};
    // Only "  A # B  \r" survives: the line loses its outer blanks and carriage return before the
    // split, while the blanks beside the '#' stay, giving "A " and " B".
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
        // Numbers start at 1000 and count only the kept lines.
        QCOMPARE(list[i].m_nNumber, 1000 + i);
    }
    // The list row: the name padded to 40 characters, then the value.
    QCOMPARE(ComponentDisplayText(QStringLiteral("MFC Extension@Ext.h")),
             QStringLiteral("MFC Extension") + QString(27, QLatin1Char(' ')) +
                 QStringLiteral("Ext.h"));
    // The split is at the last '@', so "a@b" is the name: 3 characters plus 37 spaces make 40.
    QCOMPARE(ComponentDisplayText(QStringLiteral("a@b@c")),
             QStringLiteral("a@b") + QString(37, QLatin1Char(' ')) + QStringLiteral("c"));
    // Without an '@' the whole text is the name, padded to 40 with nothing after it.
    QCOMPARE(ComponentDisplayText(QStringLiteral("None")),
             QStringLiteral("None") + QString(36, QLatin1Char(' ')));
}

void WizardTest::pathPreview_data() {
    // The preview shows the folder that will be created, whatever the name begins with.
    QTest::addColumn<QString>("location");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("shown");
    const QString home = QDir::homePath();
    // A location that ends in a slash gets no second one, and a name starting with C is kept
    // whole.
    QTest::newRow("leading C kept") << "/work/"
                                    << "CMyLib"
                                    << "Path:/work/CMyLib/";
    QTest::newRow("separator added") << "/srv/home"
                                     << "WxLib"
                                     << "Path:/srv/home/WxLib/";
    // A location of "~" alone or starting with "~/" is expanded to the home folder; a "~" anywhere
    // else is left as it is.
    QTest::newRow("tilde alone") << "~"
                                 << "Lib"
                                 << "Path:" + home + "/Lib/";
    QTest::newRow("tilde folder") << "~/x"
                                  << "Lib"
                                  << "Path:" + home + "/x/Lib/";
    QTest::newRow("tilde inside taken literally") << "/a/~"
                                                  << "Lib"
                                                  << "Path:/a/~/Lib/";
}

void WizardTest::pathPreview() {
    QFETCH(QString, location);
    QFETCH(QString, name);
    QFETCH(QString, shown);
    CNewProjectMain wizard({});
    wizard.show();
    QTest::keyClicks(wizard.m_pPage1->m_pName, name);
    // The preview reflects both fields, here with the location set after the name.
    wizard.m_pPage1->m_pLocation->setText(location);
    QCOMPARE(wizard.m_pPage1->m_pPath->text(), shown);
}

void WizardTest::mnemonics_eachKeyReachesOneControl() {
    CNewProjectMain wizard({});
    wizard.show();
    // On each page, the key after the first '&' of every visible button and label, lowercased, may
    // belong to one control only.
    for (int id : {212, 213, 153, 154}) {
        wizard.SetActivePageById(id);
        QMap<QChar, QString> seen;
        auto note = [&](const QString& text) {
            qsizetype at = text.indexOf(QLatin1Char('&'));
            // No '&', or an '&' as the last character, gives no key.
            if (at < 0 || at + 1 >= text.size())
                return;
            const QChar key = text.at(at + 1).toLower();
            QVERIFY2(!seen.contains(key),
                     qPrintable(
                         QStringLiteral("page %1: %2 and %3").arg(id).arg(seen.value(key), text)));
            seen.insert(key, text);
        };
        // findChildren returns the controls of every page, so isVisible limits the check to the
        // page shown.
        for (QAbstractButton* b : wizard.findChildren<QAbstractButton*>())
            if (b->isVisible())
                note(b->text());
        for (QLabel* l : wizard.findChildren<QLabel*>()) {
            if (!l->isVisible() || !l->text().contains(QLatin1Char('&')))
                continue;
            // A label with "&" and no buddy would show the "&" itself.
            QVERIFY2(l->buddy(), qPrintable(l->text()));
            note(l->text());
        }
    }
}

void WizardTest::textTheProjectCannotHold_refusedNamingTheField() {
    MessageRecorder rec;
    CNewProjectMain wizard({});
    wizard.show();
    QVERIFY(QTest::qWaitForWindowExposed(&wizard));
    wizard.SetActivePageById(213);
    // The snowman is outside CP1252, the code page the message names for the language selected by
    // default.
    wizard.m_pPage2->m_pTitle->setText(QString::fromUtf8("Snowman \u2603 test"));
    QTest::mouseClick(wizard.m_pNext, Qt::LeftButton);
    // The message names the field by its label text; the wizard stays on the second page with the
    // focus in the title.
    QCOMPARE(rec.texts, QStringList{"\"Specify the title of your project\" cannot be written in "
                                    "the project's code page (CP1252)"});
    QCOMPARE(wizard.ActiveIndex(), 1);
    QCOMPARE(QApplication::focusWidget(), wizard.m_pPage2->m_pTitle);
    // The same title fits a Chinese project only when its code page holds every character.
    wizard.m_pPage2->m_pTitle->setText(QString::fromUtf8("\u7C7B\u5E93 Lib"));
    // Index 0 selects Chinese, whose code page GBK holds every character of this title, so Next
    // moves on.
    wizard.m_pPage2->m_pLanguage->setCurrentIndex(0);
    QTest::mouseClick(wizard.m_pNext, Qt::LeftButton);
    QCOMPARE(wizard.ActiveIndex(), 2);
    QTest::mouseClick(wizard.m_pNext, Qt::LeftButton);
    // Finish checks the last page too: this company name is expected to be refused under GBK,
    // leaving the wizard open with the focus in that field.
    wizard.m_pPage4->m_pCompany->setText(QString::fromUtf8("Caf\u00E9 \u00D8"));
    rec.texts.clear();
    QTest::mouseClick(wizard.m_pFinish, Qt::LeftButton);
    QCOMPARE(rec.texts,
             QStringList{"\"Company\" cannot be written in the project's code page (GBK)"});
    QVERIFY(wizard.isVisible());
    QCOMPARE(QApplication::focusWidget(), wizard.m_pPage4->m_pCompany);
}

void WizardTest::location_followsTheLastNewProject() {
    QTemporaryDir home;
    const QByteArray oldHome = qgetenv("HOME");
    // HOME points at a temporary folder so both the offered default and the "~" expansion land
    // there.
    qputenv("HOME", home.path().toUtf8());
    QDir().mkpath(home.filePath("projects"));
    AppFixture f;
    QString firstLocation, secondLocation;
    // Each run records the location the wizard offers, enters a location and name, clicks Next
    // three times to the last page and finishes.
    auto run = [&](QString* shown, const QString& location, const QString& name) {
        QTimer::singleShot(0, [&, shown, location, name] {
            auto* w = qobject_cast<CNewProjectMain*>(QApplication::activeModalWidget());
            QVERIFY(w);
            *shown = w->m_pPage1->m_pLocation->text();
            w->m_pPage1->m_pLocation->setText(location);
            QTest::keyClicks(w->m_pPage1->m_pName, name);
            for (int i = 0; i < 3; ++i)
                QTest::mouseClick(w->m_pNext, Qt::LeftButton);
            QTest::mouseClick(w->m_pFinish, Qt::LeftButton);
        });
        f.Frame().RunCommand(ID_FILE_NEW_PROJECT);
    };
    run(&firstLocation, QStringLiteral("~/projects"), QStringLiteral("Lib"));
    QVERIFY(QFileInfo::exists(home.filePath("projects/Lib/Lib.tlx")));
    // "~/projects" is expanded, not made as a folder named "~".
    QVERIFY(!QFileInfo::exists(home.filePath("projects/~")));
    // The next project starts where the last one was made, not inside it (nor in the
    // folder the program happens to run in).
    run(&secondLocation, home.filePath("projects/"), QStringLiteral("Lib2"));
    // HOME is restored before the comparisons, since a failing QCOMPARE returns at once.
    qputenv("HOME", oldHome);
    // The first default is the home folder with a final slash; the second is the folder the first
    // project was made in.
    QCOMPARE(firstLocation, home.path() + "/");
    QCOMPARE(secondLocation, home.filePath("projects/"));
}

void WizardTest::newProjectInUnusableLocation_leavesNoProject_data() {
    QTest::addColumn<QString>("location"); // below the temporary folder
    // A regular file, or a path below one, cannot hold the project folder.
    QTest::newRow("a regular file") << "file";
    QTest::newRow("below a regular file") << "file/sub";
}

void WizardTest::newProjectInUnusableLocation_leavesNoProject() {
    QFETCH(QString, location);
    QTemporaryDir root;
    WriteText(root.filePath("file"), "not a folder\n");
    MessageRecorder rec;
    AppFixture f;
    QTimer::singleShot(0, [&] {
        auto* w = qobject_cast<CNewProjectMain*>(QApplication::activeModalWidget());
        QVERIFY(w);
        w->m_pPage1->m_pLocation->setText(root.filePath(location));
        QTest::keyClicks(w->m_pPage1->m_pName, QStringLiteral("Lib1"));
        for (int i = 0; i < 3; ++i)
            QTest::mouseClick(w->m_pNext, Qt::LeftButton);
        QTest::mouseClick(w->m_pFinish, Qt::LeftButton);
    });
    f.Frame().RunCommand(ID_FILE_NEW_PROJECT);
    // One message, naming the folder as location, project name and a slash, followed by the
    // reason.
    QCOMPARE(rec.texts.size(), 1);
    QVERIFY2(rec.texts.front().startsWith("cannot create the project folder " +
                                          root.filePath(location) + "/Lib1/: "),
             qPrintable(rec.texts.front()));
    // The failed creation leaves no open project, no title change, no recent entry, no stored
    // location and no project file.
    QVERIFY(!f.app->IsProjectOpen());
    QVERIFY(!f.Frame().windowTitle().contains(QStringLiteral("Lib1")));
    QVERIFY(f.app->Session().m_lstRecentProjects.empty());
    QVERIFY(!f.app->Profile().GetString(AppSection("Settings"), kNewProjectLocationKey));
    QVERIFY(!QFileInfo::exists(root.filePath(location) + "/Lib1/Lib1.tlx"));
}

void WizardTest::firstPage_checks_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message"); // empty: goes on to page 2
    QTest::addColumn<bool>("focusOnName");
    // Blanks inside the name and slashes are refused as bad names, while a name of blanks only
    // counts as missing.
    QTest::newRow("blank inside") << "My Project" << msg::kBadProjectNameText << true;
    QTest::newRow("only blanks") << "   " << msg::kNoProjectNameText << true;
    QTest::newRow("slash") << "a/b" << msg::kBadProjectNameText << true;
    // "Lib" exists because MakeProject made it in the same location; the focus is not checked for
    // this row.
    QTest::newRow("existing project") << "Lib" << msg::kProjectExistsText << false;
    QTest::newRow("underscore and digit") << "My_Project2" << QString() << false;
    // Outer blanks are trimmed before the checks, and the trimmed name is what joins the location.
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
    // The list holds a "None" row followed by one row per component, each carrying its number as
    // user data.
    QCOMPARE(list->count(), 2);
    QCOMPARE(list->item(0)->text(), QStringLiteral("None"));
    QCOMPARE(list->item(1)->data(Qt::UserRole).toInt(), 1000);
    // With no current item, Next refuses with a message and stays on the second page.
    list->clearSelection();
    list->setCurrentItem(nullptr);
    QTest::mouseClick(wizard.m_pNext, Qt::LeftButton);
    QCOMPARE(rec.texts, QStringList{kStrNoComponentText});
    QCOMPARE(wizard.ActiveIndex(), 1);
    list->setCurrentRow(1);
    QTest::mouseClick(wizard.m_pNext, Qt::LeftButton);
    QCOMPARE(wizard.ActiveIndex(), 2);
    // The chosen row's number is what the page keeps.
    QCOMPARE(wizard.m_pPage2->m_nComponent, 1000);
}

void WizardTest::description_followsLanguageOnlyWhenItChanged() {
    CNewProjectMain wizard({});
    wizard.show();
    wizard.SetActivePageById(213);
    QComboBox* language = wizard.m_pPage2->m_pLanguage;
    // Sets the language on the second page and clicks Next twice; returns a marker instead of the
    // text when a refusal kept the wizard off the fourth page.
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
    // Index 0 fills in the Chinese description and index 1 the English one.
    QCOMPARE(toPage4(0), chinese);
    QCOMPARE(toPage4(1), english);
    wizard.m_pPage4->m_pDescription->setText(QStringLiteral("typed by hand"));
    // Back and forth without another language keeps what the user typed.
    QCOMPARE(toPage4(1), QStringLiteral("typed by hand"));
    // Choosing another language replaces the typed text with that language's description.
    QCOMPARE(toPage4(0), chinese);
}

void WizardTest::droppedFiles_listedOnceAndNoFolders() {
    QTemporaryDir root;
    WriteText(root.filePath("a.h"), "class A {};\n");
    // link.h is a symbolic link to a.h.
    QFile::link(root.filePath("a.h"), root.filePath("link.h"));
    CNewProjectMain wizard({});
    wizard.show();
    wizard.SetActivePageById(153);
    CFileDropList* list = wizard.m_pPage3->m_pList;
    // The file twice, its folder and the link go in, and only the file itself is listed, once.
    list->AddDroppedFiles(
        {QUrl::fromLocalFile(root.filePath("a.h")), QUrl::fromLocalFile(root.filePath("a.h")),
         QUrl::fromLocalFile(root.path()), QUrl::fromLocalFile(root.filePath("link.h"))});
    QCOMPARE(list->topLevelItemCount(), 1);
    QCOMPARE(list->topLevelItem(0)->text(0), root.filePath("a.h"));
    QTest::mouseClick(wizard.m_pNext, Qt::LeftButton);
    // Next copies the listed paths into m_lstFiles.
    QCOMPARE(wizard.m_pPage3->m_lstFiles, QStringList{root.filePath("a.h")});
}

void WizardTest::wizardFromMenu_createsProjectLikeCli() {
    // The command-line program is looked for relative to this test's folder; without it the test
    // is skipped, not failed.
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
        // Adds the header to the third page's file list without a dialog.
        w->m_pPage3->AddChosenFiles({header});
        QTest::mouseClick(w->m_pNext, Qt::LeftButton);
        // Clearing first makes the typed name replace whatever the field starts with.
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
    // The Chinese language and the two classes of the header reach the open workspace.
    QCOMPARE(f.app->WorkSpace().m_nLanguage, int(LANGUAGE_CHS));
    QCOMPARE(int(f.app->WorkSpace().m_lstClasses.size()), 2);
    QCOMPARE(f.Frame().windowTitle(), QStringLiteral("Lib - Visual Tolvane"));

    QProcess p;
    // The same name, language, title, author and header go to the command-line program, into a
    // sibling folder.
    p.start(cli, {"new", root.filePath("cli"), "--name", "Lib", "--language", "chs", "--title",
                  QString::fromUtf8("类库 Lib"), "--author", "Ann", header});
    // Waits at most 20 seconds for the program to end.
    QVERIFY(p.waitForFinished(20000));
    QCOMPARE(p.exitCode(), 0);
    // The project file and the header copied under "Header Files" must match byte for byte between
    // the two runs.
    for (const char* file : {"Lib/Lib.tlx", "Lib/Header Files/Shape.h"})
        QCOMPARE(ReadText(root.filePath("gui/") + file), ReadText(root.filePath("cli/") + file));
    // A non-empty project file shows the match was not between two empty reads.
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
        // Exit leaves from the second page, before Finish.
        QTest::mouseClick(w->m_pExit, Qt::LeftButton);
    });
    f.Frame().RunCommand(ID_FILE_NEW_PROJECT);
    QVERIFY(!f.app->IsProjectOpen());
    // Nothing was written, so the location is still empty.
    QVERIFY(QDir(root.path()).isEmpty());
}

TOLVANE_GUI_SUITE(WizardTest);
#include "WizardTest.moc"
