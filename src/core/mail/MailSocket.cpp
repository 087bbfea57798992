/*
 * Wraps one IPv4 TCP descriptor for the SMTP client. Create opens it, Connect resolves the host
 * and waits for the handshake against a deadline, and then Send and Receive move bytes, with
 * IsReadable polled before each read. Every failure stores its code in m_nLastError rather than
 * throwing. An optional cancel token is checked between short waits so that a wait can end early,
 * and Close may be called any number of times, the destructor included.
 */
#include "mail/MailSocket.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "mail/MailErrors.h"

namespace tolvane {

namespace {
// Longest single poll, in milliseconds, while a wait can be cancelled: a cancel is noticed within
// about this long.
constexpr int kCancelSliceMs = 100;
}

CMailSocket::~CMailSocket() {
    Close();
}

bool CMailSocket::Create() {
    Close();
    // SOCK_CLOEXEC keeps the descriptor out of any program this process starts.
    m_nSocket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_nSocket < 0) {
        m_nLastError = errno;
        return false;
    }
    return true;
}

bool CMailSocket::Connect(const std::string& strHost, int nPort, int nTimeoutMs) {
    if (nPort < 1 || nPort > 65535) {
        m_nLastError = kMailErrInvalidArgument;
        return false;
    }
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(nPort));
    // inet_pton returns 1 only for a dotted IPv4 address; any other text goes to a name lookup.
    if (::inet_pton(AF_INET, strHost.c_str(), &addr.sin_addr) != 1) {
        addrinfo hints{};
        hints.ai_family = AF_INET;
        hints.ai_socktype = SOCK_STREAM;
        addrinfo* pResult = nullptr;
        if (strHost.empty() || ::getaddrinfo(strHost.c_str(), nullptr, &hints, &pResult) != 0 ||
            !pResult) {
            m_nLastError = kMailErrInvalidArgument;
            return false;
        }
        // Only the first address the lookup returns is tried; the result list is freed once that
        // address is copied.
        addr.sin_addr = reinterpret_cast<const sockaddr_in*>(pResult->ai_addr)->sin_addr;
        ::freeaddrinfo(pResult);
    }
    // Connect without blocking and wait for the handshake ourselves, up to the time-out.
    int nFlags = ::fcntl(m_nSocket, F_GETFL);
    ::fcntl(m_nSocket, F_SETFL, nFlags | O_NONBLOCK);
    int rc = ::connect(m_nSocket, reinterpret_cast<const sockaddr*>(&addr), sizeof addr);
    // EINPROGRESS is the normal answer of a non-blocking connect, and an interrupted connect goes
    // on in the background, so both wait below; any other error fails at once.
    if (rc < 0 && errno != EINPROGRESS && errno != EINTR) {
        m_nLastError = errno;
        return false;
    }
    // A connect that finished at once (rc 0) skips the wait.
    if (rc < 0) {
        using Clock = std::chrono::steady_clock;
        auto tEnd = Clock::now() + std::chrono::milliseconds(nTimeoutMs);
        for (;;) {
            auto nLeft =
                std::chrono::duration_cast<std::chrono::milliseconds>(tEnd - Clock::now()).count();
            // The deadline counts from before the first poll, so a time-out of 0 or less fails
            // with ETIMEDOUT before any wait.
            if (nLeft <= 0) {
                m_nLastError = ETIMEDOUT;
                return false;
            }
            if (m_pCancel && m_pCancel->IsCancelled()) {
                m_nLastError = ECANCELED;
                return false;
            }
            pollfd pfd{m_nSocket, POLLOUT, 0};
            // In short slices, so a cancel is seen soon.
            int n = ::poll(&pfd, 1, static_cast<int>(std::min<long long>(nLeft, kCancelSliceMs)));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                m_nLastError = errno;
                return false;
            }
            if (n > 0)
                break;
        }
        // A writable socket only says that the handshake ended; SO_ERROR tells whether it worked,
        // e.g. ECONNREFUSED when nothing listens on the port.
        int nError = 0;
        socklen_t nLen = sizeof nError;
        if (::getsockopt(m_nSocket, SOL_SOCKET, SO_ERROR, &nError, &nLen) != 0)
            nError = errno;
        if (nError != 0) {
            m_nLastError = nError;
            return false;
        }
    }
    ::fcntl(m_nSocket, F_SETFL, nFlags);
    return true;
}

bool CMailSocket::Send(std::string_view data) {
    // A stream socket may take less than asked for; a short write would cut the mail.
    while (!data.empty()) {
        // MSG_NOSIGNAL turns a write to a closed peer into an EPIPE error instead of a SIGPIPE
        // that would end the process.
        ssize_t n = ::send(m_nSocket, data.data(), data.size(), MSG_NOSIGNAL);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            m_nLastError = errno;
            return false;
        }
        data.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

long CMailSocket::Receive(char* pBuffer, size_t nSize) {
    for (;;) {
        // recv blocks while nothing has arrived, so callers ask IsReadable first.
        ssize_t n = ::recv(m_nSocket, pBuffer, nSize, 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            m_nLastError = errno;
        return static_cast<long>(n);
    }
}

int CMailSocket::IsReadable(int nWaitMs) {
    if (m_pCancel && m_pCancel->IsCancelled()) {
        m_nLastError = ECANCELED;
        return -1;
    }
    pollfd pfd{m_nSocket, POLLIN, 0};
    // With a cancel token the wait is cut to a slice, so 0 can come back before nWaitMs have
    // passed; callers loop and check their own deadline.
    int rc = ::poll(&pfd, 1, m_pCancel ? std::min(nWaitMs, kCancelSliceMs) : nWaitMs);
    if (rc < 0) {
        // An interrupted poll reads as "not yet", and the caller polls again.
        if (errno == EINTR)
            return 0;
        m_nLastError = errno;
        return -1;
    }
    if (rc == 0)
        return 0;
    if (pfd.revents & POLLNVAL) {
        m_nLastError = EBADF;
        return -1;
    }
    return 1; // POLLIN, POLLHUP and POLLERR all make the next recv answer at once
}

void CMailSocket::Close() {
    if (m_nSocket >= 0) {
        ::close(m_nSocket);
        // -1 marks the socket closed, so a second Close or the destructor does not close a
        // descriptor number that may by then belong to another file.
        m_nSocket = -1;
    }
}

} // namespace tolvane
