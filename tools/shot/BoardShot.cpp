// numgrid-shot --board: builds a shipped board into the in-game screen and
// draws it.
//
//   numgrid-shot --board Expert 17 --out board.png [--dark] [--shape 0|1|2]
//                [--placed N] [--wrong] [--select] [--way Master|Relax|Daily|EndLess|ModeSelect]
//                [--language German] [--size 1080x1920]
//   numgrid-shot --board Guide 1 --out guide.png
//
// The difficulty names a recipe table (Simple, Ordinary, Difficult, Expert:
// TableJson/NewJson/Mode<difficulty>; Guide: the guide boards) and the number
// a recipe id in it. --placed puts the first N tiles into their own blanks,
// --wrong one more tile into a blank it does not fit, so the board shows
// every colour state; --select lights the first empty blank. Exit code 0 on success, 1 on a bad
// argument, 2 when the board cannot be built, 3 when the PNG cannot be written.

#include "tools/shot/BoardShot.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/ui/Canvas.h"
#include "game/board/DeskMgr.h"
#include "game/board/InteractionMgr.h"
#include "game/boot/GameComponents.h"
#include "game/data/DataMgr.h"
#include "game/data/RecipePools.h"
#include "game/data/ThemeMgr.h"
#include "game/framework/BasePanel.h"
#include "game/i18n/Localizer.h"
#include "game/i18n/model/MySystemLanguage.h"

namespace shot {
namespace {

using equalitys::GameMode;

struct BoardOptions {
    std::string table;
    int id = 0;
    std::string out;
    bool dark = false;
    int shape = 1;
    int placed = 0;
    bool wrong = false;
    bool select = false;
    GameMode way = GameMode::Master;
    std::string language;
    engine::Vec2 size{1080, 1920};
};

bool ParseWay(std::string_view s, GameMode& out) {
    for (GameMode m : {GameMode::Daily, GameMode::ModeSelect, GameMode::EndLess, GameMode::Novice,
                       GameMode::Relax, GameMode::Master})
        if (s == equalitys::GameModeName(m)) {
            out = m;
            return true;
        }
    return false;
}

bool Parse(int argc, char** argv, BoardOptions& o) {
    bool wayGiven = false;
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        bool hasValue = i + 1 < argc;
        if (a == "--board" && i + 2 < argc) {
            std::string_view kind = argv[++i];
            o.id = std::atoi(argv[++i]);
            if (kind == "Guide") {
                o.table = "TableJson/ModeGuide";
                if (!wayGiven) o.way = GameMode::Novice;
            } else if (kind == "Simple" || kind == "Ordinary" || kind == "Difficult" ||
                       kind == "Expert") {
                o.table = "TableJson/NewJson/Mode" + std::string(kind);
            } else {
                return false;
            }
        } else if (a == "--out" && hasValue) {
            o.out = argv[++i];
        } else if (a == "--dark") {
            o.dark = true;
        } else if (a == "--wrong") {
            o.wrong = true;
        } else if (a == "--select") {
            o.select = true;
        } else if (a == "--shape" && hasValue) {
            o.shape = std::atoi(argv[++i]);
        } else if (a == "--placed" && hasValue) {
            o.placed = std::atoi(argv[++i]);
        } else if (a == "--way" && hasValue) {
            if (!ParseWay(argv[++i], o.way)) return false;
            wayGiven = true;
        } else if (a == "--language" && hasValue) {
            o.language = argv[++i];
        } else if (a == "--size" && hasValue) {
            int w = 0, h = 0;
            if (std::sscanf(argv[++i], "%dx%d", &w, &h) != 2 || w <= 0 || h <= 0 || w > 8192 ||
                h > 8192)
                return false;
            o.size = {static_cast<float>(w), static_cast<float>(h)};
        } else {
            return false;
        }
    }
    return !o.table.empty() && !o.out.empty() && o.id > 0;
}

void Usage() {
    std::fprintf(
        stderr,
        "usage: numgrid-shot --board (Simple|Ordinary|Difficult|Expert|Guide) ID --out "
        "file.png\n"
        "                    [--dark] [--shape N] [--placed N] [--wrong] [--select] [--way MODE]\n"
        "                    [--language NAME] [--size WxH]\n");
}

// Places tiles as a player would: the first `placed` into their own blanks,
// then with `wrong` one more tile where it makes an equation wrong (tried on
// a copy of the play state first).
void PlaceTiles(DeskMgr& desk, int placed, bool wrong) {
    InteractionMgr& input = InteractionMgr::Instance();
    const size_t tiles = desk.DigitalAreList.size();
    const size_t count = std::min(tiles, static_cast<size_t>(std::max(placed, 0)));
    for (size_t i = 0; i < count; ++i)
        input.PlaceTile(desk.DigitalAreList[i], desk.reback[i], 0, false);
    if (!wrong || !desk.Play()) return;
    for (Diamond* tile : desk.DigitalAreList) {
        if (!desk.Play()->InPool(tile->id)) continue;
        for (Diamond* blank : desk.reback) {
            boardmodel::PlayState trial = *desk.Play();
            if (trial.Drop(tile->id, blank->id).verdict != equalitys::Result::Wrong) continue;
            input.PlaceTile(tile, blank, 0, false);
            return;
        }
    }
}

int Run(const BoardOptions& o) {
    RegisterGameComponents();
    engine::Engine& engine = engine::Engine::Get();
    engine.MainCamera().SetScreenSize(o.size);
    DataMgr& data = DataMgr::Instance();
    data.isBlackTheme = o.dark;
    ThemeMgr::Instance().ThemeToggleIdx = o.dark ? 1 : 0;
    ThemeMgr::Instance().SquaresToggleIdx = o.shape;
    if (!o.language.empty()) {
        auto language = SystemLanguages::FromName(o.language);
        if (!language) {
            engine::LogError("shot: no language " + o.language);
            return 1;
        }
        Localizer::SetLanguae(*language);
    }
    ZTType recipe = RecipePools::Invalid();
    for (const ZTType& t : RecipePools::Instance().ReadTyep(o.table))
        if (t.id == o.id) recipe = t;
    data.RelaxIdx = data.ExpertIdx = o.id - 1;

    engine::SceneObject* canvas = engine::CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    engine::SceneObject* screen = engine::Resources::Instantiate("UI/GameUI", canvas);
    DeskMgr* desk = DeskMgr::TryGet();
    if (!screen || !desk) return 2;
    // The screen's own colours are the light theme's; the dark ones come from its theme lists.
    if (o.dark)
        if (auto* panel = screen->GetComponent<BasePanel>()) panel->ApplyTheme(true);
    engine.Tick(1 / 60.0f);
    if (!desk->GeneTable(recipe, o.way, false)) return 2;
    // The pool build, the tiles growing in, and the loaded language.
    for (int i = 0; i < 60; ++i) engine.Tick(1 / 60.0f);
    PlaceTiles(*desk, o.placed, o.wrong);
    if (o.select)
        for (Diamond* blank : desk->reback)
            if (desk->Play()->TileIn(blank->id) < 0) {
                InteractionMgr::Instance().Select(blank);
                break;
            }
    for (int i = 0; i < 90; ++i) engine.Tick(1 / 60.0f);
    if (!engine::RenderToPng(nullptr, o.size, o.out, desk->Colors().Background)) return 3;
    engine::LogInfo("shot: wrote " + o.out);
    return 0;
}

}  // namespace

bool RunBoardShot(int argc, char** argv, int& code) {
    bool asked = false;
    for (int i = 1; i < argc; ++i) asked |= std::string_view(argv[i]) == "--board";
    if (!asked) return false;
    BoardOptions options;
    if (!Parse(argc, argv, options)) {
        Usage();
        code = 1;
        return true;
    }
    engine::SetLogToStderr(true);
    code = Run(options);
    return true;
}

}  // namespace shot
