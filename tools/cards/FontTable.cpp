/*
 * Reads the list of fonts, checks it, and installs the files with their licences and a lookup
 * table. read loads the table and fromTsv turns its rows into entries, stopping at the first bad
 * row, so ship can rely on filled cells and on one source per shipped file. ship then copies fonts
 * and licences, and writes the lookup table last, after the copies have succeeded.
 */
#include "tools/cards/FontTable.h"

#include <fstream>
#include <set>
#include <sstream>
#include <system_error>

namespace quillora::cards {

namespace {

// Paths are separated by white space, so a path with a blank in it would come out as two. An empty
// cell gives an empty list, which fromTsv refuses.
std::vector<std::filesystem::path> splitPaths(const std::string& cell)
{
    std::vector<std::filesystem::path> paths;
    std::istringstream words(cell);
    std::string word;
    while (words >> word)
        paths.emplace_back(word);
    return paths;
}

Status copyFile(const std::filesystem::path& from, const std::filesystem::path& to)
{
    std::error_code error;
    std::filesystem::create_directories(to.parent_path(), error);
    // This call sets the same error code again, so a folder that could not be made shows up as a
    // failed copy.
    std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing, error);
    if (error)
        return Status::failure("cannot copy " + from.string() + " to " + to.string() + ": " + error.message());
    return Status::success();
}

Status writeLicence(const FontTable::Entry& entry, const std::filesystem::path& to)
{
    std::ofstream out(to, std::ios::binary);
    out << "Fonts/" << entry.file << " is the Debian font file " << entry.source.string() << ", licensed under "
        << entry.licence << ".\n\n";
    for (const auto& text : entry.licenceTexts) {
        std::ifstream in(text, std::ios::binary);
        if (!in)
            return Status::failure("cannot read the licence text " + text.string() + " of " + entry.file);
        out << "==> " << text.string() << " <==\n" << in.rdbuf() << "\n";
    }
    // A stream that failed to open ignores what is written to it, so this one check covers the
    // opening too.
    if (!out)
        return Status::failure("cannot write " + to.string());
    return Status::success();
}

}

Outcome<FontTable> FontTable::read(const std::filesystem::path& file)
{
    auto tsv = TsvTable::read(file);
    if (!tsv.ok())
        return Outcome<FontTable>::failure(tsv.error());
    return fromTsv(tsv.value());
}

Outcome<FontTable> FontTable::fromTsv(const TsvTable& tsv)
{
    const char* columns[] = { "name", "file", "source", "licence", "licence_texts" };
    // The columns are checked before any row is read, because the cell lookup below dereferences
    // the column index without asking.
    for (const char* column : columns) {
        if (!tsv.column(column))
            return Outcome<FontTable>::failure(tsv.source() + ": no column \"" + column + "\"");
    }
    FontTable table;
    std::set<std::string> names;
    for (const auto& row : tsv.rows()) {
        auto cell = [&](const char* column) { return row.cells[*tsv.column(column)]; };
        Entry entry { cell("name"), cell("file"), cell("source"), cell("licence"), splitPaths(cell("licence_texts")) };
        if (entry.name.empty() || entry.file.empty() || entry.source.empty() || entry.licence.empty() || entry.licenceTexts.empty())
            return Outcome<FontTable>::failure(tsv.where(row.line, "every column must be filled"));
        // ship joins the file name to the font folder, so a slash would put the copy elsewhere. A
        // source ending in ".otf" cannot be shipped as ".ttf".
        if (entry.file.find('/') != std::string::npos || entry.source.filename().extension() != std::filesystem::path(entry.file).extension())
            return Outcome<FontTable>::failure(tsv.where(row.line, "the shipped file must be a plain file name of the source's kind"));
        if (!names.insert(entry.name).second)
            return Outcome<FontTable>::failure(tsv.where(row.line, "\"" + entry.name + "\" is given twice"));
        // Names may share a file if they also share its source; ship copies a file once, so a
        // second source would be dropped unnoticed.
        for (const auto& other : table.m_entries) {
            if (other.file == entry.file && other.source != entry.source)
                return Outcome<FontTable>::failure(tsv.where(row.line, "\"" + entry.file + "\" is shipped from two sources"));
        }
        table.m_entries.push_back(std::move(entry));
    }
    if (table.m_entries.empty())
        return Outcome<FontTable>::failure(tsv.source() + ": no fonts");
    return Outcome<FontTable>::success(std::move(table));
}

Status FontTable::ship(const std::filesystem::path& resourceDir) const
{
    std::set<std::string> shipped;
    std::string engineTable = "# Font name as the app asks for it, and the file in Fonts/ that serves it.\n";
    for (const auto& entry : m_entries) {
        // The name is listed before the duplicate check: two names for one file give two table
        // lines but one copy, with the licence of the first entry.
        engineTable += entry.name + '\t' + entry.file + '\n';
        if (!shipped.insert(entry.file).second)
            continue;
        if (auto copied = copyFile(entry.source, resourceDir / kFontFolder / entry.file); !copied.ok())
            return copied;
        // The licence is named after the font without its extension, so "A.ttf" gets "A.txt".
        auto licence = resourceDir / kLicenceFolder / (std::filesystem::path(entry.file).stem().string() + ".txt");
        // The error can be ignored because without the folder the licence file cannot be opened,
        // and writeLicence reports that.
        std::error_code ignored;
        std::filesystem::create_directories(licence.parent_path(), ignored);
        if (auto written = writeLicence(entry, licence); !written.ok())
            return written;
    }
    // The folder exists by now, since fromTsv refuses a table without fonts and copyFile made it
    // for the first one.
    std::ofstream out(resourceDir / kEngineTable, std::ios::binary);
    out << engineTable;
    if (!out)
        return Status::failure("cannot write " + (resourceDir / kEngineTable).string());
    return Status::success();
}

}
