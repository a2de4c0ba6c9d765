// Selectors read as tests and scripts write them, and pick the object a
// player would mean among repeated names, hidden copies and labelled rows.
#include "engine/ui/ObjectSelector.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine::testing {
namespace {

using Step = ObjectSelector::Step;

// An index of -1 marks a step written without brackets. A selector without "=" has no text at all,
// while "Btn[2]=" has an empty one, and the two must stay distinct.
TEST(ObjectSelectorParse, ReadsPathsIndicesAndTexts) {
    struct Case {
        const char* text;
        std::vector<Step> path;
        std::optional<std::string> shown;
    };
    const Case cases[] = {
        {"CloseBtn", {{"CloseBtn", -1}}, std::nullopt},
        {"Footer/CloseBtn", {{"Footer", -1}, {"CloseBtn", -1}}, std::nullopt},
        {"Tile[3]", {{"Tile", 3}}, std::nullopt},
        {"Row[1]/Toggle[0]", {{"Row", 1}, {"Toggle", 0}}, std::nullopt},
        {"Btn=Next level", {{"Btn", -1}}, "Next level"},
        {"Btn[2]=", {{"Btn", 2}}, ""},
        // Everything after the first "=" is the text, slashes and all.
        {"Row/Label=1/2 = 0.5", {{"Row", -1}, {"Label", -1}}, "1/2 = 0.5"},
    };
    for (const Case& c : cases) {
        std::string error;
        auto sel = ObjectSelector::Parse(c.text, &error);
        // The selector is dereferenced below, so a failed parse has to end the test here.
        ASSERT_TRUE(sel) << c.text << ": " << error;
        EXPECT_EQ(sel->path, c.path) << c.text;
        EXPECT_EQ(sel->text, c.shown) << c.text;
        // Writing the selector out again must give back the exact input, which holds only if no
        // index or text is invented or lost on the way.
        EXPECT_EQ(sel->ToString(), c.text);
    }
}

TEST(ObjectSelectorParse, RefusesMalformedSelectors) {
    for (const char* text : {"", "=text", "A//B", "/A", "A/", "Tile[]", "Tile[-1]", "Tile[x]",
                             "Tile[1", "Ti[le", "[2]", "Tile[2]x"}) {
        // A fresh string for each input, so a message left by an earlier one cannot satisfy the
        // check.
        std::string error;
        EXPECT_FALSE(ObjectSelector::Parse(text, &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

// Panel
//   Tile [off]        Tile        Tile
//   Row  Label "Sound"  Toggle
//   Row  Label "Music"  Toggle
//   Hidden [off]  Banner
class ObjectSelectorTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        panel = Box("Panel", canvasObject, {0, 0}, {1080, 1920});
        for (int i = 0; i < 3; ++i) tiles.push_back(Box("Tile", panel, {0, 0}, {10, 10}));
        // The tile that comes first in the tree is the one switched off, so a pick that ignored
        // the active state would return the wrong object.
        tiles[0]->SetActive(false);
        for (const char* label : {"Sound", "Music"}) {
            SceneObject* row = Box("Row", panel, {0, 0}, {10, 10});
            Box("Label", row, {0, 0}, {10, 10})->AddComponent<Text>()->SetText(label);
            toggles.push_back(Box("Toggle", row, {0, 0}, {10, 10}));
            rows.push_back(row);
        }
        SceneObject* hidden = Box("Hidden", panel, {0, 0}, {10, 10});
        banner = Box("Banner", hidden, {0, 0}, {10, 10});
        // Banner stays active itself and is hidden through its parent alone.
        hidden->SetActive(false);
    }
    // Resolves below the panel, so selectors do not name it. A selector that fails to parse is
    // recorded as a failure and gives null, which a test expecting null would otherwise take for a
    // plain miss.
    SceneObject* Pick(const char* text, std::string* why = nullptr) {
        auto sel = ObjectSelector::Parse(text);
        EXPECT_TRUE(sel) << text;
        return sel ? sel->Resolve(panel, why) : nullptr;
    }

    SceneObject* panel = nullptr;
    SceneObject* banner = nullptr;
    std::vector<SceneObject*> tiles, rows, toggles;
};

TEST_F(ObjectSelectorTest, PicksTheActiveMatchesInTreeOrder) {
    EXPECT_EQ(Pick("Tile"), tiles[1]);  // the first active one
    // Indices count active matches, so [0] is the second tile in the tree and [1] the third.
    EXPECT_EQ(Pick("Tile[0]"), tiles[1]);
    EXPECT_EQ(Pick("Tile[1]"), tiles[2]);
    EXPECT_EQ(Pick("Toggle"), toggles[0]);
    EXPECT_EQ(Pick("Row[1]/Toggle"), toggles[1]);
    // Text runs from the first "=" to the end, so this looks for a Row showing "Music/Toggle", and
    // there is none.
    EXPECT_EQ(Pick("Row=Music/Toggle"), nullptr) << "the text belongs to the last step";
    EXPECT_EQ(Pick("Row=Music"), rows[1]);  // a text below the row counts
    // The label is created before the toggle in a row, which makes it child 0.
    EXPECT_EQ(Pick("Label=Music"), rows[1]->Child(0));
    EXPECT_EQ(Pick("Banner"), banner) << "with none active, a hidden one is taken";

    // When the first active tile goes, the next one moves up.
    tiles[1]->SetActive(false);
    EXPECT_EQ(Pick("Tile"), tiles[2]);
}

TEST_F(ObjectSelectorTest, SaysWhatWasMissing) {
    struct Case {
        const char* selector;
        const char* why;
    };
    // The messages are compared word for word. Tile[2] reports 2 because the inactive tile is not
    // counted, Row/Tile fails since the tiles are the panel's children and not a row's, and
    // Row=Volume lists the texts the rows do show.
    const Case cases[] = {
        {"Tile[2]", "only 2 \"Tile\" (asked for [2])"},
        {"Nothing", "nothing named \"Nothing\" below \"Panel\""},
        {"Row/Tile", "nothing named \"Tile\" directly below \"Row\""},
        {"Row=Volume", "no \"Row\" shows \"Volume\" (\"Sound\", \"Music\")"},
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_EQ(Pick(c.selector, &why), nullptr) << c.selector;
        EXPECT_EQ(why, c.why) << c.selector;
    }
}

}  // namespace
}  // namespace engine::testing
