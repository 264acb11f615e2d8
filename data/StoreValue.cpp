#include "data/StoreValue.h"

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

}
