#include "mail/SMTPMessage.h"

#include <cstdio>
#include <cstdlib>

#include "mail/MailErrors.h"
#include "platform/Text.h"

namespace tolvane {

namespace {

// A line break inside a header value would start a header of the sender's choosing.
std::string HeaderValue(std::string s) {
    for (char& c : s)
        if (c == '\r' || c == '\n')
            c = ' ';
    return s;
}

// The name is cleaned before it is formatted, so the quoting sees what goes out.
std::string HeaderAddress(const CSMTPAddress& a) {
    return CSMTPAddress(HeaderValue(a.m_strAddress), HeaderValue(a.m_strFriendlyName))
        .FormatAddress();
}

} // namespace

std::string FormatMailDate(const std::tm& local, long nOffsetSeconds) {
    // Own name tables rather than strftime: mail dates are English in every locale, and
    // switching the process locale would disturb other threads.
    static const char* const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    long nMinutes = nOffsetSeconds / 60;
    char cSign = nMinutes < 0 ? '-' : '+';
    nMinutes = std::labs(nMinutes);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%s, %02d %s %04d %02d:%02d:%02d %c%02ld%02ld",
                  kDays[((local.tm_wday % 7) + 7) % 7], local.tm_mday,
                  kMonths[((local.tm_mon % 12) + 12) % 12], local.tm_year + 1900, local.tm_hour,
                  local.tm_min, local.tm_sec, cSign, nMinutes / 60, nMinutes % 60);
    return buf;
}

bool IsSafeMailAddress(const std::string& strAddress) {
    return strAddress.find_first_of("\r\n") == std::string::npos;
}

CSMTPMessage::CSMTPMessage() : m_strMailer("CSMTPConnection v2.00") {}

bool CSMTPMessage::AddRecipients(const std::string& strRecipients) {
    size_t nStart = 0;
    while (nStart <= strRecipients.size()) {
        size_t nEnd = strRecipients.find_first_of(",;", nStart);
        if (nEnd == std::string::npos)
            nEnd = strRecipients.size();
        std::string_view piece = std::string_view(strRecipients).substr(nStart, nEnd - nStart);
        nStart = nEnd + 1;

        CSMTPAddress a;
        size_t nOpen = piece.find('<');
        if (nOpen != std::string_view::npos) {
            size_t nClose = piece.find('>');
            if (nClose == std::string_view::npos || nClose < nOpen) {
                m_nLastError = kMailErrInvalidData;
                return false;
            }
            a.m_strFriendlyName = Trim(piece.substr(0, nOpen));
            a.m_strAddress = Trim(piece.substr(nOpen + 1, nClose - nOpen - 1));
        } else {
            a.m_strAddress = Trim(piece);
        }
        if (a.m_strAddress.empty())
            continue;
        if (!IsSafeMailAddress(a.m_strAddress)) {
            m_nLastError = kMailErrInvalidData;
            return false;
        }
        m_lstTo.push_back(std::move(a));
    }
    return true;
}

namespace {

// Every line of the text at most `nMax` bytes long (line ends not counted).
std::string FoldLongLines(const std::string& text, size_t nMax) {
    std::string out;
    out.reserve(text.size() + text.size() / nMax * 2);
    size_t nStart = 0;
    while (nStart < text.size()) {
        size_t nEol = text.find('\n', nStart);
        size_t nEnd = nEol == std::string::npos ? text.size() : nEol;
        size_t nLineEnd = nEnd > nStart && text[nEnd - 1] == '\r' ? nEnd - 1 : nEnd;
        while (nLineEnd - nStart > nMax) {
            size_t nBreak = text.rfind(' ', nStart + nMax - 1);
            nBreak = nBreak != std::string::npos && nBreak > nStart ? nBreak + 1 : nStart + nMax;
            out.append(text, nStart, nBreak - nStart);
            out += "\r\n";
            nStart = nBreak;
        }
        out.append(text, nStart, (nEol == std::string::npos ? nEnd : nEol + 1) - nStart);
        nStart = nEol == std::string::npos ? text.size() : nEol + 1;
    }
    return out;
}

} // namespace

void CSMTPMessage::SetBody(const std::string& strBodyIn) {
    // Folding comes first: a folded piece that begins with "." is stuffed like any line.
    std::string strBody = FoldLongLines(strBodyIn, kMaxBodyLine);
    // The body follows the header's blank line, so its very first character also starts a
    // line on the wire and is stuffed like any other line start.
    m_strBody.clear();
    m_strBody.reserve(strBody.size() + 16);
    for (size_t i = 0; i < strBody.size(); ++i) {
        m_strBody += strBody[i];
        if (strBody[i] == '.' && (i == 0 || strBody[i - 1] == '\n'))
            m_strBody += '.';
    }
}

std::string CSMTPMessage::BuildHeader() const {
    return BuildHeader(std::time(nullptr));
}

std::string CSMTPMessage::BuildHeader(std::time_t tNow) const {
    std::tm local{};
    ::localtime_r(&tNow, &local);
    std::string strTo;
    for (size_t i = 0; i < m_lstTo.size(); ++i) {
        if (i)
            strTo += ",";
        strTo += HeaderAddress(m_lstTo[i]);
    }
    std::string h = "From: " + HeaderAddress(m_From) + "\r\n";
    h += "To: " + strTo + "\r\n";
    h += "Subject: " + HeaderValue(m_strSubject) + "\r\n";
    h += "Date: " + FormatMailDate(local, local.tm_gmtoff) + "\r\n";
    h += "X-Mailer: " + HeaderValue(m_strMailer) + "\r\n";
    if (!m_ReplyTo.m_strAddress.empty())
        h += "Reply-To: " + HeaderAddress(m_ReplyTo) + "\r\n";
    h += "MIME-Version: 1.0\r\nContent-type: text/plain; charset=US-ASCII\r\n\r\n";
    return h;
}

} // namespace tolvane
