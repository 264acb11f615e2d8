#pragma once

#include "tools/cards/Outcome.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillora::cards {

// A table kept as tab-separated text in the repository: a header line of
// column names, then one row per line. Lines starting with '#' and empty
// lines are notes for the reader and are skipped; every row has exactly as
// many cells as the header, so a lost tab is caught on the line where it is.
class TsvTable {
public:
    struct Row {
        int line = 0;
        std::vector<std::string> cells;
    };

    static Outcome<TsvTable> read(const std::filesystem::path& file);
    static Outcome<TsvTable> parse(std::string_view text, std::string source);

    const std::string& source() const { return m_source; }
    const std::vector<std::string>& header() const { return m_header; }
    const std::vector<Row>& rows() const { return m_rows; }
    std::optional<size_t> column(std::string_view name) const;

    // "file:line: message", the form compilers use, so editors can jump to it.
    std::string where(int line, std::string_view message) const;

private:
    std::string m_source;
    std::vector<std::string> m_header;
    std::vector<Row> m_rows;
};

}
