// The recordings: every card names exactly the files the app plays, and the
// plan makes each of the 110 files once.

#include "cards_TableEdit.h"

#include "tools/cards/RecordingPlan.h"

#include <gtest/gtest.h>

#include <array>
#include <set>

namespace quillora::cards::testing {
namespace {

// File names without their folder, so a row can be compared directly with a card's fields; the
// plan test puts the folder in front itself. The rows carry no id: the position in kFiles is the
// id minus one, so a row inserted or moved shifts every card after it.
struct CardFiles {
    const char* pronunciation;
    const char* name;
    const char* sound;
};

// The app's own file names, card by card from id 1, spellings and all.
constexpr std::array<CardFiles, 40> kFiles = { {
    { "pro-aleph.mp3", "aleph-n.mp3", "sound-aleph.mp3" },
    { "pro-bet-vet.mp3", "bet-vet-n.mp3", "sound-bet-vet.mp3" },
    { "pro-gimmel.mp3", "gimmel-n.mp3", "sound-gimmel.mp3" },
    { "pro-dalet.mp3", "dalet-n.mp3", "sound-dalet.mp3" },
    { "pro-hey.mp3", "hey-n.mp3", "sound-hey.mp3" },
    { "pro-vav.mp3", "vav-n.mp3", "sound-vav.mp3" },
    { "pro-zayin.mp3", "zayin-n.mp3", "sound-zayin.mp3" },
    { "pro-chet.mp3", "chet-n.mp3", "sound-chet.mp3" },
    { "pro-tet.mp3", "tet-n.mp3", "sound-tet.mp3" },
    { "pro-yod.mp3", "yod-n.mp3", "sound-yod.mp3" },
    { "pro-kaf-khaf.mp3", "khaf-kaf-n.mp3", "sound-kaf-khaf.mp3" },
    { "pro-lamed.mp3", "lamed-n.mp3", "sound-lamed.mp3" },
    { "pro-mem.mp3", "mem-n.mp3", "sound-mem.mp3" },
    { "pro-nun.mp3", "nun-n.mp3", "sound-nun.mp3" },
    { "pro-samekh.mp3", "samekh-n.mp3", "sound-samekh.mp3" },
    { "pro-ayin.mp3", "ayin-n.mp3", "sound-ayin.mp3" },
    { "pro-pey-fey.mp3", "pey-fey-n.mp3", "sound-pey-fey.mp3" },
    { "pro-tsade.mp3", "tzade-n.mp3", "sound-tsade.mp3" },
    { "pro-qof.mp3", "qof-n.mp3", "sound-qof.mp3" },
    { "pro-resh.mp3", "resh-n.mp3", "sound-resh.mp3" },
    { "pro-shin-sin.mp3", "shin-sin-n.mp3", "sound-shin-sin.mp3" },
    { "pro-tav.mp3", "tav-n.mp3", "sound-tav.mp3" },
    { "pro-qamats.mp3", "qamats-n.mp3", "sound-qamats.mp3" },
    { "pro-patahh.mp3", "patahh-n.mp3", "sound-patahh.mp3" },
    { "pro-segol.mp3", "segol-n.mp3", "sound-segol.mp3" },
    { "pro-tsere.mp3", "tsere-n.mp3", "sound-tsere.mp3" },
    { "pro-shva.mp3", "shva-n.mp3", "sound-shva.mp3" },
    { "pro-hhireq.mp3", "hhireq-n.mp3", "sound-hhireq.mp3" },
    { "pro-hholam.mp3", "hholom-n.mp3", "sound-hholom.mp3" },
    { "pro-qubbuts.mp3", "qubbuts-n.mp3", "sound-qubbuts.mp3" },
    { "pro-hhataph-qamats.mp3", "hhataph-qamats-n.mp3", "sound-hhataph-qamats.mp3" },
    { "pro-hhataph-patahh.mp3", "hhataph-patahh-n.mp3", "sound-hhataph-patahh.mp3" },
    { "pro-hhataph-segol.mp3", "hhataph-segol-n.mp3", "sound-hhataph-segol.mp3" },
    { "pro-hholom-maley.mp3", "hholom-maley-n.mp3", "sound-hholom-maley.mp3" },
    { "pro-shurruq.mp3", "shurruq-n.mp3", "sound-shurruq.mp3" },
    { "pro-kaf-khaf.mp3", "khaf-sofit-n.mp3", "sound-kaf-khaf.mp3" },
    { "pro-mem.mp3", "mem-sofit-n.mp3", "sound-mem.mp3" },
    { "pro-nun.mp3", "nun-sofit-n.mp3", "sound-nun.mp3" },
    { "pro-pey-fey.mp3", "fey-sofit-n.mp3", "sound-pey-fey.mp3" },
    { "pro-tsade.mp3", "tzade-sofit-n.mp3", "sound-tsade.mp3" },
} };

TEST(RecordingPlan, EveryCardNamesTheFilesTheAppPlays)
{
    auto table = CardTable::read(assetsDir() / "cards.tsv");
    ASSERT_TRUE(table.ok()) << table.error();
    for (const CardEntry& card : table.value().cards()) {
        // Ids count from 1 and the array from 0: card 37 reads kFiles[36], the final mem row. The
        // index is not checked, so this relies on the table holding ids from 1 to 40 only.
        const CardFiles& expected = kFiles[static_cast<size_t>(card.id - 1)];
        EXPECT_EQ(card.pronunciationFile, expected.pronunciation) << "card " << card.id;
        EXPECT_EQ(card.nameFile, expected.name) << "card " << card.id;
        EXPECT_EQ(card.soundFile, expected.sound) << "card " << card.id;
    }
}

TEST(RecordingPlan, MakesEachOfThe110FilesOnceInItsFolder)
{
    auto table = CardTable::read(assetsDir() / "cards.tsv");
    ASSERT_TRUE(table.ok()) << table.error();
    auto plan = RecordingPlan::fromCards(table.value());
    ASSERT_TRUE(plan.ok()) << plan.error();

    // A set, because cards share files: the five final forms, ids 36 to 40, repeat the
    // pronunciation and sound files of cards 11, 13, 14, 17 and 18, and each shared path must
    // count once.
    std::set<std::string> wanted;
    for (const CardFiles& files : kFiles) {
        // Folder and name are joined with nothing between them, so the folder constant has to end
        // in its own slash.
        wanted.insert(std::string(RecordingPlan::kPronunciationFolder) + files.pronunciation);
        wanted.insert(std::string(RecordingPlan::kNamesFolder) + files.name);
        wanted.insert(std::string(RecordingPlan::kSoundFolder) + files.sound);
    }
    // 40 cards give 40 name files, but only 35 pronunciation and 35 sound files because five of
    // each are shared: 40 + 35 + 35 = 110. This checks kFiles itself, before the plan is held
    // against it.
    ASSERT_EQ(wanted.size(), 110u);
    // A multiset keeps repeats, so a path planned twice stays visible; a set would swallow the
    // second one.
    std::multiset<std::string> made;
    for (const Recording& recording : plan.value().recordings()) {
        made.insert(recording.path);
        EXPECT_FALSE(recording.text.empty()) << recording.path << " says nothing";
    }
    // Equal only if each wanted path was made exactly once: a missing, an extra or a repeated
    // recording each fails here.
    EXPECT_EQ(made, std::multiset<std::string>(wanted.begin(), wanted.end()));
}

// Final mem plays mem's pronunciation file; if the two rows said different
// things, one of them would be lost.
TEST(RecordingPlan, RefusesASharedFileWithTwoTexts)
{
    // Only card 37's text changes, while card 13 keeps its own for the same file. The table still
    // has to parse, since the clash lies between two rows and is expected from fromCards, not from
    // the parser.
    auto table = parseCards(editedCardTable(37, "say_pronunciation", "[[m'e]]"));
    ASSERT_TRUE(table.ok()) << table.error();
    auto plan = RecordingPlan::fromCards(table.value());
    ASSERT_FALSE(plan.ok());
    // The message must name both cards and the full path, so that whoever edits the table can find
    // the two rows that disagree.
    EXPECT_NE(plan.error().find("cards 13 and 37 share \"Audio/audio/pronunciation/standard/pro-mem.mp3\""), std::string::npos)
        << plan.error();
}

}
}
