#include "services/AnalyticsClient.h"

#include "platform/core/FileTail.h"
#include "platform/core/Log.h"
#include "services/JsonFields.h"

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>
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

// Whether every line is one event as logEvent writes it and the last one is whole.
bool isOutbox(std::string_view bytes)
{
    if (bytes.empty())
        return true;
    if (bytes.back() != '\n')
        return false;
    std::size_t start = 0;
    while (start < bytes.size()) {
        const std::size_t end = bytes.find('\n', start);
        const auto event = nlohmann::json::parse(bytes.substr(start, end - start), nullptr, false);
        if (!json::textAt(event, "event"))
            return false;
        start = end + 1;
    }
    return true;
}

// Where a trimmed outbox is written before it is renamed over the old one.
std::filesystem::path trimmedPath(const std::filesystem::path& outbox)
{
    return outbox.string() + ".next";
}

bool writeAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

}

AnalyticsClient::AnalyticsClient(const Folder& documents, WallClock wallClock, std::uint64_t limit)
    : m_documents(documents)
    , m_wallClock(std::move(wallClock))
    , m_limit(limit)
{
}

void AnalyticsClient::failed(const std::string& line)
{
    // One line for a run of failures, not one per event.
    if (!m_failing)
        log::debug(logSource, line);
    m_failing = true;
}

void AnalyticsClient::trimFailed(const std::string& line)
{
    // An outbox that cannot be cut stays over its bound, and every event after
    // would try again: one line for the run of them.
    if (!m_trimFailing)
        log::debug(logSource, line);
    m_trimFailing = true;
}

void AnalyticsClient::checkOutbox(const std::filesystem::path& outbox)
{
    const RegularFile file = RegularFile::open(outbox, O_RDONLY);
    if (!file)
        return; // Missing, or no file: the append below says why.
    // Only the end that a trim would keep is read and looked at, so the first
    // event, sent while the splash is up, costs the same at any size; what lies
    // before it goes unread with the trim.
    const std::optional<FileTail> tail = readTail(file, m_limit);
    if (!tail)
        return; // Unreadable: the append below says why.
    const bool lastLineTooLong = tail->fileSize > 0 && tail->lines.empty();
    if (lastLineTooLong || !isOutbox(tail->lines)) {
        setAside(outbox);
        return;
    }
    if (tail->dropped == 0)
        return;
    if (trim(outbox))
        log::debug(logSource, outbox.string() + " held " + std::to_string(tail->fileSize) + " bytes, over its bound of " +
                                  std::to_string(m_limit) + "; its oldest events are dropped, its newest kept");
}

void AnalyticsClient::setAside(const std::filesystem::path& outbox)
{
    const std::filesystem::path aside = outbox.parent_path() / damagedName;
    std::error_code error;
    std::filesystem::rename(outbox, aside, error);
    if (error)
        log::debug(logSource, "cannot set aside the damaged " + outbox.string() + ": " + error.message());
    else
        log::debug(logSource, outbox.string() + " was damaged; it is kept as " + aside.string() + " and a new outbox begun");
}

bool AnalyticsClient::trim(const std::filesystem::path& outbox)
{
    // The newest whole lines that fit in three quarters of the limit, read
    // from the end of the outbox whatever its size.
    const RegularFile file = RegularFile::open(outbox, O_RDONLY);
    const std::optional<FileTail> tail = file ? readTail(file, m_limit / 4 * 3) : std::nullopt;
    if (!tail) {
        trimFailed("cannot read the end of " + outbox.string() + " to drop its oldest events");
        return false;
    }

    // Written beside the outbox and renamed over it, so a failure leaves the old
    // outbox whole.
    const std::filesystem::path next = trimmedPath(outbox);
    bool written = false;
    {
        const RegularFile out = RegularFile::open(next, O_WRONLY | O_CREAT | O_TRUNC);
        written = out && writeAll(out.fd(), tail->lines);
    }
    std::error_code error;
    if (written)
        std::filesystem::rename(next, outbox, error);
    if (!written || error) {
        std::filesystem::remove(next, error);
        trimFailed("cannot drop the oldest events of " + outbox.string());
        return false;
    }
    m_trimFailing = false;
    return true;
}

std::filesystem::path AnalyticsClient::outboxPath() const
{
    const std::filesystem::path folder = m_documents.path();
    return folder.empty() ? folder : folder / outboxName;
}

AnalyticsClient::StartStatus AnalyticsClient::start(std::string_view apiKey, bool crashReporting)
{
    const std::filesystem::path outbox = outboxPath();
    const std::string where = !isKeeping()   ? "the learner has turned the keeping of events off, so none is kept"
        : outbox.empty()                     ? "the documents folder is unknown, so events cannot be kept"
                                             : "events are kept in " + outbox.string() + " on this machine";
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
    if (!isKeeping())
        return true;
    const std::filesystem::path path = outboxPath();
    if (path.empty()) {
        failed("event \"" + std::string(name) + "\" dropped: the documents folder is unknown");
        return false;
    }
    if (!m_checked) {
        m_checked = true;
        checkOutbox(path);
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
        failed("cannot open " + path.string() + ": " + outbox.problem()->detail);
        return false;
    }
    const int fd = outbox.fd();
    const off_t before = ::lseek(fd, 0, SEEK_END);
    const ssize_t written = ::write(fd, line.data(), line.size());
    const int error = errno;
    if (written > 0 && written != static_cast<ssize_t>(line.size()) && before >= 0 && ::ftruncate(fd, before) != 0)
        log::debug(logSource, "cannot take back half a line at the end of " + path.string());
    if (written != static_cast<ssize_t>(line.size())) {
        failed("cannot add event \"" + std::string(name) + "\" to " + path.string() + ": " +
               (written < 0 ? std::system_category().message(error) : "short write"));
        return false;
    }
    m_failing = false;
    if (before >= 0 && static_cast<std::uint64_t>(before) + line.size() > m_limit)
        (void)trim(path);
    return true;
}

bool AnalyticsClient::discardKept()
{
    const std::filesystem::path outbox = outboxPath();
    if (outbox.empty())
        return true;
    bool removedAll = true;
    for (const std::filesystem::path& file :
        { outbox, outbox.parent_path() / damagedName, trimmedPath(outbox) }) {
        std::error_code error;
        std::filesystem::remove(file, error);
        if (error) {
            log::debug(logSource, "cannot remove " + file.string() + ": " + error.message());
            removedAll = false;
        }
    }
    if (removedAll)
        log::debug(logSource, "the keeping of events is off; what was kept in " + outbox.parent_path().string() + " is removed");
    return removedAll;
}

}
