/*
 * Reads a tab-separated table whose first line that is neither empty nor started by # names the
 * columns. read() loads the whole file and passes it to parse(), which cuts it into lines, splits
 * each kept line into cells and checks their count against the header. Each row keeps its line
 * number, so that where() can place an error found later.
 */
#include "tools/cards/TsvTable.h"

#include <fstream>
#include <sstream>

namespace quillora::cards {

namespace {

std::vector<std::string> splitTabs(std::string_view line)
{
    std::vector<std::string> cells;
    size_t start = 0;
    while (true) {
        size_t tab = line.find('\t', start);
        // Empty cells are kept: "a", two tabs and "b" give three cells, and a tab at the end adds
        // an empty last one.
        cells.emplace_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
        if (tab == std::string_view::npos)
            return cells;
        start = tab + 1;
    }
}

}

Outcome<TsvTable> TsvTable::read(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return Outcome<TsvTable>::failure(file.string() + ": cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    return parse(text.str(), file.string());
}

Outcome<TsvTable> TsvTable::parse(std::string_view text, std::string source)
{
    TsvTable table;
    table.m_source = std::move(source);
    int lineNumber = 0;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        std::string_view line = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        start = end == std::string_view::npos ? text.size() : end + 1;
        // Counted before any line is skipped, so the number matches the file.
        ++lineNumber;
        // Binary reading leaves the carriage return of Windows line ends in place; kept, it would
        // end up in the last cell.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty() || line.front() == '#')
            continue;
        auto cells = splitTabs(line);
        // splitTabs() gives at least one cell, so an empty header means that none has been read
        // yet.
        if (table.m_header.empty()) {
            table.m_header = std::move(cells);
            continue;
        }
        if (cells.size() != table.m_header.size()) {
            return Outcome<TsvTable>::failure(table.where(lineNumber,
                std::to_string(cells.size()) + " cells, but the header names " + std::to_string(table.m_header.size())
                    + " columns"));
        }
        table.m_rows.push_back(Row { lineNumber, std::move(cells) });
    }
    if (table.m_header.empty())
        return Outcome<TsvTable>::failure(table.m_source + ": no header line");
    return Outcome<TsvTable>::success(std::move(table));
}

std::optional<size_t> TsvTable::column(std::string_view name) const
{
    // The match is exact, and the first of two equal names wins.
    for (size_t i = 0; i < m_header.size(); ++i) {
        if (m_header[i] == name)
            return i;
    }
    return std::nullopt;
}

std::string TsvTable::where(int line, std::string_view message) const
{
    return m_source + ":" + std::to_string(line) + ": " + std::string(message);
}

}
