#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace quillora::testing {

// A tiny HTTP server of the test's own on 127.0.0.1, on a port the system
// picks. Each request it reads whole (head and Content-Length body), keeps,
// and answers with what the test's handler gives, or never answers when the
// handler gives nothing: then it waits until the client drops the connection.
class LocalPeer {
public:
    struct Request {
        std::string head; // request line and headers
        std::string body;
    };
    struct Response {
        int status = 200;
        std::string reason = "OK";
        std::string body;
    };
    using Handler = std::function<std::optional<Response>(const Request&)>;

    explicit LocalPeer(Handler handler);
    ~LocalPeer();
    LocalPeer(const LocalPeer&) = delete;
    LocalPeer& operator=(const LocalPeer&) = delete;

    int port() const { return m_port; }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(m_port) + path; }

    // Wait, at most a few seconds, for a request to have come / for a client
    // left unanswered to have closed its connection. False when it did not.
    bool awaitRequest();
    bool awaitDropped();
    std::vector<Request> requests();

    // A port on 127.0.0.1 that nothing listens on.
    static int closedPort();

private:
    void serve();
    void handle(int connection);

    Handler m_handler;
    int m_listener = -1;
    int m_port = 0;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<Request> m_requests;
    std::vector<int> m_connections;
    bool m_dropped = false;
    bool m_stopping = false;
    std::thread m_thread;
};

}
