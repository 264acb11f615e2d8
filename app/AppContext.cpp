/*
 * Turns the build's constants into sharing settings and builds the shared stores and services on
 * one engine, picking the analytics key from the engine's platform name.
 */
#include "app/AppContext.h"

#include "app/BuildSettings.h"
#include "platform/core/Engine.h"

namespace quillora {

ShareSettings ShareSettings::fromBuild()
{
    return {
        .connectivityProbeUrl = std::string(buildSettings::connectivityProbeUrl),
        .shareLinkUrl = std::string(buildSettings::shareLinkUrl),
        .creditsUrl = std::string(buildSettings::creditsUrl),
        .twitter = {
            .consumerKey = std::string(buildSettings::twitterConsumerKey),
            .consumerSecret = std::string(buildSettings::twitterConsumerSecret),
            .callbackUrl = std::string(buildSettings::twitterCallbackUrl),
            .apiBaseUrl = std::string(buildSettings::twitterApiBaseUrl),
            .developerUrl = std::string(buildSettings::twitterDeveloperUrl),
        },
    };
}

// Members are built in the order the struct declares them, whatever the order of this list:
// documents before the stores that take it, analytics before flurry, and sharing before twitter,
// which reads the member because sharing_ has been moved from by then.
AppContext::AppContext(Engine& engine_, ShareSettings sharing_)
    : engine(engine_)
    , documents(engine_.documents())
    , settings(documents)
    , preferences(documents)
    , content(engine_.resources(), documents)
    , analytics(documents)
    , flurry(analytics, std::string(analyticsKeyFor(engine_.device().platformName)))
    , sharing(std::move(sharing_))
    , twitter(engine_, sharing.twitter)
{
}

std::string_view AppContext::analyticsKeyFor(std::string_view platformName)
{
    return platformName == "android" ? buildSettings::analyticsApiKeyAndroid : buildSettings::analyticsApiKeyOther;
}

}
