/*
 * Serves HTTP on one thread, which takes connections one after another: serve() accepts, and
 * handle() reads a request, asks the handler and sends the answer. The mutex guards the requests,
 * the open connections and the two flags, which the test's thread shares with the server's.
 * m_changed wakes a waiting test when a request is stored or an unanswered client has gone.
 */
#include "tests/peers/LocalPeer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <stdexcept>

namespace quillora::testing {
namespace {

constexpr auto kPatience = std::chrono::seconds(10);

// A socket bound to 127.0.0.1 on a port of the system's choice.
int boundSocket(int& port)
{
    // Close-on-exec keeps programs that a test starts from inheriting the socket and holding the
    // port open.
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        throw std::runtime_error("no socket");
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose; getsockname() then tells which port it took.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0
        || ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(fd);
        throw std::runtime_error("cannot bind 127.0.0.1");
    }
    port = ntohs(address.sin_port);
    return fd;
}

}

LocalPeer::LocalPeer(Handler handler)
    : m_handler(std::move(handler))
{
    m_listener = boundSocket(m_port);
    if (::listen(m_listener, 8) != 0)
        throw std::runtime_error("cannot listen");
    // Started last, once the listener and the port it serves are set.
    m_thread = std::thread([this] { serve(); });
}

LocalPeer::~LocalPeer()
{
    {
        // Shutting the sockets down wakes the thread from recv or accept, so the join can end. The
        // listener is closed after the join, while no other thread uses its number.
        std::lock_guard lock(m_mutex);
        m_stopping = true;
        for (int connection : m_connections)
            ::shutdown(connection, SHUT_RDWR);
    }
    ::shutdown(m_listener, SHUT_RDWR);
    m_thread.join();
    ::close(m_listener);
}

int LocalPeer::closedPort()
{
    int port = 0;
    // Bound and closed without listening: connections to it are refused.
    ::close(boundSocket(port));
    return port;
}

bool LocalPeer::awaitRequest()
{
    std::unique_lock lock(m_mutex);
    // The condition is checked before waiting, so a request that came earlier returns true at
    // once.
    return m_changed.wait_for(lock, kPatience, [this] { return !m_requests.empty(); });
}

bool LocalPeer::awaitDropped()
{
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(lock, kPatience, [this] { return m_dropped; });
}

std::vector<LocalPeer::Request> LocalPeer::requests()
{
    std::lock_guard lock(m_mutex);
    return m_requests;
}

void LocalPeer::serve()
{
    for (;;) {
        int connection = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0)
            return;
        {
            std::lock_guard lock(m_mutex);
            // A connection accepted during the stop was not yet in the list that the destructor
            // shut down; serving it could hold up the join.
            if (m_stopping) {
                ::close(connection);
                return;
            }
            m_connections.push_back(connection);
        }
        handle(connection);
        {
            // Taken off the list before it is closed, so the destructor cannot shut down a number
            // that has since been reused.
            std::lock_guard lock(m_mutex);
            std::erase(m_connections, connection);
        }
        ::close(connection);
    }
}

void LocalPeer::handle(int connection)
{
    std::string received;
    char buffer[4096];
    auto readMore = [&] {
        ssize_t got = ::recv(connection, buffer, sizeof buffer, 0);
        if (got <= 0)
            return false;
        received.append(buffer, static_cast<std::size_t>(got));
        return true;
    };
    std::size_t headEnd;
    while ((headEnd = received.find("\r\n\r\n")) == std::string::npos)
        if (!readMore())
            return;
    Request request { received.substr(0, headEnd), {} };
    std::size_t bodyLength = 0;
    // 16 is the length of "Content-Length: ". The spelling must match exactly; without the header
    // the body counts as empty.
    if (auto at = request.head.find("Content-Length: "); at != std::string::npos)
        bodyLength = std::strtoul(request.head.c_str() + at + 16, nullptr, 10);
    // The 4 is the blank line's "\r\n\r\n": a head of 50 bytes and a body of 5 need 59.
    while (received.size() < headEnd + 4 + bodyLength)
        if (!readMore())
            return;
    request.body = received.substr(headEnd + 4, bodyLength);

    // The handler runs on the server's thread, without the lock.
    std::optional<Response> response = m_handler(request);
    {
        // Stored before the answer goes out, so a client that has its answer will find its request
        // in requests().
        std::lock_guard lock(m_mutex);
        m_requests.push_back(request);
    }
    m_changed.notify_all();
    if (!response) {
        // Unanswered: hold on until the client gives up.
        while (readMore()) {
        }
        {
            std::lock_guard lock(m_mutex);
            m_dropped = true;
        }
        m_changed.notify_all();
        return;
    }
    std::string text = "HTTP/1.1 " + std::to_string(response->status) + " " + response->reason + "\r\nContent-Length: "
        + std::to_string(response->body.size()) + "\r\nConnection: close\r\n\r\n" + response->body;
    std::size_t sent = 0;
    while (sent < text.size()) {
        // send() may take just a part, hence the loop; MSG_NOSIGNAL turns a client that has left
        // into an error instead of a SIGPIPE that would end the test.
        ssize_t put = ::send(connection, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
        if (put <= 0)
            return;
        sent += static_cast<std::size_t>(put);
    }
}

}
