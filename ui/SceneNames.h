#pragma once

namespace quillora {

// The names of the app's screens, as registered and as stored in
// `currentScreen`. A screen that no other goes to by name may keep its name
// in its own header.
namespace sceneName {
inline constexpr const char* hebrewHomeScene = "hebrewHomeScene";
inline constexpr const char* theAlephbetScene = "theAlephbetScene";
inline constexpr const char* practiceSetting = "practiceSetting";
inline constexpr const char* practiceWord = "practiceWord";
inline constexpr const char* dumyscene = "dumyscene";
inline constexpr const char* quizSetting = "quizSetting";
inline constexpr const char* quizWord = "quizWord";
inline constexpr const char* quizResult = "quizResult";
inline constexpr const char* quizStats = "quizStats";
inline constexpr const char* quizLetters = "quizLetters";
inline constexpr const char* otherapps = "otherapps";
}

}
