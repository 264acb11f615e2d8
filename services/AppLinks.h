#pragma once

#include "platform/core/DeviceInfo.h"

#include <string>

namespace quillora {

// The pages and store entries the app opens outside itself. The app takes
// them from the build settings; the screens and services read them here, so
// that nothing below the app depends on how the build was configured.
struct AppLinks {
    // The menus' pages.
    std::string supportUrl;
    std::string creditsUrl;
    // The first-run privacy notice's page.
    std::string privacyPolicyUrl;
    // Where the review alert sends the learner, by platform.
    std::string reviewUrlAndroid;
    std::string reviewUrlIos;
    // The app's own store page (the rate-us popup) and Orvella's (the cross-promotion).
    std::string appStoreUrl;
    std::string otherAppStoreUrl;
    // The project's web page: a desktop has no store that carries the app, so
    // the rating prompts send the learner there instead.
    std::string projectPageUrl;

    // Where Rate Now of the review alert sends the learner on this device.
    const std::string& reviewPage(const DeviceInfo& device) const
    {
        if (!device.isMobile())
            return projectPageUrl;
        return device.platformName == "android" ? reviewUrlAndroid : reviewUrlIos;
    }
    // Where rate app of the rate-us popup sends the learner: the iOS store
    // page on every phone and tablet.
    const std::string& storePage(const DeviceInfo& device) const { return device.isMobile() ? appStoreUrl : projectPageUrl; }
};

}
