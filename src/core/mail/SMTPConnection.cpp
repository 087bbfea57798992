#include "mail/SMTPConnection.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <unistd.h>
#include <vector>

#include "mail/MailErrors.h"

namespace tolvane {

namespace {

// End of a complete reply in `text` (just past its last line's "\r\n"), or npos. Lines whose
// fourth character is "-" announce more lines; any other line ends the reply, including a
// bare "250" without the blank after the code.
size_t FindReplyEnd(std::string_view text, size_t& nLastLine) {
    size_t nStart = 0;
    for (;;) {
        size_t nEol = text.find("\r\n", nStart);
        if (nEol == std::string_view::npos)
            return std::string_view::npos;
        if (!(nEol - nStart >= 4 && text[nStart + 3] == '-')) {
            nLastLine = nStart;
            return nEol + 2;
        }
        nStart = nEol + 2;
    }
}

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
    if (!m_Socket.Create())
        return false;
    if (!m_Socket.Connect(strHost, nPort)) {
        m_Socket.Close();
        return false;
    }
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
    if (m_bConnected) {
        bOk = SendText("QUIT\r\n") && ReadCommandResponse(221);
        if (!bOk)
            m_Socket.SetLastError(kMailErrBadCommand);
    }
    m_bConnected = false;
    m_Socket.Close();
    m_strPending.clear();
    return bOk;
}

bool CSMTPConnection::SendText(const std::string& strText) {
    return m_Socket.Send(strText);
}

bool CSMTPConnection::ReadCommandResponse(int nExpectedCode) {
    using Clock = std::chrono::steady_clock;
    // Starts small and grows by 4096 bytes whenever a receive fills it.
    std::vector<char> buffer(std::max<size_t>(256, m_strPending.size() + 1));
    size_t nFilled = m_strPending.size();
    std::copy(m_strPending.begin(), m_strPending.end(), buffer.begin());
    m_strPending.clear();

    auto fail = [&](int nError) {
        m_strLastResponse.assign(buffer.data(), nFilled);
        if (nError)
            m_Socket.SetLastError(nError);
        return false;
    };

    auto tLast = Clock::now();
    for (;;) {
        std::string_view text(buffer.data(), nFilled);
        size_t nLastLine = 0;
        size_t nEnd = FindReplyEnd(text, nLastLine);
        if (nEnd != std::string_view::npos) {
            m_strPending.assign(text.substr(nEnd));
            m_strLastResponse.assign(text.substr(0, nEnd - 2));
            m_nLastCode = ReplyCode(text.substr(nLastLine));
            if (m_nLastCode == nExpectedCode)
                return true;
            m_Socket.SetLastError(kMailErrWrongReply);
            return false;
        }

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

        long nGot = m_Socket.Receive(buffer.data() + nFilled, buffer.size() - nFilled);
        if (nGot < 0)
            return fail(0);
        if (nGot == 0) // the server hung up: no more of this reply will come
            return fail(kMailErrClosed);
        nFilled += static_cast<size_t>(nGot);
        tLast = Clock::now();
        if (nFilled == buffer.size())
            buffer.resize(buffer.size() + 4096);
    }
}

} // namespace tolvane
