// The mail message: addresses, recipient lists, dot-stuffing and the header block.
#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>

#include "mail/MailErrors.h"
#include "mail/SMTPMessage.h"

using namespace tolvane;

namespace {

// Sets TZ for one test and puts the old value back afterwards.
class ScopedTimeZone {
public:
    // getenv's result is copied into m_strOld before setenv runs, because setenv may change the
    // storage that pointer refers to; tzset makes the new zone take effect at once for later
    // local-time conversions.
    explicit ScopedTimeZone(const char* tz) {
        if (const char* old = std::getenv("TZ"))
            m_strOld = old, m_bHad = true;
        ::setenv("TZ", tz, 1);
        ::tzset();
    }
    // An absent TZ is restored as absent (unsetenv) rather than as an empty value, so tests that
    // run later see the same zone as before; tzset reloads it.
    ~ScopedTimeZone() {
        if (m_bHad)
            ::setenv("TZ", m_strOld.c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }

private:
    // Copy of the TZ value found at construction; meaningful only when m_bHad is true.
    std::string m_strOld;
    // Tells an unset TZ apart from one set to an empty string, which m_strOld alone cannot do.
    bool m_bHad = false;
};

// Broken-down time for 1 Jan 2004 13:30:05. tm_year counts from 1900, so it holds 104. tm_wday is
// set by hand to 4 (Thursday) because no mktime call here fills it in.
std::tm Thursday1330() {
    std::tm t{};
    t.tm_year = 2004 - 1900;
    t.tm_mon = 0;
    t.tm_mday = 1;
    t.tm_wday = 4;
    t.tm_hour = 13;
    t.tm_min = 30;
    t.tm_sec = 5;
    return t;
}

} // namespace

// Offsets are seconds east of UTC and come out as a sign, two hour digits and two minute digits.
// 5*3600+30*60 = 19800 s gives +0530, -12600 s gives -0330, and zero gives +0000 with a plus sign.
TEST(MailDate, ZoneIsSignedHoursAndMinutesOfTheOffset) {
    struct Case {
        long nOffset;
        const char* pExpected;
    } cases[] = {
        {8 * 3600, "Thu, 01 Jan 2004 13:30:05 +0800"},
        {5 * 3600 + 30 * 60, "Thu, 01 Jan 2004 13:30:05 +0530"},
        {-(3 * 3600 + 30 * 60), "Thu, 01 Jan 2004 13:30:05 -0330"},
        {0, "Thu, 01 Jan 2004 13:30:05 +0000"},
        {-10 * 3600, "Thu, 01 Jan 2004 13:30:05 -1000"},
    };
    // Streaming the offset into the failure message names the case that broke.
    for (const auto& c : cases)
        EXPECT_EQ(FormatMailDate(Thursday1330(), c.nOffset), c.pExpected) << c.nOffset;
}

// With no friendly name, only the bare address is written, without angle brackets.
TEST(MailAddress, DisplayFormHasTheNameOnlyWhenThereIsOne) {
    EXPECT_EQ(CSMTPAddress("ann@example.test", "Ann Lee").FormatAddress(),
              "Ann Lee <ann@example.test>");
    EXPECT_EQ(CSMTPAddress("ann@example.test").FormatAddress(), "ann@example.test");
}

// A name with a character that ends or splits a phrase is quoted, so the header still names
// exactly one address.
TEST(MailAddress, NamesWithSpecialsAreQuoted) {
    // Names holding a comma, dot or angle bracket are wrapped in double quotes. Inside the quotes,
    // a quote or backslash gets a backslash before it. Apostrophes, hyphens and bytes above 0x7F
    // leave the name unquoted.
    const struct {
        const char* name;
        const char* display;
    } cases[] = {
        {"Lee, Ann", "\"Lee, Ann\" <a@x.test>"},
        {"A. Lee", "\"A. Lee\" <a@x.test>"},
        {"x <y@z.test>", "\"x <y@z.test>\" <a@x.test>"},
        {"Ann \"Al\" Lee", "\"Ann \\\"Al\\\" Lee\" <a@x.test>"},
        {"back\\slash;", "\"back\\\\slash;\" <a@x.test>"},
        {"O'Neil-Smith", "O'Neil-Smith <a@x.test>"},
        {"\xCD\xF8 Lee", "\xCD\xF8 Lee <a@x.test>"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CSMTPAddress("a@x.test", c.name).FormatAddress(), c.display) << c.name;
}

// Blanks around entries are trimmed. The empty entry between ";;" and the blank-only "<  >" both
// add nothing, so five pieces yield three recipients. Text before "<" becomes the friendly name.
TEST(MailMessage, AddRecipientsCutsAtCommaAndSemicolonAndSkipsEmptyEntries) {
    CSMTPMessage m;
    ASSERT_TRUE(m.AddRecipients(" a@x.test , Bea Bo <b@x.test>;; <  >;c@x.test"));
    ASSERT_EQ(m.m_lstTo.size(), 3u);
    EXPECT_EQ(m.m_lstTo[0].m_strAddress, "a@x.test");
    EXPECT_EQ(m.m_lstTo[0].m_strFriendlyName, "");
    EXPECT_EQ(m.m_lstTo[1].m_strAddress, "b@x.test");
    EXPECT_EQ(m.m_lstTo[1].m_strFriendlyName, "Bea Bo");
    EXPECT_EQ(m.m_lstTo[2].m_strAddress, "c@x.test");
}

// Parsing stops at the first bad entry. Entries before it stay in m_lstTo and later ones are never
// added. In the last case the very first entry is bad, so none is kept.
TEST(MailMessage, AddRecipientsStopsAtAMalformedEntry) {
    struct Case {
        const char* pList;
        size_t nKept;
    } cases[] = {
        {"a@x.test, Bea <b@x.test", 1},     // no ">"
        {"a@x.test; >b@x.test<", 1},        // ">" before "<"
        {"Bea <b@x.test>, c@x\r\nRCPT", 1}, // a line break inside an address
        {"c@x\n.test, d@x.test", 0},
    };
    // A fresh message per case keeps recipients from piling up across cases.
    for (const auto& c : cases) {
        CSMTPMessage m;
        EXPECT_FALSE(m.AddRecipients(c.pList)) << c.pList;
        EXPECT_EQ(m.GetLastError(), kMailErrInvalidData) << c.pList;
        EXPECT_EQ(m.m_lstTo.size(), c.nKept) << c.pList;
    }
}

// A dot that opens a line gets a second dot, whether the line follows CR LF, a bare LF or the
// start of the body. Dots elsewhere in a line are untouched.
TEST(MailMessage, SetBodyDoublesEveryDotThatStartsALine) {
    struct Case {
        const char* pIn;
        const char* pOut;
    } cases[] = {
        {"a\r\n.b\r\n", "a\r\n..b\r\n"},
        {"x\r\n.\r\ny", "x\r\n..\r\ny"}, // a lone dot would end the mail early
        {"a\n..b", "a\n...b"},           // bare LF lines too
        {"a.b\r\n x.", "a.b\r\n x."},    // dots inside lines stay
        {".first", "..first"},           // the body's first line starts a line too
        {"", ""},
    };
    // The empty case shows SetBody adds nothing to an empty body.
    for (const auto& c : cases) {
        CSMTPMessage m;
        m.SetBody(c.pIn);
        EXPECT_EQ(m.m_strBody, c.pOut) << c.pIn;
    }
}

// Mail lines may hold at most 998 bytes before their CR LF.
TEST(MailMessage, SetBodyFoldsLinesLongerThanMailAllows) {
    // a998 fills a line exactly to the limit; b is a ten-byte overflow.
    const std::string a998(998, 'a'), b(10, 'b');
    // Traces: 998+10 bytes with no blank are cut after byte 998. 900+1+200 = 1101 bytes break
    // right after the blank, which stays at the end of the first line. A piece left starting with
    // "." is stuffed. 2500 = 998+998+504.
    struct Case {
        const char* name;
        std::string in, out;
    } cases[] = {
        {"at the limit", a998 + "\r\nx", a998 + "\r\nx"},
        {"no blank: cut at the limit", a998 + b + "\r\n", a998 + "\r\n" + b + "\r\n"},
        {"after the last blank", std::string(900, 'a') + " " + std::string(200, 'c'),
         std::string(900, 'a') + " \r\n" + std::string(200, 'c')},
        {"a piece that starts with a dot is stuffed", a998 + ".x", a998 + "\r\n..x"},
        {"very long: every piece", std::string(2500, 'z'),
         std::string(998, 'z') + "\r\n" + std::string(998, 'z') + "\r\n" + std::string(504, 'z')},
    };
    // Each case gets its own message so the previous body does not remain.
    for (const auto& c : cases) {
        CSMTPMessage m;
        m.SetBody(c.in);
        EXPECT_EQ(m.m_strBody, c.out) << c.name;
    }
}

// In a POSIX TZ string the offset sign is inverted, so "-5:30" means 5.5 hours east of UTC. The
// header lists its fields in a fixed order, joins To entries with "," and no blank, and ends with
// an empty line.
TEST(MailMessage, HeaderCarriesEveryFieldInOrder) {
    ScopedTimeZone tz("<+0530>-5:30");
    CSMTPMessage m;
    ASSERT_TRUE(m.AddRecipients("support@maker.test, Desk <desk@maker.test>"));
    m.m_From = CSMTPAddress("support@maker.test", "Ann Lee");
    m.m_strSubject = "Software bug: crash";
    m.m_ReplyTo = CSMTPAddress("ann@example.test", "Ann Lee");
    // 2004-01-01 08:00:00 UTC is 13:30 at +05:30.
    EXPECT_EQ(m.BuildHeader(1072944000), "From: Ann Lee <support@maker.test>\r\n"
                                         "To: support@maker.test,Desk <desk@maker.test>\r\n"
                                         "Subject: Software bug: crash\r\n"
                                         "Date: Thu, 01 Jan 2004 13:30:00 +0530\r\n"
                                         "X-Mailer: CSMTPConnection v2.00\r\n"
                                         "Reply-To: Ann Lee <ann@example.test>\r\n"
                                         "MIME-Version: 1.0\r\n"
                                         "Content-type: text/plain; charset=US-ASCII\r\n"
                                         "\r\n");
}

// A default Reply-To yields no Reply-To line, while an empty subject still yields "Subject: ".
// "3:30" in the TZ string means 3.5 hours west, shifting 08:00 UTC to 04:30.
TEST(MailMessage, HeaderLeavesOutAnEmptyReplyToAndFollowsTheLocalZone) {
    ScopedTimeZone tz("<-0330>3:30");
    CSMTPMessage m;
    m.m_From = CSMTPAddress("a@x.test");
    ASSERT_TRUE(m.AddRecipients("b@x.test"));
    // 2004-01-01 08:00:00 UTC is 04:30 at -03:30.
    EXPECT_EQ(m.BuildHeader(1072944000), "From: a@x.test\r\n"
                                         "To: b@x.test\r\n"
                                         "Subject: \r\n"
                                         "Date: Thu, 01 Jan 2004 04:30:00 -0330\r\n"
                                         "X-Mailer: CSMTPConnection v2.00\r\n"
                                         "MIME-Version: 1.0\r\n"
                                         "Content-type: text/plain; charset=US-ASCII\r\n"
                                         "\r\n");
}

// CR and LF each become one blank. "Ann\r\nBcc:..." turns into "Ann  Bcc:..." with two blanks and
// is then quoted for its specials; "Ann\rLee" becomes the plain "Ann Lee".
TEST(MailMessage, LineBreaksInHeaderValuesBecomeBlanks) {
    ScopedTimeZone tz("UTC0");
    CSMTPMessage m;
    m.m_From = CSMTPAddress("a@x.test", "Ann\r\nBcc: evil@x.test");
    m.m_lstTo.push_back(CSMTPAddress("b@x.test"));
    m.m_strSubject = "Hi\nX-Injected: 1\r";
    m.m_ReplyTo = CSMTPAddress("a@x.test", "Ann\rLee");
    std::string h = m.BuildHeader(1072944000);
    EXPECT_NE(h.find("From: \"Ann  Bcc: evil@x.test\" <a@x.test>\r\n"), std::string::npos) << h;
    EXPECT_NE(h.find("Subject: Hi X-Injected: 1 \r\n"), std::string::npos) << h;
    EXPECT_NE(h.find("Reply-To: Ann Lee <a@x.test>\r\n"), std::string::npos) << h;
    // No line in the header may begin with the injected field names.
    EXPECT_EQ(h.find("\nBcc"), std::string::npos);
    EXPECT_EQ(h.find("\nX-Injected"), std::string::npos);
}

// Pure ASCII passes through unchanged. Non-ASCII text becomes UTF-8 base64 encoded words.
TEST(MailMessage, NonAsciiHeaderTextBecomesEncodedWords) {
    EXPECT_EQ(EncodeHeaderWords("Ann Lee"), "Ann Lee");
    EXPECT_EQ(EncodeHeaderWords("Zo\xC3\xAB"), "=?UTF-8?B?Wm/Dqw==?=");
    // 30 two-byte characters: the first word takes 22 (44 bytes), never half a character.
    std::string strLong;
    // 60 bytes in all: after the first word's 44 bytes, the second word holds the remaining 8
    // characters (16 bytes). The words are folded with CR LF plus a leading blank.
    for (int i = 0; i < 30; ++i)
        strLong += "\xC3\xA9";
    EXPECT_EQ(EncodeHeaderWords(strLong),
              "=?UTF-8?B?w6nDqcOpw6nDqcOpw6nDqcOpw6nDqcOpw6nDqcOpw6nDqcOpw6nDqcOpw6k=?=\r\n"
              " =?UTF-8?B?w6nDqcOpw6nDqcOpw6nDqQ==?=");

    // Non-ASCII in the From name, Reply-To name and subject sets NeedsUtf8, but the transfer and
    // charset follow the body alone, so Content-type stays US-ASCII.
    CSMTPMessage m;
    m.AddRecipients("support@maker.test");
    m.m_From = CSMTPAddress("support@maker.test", "Zo\xC3\xAB");
    m.m_ReplyTo = CSMTPAddress("zoe@example.test", "Zo\xC3\xAB");
    m.m_strSubject = "\xE2\x98\x83";
    m.SetBody("plain");
    EXPECT_TRUE(m.NeedsUtf8());
    EXPECT_EQ(m.TransferFor(false), MailTransfer::Ascii); // the body itself is ASCII
    // The second argument selects the Content-type and Content-Transfer-Encoding lines written for
    // the body.
    const std::string h = m.BuildHeader(1072944000, m.TransferFor(false));
    EXPECT_NE(h.find("From: =?UTF-8?B?Wm/Dqw==?= <support@maker.test>\r\n"), std::string::npos);
    EXPECT_NE(h.find("Subject: =?UTF-8?B?4piD?=\r\n"), std::string::npos);
    EXPECT_NE(h.find("Reply-To: =?UTF-8?B?Wm/Dqw==?= <zoe@example.test>\r\n"), std::string::npos);
    EXPECT_NE(h.find("Content-type: text/plain; charset=US-ASCII\r\n\r\n"), std::string::npos);
}

// A body with non-ASCII bytes gives EightBit when TransferFor gets true and QuotedPrintable when
// it gets false. Charset becomes UTF-8 in both cases.
TEST(MailMessage, NonAsciiBodyIsLabelledWithItsTransfer) {
    CSMTPMessage m;
    m.SetBody(".Gr\xC3\xBC\xC3\x9F = 1 \n" + std::string(80, 'x'));
    EXPECT_EQ(m.TransferFor(true), MailTransfer::EightBit);
    EXPECT_EQ(m.TransferFor(false), MailTransfer::QuotedPrintable);
    EXPECT_NE(m.BuildHeader(0, MailTransfer::EightBit)
                  .find("Content-type: text/plain; charset=UTF-8\r\n"
                        "Content-Transfer-Encoding: 8bit\r\n\r\n"),
              std::string::npos);
    // In quoted-printable the bare LF becomes CR LF. The 80-character line splits into 75
    // characters plus "=" (76 in all) and a remainder of 5.
    EXPECT_NE(m.BuildHeader(0, MailTransfer::QuotedPrintable)
                  .find("Content-Transfer-Encoding: quoted-printable\r\n\r\n"),
              std::string::npos);
    // 8-bit transfer changes only the leading dot. The bare LF, the trailing blank and the long
    // line all pass through as they are.
    EXPECT_EQ(m.WireBody(MailTransfer::EightBit),
              "..Gr\xC3\xBC\xC3\x9F = 1 \n" + std::string(80, 'x'));
    // "=" and bytes past ASCII escaped, the blank before the line end too, lines of at most
    // 76 characters with a soft break, and the leading dot still stuffed.
    EXPECT_EQ(m.WireBody(MailTransfer::QuotedPrintable), "..Gr=C3=BC=C3=9F =3D 1=20\r\n" +
                                                             std::string(75, 'x') + "=\r\n" +
                                                             std::string(5, 'x'));
}
