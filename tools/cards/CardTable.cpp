/*
 * Turns the rows of the card table into checked entries, ordered by id. read loads the file and
 * passes it to fromTsv, which makes sure that the columns exist before any row is looked at.
 * readCard then fills one entry per row, and its helpers share a RowReader that keeps the first
 * problem while the checks go on. The first bad row ends the whole read, and so does an id that is
 * repeated or left out.
 */
#include "tools/cards/CardTable.h"

#include "tools/cards/Utf8.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string_view>

namespace quillora::cards {

namespace {

constexpr std::array kColumns = std::to_array<std::string_view>({
    "id", "name", "hebrew_name", "face", "carrier", "ancient", "ancient_note", "sounds", "note", "pronunciation",
    "name_file", "pronunciation_file", "sound_file", "say_name", "say_pronunciation", "say_sound" });

// Reads one row, remembering the first thing wrong with it.
class RowReader {
public:
    RowReader(const TsvTable& tsv, const TsvTable::Row& row)
        : m_tsv(tsv)
        , m_row(row)
    {
    }

    // The cell of a column; "-" is written for an empty one.
    std::string text(std::string_view column) const
    {
        // The column is dereferenced unchecked. This holds because fromTsv has looked for every
        // name in kColumns, so a column read here must be listed there.
        const std::string& cell = m_row.cells[*m_tsv.column(column)];
        return cell == "-" ? std::string() : cell;
    }

    // An empty value is recorded as a problem but still returned, so the caller carries on and
    // readCard gives up at its end.
    std::string required(std::string_view column)
    {
        std::string value = text(column);
        if (value.empty())
            fail(column, "is empty");
        return value;
    }

    // Bad UTF-8 comes back as no points at all. Checks that follow may fail on that too, but the
    // message about the encoding came first and stays.
    std::u32string points(std::string_view column, const std::string& value)
    {
        auto decoded = Utf8::decode(value);
        if (!decoded) {
            fail(column, "is not valid UTF-8");
            return {};
        }
        return *decoded;
    }

    void fail(std::string_view column, std::string_view problem)
    {
        // Later problems are dropped, so the order of the checks decides which message the user
        // sees.
        if (m_error.empty())
            m_error = m_tsv.where(m_row.line, "column \"" + std::string(column) + "\" " + std::string(problem));
    }

    const std::string& error() const { return m_error; }

private:
    // Both are references, so a reader must not outlive the table and the row it was made for.
    const TsvTable& m_tsv;
    const TsvTable::Row& m_row;
    std::string m_error;
};

// Names, notes and hints are set in a Latin face, which has no Hebrew letters.
bool isLatinText(const std::u32string& points)
{
    // The second range is general punctuation, such as dashes and curly quotes: U+2019 passes,
    // while alef, U+05D0, does not. Empty text passes, so optional cells need no test of their
    // own.
    return std::all_of(points.begin(), points.end(), [](char32_t c) { return c < 0x0250 || (c >= 0x2000 && c <= 0x206F); });
}

void requireLatin(RowReader& reader, std::string_view column, const std::string& value)
{
    if (!isLatinText(reader.points(column, value)))
        reader.fail(column, "is set in Latin type and must hold no Hebrew letters");
}

bool allOf(const std::u32string& points, bool (*test)(char32_t))
{
    // all_of is true for an empty range, so emptiness has to be refused separately.
    return !points.empty() && std::all_of(points.begin(), points.end(), test);
}

void readFace(RowReader& reader, CardEntry& card)
{
    auto face = reader.points("face", card.face);
    auto carrier = reader.points("carrier", card.carrier);
    bool hasMark = std::any_of(face.begin(), face.end(), Utf8::isHebrewMark);
    if (card.group() != CardGroup::Vowel) {
        // The size is tested first, which keeps face[0] from being read on an empty face. One code
        // point is the limit: a bet followed by a separate dagesh counts as two and fails.
        if (face.size() != 1 || !Utf8::isHebrewLetter(face[0]))
            reader.fail("face", "must be one Hebrew letter");
        if (!card.carrier.empty())
            reader.fail("carrier", "is only for vowel signs");
        return;
    }
    if (!hasMark)
        reader.fail("face", "of a vowel sign has no sign in it");
    // With a dotted circle the carrier supplies the letter. Otherwise the face brings its own, as
    // in "וֹ", and the carrier must be empty, because baseLetter would prefer it to the vav and
    // baseIsFaint would be true.
    if (!face.empty() && face[0] == Utf8::kDottedCircle) {
        if (carrier.size() != 1 || !Utf8::isHebrewLetter(carrier[0]))
            reader.fail("carrier", "must be the one letter that stands in for \"◌\"");
    } else if (face.empty() || !Utf8::isHebrewLetter(face[0]) || !card.carrier.empty()) {
        reader.fail("face", "must start with \"◌\" and a carrier, or with the letter the sign belongs to");
    }
}

void readAncient(RowReader& reader, CardEntry& card)
{
    if (card.ancient.empty()) {
        if (card.group() != CardGroup::Vowel)
            reader.fail("ancient", "is empty, but every letter has an ancient form");
        else if (card.ancientNote.empty())
            reader.fail("ancient_note", "must say why the ancient card shows no ancient letter");
        return;
    }
    if (!allOf(reader.points("ancient", card.ancient), Utf8::isPhoenicianLetter))
        reader.fail("ancient", "must be letters of the Phoenician block (U+10900 to U+10915)");
    // Vowel signs and final forms that show an ancient letter need a note; plain letters may go
    // without.
    if (card.group() != CardGroup::Letter && card.ancientNote.empty())
        reader.fail("ancient_note", "must say how the ancient letter stands for this card");
}

// "glyph=sound=hint|glyph=sound=hint": the ways a card is read.
void readSounds(RowReader& reader, CardEntry& card, const std::string& cell)
{
    size_t start = 0;
    // The "<=" lets an empty part through to the check below: a cell ending in "|" leaves start
    // equal to the size, the last part has no "=", and the row fails.
    while (start <= cell.size()) {
        size_t bar = cell.find('|', start);
        std::string_view part = std::string_view(cell).substr(start, bar == std::string::npos ? std::string::npos : bar - start);
        size_t first = part.find('=');
        // Only the first two "=" divide the part, so in "glyph=b=x=y" the hint is "x=y".
        size_t second = first == std::string_view::npos ? first : part.find('=', first + 1);
        if (second == std::string_view::npos) {
            reader.fail("sounds", "needs \"glyph=sound=hint\" for each way of reading, joined by \"|\"");
            return;
        }
        SoundRow row { std::string(part.substr(0, first)), std::string(part.substr(first + 1, second - first - 1)),
            std::string(part.substr(second + 1)) };
        auto glyph = reader.points("sounds", row.glyph);
        // Signs may follow the first letter of the glyph. The hint may be empty, the sound may
        // not.
        if (glyph.empty() || !Utf8::isHebrewLetter(glyph[0]) || row.sound.empty())
            reader.fail("sounds", "has a reading without a Hebrew form or without its sound");
        requireLatin(reader, "sounds", row.sound + row.hint);
        card.sounds.push_back(std::move(row));
        if (bar == std::string::npos)
            break;
        start = bar + 1;
    }
    if (card.sounds.size() > 3)
        reader.fail("sounds", "has more than the three readings the details picture has room for");
}

void readFile(RowReader& reader, std::string_view column, std::string& file)
{
    file = reader.required(column);
    // The size test refuses a bare ".mp3", and the slash test keeps folders out of the name.
    if (file.size() <= 4 || !file.ends_with(".mp3") || file.find('/') != std::string::npos)
        reader.fail(column, "must be a file name ending in \".mp3\"");
}

Outcome<CardEntry> readCard(const TsvTable& tsv, const TsvTable::Row& row)
{
    RowReader reader(tsv, row);
    CardEntry card;
    std::string id = reader.required("id");
    // from_chars stops at the first character that is no digit, so the end is compared as well:
    // "12x" would otherwise pass as 12. An empty or overflowing number sets the error. The id is
    // settled before all else because group(), which later checks use, depends on it.
    auto [end, error] = std::from_chars(id.data(), id.data() + id.size(), card.id);
    if (error != std::errc() || end != id.data() + id.size() || card.id < kFirstCardId || card.id > kLastCardId)
        return Outcome<CardEntry>::failure(tsv.where(row.line, "column \"id\": \"" + id + "\" is not a card id from 1 to 40"));

    card.name = reader.required("name");
    card.hebrewName = reader.required("hebrew_name");
    card.face = reader.required("face");
    card.carrier = reader.text("carrier");
    card.ancient = reader.text("ancient");
    card.ancientNote = reader.text("ancient_note");
    card.note = reader.text("note");
    card.pronunciation = reader.required("pronunciation");
    card.sayName = reader.required("say_name");
    card.sayPronunciation = reader.required("say_pronunciation");
    card.saySound = reader.required("say_sound");
    readFile(reader, "name_file", card.nameFile);
    readFile(reader, "pronunciation_file", card.pronunciationFile);
    readFile(reader, "sound_file", card.soundFile);
    // Called just for its UTF-8 check. The result is dropped, and no Latin check follows since
    // this name is in Hebrew letters.
    reader.points("hebrew_name", card.hebrewName);
    requireLatin(reader, "name", card.name);
    requireLatin(reader, "note", card.note);
    requireLatin(reader, "ancient_note", card.ancientNote);
    requireLatin(reader, "pronunciation", card.pronunciation);
    // These two look at the group and at the cells stored above, so they must come after the id
    // and the texts.
    readFace(reader, card);
    readAncient(reader, card);
    readSounds(reader, card, reader.required("sounds"));

    if (!reader.error().empty())
        return Outcome<CardEntry>::failure(reader.error());
    return Outcome<CardEntry>::success(std::move(card));
}

}

Outcome<CardTable> CardTable::read(const std::filesystem::path& file)
{
    auto tsv = TsvTable::read(file);
    if (!tsv.ok())
        return Outcome<CardTable>::failure(tsv.error());
    return fromTsv(tsv.value());
}

Outcome<CardTable> CardTable::fromTsv(const TsvTable& tsv)
{
    for (std::string_view column : kColumns) {
        if (!tsv.column(column))
            return Outcome<CardTable>::failure(tsv.source() + ": no column \"" + std::string(column) + "\"");
    }
    // One slot per id, with id 1 at index 0. An empty optional marks a card not seen yet, so rows
    // may come in any order.
    std::vector<std::optional<CardEntry>> byId(kLastCardId);
    for (const auto& row : tsv.rows()) {
        auto card = readCard(tsv, row);
        if (!card.ok())
            return Outcome<CardTable>::failure(card.error());
        auto& slot = byId[static_cast<size_t>(card.value().id - kFirstCardId)];
        if (slot)
            return Outcome<CardTable>::failure(tsv.where(row.line, "card " + std::to_string(card.value().id) + " is given twice"));
        slot = std::move(card).value();
    }
    CardTable table;
    // Walking the slots by index gives ascending ids with no gaps, which CardTable::card relies
    // on: card 23 is read from index 22.
    for (size_t i = 0; i < byId.size(); ++i) {
        if (!byId[i])
            return Outcome<CardTable>::failure(tsv.source() + ": no row for card " + std::to_string(i + kFirstCardId));
        table.m_cards.push_back(std::move(*byId[i]));
    }
    return Outcome<CardTable>::success(std::move(table));
}

}
