#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quillora {

// RFC 3986 percent-encoding of UTF-8 text: the unreserved characters (letters,
// digits, "-", ".", "_", "~") stay as they are, every other byte becomes "%"
// and two upper-case hex digits. OAuth signatures and mailto addresses both
// need exactly this form, so a space is "%20", never "+".
std::string percentEncode(std::string_view text);

// The reverse; nothing when a "%" is not followed by two hex digits.
std::optional<std::string> percentDecode(std::string_view text);

}
