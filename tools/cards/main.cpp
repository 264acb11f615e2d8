// The card asset generator. Each command makes one part of what the cards
// need, from the tables in assets/:
//
//   pictures       --cards T --fonts F --out DIR [--ids A-B]
//   recordings     --cards T --list FILE          the recordings to make, for make-recordings.sh
//   check-recordings --list FILE --wav-dir DIR    fails on a recording with too little speech
//   fonts          --table T --out DIR            ships the app's fonts and Fonts/fonts.tsv
//   contact-sheet  --cards T --fonts F --resources DIR --out FILE
//
// A failure prints one line that names the file and what is wrong, and the
// command exits with 1, which stops the build there.

#include "tools/cards/CardFonts.h"
#include "tools/cards/CardTable.h"
#include "tools/cards/ContactSheet.h"
#include "tools/cards/FontTable.h"
#include "tools/cards/Lettering.h"
#include "tools/cards/PictureSet.h"
#include "tools/cards/RecordingCheck.h"
#include "tools/cards/RecordingPlan.h"
#include "tools/cards/SdlSession.h"
#include "tools/cards/TsvTable.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace {

using namespace quillora::cards;

// The options after the command, read as pairs of key and value. Keys are kept as typed, dashes
// included, and are not checked against what a command knows, so an unknown one is ignored.
class Arguments {
public:
    Arguments(int argc, char** argv)
    {
        // Pairs start at 2, after the program and the command. A last key without a value is
        // dropped: in "pictures --cards a --out" only --cards is stored, and missing() then names
        // --out. A key given twice keeps its later value.
        for (int i = 2; i + 1 < argc; i += 2)
            m_values[argv[i]] = argv[i + 1];
    }

    std::string get(const std::string& key, const std::string& fallback = {}) const
    {
        auto it = m_values.find(key);
        return it == m_values.end() ? fallback : it->second;
    }
    // True even for a key whose value is empty, where missing() counts the same key as not given.
    bool has(const std::string& key) const { return m_values.contains(key); }

    // The first of the keys that is not given, or empty when all are.
    std::string missing(std::initializer_list<const char*> keys) const
    {
        for (const char* key : keys) {
            if (get(key).empty())
                return key;
        }
        return {};
    }

private:
    std::map<std::string, std::string> m_values;
};

// Returns the exit code, so a command can print its error and leave in one statement.
// checkRecordings ignores the result to go on after a fault.
int fail(const std::string& message)
{
    std::fprintf(stderr, "quillora_cards: %s\n", message.c_str());
    return 1;
}

int missingArgument(const std::string& command, const std::string& key)
{
    return fail(command + " needs " + key + "; see the top of tools/cards/main.cpp");
}

// Reads the card table before SDL starts, so a mistake in the table is reported first. The session
// is declared before the fonts because locals are destroyed in reverse order: the fonts are gone
// by the time it ends.
int pictures(const Arguments& args)
{
    if (auto key = args.missing({ "--cards", "--fonts", "--out" }); !key.empty())
        return missingArgument("pictures", key);
    auto cards = CardTable::read(args.get("--cards"));
    if (!cards.ok())
        return fail(cards.error());
    auto session = SdlSession::start();
    if (!session.ok())
        return fail(session.error());
    auto fonts = CardFonts::open(args.get("--fonts"));
    if (!fonts.ok())
        return fail(fonts.error());
    int first = kFirstCardId;
    int last = kLastCardId;
    // Without --ids the range stays at all the cards, from kFirstCardId to kLastCardId. Both
    // numbers must be read: "1-10" gives two, while "7" gives one and is refused.
    if (args.has("--ids") && std::sscanf(args.get("--ids").c_str(), "%d-%d", &first, &last) != 2)
        return fail("--ids wants a range such as 1-10, not \"" + args.get("--ids") + "\"");
    // The lettering and the picture set are both built on the fonts opened above, and the set
    // draws on that same lettering, so they are declared in this order.
    Lettering lettering(fonts.value());
    PictureSet set(fonts.value(), lettering);
    auto written = set.write(cards.value(), first, last, args.get("--out"));
    if (!written.ok())
        return fail(written.error());
    std::printf("painted %d card pictures of cards %d to %d\n", written.value(), first, last);
    return 0;
}

int recordings(const Arguments& args)
{
    if (auto key = args.missing({ "--cards", "--list" }); !key.empty())
        return missingArgument("recordings", key);
    auto cards = CardTable::read(args.get("--cards"));
    if (!cards.ok())
        return fail(cards.error());
    auto plan = RecordingPlan::fromCards(cards.value());
    if (!plan.ok())
        return fail(plan.error());
    // Binary mode keeps the line ends as toTsv wrote them on every platform.
    std::ofstream out(args.get("--list"), std::ios::binary);
    out << plan.value().toTsv();
    // A file that could not be opened also leaves the stream failed, so this one test covers
    // opening as well as writing.
    if (!out)
        return fail("cannot write " + args.get("--list"));
    return 0;
}

// Unlike the other commands, this one does not stop at the first bad item: it reports each faulty
// recording and fails at the end, so one run shows all the texts to change. Problems with the list
// itself still end it at once.
int checkRecordings(const Arguments& args)
{
    if (auto key = args.missing({ "--list", "--wav-dir" }); !key.empty())
        return missingArgument("check-recordings", key);
    auto list = TsvTable::read(args.get("--list"));
    if (!list.ok())
        return fail(list.error());
    auto session = SdlSession::start();
    if (!session.ok())
        return fail(session.error());
    std::filesystem::path wavDir = args.get("--wav-dir");
    auto pathColumn = list.value().column("path");
    if (!pathColumn)
        return fail(args.get("--list") + ": no column \"path\"");
    int faults = 0;
    for (const auto& row : list.value().rows()) {
        // The index needs no check per row, as TsvTable accepts only rows with as many cells as
        // the header.
        const std::string& path = row.cells[*pathColumn];
        // The list names the recording with its own extension; the check reads the .wav of the
        // same relative path, so "a/b.m4a" is looked up as a/b.wav under the WAV directory.
        auto wav = (wavDir / path).replace_extension(".wav");
        auto seconds = RecordingCheck::audibleSeconds(wav);
        if (!seconds.ok()) {
            fail(seconds.error());
            ++faults;
        } else if (seconds.value() < RecordingCheck::kShortestSpeech) {
            // A recording of exactly kShortestSpeech passes; only a shorter one is a fault.
            fail(path + ": only " + std::to_string(seconds.value()) + " s can be heard; change its text in the card table");
            ++faults;
        }
    }
    // The count itself is not the exit code: many systems keep only its low eight bits, and 256
    // faults would then read as success.
    return faults == 0 ? 0 : 1;
}

// Works on the table and the output directory alone, so no SDL session is started here.
int fonts(const Arguments& args)
{
    if (auto key = args.missing({ "--table", "--out" }); !key.empty())
        return missingArgument("fonts", key);
    auto table = FontTable::read(args.get("--table"));
    if (!table.ok())
        return fail(table.error());
    auto shipped = table.value().ship(args.get("--out"));
    if (!shipped.ok())
        return fail(shipped.error());
    return 0;
}

int contactSheet(const Arguments& args)
{
    if (auto key = args.missing({ "--cards", "--fonts", "--resources", "--out" }); !key.empty())
        return missingArgument("contact-sheet", key);
    auto cards = CardTable::read(args.get("--cards"));
    if (!cards.ok())
        return fail(cards.error());
    auto session = SdlSession::start();
    if (!session.ok())
        return fail(session.error());
    auto fonts = CardFonts::open(args.get("--fonts"));
    if (!fonts.ok())
        return fail(fonts.error());
    // The sheet is composed in full before anything is saved, so a failure in this step leaves the
    // output file as it was.
    auto sheet = ContactSheet::make(cards.value(), fonts.value(), args.get("--resources"));
    if (!sheet.ok())
        return fail(sheet.error());
    auto saved = sheet.value().savePng(args.get("--out"));
    if (!saved.ok())
        return fail(saved.error());
    return 0;
}

}

int main(int argc, char** argv)
{
    // Run without arguments, the program has an empty command, which matches none below and ends
    // in the unknown-command message.
    std::string command = argc > 1 ? argv[1] : "";
    Arguments args(argc, argv);
    if (command == "pictures")
        return pictures(args);
    if (command == "recordings")
        return recordings(args);
    if (command == "check-recordings")
        return checkRecordings(args);
    if (command == "fonts")
        return fonts(args);
    if (command == "contact-sheet")
        return contactSheet(args);
    return fail("unknown command \"" + command + "\"; see the top of tools/cards/main.cpp");
}
