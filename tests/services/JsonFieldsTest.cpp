/*
 * Pins down how the JSON lookups tell a missing member from one of another form. Each document is
 * parsed once and then put to all four lookups, so a row fixes what a document gives and also what
 * it withholds. The rows rest on nlohmann's typing of numbers, where a fraction or an exponent
 * makes a float even if the value is whole.
 */
#include "services/JsonFields.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quillora::testing {
namespace {

// Each lookup of a member `m`, in documents of every form: only the form asked for gives a value.
TEST(JsonFields, ALookupGivesTheMemberOnlyInTheFormAskedFor)
{
    struct Case {
        std::string document;
        bool present;
        bool array;
        std::optional<std::int64_t> integer;
        std::optional<std::string> text;
    };
    // A null member still counts as present, with neither integer nor text. 9223372036854775808 is
    // one above INT64_MAX, so the parser keeps it as unsigned, and the lookup must withhold it
    // rather than wrap it to a negative number.
    const std::vector<Case> cases {
        { R"({"m":187})", true, false, 187, std::nullopt },
        { R"({"m":-187})", true, false, -187, std::nullopt },
        { R"({"m":9223372036854775807})", true, false, INT64_MAX, std::nullopt },
        { R"({"m":9223372036854775808})", true, false, std::nullopt, std::nullopt },
        { R"({"m":187.0})", true, false, std::nullopt, std::nullopt },
        { R"({"m":1e3})", true, false, std::nullopt, std::nullopt },
        { R"({"m":"187"})", true, false, std::nullopt, "187" },
        { R"({"m":""})", true, false, std::nullopt, "" },
        { R"({"m":null})", true, false, std::nullopt, std::nullopt },
        { R"({"m":true})", true, false, std::nullopt, std::nullopt },
        { R"({"m":[187]})", true, true, std::nullopt, std::nullopt },
        { R"({"m":{"m":187}})", true, false, std::nullopt, std::nullopt },
        { R"({"n":187})", false, false, std::nullopt, std::nullopt },
        { R"([{"m":187}])", false, false, std::nullopt, std::nullopt },
        { R"("m")", false, false, std::nullopt, std::nullopt },
        { "187", false, false, std::nullopt, std::nullopt },
        { "null", false, false, std::nullopt, std::nullopt },
    };
    for (const Case& c : cases) {
        const nlohmann::json document = nlohmann::json::parse(c.document);
        EXPECT_EQ(json::member(document, "m") != nullptr, c.present) << c.document;
        EXPECT_EQ(json::arrayAt(document, "m") != nullptr, c.array) << c.document;
        EXPECT_EQ(json::integerAt(document, "m"), c.integer) << c.document;
        EXPECT_EQ(json::textAt(document, "m"), c.text) << c.document;
    }
}

}
}
