// numgrid-shot: draws a panel template (or a built-in test card) offscreen,
// the way the game would show it, and writes the frame as a PNG.
//
//   numgrid-shot --template UI/MessagePanel --out banner.png [--dark]
//                [--language Japanese] [--size 1080x1920] [--seconds 1]
//                [--background #202020] [--reveal Banner]...
//   numgrid-shot --card --out card.png
//   numgrid-shot --help
//
// The template is built under a canvas of the reference size, then the
// engine runs for the given seconds (entrance animations finish) before the
// frame is drawn. --dark draws the dark theme as the player's choice would;
// --language the texts of a shipped language (its file's name).
// Only what the template draws is in the picture (the rest stays transparent)
// unless --background paints behind it. --reveal shows a part that starts
// hidden (activated, its canvas groups made opaque), to look at a banner
// without its trigger. The player's data folder is never touched: whatever
// the game would read or write goes to a temporary folder, removed at the
// end. Exit code 0 on success, 1 on a bad argument, 2 on a missing or broken
// template, 3 when the PNG cannot be drawn or written.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/AssetPaths.h"
#include "engine/core/Engine.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/UserData.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/boot/GameComponents.h"
#include "game/data/DataMgr.h"
#include "game/data/ThemeMgr.h"
#include "game/framework/BasePanel.h"
#include "game/i18n/Localizer.h"
#include "game/i18n/model/MySystemLanguage.h"
#include "platform/ads/TestAdCard.h"
#include "tools/shot/BoardShot.h"
#include "tools/shot/ContactSheet.h"

namespace {

using namespace engine;

struct Options {
    std::string templatePath;
    bool card = false;
    std::string adCard;  // "interstitial", "rewarded" or "appopen"
    std::string out;
    bool dark = false;
    std::string language;
    Vec2 size{1080, 1920};
    float seconds = 1;
    Color background = Color::Clear();
    std::vector<std::string> reveal;
};

void Usage(std::FILE* to) {
    std::fprintf(
        to,
        "usage: numgrid-shot (--template UI/<Panel> | --card | --ad-card KIND) --out file.png\n"
        "                    [--dark] [--language NAME]  (KIND: interstitial, rewarded or "
        "appopen)\n"
        "                    [--size WxH] [--seconds S] [--background #RRGGBB]\n"
        "                    [--reveal path/below/the/template]...\n"
        "       numgrid-shot --board DIFFICULTY ID --out file.png [--dark] [--shape N]\n"
        "                    [--placed N] [--wrong] [--way MODE] [--language NAME]\n"
        "       numgrid-shot --help\n");
}

bool ParseSize(std::string_view s, Vec2& out) {
    int w = 0, h = 0;
    if (std::sscanf(std::string(s).c_str(), "%dx%d", &w, &h) != 2 || w <= 0 || h <= 0 || w > 8192 ||
        h > 8192)
        return false;
    out = {static_cast<float>(w), static_cast<float>(h)};
    return true;
}

bool ParseOptions(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        bool hasValue = i + 1 < argc;
        if (a == "--template" && hasValue)
            o.templatePath = argv[++i];
        else if (a == "--out" && hasValue)
            o.out = argv[++i];
        else if (a == "--size" && hasValue) {
            if (!ParseSize(argv[++i], o.size)) return false;
        } else if (a == "--seconds" && hasValue) {
            o.seconds = std::strtof(argv[++i], nullptr);
            if (!(o.seconds >= 0 && o.seconds <= 60)) return false;
        } else if (a == "--background" && hasValue) {
            std::string_view v = argv[++i];
            if (v.size() != 7 || v[0] != '#') return false;
            o.background = Color::Hex(std::strtoul(std::string(v.substr(1)).c_str(), nullptr, 16));
        } else if (a == "--reveal" && hasValue) {
            o.reveal.push_back(argv[++i]);
        } else if (a == "--dark")
            o.dark = true;
        else if (a == "--card")
            o.card = true;
        else if (a == "--language" && hasValue)
            o.language = argv[++i];
        else if (a == "--ad-card" && hasValue)
            o.adCard = argv[++i];
        else
            return false;
    }
    int sources = o.card + !o.templatePath.empty() + !o.adCard.empty();
    return !o.out.empty() && sources == 1;
}

// A card of every kind of thing the renderer draws, to look at by eye.
void BuildCard(SceneObject* canvas) {
    auto box = [&](const char* name, Vec2 at, Vec2 size) {
        SceneObject* o = CreateObject(name, canvas);
        o->rect().SetAnchoredPosition(at);
        o->rect().SetSizeDelta(size);
        return o;
    };
    box("Back", {0, 0}, {1080, 1920})->AddComponent<Image>()->SetColor(Color::Hex(0xF4F1EA));
    const char* lines[] = {"Numgrid 12 + 7 = 19", "Ελληνικά · Русский",
                           "每日挑战 · デイリー · 레벨", "ระดับที่ดี"};
    for (int i = 0; i < 4; ++i) {
        Text* t = box("Line", {0, 700.0f - i * 140}, {1000, 120})->AddComponent<Text>();
        t->SetText(lines[i]);
        t->SetFontSize(72);
        t->SetColor(Color::Hex(0x2B3A55));
        t->SetAlignment(TextAnchor::MiddleCenter);
    }
    Image* fill = box("Dial", {-300, -200}, {300, 300})->AddComponent<Image>();
    fill->SetType(Image::Type::Filled);
    fill->SetFillAmount(0.7f);
    fill->SetColor(Color::Hex(0x4C9F70));
    Image* bar = box("Bar", {250, -200}, {400, 80})->AddComponent<Image>();
    bar->SetColor(Color::Hex(0xE07A5F));
    bar->Object()->rect().SetLocalRotation(20);
    Text* turned = box("Turned", {250, -200}, {400, 80})->AddComponent<Text>();
    turned->SetText("+ 20°");
    turned->SetFontSize(56);
    turned->SetFontStyle(FontStyle::Bold);
    turned->SetAlignment(TextAnchor::MiddleCenter);
    turned->Object()->rect().SetLocalRotation(20);
}

int Run(const Options& o) {
    RegisterGameComponents();
    RegisterRenderComponents();
    Engine& engine = Engine::Get();
    engine.MainCamera().SetScreenSize(o.size);
    SceneObject* canvasObject = CreateObject("Canvas");
    canvasObject->AddComponent<Canvas>();
    if (!o.language.empty()) {
        std::optional<MySystemLanguage> lang = SystemLanguages::FromName(o.language);
        if (!lang) {
            LogError("shot: no language " + LogEscape(o.language));
            return 1;
        }
        Localizer::SetLanguae(*lang);
        for (int i = 0; i < 3 && !Localizer::HasData(); ++i) engine.Tick(1 / 60.0f);
    }
    if (o.dark) {
        ThemeMgr::Instance().ThemeToggleIdx = 1;
        DataMgr::Instance().isBlackTheme = true;  // what every panel repaints from
    }

    SceneObject* root = canvasObject;
    if (o.card) {
        BuildCard(canvasObject);
    } else if (!o.adCard.empty()) {
        // The desktop's test advertisement, as the advertising stand-in puts it up.
        using platform::TestAdKind;
        TestAdKind kind = o.adCard == "rewarded"  ? TestAdKind::Rewarded
                          : o.adCard == "appopen" ? TestAdKind::AppOpen
                                                  : TestAdKind::Interstitial;
        if (o.adCard != "rewarded" && o.adCard != "appopen" && o.adCard != "interstitial") {
            LogError("shot: no advertisement kind " + o.adCard);
            return 2;
        }
        platform::TestAdCard::Show(kind, 2, {});
        platform::TestAdCard::ShowBannerStrip(true);
    } else {
        if (!AssetPaths::IsSafe(o.templatePath)) return 2;
        auto text = AssetPaths::ReadResourceText(o.templatePath);
        if (!text) {
            LogError("shot: no template " + o.templatePath);
            return 2;
        }
        auto tree = ParseJson(*text);
        root = tree.is_discarded() ? nullptr
                                   : Template::Instantiate(tree, canvasObject, o.templatePath);
        if (!root) {
            LogError("shot: the template " + o.templatePath + " could not be built");
            return 2;
        }
        // Every show of a panel ends by painting its theme, the light one too.
        if (auto* panel = root->GetComponent<BasePanel>()) panel->UpdateTheme(o.dark);
    }
    for (const std::string& path : o.reveal) {
        SceneObject* part = root->Find(path);
        if (!part) {
            LogError("shot: nothing at " + path + " in the template");
            return 2;
        }
        for (SceneObject* p = part; p && p != root; p = p->Parent()) {
            p->SetActive(true);
            if (auto* group = p->GetComponent<CanvasGroup>()) group->SetAlpha(1);
        }
    }
    // Let first ticks, layouts and entrance animations run.
    int frames = static_cast<int>(o.seconds * 60 + 0.5f);
    for (int i = 0; i < std::max(frames, 2); ++i) engine.Tick(1 / 60.0f);
    if (!RenderToPng(nullptr, o.size, o.out, o.background)) return 3;
    LogInfo("shot: wrote " + o.out);
    return 0;
}

// A fresh folder of our own for whatever the game would keep for a player.
std::filesystem::path ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "numgrid-shot-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) return {};
    return pattern;
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::string_view(argv[i]) == "--help" || std::string_view(argv[i]) == "-h") {
            Usage(stdout);
            return 0;
        }
    SetLogToStderr(true);
    std::filesystem::path scratch = ScratchFolder();
    if (scratch.empty()) {
        LogError("shot: cannot make a temporary folder");
        return 3;
    }
    UserData::SetFolder(scratch);
    int rc = 0;
    if (!shot::RunContactSheet(argc, argv, rc) && !shot::RunBoardShot(argc, argv, rc)) {
        Options options;
        if (ParseOptions(argc, argv, options)) {
            rc = Run(options);
        } else {
            Usage(stderr);
            rc = 1;
        }
    }
    Engine::Shutdown();
    std::error_code ec;
    std::filesystem::remove_all(scratch, ec);
    return rc;
}
