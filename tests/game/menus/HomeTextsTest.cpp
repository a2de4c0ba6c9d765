// Every text of the home screen, its sheets and the Endless popups fits its
// box in all fifteen languages: laid out as its text component asks (its
// font size, shrunk to fit down to its minimum), no line runs wider than the
// box, no line is left out and no word is cut in two. Values stand at their
// widest: level 999, a month's longest name with the 28th, a time of 99:59.
#include <gtest/gtest.h>

#include <optional>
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

// One text of a template, the keys it can show, and what follows the key's text.
struct Slot {
    const char* path;
    std::vector<std::string> keys;
    std::string follow;
};

struct Screen {
    const char* tmpl;
    std::vector<Slot> slots;
};

const std::vector<std::string> kMonths = {"January",   "February", "March",    "April",
                                          "May",       "June",     "July",     "August",
                                          "September", "October",  "November", "December"};
const std::vector<std::string> kModes = {"Simple", "Ordinary", "Difficult", "Expert"};

TEST(HomeTextsTest, EveryTextOfTheHomeScreenAndItsSheetsFitsInEveryLanguage) {
    RegisterGameComponents();
    const std::vector<Screen> screens = {
        {"DeskTopUI",
         {{"TabBar/HomeBtn/HomeLabel", {"Home"}, ""},
          {"TabBar/DailyBtn/DailyLabel", {"Daily"}, ""},
          {"TabBar/StatisticsBtn/StatisticsLabel", {"Statistics"}, ""},
          {"HomeArea/DailyCard/Title", {"Daily"}, ""},
          {"HomeArea/DailyCard/Date", kMonths, " 28"},
          {"HomeArea/DailyCard/Daily/StartOrDone", {"Start", "Done"}, ""},
          {"HomeArea/DailyTaskBase/Title", {"DailyTasks"}, ""},
          {"HomeArea/PlayBtnAre/ReLaxLevel/RelaxLv", {"RelaxId"}, ""},
          {"HomeArea/PlayBtnAre/ExpertLevel/ExpertLv", {"ExpertId"}, ""},
          {"HomeArea/PlayBtnAre/EndlessMode/Label", {"Endless"}, ""},
          {"HomeArea/PlayBtnAre/Continue/ContinueText", kModes, " 99:59"},
          {"HomeArea/PlayBtnAre/Play/Label", {"Play"}, ""}}},
        {"ModeSelectPanel",
         {{"Sheet/Title", {"Difficulty"}, ""},
          {"Sheet/SimpleBtn/Label", {"Simple"}, ""},
          {"Sheet/OrdinaryBtn/Label", {"Ordinary"}, ""},
          {"Sheet/DifficultBtn/Label", {"Difficult"}, ""},
          {"Sheet/ExpertBtn/Label", {"Expert"}, ""}}},
        {"EndlessNewGamePanel",
         {{"Sheet/Title", {"Endless"}, ""},
          {"Sheet/StageNum", {"Level{0}"}, ""},
          {"Sheet/Continue/Label", {"ContinueGame"}, ""},
          {"Sheet/Play/Label", {"NewGame"}, ""}}},
        {"ArchiveMissingPopPanel",
         {{"Card/Msg", {"ArchiveMissing"}, ""},
          {"Card/CancelBtn/Label", {"Cancel"}, ""},
          {"Card/ConfirmBtn/Label", {"Confirm"}, ""}}},
        {"EndlessRulePanel",
         {{"Card/Title", {"Endless"}, ""},
          {"Card/Msg", {"EndlessRules"}, ""},
          {"Card/OkBtn/Label", {"OK"}, ""}}},
    };

    const std::vector<testsupport::ShippedLanguage> languages = testsupport::ShippedLanguageFiles();
    for (const Screen& screen : screens) {
        SCOPED_TRACE(screen.tmpl);
        Engine::ResetForTests();
        Engine::Get().MainCamera().SetScreenSize({1080, 1920});
        SceneObject* canvas = CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        SceneObject* panel = Resources::Instantiate(std::string("UI/") + screen.tmpl, canvas);
        ASSERT_NE(panel, nullptr);
        Engine::Get().Tick(1 / 60.0f);
        for (const testsupport::ShippedLanguage& language : languages) {
            for (const Slot& slot : screen.slots) {
                auto widest = [&slot](const std::string& key, std::string text) {
                    if (auto at = text.find("{0}"); at != std::string::npos)
                        text.replace(at, 3, key == "Level{0}" ? "999" : " Lv.999");
                    return text + slot.follow;
                };
                testsupport::ExpectKeysFit(panel, slot.path, slot.keys, language, widest,
                                           language.path);
            }
        }
        EXPECT_GE(languages.size(), 15u);  // every shipped file, the fifteen of the list among them
    }
    Engine::ResetForTests();
}

}  // namespace
