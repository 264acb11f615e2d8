#pragma once

#include <string>
#include <vector>

namespace quillora::cards {

// The card groups by id: 1-22 the letters, 23-35 the vowel signs, 36-40 the
// final forms.
enum class CardGroup { Letter, Vowel, Final };

constexpr int kFirstCardId = 1;
constexpr int kLastCardId = 40;

CardGroup cardGroupOf(int id);

// One way a card is read: a written form, its sound in Latin letters and a
// short hint ("בּ", "b", "as in boy").
struct SoundRow {
    std::string glyph;
    std::string sound;
    std::string hint;
};

// One row of assets/cards.tsv: what the card pictures show and what its
// recordings say. Texts marked "-" in the table are empty here.
struct CardEntry {
    int id = 0;
    std::string name;          // "Bet-Vet", as the learner reads it
    std::string hebrewName;    // the name in Hebrew letters, pointed
    std::string face;          // what the card shows; "◌" stands for the carrier
    std::string carrier;       // the faint letter a vowel sign is shown on
    std::string ancient;       // the ancient (Phoenician-encoded) letter, if any
    std::string ancientNote;   // why the ancient card shows what it shows
    std::vector<SoundRow> sounds;
    std::string note;          // one teaching sentence for the details picture
    std::string pronunciation; // the quiz's pronunciation answer
    std::string nameFile;
    std::string pronunciationFile;
    std::string soundFile;
    std::string sayName; // texts for espeak-ng, phonemes in [[...]]
    std::string sayPronunciation;
    std::string saySound;

    CardGroup group() const { return cardGroupOf(id); }

    // The letter the card's signs are drawn on, and the signs themselves.
    // For "◌ָ" on the carrier "א" they are "א" and "ָ"; for "וֹ", "ו" and "ֹ";
    // for a plain letter, the letter and nothing.
    std::u32string baseLetter() const;
    std::u32string marks() const;
    // A carrier only holds the sign up, so it is drawn faint; a letter that is
    // part of the sign (the vav of "וֹ") is drawn like the sign.
    bool baseIsFaint() const { return !carrier.empty(); }
};

}
