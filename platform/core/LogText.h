#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quillora::log {

// How much of a text from outside the app a log line quotes: enough to tell
// one value from another, short enough that a damaged file of many megabytes
// still gives a line a person can read.
inline constexpr std::size_t kQuotedBytes = 120;

// A text that came from outside the app (a file, a stored value, a reply, a
// name from the environment) as the debug log quotes it: in double quotes,
// with control bytes, invalid UTF-8, line and paragraph separators and the
// marks that turn text around written as escapes ("\n", "\x1b", "\u2028"), and
// with a quote or backslash in it escaped too, so that it can neither break a
// line of the log nor pass for the end of the quote. Cut after `bound` bytes of
// the text, at a whole character, with how much was cut: "abc"... (120 more
// bytes).
[[nodiscard]] std::string quoted(std::string_view text, std::size_t bound = kQuotedBytes);

}
