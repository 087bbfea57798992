#include "mail/SMTPMessage.h"

#include <algorithm>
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

bool IsAscii(std::string_view s) {
    for (unsigned char c : s)
        if (c >= 0x80)
            return false;
    return true;
}

// The name is cleaned before it is formatted, so the quoting sees what goes out. A name
// that is not ASCII goes as encoded words, which may not stand inside quotes.
std::string HeaderAddress(const CSMTPAddress& a) {
    std::string strName = HeaderValue(a.m_strFriendlyName);
    if (!strName.empty() && !IsAscii(strName))
        return EncodeHeaderWords(strName) + " <" + HeaderValue(a.m_strAddress) + ">";
    return CSMTPAddress(HeaderValue(a.m_strAddress), strName).FormatAddress();
}

std::string Base64(std::string_view bytes) {
    static const char kDigits[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < bytes.size(); i += 3) {
        unsigned n = static_cast<unsigned char>(bytes[i]) << 16;
        if (i + 1 < bytes.size())
            n |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size())
            n |= static_cast<unsigned char>(bytes[i + 2]);
        out += kDigits[(n >> 18) & 63];
        out += kDigits[(n >> 12) & 63];
        out += i + 1 < bytes.size() ? kDigits[(n >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? kDigits[n & 63] : '=';
    }
    return out;
}

// Dot-stuffing: every "." that starts a line is doubled, the very first character included
// (it follows the header's blank line).
std::string DotStuff(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 16);
    for (size_t i = 0; i < text.size(); ++i) {
        out += text[i];
        if (text[i] == '.' && (i == 0 || text[i - 1] == '\n'))
            out += '.';
    }
    return out;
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
    m_strText = strBodyIn;
    // Folding comes first: a folded piece that begins with "." is stuffed like any line.
    m_strBody = DotStuff(FoldLongLines(strBodyIn, kMaxBodyLine));
}

bool CSMTPMessage::NeedsUtf8() const {
    bool bAscii = IsAscii(m_strSubject) && IsAscii(m_From.m_strFriendlyName) &&
                  IsAscii(m_ReplyTo.m_strFriendlyName) && IsAscii(m_strText);
    for (const auto& to : m_lstTo)
        bAscii = bAscii && IsAscii(to.m_strFriendlyName);
    return !bAscii;
}

MailTransfer CSMTPMessage::TransferFor(bool bServer8BitMime) const {
    if (IsAscii(m_strText))
        return MailTransfer::Ascii;
    return bServer8BitMime ? MailTransfer::EightBit : MailTransfer::QuotedPrintable;
}

std::string CSMTPMessage::WireBody(MailTransfer transfer) const {
    if (transfer == MailTransfer::QuotedPrintable)
        return DotStuff(EncodeQuotedPrintable(m_strText));
    return m_strBody;
}

std::string EncodeHeaderWords(const std::string& text) {
    if (IsAscii(text))
        return text;
    // 45 bytes make 60 Base64 characters: with "=?UTF-8?B?" and "?=" a word of 72.
    constexpr size_t kMaxChunk = 45;
    std::string out;
    size_t i = 0;
    while (i < text.size()) {
        size_t n = std::min(kMaxChunk, text.size() - i);
        // Back off to the start of a UTF-8 sequence (a byte that is no continuation byte).
        while (i + n < text.size() && n > 1 &&
               (static_cast<unsigned char>(text[i + n]) & 0xC0) == 0x80)
            --n;
        if (!out.empty())
            out += "\r\n ";
        out += "=?UTF-8?B?" + Base64(std::string_view(text).substr(i, n)) + "?=";
        i += n;
    }
    return out;
}

std::string EncodeQuotedPrintable(const std::string& text) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    size_t nColumn = 0;
    auto put = [&](const std::string& piece) {
        // A soft line break keeps every line at 76 characters, the "=" included.
        if (nColumn + piece.size() > 75) {
            out += "=\r\n";
            nColumn = 0;
        }
        out += piece;
        nColumn += piece.size();
    };
    for (size_t i = 0; i < text.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            continue; // the LF ends the line
        if (c == '\n') {
            out += "\r\n";
            nColumn = 0;
            continue;
        }
        bool bLineEnd = i + 1 == text.size() || text[i + 1] == '\n' ||
                        (text[i + 1] == '\r' && i + 2 < text.size() && text[i + 2] == '\n');
        // Blanks at a line end would be lost on the way; "=" starts an escape.
        bool bPlain = (c >= 33 && c <= 126 && c != '=') || ((c == ' ' || c == '\t') && !bLineEnd);
        if (bPlain)
            put(std::string(1, static_cast<char>(c)));
        else
            put(std::string{'=', kHex[c >> 4], kHex[c & 15]});
    }
    return out;
}

std::string CSMTPMessage::BuildHeader(MailTransfer transfer) const {
    return BuildHeader(std::time(nullptr), transfer);
}

std::string CSMTPMessage::BuildHeader(std::time_t tNow, MailTransfer transfer) const {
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
    h += "Subject: " + EncodeHeaderWords(HeaderValue(m_strSubject)) + "\r\n";
    h += "Date: " + FormatMailDate(local, local.tm_gmtoff) + "\r\n";
    h += "X-Mailer: " + HeaderValue(m_strMailer) + "\r\n";
    if (!m_ReplyTo.m_strAddress.empty())
        h += "Reply-To: " + HeaderAddress(m_ReplyTo) + "\r\n";
    h += "MIME-Version: 1.0\r\n";
    if (transfer == MailTransfer::Ascii)
        h += "Content-type: text/plain; charset=US-ASCII\r\n\r\n";
    else
        h += std::string("Content-type: text/plain; charset=UTF-8\r\nContent-Transfer-Encoding: ") +
             (transfer == MailTransfer::EightBit ? "8bit" : "quoted-printable") + "\r\n\r\n";
    return h;
}

} // namespace tolvane
