// The SMTP client against a real server (aiosmtpd) and against scripted ones that send
// what real servers rarely do.
#include <gtest/gtest.h>

#include <chrono>

#include <thread>
#include <unistd.h>

#include "MailTestServers.h"
#include "mail/MailErrors.h"
#include "mail/SMTPConnection.h"

using namespace tolvane;
using namespace tolvane::test;
using Lines = std::vector<std::string>;

namespace {

// Builds the first line the scripted servers expect from the client: "HELO " and this machine's
// host name, as the client sends HELO rather than EHLO.
std::string Helo() {
    // The array is zeroed and gethostname is given only 100 of its 101 bytes, so the last byte
    // stays zero and the string stays terminated even when the name is cut off.
    char szHost[101] = {};
    ::gethostname(szHost, 100);
    return std::string("HELO ") + szHost;
}

// A message built to test dot-stuffing: one body line starts with a dot, one with two dots, and
// the last line has no CR LF of its own.
CSMTPMessage TwoRecipientMessage() {
    CSMTPMessage m;
    m.m_From = CSMTPAddress("support@maker.test", "Ann Lee");
    // EXPECT rather than ASSERT, since gtest's ASSERT macros return from the enclosing function
    // and so only fit functions returning void; the second recipient keeps its display name
    // "Desk".
    EXPECT_TRUE(m.AddRecipients("support@maker.test; Desk <desk@maker.test>"));
    m.m_strSubject = "Suggestion: more charts";
    m.SetBody("First line\r\n.dot line\r\n..two dots\r\nlast");
    return m;
}

} // namespace

// The sink's file holds the envelope lines, a blank line, then the mail as received, and the
// checks take those three parts in turn.
TEST(SmtpConnection, DeliversToARealServer) {
    CSmtpSink sink;
    CSMTPConnection c;
    ASSERT_TRUE(c.Connect("127.0.0.1", sink.Port())) << c.GetLastError();
    ASSERT_TRUE(c.SendMail(TwoRecipientMessage())) << c.GetLastCommandResponse();
    EXPECT_TRUE(c.Disconnect());

    auto mails = sink.Mails();
    ASSERT_EQ(mails.size(), 1u);
    const std::string& m = mails[0];
    // aiosmtpd stores addresses without angle brackets, and the sink writes any MAIL parameters
    // after the sender, so this exact text also shows that MAIL FROM carried none.
    EXPECT_EQ(m.substr(0, m.find("\n\n") + 2), "MAIL FROM:support@maker.test\n"
                                               "RCPT TO:support@maker.test\n"
                                               "RCPT TO:desk@maker.test\n\n");
    // From must directly follow the blank line after the envelope; To joins the recipients with a
    // bare comma; only the "Date: " prefix is checked because its value changes with each run.
    EXPECT_NE(m.find("\nFrom: Ann Lee <support@maker.test>\r\n"
                     "To: support@maker.test,Desk <desk@maker.test>\r\n"
                     "Subject: Suggestion: more charts\r\n"
                     "Date: "),
              std::string::npos)
        << m;
    // The server undoes the stuffing: the text arrives as written, with the end marker's
    // CR LF closing the last line.
    std::string strTail = "\r\n\r\nFirst line\r\n.dot line\r\n..two dots\r\nlast\r\n";
    // Without this guard, a mail shorter than the tail would wrap the unsigned subtraction below,
    // and substr would throw.
    ASSERT_GE(m.size(), strTail.size());
    EXPECT_EQ(m.substr(m.size() - strTail.size()), strTail);
}

// Seven steps read from the client: HELO, MAIL, two RCPT, DATA, the whole DATA section as one
// entry, and QUIT. The greeting's "220-" lines are continuations, so the client must read on to
// the line without the hyphen.
TEST(SmtpConnection, SendsTheExactCommandsAndWaitsForWholeMultiLineReplies) {
    CScriptedServer server({
        Say("220-mail.maker.test welcome\r\n220-no relaying\r\n220 ready\r\n"),
        ReadLine(),
        Say("250-mail.maker.test\r\n250 hello\r\n"),
        ReadLine(),
        Say("250\r\n"), // a last line without the blank after the code
        ReadLine(),
        Say("250 ok\r\n"),
        ReadLine(),
        Say("250 ok\r\n"),
        ReadLine(),
        Say("354 go ahead\r\n"),
        ReadData(),
        Say("250 queued\r\n"),
        ReadLine(),
        Say("221 bye\r\n"),
    });
    CSMTPConnection c;
    ASSERT_TRUE(c.Connect("127.0.0.1", server.Port())) << c.GetLastCommandResponse();
    // The response is the HELO reply, not the greeting: its lines are joined by CR LF and the
    // final CR LF is dropped.
    EXPECT_EQ(c.GetLastCommandResponse(), "250-mail.maker.test\r\n250 hello");
    CSMTPMessage m = TwoRecipientMessage();
    ASSERT_TRUE(c.SendMail(m)) << c.GetLastCommandResponse();
    EXPECT_EQ(c.GetLastCommandResponse(), "250 queued");
    EXPECT_TRUE(c.Disconnect());

    const Lines& got = server.Received();
    ASSERT_EQ(got.size(), 7u);
    EXPECT_EQ(got[0], Helo());
    EXPECT_EQ(got[1], "MAIL FROM:<support@maker.test>");
    EXPECT_EQ(got[2], "RCPT TO:<support@maker.test>");
    EXPECT_EQ(got[3], "RCPT TO:<desk@maker.test>");
    EXPECT_EQ(got[4], "DATA");
    // On the wire every line-start dot is doubled.
    std::string strBody = "\r\n\r\nFirst line\r\n..dot line\r\n...two dots\r\nlast";
    ASSERT_GE(got[5].size(), strBody.size());
    EXPECT_EQ(got[5].substr(0, 6), "From: ");
    EXPECT_EQ(got[5].substr(got[5].size() - strBody.size()), strBody);
    EXPECT_EQ(got[6], "QUIT");
}

// The scripted server pauses 50 ms after each Say, so the client gets the greeting in four reads,
// with CR and LF apart, and must keep reading until it has CR LF.
TEST(SmtpConnection, AssemblesARepliesSentInPieces) {
    CScriptedServer server({
        Say("22"),
        Say("0 rea"),
        Say("dy\r"),
        Say("\n"),
        ReadLine(),
        Say("250 hel"),
        Say("lo\r\n"),
        ReadLine(),
        Say("221 bye\r\n"),
    });
    CSMTPConnection c;
    ASSERT_TRUE(c.Connect("127.0.0.1", server.Port())) << c.GetLastCommandResponse();
    EXPECT_EQ(c.GetLastCommandResponse(), "250 hello");
    EXPECT_TRUE(c.Disconnect());
    EXPECT_EQ(server.Received(), (Lines{Helo(), "QUIT"}));
}

TEST(SmtpConnection, ReadsRepliesLongerThanTheFirstBuffer) {
    // 300 bytes outgrow the first buffer once, 6000 bytes twice.
    std::string strGreeting = "220 " + std::string(300, 'g');
    std::string strHello = "250 " + std::string(6000, 'h');
    CScriptedServer server({
        Say(strGreeting + "\r\n"),
        ReadLine(),
        Say(strHello + "\r\n"),
        ReadLine(),
        Say("221 bye\r\n"),
    });
    CSMTPConnection c;
    // Only the size is printed on failure, keeping a 6000-byte reply out of the log.
    ASSERT_TRUE(c.Connect("127.0.0.1", server.Port())) << c.GetLastCommandResponse().size();
    EXPECT_EQ(c.GetLastCommandResponse(), strHello);
    EXPECT_TRUE(c.Disconnect());
    EXPECT_EQ(server.Received(), (Lines{Helo(), "QUIT"}));
}

// A 554 greeting makes Connect send QUIT and close; the script answers that QUIT with 221.
TEST(SmtpConnection, RefusedGreetingSendsQuitAndKeepsTheReason) {
    CScriptedServer server({
        Say("554 no service for you\r\n"),
        ReadLine(),
        Say("221 bye\r\n"),
    });
    CSMTPConnection c;
    EXPECT_FALSE(c.Connect("127.0.0.1", server.Port()));
    EXPECT_FALSE(c.IsConnected());
    // The reply code is the QUIT reply's 221, while the error and the response text still describe
    // the refused greeting.
    EXPECT_EQ(c.GetLastReplyCode(), 221);
    EXPECT_EQ(c.GetLastError(), kMailErrWrongReply);
    EXPECT_EQ(c.GetLastCommandResponse(), "554 no service for you");
    EXPECT_EQ(server.Received(), (Lines{"QUIT"}));
}

// SetTimeout takes milliseconds. The greeting is answered, but the reply to HELO never gets its
// line end, so Connect gives up after 300 ms.
TEST(SmtpConnection, SilenceFailsAfterTheTimeOutWithWhatHadArrived) {
    CScriptedServer server({
        Say("220 ready\r\n"), ReadLine(), Say("250 still thinking"), // and never the line end
    });
    CSMTPConnection c;
    c.SetTimeout(300);
    EXPECT_FALSE(c.Connect("127.0.0.1", server.Port()));
    EXPECT_EQ(c.GetLastError(), kMailErrTimedOut);
    EXPECT_EQ(c.GetLastCommandResponse(), "250 still thinking");
    // QUIT still went out before the socket was closed.
    EXPECT_EQ(server.Received(), (Lines{Helo(), "QUIT"}));
}

// MAIL is accepted and the first RCPT is refused with 550; the QUIT that follows is read by the
// script's last ReadLine.
TEST(SmtpConnection, RefusedRecipientEndsSendMailWithTheServersText) {
    CScriptedServer server({
        Say("220 ready\r\n"),
        ReadLine(),
        Say("250 hello\r\n"),
        ReadLine(),
        Say("250 ok\r\n"),
        ReadLine(),
        Say("550 5.1.1 <support@maker.test>: no such user\r\n"),
        ReadLine(),
        Say("221 bye\r\n"),
    });
    CSMTPConnection c;
    ASSERT_TRUE(c.Connect("127.0.0.1", server.Port()));
    EXPECT_FALSE(c.SendMail(TwoRecipientMessage()));
    EXPECT_EQ(c.GetLastError(), kMailErrBadCommand);
    EXPECT_EQ(c.GetLastReplyCode(), 550);
    EXPECT_EQ(c.GetLastCommandResponse(), "550 5.1.1 <support@maker.test>: no such user");
    // A refused command leaves the session open, so the caller can still send QUIT.
    EXPECT_TRUE(c.IsConnected());
    EXPECT_TRUE(c.Disconnect());
    // No second RCPT and no DATA after the refusal.
    EXPECT_EQ(server.Received(), (Lines{Helo(), "MAIL FROM:<support@maker.test>",
                                        "RCPT TO:<support@maker.test>", "QUIT"}));
}

// Hangup closes the socket right after the partial greeting, so the client reads end of stream and
// keeps the partial text as the response.
TEST(SmtpConnection, ServerHangingUpMidReplyFailsAtOnce) {
    // A client that waited for the time-out instead would take a minute here.
    CScriptedServer server({Say("220 rea"), Hangup()});
    CSMTPConnection c;
    EXPECT_FALSE(c.Connect("127.0.0.1", server.Port()));
    EXPECT_EQ(c.GetLastError(), kMailErrClosed);
    EXPECT_EQ(c.GetLastCommandResponse(), "220 rea");
}

// ClosedLoopbackPort binds an ephemeral port and closes it again, so a connect there is refused;
// GetLastError then holds the errno value itself.
TEST(SmtpConnection, UnreachableServerFailsWithTheSocketError) {
    CSMTPConnection c;
    EXPECT_FALSE(c.Connect("127.0.0.1", ClosedLoopbackPort()));
    EXPECT_EQ(c.GetLastError(), ECONNREFUSED);
    EXPECT_FALSE(c.IsConnected());
    // The same object is used again after the failed Connect; port 0 is rejected with the
    // library's own error code.
    EXPECT_FALSE(c.Connect("127.0.0.1", 0));
    EXPECT_EQ(c.GetLastError(), kMailErrInvalidArgument);
}

TEST(SmtpConnection, AddressWithALineBreakIsNeverSent) {
    CScriptedServer server({
        Say("220 ready\r\n"),
        ReadLine(),
        Say("250 hello\r\n"),
        ReadLine(),
        Say("221 bye\r\n"),
    });
    CSMTPConnection c;
    ASSERT_TRUE(c.Connect("127.0.0.1", server.Port()));
    CSMTPMessage m;
    // The sender carries CR LF and a second command; if it reached the wire, the server would see
    // an extra RCPT.
    m.m_From = CSMTPAddress("a@x.test>\r\nRCPT TO:<victim@x.test");
    m.m_lstTo.push_back(CSMTPAddress("b@x.test"));
    EXPECT_FALSE(c.SendMail(m));
    EXPECT_EQ(c.GetLastError(), kMailErrInvalidData);
    c.Disconnect();
    // Nothing between HELO and QUIT, so SendMail refused before sending even MAIL FROM.
    EXPECT_EQ(server.Received(), (Lines{Helo(), "QUIT"}));
}

// The inner block ends the connection's life before Received, which waits for the client to close,
// so the destructor alone must have sent QUIT.
TEST(SmtpConnection, DestroyingAConnectedConnectionSendsQuit) {
    CScriptedServer server({
        Say("220 ready\r\n"),
        ReadLine(),
        Say("250 hello\r\n"),
        ReadLine(),
        Say("221 bye\r\n"),
    });
    {
        CSMTPConnection c;
        ASSERT_TRUE(c.Connect("127.0.0.1", server.Port()));
    }
    EXPECT_EQ(server.Received(), (Lines{Helo(), "QUIT"}));
}

// The reply time-out also bounds the handshake, so a server that never answers it costs
// the time-out and not the kernel's two minutes.
TEST(SmtpConnection, ServerThatNeverCompletesTheHandshakeTimesOut) {
    // The listener's backlog is already full, so the kernel drops the SYN and only the client's
    // 500 ms limit ends the wait; the error text quotes that limit.
    CUnansweredListener listener;
    CSMTPConnection c;
    c.SetTimeout(500);
    EXPECT_FALSE(c.Connect("127.0.0.1", listener.Port()));
    EXPECT_EQ(c.GetLastError(), ETIMEDOUT);
    EXPECT_EQ(c.GetLastErrorText(), "no connection to the server within 500 ms");
    EXPECT_FALSE(c.IsConnected());
}

// A user who gives up is not held until the server answers or the time-out runs out: the
// wait for a reply and the handshake both end when the cancel is set.
TEST(SmtpConnection, CancelEndsTheWaitAtOnce) {
    // The time-out is 120 s, so only the cancel, set from another thread after 200 ms, can end
    // this Connect within the test.
    CScriptedServer server({
        Say("220 ready\r\n"), ReadLine(), Say("250 still thinking"), // and never the line end
    });
    CancelToken cancel;
    CSMTPConnection c;
    c.SetTimeout(120000);
    c.SetCancel(&cancel);
    // Joined before the checks; a std::thread still joinable when destroyed would call
    // std::terminate.
    std::thread canceller([&cancel] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        cancel.Cancel();
    });
    EXPECT_FALSE(c.Connect("127.0.0.1", server.Port()));
    canceller.join();
    EXPECT_EQ(c.GetLastError(), ECANCELED);
    EXPECT_EQ(c.GetLastErrorText(), "stopped by the user");

    CUnansweredListener listener;
    CSMTPConnection handshake;
    handshake.SetTimeout(120000);
    // The same token, already set, also ends a handshake that the full backlog would otherwise
    // hold for up to 120 s.
    handshake.SetCancel(&cancel);
    EXPECT_FALSE(handshake.Connect("127.0.0.1", listener.Port()));
    EXPECT_EQ(handshake.GetLastError(), ECANCELED);
}

// Each case gives a script, whether Connect should succeed, and the error code and text expected;
// for a refused greeting the text is the server's reply, otherwise it is the library's own
// wording.
TEST(SmtpConnection, FailuresAreToldInWords) {
    struct Case {
        const char* name;
        std::vector<ServerStep> steps;
        bool connects;
        int error;
        std::string text;
    };
    std::vector<Case> cases;
    cases.push_back({"greeting 554",
                     {Say("554 no service for you\r\n"), ReadLine(), Say("221 bye\r\n")},
                     false,
                     kMailErrWrongReply,
                     "554 no service for you"});
    // Every command up to DATA is accepted, so Connect succeeds and SendMail fails when the server
    // closes after 354.
    cases.push_back({"hangup in the middle of DATA",
                     {Say("220 ready\r\n"), ReadLine(), Say("250 hello\r\n"), ReadLine(),
                      Say("250 ok\r\n"), ReadLine(), Say("250 ok\r\n"), ReadLine(),
                      Say("250 ok\r\n"), ReadLine(), Say("354 go on\r\n"), Hangup()},
                     true,
                     kMailErrClosed,
                     "the server closed the connection"});
    // 70 KB with no line end: reading stops at the cap instead of growing without bound.
    cases.push_back({"endless reply",
                     {Say("220 " + std::string(70 * 1024, 'x'))},
                     false,
                     kMailErrReplyTooLong,
                     "the server's reply went on past 64 KB without ending"});
    // The steps are moved out of each case into its server, so the table can be played only once;
    // SCOPED_TRACE adds the case name to any failure.
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        CScriptedServer server(std::move(c.steps));
        CSMTPConnection conn;
        // Five seconds is far more than any case needs, so a time-out here would report
        // kMailErrTimedOut instead of the expected code.
        conn.SetTimeout(5000);
        bool ok = conn.Connect("127.0.0.1", server.Port());
        // ASSERT stops the whole test at the first case whose Connect result differs, leaving the
        // later cases unrun.
        ASSERT_EQ(ok, c.connects);
        if (ok) {
            EXPECT_FALSE(conn.SendMail(TwoRecipientMessage()));
        }
        EXPECT_EQ(conn.GetLastError(), c.error);
        EXPECT_EQ(conn.GetLastErrorText(), c.text);
        // Called whether or not Connect succeeded, so the scripted server sees the client close
        // and its thread can end.
        conn.Disconnect();
    }
}
