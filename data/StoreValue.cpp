#include "data/StoreValue.h"

#include "platform/core/LogText.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <charconv>
#include <cmath>

namespace quillora {

StoreValue::StoreValue(double number)
{
    assert(std::isfinite(number) && "a store holds finite numbers only");
    // Whole numbers within the range of an int64 are written as integers, which
    // also turns -0 into "0"; the bounds are exact powers of two.
    if (std::trunc(number) == number && number >= -0x1p63 && number < 0x1p63) {
        m_text = std::to_string(static_cast<std::int64_t>(number));
        return;
    }
    // The shortest text that reads back as the same double.
    std::array<char, 32> buffer{};
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), number);
    assert(error == std::errc{});
    m_text.assign(buffer.data(), end);
}

std::optional<double> numberFromText(std::optional<std::string_view> text)
{
    if (!text || text->empty())
        return std::nullopt;
    std::string_view digits = *text;
    // from_chars takes a minus sign but not a plus sign.
    if (digits.front() == '+') {
        digits.remove_prefix(1);
        if (digits.empty() || digits.front() == '-')
            return std::nullopt;
    }
    double number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (error != std::errc{} || end != digits.data() + digits.size() || !std::isfinite(number))
        return std::nullopt;
    return number;
}

std::optional<std::int64_t> integerFromText(std::optional<std::string_view> text)
{
    if (!text || text->empty())
        return std::nullopt;
    std::string_view digits = *text;
    if (digits.front() == '+' && digits.size() > 1 && digits[1] != '-')
        digits.remove_prefix(1);
    // Digits alone are read exactly; a double would round those past 2^53.
    std::int64_t whole = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), whole);
    if (error == std::errc{} && end == digits.data() + digits.size())
        return whole;
    const std::optional<double> number = numberFromText(text);
    // Only values that an int64 holds exactly; the bounds are powers of two.
    if (!number || std::trunc(*number) != *number || *number < -0x1p63 || *number >= 0x1p63)
        return std::nullopt;
    return static_cast<std::int64_t>(*number);
}

std::string quotedForLog(const std::optional<std::string>& value)
{
    return value ? log::quoted(*value) : "absent";
}

}
