#pragma once

#include <string>

namespace quillora {

// What became of an HttpRequest. Any status, 404 or 500 too, is a response;
// `failure` says why there was none.
struct HttpReply {
    enum class Failure {
        None,
        NoConnection, // the host was not found or refused the connection
        TimedOut, // no complete response within the request's time-out
        Cancelled, // the client stopped the request before its end
        Other, // any other fault of the transfer (TLS, a broken reply, ...)
    };

    long status = 0;
    std::string body;
    Failure failure = Failure::None;
    // The transfer library's own words when there was no response.
    std::string message;

    bool responded() const { return failure == Failure::None; }
};

}
