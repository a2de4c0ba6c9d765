/*
 * TestPanel goes through the same show and hide steps as a game dialog, but counts them so that
 * tests can read the result. PanelTest writes its JSON templates to disk, points the asset root at
 * them and builds the canvas by hand. Tests then open panels with Show(), let time pass with the
 * driver and look panels up again with Get(). A hide ends in UIManager::HidePanel(), which
 * destroys the panel, so pointers from Show() are good only until then.
 */
#pragma once
// A headless main scene for panel tests: the main canvas with its four
// layers, an event system, and test panels whose templates lie in a fixture
// folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/AssetPaths.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Resources.h"
#include "engine/core/UserData.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/TestDriver.h"
#include "game/base/EventsManager.h"
#include "game/base/InputManager.h"
#include "game/base/MonoController.h"
#include "game/boot/GameComponents.h"
#include "game/framework/UIManager.h"
#include "tests/support/World.h"

// A dialog that fades in and out in 0.3 s and records what reaches it.
class TestPanel : public BasePanel {
public:
    // Runs on every show, including one of a panel that is already registered, so shows can go
    // above 1 on the same object.
    void ShowMe() override {
        BasePanel::ShowMe();
        ++shows;
        engine::Sequence seq = engine::Sequence::Create();
        if (cG) seq.Append(engine::tween::Fade(cG.Get(), 1, 0.3f));
        // Also brings one UpdateTheme() call per show, which is why themes keeps step with shows.
        ListenTheme();
        AddUiAnimation(seq, false);
    }
    void HideMe() override {
        // A second request during the exit animation stops here; otherwise hides would be counted
        // twice and a second fade queued.
        if (HidePending()) return;
        BasePanel::HideMe();
        ++hides;
        engine::Sequence seq = engine::Sequence::Create();
        if (cG) seq.Append(engine::tween::Fade(cG.Get(), 0, 0.3f));
        // The name is copied for the callback, so that it does not have to reach through a panel
        // that may be gone by then.
        std::string name = Object()->name();
        seq.OnComplete([name] { UIManager::Instance().HidePanel(name); });
        UnlistenTheme();
        AddUiAnimation(seq, false);
    }
    void UpdateTheme(bool) override { ++themes; }
    void OnBtnClick(const std::string& name) override { clicks.push_back(name); }

    int shows = 0, hides = 0, themes = 0;
    std::vector<std::string> clicks;
};

class PanelTest : public numgrid_test::GameWorld {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        RegisterGameComponents();
        // The templates name this type, so it has to be registered before the first one is loaded.
        engine::ComponentRegistry::Register<TestPanel>("TestPanel");

        root_ = engine::UserData::Folder() / "panel-fixture";
        std::filesystem::create_directories(root_ / "Resources/UI");
        for (const char* name : {"DeskTopUI", "GameUI", "ThemePopPanel", "RulesPanel"})
            WriteTemplate(name, Panel(name, false));
        // The one template with withoutEscBtn set: the back key must not close it.
        WriteTemplate("GameWinPanel", Panel("GameWinPanel", true));
        // Has no components at all, so a search for a panel in it finds nothing.
        WriteTemplate("Headless", R"({"name": "Headless", "children": [{"name": "Body"}]})");
        engine::AssetPaths::SetRoot(root_);

        engine::SceneObject* canvas = engine::CreateObject("Canvas");
        canvas->SetTag("MainCanvas");
        canvas->AddComponent<engine::Canvas>();
        // UIManager puts panels under these names: Bottom goes to bot, Top to top and System to
        // system. Renaming one here breaks the lookup.
        for (const char* layer : {"bot", "mid", "top", "system"}) {
            engine::SceneObject* l = engine::CreateObject(layer, canvas);
            // Anchors at opposite corners with no extra size make the layer fill the canvas.
            l->rect().SetAnchors({0, 0}, {1, 1});
            l->rect().SetSizeDelta({0, 0});
        }
        engine::SceneObject* events = engine::CreateObject("EventSystem");
        events->SetTag("MainEventSystem");
        events->AddComponent<engine::EventSystem>();
        InputManager::Instance().allowCheck = true;
        driver_.Step();
    }
    void TearDown() override { GameWorld::TearDown(); }

    // A stretched panel with a canvas group and two buttons named "CloseBtn".
    static std::string Panel(const std::string& name, bool withoutEsc) {
        // The group starts at alpha 0 so that the entrance fade has a way to go. The second button
        // sits under an inactive footer, to test that hidden buttons are bound too.
        return R"({"name": ")" + name + R"(", "rect": {"stretch": true},
          "components": [{"type": "CanvasGroup", "alpha": 0},
                         {"type": "TestPanel", "cG": ".", "withoutEscBtn": )" +
               (withoutEsc ? "true" : "false") + R"(}],
          "children": [
            {"name": "CloseBtn", "rect": {"anchoredPosition": [0, 300], "sizeDelta": [300, 120]},
             "components": [{"type": "Image"}, {"type": "Button"}]},
            {"name": "Footer", "active": false, "rect": {"anchoredPosition": [0, -300]}, "children": [
              {"name": "CloseBtn", "rect": {"sizeDelta": [300, 120]},
               "components": [{"type": "Image"}, {"type": "Button"}]}]}
          ]})";
    }
    void WriteTemplate(const std::string& name, const std::string& json) {
        std::ofstream(root_ / "Resources/UI" / (name + ".json")) << json;
    }
    static TestPanel* Show(const std::string& name, UIManager::UIM_layer layer) {
        // Relies on ShowPanel() calling back before it returns, as the callback writes to this
        // local. It stays null if no panel was shown.
        TestPanel* shown = nullptr;
        UIManager::Instance().ShowPanel<TestPanel>(name, layer, [&](TestPanel* p) { shown = p; });
        return shown;
    }
    static TestPanel* Get(const std::string& name) {
        return UIManager::Instance().GetPanel<TestPanel>(name);
    }

    std::filesystem::path root_;
    engine::TestDriver driver_;
};
