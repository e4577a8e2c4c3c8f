/*
 * Carries bytes between local TCP clients and one server port from a single background thread that
 * sleeps in poll. Callers on other threads change the atomic mode or stop flag first and then
 * write a byte to a pipe, which ends the sleep so that the loop reads the new state. The list of
 * connections has no lock: the relay thread alone touches it while it runs, and the destructor
 * does so after joining.
 */
#include "TcpRelay.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

sockaddr_in addressOf(const QString& host, int port)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(quint16(port));
    inet_pton(AF_INET, host.toLatin1().constData(), &address.sin_addr);
    return address;
}

} // namespace

TcpRelay::TcpRelay(const QString& host, int port) : m_host(host), m_port(port)
{
    if (::pipe2(m_wake, O_CLOEXEC) != 0)
        return;
    const int listening = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // Port 0 lets the kernel pick a free port, which getsockname then reads back into address.
    sockaddr_in address = addressOf(QStringLiteral("127.0.0.1"), 0);
    socklen_t length = sizeof address;
    if (listening < 0 || ::bind(listening, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listening, 8) != 0 ||
        ::getsockname(listening, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        if (listening >= 0)
            ::close(listening);
        return;
    }
    m_listen = listening;
    m_ownPort = ntohs(address.sin_port);
    // Started last, since the thread uses the pipe and the listening socket set up above.
    m_thread = std::thread([this] { run(); });
}

TcpRelay::~TcpRelay()
{
    m_stop = true;
    wake();
    if (m_thread.joinable())
        m_thread.join();
    for (const Link& link : m_links) {
        ::close(link.client);
        ::close(link.server);
    }
    for (int fd : {m_listen, m_wake[0], m_wake[1]}) {
        if (fd >= 0)
            ::close(fd);
    }
}

QString TcpRelay::serverName() const
{
    return QStringLiteral("pg:127.0.0.1,%1").arg(m_ownPort);
}

void TcpRelay::stall()
{
    m_mode = Mode::Stall;
    wake();
}

void TcpRelay::forward()
{
    m_mode = Mode::Forward;
    wake();
}

void TcpRelay::cut()
{
    m_mode = Mode::Cut;
    wake();
    // The relay's thread closes the connections and then forwards again for new ones.
    m_mode.wait(Mode::Cut);
}

void TcpRelay::wake()
{
    if (m_wake[1] >= 0) {
        const char byte = 1;
        [[maybe_unused]] const ssize_t written = ::write(m_wake[1], &byte, 1);
    }
}

bool TcpRelay::pass(int from, int to)
{
    char buffer[65536];
    const ssize_t n = ::recv(from, buffer, sizeof buffer, 0);
    if (n <= 0)
        return false;
    for (ssize_t sent = 0; sent < n;) {
        // MSG_NOSIGNAL turns a write to a closed peer into an error return instead of a SIGPIPE
        // that would end the process. A send may take part of the data, so the loop goes on from
        // what was sent.
        const ssize_t k = ::send(to, buffer + sent, size_t(n - sent), MSG_NOSIGNAL);
        if (k <= 0)
            return false;
        sent += k;
    }
    return true;
}

void TcpRelay::run()
{
    while (!m_stop) {
        if (m_mode == Mode::Cut) {
            for (const Link& link : m_links) {
                ::close(link.client);
                ::close(link.server);
            }
            m_links.clear();
            m_mode = Mode::Forward;
            m_mode.notify_all();
        }
        const bool forwarding = m_mode == Mode::Forward;
        std::vector<pollfd> fds{{m_wake[0], POLLIN, 0}, {m_listen, POLLIN, 0}};
        // While stalled the connections are not polled, so their bytes wait in the socket buffers
        // and go out once forwarding resumes.
        if (forwarding) {
            for (const Link& link : m_links) {
                fds.push_back({link.client, POLLIN, 0});
                fds.push_back({link.server, POLLIN, 0});
            }
        }
        if (::poll(fds.data(), nfds_t(fds.size()), -1) < 0)
            continue;
        if (fds[0].revents) {
            char bytes[64];
            // The bytes carry no meaning; one read can swallow several wakes because the state
            // itself is in the atomics.
            [[maybe_unused]] const ssize_t read = ::read(m_wake[0], bytes, sizeof bytes);
            continue;
        }
        if (fds[1].revents & POLLIN) {
            const int client = ::accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC);
            const int server = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
            const sockaddr_in target = addressOf(m_host, m_port);
            if (client >= 0 && server >= 0 &&
                ::connect(server, reinterpret_cast<const sockaddr*>(&target), sizeof target) == 0) {
                m_links.push_back({client, server});
            } else {
                for (int fd : {client, server}) {
                    if (fd >= 0)
                        ::close(fd);
                }
            }
            // A link added just now has no entries in fds, so the index arithmetic below would run
            // past the end; the next round polls it.
            continue;
        }
        if (!forwarding)
            continue;
        std::vector<Link> open;
        for (size_t i = 0; i < m_links.size(); ++i) {
            const Link& link = m_links[i];
            const pollfd& client = fds[2 + 2 * i];
            const pollfd& server = fds[3 + 2 * i];
            // Any event counts, hang-ups and errors too: recv then reports the end or the failure
            // and the link is dropped.
            const bool alive = (!client.revents || pass(link.client, link.server)) &&
                               (!server.revents || pass(link.server, link.client));
            if (alive) {
                open.push_back(link);
            } else {
                ::close(link.client);
                ::close(link.server);
            }
        }
        m_links = open;
    }
}
