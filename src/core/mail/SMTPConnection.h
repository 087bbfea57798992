#pragma once
// A small SMTP client: HELO, one mail per MAIL FROM / RCPT TO / DATA round, QUIT.
// No authentication. The only extension used is 8BITMIME, asked for with EHLO when a mail
// carries text that is not ASCII. Each command waits for its whole reply (all lines of a
// multi-line reply) before the next one goes out.
#include <string>
#include <string_view>
#include <vector>

#include "mail/MailSocket.h"
#include "mail/SMTPMessage.h"

namespace tolvane {

// A server's reply as it may be shown on a terminal or in a window: the line breaks between
// the lines of a multi-line reply become " ", every other byte outside printable ASCII
// becomes "\xNN".
std::string PrintableReply(std::string_view reply);

class CSMTPConnection {
public:
    CSMTPConnection() = default;
    // Still connected: QUIT is sent and the socket closed.
    ~CSMTPConnection();
    CSMTPConnection(const CSMTPConnection&) = delete;
    CSMTPConnection& operator=(const CSMTPConnection&) = delete;

    // Connects, reads the 220 greeting and sends HELO with the local host name (250). On any
    // failure the connection is closed again and GetLastError() tells why. `bExtended`
    // greets with EHLO instead, to learn the server's extensions; a server that refuses
    // EHLO is greeted with HELO and counts as offering none.
    bool Connect(const std::string& strHost, int nPort = 25, bool bExtended = false);
    // True when the server named the extension (as "8BITMIME") in its EHLO reply.
    bool HasExtension(const std::string& strKeyword) const;
    // MAIL FROM, RCPT TO for each recipient, DATA, header and body; each reply must carry
    // the expected code. False on the first failure; the connection stays open. A mail that
    // is not ASCII goes as 8-bit text when the server offers 8BITMIME, else quoted-printable.
    bool SendMail(const CSMTPMessage& message);
    // QUIT when connected; true when the server acknowledged it. The socket is closed in
    // every case. After a failed exchange the server may be gone or silent: QUIT is not sent
    // to a server that closed the connection, and its answer is awaited for at most
    // kQuitWaitAfterFailureMs rather than a whole time-out again.
    bool Disconnect();
    static constexpr int kQuitWaitAfterFailureMs = 1000;

    bool IsConnected() const { return m_bConnected; }
    // The last reply (all its lines, without the final line end), or whatever had arrived
    // when reading failed. Raw bytes: show it through PrintableReply.
    const std::string& GetLastCommandResponse() const { return m_strLastResponse; }
    int GetLastReplyCode() const { return m_nLastCode; }
    int GetLastError() const { return m_Socket.GetLastError(); }
    // The last failure in words, for the user: the server's reply when it refused, or what
    // happened on the connection ("no answer from the server within 60 s").
    std::string GetLastErrorText() const;

    // Set from another thread, ends the connecting or the wait for a reply (see
    // CMailSocket::SetCancel); the connection then counts as failed.
    void SetCancel(const CancelToken* cancel) { m_Socket.SetCancel(cancel); }

    // Milliseconds a whole reply may take, from the command to its last line, before reading
    // fails (a server trickling a byte at a time cannot stretch it).
    int GetTimeout() const { return m_nTimeout; }
    void SetTimeout(int nTimeout) { m_nTimeout = nTimeout; }

protected:
    bool SendText(const std::string& strText);
    bool ReadCommandResponse(int nExpectedCode);

private:
    CMailSocket m_Socket;
    bool m_bConnected = false;
    int m_nTimeout = 60000;
    int m_nLastCode = 0;
    std::string m_strLastResponse;
    std::string m_strPending; // bytes received after the end of the last reply
    std::vector<std::string> m_lstExtensions; // EHLO keywords, upper case
    bool m_bGreetingFailed = false;           // the server's first words were not a 220 greeting
    bool m_bReached = false;  // the TCP connection was made
    bool m_bFailed = false;   // an exchange failed since Connect
    bool m_bClosedByPeer = false;
};

} // namespace tolvane
