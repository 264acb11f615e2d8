/*
 * Finds a value in a result row by its column name and returns it as a whole number, a finite real
 * or text, or nothing when it does not fit that type. The typed readers all go through find, which
 * pairs names and values by position.
 */
#include "data/Record.h"

#include <cassert>
#include <cmath>
#include <utility>

namespace quillora {

namespace {

char asciiLower(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// SQLite itself folds only ASCII letters in identifiers, so this does the same.
bool sameColumnName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (asciiLower(a[i]) != asciiLower(b[i]))
            return false;
    }
    return true;
}

}

Record::Record(std::shared_ptr<const std::vector<std::string>> columns, std::vector<SqlValue> values)
    : m_columns(std::move(columns))
    , m_values(std::move(values))
{
    // Checked only in builds without NDEBUG; find indexes the values by column position and needs
    // equal lengths.
    assert(m_columns && m_columns->size() == m_values.size());
}

// The first match wins when two columns share a name. The pointer leads into this record and must
// not outlive it.
const SqlValue* Record::find(std::string_view column) const
{
    for (std::size_t i = 0; i < m_columns->size(); ++i) {
        if (sameColumnName((*m_columns)[i], column))
            return &m_values[i];
    }
    return nullptr;
}

std::optional<std::int64_t> Record::integer(std::string_view column) const
{
    const SqlValue* value = find(column);
    if (!value)
        return std::nullopt;
    if (const auto* whole = std::get_if<std::int64_t>(value))
        return *whole;
    // 3.0 gives 3, while 3.5 gives nothing. The upper bound is exclusive because 2^63 is one more
    // than an int64 can hold.
    if (const auto* real = std::get_if<double>(value)) {
        // Only values that an int64 holds exactly; the bounds are powers of two.
        if (std::isfinite(*real) && std::trunc(*real) == *real && *real >= -0x1p63 && *real < 0x1p63)
            return static_cast<std::int64_t>(*real);
    }
    return std::nullopt;
}

std::optional<double> Record::real(std::string_view column) const
{
    const SqlValue* value = find(column);
    if (!value)
        return std::nullopt;
    // Integers beyond 2^53 may be rounded to the nearest double.
    if (const auto* whole = std::get_if<std::int64_t>(value))
        return static_cast<double>(*whole);
    if (const auto* number = std::get_if<double>(value); number && std::isfinite(*number))
        return *number;
    return std::nullopt;
}

std::optional<std::string> Record::text(std::string_view column) const
{
    const SqlValue* value = find(column);
    if (!value)
        return std::nullopt;
    // Numbers are not turned into text: a stored 5 gives nothing.
    if (const auto* str = std::get_if<std::string>(value))
        return *str;
    return std::nullopt;
}

}
