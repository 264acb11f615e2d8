#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <utility>
#include <vector>

namespace quillora {

// A request a caller hands to Twitter: sent on the signed-in learner's behalf.
struct TwitterRequest {
    // The caller's own label, handed back with the reply.
    std::string name;
    // Relative to the REST interface's "1.1/", e.g. "statuses/update.json".
    std::string path;
    // "GET" or "POST".
    std::string method;
    // Sent in this order; a value that is exactly "SELF" goes out as the
    // signed-in learner's screen name.
    std::vector<std::pair<std::string, std::string>> parameters;
};

// Hears how a request handed to Twitter ended, on the interface thread, as long
// as it lives.
class TwitterListener {
public:
    virtual ~TwitterListener() = default;
    // Twitter answered the request: its name, the learner's screen name, the reply.
    virtual void twitterSuccess(const std::string& name, const std::string& screenName, const nlohmann::json& reply) = 0;
    // The learner turned the sign-in down.
    virtual void twitterCancel() = 0;
    // The request could not be made: no keys, no sign-in, no usable answer.
    virtual void twitterFailed() = 0;
};

}
