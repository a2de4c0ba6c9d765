// Every text of the in-game screen and of the dialogs over a board fits its
// box in all fifteen languages: laid out as its own text component asks (its
// font size, shrunk to fit down to its minimum), no line runs wider than the
// box, no line is left out and no word is cut in two.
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

struct Screen {
    const char* name;
    std::vector<Slot> slots;
};

// Fills the key's places with the widest values in sight.
std::string Filled(std::string value) {
    for (const char* place : {"{0}", "{1}"})
        if (auto at = value.find(place); at != std::string::npos) value.replace(at, 3, "999");
    return value;
}

TEST(PlayTextsTest, EveryTextOfTheBoardScreensFitsInEveryLanguage) {
    RegisterGameComponents();
    Engine::ResetForTests();
    Engine::Get().MainCamera().SetScreenSize({1080, 1920});
    SceneObject* canvas = CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    const std::vector<Screen> screens = {
        {"GameUI",
         {{"Top/NoviceAre/Skip/Label", {"Skip"}},
          {"Top/NoviceAre/Title", {"HowToPlay"}},
          {"Top/DailyAre/WrongCount", {"WrongCount"}},
          {"Top/ModeSelectAre/LevelLt", {"Level{0}"}},
          {"Top/ModeSelectAre/ModeSlelectAreText", {"Simple", "Ordinary", "Difficult", "Expert"}},
          {"Top/EndLessAre/StageTitle", {"Stage"}},
          {"Top/EndLessAre/ScoreTitle", {"Score"}},
          {"Table/NoviceHintAre/Text", {"Novice1-1", "Novice1-2", "Novice1-3"}},
          {"Commit/Label", {"Check"}},
          {"NoviceSecondLevel/Title", {"GuideDone"}},
          {"NoviceSecondLevel/OKBtn/Label", {"OK"}}}},
        {"RePlayPopPanel",
         {{"Card/Msg", {"ReplayQuestion"}},
          {"Card/No/Label", {"No"}},
          {"Card/Yes/Label", {"Yes"}}}},
        {"LosePopPanel",
         {{"Card/Title", {"LoseTitle"}},
          {"Card/Msg", {"LoseMsg", "LoseMsgEndless"}},
          {"Card/Ad/Label", {"Continue"}},
          {"Card/ReplayOrAbandon/Label", {"RePlay", "Abandon"}}}},
        {"StageLosePanel",
         {{"Card/Msg", {"StageLoseMsg"}},
          {"Card/Stage/Title", {"Stage"}},
          {"Card/Score/Title", {"Score"}},
          {"Card/Abandon/Label", {"Abandon"}},
          {"Card/Continue/Label", {"Continue"}}}},
        {"CheckWinPanel",
         {{"Card/Msg", {"CommitQuestion"}},
          {"Card/Toggle/Label", {"CommitSkip"}},
          {"Card/No/Label", {"No"}},
          {"Card/Yes/Label", {"Yes"}},
          {"Note/Text", {"CommitSkipNote"}}}},
    };

    const std::vector<testsupport::ShippedLanguage> languages = testsupport::ShippedLanguageFiles();
    for (const testsupport::ShippedLanguage& language : languages) {
        for (const Screen& screen : screens) {
            SceneObject* panel = Resources::Instantiate(std::string("UI/") + screen.name, canvas);
            ASSERT_NE(panel, nullptr) << screen.name;
            for (const Slot& slot : screen.slots)
                testsupport::ExpectKeysFit(
                    panel, slot.path, slot.keys, language,
                    [](const std::string&, std::string text) { return Filled(std::move(text)); },
                    language.path + " " + screen.name);
            Destroy(panel);
            Engine::Get().Tick(1 / 60.0f);
        }
    }
    EXPECT_GE(languages.size(), 15u);  // every shipped file, the fifteen of the list among them
    Engine::ResetForTests();
}

}  // namespace
