/*
 * Builds interfaces from JSON templates and checks that the fields reach the components and that
 * the resulting controls respond. Each test instantiates a template below the fixture's canvas and
 * then uses a TestDriver to find objects by path, tap them or step the engine. The first template
 * covers plain fields, including odd values, and a toggle group referred to by name. The second
 * covers a pager that refers to its own descendants.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/PagedScrollSnap.h"
#include "engine/ui/TestDriver.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiComponents.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine::testing {
namespace {

class UiTemplateTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // Follows the base SetUp, which resets the engine, and must come before a template is
        // instantiated, since templates name their components by these registered types.
        RegisterUiComponents();
    }
};

TEST_F(UiTemplateTest, ControlsReadTheirFieldsAndWork) {
    // Some entries are odd on purpose: "type_" is no field, "fillAmount" lies above its range,
    // "startCorner" is a number where other choices are names, and "Sideways" is no alignment.
    // None of them may stop the panel from being built.
    auto tree = nlohmann::json::parse(R"({
      "name": "SettingPanel",
      "rect": {"stretch": true},
      "components": [{"type": "CanvasGroup", "alpha": 0.5}],
      "children": [
        {"name": "ExitBtn", "rect": {"sizeDelta": [200, 100], "anchoredPosition": [0, 600]},
         "components": [{"type": "Image", "sprite": "sprites/btn", "color": "#FF000080",
                         "type_": "ignored", "fillAmount": 2},
                        {"type": "Button", "pressedColor": [0.5, 0.5, 0.5, 1]}],
         "children": [{"name": "Label", "components": [
            {"type": "Text", "text": "Exit", "fontSize": 60, "alignment": "MiddleCenter",
             "fontStyle": "Bold", "raycastTarget": false}]}]},
        {"name": "Theme", "components": [{"type": "ToggleGroup"}],
         "children": [
           {"name": "Light", "rect": {"anchoredPosition": [-200, 0]},
            "components": [{"type": "Image"}, {"type": "Toggle", "group": "Theme", "isOn": true}]},
           {"name": "Dark", "rect": {"anchoredPosition": [200, 0]},
            "components": [{"type": "Image"}, {"type": "Toggle", "group": "Theme"}]}]},
        {"name": "Pool", "rect": {"sizeDelta": [600, 300], "anchoredPosition": [0, -500]},
         "components": [{"type": "GridLayoutGroup", "cellSize": [90, 90], "constraint": "FixedColumnCount",
                         "constraintCount": 5, "startCorner": 3, "childAlignment": "Sideways"}]}
      ]})");
    SceneObject* panel = Template::Instantiate(tree, canvasObject, "test");
    ASSERT_NE(panel, nullptr);
    TestDriver d;

    auto* image = d.Find("Canvas/SettingPanel/ExitBtn")->GetComponent<Image>();
    EXPECT_EQ(image->sprite(), "sprites/btn");
    // The last two hex digits are the alpha: 80 is 128, and 128 / 255 is about 0.502.
    EXPECT_EQ(image->color(), (Color{1, 0, 0, 128 / 255.0f}));
    EXPECT_FLOAT_EQ(image->fillAmount(), 1) << "out-of-range values are clamped";
    // The CanvasGroup on the panel two levels of the path above multiplies in its 0.5, giving
    // about 0.251, while the image's own colour stays as read.
    EXPECT_FLOAT_EQ(image->EffectiveAlpha(), 0.5f * 128 / 255.0f);
    auto* label = d.Find("Canvas/SettingPanel/ExitBtn/Label")->GetComponent<Text>();
    EXPECT_EQ(label->fontSize(), 60);
    EXPECT_EQ(label->alignment(), TextAnchor::MiddleCenter);
    EXPECT_EQ(label->fontStyle(), FontStyle::Bold);
    // The tap on the label further down depends on this: a label that took the pointer would keep
    // it from the button's image behind it.
    EXPECT_FALSE(label->raycastTarget());

    auto* grid = d.Find("Canvas/SettingPanel/Pool")->GetComponent<GridLayoutGroup>();
    EXPECT_EQ(grid->constraint(), GridLayoutGroup::Constraint::FixedColumnCount);
    EXPECT_EQ(grid->constraintCount(), 5);
    // Choices may be given by number as well as by name, and 3 is LowerRight. Changing the order
    // of that enum would therefore change what templates mean.
    EXPECT_EQ(grid->startCorner(), GridLayoutGroup::Corner::LowerRight);
    EXPECT_EQ(grid->childAlignment(), TextAnchor::UpperLeft) << "an unknown name keeps the default";

    int clicks = 0;
    d.Find("Canvas/SettingPanel/ExitBtn")->GetComponent<Button>()->onClick().AddListener([&] {
        ++clicks;
    });
    // The driver aims at the label, which lies within the 200 x 100 button, so the press lands on
    // the button's image and counts once.
    ASSERT_TRUE(d.Tap("Canvas/SettingPanel/ExitBtn/Label")) << d.LastError();
    EXPECT_EQ(clicks, 1) << "the label lets the tap through to its button";

    auto* light = d.Find("Canvas/SettingPanel/Theme/Light")->GetComponent<Toggle>();
    auto* dark = d.Find("Canvas/SettingPanel/Theme/Dark")->GetComponent<Toggle>();
    // Light is on from its template field, before any input. The tap on Dark must then switch it
    // off as well, which shows that both toggles found the group by the name "Theme".
    EXPECT_TRUE(light->isOn());
    ASSERT_TRUE(d.Tap("Canvas/SettingPanel/Theme/Dark"));
    EXPECT_TRUE(dark->isOn());
    EXPECT_FALSE(light->isOn());
}

TEST_F(UiTemplateTest, PagerTakesItsContentAndPaginationFromTheTemplate) {
    // "Pages" and "Dots/A" are paths from the pager to objects in its own "children", so the
    // references can be resolved only once those children exist.
    auto tree = nlohmann::json::parse(R"({
      "name": "TableScroll", "rect": {"sizeDelta": [800, 600]},
      "components": [{"type": "Image"},
                     {"type": "PagedScrollSnap", "content": "Pages", "startingPanel": 2,
                      "transitionTime": 0.1, "pagination": ["Dots/A", "Dots/B", "Dots/C"]}],
      "children": [
        {"name": "Pages", "children": [{"name": "P0", "components": [{"type": "Image"}]},
                                       {"name": "P1", "components": [{"type": "Image"}]},
                                       {"name": "P2", "components": [{"type": "Image"}]}]},
        {"name": "Dots", "children": [{"name": "A", "components": [{"type": "Toggle"}]},
                                      {"name": "B", "components": [{"type": "Toggle"}]},
                                      {"name": "C", "components": [{"type": "Toggle"}]}]}
      ]})");
    ASSERT_NE(Template::Instantiate(tree, canvasObject, "test"), nullptr);
    TestDriver d;
    // The pager needs a frame to bring its starting panel into view before the raycast below.
    d.Step();
    auto* snap = d.Find("Canvas/TableScroll")->GetComponent<PagedScrollSnap>();
    EXPECT_EQ(snap->PanelCount(), 3);
    // Panels count from 0, so a startingPanel of 2 is the last of the three.
    EXPECT_EQ(snap->CenteredPanel(), 2);
    // The index alone could be right while the panels stand elsewhere, so the image under the
    // screen centre is checked too.
    EXPECT_EQ(EventSystem::RaycastTop(Screen({0, 0}))->name(), "P2");
    EXPECT_FLOAT_EQ(snap->transitionTime(), 0.1f);
}

}  // namespace
}  // namespace engine::testing
