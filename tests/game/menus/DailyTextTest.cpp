// Every text the daily screens can show fits its box in all fifteen
// languages: the calendar's title, weekdays and start button, the task
// popup, the reward popup and the trophy gallery, each laid out as its own
// text component asks (its font size, shrunk to fit down to its minimum),
// with no line wider than the box, nothing left out and no word cut in two.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/AssetPaths.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/boot/GameComponents.h"
#include "game/i18n/LanguageInfo.h"
#include "game/i18n/model/LanguageFile.h"
#include "tests/support/TextFit.h"

namespace {

using namespace engine;

// A text of a template and the keys it may show; `suffix` is appended to
// the key's text (the title's year), `{0}` becomes the widest value.
struct Slot {
    const char* path;
    std::vector<std::string> keys;
    std::string suffix = {};
};

struct Screen {
    const char* resource;
    std::vector<Slot> slots;
};

const std::vector<std::string> kMonths = {"January",   "February", "March",    "April",
                                          "May",       "June",     "July",     "August",
                                          "September", "October",  "November", "December"};
const std::vector<std::string> kTasks = {"Over150Question", "Over10Endless", "Harmless10",
                                         "Over15Easy",      "Over10Mid",     "Over10Difficult",
                                         "Over5Expert",     "Over25Level"};

TEST(DailyTextTest, EveryTextOfTheDailyScreensFitsInEveryLanguage) {
    RegisterGameComponents();
    const Screen screens[] = {
        {"UI/DailyPanel",
         {{"Top/YearMonth", kMonths, " 2026"}, {"StartBtn/Label", {"Play", "Done"}}}},
        {"prefab/TableItem",
         {{"Weeks/Sun", {"Sun"}},
          {"Weeks/Mon", {"Mon"}},
          {"Weeks/Tue", {"Tue"}},
          {"Weeks/Wed", {"Wed"}},
          {"Weeks/Thu", {"Thu"}},
          {"Weeks/Fri", {"Fri"}},
          {"Weeks/Sat", {"Sat"}}}},
        {"UI/DailyTaskPanel",
         {{"Card/Title", {"DailyTasks"}},
          {"Card/Hint", {"DailyTasksHint"}},
          {"Card/Task1Row/Name", kTasks},
          {"Card/Time/TimeLabel", {"NewTasksIn"}},
          {"Card/ExitBtn/Label", {"Close"}}}},
        {"UI/TreasurePanel",
         {{"Card/HintText", {"GiftText", "DailyGift"}}, {"Card/Double/Label", {"Collect"}}}},
        {"UI/TrophyPanel",
         {{"Title", {"TrophyTitle"}}, {"Scroll View/Grid/Trophy1/Month", kMonths}}},
    };

    const std::vector<testsupport::ShippedLanguage> languages = testsupport::ShippedLanguageFiles();
    for (const Screen& screen : screens) {
        SCOPED_TRACE(screen.resource);
        Engine::ResetForTests();
        Engine::Get().MainCamera().SetScreenSize({1080, 1920});
        SceneObject* canvas = CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        SceneObject* root = Resources::Instantiate(screen.resource, canvas);
        ASSERT_NE(root, nullptr);
        Engine::Get().Tick(1 / 60.0f);
        for (const auto& [path, file] : languages) {
            for (const Slot& slot : screen.slots) {
                SceneObject* o = root->Find(slot.path);
                ASSERT_NE(o, nullptr) << slot.path;
                Text* text = o->GetComponent<Text>();
                ASSERT_NE(text, nullptr) << slot.path;
                const Vec2 box = o->rect().rect().Size();
                for (const std::string& key : slot.keys) {
                    auto it = file.table.find(key);
                    ASSERT_NE(it, file.table.end()) << path << " lacks " << key;
                    std::string value = it->second + slot.suffix;
                    if (auto at = value.find("{0}"); at != std::string::npos)
                        value.replace(at, 3, "31");
                    const std::string where =
                        path + " " + slot.path + " " + key + ": \"" + value + "\"";
                    testsupport::ExpectTextFits(*text, box, value, where);
                }
            }
        }
        EXPECT_GE(languages.size(), 15u);  // every shipped file, the fifteen of the list among them
    }
    Engine::ResetForTests();
}

}  // namespace
