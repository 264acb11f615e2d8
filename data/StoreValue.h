#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quillora {

// A value on its way into SettingsStore or AppPreferences. Both stores keep
// texts; a number becomes its decimal text, without a decimal point when it is
// whole (4 is "4", 31.8181... keeps its fraction), so a counter reads back as
// the same digits whichever way it was written.
class StoreValue {
public:
    StoreValue(std::string_view text) : m_text(text) {}
    StoreValue(const char* text) : m_text(text) {}
    StoreValue(std::string text) : m_text(std::move(text)) {}
    StoreValue(std::integral auto number) : m_text(std::to_string(number)) {}
    StoreValue(double number);

    const std::string& text() const { return m_text; }

private:
    std::string m_text;
};

// The number a stored text stands for: plain decimal digits with an optional
// sign, fraction and exponent. Absent text, text that is not a number and
// infinities give nothing, and nothing is never equal to any number.
[[nodiscard]] std::optional<double> numberFromText(std::optional<std::string_view> text);

// The whole number a stored text stands for, exactly: plain digits with an
// optional sign ("12", "-3"), or a number of numberFromText's form without a
// fraction that an int64 holds ("1e2", "4.0"). Nothing for anything else
// ("4.5", "1e300", "nan", "12abc").
[[nodiscard]] std::optional<std::int64_t> integerFromText(std::optional<std::string_view> text);

// A stored text as the debug log shows it: quoted as every text from outside
// the app is (log::quoted), so that a hostile value can neither flood the log
// nor forge a line of it; "absent" for no value.
[[nodiscard]] std::string quotedForLog(const std::optional<std::string>& value);

}
