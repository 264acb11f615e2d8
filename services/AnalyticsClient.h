#pragma once

#include "platform/core/Folder.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace quillora {

// The analytics client. The analytics service cannot be reached from this
// build, so every event is kept, in the order logged, as one JSON object per
// line of an outbox file in the documents folder. Nothing in the app reads the
// outbox back or sends it anywhere: it stays on this machine. Reporting is
// one-way: no failure here changes what the learner sees, and the key is never
// written anywhere.
//
// The learner may turn the keeping off (`keepWhile`): then no event is written
// at all, and turning it off removes what was kept (`discardKept`).
//
// The outbox is bounded: once an event takes it past `limit` bytes, the oldest
// whole lines are dropped until it is back under three quarters of the limit,
// so trimming runs once in many events rather than at each. Trimming reads only
// the end of the outbox that it keeps, so it costs the same at any size. On the
// first event of a run the end that a trim would keep is looked at: an outbox
// found damaged there (a line that is not one of our events, or a last line cut
// short) is renamed aside, whole, and a new one begun; one found over its bound
// is trimmed, with one line in the debug log.
class AnalyticsClient {
public:
    static constexpr std::string_view outboxName = "analytics-outbox.jsonl";
    // Where a damaged outbox is moved, replacing an earlier one, for a person to look at.
    static constexpr std::string_view damagedName = "analytics-outbox.damaged.jsonl";
    // About 10,000 events of the usual size.
    static constexpr std::uint64_t defaultLimit = std::uint64_t{1} << 20;

    // A parameter's value: a text, a number (`quiz_result_percentage`) or a
    // record of texts (`stats`).
    using Record = std::map<std::string, std::string>;
    using Value = std::variant<std::string, double, Record>;
    using Parameters = std::map<std::string, Value>;
    using WallClock = std::function<std::chrono::system_clock::time_point()>;
    // Whether the learner lets events be kept, asked before each one.
    using KeepingSwitch = std::function<bool()>;

    // Crash reporting is always asked for.
    static constexpr bool kCrashReporting = true;

    enum class StartStatus {
        Started,      // a key of the right form was given
        NoKey,        // no key configured; events are still kept
        MalformedKey, // the key is not 20 upper-case letters and digits; events are still kept
    };

    // `wallClock` stamps each event; tests pass a fixed one.
    explicit AnalyticsClient(const Folder& documents, WallClock wallClock = std::chrono::system_clock::now,
        std::uint64_t limit = defaultLimit);

    // Starts the client and writes its status to the debug log, naming whether
    // a key was configured but never the key.
    StartStatus start(std::string_view apiKey, bool crashReporting);

    // Events are kept only while `isOn` says so; without a switch they always are.
    void keepWhile(KeepingSwitch isOn) { m_keeping = std::move(isOn); }
    bool isKeeping() const { return !m_keeping || m_keeping(); }

    // Adds one event to the outbox at once, or, while the keeping is off,
    // touches nothing on disk. False when it should have been kept and could
    // not be (logged once, until an event is kept again); the caller goes on as
    // if it had been.
    [[nodiscard]] bool logEvent(std::string_view name, const Parameters& parameters = {});

    // Removes the outbox and a damaged one set aside, for a learner who turned
    // the keeping off. False when a file stays (logged with its path).
    [[nodiscard]] bool discardKept();

    std::filesystem::path outboxPath() const;

private:
    // On the first event of a run: sets a damaged outbox aside, or cuts one
    // found over its bound.
    void checkOutbox(const std::filesystem::path& outbox);
    void setAside(const std::filesystem::path& outbox);
    // Keeps the newest whole lines within three quarters of the limit; false
    // when the outbox stays as it was (logged once for a run of failures).
    bool trim(const std::filesystem::path& outbox);
    void failed(const std::string& line);
    void trimFailed(const std::string& line);

    const Folder& m_documents;
    WallClock m_wallClock;
    KeepingSwitch m_keeping;
    std::uint64_t m_limit;
    bool m_checked = false;
    bool m_failing = false;
    bool m_trimFailing = false;
};

}
