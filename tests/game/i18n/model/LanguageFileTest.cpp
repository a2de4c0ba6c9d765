/*
 * Checks the language file format, one JSON object per line, in both directions. Parse() keeps
 * good entries in file order, lists bad lines with their numbers and sets an unfinished last line
 * apart.
 */
#include <gtest/gtest.h>

#include "game/i18n/model/LanguageFile.h"

namespace {

TEST(LanguageFileTest, ReadsOneEntryPerLineAndSkipsBadLines) {
    const std::string text =
        "\xEF\xBB\xBF{\"key\":\"Yes\",\"value\":\"Oui\"}\n"
        "{\"key\":\"No\",\"value\":\"Non\"}\r\n"
        "not json\n"
        "{\"key\":\"Yes\",\"value\":\"Encore\"}\n"
        "{\"key\":1,\"value\":\"x\"}\n"
        "{\"key\":\"Empty\"}\n"
        "\n"
        "{\"key\":\"Tail\",\"value\":\"no line feed\"}";
    LanguageFile::Contents c = LanguageFile::Parse(text);

    EXPECT_EQ(c.order, (std::vector<std::string>{"Yes", "No"}));
    EXPECT_EQ(c.table.at("Yes"), "Oui");  // the first occurrence wins
    EXPECT_EQ(c.table.at("No"), "Non");
    EXPECT_FALSE(c.table.contains("Tail"));
    EXPECT_EQ(c.trailing, "{\"key\":\"Tail\",\"value\":\"no line feed\"}");
    EXPECT_EQ(c.trailingLine, 8);

    std::vector<int> skipped;
    for (const auto& p : c.problems) skipped.push_back(p.line);
    EXPECT_EQ(skipped, (std::vector<int>{3, 4, 5, 6, 7}));
    EXPECT_EQ(c.problems[1].message, "duplicate key \"Yes\"");
    EXPECT_EQ(c.problems[0].text, "not json");
}

TEST(LanguageFileTest, WritesWhatItReads) {
    // The line feed inside a value must be written escaped, or it would split the entry in two.
    std::vector<LanguageFile::KeyValuePair> entries = {
        {"Level{0}", "第{0}关"}, {"Quote", "say \"hi\"\nthen go"}, {"Thai", "ไทย"}};
    std::string text = LanguageFile::ToJson(entries);
    EXPECT_EQ(text.substr(0, text.find('\n')), "{\"key\":\"Level{0}\",\"value\":\"第{0}关\"}");
    LanguageFile::Contents c = LanguageFile::Parse(text);
    EXPECT_TRUE(c.problems.empty());
    EXPECT_TRUE(c.trailing.empty());
    ASSERT_EQ(c.order.size(), entries.size());
    for (const auto& [k, v] : entries) EXPECT_EQ(c.table.at(k), v);
}

}  // namespace
