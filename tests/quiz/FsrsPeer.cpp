/*
 * Runs a Node.js script as a child process to get a second opinion on review histories. The
 * histories go out as JSON in a temporary file whose path is the script's argument, and the reply
 * comes back as JSON on its standard output. Histories carry no name in the request, so question
 * and answer are matched by position alone.
 */
#include "tests/quiz/FsrsPeer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace quillora::testing {
namespace {

using Milliseconds = std::chrono::milliseconds;

// Time points cross to the script and back as whole milliseconds since the epoch; anything finer
// is cut off here.
long long millisecondsOf(MemoryState::TimePoint time)
{
    return std::chrono::duration_cast<Milliseconds>(time.time_since_epoch()).count();
}

MemoryState::TimePoint timeOf(long long milliseconds)
{
    return MemoryState::TimePoint(Milliseconds(milliseconds));
}

nlohmann::json requestOf(const std::vector<ReviewHistory>& histories)
{
    nlohmann::json list = nlohmann::json::array();
    for (const ReviewHistory& history : histories) {
        nlohmann::json reviews = nlohmann::json::array();
        for (const ReviewHistory::Review& review : history.reviews)
            reviews.push_back({ { "at", millisecondsOf(review.at) }, { "rating", static_cast<int>(review.rating) } });
        list.push_back({ { "start", millisecondsOf(history.start) }, { "reviews", std::move(reviews) } });
    }
    return { { "histories", std::move(list) } };
}

std::string quoted(const std::string& text)
{
    // Inside single quotes the shell takes everything literally except the quote itself, which has
    // to close, escape and reopen the string: it's becomes 'it'\''s'.
    std::string out = "'";
    for (char c : text)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

}

PeerAnswer runFsrsPeer(const std::vector<ReviewHistory>& histories)
{
    PeerAnswer answer;
    const std::filesystem::path node = QUILLORA_TEST_NODE;
    const std::filesystem::path peerDir = QUILLORA_TEST_FSRS_PEER_DIR;
    // The early returns hand back an answer without histories, so a caller has to check the size
    // before it indexes.
    if (node.empty() || !std::filesystem::exists(node)) {
        ADD_FAILURE() << "Node.js was not found when the build was configured (scripts/install-deps.sh installs it)";
        return answer;
    }
    if (!std::filesystem::exists(peerDir / "node_modules" / "ts-fsrs" / "package.json")) {
        ADD_FAILURE() << "ts-fsrs is not installed in " << peerDir.string()
                      << ": the ctest test fsrs_peer_npm_ci installs it with npm ci, and must pass first";
        return answer;
    }

    // The process id keeps test processes that run at the same time from writing to one another's
    // request.
    const std::filesystem::path request = std::filesystem::path(::testing::TempDir())
        / ("fsrs-histories-" + std::to_string(::getpid()) + ".json");
    {
        // The block closes the stream, so that the whole request is on disk before the script
        // opens it.
        std::ofstream out(request);
        out << requestOf(histories).dump();
    }
    const std::string command = quoted(node.string()) + " " + quoted((peerDir / "schedule.js").string()) + " " + quoted(request.string());
    std::string reply;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[65536];
        std::size_t count = 0;
        while ((count = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
            reply.append(buffer, count);
        // Waits for the script to end, which is why the request can be removed afterwards.
        const int status = ::pclose(pipe);
        if (status != 0)
            ADD_FAILURE() << "the peer ended with status " << status << ": " << command;
    } else {
        ADD_FAILURE() << "could not start the peer: " << command;
    }
    std::filesystem::remove(request);

    // With exceptions turned off, text that is not JSON, an empty reply included, gives a
    // discarded value that the next line can report.
    const nlohmann::json parsed = nlohmann::json::parse(reply, nullptr, false);
    if (parsed.is_discarded() || !parsed.contains("histories")) {
        ADD_FAILURE() << "the peer's reply is not what schedule.js prints: " << reply.substr(0, 500);
        return answer;
    }
    answer.version = parsed.value("version", "");
    for (const nlohmann::json& steps : parsed["histories"]) {
        std::vector<PeerStep>& list = answer.histories.emplace_back();
        for (const nlohmann::json& step : steps) {
            // A field that is missing or of the wrong type throws here instead of passing as a
            // zero.
            list.push_back({
                .stability = step.at("stability").get<double>(),
                .difficulty = step.at("difficulty").get<double>(),
                .scheduledDays = step.at("scheduledDays").get<int>(),
                .due = timeOf(step.at("due").get<long long>()),
                .reviews = step.at("reviews").get<int>(),
                .lapses = step.at("lapses").get<int>(),
                .recallLater = step.at("recallLater").get<double>(),
            });
        }
    }
    return answer;
}

}
