/*
 * Keeps waiting results in a file and holds no copy in memory. Adding and removing read the whole
 * list, change it and write it back under one hold of m_mutex, so two calls on the same object
 * cannot lose each other's change. readLocked and writeLocked take no lock themselves: the caller
 * must hold the mutex, and they must not lock it again, as std::mutex is not recursive.
 */
#include "quiz/PendingResults.h"

#include "platform/core/Log.h"
#include "platform/core/LogText.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>

namespace quillora {
namespace {

constexpr const char* kSource = "pendingResults";

// Whether `line` holds a whole number at `key`, put in `value`.
bool wholeAt(const nlohmann::json& line, const char* key, std::int64_t& value)
{
    if (!line.is_object())
        return false;
    auto found = line.find(key);
    if (found == line.end() || !found->is_number_integer())
        return false;
    value = found->get<std::int64_t>();
    return true;
}

}

// An empty folder leaves m_file empty, which add, remove and all check before they touch the disk.
PendingResults::PendingResults(std::filesystem::path documents)
    : m_file(documents.empty() ? std::filesystem::path() : documents / fileName)
{
}

std::vector<PendingResult> PendingResults::readLocked() const
{
    std::vector<PendingResult> results;
    std::ifstream in(m_file);
    for (std::string text; std::getline(in, text);) {
        // With exceptions off, broken text gives a discarded value, which is no object, so wholeAt
        // refuses it.
        nlohmann::json line = nlohmann::json::parse(text, nullptr, false);
        PendingResult result;
        const bool whole = wholeAt(line, "number", result.number) && wholeAt(line, "row", result.rowId)
            && wholeAt(line, "score", result.score) && wholeAt(line, "seconds", result.seconds);
        if (!whole || result.score < 0 || result.score > 100 || result.seconds < 0) {
            log::debug(kSource, "a line that is no whole result is dropped: " + log::quoted(text));
            continue;
        }
        results.push_back(result);
    }
    return results;
}

bool PendingResults::writeLocked(const std::vector<PendingResult>& results) const
{
    std::error_code error;
    if (results.empty()) {
        // Removing a file that is not there sets no error, so it counts as written.
        std::filesystem::remove(m_file, error);
        return !error;
    }
    // Written beside the real file, so a failed write leaves the old list as it was.
    const std::filesystem::path partial = m_file.string() + ".part";
    {
        // The block closes the stream before the rename; the flush below brings out write errors
        // still hidden in the buffer.
        std::ofstream out(partial, std::ios::trunc);
        for (const PendingResult& result : results)
            out << nlohmann::json { { "number", result.number }, { "row", result.rowId }, { "score", result.score }, { "seconds", result.seconds } }.dump()
                << '\n';
        if (!out.flush()) {
            log::debug(kSource, "cannot write " + log::quoted(partial.string()));
            return false;
        }
    }
    std::filesystem::rename(partial, m_file, error);
    if (error)
        log::debug(kSource, "cannot put " + log::quoted(m_file.string()) + " in place: " + error.message());
    return !error;
}

bool PendingResults::add(const PendingResult& result)
{
    if (m_file.empty())
        return false;
    std::lock_guard lock(m_mutex);
    std::vector<PendingResult> results = readLocked();
    // Compares all four fields: a result of the same number but another score is added beside the
    // first, and remove drops both.
    if (std::find(results.begin(), results.end(), result) == results.end())
        results.push_back(result);
    return writeLocked(results);
}

bool PendingResults::remove(std::int64_t number)
{
    if (m_file.empty())
        return true;
    std::lock_guard lock(m_mutex);
    std::vector<PendingResult> results = readLocked();
    auto before = results.size();
    std::erase_if(results, [number](const PendingResult& result) { return result.number == number; });
    // With no match the file is left alone and the answer is true.
    return results.size() == before || writeLocked(results);
}

std::vector<PendingResult> PendingResults::all() const
{
    if (m_file.empty())
        return {};
    std::lock_guard lock(m_mutex);
    return readLocked();
}

}
