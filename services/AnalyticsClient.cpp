#include "services/AnalyticsClient.h"

#include "platform/core/Log.h"

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <system_error>

namespace quillora {

namespace {

constexpr std::string_view logSource = "analytics";
constexpr std::size_t keyLength = 20;

bool hasKeyForm(std::string_view key)
{
    return key.size() == keyLength && std::all_of(key.begin(), key.end(), [](char c) {
               return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
           });
}

nlohmann::json toJson(const AnalyticsClient::Value& value)
{
    struct Converter {
        nlohmann::json operator()(const std::string& text) const { return text; }
        nlohmann::json operator()(double number) const { return number; }
        nlohmann::json operator()(const AnalyticsClient::Record& record) const { return nlohmann::json(record); }
    };
    return std::visit(Converter{}, value);
}

}

AnalyticsClient::AnalyticsClient(const Folder& documents, WallClock wallClock)
    : m_documents(documents)
    , m_wallClock(std::move(wallClock))
{
}

std::filesystem::path AnalyticsClient::outboxPath() const
{
    const std::filesystem::path folder = m_documents.path();
    return folder.empty() ? folder : folder / outboxName;
}

AnalyticsClient::StartStatus AnalyticsClient::start(std::string_view apiKey, bool crashReporting)
{
    const std::filesystem::path outbox = outboxPath();
    const std::string where = outbox.empty() ? "the documents folder is unknown, so events cannot be kept"
                                             : "events are kept in " + outbox.string() + " until they can be sent";
    const std::string crashes = crashReporting ? "crash reporting requested" : "crash reporting off";
    if (apiKey.empty()) {
        log::debug(logSource, "no key configured; " + crashes + "; " + where);
        return StartStatus::NoKey;
    }
    if (!hasKeyForm(apiKey)) {
        log::debug(logSource, "the configured key is not 20 upper-case letters and digits; " + crashes + "; " + where);
        return StartStatus::MalformedKey;
    }
    log::debug(logSource, "started with the configured key; " + crashes + "; " + where);
    return StartStatus::Started;
}

bool AnalyticsClient::logEvent(std::string_view name, const Parameters& parameters)
{
    const std::filesystem::path path = outboxPath();
    if (path.empty()) {
        log::debug(logSource, "event \"" + std::string(name) + "\" dropped: the documents folder is unknown");
        return false;
    }

    nlohmann::json parameterObject = nlohmann::json::object();
    for (const auto& [key, value] : parameters)
        parameterObject[key] = toJson(value);
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(m_wallClock().time_since_epoch()).count();
    const nlohmann::json event = {{"event", std::string(name)}, {"parameters", parameterObject}, {"time", millis}};

    // Text that is not UTF-8 is kept with its bad bytes replaced rather than
    // losing the whole event.
    std::string line = event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    line.push_back('\n');

    // One write of the whole line to a file opened for appending, so two events
    // never mix. A write cut short is taken back, so the next event does not
    // run on from half a line and both lost. Only a regular file is opened: a
    // FIFO in its place would block the app before its first frame.
    const RegularFile outbox = RegularFile::open(path, O_WRONLY | O_CREAT | O_APPEND);
    if (!outbox) {
        log::debug(logSource, "cannot open " + path.string() + ": " + outbox.problem()->detail);
        return false;
    }
    const int fd = outbox.fd();
    const off_t before = ::lseek(fd, 0, SEEK_END);
    const ssize_t written = ::write(fd, line.data(), line.size());
    const int error = errno;
    if (written > 0 && written != static_cast<ssize_t>(line.size()) && before >= 0 && ::ftruncate(fd, before) != 0)
        log::debug(logSource, "cannot take back half a line at the end of " + path.string());
    if (written != static_cast<ssize_t>(line.size())) {
        log::debug(logSource, "cannot add event \"" + std::string(name) + "\" to " + path.string() + ": " +
                                  (written < 0 ? std::system_category().message(error) : "short write"));
        return false;
    }
    return true;
}

}
