#pragma once

#include <string_view>

// The keys of the two stores, spelled as the app has always stored them (hence
// `charcterSequence`). What each holds and who writes it is told beside it.

namespace quillora::settingsKey {

// SettingsStore.

// Card group: "Standard", "Vowels" or "Sofit".
inline constexpr std::string_view Alephbet = "Alephbet";
// "IN ORDER" or "AT RANDOM".
inline constexpr std::string_view charcterSequence = "charcterSequence";
// "BOOK", "BLOCK", "ANCIENT", "CURSIVE", "VIEW ALL", or "notSelected" after the alphabet.
inline constexpr std::string_view scriptType = "scriptType";
// 1 when the card details start hidden, else 0.
inline constexpr std::string_view hide_Details = "hide_Details";
// 1 when the vowel signs take part, else 0.
inline constexpr std::string_view include_Vowels = "include_Vowels";
// 1 when the final forms take part, else 0.
inline constexpr std::string_view include_Sofits = "include_Sofits";
// The letter set the practice deck is built from: "No set" (the groups ticked),
// or the name of a set of practice/LetterSets.
inline constexpr std::string_view practiceLetterSet = "practiceLetterSet";
// Id 1-40 of the card tapped in an alphabet grid.
inline constexpr std::string_view word_id = "word_id";
// 1 when the practice audio is muted, else 0.
inline constexpr std::string_view isMuted = "isMuted";
// "CHARACTER QUIZ", "NAME QUIZ" or "PRONUNCIATION QUIZ".
inline constexpr std::string_view quizType = "quizType";
// The letter set the quiz asks, named as practiceLetterSet; "No set" asks the groups ticked.
inline constexpr std::string_view quizLetterSet = "quizLetterSet";
// Score of the last quiz in percent, with its fraction.
inline constexpr std::string_view currentQuizResult = "currentQuizResult";
// Whole seconds the last quiz took.
inline constexpr std::string_view currentQuizTime = "currentQuizTime";
// "open" or "close".
inline constexpr std::string_view quizResultEnter = "quizResultEnter";
// 1-6.
inline constexpr std::string_view playedQuizCount = "playedQuizCount";

// AppPreferences, category "app".

// Scene name of the screen built last.
inline constexpr std::string_view currentScreen = "currentScreen";
// 0 none chosen yet, 1 pronunciation, 2 name, 3 sound.
inline constexpr std::string_view selectedSoundButton = "selectedSoundButton";
// 0-4 practice and quiz starts since the overlay last showed.
inline constexpr std::string_view session_count = "session_count";
// 1 when the learner switched the cross-promotion overlay off, else 0.
inline constexpr std::string_view showOverlay = "showOverlay";
// 0-4.
inline constexpr std::string_view other_apps_seen_count = "other_apps_seen_count";
// Entries to the home screen, from 1 up.
inline constexpr std::string_view session_count_for_review = "session_count_for_review";
// "yes" or "not interested".
inline constexpr std::string_view hasReviewed = "hasReviewed";
// "true" once the privacy notice was closed.
inline constexpr std::string_view privacy_policy_seen = "privacy_policy_seen";
// 0 when the learner turned the keeping of usage events off; 1, or absent, keeps them.
inline constexpr std::string_view keepUsageEvents = "keepUsageEvents";

}
