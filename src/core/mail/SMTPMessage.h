#pragma once
// A plain-text mail: envelope addresses, header fields and a dot-stuffed body. Texts are
// UTF-8; a mail that is all ASCII goes out labelled US-ASCII as it is, otherwise the body is
// labelled UTF-8 with a transfer encoding and non-ASCII names and subject become RFC 2047
// encoded words.
#include <ctime>
#include <string>
#include <vector>

#include "mail/SMTPAddress.h"

namespace tolvane {

// The "Date" header value for a local time `local` that is `nOffsetSeconds` east of UTC:
// "Sun, 13 Dec 2026 14:40:48 +0800". Names are English whatever the locale.
std::string FormatMailDate(const std::tm& local, long nOffsetSeconds);

// True when an address can go into a command line or header unchanged (no CR, no LF).
bool IsSafeMailAddress(const std::string& strAddress);

// How the body travels: as plain ASCII, as 8-bit UTF-8 (the server offered 8BITMIME), or
// as UTF-8 in quoted-printable (a server that takes 7-bit text only).
enum class MailTransfer { Ascii, EightBit, QuotedPrintable };

// `text` as RFC 2047 encoded words ("=?UTF-8?B?...?="), each at most 75 characters and
// never splitting a UTF-8 sequence, joined by a folding line break; ASCII text unchanged.
std::string EncodeHeaderWords(const std::string& text);
// The body text in quoted-printable, lines at most 76 characters, CR LF line ends.
std::string EncodeQuotedPrintable(const std::string& text);

class CSMTPMessage {
public:
    CSMTPMessage();

    // Appends the entries of a list cut at "," and ";": "address" or "Name <address>".
    // Entries with an empty address are skipped. A "<" without a following ">", or an
    // address holding a line break, stops the parsing and fails with kMailErrInvalidData
    // (entries before it stay appended).
    bool AddRecipients(const std::string& strRecipients);

    // Stores the body with every line start "." doubled, so no line of it can end the
    // DATA section early. A line longer than kMaxBodyLine bytes, which mail servers may
    // refuse or cut, is folded: broken after its last blank within the limit, or at the
    // limit when it has none, with CR LF.
    void SetBody(const std::string& strBody);
    static constexpr size_t kMaxBodyLine = 998;

    // True when a subject, a name or the body holds a byte that is not ASCII.
    bool NeedsUtf8() const;
    // The body's transfer for a server that does (or does not) offer 8BITMIME.
    MailTransfer TransferFor(bool bServer8BitMime) const;

    // The header block, ending with the blank line, dated now / at `tNow`.
    std::string BuildHeader(MailTransfer transfer = MailTransfer::Ascii) const;
    std::string BuildHeader(std::time_t tNow, MailTransfer transfer = MailTransfer::Ascii) const;
    // The body as it goes after the header, dot-stuffed.
    std::string WireBody(MailTransfer transfer) const;

    int GetLastError() const { return m_nLastError; }

    CSMTPAddress m_From;
    std::vector<CSMTPAddress> m_lstTo;
    std::string m_strSubject;
    std::string m_strMailer;
    CSMTPAddress m_ReplyTo; // written only when its address is not empty
    std::string m_strBody;

private:
    std::string m_strText; // the body as given, for the quoted-printable form
    int m_nLastError = 0;
};

} // namespace tolvane
