#include "services/TwitterReply.h"

namespace quillora {

namespace {

std::string errorsOf(const nlohmann::json& reply)
{
    std::string described;
    for (const auto& error : reply["errors"]) {
        if (!described.empty())
            described += "; ";
        described += std::to_string(error.value("code", 0)) + " " + error.value("message", std::string());
    }
    return described;
}

bool holdsError(const nlohmann::json& reply, int code)
{
    for (const auto& error : reply["errors"]) {
        if (error.is_object() && error.value("code", 0) == code)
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
    const nlohmann::json& decoded = reply.m_body;
    const bool hasErrors = decoded.is_object() && decoded.contains("errors") && decoded["errors"].is_array();
    if (hasErrors && holdsError(decoded, kDuplicateStatus)) {
        reply.m_outcome = Outcome::Duplicate;
        return reply;
    }
    if (hasErrors)
        reply.m_errors = errorsOf(decoded);
    reply.m_outcome = hasErrors || status < 200 || status >= 300 ? Outcome::Refused : Outcome::Accepted;
    return reply;
}

}
