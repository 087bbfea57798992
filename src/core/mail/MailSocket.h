#pragma once
// One IPv4 TCP stream socket for the SMTP client. Every failing call leaves its code in
// GetLastError() (an errno value, or one of MailErrors.h).
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/Progress.h"

namespace tolvane {

class CMailSocket {
public:
    CMailSocket() = default;
    ~CMailSocket();
    CMailSocket(const CMailSocket&) = delete;
    CMailSocket& operator=(const CMailSocket&) = delete;

    // A fresh IPv4 stream socket (an open one is closed first).
    bool Create();
    // `strHost` is taken as a dotted IPv4 address, or else resolved by name (first IPv4
    // address); a failed lookup or a port outside 1-65535 is kMailErrInvalidArgument. A
    // connection not made within `nTimeoutMs` milliseconds fails with ETIMEDOUT (a server
    // that never answers the handshake would otherwise hold the caller for minutes).
    bool Connect(const std::string& strHost, int nPort, int nTimeoutMs = 60000);
    // Sends the whole buffer, however many calls that takes; fails only on a socket error.
    bool Send(std::string_view data);
    // At most `nSize` bytes: the count received, 0 when the peer has closed, -1 on an error.
    long Receive(char* pBuffer, size_t nSize);
    // Waits up to `nWaitMs` milliseconds: 1 readable (data or end of stream), 0 not yet,
    // -1 when the poll itself failed.
    int IsReadable(int nWaitMs);
    // Closes the socket when open; the last error is kept.
    void Close();

    // Waits (the handshake, a reply) then end early when `cancel` is set, failing with
    // ECANCELED: a user who gives up is not held until the server answers or times out.
    void SetCancel(const CancelToken* cancel) { m_pCancel = cancel; }

    bool IsOpen() const { return m_nSocket >= 0; }
    int GetLastError() const { return m_nLastError; }
    void SetLastError(int nError) { m_nLastError = nError; }

private:
    int m_nSocket = -1;
    int m_nLastError = 0;
    const CancelToken* m_pCancel = nullptr;
};

} // namespace tolvane
