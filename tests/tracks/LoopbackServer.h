/*
 * Answers HTTP requests on a loopback port from a thread of its own, one client at a time. The
 * constructor opens the socket and starts serve(), which reads a request head, records it and then
 * sends the answer of its path or hands the client to hold(); the destructor stops the thread and
 * joins it. The answers are fixed before the thread starts and only read after that, so the mutex
 * guards just the recorded requests, while the stop flag and the hang-up count are atomic.
 */
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

// A small HTTP server on 127.0.0.1 that answers each path with a saved
// answer and keeps the requests it got (path, User-Agent, when). An answer
// held is never sent: the server waits until the client gives up.
class LoopbackServer {
public:
    struct Answer {
        int status = 200;
        QByteArray body;
        // When set, status and body play no part.
        bool hold = false;
    };
    struct Seen {
        QByteArray path;
        QByteArray userAgent;
        std::chrono::steady_clock::time_point at;
    };

    explicit LoopbackServer(std::map<QByteArray, Answer> answers) : m_answers(std::move(answers))
    {
        m_socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system pick a free port, which getsockname() reads back below for url().
        address.sin_port = 0;
        ::bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(m_socket, 8);
        socklen_t size = sizeof address;
        ::getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &size);
        m_port = ntohs(address.sin_port);
        // Started last, in the body: the socket already listens, and m_mutex and m_seen, declared
        // after m_thread, exist before serve() uses them.
        m_thread = std::thread([this] { serve(); });
    }
    ~LoopbackServer()
    {
        // Ends a waiting hold(), which looks at the flag between polls of 20 ms; the shutdown ends
        // a blocked accept(), so that serve() can return and be joined.
        m_stop = true;
        ::shutdown(m_socket, SHUT_RDWR);
        ::close(m_socket);
        m_thread.join();
    }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    QString url() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_port); }
    std::vector<Seen> seen() const
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        return m_seen;
    }
    // How many clients closed the connection while their answer was held.
    int abandoned() const { return m_abandoned; }
    // The server notices a hang-up on its own thread: wait up to five seconds for it.
    bool sawAbandoned(int count) const
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (m_abandoned < count && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        // The loop ends at `count` or above, but only the exact number passes: two hang-ups where
        // one was expected give false.
        return m_abandoned == count;
    }

private:
    void serve()
    {
        for (;;) {
            const int client = ::accept(m_socket, nullptr, nullptr);
            if (client < 0)
                return;
            QByteArray request;
            char buffer[4096];
            while (!request.contains("\r\n\r\n")) {
                const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
                if (n <= 0)
                    break;
                request.append(buffer, n);
            }
            Seen seen;
            seen.at = std::chrono::steady_clock::now();
            const QList<QByteArray> lines = request.split('\n');
            // "GET /a?b=1 HTTP/1.1" gives "/a?b=1": the query is part of the key looked up in
            // m_answers. A line without a second word gives an empty path.
            if (!lines.isEmpty())
                seen.path = lines.front().split(' ').value(1);
            // The header's name may come in any case; trimmed() also drops the '\r' left by
            // splitting at '\n'.
            for (const QByteArray& line : lines)
                if (line.toLower().startsWith("user-agent:"))
                    seen.userAgent = line.mid(11).trimmed();
            {
                const std::lock_guard<std::mutex> lock(m_mutex);
                // Recorded before the reply is sent, so a client that has its answer already finds
                // its request in seen().
                m_seen.push_back(seen);
            }
            const auto it = m_answers.find(seen.path);
            const Answer answer = it != m_answers.end() ? it->second : Answer{404, "{\"error\": \"Not Found\"}"};
            if (answer.hold) {
                // No other client is accepted until this one hangs up or the server is destroyed.
                hold(client);
                ::close(client);
                continue;
            }
            const QByteArray reply =
                "HTTP/1.1 " + QByteArray::number(answer.status) +
                " X\r\nContent-Type: application/json\r\nConnection: close\r\nContent-Length: " +
                QByteArray::number(answer.body.size()) + "\r\n\r\n" + answer.body;
            ::send(client, reply.constData(), size_t(reply.size()), MSG_NOSIGNAL);
            ::close(client);
        }
    }

    void hold(int client)
    {
        while (!m_stop) {
            pollfd p{client, POLLIN, 0};
            if (::poll(&p, 1, 20) > 0) {
                char c = 0;
                // Zero or an error means the client is gone; a byte that still arrives is dropped
                // and the wait goes on.
                if (::recv(client, &c, 1, 0) <= 0) {
                    ++m_abandoned;
                    return;
                }
            }
        }
    }

    std::map<QByteArray, Answer> m_answers;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_abandoned{0};
    int m_socket = -1;
    int m_port = 0;
    std::thread m_thread;
    mutable std::mutex m_mutex;
    std::vector<Seen> m_seen;
};
