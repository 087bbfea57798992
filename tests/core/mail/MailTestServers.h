#pragma once
// Mail servers for the tests, all on 127.0.0.1:
// - CSmtpSink: a real SMTP server (aiosmtpd, run by the system's Python) that writes every
//   mail it accepts to a file: "MAIL FROM:..." and "RCPT TO:..." lines, a blank line, then
//   the mail text as received (dot-stuffing undone).
// - CScriptedServer: one connection played from a script, for replies a real server
//   rarely sends; it records what the client sent.
#include <arpa/inet.h>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <stdexcept>
#include <string>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "TestSupport.h"

namespace tolvane::test {

inline constexpr const char* kSmtpSinkScript = R"PY(
import asyncio, os, sys
from aiosmtpd.smtp import SMTP

folder = sys.argv[1]
helo_only = len(sys.argv) > 2 and sys.argv[2] == 'helo-only'

class HeloOnly(SMTP):
    # An older server: no EHLO, so no 8BITMIME either.
    async def smtp_EHLO(self, arg):
        await self.push('502 5.5.1 EHLO not implemented')

class Handler:
    def __init__(self):
        self.count = 0

    async def handle_DATA(self, server, session, envelope):
        self.count += 1
        head = [' '.join(['MAIL FROM:' + envelope.mail_from] + envelope.mail_options)]
        head += ['RCPT TO:' + r for r in envelope.rcpt_tos]
        tmp = os.path.join(folder, 'partial')
        with open(tmp, 'wb') as f:
            f.write(('\n'.join(head) + '\n\n').encode('latin-1'))
            f.write(envelope.original_content)
        os.rename(tmp, os.path.join(folder, 'mail%d.eml' % self.count))
        return '250 OK'

async def main():
    handler = Handler()
    loop = asyncio.get_running_loop()
    kind = HeloOnly if helo_only else SMTP
    server = await loop.create_server(lambda: kind(handler, hostname='sink.test'),
                                      '127.0.0.1', 0)
    port = server.sockets[0].getsockname()[1]
    with open(os.path.join(folder, 'port.tmp'), 'w') as f:
        f.write(str(port))
    os.rename(os.path.join(folder, 'port.tmp'), os.path.join(folder, 'port'))
    async with server:
        await server.serve_forever()

asyncio.run(main())
)PY";

class CSmtpSink {
public:
    // `bHeloOnly`: the server refuses EHLO, as old servers do, and so offers no 8BITMIME.
    explicit CSmtpSink(bool bHeloOnly = false) {
        WriteFile(m_dir / "sink.py", kSmtpSinkScript);
        std::filesystem::create_directories(m_dir / "mail");
        std::string strScript = m_dir / "sink.py", strMail = m_dir / "mail",
                    strLog = m_dir / "sink.log";
        m_pid = ::fork();
        if (m_pid == 0) {
            int fd = ::open(strLog.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (fd >= 0) {
                ::dup2(fd, 1);
                ::dup2(fd, 2);
            }
            // The system's Python carries the aiosmtpd package, whatever python3 PATH finds.
            ::execl("/usr/bin/python3", "python3", strScript.c_str(), strMail.c_str(),
                    bHeloOnly ? "helo-only" : "ehlo", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        std::string strPortFile = m_dir / "mail/port";
        for (int i = 0; i < 1000 && !std::filesystem::exists(strPortFile); ++i) {
            int status = 0;
            if (::waitpid(m_pid, &status, WNOHANG) == m_pid) {
                m_pid = -1;
                throw std::runtime_error("the SMTP sink did not start: " +
                                         ReadFile(m_dir / "sink.log"));
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        m_nPort = std::stoi(ReadFile(strPortFile));
    }
    ~CSmtpSink() {
        if (m_pid > 0) {
            ::kill(m_pid, SIGTERM);
            ::waitpid(m_pid, nullptr, 0);
        }
    }
    CSmtpSink(const CSmtpSink&) = delete;
    CSmtpSink& operator=(const CSmtpSink&) = delete;

    int Port() const { return m_nPort; }
    // The accepted mails, in the order they came.
    std::vector<std::string> Mails() const {
        std::vector<std::string> v;
        for (int i = 1; std::filesystem::exists(MailPath(i)); ++i)
            v.push_back(ReadFile(MailPath(i)));
        return v;
    }

private:
    std::string MailPath(int n) const { return m_dir / ("mail/mail" + std::to_string(n) + ".eml"); }

    TempDir m_dir;
    pid_t m_pid = -1;
    int m_nPort = 0;
};

// A mail as Python's email package reads it: subject, display names of From and Reply-To,
// the body with its line ends as LF, the transfer encoding and the charset, one per entry.
// `strMail` is what CSmtpSink wrote (envelope lines, a blank line, the mail).
inline std::vector<std::string> ParseMailWithPython(const std::string& strMail) {
    static const char* const kScript = R"PY(
import email, email.policy, sys
data = sys.stdin.buffer.read()
msg = email.message_from_bytes(data[data.index(b'\n\n') + 2:], policy=email.policy.default)
parts = [str(msg['Subject']), msg['From'].addresses[0].display_name,
         msg['Reply-To'].addresses[0].display_name,
         msg.get_content().replace('\r\n', '\n'),
         str(msg.get('Content-Transfer-Encoding', '')), msg.get_content_charset()]
sys.stdout.buffer.write('\0'.join(parts).encode('utf-8'))
)PY";
    RunResult r = Run({"/usr/bin/python3", "-c", kScript}, strMail);
    if (r.exitCode != 0)
        throw std::runtime_error("the mail does not parse: " + r.err);
    std::vector<std::string> parts;
    size_t nStart = 0;
    for (size_t nEnd; (nEnd = r.out.find('\0', nStart)) != std::string::npos; nStart = nEnd + 1)
        parts.push_back(r.out.substr(nStart, nEnd - nStart));
    parts.push_back(r.out.substr(nStart));
    return parts;
}

// One step of a scripted conversation.
struct ServerStep {
    enum Kind { Say, ReadLine, ReadData, Hangup, Pause } m_nKind;
    std::string m_strText;
};
inline ServerStep Say(std::string s) {
    return {ServerStep::Say, std::move(s)};
}
inline ServerStep ReadLine() {
    return {ServerStep::ReadLine, {}};
}
inline ServerStep ReadData() {
    return {ServerStep::ReadData, {}};
}
inline ServerStep Hangup() {
    return {ServerStep::Hangup, {}};
}
// Waits `nMs` milliseconds before the next step.
inline ServerStep Pause(int nMs) {
    return {ServerStep::Pause, std::to_string(nMs)};
}

// Accepts one connection and plays the steps: each Say is sent as its own packet (with a
// pause before the next step, so the client sees the pieces apart), each ReadLine records
// one line the client sent (without its CR LF), ReadData records a DATA section up to its
// final "\r\n.\r\n", Hangup closes the connection at once. After the last step every further line
// is recorded until the client closes the connection. Replies a script leaves out are silence.
// A socket listening on an ephemeral loopback port (its address in `addr`).
inline int ListenOnLoopback(int backlog, sockaddr_in& addr) {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    addr = sockaddr_in{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&addr), len) != 0 ||
        ::listen(fd, backlog) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
        throw std::runtime_error("cannot listen on 127.0.0.1");
    return fd;
}

class CScriptedServer {
public:
    explicit CScriptedServer(std::vector<ServerStep> steps) : m_steps(std::move(steps)) {
        sockaddr_in addr{};
        m_nListen = ListenOnLoopback(1, addr);
        m_nPort = ntohs(addr.sin_port);
        m_thread = std::thread([this] { Play(); });
    }
    ~CScriptedServer() {
        if (m_thread.joinable())
            m_thread.join();
        ::close(m_nListen);
    }
    CScriptedServer(const CScriptedServer&) = delete;
    CScriptedServer& operator=(const CScriptedServer&) = delete;

    int Port() const { return m_nPort; }
    // What the client sent; waits until it has closed the connection.
    const std::vector<std::string>& Received() {
        if (m_thread.joinable())
            m_thread.join();
        return m_lstReceived;
    }

private:
    // Up to 20 seconds for anything to arrive, so a broken client cannot hang the tests.
    bool Fill(int fd) {
        pollfd pfd{fd, POLLIN, 0};
        if (::poll(&pfd, 1, 20000) <= 0)
            return false;
        char buf[4096];
        ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        if (n <= 0)
            return false;
        m_strIn.append(buf, static_cast<size_t>(n));
        return true;
    }
    bool Take(int fd, const std::string& strEnd, size_t nFrom, std::string& out) {
        size_t n;
        while ((n = m_strIn.find(strEnd, nFrom)) == std::string::npos)
            if (!Fill(fd))
                return false;
        out = m_strIn.substr(0, n);
        m_strIn.erase(0, n + strEnd.size());
        return true;
    }
    void Play() {
        pollfd pfd{m_nListen, POLLIN, 0};
        if (::poll(&pfd, 1, 20000) <= 0)
            return;
        int fd = ::accept(m_nListen, nullptr, nullptr);
        if (fd < 0)
            return;
        int one = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        bool bOpen = true;
        for (const auto& step : m_steps) {
            std::string s;
            if (step.m_nKind == ServerStep::Say) {
                ::send(fd, step.m_strText.data(), step.m_strText.size(), MSG_NOSIGNAL);
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            } else if (step.m_nKind == ServerStep::Pause) {
                std::this_thread::sleep_for(std::chrono::milliseconds(std::stoi(step.m_strText)));
            } else if (step.m_nKind == ServerStep::Hangup) {
                bOpen = false;
                break;
            } else if (step.m_nKind == ServerStep::ReadLine) {
                if (!(bOpen = Take(fd, "\r\n", 0, s)))
                    break;
                m_lstReceived.push_back(s);
            } else {
                // The terminator's CR LF may be the body's last line end too.
                if (!(bOpen = Take(fd, "\r\n.\r\n", 0, s)))
                    break;
                m_lstReceived.push_back(s);
            }
        }
        std::string s;
        while (bOpen && Take(fd, "\r\n", 0, s))
            m_lstReceived.push_back(s);
        ::close(fd);
    }

    std::vector<ServerStep> m_steps;
    int m_nListen = -1;
    int m_nPort = 0;
    std::thread m_thread;
    std::string m_strIn;
    std::vector<std::string> m_lstReceived;
};

// A listening socket on loopback that never completes another handshake: it never accepts,
// its backlog is 0, and the connections made here fill that backlog, so the kernel drops
// every further SYN. A client connecting to it waits until its own time-out.
class CUnansweredListener {
public:
    CUnansweredListener() {
        sockaddr_in addr{};
        m_nListen = ListenOnLoopback(0, addr);
        m_nPort = ntohs(addr.sin_port);
        socklen_t len = sizeof addr;
        // Connect until one connection stays unanswered: the backlog is full from then on.
        for (int i = 0; i < 8; ++i) {
            int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
            m_lstFillers.push_back(fd);
            ::connect(fd, reinterpret_cast<sockaddr*>(&addr), len);
            pollfd pfd{fd, POLLOUT, 0};
            if (::poll(&pfd, 1, 300) == 0)
                return;
        }
        throw std::runtime_error("the listen backlog did not fill");
    }
    ~CUnansweredListener() {
        for (int fd : m_lstFillers)
            ::close(fd);
        ::close(m_nListen);
    }
    CUnansweredListener(const CUnansweredListener&) = delete;
    CUnansweredListener& operator=(const CUnansweredListener&) = delete;
    int Port() const { return m_nPort; }

private:
    int m_nListen = -1;
    int m_nPort = 0;
    std::vector<int> m_lstFillers;
};

// A loopback port with nobody listening on it.
inline int ClosedLoopbackPort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), len);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    return ntohs(addr.sin_port);
}

} // namespace tolvane::test
