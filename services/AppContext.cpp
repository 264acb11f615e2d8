/*
 * Builds the services the screens share, wiring them to one documents folder and tying event
 * keeping to the learner's preferences.
 */
#include "services/AppContext.h"

#include "platform/core/Engine.h"
#include "services/UsageEventsSwitch.h"

namespace quillora {

// Members are built in the header's declaration order, so `documents`, `analyticsApiKey` and
// `sharing` must stay declared ahead of the members built from them.
AppContext::AppContext(Engine& engine_, AppSettings settings_, WaitingNotice& twitterWait)
    : engine(engine_)
    , documents(engine_.documents())
    , settings(documents, &engine_.clock())
    , preferences(documents, &engine_.clock())
    , progress(documents)
    , content(engine_.resources(), documents)
    , analytics(documents)
    , analyticsApiKey(std::move(settings_.analyticsApiKey))
    , flurry(analytics, analyticsApiKey)
    , links(std::move(settings_.links))
    , sharing(std::move(settings_.sharing))
    , twitter(engine_, sharing.twitter, twitterWait)
{
    // The learner's switch holds for every event, the launch event included.
    analytics.keepWhile([this] { return usageEventsKept(preferences); });
}

}
