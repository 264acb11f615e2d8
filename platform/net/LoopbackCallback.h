#pragma once

#include "platform/core/Job.h"

#include <memory>
#include <string>
#include <thread>

namespace quillora::net {

// The one-shot web listener on this machine's loopback interface that a
// sign-in in the learner's own browser comes back to: the service sends the
// browser to the callback address, and the listener hands that whole address
// to the app. It serves nothing else. Only a GET of the callback's own path
// that names the sign-in's own token, as approved (oauth_token) or turned down
// (denied), ends the wait; every other request, a callback that names no
// sign-in among them, gets a small error page and the wait goes on. Nothing of a query (tokens, verifier)
// is ever written to the log.
class LoopbackCallback {
public:
    // Each connection has this long to send its head, and so much of it at most,
    // so that a silent or endless client can neither hang nor fill anything.
    static constexpr int kReadTimeoutMs = 2000;
    static constexpr std::size_t kMaxHeadBytes = 8 * 1024;
    // Connections read at once; more wait in the system's queue.
    static constexpr std::size_t kMaxConnections = 16;

    // Binds a listening socket at once, on the loopback interface alone, at the
    // host and port of `callbackUrl` ("http://127.0.0.1:PORT/path" or
    // "http://[::1]:PORT/path"; "localhost" is 127.0.0.1). Port 0 takes any
    // free port. Nothing, and one log line saying why, when the address is not
    // an http loopback address with a path of its own and no query, or the
    // port cannot be bound.
    static std::unique_ptr<LoopbackCallback> listen(const std::string& callbackUrl);

    // Stops waiting, closes the socket, joins its thread.
    ~LoopbackCallback();
    LoopbackCallback(const LoopbackCallback&) = delete;
    LoopbackCallback& operator=(const LoopbackCallback&) = delete;

    // The callback address with the port actually bound ("http://127.0.0.1:47213/path").
    const std::string& callbackUrl() const { return m_callbackUrl; }

    // Starts the one wait, on a thread of its own, for the browser to come back
    // from the sign-in that sent it with `requestToken`. The job gets the
    // arrival's full address: callbackUrl() followed by the request's "?" and
    // query exactly as the browser sent them. Cancelling the job stops the wait
    // at once and closes the socket. Only the first call waits.
    void await(std::string requestToken, Job<std::string> arrival);

    struct Waker;

private:
    LoopbackCallback(int listener, std::string callbackUrl, std::string path, std::shared_ptr<Waker> waker);
    void serve(const std::string& requestToken, const Job<std::string>& arrival);

    int m_listener;
    const std::string m_callbackUrl;
    const std::string m_path;
    const std::shared_ptr<Waker> m_waker;
    std::thread m_thread;
};

}
