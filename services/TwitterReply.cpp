#include "services/TwitterReply.h"

#include "platform/core/LogText.h"
#include "services/JsonFields.h"

namespace quillora {

namespace {

// Twitter's errors as the log shows them, "code message" for each, joined by
// "; "; an entry of a form Twitter does not use is named as such.
std::string describe(const nlohmann::json& errors)
{
    // The messages are the service's own text, quoted as outside text is; only
    // the first few errors are told.
    constexpr std::size_t told = 3;
    std::string described;
    std::size_t count = 0;
    for (const auto& error : errors) {
        if (count++ == told)
            break;
        if (!described.empty())
            described += "; ";
        if (!error.is_object()) {
            described += "not an error object";
            continue;
        }
        std::optional<std::int64_t> code = json::integerAt(error, "code");
        described += code ? std::to_string(*code) : std::string("no code");
        if (std::optional<std::string> message = json::textAt(error, "message"))
            described += " " + log::quoted(*message);
    }
    if (errors.size() > told)
        described += "; and " + std::to_string(errors.size() - told) + " more";
    return described;
}

bool holdsError(const nlohmann::json& errors, std::int64_t code)
{
    for (const auto& error : errors) {
        if (json::integerAt(error, "code") == code)
            return true;
    }
    return false;
}

}

TwitterReply TwitterReply::read(int status, std::string_view body)
{
    TwitterReply reply;
    reply.m_body = nlohmann::json::parse(body, nullptr, false);
    if (reply.m_body.is_discarded()) {
        reply.m_outcome = Outcome::NotJson;
        return reply;
    }
    const nlohmann::json* errors = json::arrayAt(reply.m_body, "errors");
    if (errors && holdsError(*errors, kDuplicateStatus)) {
        reply.m_outcome = Outcome::Duplicate;
        return reply;
    }
    if (errors)
        reply.m_errors = describe(*errors);
    reply.m_outcome = errors || status < 200 || status >= 300 ? Outcome::Refused : Outcome::Accepted;
    return reply;
}

}
