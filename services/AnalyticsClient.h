#pragma once

#include "platform/core/Folder.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace quillora {

// The analytics client. The analytics service cannot be reached from this
// build, so every event is kept, in the order logged, as one JSON object per
// line of an outbox file in the documents folder, from which it can be
// delivered later. Reporting is one-way: no failure here changes what the
// learner sees, and the key is never written anywhere.
class AnalyticsClient {
public:
    static constexpr std::string_view outboxName = "analytics-outbox.jsonl";

    // A parameter's value: a text, a number (`quiz_result_percentage`) or a
    // record of texts (`stats`).
    using Record = std::map<std::string, std::string>;
    using Value = std::variant<std::string, double, Record>;
    using Parameters = std::map<std::string, Value>;
    using WallClock = std::function<std::chrono::system_clock::time_point()>;

    // Crash reporting is always asked for.
    static constexpr bool kCrashReporting = true;

    enum class StartStatus {
        Started,      // a key of the right form was given
        NoKey,        // no key configured; events are still kept
        MalformedKey, // the key is not 20 upper-case letters and digits; events are still kept
    };

    // `wallClock` stamps each event; tests pass a fixed one.
    explicit AnalyticsClient(const Folder& documents, WallClock wallClock = std::chrono::system_clock::now);

    // Starts the client and writes its status to the debug log, naming whether
    // a key was configured but never the key.
    StartStatus start(std::string_view apiKey, bool crashReporting);

    // Adds one event to the outbox at once. False when it could not be kept
    // (logged); the caller goes on as if it had been.
    [[nodiscard]] bool logEvent(std::string_view name, const Parameters& parameters = {});

    std::filesystem::path outboxPath() const;

private:
    const Folder& m_documents;
    WallClock m_wallClock;
};

}
