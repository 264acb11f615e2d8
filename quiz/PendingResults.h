#pragma once

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <vector>

namespace quillora {

// A finished quiz's result on its way into its Results row, with the number
// that counts it once.
struct PendingResult {
    std::int64_t number = 0;
    std::int64_t rowId = 0;
    std::int64_t score = 0;
    std::int64_t seconds = 0;
    bool operator==(const PendingResult&) const = default;
};

// The results that had to wait for a busy working copy, in a file of their own
// in the documents folder ("pending-results.jsonl", one JSON object a line),
// so that a result still waiting when the app ends is counted at the next
// launch. The file is written whole or not at all; a line that is not a whole
// result is logged and dropped.
class PendingResults {
public:
    static constexpr const char* fileName = "pending-results.jsonl";

    explicit PendingResults(std::filesystem::path documents);

    [[nodiscard]] bool add(const PendingResult& result);
    // Drops the result of that number; true when none is left with it.
    bool remove(std::int64_t number);
    std::vector<PendingResult> all() const;

private:
    std::vector<PendingResult> readLocked() const;
    bool writeLocked(const std::vector<PendingResult>& results) const;

    const std::filesystem::path m_file;
    mutable std::mutex m_mutex;
};

}
