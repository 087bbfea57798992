// Technical Support: the form's initial values, its checks in order, the missing support
// address explained, and a report sent to a real SMTP server on loopback.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>

#include <memory>

#include "GuiTestSupport.h"
#include "MailTestServers.h"
#include "Suite.h"
#include "mail/BugReportDlg.h"

using namespace tolvane;
using namespace tolvane::gui;
using namespace tolvane::gui::test;

namespace {

// The report section gets a support address, the loopback server, a port (25 unless given) and a
// 10-second timeout. Tests pass their own server's port, and one test lowers the timeout
// afterwards.
void SetReportSettings(CProfile& profile, const std::string& address, int port = 25) {
    const std::string section = AppSection(kReportSection);
    profile.WriteString(section, "Support address", address);
    profile.WriteString(section, "Server", "127.0.0.1");
    profile.WriteInt(section, "Port", port);
    profile.WriteInt(section, "Timeout", 10);
}

} // namespace

class ReportFormTest : public QObject {
    Q_OBJECT
private slots:
    void opening_initialValues();
    void send_checksInOrder_data();
    void send_checksInOrder();
    void noSupportAddress_explainedAndSendDisabled();
    void send_reachesRealServerWhole();
    void send_failureKeepsTheFormAndItsText_data();
    void send_failureKeepsTheFormAndItsText();
    void settingsFile_desktopAndCommandLineKeepEachOthersKeys();
};

void ReportFormTest::opening_initialValues() {
    AppFixture f;
    // Name is written before the dialog is built, so the dialog must read the saved submitter when
    // it is created.
    f.app->Profile().WriteString(AppSection(kReportSection), "Name", "Ann");
    CBugReportDlg dlg(f.app->Profile());
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Technical Support"));
    QCOMPARE(dlg.m_pName->text(), QStringLiteral("Ann"));
    QVERIFY(dlg.m_pVersion->text().startsWith("Visual Tolvane "));
    QVERIFY(dlg.m_pVersion->isReadOnly());
    // The system description has more than one line, with either line ending accepted.
    QVERIFY(dlg.m_pSystem->toPlainText().contains("\r\n") ||
            dlg.m_pSystem->toPlainText().contains("\n"));
    // "Technic Support" begins no type, so none is chosen; the priority starts on "Low".
    QCOMPARE(dlg.m_pType->currentIndex(), -1);
    // There are four report types, and "Support request" is the first.
    QCOMPARE(dlg.m_pType->count(), 4);
    QCOMPARE(dlg.m_pType->itemText(0), QStringLiteral("Support request"));
    QCOMPARE(dlg.m_pPriority->currentText(), QStringLiteral("Low"));
    // The status label starts with the bare prefix and nothing after it.
    QCOMPARE(dlg.m_pStatus->text(), QStringLiteral("Status: "));
}

// Each row gives the typed name, e-mail, synopsis and details, plus the single message expected
// and the control that should get focus. The all-blank first row shows that the name is checked
// before anything else. ".a@bc" gets past the e-mail check, so its row fails at the synopsis
// instead.
void ReportFormTest::send_checksInOrder_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("synopsis");
    QTest::addColumn<QString>("details");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    // The expected messages are the dialog's own prompt strings.
    const QString name = kStrReportEnterName, mail = kStrReportEnterEMail,
                  syn = kStrReportEnterSynopsis, det = kStrReportEnterDetails;
    QTest::newRow("blank name first") << "   "
                                      << ""
                                      << ""
                                      << "" << name << "name";
    QTest::newRow("no address") << "Ann"
                                << " "
                                << "s"
                                << "d" << mail << "email";
    QTest::newRow("four characters") << "Ann"
                                     << "a@b."
                                     << "s"
                                     << "d" << mail << "email";
    QTest::newRow("no at sign") << "Ann"
                                << "ann.example"
                                << "s"
                                << "d" << mail << "email";
    QTest::newRow("no dot") << "Ann"
                            << "ann@example"
                            << "s"
                            << "d" << mail << "email";
    QTest::newRow("synopsis") << "Ann"
                              << ".a@bc"
                              << "  "
                              << "" << syn << "synopsis";
    QTest::newRow("details") << "Ann"
                             << "a@b.c"
                             << "Crash"
                             << " \n " << det << "details";
}

void ReportFormTest::send_checksInOrder() {
    QFETCH(QString, name);
    QFETCH(QString, email);
    QFETCH(QString, synopsis);
    QFETCH(QString, details);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    AppFixture f;
    SetReportSettings(f.app->Profile(), "support@example.test");
    MessageRecorder rec;
    CBugReportDlg dlg(f.app->Profile());
    dlg.show();
    // The test waits for the window to be exposed, so the key clicks reach the fields and focus
    // can move.
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    QTest::keyClicks(dlg.m_pName, name);
    QTest::keyClicks(dlg.m_pEMail, email);
    QTest::keyClicks(dlg.m_pSynopsis, synopsis);
    // setPlainText puts the newline into details as text rather than as a typed key.
    dlg.m_pDetails->setPlainText(details);
    QTest::mouseClick(dlg.m_pSend, Qt::LeftButton);
    // Exactly one message appears for the first check that fails, and no sending starts.
    QCOMPARE(rec.texts, QStringList{message});
    QVERIFY(!dlg.IsSending());
    QVERIFY(dlg.isVisible());
    const std::map<QString, QWidget*> controls = {{"name", dlg.m_pName},
                                                  {"email", dlg.m_pEMail},
                                                  {"synopsis", dlg.m_pSynopsis},
                                                  {"details", dlg.m_pDetails}};
    // Focus moves to the field that failed, looked up by the row's name.
    QCOMPARE(QApplication::focusWidget(), controls.at(focus));
}

void ReportFormTest::noSupportAddress_explainedAndSendDisabled() {
    AppFixture f;
    // No report settings were written here, so the dialog finds no support address.
    CBugReportDlg dlg(f.app->Profile());
    dlg.show();
    QVERIFY(!dlg.m_pSend->isEnabled());
    QVERIFY(dlg.m_pNoAddress->isVisible());
    QVERIFY(dlg.m_pNoAddress->text().contains("Support address"));
    // The note names the key to add and the full path of the settings file.
    QVERIFY(dlg.m_pNoAddress->text().contains(QString::fromStdString(f.app->Profile().Path())));
}

void ReportFormTest::send_reachesRealServerWhole() {
    // The same real SMTP server on loopback as the mail tests use.
    std::unique_ptr<tolvane::test::CSmtpSink> sink;
    // CSmtpSink throws when its server cannot start, and the test is skipped with that reason
    // instead of failing.
    try {
        sink = std::make_unique<tolvane::test::CSmtpSink>();
    } catch (const std::exception& e) {
        QSKIP(e.what());
    }
    AppFixture f;
    SetReportSettings(f.app->Profile(), "support@example.test", sink->Port());
    MessageRecorder rec;
    CBugReportDlg dlg(f.app->Profile());
    dlg.show();
    QTest::keyClicks(dlg.m_pName, QStringLiteral("Ann Lee"));
    QTest::keyClicks(dlg.m_pEMail, QStringLiteral("ann@example.test"));
    // Type index 1 gives the "Software bug" subject prefix checked below.
    dlg.m_pType->setCurrentIndex(1);
    QTest::keyClicks(dlg.m_pSynopsis, QStringLiteral("It crashes"));
    // The second line starts with a dot, which SMTP dot-stuffing must carry through unchanged.
    dlg.m_pDetails->setPlainText(QStringLiteral("First line\n.starts with a dot\nlast"));
    dlg.m_pHowToRepeat->setPlainText(QStringLiteral("Open it"));
    QTest::mouseClick(dlg.m_pSend, Qt::LeftButton);
    // The form stays responsive while the worker talks to the server.
    QVERIFY(dlg.IsSending() || dlg.result() == QDialog::Accepted);
    // The test waits up to 20 s for the worker to finish and the dialog to accept.
    QTRY_COMPARE_WITH_TIMEOUT(dlg.result(), int(QDialog::Accepted), 20000);
    QCOMPARE(rec.texts, QStringList{kStrReportThanks});
    QCOMPARE(dlg.m_pStatus->text(), QStringLiteral("Status: Finish"));

    const std::vector<std::string> mails = sink->Mails();
    QVERIFY2(!mails.empty(), "no mail arrived");
    const QByteArray mail = QByteArray::fromStdString(mails.front());
    // Each stored mail starts with the envelope lines and a blank line. Sender and recipient are
    // both the support address.
    QVERIFY(mail.startsWith("MAIL FROM:support@example.test\nRCPT TO:support@example.test\n\n"));
    // From shows the submitter's name with the support address, while Reply-To carries the
    // submitter's own address.
    QVERIFY(mail.contains("From: Ann Lee <support@example.test>\r\n"));
    QVERIFY(mail.contains("To: support@example.test\r\n"));
    QVERIFY(mail.contains("Subject: Software bug: It crashes\r\n"));
    QVERIFY(mail.contains("Reply-To: Ann Lee <ann@example.test>\r\n"));
    // The server undoes the dot-stuffing: the line arrives as it was typed.
    QVERIFY(mail.contains("Description:\r\nFirst line\r\n.starts with a dot\r\nlast\r\n"));
    QVERIFY(mail.contains("How to Repeat:\r\nOpen it"));
    // The submitter is remembered for the next report.
    const std::string section = AppSection(kReportSection);
    // After a successful send, name and e-mail are written to the report section.
    QCOMPARE(f.app->Profile().GetString(section, "Name", ""), std::string("Ann Lee"));
    QCOMPARE(f.app->Profile().GetString(section, "E-mail", ""), std::string("ann@example.test"));
}

void ReportFormTest::send_failureKeepsTheFormAndItsText_data() {
    // The script column picks a server behaviour: 0 greets with 554, reads a line and says bye; 1
    // hangs up at once; 2 is empty and never answers.
    QTest::addColumn<int>("script");
    QTest::addColumn<QString>("status");
    QTest::newRow("greeting 554") << 0 << "Status: System connects the server error::554 go away";
    QTest::newRow("closes at once")
        << 1 << "Status: System connects the server error::the server closed the connection";
    QTest::newRow("silent") << 2
                            << "Status: System connects the server error::no complete answer "
                               "from the server within 1 s";
}

void ReportFormTest::send_failureKeepsTheFormAndItsText() {
    QFETCH(int, script);
    QFETCH(QString, status);
    using namespace tolvane::test;
    const std::vector<ServerStep> scripts[] = {
        {Say("554 go away\r\n"), ReadLine(), Say("221 bye\r\n")}, {Hangup()}, {}};
    CScriptedServer server(scripts[script]);
    AppFixture f;
    SetReportSettings(f.app->Profile(), "support@example.test", server.Port());
    // A one-second timeout ends the silent case quickly and matches the "within 1 s" status text.
    f.app->Profile().WriteInt(AppSection(kReportSection), "Timeout", 1);
    MessageRecorder rec;
    CBugReportDlg dlg(f.app->Profile());
    // The spy records SendFinished, whose first argument is false when sending failed.
    QSignalSpy finished(&dlg, &CBugReportDlg::SendFinished);
    dlg.show();
    QTest::keyClicks(dlg.m_pName, QStringLiteral("Ann Lee"));
    QTest::keyClicks(dlg.m_pEMail, QStringLiteral("ann@example.test"));
    QTest::keyClicks(dlg.m_pSynopsis, QStringLiteral("It crashes"));
    dlg.m_pDetails->setPlainText(QStringLiteral("Details\nmore"));
    QTest::mouseClick(dlg.m_pSend, Qt::LeftButton);
    // The test waits up to 20 s for exactly one finish signal.
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 20000);
    QCOMPARE(finished.front().front().toBool(), false);
    // No thank-you: the failure stays on screen in words, the form open with all it held.
    QVERIFY(rec.texts.isEmpty());
    QVERIFY(dlg.isVisible());
    QCOMPARE(dlg.m_pStatus->text(), status);
    QCOMPARE(dlg.m_pName->text(), QStringLiteral("Ann Lee"));
    QCOMPARE(dlg.m_pSynopsis->text(), QStringLiteral("It crashes"));
    QCOMPARE(dlg.m_pDetails->toPlainText(), QStringLiteral("Details\nmore"));
    // Send and the fields are enabled again after the failure, so the user can retry.
    QVERIFY(dlg.m_pSend->isEnabled());
    QVERIFY(dlg.m_pDetails->isEnabled());
    QVERIFY(!dlg.IsSending());
}

void ReportFormTest::settingsFile_desktopAndCommandLineKeepEachOthersKeys() {
    AppFixture f;
    CProfile& desktop = f.app->Profile();
    desktop.WriteString(AppSection(kReportSection), "Name", "Ann");
    // While the program runs, `tolvane report` remembers its submitter and the user adds the
    // support address by hand, as the form tells them to.
    CProfile commandLine;
    // A second CProfile opens the same file as the desktop program's.
    QCOMPARE(commandLine.Path(), desktop.Path());
    // E-mail is written through the second object while the first is still live.
    QVERIFY(commandLine.WriteString(AppSection(kReportSection), "E-mail", "ann@example.test"));
    QFile file(QString::fromStdString(desktop.Path()));
    QVERIFY(file.open(QIODevice::Append));
    // A section header and the support address are appended by hand, as a user would edit the
    // file.
    file.write("[Software/Brevantic Software/Visual Tolvane/english/IDE4.0/Problem report]\n"
               "Support address=help@example.test\n");
    file.close();
    // The form opened now sees both, and the desktop program's next writes keep them.
    {
        CBugReportDlg dlg(desktop);
        // Send is enabled because the hand-written address is found, and the e-mail field shows
        // the key written outside the desktop profile.
        QVERIFY(dlg.m_pSend->isEnabled());
        QCOMPARE(dlg.m_pEMail->text(), QStringLiteral("ann@example.test"));
    }
    // Two more writes go through the desktop profile. A fresh CProfile then still finds the keys
    // written by the other object and by hand.
    f.Frame().SaveBarState();
    desktop.WriteString(AppSection(kReportSection), "Name", "Ann Lee");
    CProfile after;
    const std::string section = AppSection(kReportSection);
    QCOMPARE(after.GetString(section, "Name", ""), std::string("Ann Lee"));
    QCOMPARE(after.GetString(section, "E-mail", ""), std::string("ann@example.test"));
    QCOMPARE(after.GetString(section, "Support address", ""), std::string("help@example.test"));
    QVERIFY(after.GetString(kProfileBarKey, "BarState"));
}

TOLVANE_GUI_SUITE(ReportFormTest);
#include "ReportFormTest.moc"
