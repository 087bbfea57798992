// `tolvane report` end to end: settings from the profile under XDG_CONFIG_HOME, a real SMTP
// server on loopback, status texts on standard output, the exit code.
#include <cerrno>
#include <gtest/gtest.h>

#include "../core/mail/MailTestServers.h"
#include "TestSupport.h"
#include "platform/Profile.h"

using namespace tolvane;
using namespace tolvane::test;

namespace {

// Owns a temporary config home whose profile aims the report at loopback. Calling the object runs
// `tolvane report` against that home.
struct ReportRun {
    // A config home whose profile points the report at `nPort` on loopback.
    explicit ReportRun(int nPort) {
        // config is the only member, so it is already constructed when this body runs and Ini()
        // can be used here.
        CProfile profile(Ini());
        std::string s = AppSection("Problem report");
        profile.WriteString(s, "Server", "127.0.0.1");
        profile.WriteInt(s, "Port", nPort);
        profile.WriteString(s, "Support address", "Support Desk <support@maker.test>");
    }
    std::string Ini() const { return config / "Brevantic Software/Visual Tolvane.ini"; }
    // Prepends the program and the `report` command. The environment holds only XDG_CONFIG_HOME.
    RunResult operator()(std::vector<std::string> args, const std::string& input = "") const {
        args.insert(args.begin(), {TOLVANE_CLI, "report"});
        return Run(args, input, {"XDG_CONFIG_HOME=" + config.Path()});
    }
    TempDir config;
};

} // namespace

TEST(ReportCommand, DeliversTheReportAndRemembersTheSubmitter) {
    // The sink records each mail as its envelope lines, a blank line, then the message data.
    CSmtpSink sink;
    ReportRun run(sink.Port());
    RunResult r = run({"--name", "Ann Lee", "--email", "ann@example.test", "--type", "software",
                       "--priority", "Medium", "--synopsis", "Crash on start", "--details",
                       "It stops.\n.hidden\nEnd", "--how-to-repeat", "Open it."});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "System is connecting the server!\n"
                     "Finish\n"
                     "Thank you for submitting a problem report!\n");
    EXPECT_EQ(r.err, "");

    auto mails = sink.Mails();
    ASSERT_EQ(mails.size(), 1u);
    const std::string& m = mails[0];
    // Both the envelope sender and the recipient are the support address from the profile. The
    // submitter appears only in the headers and the body.
    EXPECT_EQ(m.substr(0, m.find("\n\n") + 2),
              "MAIL FROM:support@maker.test\nRCPT TO:support@maker.test\n\n");
    // From shows the submitter's name with the support address, and To uses the support address
    // exactly as the profile gives it.
    EXPECT_NE(m.find("\nFrom: Ann Lee <support@maker.test>\r\n"
                     "To: Support Desk <support@maker.test>\r\n"
                     "Subject: Software bug: Crash on start\r\n"),
              std::string::npos)
        << m;
    EXPECT_NE(m.find("\r\nReply-To: Ann Lee <ann@example.test>\r\n"), std::string::npos) << m;
    // Each field is a heading, its value, and a blank line, all ending in CRLF. The newlines in
    // --details are converted to CRLF as well.
    EXPECT_NE(m.find("\r\n\r\nE-mail:\r\nann@example.test\r\n\r\nPriority:\r\nMedium\r\n\r\n"
                     "Version:\r\nVisual Tolvane Build 11/12/2003 V4.0.2.2003.11.12\r\n\r\n"
                     "Environment:\r\nLinux "),
              std::string::npos)
        << m;
    // The line beginning with a dot arrives intact, so it neither ended the message data early nor
    // lost its dot.
    EXPECT_NE(m.find("\r\nComctl32.dll \r\n\r\n"
                     "Description:\r\nIt stops.\r\n.hidden\r\nEnd\r\n\r\n"
                     "How to Repeat:\r\nOpen it.\r\n"),
              std::string::npos)
        << m;

    // After a successful send, the profile remembers the submitter's name and address under the
    // problem report section.
    std::string ini = ReadFile(run.Ini());
    EXPECT_NE(ini.find("[Software/Brevantic Software/Visual Tolvane/english/IDE4.0/Problem "
                       "report]\n"),
              std::string::npos)
        << ini;
    EXPECT_NE(ini.find("\nName=Ann Lee\n"), std::string::npos) << ini;
    EXPECT_NE(ini.find("\nE-mail=ann@example.test\n"), std::string::npos) << ini;

    // The next report starts from the remembered submitter; --server/--port win over the
    // profile.
    ReportRun other(ClosedLoopbackPort());
    // Writes the remembered submitter straight into the new profile, because this call passes no
    // --name or --email.
    CProfile remembered(other.Ini());
    remembered.WriteString(AppSection("Problem report"), "Name", "Ann Lee");
    remembered.WriteString(AppSection("Problem report"), "E-mail", "ann@example.test");
    r = other({"--synopsis", "Again", "--details", "Still", "--server", "127.0.0.1", "--port",
               std::to_string(sink.Port())});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    ASSERT_EQ(sink.Mails().size(), 2u);
    // No type chosen: the synopsis alone, without a leading ": ".
    EXPECT_NE(sink.Mails()[1].find("\r\nSubject: Again\r\n"), std::string::npos);
    EXPECT_NE(sink.Mails()[1].find("\r\nReply-To: Ann Lee <ann@example.test>\r\n"),
              std::string::npos);
}

TEST(ReportCommand, FormErrorsAndFailedSendsExitWithOne) {
    ReportRun run(ClosedLoopbackPort());
    // A name made only of blanks counts as no name at all.
    RunResult r = run({"--name", " ", "--email", "a@b.cd", "--synopsis", "s", "--details", "d"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "tolvane report: Please enter your name before you click \"Send\" Button\n");

    // The details are missing, so the call stops before any connection is tried.
    r = run({"--name", "Ann", "--email", "ann@example.test", "--synopsis", "s"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "tolvane report: Plase enter the details of the problem before you click "
                     "\"Send\" button.\n");

    r = run({"--name", "Ann", "--email", "a@b.cd", "--synopsis", "s", "--details", "d",
             "--priority", "urgent"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("unknown priority \"urgent\""), std::string::npos) << r.err;

    // Nobody listens on the port: the status says so and nothing claims success.
    r = run({"--name", "Ann", "--email", "ann@example.test", "--synopsis", "s", "--details", "d"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, "System is connecting the server!\n"
                     "System connects the server error::the server refused the connection "
                     "(nothing listens on its port)\n");
    EXPECT_EQ(r.err, "tolvane report: the problem report was not sent\n");
}

// A name with a comma stays one address; details too long for an argument come from a file
// or standard input, and their long lines reach the server folded.
TEST(ReportCommand, QuotedNameAndDetailsFromAFileOrStandardInput) {
    CSmtpSink sink;
    ReportRun run(sink.Port());
    TempDir dir;
    // 2000 characters is longer than the 998-character line limit of SMTP, so the line has to be
    // folded.
    std::string line(2000, 'x');
    WriteFile(dir / "details.txt", "From a file\n" + line + "\n");
    // A comma in the name would split an unquoted address, so the name has to be quoted in the
    // headers.
    RunResult r = run({"--name", "Lee, Ann", "--email", "ann@example.test", "--synopsis", "s",
                       "--details-file", dir / "details.txt"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // "-" reads the details from standard input, which gets the second argument.
    r = run({"--name", "Lee, Ann", "--email", "ann@example.test", "--synopsis", "s",
             "--details-file", "-"},
            "From standard input\n");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    auto mails = sink.Mails();
    ASSERT_EQ(mails.size(), 2u);
    EXPECT_NE(mails[0].find("\nFrom: \"Lee, Ann\" <support@maker.test>\r\n"), std::string::npos)
        << mails[0];
    EXPECT_NE(mails[0].find("\r\nReply-To: \"Lee, Ann\" <ann@example.test>\r\n"),
              std::string::npos);
    // 2000 = 998 + 998 + 4, so the line reaches the server as three lines, the last being "xxxx".
    EXPECT_NE(mails[0].find("Description:\r\nFrom a file\r\n" + line.substr(0, 998) + "\r\n" +
                            line.substr(998, 998) + "\r\nxxxx\r\n"),
              std::string::npos)
        << mails[0];
    EXPECT_NE(mails[1].find("Description:\r\nFrom standard input\r\n"), std::string::npos);

    // A details file that cannot be read is refused with the path and the reason.
    r = run({"--name", "Ann", "--email", "ann@example.test", "--synopsis", "s", "--details-file",
             dir / "missing.txt"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "tolvane report: cannot read the details file " + (dir / "missing.txt") +
                         ": no such file or folder\n");
}
