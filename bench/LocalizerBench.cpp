// The cost of the interface language: reading a shipped language file, and
// the frame in which a new language arrives and every live text refreshes.
//
// Targets: BM_ParseLanguageFile within 1 ms for any shipped file, and
// BM_LanguageChange (a screenful of 300 localised texts) within 4 ms, a
// quarter of a 60 Hz frame.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/AssetPaths.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/UserData.h"
#include "engine/ui/Text.h"
#include "game/i18n/LanguageInfo.h"
#include "game/i18n/Localizer.h"
#include "game/i18n/LocalizerText.h"
#include "game/i18n/model/LanguageFile.h"

namespace {

using L = MySystemLanguage;

void BM_ParseLanguageFile(benchmark::State& state) {
    L lang = static_cast<L>(state.range(0));
    std::string text =
        engine::AssetPaths::ReadStreamingText(LanguageInfo::LanguagePath(lang)).value_or("");
    for (auto _ : state) {
        LanguageFile::Contents c = LanguageFile::Parse(text);
        benchmark::DoNotOptimize(c.table.size());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseLanguageFile)
    ->Arg(static_cast<int>(L::English))
    ->Arg(static_cast<int>(L::Thai))
    ->Arg(static_cast<int>(L::Japanese))
    ->Unit(benchmark::kMicrosecond);

void BM_LanguageChange(benchmark::State& state) {
    engine::SetLogToStderr(false);
    // The language choice is saved on every change: keep it away from the player's files.
    std::filesystem::path user = std::filesystem::temp_directory_path() /
                                 ("numgrid-localizerbench-" + std::to_string(::getpid()));
    engine::UserData::SetFolder(user);
    engine::Engine::ResetForTests();
    Localizer::ResetForTests();
    const std::vector<std::string> keys = {"NewGame",  "Level{0}",        "WrongCount",
                                           "December", "Over150Question", "Settings"};
    for (int i = 0; i < 300; ++i) {
        engine::SceneObject* o = engine::CreateObject("Label" + std::to_string(i));
        o->AddComponent<engine::Text>();
        o->AddComponent<LocalizerText>()->SetKey(keys[i % keys.size()], i, 3);
    }
    engine::Engine::Get().Tick(0);
    engine::Engine::Get().Tick(0);
    bool french = false;
    for (auto _ : state) {
        french = !french;
        Localizer::SetLanguae(french ? L::French : L::English);
        engine::Engine::Get().Tick(1.0f / 60);
    }
    engine::Engine::ResetForTests();
    Localizer::ResetForTests();
    engine::UserData::SetFolder({});
    std::filesystem::remove_all(user);
}
BENCHMARK(BM_LanguageChange)->Unit(benchmark::kMillisecond);

}  // namespace
