#include "app/AppContext.h"

#include "app/BuildSettings.h"
#include "platform/core/Engine.h"

namespace quillora {

AppContext::AppContext(Engine& engine_)
    : engine(engine_)
    , documents(engine_.documents())
    , settings(documents)
    , preferences(documents)
    , content(engine_.resources(), documents)
    , analytics(documents)
    , flurry(analytics, std::string(analyticsKeyFor(engine_.device().platformName)))
{
}

std::string_view AppContext::analyticsKeyFor(std::string_view platformName)
{
    return platformName == "android" ? buildSettings::analyticsApiKeyAndroid : buildSettings::analyticsApiKeyOther;
}

}
