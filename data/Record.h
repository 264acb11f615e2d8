#pragma once

#include "data/SqlValue.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillora {

// One row of a SELECT, keyed by column name. Names are matched without regard
// to case, because the statements spell a column one way ("WHERE ID < 23") and
// the screens read it another (`Id`).
class Record {
public:
    Record(std::shared_ptr<const std::vector<std::string>> columns, std::vector<SqlValue> values);

    // The value of the column, or nothing when the row has no such column.
    const SqlValue* find(std::string_view column) const;

    // The column as a whole number: an integer, or a real number without a
    // fraction. Nothing when the column is missing, NULL, text or fractional.
    std::optional<std::int64_t> integer(std::string_view column) const;

    // The column as a finite number, whole or not. Nothing when the column is
    // missing, NULL, text, or not finite.
    std::optional<double> real(std::string_view column) const;

    // The column as text; nothing when it is missing or not text.
    std::optional<std::string> text(std::string_view column) const;

    const std::vector<std::string>& columns() const { return *m_columns; }
    const std::vector<SqlValue>& values() const { return m_values; }

private:
    // Shared by every row of one result, which all have the same columns.
    std::shared_ptr<const std::vector<std::string>> m_columns;
    std::vector<SqlValue> m_values;
};

}
