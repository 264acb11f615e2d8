// How the debug log quotes a text that came from outside the app.

#include "platform/core/LogText.h"

#include <gtest/gtest.h>

#include <string>

namespace quillora {
namespace {

TEST(LogText, QuotesOutsideTextEscapedAndCutAtAWholeCharacter)
{
    struct Case {
        const char* what;
        std::string text;
        // Counts bytes, not characters, and leaves out the quotes and the note of what was cut.
        // With a bound of 4, "abc" and two shins (7 bytes) would split the first shin, so the cut
        // falls back to 3 and 4 bytes are reported as left.
        std::size_t bound;
        std::string shown;
    };
    const std::string shin = "\xd7\xa9"; // a Hebrew letter, two bytes
    // Texts holding a NUL need an explicit length, or the string would end there. Literals are
    // split after some hex escapes because a following a, b or c would be read as another hex
    // digit.
    const Case cases[] = {
        {"plain text as it stands", "Standard", 40, "\"Standard\""},
        {"Hebrew as it stands", shin + shin, 40, "\"" + shin + shin + "\""},
        {"line breaks and tabs", "a\nb\rc\td", 40, "\"a\\nb\\rc\\td\""},
        {"other control bytes and DEL", std::string("\x1b[31m\x01\x7f", 7), 40, "\"\\x1b[31m\\x01\\x7f\""},
        {"a NUL", std::string("a\0b", 3), 40, "\"a\\x00b\""},
        {"a quote and a backslash", "say \"hi\\\"", 40, "\"say \\\"hi\\\\\\\"\""},
        {"invalid UTF-8", "\xff\xc0\xaf" "a\xe2\x82", 40, "\"\\xff\\xc0\\xafa\\xe2\\x82\""},
        {"a surrogate's form", "\xed\xa0\x80", 40, "\"\\xed\\xa0\\x80\""},
        {"separators and overrides", "a\xe2\x80\xa8" "b\xe2\x80\xae" "c\xc2\x85", 40, "\"a\\u2028b\\u202ec\\u0085\""},
        {"cut at the bound with how much", std::string(50, 'x'), 10, "\"xxxxxxxxxx\"... (40 more bytes)"},
        {"never inside a character", "abc" + shin + shin, 4, "\"abc\"... (4 more bytes)"},
        {"the bound exactly", "abcd", 4, "\"abcd\""},
        {"empty", "", 40, "\"\""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(log::quoted(c.text, c.bound), c.shown) << c.what;
}

// Ten megabytes quote as a line a person can read.
TEST(LogText, AHugeTextQuotesWithinTheBound)
{
    const std::string huge(10 << 20, 'v');
    // No bound is passed, so the default applies; the expected line is built from kQuotedBytes and
    // follows it if it changes.
    const std::string shown = log::quoted(huge);
    EXPECT_EQ(shown, "\"" + std::string(log::kQuotedBytes, 'v') + "\"... (" +
                         std::to_string(huge.size() - log::kQuotedBytes) + " more bytes)");
}

}
}
