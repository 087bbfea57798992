// Write Documentation with the clang scanner chosen on a machine without libclang: a message
// names what is missing, and nothing is written. A suite of its own: the program loads the
// library once, when it is first needed.
#include <QComboBox>
#include <QFile>
#include <QTimer>

#include "GuiTestSupport.h"
#include "Suite.h"
#include "build/GenHtmlDlg.h"

using namespace tolvane;
using namespace tolvane::gui;
using namespace tolvane::gui::test;

class ClangMissingTest : public QObject {
    Q_OBJECT
private slots:
    void writeDocumentation_namesTheMissingLibraryAndWritesNothing();
};

void ClangMissingTest::writeDocumentation_namesTheMissingLibraryAndWritesNothing() {
    QTemporaryDir root;
    qputenv("TOLVANE_LIBCLANG", (root.path() + "/none/libclang.so").toUtf8());
    QString tlx = MakeProject(root.path(), "Lib", {{"Point.h", "class CShape\n{\n};\n"}});
    AppFixture f;
    f.Frame().OpenProjectChosen(tlx);
    MessageRecorder rec;
    QTimer::singleShot(0, [&] {
        auto* dlg = qobject_cast<GenHtmlDlg*>(QApplication::activeModalWidget());
        QVERIFY(dlg);
        dlg->m_pScanner->setCurrentIndex(1);
        dlg->accept();
    });
    f.Frame().RunCommand(ID_PROJECT_WRITE_DOCUMENTATION);
    qunsetenv("TOLVANE_LIBCLANG");
    QCOMPARE(rec.texts.size(), 1);
    QVERIFY2(rec.texts[0].contains("libclang 19 cannot be loaded (Debian package libclang1-19)"),
             qPrintable(rec.texts[0]));
    QVERIFY(rec.texts[0].contains(root.path() + "/none/libclang.so"));
    QCOMPARE(rec.types[0] & 0xF0u, unsigned(MB_ICONEXCLAMATION));
    QVERIFY(!QFile::exists(root.path() + "/Lib/Output_Eng/Htmls/Index.htm"));
}

TOLVANE_GUI_SUITE(ClangMissingTest);
#include "ClangMissingTest.moc"
