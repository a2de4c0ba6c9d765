// The theme records: their JSON shape, what a damaged record does, and the
// order by number.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/data/model/ThemeItem.h"

namespace {

using nlohmann::json;

// An unlocked record whose number is what counts; the name can be given to show that it has no
// part in the order.
ThemeItem Numbered(int id, std::string name = "") {
    return ThemeItem{id, std::move(name), false};
}

TEST(ThemeItemTest, AListRoundTripsAndMissingKeysKeepTheirDefaults) {
    ThemeItemList list{{{3, "Ocean", true}, {1, "Paper", false}}};
    const json j = list;
    // The JSON library sorts object keys by byte, so capitals come first: IsLock, Name, id.
    // Comparing the whole text also pins the spelling of each key.
    EXPECT_EQ(j.dump(), R"({"themeItems":[{"IsLock":true,"Name":"Ocean","id":3},)"
                        R"({"IsLock":false,"Name":"Paper","id":1}]})");
    const auto back = j.get<ThemeItemList>();
    ASSERT_EQ(back.themeItems.size(), 2u);
    EXPECT_EQ(back.themeItems[0].Name, "Ocean");
    EXPECT_TRUE(back.themeItems[0].IsLock);

    // 2.0 is a float in JSON but a whole number, so it is accepted as 2.
    const auto sparse = json::parse(R"({"themeItems": [{"id": 2.0}, {}]})").get<ThemeItemList>();
    ASSERT_EQ(sparse.themeItems.size(), 2u);
    EXPECT_EQ(sparse.themeItems[0].id, 2);
    EXPECT_EQ(sparse.themeItems[0].Name, "");
    EXPECT_FALSE(sparse.themeItems[1].IsLock);
    EXPECT_TRUE(json::object().get<ThemeItemList>().themeItems.empty());
}

TEST(ThemeItemTest, ADamagedRecordThrowsATypeError) {
    // Missing data is fine, wrong data is not. The damage moves from the root down to single
    // fields; 2.5 is not whole and 1e12 does not fit an int, and both must throw instead of being
    // cut.
    for (const char* text :
         {R"([1])", R"({"themeItems": 5})", R"({"themeItems": [7]})",
          R"({"themeItems": [{"id": 2.5}]})", R"({"themeItems": [{"id": 1e12}]})",
          R"({"themeItems": [{"Name": 4}]})", R"({"themeItems": [{"IsLock": "yes"}]})"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(json::parse(text).get<ThemeItemList>(), json::type_error);
    }
}

TEST(ThemeItemTest, ThemesOrderByNumber) {
    const ThemeItemCompare compare;
    EXPECT_EQ(compare.Compare(Numbered(2), Numbered(1)), 1);
    EXPECT_EQ(compare.Compare(Numbered(1), Numbered(2)), -1);
    EXPECT_EQ(compare.Compare(Numbered(4, "a"), Numbered(4, "b")), 0);

    std::vector<ThemeItem> themes;
    for (int id : {5, 2, 9, 2, 1}) themes.push_back(Numbered(id));
    // The same object serves the sort as a less-than test. The two records numbered 2 must count
    // as equivalent, or the sort would have no valid order to work with.
    std::sort(themes.begin(), themes.end(), compare);
    std::vector<int> ids;
    for (const ThemeItem& t : themes) ids.push_back(t.id);
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 2, 5, 9}));
}

}  // namespace
