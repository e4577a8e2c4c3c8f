#pragma once

#include <QString>
#include <atomic>
#include <thread>
#include <vector>

// A TCP relay on this machine between a client and a server port, run on a thread of its own so
// that a client blocked in a request is still served. It can stop forwarding while it keeps every
// connection open (a link that silently stops carrying bytes), or close them all (a link that
// breaks).
class TcpRelay
{
public:
    explicit TcpRelay(const QString& host, int port);
    ~TcpRelay();
    TcpRelay(const TcpRelay&) = delete;
    TcpRelay& operator=(const TcpRelay&) = delete;

    bool isListening() const { return m_listen >= 0; }
    // The server name that reaches the server through the relay.
    QString serverName() const;

    // From now on nothing read from either side is passed on; the connections stay open.
    void stall();
    // Every connection is closed; new ones are still taken.
    void cut();
    // Forwarding again, after stall().
    void forward();

private:
    enum class Mode
    {
        Forward,
        Stall,
        Cut
    };
    struct Link
    {
        int client;
        int server;
    };
    void run();
    void wake();
    // False when a side has closed or failed.
    bool pass(int from, int to);

    QString m_host;
    int m_port;
    int m_listen = -1;
    int m_ownPort = 0;
    int m_wake[2] = {-1, -1};
    std::atomic<Mode> m_mode{Mode::Forward};
    std::atomic<bool> m_stop{false};
    std::vector<Link> m_links;
    std::thread m_thread;
};
