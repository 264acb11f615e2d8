#include "services/FlurryHelper.h"

namespace quillora {

FlurryHelper::FlurryHelper(AnalyticsClient& client, std::string apiKey)
    : m_client(client)
    , m_apiKey(std::move(apiKey))
{
}

void FlurryHelper::send(std::string_view event, const AnalyticsClient::Parameters& parameters)
{
    if (!m_started) {
        m_client.start(m_apiKey, AnalyticsClient::kCrashReporting);
        m_started = true;
    }
    // A report that cannot be kept changes nothing for the learner; the client logs it.
    (void)m_client.logEvent(event, parameters);
}

void FlurryHelper::logScreenName(std::string_view screen)
{
    send("Screen Name", { { "screen", std::string(screen) } });
}

}
