/*
 * Checks the reading of a reply in two ways: a table of bodies with exact expected results, and
 * thousands of generated bodies held to general rules. Both go through one helper that turns an
 * escaped exception into data, so a throw is reported together with the body that caused it. The
 * generator builds a JSON tree, prints it and sometimes damages the text; nlohmann's own parser
 * then decides what counts as JSON. All its draws come from one engine, so the order of calls
 * shapes the replies.
 */
#include "services/TwitterReply.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <exception>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace quillora::testing {
namespace {

using Outcome = TwitterReply::Outcome;

// Gives the outcomes as words, so that a failed comparison prints "refused" against "duplicate"
// instead of bare numbers.
const char* named(Outcome outcome)
{
    switch (outcome) {
    case Outcome::Accepted:
        return "accepted";
    case Outcome::Duplicate:
        return "duplicate";
    case Outcome::Refused:
        return "refused";
    case Outcome::NotJson:
        return "not JSON";
    }
    return "?";
}

// The reading of a reply, or the exception that escaped it.
struct Read {
    // Empty exactly when an exception was caught; the tests assert on it before they dereference
    // it.
    std::optional<TwitterReply> reply;
    std::string escaped;
};

Read readCaught(int status, const std::string& body)
{
    try {
        return { TwitterReply::read(status, body), {} };
    } catch (const std::exception& e) {
        return { std::nullopt, e.what() };
    }
}

TEST(TwitterReply, EachFormOfAnswerGivesItsOutcomeAndNoneThrows)
{
    struct Case {
        int status;
        std::string body;
        Outcome outcome;
        std::string errors; // what the log is told of Twitter's errors
    };
    // A 187 anywhere in the list decides for Duplicate, even behind a 32, and leaves the error
    // text empty. It must be the entry's own integer code: the bare [187] in the row of five
    // entries is told as "not an error object". A list of errors also turns a 200 into Refused,
    // while "errors" holding a string does not.
    const std::vector<Case> cases {
        { 200, R"({"id":1,"text":"Learning Hebrew"})", Outcome::Accepted, "" },
        { 200, "[1,2]", Outcome::Accepted, "" },
        { 200, R"({"errors":"x"})", Outcome::Accepted, "" },
        { 500, R"({"id":1})", Outcome::Refused, "" },
        { 403, R"({"errors":[{"code":187,"message":"Status is a duplicate."}]})", Outcome::Duplicate, "" },
        { 403, R"({"errors":[{"code":32,"message":"Could not authenticate you."},{"code":187}]})", Outcome::Duplicate, "" },
        { 403, R"({"errors":[{"code":187,"message":5}]})", Outcome::Duplicate, "" },
        { 401, R"({"errors":[{"code":89,"message":"Invalid or expired token."}]})", Outcome::Refused, R"(89 "Invalid or expired token.")" },
        { 200, R"({"errors":[{"code":89,"message":"Invalid or expired token."}]})", Outcome::Refused, R"(89 "Invalid or expired token.")" },
        // A code that is not a whole number is never the duplicate's.
        { 403, R"({"errors":[{"code":"187","message":"Status is a duplicate."}]})", Outcome::Refused, R"(no code "Status is a duplicate.")" },
        { 403, R"({"errors":[{"code":null}]})", Outcome::Refused, "no code" },
        { 403, R"({"errors":[{"code":187.5}]})", Outcome::Refused, "no code" },
        { 403, R"({"errors":[{"code":true}]})", Outcome::Refused, "no code" },
        { 403, R"({"errors":[{"code":{"value":187}}]})", Outcome::Refused, "no code" },
        { 403, R"({"errors":[{"message":"Over capacity"}]})", Outcome::Refused, R"(no code "Over capacity")" },
        { 403, R"({"errors":[{"code":-187}]})", Outcome::Refused, "-187" },
        { 403, R"({"errors":[{"code":18446744073709551615}]})", Outcome::Refused, "no code" },
        { 403, R"({"errors":[{"code":9223372036854775807}]})", Outcome::Refused, "9223372036854775807" },
        { 403, R"({"errors":[{"code":32,"message":5}]})", Outcome::Refused, "32" },
        { 403, R"({"errors":[{"code":32,"message":["Could not"]}]})", Outcome::Refused, "32" },
        { 403, R"({"errors":[7,"text",[187],null,{"code":32}]})", Outcome::Refused,
            // Only the first three are told.
            "not an error object; not an error object; not an error object; and 2 more" },
        { 403, R"({"errors":[]})", Outcome::Refused, "" },
        { 200, "<html><body>Over capacity</body></html>", Outcome::NotJson, "" },
        { 200, "", Outcome::NotJson, "" },
        { 200, R"({"errors":[{"code":187})", Outcome::NotJson, "" },
        { 200, "{\"text\":\"\xff\"}", Outcome::NotJson, "" },
    };
    for (const Case& c : cases) {
        Read read = readCaught(c.status, c.body);
        ASSERT_TRUE(read.reply) << c.body << ": " << read.escaped;
        EXPECT_STREQ(named(read.reply->outcome()), named(c.outcome)) << c.status << " " << c.body;
        EXPECT_EQ(read.reply->errors(), c.errors) << c.status << " " << c.body;
        // A body that is not JSON would make parse itself throw here, so only the other outcomes
        // have their body compared.
        if (c.outcome != Outcome::NotJson) {
            EXPECT_EQ(read.reply->body(), nlohmann::json::parse(c.body)) << c.body;
        }
    }
}

// Random values of every type JSON has, with the words and numbers of Twitter's
// error replies among them, so that the mutated replies come near real ones.
class RandomReplies {
public:
    explicit RandomReplies(std::uint32_t seed)
        : m_random(seed)
    {
    }

    // 0, -1 and 999 lie outside the range of HTTP statuses, so the reading is also tried with
    // numbers no server should send.
    int status() { return pick(std::vector { 200, 201, 204, 401, 403, 404, 429, 500, 503, 0, -1, 999 }); }

    // A reply: an error object whose entries are of any form, a valid reply
    // of any form, or either of them as text with a few bytes changed.
    std::string body()
    {
        nlohmann::json document;
        // Half of the draws, 2 and 3, land in the default: an error reply with one more member.
        // When the key drawn is "errors", that member replaces the list, giving replies such as
        // {"errors":true}.
        switch (below(4)) {
        case 0:
            document = errorReply();
            break;
        case 1:
            document = value(3);
            break;
        default:
            document = errorReply();
            document[key()] = value(2);
            break;
        }
        // dump() throws on a string that is not UTF-8, so the strings built into the tree must all
        // be valid; broken bytes may come in only afterwards, through the mutation.
        std::string text = document.dump();
        if (below(3) == 0)
            mutateBytes(text);
        return text;
    }

private:
    // Both bounds of the distribution are inclusive, so the result runs from 0 to n - 1, and n
    // must be at least 1.
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_random); }
    template <typename T>
    T pick(const std::vector<T>& choices)
    {
        return choices[static_cast<std::size_t>(below(static_cast<int>(choices.size())))];
    }
    std::string key() { return pick(std::vector<std::string> { "errors", "code", "message", "id", "text", "" }); }

    nlohmann::json errorReply()
    {
        nlohmann::json errors = nlohmann::json::array();
        // Counting down from a draw of 0 to 3 runs the loop one to four times, so the list built
        // here is never empty.
        for (int i = below(4); i >= 0; --i) {
            if (below(3) == 0) {
                errors.push_back(value(2));
                continue;
            }
            // Code and message are each left out at times, and otherwise are of the expected type
            // about half the time, so one entry can be wrong in one member and right in the other.
            nlohmann::json error = nlohmann::json::object();
            if (below(5) != 0)
                error["code"] = below(2) == 0 ? nlohmann::json(pick(std::vector { 187, 32, 89, 88 })) : value(1);
            if (below(4) != 0)
                error["message"] = below(2) == 0 ? nlohmann::json("Status is a duplicate.") : value(1);
            errors.push_back(error);
        }
        // nlohmann reads a braced pair that starts with a string as a member, so this is the
        // object {"errors":[...]} and not an array.
        return { { "errors", errors } };
    }

    nlohmann::json value(int depth)
    {
        // At depth 0 only the cases 0 to 6 can be drawn, none of which recurses. Each nested call
        // passes depth - 1, so value(2) ends after at most two levels of filled arrays or objects.
        switch (below(depth > 0 ? 9 : 7)) {
        case 0:
            return nullptr;
        case 1:
            return below(2) == 0;
        case 2:
            return pick(std::vector<std::int64_t> { 187, -187, 0, 32, std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max() });
        case 3:
            return pick(std::vector<std::uint64_t> { 187, std::numeric_limits<std::uint64_t>::max() });
        case 4:
            return pick(std::vector { 187.0, 187.5, -0.0, 1e300 });
        case 5:
            return pick(std::vector<std::string> { "187", "", "Status is a duplicate.", "\xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d" });
        case 6:
            return nlohmann::json::array();
        case 7: {
            nlohmann::json array = nlohmann::json::array();
            for (int i = below(3); i >= 0; --i)
                array.push_back(value(depth - 1));
            return array;
        }
        default: {
            // Keys are drawn with repetition and a later one overwrites an earlier, so four rounds
            // may leave fewer than four members.
            nlohmann::json object = nlohmann::json::object();
            for (int i = below(3); i >= 0; --i)
                object[key()] = value(depth - 1);
            return object;
        }
        }
    }

    // Deletes, repeats or replaces a few bytes, among them the ones that make JSON.
    void mutateBytes(std::string& text)
    {
        // The zero byte is appended as a char because inside the literal it would end the string;
        // 0xff can occur nowhere in valid UTF-8.
        static const std::string kBytes = std::string("{}[]\",:0123456789.eE-+ntfu\\") + '\0' + '\xff';
        // One to four changes. Emptiness is checked before each, since erasing can use up a short
        // text and size() - 1 would then wrap around.
        for (int i = below(4); i >= 0 && !text.empty(); --i) {
            std::size_t at = static_cast<std::size_t>(std::uniform_int_distribution<std::size_t>(0, text.size() - 1)(m_random));
            char byte = kBytes[static_cast<std::size_t>(below(static_cast<int>(kBytes.size())))];
            switch (below(3)) {
            case 0:
                text.erase(at, 1);
                break;
            case 1:
                text.insert(at, 1, byte);
                break;
            default:
                text[at] = byte;
                break;
            }
        }
    }

    std::mt19937 m_random;
};

// Thousands of replies of every form, the same ones at every run: each reading
// ends in an outcome that agrees with the reply, and none throws.
TEST(TwitterReply, AnyReplyAtAllIsReadWithoutAnException)
{
    RandomReplies replies(20230917);
    // Indexed by the outcome's numeric value, so the enumerators must stay within 0 to 3; a
    // further outcome needs a larger array and a place in the final loop.
    int outcomes[4] = {};
    for (int i = 0; i < 5000; ++i) {
        const int status = replies.status();
        const std::string body = replies.body();
        Read read = readCaught(status, body);
        ASSERT_TRUE(read.reply) << "reply " << i << " (" << status << ") " << body << ": " << read.escaped;
        const TwitterReply& reply = *read.reply;
        ++outcomes[static_cast<int>(reply.outcome())];
        // Compares two booleans, so it fails both when valid JSON is called NotJson and when a
        // broken text is taken as JSON.
        EXPECT_EQ(reply.outcome() == Outcome::NotJson, !nlohmann::json::accept(body)) << body;
        if (reply.outcome() == Outcome::NotJson)
            continue;
        EXPECT_EQ(reply.body(), nlohmann::json::parse(body)) << body;
        // The order matters: a string key may only be looked up in an object, and on a const value
        // only when the key exists.
        const bool namesErrors = reply.body().is_object() && reply.body().contains("errors") && reply.body()["errors"].is_array();
        if (reply.outcome() == Outcome::Accepted) {
            EXPECT_TRUE(status >= 200 && status < 300) << status << " " << body;
            EXPECT_FALSE(namesErrors) << body;
        }
        if (reply.outcome() == Outcome::Duplicate) {
            EXPECT_TRUE(namesErrors) << body;
            // A necessary sign only, since "187" also stands in 187.5 or -187; the table above
            // holds the exact cases.
            EXPECT_NE(body.find("187"), std::string::npos) << body;
        }
    }
    // The replies reach every outcome, so that each of them is tried many times.
    for (Outcome outcome : { Outcome::Accepted, Outcome::Duplicate, Outcome::Refused, Outcome::NotJson })
        EXPECT_GT(outcomes[static_cast<int>(outcome)], 100) << named(outcome);
}

}
}
