// Every text the result screen can show fits its box in all fifteen
// languages: laid out as its own text component asks (its font size, shrunk
// to fit down to its minimum), no line runs wider than the box, no line is
// left out and no word is cut in two.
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

struct Slot {
    const char* path;
    std::vector<std::string> keys;
};

TEST(GameWinPanelTextTest, EveryTextOfTheResultScreenFitsInEveryLanguage) {
    RegisterGameComponents();
    Engine::ResetForTests();
    Engine::Get().MainCamera().SetScreenSize({1080, 1920});
    SceneObject* canvas = CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    SceneObject* panel = Resources::Instantiate("UI/GameWinPanel", canvas);
    ASSERT_NE(panel, nullptr);
    panel->Find("Banner")->SetActive(true);
    Engine::Get().Tick(1 / 60.0f);

    const std::vector<std::string> tasks = {"Over150Question", "Over10Endless", "Harmless10",
                                            "Over15Easy",      "Over10Mid",     "Over10Difficult",
                                            "Over5Expert",     "Over25Level"};
    const Slot slots[] = {
        {"Ribbon/Title", {"CONGRATULATIONS", "LoseTitle"}},
        {"Banner/TopText", {"NewRecord"}},
        {"Buttons/NewOrContinue/Text", {"ContinueGame", "NewGame", "NextStage", "Level{0}"}},
        {"Buttons/Home/Text", {"Home"}},
        {"Values/First/Key", {"Difficulty", "Stage"}},
        {"Values/Second/Key", {"Time", "Score"}},
        {"Values/First/Value", {"Simple", "Ordinary", "Difficult", "Expert"}},
        {"TaskBlock/Header/Title", {"DailyTasks"}},
        {"TaskBlock/Task1/Name", tasks},
        {"TaskBlock/Task2/Name", tasks},
        {"TaskBlock/Task3/Name", tasks},
    };

    const std::vector<testsupport::ShippedLanguage> languages = testsupport::ShippedLanguageFiles();
    auto widest = [](const std::string&, std::string text) {
        if (auto at = text.find("{0}"); at != std::string::npos)
            text.replace(at, 3, "999");  // the longest level number in sight
        return text;
    };
    for (const testsupport::ShippedLanguage& language : languages)
        for (const Slot& slot : slots)
            testsupport::ExpectKeysFit(panel, slot.path, slot.keys, language, widest,
                                       language.path);
    EXPECT_GE(languages.size(), 15u);  // every shipped file, the fifteen of the list among them
    Engine::ResetForTests();
}

}  // namespace
