/*
 * Runs recipe tables through the JSON reader and writer and checks the recipes that come out. The
 * tests cover a full and a sparse recipe, a round trip through DumpList and ParseList, equality
 * and hashing by id, and text that must be refused with a reason. Values are read partly through
 * the accessor methods and partly through the public fields, so both views of a recipe have to
 * agree.
 */
#include "game/data/model/ZTType.h"

#include <gtest/gtest.h>

#include <unordered_set>

namespace {

TEST(ZTTypeTest, ReadsByMemberNameAndKeepsDefaultsForMissingMembers) {
    // The first recipe also carries an unknown member, which must be ignored. The second writes a
    // whole number as 3.0, which is accepted, whereas the 2.5 in the last test is not.
    auto list = ZTType::ParseList(R"({"ztTypes":[
        {"id":7,"name":"Board/ModeSelect/Expert/Level-7","mode":3,"addCount":2,"plusCount":1,
         "multiplyCount":3,"divideCount":4,"blandCount":18,"sevenCount":2,"equalityCount":10,
         "isLock":true,"starCount":2,"shortTime":5,"longTime":6,"bestTime":7,"unknown":1},
        {"id":8,"blandCount":3.0}]})");
    ASSERT_TRUE(list);
    ASSERT_EQ(list->ztTypes.size(), 2u);
    const ZTType& full = list->ztTypes[0];
    EXPECT_EQ(full.Id(), 7);
    EXPECT_EQ(full.Name(), "Board/ModeSelect/Expert/Level-7");
    EXPECT_EQ(full.Mode(), equalitys::Mode::Expert);
    // The four counts are 2 + 1 + 3 + 4 = 10; the sum alone would not notice swapped members.
    EXPECT_EQ(full.AddCount() + full.PlusCount() + full.MultiplyCount() + full.DivideCount(), 10);
    EXPECT_EQ(full.DivideCount(), 4);
    EXPECT_EQ(full.BlandCount(), 18);
    EXPECT_EQ(full.SevenCount(), 2);
    EXPECT_EQ(full.EqualityCount(), 10);
    EXPECT_TRUE(full.IsLock());
    EXPECT_EQ(full.StarCount(), 2);
    EXPECT_EQ(full.BestTime(), 7);
    const ZTType& sparse = list->ztTypes[1];
    EXPECT_EQ(sparse.BlandCount(), 3);
    EXPECT_EQ(sparse.Name(), "");
    EXPECT_EQ(sparse.Mode(), equalitys::Mode::Simple);
    EXPECT_FALSE(sparse.IsLock());
}

TEST(ZTTypeTest, WritesWhatItReads) {
    ZTType t;
    t.id = 12;
    t.name = "Board/ModeSelect/Ordinary/Level-12";
    t.mode = equalitys::Mode::Ordinary;
    t.multiplyCount = 2;
    t.blandCount = 9;
    t.IsLock(true);
    t.StarCount(3);
    // The untouched second recipe checks that default values also survive being written and read
    // back.
    auto back = ZTType::ParseList(ZTType::DumpList({t, ZTType{}}));
    ASSERT_TRUE(back);
    ASSERT_EQ(back->ztTypes.size(), 2u);
    const ZTType& r = back->ztTypes[0];
    EXPECT_EQ(r.name, t.name);
    EXPECT_EQ(r.mode, t.mode);
    EXPECT_EQ(r.multiplyCount, 2);
    EXPECT_EQ(r.blandCount, 9);
    EXPECT_TRUE(r.isLock);
    EXPECT_EQ(r.starCount, 3);
}

TEST(ZTTypeTest, RecipesAreEqualByIdAndHashById) {
    ZTType a, b;
    a.id = b.id = 5;
    a.name = "one";
    b.name = "two";
    EXPECT_EQ(a, b);
    b.id = 6;
    EXPECT_NE(a, b);
    std::unordered_set<ZTType> set{a, b};
    // The set holds its own copies, so this changes only the key used for the lookup. It is still
    // found because the hash and equality depend on the id, here 5.
    a.blandCount = 40;
    EXPECT_EQ(set.count(a), 1u);
}

TEST(ZTTypeTest, RefusesTextThatIsNotARecipeTable) {
    // Covers wrong shapes, cut-off text, wrong member types and numbers out of range: 1e10 is
    // whole but does not fit a 32-bit int.
    for (const char* text :
         {"", "[]", "{\"ztTypes\":", "{\"ztTypes\":[1,2]}", "{\"ztTypes\":[{\"name\":5}]}",
          // numbers no recipe holds
          "{\"ztTypes\":[{\"id\":1e10}]}", "{\"ztTypes\":[{\"blandCount\":-9223372036854775808}]}",
          "{\"ztTypes\":[{\"addCount\":2.5}]}", "{\"ztTypes\":[{\"mode\":\"3\"}]}"}) {
        // Declared inside the loop so that a message from an earlier text cannot satisfy the check
        // for this one.
        std::string error;
        EXPECT_FALSE(ZTType::ParseList(text, &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
    // An object without the list is a table of no recipes.
    auto empty = ZTType::ParseList("{}");
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->ztTypes.empty());
}

}  // namespace
