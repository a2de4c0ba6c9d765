/*
 * Checks the guarded JSON parser and the conversions that take a number out of a parsed value.
 * Parsing reports one of three outcomes: fine, invalid, or nested too deep, and a refused text
 * gives a discarded value. The conversions give an empty optional instead of a wrapped, rounded or
 * wrongly typed number. Both tests are tables that pair a text with its expected outcome.
 */
#include "engine/core/JsonText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace engine {
namespace {

// Nested(2) gives "[[]]", which is valid JSON of exactly that depth.
std::string Nested(int depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

// The limit itself still parses and one level more does not. Depth is reported ahead of a missing
// end: 60000 open brackets are TooDeep, not Invalid. In the string case 100 brackets stand inside
// quotes while the real nesting is two levels, so a counter that ignored strings would refuse it.
TEST(JsonTextTest, ParsesUpToTheDepthLimitAndRefusesDeeper) {
    struct Case {
        std::string text;
        JsonError error;
    };
    const Case cases[] = {
        {Nested(kJsonMaxDepth), JsonError::None},
        {Nested(kJsonMaxDepth + 1), JsonError::TooDeep},
        {Nested(60000), JsonError::TooDeep},
        {std::string(60000, '['), JsonError::TooDeep},  // never closed
        {std::string(60000, '{'), JsonError::TooDeep},
        // Brackets inside strings, escaped quotes included, are text.
        {R"({"a": ")" + std::string(100, '[') + R"(\"[[[", "b": [1]})", JsonError::None},
        {"{\"a\": 1", JsonError::Invalid},
        {"", JsonError::Invalid},
        {"]]]", JsonError::Invalid},
    };
    for (const Case& c : cases) {
        JsonError why = JsonError::None;
        nlohmann::json j = ParseJson(c.text, &why);
        // Failure messages show 40 characters at most, as some of the texts are 60000 or more
        // long.
        EXPECT_EQ(why, c.error) << c.text.substr(0, 40);
        EXPECT_EQ(j.is_discarded(), c.error != JsonError::None) << c.text.substr(0, 40);
    }
    EXPECT_EQ(Describe(JsonError::TooDeep), "nested deeper than 64 levels");
    EXPECT_EQ(ParseJson(R"({"b": [1, {"c": 2}]})")["b"][1]["c"], 2);
}

// The value counts, not the spelling: "3.0" gives 3, and "1e10" fits 64 bits but not an int. The
// rows sit on both sides of each limit, such as 255 and 256 for a byte. 18446744073709551615 is
// the largest unsigned 64-bit number, and a bare cast to a signed one would turn it into -1.
TEST(JsonTextTest, CheckedIntTakesOnlyWholeNumbersInRange) {
    using J = nlohmann::json;
    struct Case {
        const char* text;
        std::optional<int> asInt;
        std::optional<std::int64_t> asInt64;
        std::optional<std::uint8_t> asByte;
    };
    const Case cases[] = {
        {"0", 0, 0, 0},
        {"255", 255, 255, 255},
        {"256", 256, 256, std::nullopt},
        {"-1", -1, -1, std::nullopt},
        {"3.0", 3, 3, 3},
        {"2.5", std::nullopt, std::nullopt, std::nullopt},
        {"1e10", std::nullopt, 10000000000, std::nullopt},
        {"2147483647", 2147483647, 2147483647, std::nullopt},
        {"2147483648", std::nullopt, 2147483648, std::nullopt},
        {"-2147483648", -2147483647 - 1, -2147483648LL, std::nullopt},
        {"-9223372036854775808", std::nullopt, INT64_MIN, std::nullopt},
        {"9223372036854775807", std::nullopt, INT64_MAX, std::nullopt},
        {"18446744073709551615", std::nullopt, std::nullopt, std::nullopt},
        {"9.3e18", std::nullopt, std::nullopt, std::nullopt},  // past INT64_MAX as a double
        {"1e400", std::nullopt, std::nullopt, std::nullopt},   // no finite double at all
        {"\"3\"", std::nullopt, std::nullopt, std::nullopt},
        {"true", std::nullopt, std::nullopt, std::nullopt},
        {"null", std::nullopt, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        // With exceptions turned off, a text the parser refuses becomes a discarded value, and the
        // conversions must answer that with an empty optional too.
        J j = J::parse(c.text, nullptr, false);
        EXPECT_EQ(CheckedInt<int>(j), c.asInt) << c.text;
        EXPECT_EQ(CheckedInt<std::int64_t>(j), c.asInt64) << c.text;
        EXPECT_EQ(CheckedInt<std::uint8_t>(j), c.asByte) << c.text;
    }
    // 1e300 is far above the largest float, about 3.4e38, but well within a double. The value -2.5
    // is exact in binary, so it can be compared with EXPECT_EQ.
    EXPECT_EQ(CheckedFloat<float>(J::parse("1e300")), std::nullopt);
    EXPECT_EQ(CheckedFloat<double>(J::parse("1e300")), 1e300);
    EXPECT_EQ(CheckedFloat<float>(J::parse("-2.5")), -2.5f);
    EXPECT_EQ(CheckedFloat<float>(J::parse("\"1\"")), std::nullopt);
}

}  // namespace
}  // namespace engine
