#pragma once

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
};

}
