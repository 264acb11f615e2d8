#pragma once

#include "platform/core/Clock.h"

#include <string>
#include <utility>
#include <vector>

namespace quillora {

// One HTTP request as the app hands it to an HttpClient.
struct HttpRequest {
    enum class Method { Get, Post };

    // Enough for a slow network; a request that needs longer counts as unanswered.
    static constexpr Millis kDefaultTimeout = 30'000;
    // The test that the network is up waits no longer than this for any answer.
    static constexpr Millis kConnectivityTimeout = 5'000;

    Method method = Method::Get;
    std::string url;
    // Name and value, sent in this order.
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    // For the whole request, from the connection to the last byte of the reply.
    Millis timeout = kDefaultTimeout;
};

}
