#include "mail/SMTPConnection.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <unistd.h>
#include <vector>

#include "mail/MailErrors.h"

namespace tolvane {

namespace {

// The decimal number in the first three characters, as far as they are digits.
int ReplyCode(std::string_view line) {
    int n = 0;
    for (size_t i = 0; i < 3 && i < line.size() && line[i] >= '0' && line[i] <= '9'; ++i)
        n = n * 10 + (line[i] - '0');
    return n;
}

} // namespace

CSMTPConnection::~CSMTPConnection() {
    if (m_bConnected)
        Disconnect();
}

bool CSMTPConnection::Connect(const std::string& strHost, int nPort) {
    if (m_bConnected)
        Disconnect();
    m_strPending.clear();
    m_bReached = m_bFailed = m_bClosedByPeer = false;
    if (!m_Socket.Create())
        return false;
    if (!m_Socket.Connect(strHost, nPort, m_nTimeout)) {
        m_Socket.Close();
        return false;
    }
    m_bReached = true;
    m_bConnected = true;

    bool bOk = ReadCommandResponse(220);
    if (bOk) {
        char szHost[101] = {};
        if (::gethostname(szHost, 100) != 0)
            std::strcpy(szHost, "localhost");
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

bool CSMTPConnection::SendMail(const CSMTPMessage& message) {
    if (!m_bConnected) {
        m_Socket.SetLastError(kMailErrNotConnected);
        return false;
    }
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
        if (GetLastError() == kMailErrWrongReply)
            m_Socket.SetLastError(kMailErrBadCommand);
        return false;
    };
    if (!step("MAIL FROM:<" + message.m_From.m_strAddress + ">\r\n", 250))
        return false;
    for (const auto& to : message.m_lstTo)
        if (!step("RCPT TO:<" + to.m_strAddress + ">\r\n", 250))
            return false;
    if (!step("DATA\r\n", 354))
        return false;
    if (!SendText(message.BuildHeader()) || !SendText(message.m_strBody))
        return false;
    return step("\r\n.\r\n", 250);
}

bool CSMTPConnection::Disconnect() {
    bool bOk = false;
    if (m_bConnected && !m_bClosedByPeer) {
        int nTimeout = m_nTimeout;
        if (m_bFailed)
            m_nTimeout = std::min(m_nTimeout, kQuitWaitAfterFailureMs);
        bOk = SendText("QUIT\r\n") && ReadCommandResponse(221);
        m_nTimeout = nTimeout;
    }
    if (m_bConnected && !bOk)
        m_Socket.SetLastError(kMailErrBadCommand);
    m_bConnected = false;
    m_Socket.Close();
    m_strPending.clear();
    return bOk;
}

std::string CSMTPConnection::GetLastErrorText() const {
    auto seconds = [this] {
        return m_nTimeout % 1000 == 0 ? std::to_string(m_nTimeout / 1000) + " s"
                                      : std::to_string(m_nTimeout) + " ms";
    };
    auto soFar = [this](std::string text) {
        if (!m_strLastResponse.empty())
            text += "; received so far: " + m_strLastResponse;
        return text;
    };
    switch (int nError = GetLastError()) {
    case kMailErrWrongReply:
    case kMailErrBadCommand:
        return m_strLastResponse.empty() ? "the server did not acknowledge the command"
                                         : m_strLastResponse;
    case kMailErrTimedOut:
        return m_bReached ? soFar("no answer from the server within " + seconds())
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
    auto tLast = Clock::now();
    for (;;) {
        std::string_view text(buffer.data(), nFilled);
        for (;;) {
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
            m_strPending.assign(text.substr(nEnd));
            m_strLastResponse.assign(text.substr(0, nEnd - 2));
            m_nLastCode = ReplyCode(text.substr(nLineStart));
            if (m_nLastCode == nExpectedCode)
                return true;
            m_Socket.SetLastError(kMailErrWrongReply);
            m_bFailed = true;
            return false;
        }
        if (nFilled >= kMaxReplySize)
            return fail(kMailErrReplyTooLong);

        auto nElapsed =
            std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - tLast).count();
        if (nElapsed > m_nTimeout)
            return fail(kMailErrTimedOut);
        int nWait = static_cast<int>(std::min<long long>(250, m_nTimeout - nElapsed + 1));
        int nReadable = m_Socket.IsReadable(nWait);
        if (nReadable < 0)
            return fail(0);
        if (nReadable == 0)
            continue;

        size_t nRoom = std::min(buffer.size(), kMaxReplySize) - nFilled;
        long nGot = m_Socket.Receive(buffer.data() + nFilled, nRoom);
        if (nGot < 0)
            return fail(0);
        if (nGot == 0) { // the server hung up: no more of this reply will come
            m_bClosedByPeer = true;
            return fail(kMailErrClosed);
        }
        nFilled += static_cast<size_t>(nGot);
        tLast = Clock::now();
        if (nFilled == buffer.size() && buffer.size() < kMaxReplySize)
            buffer.resize(std::min(buffer.size() + 4096, kMaxReplySize));
    }
}

} // namespace tolvane
