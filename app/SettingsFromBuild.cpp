/*
 * Copies the build's constants into strings, grouped the way the shared services take them. The
 * sharing part is made on its own and passed back in, so a caller can swap it while the links and
 * the analytics key still come from the build.
 */
#include "app/SettingsFromBuild.h"

#include "app/BuildSettings.h"

namespace quillora {

ShareSettings shareSettingsFromBuild()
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

// The credits address lands in two places: links.creditsUrl comes from the build, while
// sharing.creditsUrl is whatever the caller passed, so replacing the one leaves the other as it
// was.
AppSettings appSettingsFromBuild(std::string_view platformName, ShareSettings sharing)
{
    return {
        .analyticsApiKey = std::string(analyticsKeyFor(platformName)),
        .links = {
            .supportUrl = std::string(buildSettings::supportUrl),
            .creditsUrl = std::string(buildSettings::creditsUrl),
            .privacyPolicyUrl = std::string(buildSettings::privacyPolicyUrl),
            .reviewUrlAndroid = std::string(buildSettings::reviewUrlAndroid),
            .reviewUrlIos = std::string(buildSettings::reviewUrlIos),
            .appStoreUrl = std::string(buildSettings::appStoreUrl),
            .otherAppStoreUrl = std::string(buildSettings::otherAppStoreUrl),
            .projectPageUrl = std::string(buildSettings::projectPageUrl),
        },
        .sharing = std::move(sharing),
    };
}

std::string_view analyticsKeyFor(std::string_view platformName)
{
    // The match is exact and case-sensitive: "android" gets the Android key, while "Android" or an
    // empty name gets the other one.
    return platformName == "android" ? buildSettings::analyticsApiKeyAndroid : buildSettings::analyticsApiKeyOther;
}

}
