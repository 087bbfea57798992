/*
 * Speaks SMTP over one CMailSocket. Connect reads the greeting and sends EHLO or HELO, SendMail
 * runs MAIL FROM, RCPT TO and DATA, and Disconnect sends QUIT; the greeting and each command's
 * reply are read whole, over several lines if need be, by ReadCommandResponse, which compares the
 * code. State carries between calls: m_strPending holds bytes received past one reply for the
 * next, while m_strLastResponse and the socket's last error describe the latest failure. The flags
 * m_bReached, m_bFailed, m_bClosedByPeer and m_bGreetingFailed steer Disconnect and
 * GetLastErrorText, and SendMail needs a successful Connect first.
 */
#include "mail/SMTPConnection.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstring>
#include <unistd.h>
#include <vector>

#include "mail/MailErrors.h"
#include "platform/Text.h"

namespace tolvane {

namespace {

// The decimal number in the first three characters, as far as they are digits.
int ReplyCode(std::string_view line) {
    // Stops at the first non-digit: "250-" gives 250, "25" gives 25, and a line without a leading
    // digit gives 0, which matches no expected code.
    int n = 0;
    for (size_t i = 0; i < 3 && i < line.size() && line[i] >= '0' && line[i] <= '9'; ++i)
        n = n * 10 + (line[i] - '0');
    return n;
}

} // namespace

std::string PrintableReply(std::string_view reply) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (size_t i = 0; i < reply.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(reply[i]);
        // A CR LF pair becomes one blank, so a reply of several lines reads as one; any other
        // control byte or byte from 0x7F up shows as \x and two upper-case hex digits, a tab as
        // "\x09".
        if (c == '\r' && i + 1 < reply.size() && reply[i + 1] == '\n') {
            out += ' ';
            ++i;
        } else if (c < 0x20 || c >= 0x7F) {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

CSMTPConnection::~CSMTPConnection() {
    // Only a live connection gets QUIT, so destroying an unused or already disconnected object
    // sends nothing.
    if (m_bConnected)
        Disconnect();
}

bool CSMTPConnection::Connect(const std::string& strHost, int nPort, bool bExtended) {
    if (m_bConnected)
        Disconnect();
    // A reused object starts clean, so leftover bytes, extensions and flags of an earlier
    // connection cannot leak into this one.
    m_strPending.clear();
    m_lstExtensions.clear();
    m_bGreetingFailed = false;
    m_bReached = m_bFailed = m_bClosedByPeer = false;
    if (!m_Socket.Create())
        return false;
    if (!m_Socket.Connect(strHost, nPort, m_nTimeout)) {
        m_Socket.Close();
        return false;
    }
    // m_bReached, set once TCP is up, lets GetLastErrorText tell a connect time-out from a reply
    // time-out.
    m_bReached = true;
    m_bConnected = true;

    bool bOk = ReadCommandResponse(220);
    m_bGreetingFailed = !bOk;
    if (bOk) {
        // The buffer is zeroed and one byte longer than the size passed, so the name stays
        // NUL-terminated even when gethostname truncates it.
        char szHost[101] = {};
        if (::gethostname(szHost, 100) != 0)
            std::strcpy(szHost, "localhost");
        // Without bExtended, HELO goes out directly and no extensions are learnt, so HasExtension
        // answers false for all of them.
        bool bHelo = !bExtended;
        if (bExtended) {
            bOk = SendText(std::string("EHLO ") + szHost + "\r\n") && ReadCommandResponse(250);
            if (bOk) {
                // Every line after the first names one extension: its first word.
                std::string_view text = m_strLastResponse;
                // The first line names the server and is skipped; for
                // "250-host\r\n250-8BITMIME\r\n250 SIZE 1000" the list becomes "8BITMIME" and
                // "SIZE", the last line ending at the text's end.
                for (size_t nEol; (nEol = text.find("\r\n")) != std::string_view::npos;) {
                    text.remove_prefix(nEol + 2);
                    std::string_view line = text.substr(0, text.find("\r\n"));
                    if (line.size() > 4) {
                        std::string_view keyword = line.substr(4);
                        m_lstExtensions.push_back(
                            ToUpperAscii(keyword.substr(0, keyword.find(' '))));
                    }
                }
            } else if (m_nLastCode >= 500 && m_nLastCode < 600 && !m_bClosedByPeer) {
                // HELO is tried only after a 5xx refusal on a connection still open; that refusal
                // is an expected answer, so m_bFailed is cleared and a later QUIT keeps its full
                // time-out.
                bHelo = true; // an older server: it knows HELO only
                m_bFailed = false;
            }
        }
        if (bHelo)
            bOk = SendText(std::string("HELO ") + szHost + "\r\n") && ReadCommandResponse(250);
    }
    if (!bOk) {
        // Keep the reason connecting failed, not the outcome of the QUIT that follows.
        int nError = GetLastError();
        std::string strResponse = m_strLastResponse;
        Disconnect();
        m_Socket.SetLastError(nError);
        m_strLastResponse = strResponse;
    }
    return bOk;
}

bool CSMTPConnection::HasExtension(const std::string& strKeyword) const {
    // Extensions are stored upper-case, so "8bitmime" finds "8BITMIME".
    for (const auto& e : m_lstExtensions)
        if (e == ToUpperAscii(strKeyword))
            return true;
    return false;
}

bool CSMTPConnection::SendMail(const CSMTPMessage& message) {
    if (!m_bConnected) {
        m_Socket.SetLastError(kMailErrNotConnected);
        return false;
    }
    // Every address is checked before any command goes out, so a refused address leaves the
    // session untouched.
    bool bSafe = IsSafeMailAddress(message.m_From.m_strAddress) &&
                 IsSafeMailAddress(message.m_ReplyTo.m_strAddress);
    for (const auto& to : message.m_lstTo)
        bSafe = bSafe && IsSafeMailAddress(to.m_strAddress);
    if (!bSafe) {
        m_Socket.SetLastError(kMailErrInvalidData);
        return false;
    }

    auto step = [this](const std::string& strText, int nExpected) {
        if (!SendText(strText))
            return false;
        if (ReadCommandResponse(nExpected))
            return true;
        // Only a wrong reply code becomes kMailErrBadCommand; time-outs, closes and socket errors
        // keep their own codes.
        if (GetLastError() == kMailErrWrongReply)
            m_Socket.SetLastError(kMailErrBadCommand);
        return false;
    };
    MailTransfer transfer = message.TransferFor(HasExtension("8BITMIME"));
    std::string strMailFrom = "MAIL FROM:<" + message.m_From.m_strAddress + ">";
    if (transfer == MailTransfer::EightBit)
        strMailFrom += " BODY=8BITMIME";
    if (!step(strMailFrom + "\r\n", 250))
        return false;
    // One refused recipient stops the whole mail before DATA.
    for (const auto& to : message.m_lstTo)
        if (!step("RCPT TO:<" + to.m_strAddress + ">\r\n", 250))
            return false;
    if (!step("DATA\r\n", 354))
        return false;
    // Header and body get no reply of their own; the server answers only after the end marker.
    if (!SendText(message.BuildHeader(transfer)) || !SendText(message.WireBody(transfer)))
        return false;
    // The marker puts the "." on a line of its own; its 250 means the server accepted the mail.
    return step("\r\n.\r\n", 250);
}

bool CSMTPConnection::Disconnect() {
    bool bOk = false;
    // After an earlier failure the QUIT wait is cut to kQuitWaitAfterFailureMs so a stuck server
    // cannot hold the caller for the whole time-out; the time-out is restored afterwards.
    if (m_bConnected && !m_bClosedByPeer) {
        int nTimeout = m_nTimeout;
        if (m_bFailed)
            m_nTimeout = std::min(m_nTimeout, kQuitWaitAfterFailureMs);
        bOk = SendText("QUIT\r\n") && ReadCommandResponse(221);
        m_nTimeout = nTimeout;
    }
    // A live connection that did not end with 221, including one the peer had closed, leaves
    // kMailErrBadCommand, so callers read any earlier reason first.
    if (m_bConnected && !bOk)
        m_Socket.SetLastError(kMailErrBadCommand);
    m_bConnected = false;
    m_Socket.Close();
    // Bytes left over from this server must not be read as the next connection's greeting.
    m_strPending.clear();
    return bOk;
}

std::string CSMTPConnection::GetLastErrorText() const {
    auto seconds = [this] {
        // 60000 gives "60 s", 1500 gives "1500 ms".
        return m_nTimeout % 1000 == 0 ? std::to_string(m_nTimeout / 1000) + " s"
                                      : std::to_string(m_nTimeout) + " ms";
    };
    auto soFar = [this](std::string text) {
        if (!m_strLastResponse.empty())
            text += "; received so far: " + PrintableReply(m_strLastResponse);
        return text;
    };
    // A reply that does not start with a three-digit code is no SMTP reply at all.
    auto isReply = [this] {
        return m_strLastResponse.size() >= 3 && std::isdigit((unsigned char)m_strLastResponse[0]) &&
               std::isdigit((unsigned char)m_strLastResponse[1]) &&
               std::isdigit((unsigned char)m_strLastResponse[2]);
    };
    switch (int nError = GetLastError()) {
    case kMailErrWrongReply:
    case kMailErrBadCommand:
        // A reply that was only CR LF leaves m_strLastResponse empty.
        if (m_strLastResponse.empty() && m_bGreetingFailed)
            return "the server's greeting was an empty line";
        if (m_strLastResponse.empty())
            return "the server did not acknowledge the command";
        if (!isReply())
            return std::string(m_bGreetingFailed ? "the server's greeting is no SMTP reply: "
                                                 : "the server's reply is no SMTP reply: ") +
                   PrintableReply(m_strLastResponse);
        return PrintableReply(m_strLastResponse);
    case kMailErrTimedOut:
        // ETIMEDOUT from CMailSocket::Connect and from a reply wait both land here; m_bReached
        // tells which.
        return m_bReached ? soFar("no complete answer from the server within " + seconds())
                          : "no connection to the server within " + seconds();
    case kMailErrClosed:
        return soFar("the server closed the connection");
    case kMailErrReplyTooLong:
        return "the server's reply went on past " + std::to_string(kMaxReplySize / 1024) +
               " KB without ending";
    case kMailErrInvalidArgument:
        return "the server's name cannot be resolved, or its port is not 1 to 65535";
    case kMailErrInvalidData:
        return "an address is malformed or holds a line break";
    case kMailErrNotConnected:
        return "not connected to the server";
    case ECONNREFUSED:
        return "the server refused the connection (nothing listens on its port)";
    case EPIPE:
        // EPIPE comes from a send after the server had closed, and reads like kMailErrClosed.
        return soFar("the server closed the connection");
    case ECANCELED:
        return "stopped by the user";
    default:
        return std::strerror(nError);
    }
}

bool CSMTPConnection::SendText(const std::string& strText) {
    if (m_Socket.Send(strText))
        return true;
    m_bFailed = true;
    // Either code means the server has gone, so Disconnect skips QUIT.
    if (GetLastError() == EPIPE || GetLastError() == ECONNRESET)
        m_bClosedByPeer = true;
    return false;
}

bool CSMTPConnection::ReadCommandResponse(int nExpectedCode) {
    using Clock = std::chrono::steady_clock;
    // Starts small and grows by 4096 bytes whenever a receive fills it, up to the cap.
    std::vector<char> buffer(std::max<size_t>(256, m_strPending.size() + 1));
    size_t nFilled = m_strPending.size();
    std::copy(m_strPending.begin(), m_strPending.end(), buffer.begin());
    m_strPending.clear();

    auto fail = [&](int nError) {
        // At most 512 bytes of what arrived are kept for the error text.
        m_strLastResponse.assign(buffer.data(), std::min<size_t>(nFilled, 512));
        if (nError)
            m_Socket.SetLastError(nError);
        m_bFailed = true;
        return false;
    };

    // Each byte is looked at once: the scan goes on from where the last one stopped (less
    // one byte, for a CR whose LF had not come yet).
    size_t nLineStart = 0; // start of the first line whose end has not been seen
    size_t nScanned = 0;
    const auto tStart = Clock::now(); // the time-out counts from here, not from the last byte
    for (;;) {
        std::string_view text(buffer.data(), nFilled);
        for (;;) {
            // Searching from one byte before the scanned end finds a CR LF whose CR came in the
            // previous receive.
            size_t nEol = text.find("\r\n", std::max(nLineStart, nScanned ? nScanned - 1 : 0));
            if (nEol == std::string_view::npos) {
                nScanned = nFilled;
                break;
            }
            // A line whose fourth character is "-" announces more lines; any other line ends
            // the reply, including a bare "250" without the blank after the code.
            if (nEol - nLineStart >= 4 && text[nLineStart + 3] == '-') {
                nLineStart = nScanned = nEol + 2;
                continue;
            }
            size_t nEnd = nEol + 2;
            // Bytes after the final CR LF belong to the next reply; m_strLastResponse holds every
            // line of this one without the last CR LF, e.g. "250-a\r\n250 b", while the code comes
            // from the final line alone.
            m_strPending.assign(text.substr(nEnd));
            m_strLastResponse.assign(text.substr(0, nEnd - 2));
            m_nLastCode = ReplyCode(text.substr(nLineStart));
            if (m_nLastCode == nExpectedCode)
                return true;
            m_Socket.SetLastError(kMailErrWrongReply);
            m_bFailed = true;
            return false;
        }
        // The buffer never grows past the cap, so no byte beyond kMaxReplySize is read before this
        // fails.
        if (nFilled >= kMaxReplySize)
            return fail(kMailErrReplyTooLong);

        auto nElapsed =
            std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - tStart).count();
        // The deadline covers the whole reply, so a server trickling one byte at a time still
        // times out.
        if (nElapsed > m_nTimeout)
            return fail(kMailErrTimedOut);
        // Waits of at most 250 ms re-check the deadline often; the +1 makes the last wait run just
        // past the deadline, so the next check fails instead of polling with zero wait.
        int nWait = static_cast<int>(std::min<long long>(250, m_nTimeout - nElapsed + 1));
        int nReadable = m_Socket.IsReadable(nWait);
        // fail(0) keeps the code IsReadable stored, such as ECANCELED.
        if (nReadable < 0)
            return fail(0);
        if (nReadable == 0)
            continue;

        // There is always at least one byte of room: the cap was checked above, and a full buffer
        // below the cap grows after each receive.
        size_t nRoom = std::min(buffer.size(), kMaxReplySize) - nFilled;
        long nGot = m_Socket.Receive(buffer.data() + nFilled, nRoom);
        if (nGot < 0)
            return fail(0);
        if (nGot == 0) { // the server hung up: no more of this reply will come
            m_bClosedByPeer = true;
            return fail(kMailErrClosed);
        }
        nFilled += static_cast<size_t>(nGot);
        if (nFilled == buffer.size() && buffer.size() < kMaxReplySize)
            buffer.resize(std::min(buffer.size() + 4096, kMaxReplySize));
    }
}

} // namespace tolvane
