#pragma once

#include "tools/cards/Script.h"

#include <array>
#include <string>
#include <string_view>

namespace quillora::cards {

// Every picture made for each card, with its folder in the resource folder
// and its size in content units. The database rows name these paths.
enum class PictureKind {
    Book,
    Block,
    Cursive,
    Ancient,
    ViewAll,
    Details,
    Word,
    QuizLetter,
    QuizLetterChoice,
    QuizName,
    QuizNameChoice,
    QuizPronunciationChoice,
};

struct PictureFormat {
    PictureKind kind;
    std::string_view folder;
    int width;
    int height;
};

inline constexpr std::array kPictureFormats = std::to_array<PictureFormat>({
    { PictureKind::Book, "Images/Cards/Book/", 200, 200 },
    { PictureKind::Block, "Images/Cards/Block/", 200, 200 },
    { PictureKind::Cursive, "Images/Cards/Cursive/", 200, 200 },
    { PictureKind::Ancient, "Images/Cards/Ancient/", 200, 200 },
    { PictureKind::ViewAll, "Images/Cards/ViewAll/", 200, 200 },
    { PictureKind::Details, "Images/Cards/Details/", 150, 180 },
    { PictureKind::Word, "Words/", 51, 51 },
    { PictureKind::QuizLetter, "Images/Quiz/Letter/", 150, 150 },
    { PictureKind::QuizLetterChoice, "Images/Quiz/LetterChoice/", 190, 44 },
    { PictureKind::QuizName, "Images/Quiz/Name/", 150, 150 },
    { PictureKind::QuizNameChoice, "Images/Quiz/NameChoice/", 190, 44 },
    { PictureKind::QuizPronunciationChoice, "Images/Quiz/PronunciationChoice/", 190, 44 },
});

// The app picks "@2x", "@3x" or "@4x" by the screen's pixels per unit.
inline constexpr std::array kPictureScales = { 1, 2, 3, 4 };

const PictureFormat& pictureFormat(PictureKind kind);

// The picture of a card's face in a script.
constexpr PictureKind faceKind(Script script)
{
    switch (script) {
    case Script::Book:
        return PictureKind::Book;
    case Script::Block:
        return PictureKind::Block;
    case Script::Cursive:
        return PictureKind::Cursive;
    case Script::Ancient:
        return PictureKind::Ancient;
    }
    return PictureKind::Book;
}

// "Images/Cards/Book/1.png" at scale 1, "Images/Cards/Book/1@2x.png" at 2.
std::string picturePath(PictureKind kind, int cardId, int scale);

}
