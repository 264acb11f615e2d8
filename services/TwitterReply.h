#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace quillora {

// What Twitter's answer to a signed request says, read once from its HTTP
// status and body. The body comes from outside the app, so the reading takes
// any text at all and gives one of the outcomes below for it.
class TwitterReply {
public:
    enum class Outcome {
        // A JSON answer in the 2xx range that names no errors.
        Accepted,
        // Twitter refused the status as one it already holds: the learner's share is there.
        Duplicate,
        // Any other error Twitter named, or a status outside the 2xx range.
        Refused,
        // A body that is not JSON.
        NotJson,
    };

    static TwitterReply read(int status, std::string_view body);

    Outcome outcome() const { return m_outcome; }
    // The decoded body; discarded when it is not JSON.
    const nlohmann::json& body() const { return m_body; }
    // Twitter's error codes and messages, for the log (they carry no
    // credentials); empty when the body names none.
    const std::string& errors() const { return m_errors; }

    // Twitter's code for a status it already holds.
    static constexpr int kDuplicateStatus = 187;

private:
    Outcome m_outcome = Outcome::NotJson;
    nlohmann::json m_body;
    std::string m_errors;
};

}
