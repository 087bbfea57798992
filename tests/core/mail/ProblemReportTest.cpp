// The problem report: form checks, the mail it becomes, settings, and the whole send with
// its status texts against real and scripted servers.
#include <gtest/gtest.h>
#include <sys/utsname.h>

#include "MailTestServers.h"
#include "mail/MailErrors.h"
#include "mail/ProblemReport.h"
#include "mail/Version.h"

using namespace tolvane;
using namespace tolvane::test;
using Lines = std::vector<std::string>;

namespace {

// Keeps every status text in the order it was set, so a test can compare the whole sequence.
class RecordingStatus final : public StatusSink {
public:
    void SetStatusText(const std::string& text) override { m_lst.push_back(text); }
    Lines m_lst;
};

// Values carry surrounding blanks and a tab to show trimming. The system info holds a CR LF, and
// the details hold bare LFs plus a line starting with ".". The result passes CheckProblemReport.
CProblemReport FilledReport() {
    CProblemReport r;
    r.m_strSubmitterName = "  Ann Lee ";
    r.m_strSubmitterEMail = " ann@example.test\t";
    r.m_strProductVersion = "Visual Tolvane Build 11/12/2003 V4.0.2.2003.11.12";
    r.m_strSystemInfo = "Linux 6.1.0 #1 SMP\r\nComctl32.dll ";
    r.m_strProblemType = "Software bug";
    r.m_strPriority = "High";
    r.m_strSynopsis = " Crash on start ";
    r.m_strDetails = "It stops.\n.hidden file\nEnd";
    r.m_strHowToRepeat = "Open it.";
    return r;
}

// A profile in a temp folder with the report settings of a test server.
struct ReportProfile {
    // Points the "Problem report" settings at a loopback server on nPort with the given support
    // address. Leaving other keys unset leaves them at their defaults.
    explicit ReportProfile(int nPort, const std::string& strSupport = "support@maker.test")
        : profile(dir / "Visual Tolvane.ini") {
        std::string s = AppSection("Problem report");
        profile.WriteString(s, "Server", "127.0.0.1");
        profile.WriteInt(s, "Port", nPort);
        profile.WriteString(s, "Support address", strSupport);
    }
    std::string Value(const std::string& key) const {
        return profile.GetString(AppSection("Problem report"), key, "<none>");
    }
    // Declared before profile, so the temp folder exists when profile's initializer uses it to
    // build its path.
    TempDir dir;
    CProfile profile;
};

// Each section is a heading line, the value and a blank line, with CR LF endings. The bare LFs of
// the details became CR LF, the line starting with "." is not yet stuffed, the e-mail is trimmed,
// and the environment keeps its trailing blank.
const std::string kExpectedBody = "E-mail:\r\nann@example.test\r\n\r\n"
                                  "Priority:\r\nHigh\r\n\r\n"
                                  "Version:\r\nVisual Tolvane Build 11/12/2003 V4.0.2.2003.11.12"
                                  "\r\n\r\n"
                                  "Environment:\r\nLinux 6.1.0 #1 SMP\r\nComctl32.dll \r\n\r\n"
                                  "Description:\r\nIt stops.\r\n.hidden file\r\nEnd\r\n\r\n"
                                  "How to Repeat:\r\nOpen it.";

} // namespace

// Checks run name, e-mail, synopsis, then details, and the first failure is the one reported, so
// an all-empty form names only the Name field.
TEST(ProblemReportForm, ChecksRunInOrderAndNameTheControl) {
    const char* kName = "Please enter your name before you click \"Send\" Button";
    const char* kMail = "Please enter your E-Mail address before you click \"Send\" Button";
    const char* kSynopsis = "Please enter your description before you click \"Send\" Button";
    const char* kDetails =
        "Plase enter the details of the problem before you click \"Send\" button.";
    // nField is the control the refusal names; a null pMessage means no refusal is expected.
    struct Case {
        const char *pName, *pMail, *pSynopsis, *pDetails;
        ReportField nField;
        const char* pMessage; // nullptr: the report may go
    } cases[] = {
        {" \t ", "a@b.cd", "s", "d", ReportField::Name, kName},
        {"", "", "", "", ReportField::Name, kName},
        {"Ann", "   ", "s", "d", ReportField::EMail, kMail},
        {"Ann", "a@b.", "s", "d", ReportField::EMail, kMail}, // four characters
        {"Ann", "ann.example.test", "s", "d", ReportField::EMail, kMail},
        {"Ann", "ann@example", "s", "d", ReportField::EMail, kMail},
        {"Ann", "a@b\r\n.cd", "s", "d", ReportField::EMail, kMail}, // would break Reply-To
        {"Ann", " .@abc ", "s", "d", ReportField::None, nullptr},   // five, any order
        {"Ann", "a@b.c", "  ", "d", ReportField::Synopsis, kSynopsis},
        {"Ann", "a@b.c", "s", "\r\n\r\n", ReportField::Details, kDetails},
        {"Ann", "a@b.c", "s", "d", ReportField::None, nullptr},
        // The mail says UTF-8: text in another encoding is refused, naming its field.
        {"Ren\xE9", "a@b.c", "s", "d", ReportField::Name, "The text of \"Name\" is not UTF-8"},
        {"Ann", "a@b.c", "s", "d\xC3", ReportField::Details,
         "The text of \"Description\" is not UTF-8"},
        {"Ren\xC3\xA9", "a@b.c", "\xE2\x98\x83", "d", ReportField::None, nullptr},
    };
    // A fresh report per case; fields not set here keep their defaults.
    for (const auto& c : cases) {
        CProblemReport r;
        r.m_strSubmitterName = c.pName;
        r.m_strSubmitterEMail = c.pMail;
        r.m_strSynopsis = c.pSynopsis;
        r.m_strDetails = c.pDetails;
        // An empty optional means the report may be sent; otherwise it holds the field and the
        // message text.
        auto check = CheckProblemReport(r);
        SCOPED_TRACE(std::string(c.pName) + "|" + c.pMail + "|" + c.pSynopsis);
        if (!c.pMessage) {
            EXPECT_FALSE(check.has_value());
            continue;
        }
        ASSERT_TRUE(check.has_value());
        EXPECT_EQ(check->m_nField, c.nField);
        EXPECT_EQ(check->m_strMessage, c.pMessage);
    }
    // The field values are pinned to these exact numbers.
    EXPECT_EQ(static_cast<int>(ReportField::Name), 1044);
    EXPECT_EQ(static_cast<int>(ReportField::EMail), 1055);
    EXPECT_EQ(static_cast<int>(ReportField::Synopsis), 1215);
    EXPECT_EQ(static_cast<int>(ReportField::Details), 1030);
}

// CheckProblemReport trims fields in place, as the name shows afterwards. The subject is then the
// type, ": " and the trimmed synopsis.
TEST(ProblemReportForm, SubjectAndBodyCarryTheTrimmedValues) {
    CProblemReport r = FilledReport();
    ASSERT_FALSE(CheckProblemReport(r).has_value());
    EXPECT_EQ(r.m_strSubmitterName, "Ann Lee");
    EXPECT_EQ(ReportSubject(r), "Software bug: Crash on start");
    EXPECT_EQ(ReportBody(r), kExpectedBody);
    r.m_strProblemType.clear(); // no type: the synopsis alone, without ": "
    EXPECT_EQ(ReportSubject(r), "Crash on start");
}

// The submitter comes from the profile's Name and E-mail keys. Version and system info come from
// CVersion, with the system info joining the OS description, CR LF, "Comctl32.dll " and the
// controls version. The priority starts at Low.
TEST(ProblemReportForm, FreshFormStartsWithRememberedSubmitterAndNoType) {
    TempDir dir;
    CProfile profile(dir / "p.ini");
    profile.WriteString(AppSection("Problem report"), "Name", "Ann Lee");
    profile.WriteString(AppSection("Problem report"), "E-mail", "ann@example.test");
    CProblemReport r = NewProblemReport(profile);
    EXPECT_EQ(r.m_strSubmitterName, "Ann Lee");
    EXPECT_EQ(r.m_strSubmitterEMail, "ann@example.test");
    EXPECT_EQ(r.m_strProductVersion, "Visual Tolvane Build 11/12/2003 V4.0.2.2003.11.12");
    EXPECT_EQ(r.m_strProblemType, ""); // "Technic Support" begins none of the types
    EXPECT_EQ(r.m_strPriority, "Low");
    EXPECT_EQ(r.m_strSystemInfo, CVersion().GetOSDescription() + "\r\nComctl32.dll " +
                                     CVersion().GetCommonControlsVersion());
    // A profile file that does not exist gives an empty name rather than a failure.
    EXPECT_EQ(NewProblemReport(CProfile(dir / "none.ini")).m_strSubmitterName, "");
}

// Matching ignores case ("soft" finds "Software bug") and takes the first item in list order,
// which is why "S" finds "Support request". Empty text selects nothing.
TEST(ProblemReportForm, ListsSelectTheFirstItemBeginningWithTheText) {
    EXPECT_EQ(SelectListItem(ReportTypes(), "Technic Support"), "");
    EXPECT_EQ(SelectListItem(ReportTypes(), "soft"), "Software bug");
    EXPECT_EQ(SelectListItem(ReportTypes(), "S"), "Support request");
    EXPECT_EQ(SelectListItem(ReportTypes(), ""), "");
    EXPECT_EQ(SelectListItem(ReportPriorities(), "Medium"), "Medium");
}

// The OS description is uname's sysname, release and version joined by blanks. The controls
// version is shared by every CVersion object, so it is reset to "" to leave later tests at the
// default.
TEST(ProblemReportVersion, VersionAndSystemTexts) {
    CVersion v;
    EXPECT_EQ(v.m_strVersion, "Build 11/12/2003 V4.0.2.2003.11.12");
    utsname u{};
    ASSERT_EQ(::uname(&u), 0);
    EXPECT_EQ(v.GetOSDescription(), std::string(u.sysname) + " " + u.release + " " + u.version);
    EXPECT_EQ(v.GetCommonControlsVersion(), "");
    CVersion::SetCommonControlsVersion("6.4.2");
    EXPECT_EQ(CVersion().GetCommonControlsVersion(), "6.4.2");
    CVersion::SetCommonControlsVersion("");
}

// Defaults are localhost, port 25, no support address and 60000 ms. Timeout is stored in seconds
// and loaded in milliseconds, so 5 becomes 5000.
TEST(ProblemReportSettings, DefaultsAndProfileValues) {
    TempDir dir;
    CProfile profile(dir / "p.ini");
    ReportSettings d = LoadReportSettings(profile);
    EXPECT_EQ(d.m_strServer, "localhost");
    EXPECT_EQ(d.m_nPort, 25);
    EXPECT_EQ(d.m_strSupportAddress, "");
    EXPECT_EQ(d.m_nTimeout, 60000);
    std::string s = AppSection("Problem report");
    EXPECT_EQ(s, "Software/Brevantic Software/Visual Tolvane/english/IDE4.0/Problem report");
    profile.WriteString(s, "Server", "mail.maker.test");
    profile.WriteInt(s, "Port", 2525);
    profile.WriteString(s, "Support address", "help@maker.test");
    profile.WriteInt(s, "Timeout", 5);
    ReportSettings v = LoadReportSettings(profile);
    EXPECT_EQ(v.m_strServer, "mail.maker.test");
    EXPECT_EQ(v.m_nPort, 2525);
    EXPECT_EQ(v.m_strSupportAddress, "help@maker.test");
    EXPECT_EQ(v.m_nTimeout, 5000);
    // A timeout of zero falls back to 60000.
    profile.WriteInt(s, "Timeout", 0); // nonsense keeps the default
    EXPECT_EQ(LoadReportSettings(profile).m_nTimeout, 60000);
}

// The envelope uses the support address as both sender and recipient. From shows the submitter's
// name with that address, and Reply-To carries the submitter's own address. Name and e-mail are
// written to the profile after sending.
TEST(ProblemReportSend, DeliversToTheSupportMailboxWithReplyToTheSubmitter) {
    CSmtpSink sink;
    ReportProfile p(sink.Port());
    RecordingStatus status;
    CProblemReport r = FilledReport();
    ReportOutcome out = SendProblemReport(r, LoadReportSettings(p.profile), p.profile, status);
    EXPECT_FALSE(out.m_Refused.has_value());
    EXPECT_TRUE(out.m_bSent);
    EXPECT_EQ(status.m_lst, (Lines{"System is connecting the server!", "Finish"}));
    EXPECT_EQ(p.Value("Name"), "Ann Lee");
    EXPECT_EQ(p.Value("E-mail"), "ann@example.test");

    auto mails = sink.Mails();
    ASSERT_EQ(mails.size(), 1u);
    const std::string& m = mails[0];
    // The sink records envelope lines, an empty line, then the data, so the first "\n\n" ends the
    // envelope.
    EXPECT_EQ(m.substr(0, m.find("\n\n") + 2),
              "MAIL FROM:support@maker.test\nRCPT TO:support@maker.test\n\n");
    EXPECT_NE(m.find("\nFrom: Ann Lee <support@maker.test>\r\n"
                     "To: support@maker.test\r\n"
                     "Subject: Software bug: Crash on start\r\n"
                     "Date: "),
              std::string::npos)
        << m;
    EXPECT_NE(m.find("\r\nX-Mailer: CSMTPConnection v2.00\r\n"
                     "Reply-To: Ann Lee <ann@example.test>\r\n"
                     "MIME-Version: 1.0\r\n"
                     "Content-type: text/plain; charset=US-ASCII\r\n\r\n" +
                     kExpectedBody + "\r\n"),
              std::string::npos)
        << m;
}

// Validation fails before any connection is attempted, so no status text is set and nothing is
// written to the profile.
TEST(ProblemReportSend, RefusedFormSendsNothingAndRemembersNothing) {
    // Nobody listens: a report that got as far as connecting would show status texts.
    ReportProfile p(ClosedLoopbackPort());
    RecordingStatus status;
    CProblemReport r = FilledReport();
    r.m_strDetails = " ";
    ReportOutcome out = SendProblemReport(r, LoadReportSettings(p.profile), p.profile, status);
    ASSERT_TRUE(out.m_Refused.has_value());
    EXPECT_EQ(out.m_Refused->m_nField, ReportField::Details);
    EXPECT_FALSE(out.m_bSent);
    EXPECT_TRUE(status.m_lst.empty());
    EXPECT_EQ(p.Value("Name"), "<none>");

    // Without a support address there is nobody to send to.
    ReportProfile q(ClosedLoopbackPort(), "  ");
    // status is reused and is still empty, so it shows that this refusal also came before
    // connecting.
    r = FilledReport();
    out = SendProblemReport(r, LoadReportSettings(q.profile), q.profile, status);
    ASSERT_TRUE(out.m_Refused.has_value());
    EXPECT_EQ(out.m_Refused->m_strMessage, kStrReportNoSupportAddress);
    EXPECT_TRUE(status.m_lst.empty());
}

// Every failure leaves exactly two status texts, and the submitter is remembered even when the
// send fails. lstSent shows the client still sends QUIT after an error reply.
TEST(ProblemReportSend, FailuresEndOnTheirStatusAndKeepTheSubmitter) {
    struct Case {
        // Names the case in the trace output.
        const char* pName;
        std::vector<ServerStep> steps;
        std::string strStatus;
        Lines lstSent; // what the client sent after HELO, or all of it
        // Seconds, written to the profile as "Timeout".
        int nTimeout = 1;
    };
    // The same text is both the server's reply and the tail of the expected status.
    std::string strNoUser = "550 5.1.1 <support@maker.test>: no such user";
    std::vector<Case> cases;
    // A 554 greeting ends the session at once: after it only QUIT is sent, and the status appends
    // the reply.
    cases.push_back({"greeting 554",
                     {Say("554 no service\r\n"), ReadLine(), Say("221 bye\r\n")},
                     "System connects the server error::554 no service",
                     {"QUIT"}});
    // Script: greeting, HELO answered 250, MAIL FROM answered 250, RCPT TO answered 550. A
    // rejection after the greeting uses the "Cann't send" prefix instead of the connect prefix.
    cases.push_back(
        {"refused RCPT",
         {Say("220 ready\r\n"), ReadLine(), Say("250 hello\r\n"), ReadLine(), Say("250 ok\r\n"),
          ReadLine(), Say(strNoUser + "\r\n"), ReadLine(), Say("221 bye\r\n")},
         "Cann't send the message,Error:" + strNoUser,
         {"MAIL FROM:<support@maker.test>", "RCPT TO:<support@maker.test>", "QUIT"}});
    // The "Timeout" setting (one second here) bounds each reply; the partial reply is what
    // the status shows.
    cases.push_back(
        {"silence after MAIL FROM",
         {Say("220 ready\r\n"), ReadLine(), Say("250 hello\r\n"), ReadLine(), Say("250 thinking")},
         "Cann't send the message,Error:no complete answer from the server within 1 s; received "
         "so far: 250 thinking",
         {"MAIL FROM:<support@maker.test>", "QUIT"}});
    // With no steps the greeting never comes. Since nothing arrived, the status has no "received
    // so far" part.
    cases.push_back({"silent server",
                     {},
                     "System connects the server error::no complete answer from the server within "
                     "1 s",
                     {"QUIT"}});
    // When the peer hangs up immediately the client sends nothing, not even QUIT.
    cases.push_back({"closes at once",
                     {Hangup()},
                     "System connects the server error::the server closed the connection",
                     {}});
    // Control characters never reach the terminal raw; a greeting that is no reply says so.
    cases.push_back(
        {"garbage greeting",
         {Say(std::string("\0\x1B[2J\x9Bgarbage\r\n", 15)), ReadLine(), Say("221 bye\r\n")},
         "System connects the server error::the server's greeting is no SMTP reply: "
         "\\x00\\x1B[2J\\x9Bgarbage",
         {"QUIT"}});
    // A byte every 1.5 s never lets a 2 s reply end: the time-out is the whole reply's.
    cases.push_back({"trickled greeting",
                     {Say("2"), Pause(1500), Say("2"), Pause(1500), Say("0 ready\r\n"), ReadLine(),
                      Say("250 hello\r\n")},
                     "System connects the server error::no complete answer from the server within "
                     "2 s; received so far: 22",
                     {"QUIT"},
                     2});
    // Steps are moved into the server. The timeout is written before LoadReportSettings reads the
    // profile.
    for (auto& c : cases) {
        SCOPED_TRACE(c.pName);
        CScriptedServer server(std::move(c.steps));
        ReportProfile p(server.Port());
        p.profile.WriteInt(AppSection("Problem report"), "Timeout", c.nTimeout);
        RecordingStatus status;
        CProblemReport r = FilledReport();
        ReportOutcome out = SendProblemReport(r, LoadReportSettings(p.profile), p.profile, status);
        EXPECT_FALSE(out.m_Refused.has_value());
        EXPECT_FALSE(out.m_bSent);
        EXPECT_EQ(status.m_lst, (Lines{"System is connecting the server!", c.strStatus}));
        EXPECT_EQ(p.Value("Name"), "Ann Lee");
        EXPECT_EQ(p.Value("E-mail"), "ann@example.test");
        // rfind with position 0 is a prefix test. A leading HELO line is dropped so the cases
        // compare only what follows it, whatever host name it carries.
        Lines got = server.Received();
        if (!got.empty() && got.front().rfind("HELO ", 0) == 0)
            got.erase(got.begin());
        EXPECT_EQ(got, c.lstSent);
    }
}

// With nothing listening on the port, the status names the refused connection.
TEST(ProblemReportSend, UnreachableServerShowsTheSocketError) {
    ReportProfile p(ClosedLoopbackPort());
    RecordingStatus status;
    CProblemReport r = FilledReport();
    ReportOutcome out = SendProblemReport(r, LoadReportSettings(p.profile), p.profile, status);
    EXPECT_FALSE(out.m_bSent);
    EXPECT_EQ(status.m_lst,
              (Lines{"System is connecting the server!",
                     "System connects the server error::the server refused the connection (nothing "
                     "listens on its port)"}));
    EXPECT_EQ(p.Value("E-mail"), "ann@example.test");
}

// Text beyond ASCII is labelled as UTF-8, with 8-bit transfer where the server offers
// 8BITMIME and quoted-printable where it does not; Python's email package reads back
// exactly what was typed.
TEST(ProblemReportSend, NonAsciiReportReadsBackAsTyped) {
    // The same report is sent once to a sink that offers 8BITMIME and once to one that does not.
    const std::string strName = "Zo\xC3\xAB \xC3\x96lund"; // Zoë Ölund
    const std::string strSynopsis = "Snowman \xE2\x98\x83 test \xE4\xB8\xAD\xE6\x96\x87 "
                                    "and a long tail that needs more than one encoded word";
    // The details exercise "=" and "%" escaping, a line starting with ".", a blank before a line
    // end, and a 91-character line that needs a soft break.
    const std::string strDetails = "Gr\xC3\xBC\xC3\x9F = 100 %\n.dot line\ntrailing blank \n" +
                                   std::string(90, 'x') + "\xC3\xA9";
    for (bool bHeloOnly : {false, true}) {
        SCOPED_TRACE(bHeloOnly ? "server without 8BITMIME" : "server with 8BITMIME");
        CSmtpSink sink(bHeloOnly);
        ReportProfile p(sink.Port());
        RecordingStatus status;
        CProblemReport r = FilledReport();
        r.m_strSubmitterName = strName;
        r.m_strSynopsis = strSynopsis;
        r.m_strDetails = strDetails;
        r.m_strProblemType.clear();
        ReportOutcome out = SendProblemReport(r, LoadReportSettings(p.profile), p.profile, status);
        // On failure the last status text explains why.
        ASSERT_TRUE(out.m_bSent) << (status.m_lst.empty() ? "" : status.m_lst.back());
        auto mails = sink.Mails();
        ASSERT_EQ(mails.size(), 1u);
        EXPECT_EQ(mails[0].substr(0, mails[0].find('\n')),
                  bHeloOnly ? "MAIL FROM:support@maker.test"
                            : "MAIL FROM:support@maker.test BODY=8BITMIME");
        // The expected text is ReportBody with CR LF turned into LF, plus the final newline the
        // parsed body ends with.
        std::string strBody = ReportBody(r);
        for (size_t n; (n = strBody.find("\r\n")) != std::string::npos;)
            strBody.replace(n, 2, "\n");
        // The compared list is the subject, the name twice, the body, the transfer encoding and
        // the charset.
        EXPECT_EQ(ParseMailWithPython(mails[0]),
                  (Lines{strSynopsis, strName, strName, strBody + "\n",
                         bHeloOnly ? "quoted-printable" : "8bit", "utf-8"}));
        // Every header line is 7-bit text.
        std::string strHeader = mails[0].substr(0, mails[0].find("\r\n\r\n"));
        // Non-ASCII text in the header travels only inside encoded words, so every header byte is
        // below 0x80.
        for (unsigned char c : strHeader)
            ASSERT_LT(c, 0x80) << strHeader;
    }
}
