#include "platform/net/LoopbackCallback.h"

#include "platform/core/Log.h"
#include "platform/core/PercentEncoding.h"
#include "platform/core/WebAddress.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <optional>
#include <vector>

namespace quillora::net {

// Wakes the wait's thread out of poll. Cancel callbacks hold it weakly, since
// they may run after the listener is gone.
struct LoopbackCallback::Waker {
    int fd = -1;

    ~Waker()
    {
        if (fd >= 0)
            ::close(fd);
    }
    void wake() const { ::eventfd_write(fd, 1); }
};

namespace {

constexpr std::string_view kLogSource = "loopbackCallback";
// What a client may still send after its answer, read and dropped so that
// closing does not reset the connection before the browser has the page.
constexpr std::size_t kMaxDrainBytes = 64 * 1024;

using SteadyClock = std::chrono::steady_clock;

std::string systemError() { return std::strerror(errno); }

// The request's words as the log may show them: printable, short.
std::string shown(std::string_view text)
{
    std::string printable;
    for (char c : text.substr(0, 80))
        printable += (c > ' ' && c < 0x7F) ? c : '?';
    return printable;
}

// A socket listening on the loopback address of `host` ("127.0.0.1",
// "localhost", "[::1]"), or -1 with errno set; EAFNOSUPPORT for any other host.
int listeningSocket(const std::string& host, int port)
{
    sockaddr_storage address {};
    socklen_t length = 0;
    int family = AF_INET;
    if (host == "127.0.0.1" || host == "localhost") {
        auto& v4 = reinterpret_cast<sockaddr_in&>(address);
        v4.sin_family = AF_INET;
        v4.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        v4.sin_port = htons(static_cast<std::uint16_t>(port));
        length = sizeof v4;
    } else if (host == "[::1]") {
        family = AF_INET6;
        auto& v6 = reinterpret_cast<sockaddr_in6&>(address);
        v6.sin6_family = AF_INET6;
        v6.sin6_addr = in6addr_loopback;
        v6.sin6_port = htons(static_cast<std::uint16_t>(port));
        length = sizeof v6;
    } else {
        errno = EAFNOSUPPORT;
        return -1;
    }
    int fd = ::socket(family, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return -1;
    int on = 1;
    // A port given in the address is taken again by the next sign-in, while the
    // last one's closed connections linger; a port in use is still refused.
    bool ready = ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on) == 0
        && (family != AF_INET6 || ::setsockopt(fd, IPPROTO_IPV6, IPV6_V6ONLY, &on, sizeof on) == 0)
        && ::bind(fd, reinterpret_cast<sockaddr*>(&address), length) == 0
        && ::listen(fd, static_cast<int>(LoopbackCallback::kMaxConnections)) == 0;
    if (!ready) {
        int error = errno;
        ::close(fd);
        errno = error;
        return -1;
    }
    return fd;
}

int boundPort(int fd)
{
    sockaddr_storage address {};
    socklen_t length = sizeof address;
    if (::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return -1;
    if (address.ss_family == AF_INET6)
        return ntohs(reinterpret_cast<sockaddr_in6&>(address).sin6_port);
    return ntohs(reinterpret_cast<sockaddr_in&>(address).sin_port);
}

struct Answer {
    int status;
    std::string_view reason;
    std::string_view message;
};

constexpr Answer kArrived { 200, "OK", "You can close this page and go back to Quillora." };
constexpr Answer kOtherSignIn { 400, "Bad Request", "This is not the sign-in Quillora is waiting for. You can close this page." };
constexpr Answer kUnreadable { 400, "Bad Request", "Quillora could not read this request." };
constexpr Answer kNothingHere { 404, "Not Found", "There is nothing here." };
constexpr Answer kOnlyGet { 405, "Method Not Allowed", "There is nothing here." };
constexpr Answer kTooLarge { 431, "Request Header Fields Too Large", "The request is too large." };

std::string page(const Answer& answer)
{
    std::string body = "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Quillora</title></head>"
                       "<body><p>"
        + std::string(answer.message) + "</p></body></html>\n";
    std::string head = "HTTP/1.1 " + std::to_string(answer.status) + " " + std::string(answer.reason) + "\r\n"
        + "Content-Type: text/html; charset=utf-8\r\n"
        + "Content-Length: " + std::to_string(body.size()) + "\r\n"
        + "Cache-Control: no-store\r\n"
        + "Referrer-Policy: no-referrer\r\n"
        + (answer.status == 405 ? "Allow: GET\r\n" : "")
        + "Connection: close\r\n\r\n";
    return head + body;
}

// The page fits the socket's buffer of a new connection; a client that does
// not take it loses it.
void send(int fd, const Answer& answer)
{
    std::string text = page(answer);
    std::size_t sent = 0;
    while (sent < text.size()) {
        ssize_t put = ::send(fd, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
        if (put <= 0)
            return;
        sent += static_cast<std::size_t>(put);
    }
}

// Which sign-in a callback's query names: its oauth_token when it was
// approved, or its denied when it was turned down, decoded. A query with
// neither names none, and ends no wait: only the service sends the browser
// back with one of them.
enum class Named { ThisSignIn, AnotherSignIn, NoSignIn, Unreadable };

Named namedSignIn(std::string_view query, const std::string& requestToken)
{
    std::vector<std::string> tokens;
    std::vector<std::string> denied;
    while (!query.empty()) {
        std::string_view pair = query.substr(0, query.find('&'));
        query.remove_prefix(std::min(query.size(), pair.size() + 1));
        auto equals = pair.find('=');
        auto key = percentDecode(pair.substr(0, equals));
        auto value = percentDecode(equals == std::string_view::npos ? std::string_view {} : pair.substr(equals + 1));
        if (!key || !value)
            return Named::Unreadable;
        if (*key == "oauth_token")
            tokens.push_back(std::move(*value));
        else if (*key == "denied")
            denied.push_back(std::move(*value));
    }
    const auto& named = tokens.empty() ? denied : tokens;
    if (named.empty())
        return Named::NoSignIn;
    const bool ours = std::all_of(named.begin(), named.end(), [&](const std::string& token) { return token == requestToken; });
    return ours ? Named::ThisSignIn : Named::AnotherSignIn;
}

struct Connection {
    int fd;
    SteadyClock::time_point deadline;
    std::string head;
    // Answered: what it still sends is read and dropped until it closes.
    bool answered = false;
    std::size_t drained = 0;
};

// The parts of a request's first line, as views into its head.
struct RequestLine {
    std::string_view method;
    std::string_view target;
    std::string_view path;
    std::string_view query;
};

// Nothing when the line is not an HTTP/1 request line.
std::optional<RequestLine> requestLine(std::string_view head)
{
    std::string_view line = head.substr(0, head.find("\r\n"));
    auto firstSpace = line.find(' ');
    auto lastSpace = line.rfind(' ');
    if (firstSpace == std::string_view::npos || firstSpace == lastSpace || !line.substr(lastSpace + 1).starts_with("HTTP/1."))
        return std::nullopt;
    RequestLine request;
    request.method = line.substr(0, firstSpace);
    request.target = line.substr(firstSpace + 1, lastSpace - firstSpace - 1);
    request.path = request.target.substr(0, request.target.find('?'));
    request.query = request.path.size() < request.target.size() ? request.target.substr(request.path.size() + 1) : std::string_view {};
    return request;
}

// The one wait of a listener, on its own thread: the connections it reads and
// answers, until the sign-in's callback arrives or the waker is woken.
class CallbackWait {
public:
    CallbackWait(int listener, int waker, const std::string& path, const std::string& callbackUrl, const std::string& requestToken)
        : m_listener(listener)
        , m_waker(waker)
        , m_path(path)
        , m_callbackUrl(callbackUrl)
        , m_requestToken(requestToken)
    {
    }

    // The arrival's address; nothing when the wait was cancelled or failed.
    std::optional<std::string> run();
    void closeConnections();

private:
    void watch(bool accepting);
    int pollTimeout() const;
    std::vector<int> serveReady(std::size_t first);
    void closeDone(const std::vector<int>& closing);
    void acceptNew();
    bool readFrom(Connection& connection);
    std::optional<std::string> answer(std::string_view head, int fd) const;

    const int m_listener;
    const int m_waker;
    const std::string& m_path;
    const std::string& m_callbackUrl;
    const std::string& m_requestToken;
    std::vector<Connection> m_connections;
    std::vector<pollfd> m_watched;
    std::optional<std::string> m_arrived;
};

std::optional<std::string> CallbackWait::run()
{
    while (!m_arrived) {
        bool accepting = m_connections.size() < LoopbackCallback::kMaxConnections;
        watch(accepting);
        if (::poll(m_watched.data(), m_watched.size(), pollTimeout()) < 0) {
            if (errno == EINTR)
                continue;
            log::debug(kLogSource, "the wait stopped: " + systemError());
            break;
        }
        if (m_watched[0].revents != 0)
            break; // cancelled, or the listener is going
        closeDone(serveReady(accepting ? 2 : 1));
        if (accepting && !m_arrived && m_watched[1].revents != 0)
            acceptNew();
    }
    return std::move(m_arrived);
}

void CallbackWait::closeConnections()
{
    for (const Connection& connection : m_connections)
        ::close(connection.fd);
}

// The waker first, then the listener while there is room for more, then every connection.
void CallbackWait::watch(bool accepting)
{
    m_watched.assign({ { m_waker, POLLIN, 0 } });
    if (accepting)
        m_watched.push_back({ m_listener, POLLIN, 0 });
    for (const Connection& connection : m_connections)
        m_watched.push_back({ connection.fd, POLLIN, 0 });
}

// Until the first connection's deadline; for ever without connections.
int CallbackWait::pollTimeout() const
{
    if (m_connections.empty())
        return -1;
    auto first = std::min_element(m_connections.begin(), m_connections.end(), [](const auto& a, const auto& b) { return a.deadline < b.deadline; });
    auto left = std::chrono::ceil<std::chrono::milliseconds>(first->deadline - SteadyClock::now()).count();
    return static_cast<int>(std::max<decltype(left)>(left, 0));
}

// Reads every connection that poll found ready, from the `first` watched
// after the waker and the listener; gives those that are done with or past
// their deadline.
std::vector<int> CallbackWait::serveReady(std::size_t first)
{
    auto now = SteadyClock::now();
    std::vector<int> closing;
    for (std::size_t i = 0; i < m_connections.size() && !m_arrived; ++i) {
        Connection& connection = m_connections[i];
        bool open = m_watched[first + i].revents == 0 || readFrom(connection);
        if (open && !m_arrived && now >= connection.deadline) {
            if (!connection.answered)
                log::debug(kLogSource, "a connection that sent no whole request in " + std::to_string(LoopbackCallback::kReadTimeoutMs) + " ms was closed");
            open = false;
        }
        if (!open)
            closing.push_back(connection.fd);
    }
    return closing;
}

void CallbackWait::closeDone(const std::vector<int>& closing)
{
    std::erase_if(m_connections, [&](const Connection& connection) {
        if (std::find(closing.begin(), closing.end(), connection.fd) == closing.end())
            return false;
        ::close(connection.fd);
        return true;
    });
}

void CallbackWait::acceptNew()
{
    while (m_connections.size() < LoopbackCallback::kMaxConnections) {
        int fd = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0)
            break;
        m_connections.push_back({ fd, SteadyClock::now() + std::chrono::milliseconds(LoopbackCallback::kReadTimeoutMs) });
    }
}

// Reads what the connection sent; false when it is done with and may be closed.
bool CallbackWait::readFrom(Connection& connection)
{
    char buffer[4096];
    ssize_t got = ::recv(connection.fd, buffer, sizeof buffer, 0);
    if (got < 0)
        return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
    if (got == 0)
        return false;
    auto bytes = static_cast<std::size_t>(got);
    if (connection.answered) {
        connection.drained += bytes;
        return connection.drained <= kMaxDrainBytes;
    }
    connection.head.append(buffer, bytes);
    auto end = connection.head.find("\r\n\r\n");
    if (end == std::string::npos && connection.head.size() < LoopbackCallback::kMaxHeadBytes)
        return true;
    if (end == std::string::npos || end + 4 > LoopbackCallback::kMaxHeadBytes) {
        log::debug(kLogSource, "a request whose head is larger than " + std::to_string(LoopbackCallback::kMaxHeadBytes) + " bytes was refused");
        send(connection.fd, kTooLarge);
    } else if ((m_arrived = answer(std::string_view(connection.head).substr(0, end), connection.fd))) {
        return false;
    }
    // The client is told it is done; its connection closes once it has read the page.
    ::shutdown(connection.fd, SHUT_WR);
    connection.answered = true;
    connection.deadline = SteadyClock::now() + std::chrono::milliseconds(LoopbackCallback::kReadTimeoutMs);
    return true;
}

// Reads the head's request line and answers it; the arrival's address when
// it is the one the sign-in waits for.
std::optional<std::string> CallbackWait::answer(std::string_view head, int fd) const
{
    auto request = requestLine(head);
    if (!request) {
        log::debug(kLogSource, "a request that is not HTTP was refused");
        send(fd, kUnreadable);
        return std::nullopt;
    }
    if (request->path != m_path) {
        log::debug(kLogSource, shown(request->method) + " " + shown(request->path) + ": not found");
        send(fd, kNothingHere);
        return std::nullopt;
    }
    if (request->method != "GET") {
        log::debug(kLogSource, shown(request->method) + " " + shown(request->path) + ": only GET is taken");
        send(fd, kOnlyGet);
        return std::nullopt;
    }
    switch (namedSignIn(request->query, m_requestToken)) {
    case Named::Unreadable:
        log::debug(kLogSource, "a callback whose query cannot be read was ignored");
        send(fd, kUnreadable);
        return std::nullopt;
    case Named::AnotherSignIn:
        log::debug(kLogSource, "a callback for another sign-in was ignored");
        send(fd, kOtherSignIn);
        return std::nullopt;
    case Named::NoSignIn:
        log::debug(kLogSource, "a callback that names no sign-in was ignored");
        send(fd, kOtherSignIn);
        return std::nullopt;
    case Named::ThisSignIn:
        break;
    }
    send(fd, kArrived);
    return m_callbackUrl + std::string(request->target.substr(request->path.size()));
}

}

std::unique_ptr<LoopbackCallback> LoopbackCallback::listen(const std::string& callbackUrl)
{
    auto address = WebAddress::parse(callbackUrl);
    if (!address) {
        log::debug(kLogSource, "the callback is not a web address: nothing listens");
        return nullptr;
    }
    std::string described = address->withoutQuery();
    auto refuse = [&](const std::string& why) {
        log::debug(kLogSource, "cannot listen at " + described + ": " + why);
        return nullptr;
    };
    if (address->scheme != "http")
        return refuse("not an http address");
    if (address->path == "/")
        return refuse("the address has no path of its own");
    if (callbackUrl.find_first_of("?#") != std::string::npos)
        return refuse("the address has a query or fragment, which the service's own query would run into");
    int listener = listeningSocket(address->host, address->port.value_or(80));
    if (listener < 0)
        return refuse(errno == EAFNOSUPPORT ? "not an address on the loopback interface" : systemError());
    int port = boundPort(listener);
    auto waker = std::make_shared<Waker>();
    waker->fd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (port < 0 || waker->fd < 0) {
        std::string why = systemError();
        ::close(listener);
        return refuse(why);
    }
    std::string bound = "http://" + address->host + ":" + std::to_string(port) + address->path;
    return std::unique_ptr<LoopbackCallback>(new LoopbackCallback(listener, std::move(bound), address->path, std::move(waker)));
}

LoopbackCallback::LoopbackCallback(int listener, std::string callbackUrl, std::string path, std::shared_ptr<Waker> waker)
    : m_listener(listener)
    , m_callbackUrl(std::move(callbackUrl))
    , m_path(std::move(path))
    , m_waker(std::move(waker))
{
}

LoopbackCallback::~LoopbackCallback()
{
    m_waker->wake();
    if (m_thread.joinable())
        m_thread.join();
    if (m_listener >= 0)
        ::close(m_listener);
}

void LoopbackCallback::await(std::string requestToken, Job<std::string> arrival)
{
    assert(!m_thread.joinable() && "a callback listener waits once");
    if (m_thread.joinable()) {
        log::debug(kLogSource, "a second wait was ignored: the listener waits once");
        return;
    }
    arrival.onCancel([waker = std::weak_ptr<Waker>(m_waker)] {
        if (auto alive = waker.lock())
            alive->wake();
    });
    m_thread = std::thread([this, token = std::move(requestToken), arrival = std::move(arrival)] { serve(token, arrival); });
}

void LoopbackCallback::serve(const std::string& requestToken, const Job<std::string>& arrival)
{
    CallbackWait wait(m_listener, m_waker->fd, m_path, m_callbackUrl, requestToken);
    std::optional<std::string> arrived = wait.run();
    // The port first, so that a client that sees its connection end finds
    // nothing listening; all before the reply, so that the app does not either.
    ::close(m_listener);
    m_listener = -1;
    wait.closeConnections();
    if (arrived) {
        log::debug(kLogSource, "the browser came back from the sign-in");
        arrival.reply(std::move(*arrived));
    }
}

}
