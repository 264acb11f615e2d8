#pragma once

// The shipped card table with one cell changed: the bad input of the tests is
// always one fault in an otherwise good table, so each test shows that the
// fault alone is caught.

#include "tools/cards/CardTable.h"
#include "tools/cards/TsvTable.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace quillora::cards::testing {

inline std::filesystem::path assetsDir()
{
    return QUILLORA_ASSETS_DIR;
}

inline std::string readText(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The table text with the cell of `column` in the row of card `id` set to
// `value`; an empty column name drops the row.
inline std::string editedCardTable(int id, const std::string& column, const std::string& value)
{
    std::istringstream lines(readText(assetsDir() / "cards.tsv"));
    std::string line;
    std::string out;
    std::vector<std::string> header;
    while (std::getline(lines, line)) {
        std::vector<std::string> cells;
        std::istringstream split(line);
        for (std::string cell; std::getline(split, cell, '\t');)
            cells.push_back(cell);
        if (!line.empty() && line[0] != '#' && header.empty()) {
            header = cells;
        } else if (!line.empty() && line[0] != '#' && cells[0] == std::to_string(id)) {
            if (column.empty())
                continue;
            for (size_t i = 0; i < header.size(); ++i) {
                if (header[i] == column)
                    cells[i] = value;
            }
            line.clear();
            for (size_t i = 0; i < cells.size(); ++i)
                line += (i ? "\t" : "") + cells[i];
        }
        out += line + "\n";
    }
    return out;
}

inline Outcome<CardTable> parseCards(const std::string& text)
{
    auto tsv = TsvTable::parse(text, "cards.tsv");
    if (!tsv.ok())
        return Outcome<CardTable>::failure(tsv.error());
    return CardTable::fromTsv(tsv.value());
}

}
