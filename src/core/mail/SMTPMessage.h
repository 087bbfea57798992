#pragma once
// A plain-text mail: envelope addresses, header fields and a dot-stuffed body.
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

    // The header block, ending with the blank line, dated now / at `tNow`.
    std::string BuildHeader() const;
    std::string BuildHeader(std::time_t tNow) const;

    int GetLastError() const { return m_nLastError; }

    CSMTPAddress m_From;
    std::vector<CSMTPAddress> m_lstTo;
    std::string m_strSubject;
    std::string m_strMailer;
    CSMTPAddress m_ReplyTo; // written only when its address is not empty
    std::string m_strBody;

private:
    int m_nLastError = 0;
};

} // namespace tolvane
