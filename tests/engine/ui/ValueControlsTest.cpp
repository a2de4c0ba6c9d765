/*
 * Drives scroll views, scrollbars, sliders and input fields with pointer, wheel and keyboard
 * input, and checks values and notifications. The scrolling tests share a list with 1200 of its
 * 1800 units hidden, so a drag or notch converts directly into a normalised position, where 1 is
 * the top and 0 the bottom. Wheel and key input is queued first and takes effect in the next step.
 * Listeners collect what they are told in vectors, which makes missing, repeated or misordered
 * notifications visible.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TestDriver.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine::testing {
namespace {

class ValueControlsTest : public UiFixture {
protected:
    // A 600 x 600 masked view over a 600 x 1800 column, shown from its top.
    ScrollView* MakeList() {
        SceneObject* view = ImageBox("List", canvasObject, {0, 0}, {600, 600});
        view->AddComponent<RectMask>();
        SceneObject* content = Box("Content", view, {0, 0}, {600, 1800});
        // Anchored and pivoted at the top centre, the column starts with its top edge on the
        // view's, which is vertical position 1.
        content->rect().SetAnchors({0.5f, 1}, {0.5f, 1});
        content->rect().SetPivot({0.5f, 1});
        auto* scroll = view->AddComponent<ScrollView>();
        scroll->SetContent(content);
        scroll->SetHorizontal(false);
        return scroll;
    }
    TestDriver d;
};

TEST_F(ValueControlsTest, ScrollViewFollowsTheDragWithinItsMovementRules) {
    struct Case {
        const char* name;
        ScrollView::Movement movement;
        bool inertia;
        Vec2 drag;         // screen pixels, over 4 frames
        float rightAfter;  // vertical position just after release
        float settled;     // and 2 s later
    };
    using M = ScrollView::Movement;
    // Dragging by 600 of the hidden 1200 gives 1 - 0.5 = 0.5. The elastic case drags 300, which
    // would be 0.25 past the start, but resistance leaves about 0.104, or 125 units. With inertia,
    // 400 alone would give 0.667; the view is already a little further on at 0.623 and glides to
    // the end.
    const Case cases[] = {
        {"half way down", M::Clamped, false, {0, 600}, 0.5f, 0.5f},
        {"sideways does nothing", M::Clamped, false, {400, 0}, 1, 1},
        {"clamped at the end", M::Clamped, false, {0, 3000}, 0, 0},
        {"clamped at the start", M::Clamped, false, {0, -300}, 1, 1},
        {"elastic overshoot springs back", M::Elastic, false, {0, -300}, 1.104f, 1},
        {"inertia keeps it gliding to the end", M::Clamped, true, {0, 400}, 0.623f, 0},
    };
    for (const Case& c : cases) {
        // The reset is followed by a new canvas stored in canvasObject, because MakeList builds
        // below that pointer.
        Engine::ResetForTests();
        canvasObject = CreateObject("Canvas");
        canvasObject->AddComponent<Canvas>();
        ScrollView* scroll = MakeList();
        scroll->SetMovementType(c.movement);
        scroll->SetInertia(c.inertia);
        d.Step();
        ASSERT_TRUE(d.DragBy("Canvas/List", c.drag, 4)) << d.LastError();
        EXPECT_NEAR(scroll->verticalNormalizedPosition(), c.rightAfter, 0.02) << c.name;
        d.Advance(2);
        EXPECT_NEAR(scroll->verticalNormalizedPosition(), c.settled, 0.01) << c.name;
        // Both the glide and the spring must come to a full stop, not just slow down.
        EXPECT_EQ(scroll->velocity(), (Vec2{})) << c.name;
        // Horizontal scrolling is off, so the sideways drag must leave this untouched.
        EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0) << c.name;
    }
}

TEST_F(ValueControlsTest, TheWheelScrollsTheViewUnderThePointer) {
    ScrollView* scroll = MakeList();
    scroll->SetMovementType(ScrollView::Movement::Elastic);
    // One notch moves 120 of 1200, so the position changes by 0.1.
    scroll->SetScrollSensitivity(120);  // a tenth of what is hidden
    ImageBox("Elsewhere", canvasObject, {0, 700}, {600, 200});
    canvasObject->AddComponent<EventSystem>();
    d.Step();
    struct Step {
        Vec2 at;        // canvas point
        float notches;  // away from the player > 0
        float position;
    };
    // The steps build on each other: 1, 0.9, 0.6, still 0.6, 0.8, then the limits 1 and 0. The
    // view is elastic, yet the wheel must not carry it past either end.
    const Step steps[] = {
        {{0, 0}, -1, 0.9f},       // towards the end
        {{100, -250}, -3, 0.6f},  // anywhere over the view, also over its content
        {{0, 700}, -5, 0.6f},     // over something else: nothing
        {{0, 0}, 2, 0.8f},        // back towards the start
        {{0, 0}, 20, 1},          // never past the start
        {{0, 0}, -30, 0},         // nor the end
    };
    for (const Step& s : steps) {
        Input::QueueWheel(Screen(s.at), {0, s.notches});
        d.Step();
        EXPECT_NEAR(scroll->verticalNormalizedPosition(), s.position, 0.01f)
            << s.at.x << "," << s.at.y << " " << s.notches;
    }
}

TEST_F(ValueControlsTest, ScrollbarShowsAndDrivesTheView) {
    ScrollView* scroll = MakeList();
    scroll->SetMovementType(ScrollView::Movement::Clamped);
    SceneObject* barObject = ImageBox("Bar", canvasObject, {400, 0}, {20, 600});
    auto* bar = barObject->AddComponent<Scrollbar>();
    bar->SetDirection(SliderDirection::BottomToTop);
    // The handle has no size of its own; its anchors on the bar give it its extent.
    bar->SetHandleRect(ImageBox("Handle", barObject, {0, 0}, {0, 0}));
    scroll->SetVerticalScrollbar(bar);
    std::vector<Vec2> told;
    scroll->onValueChanged().AddListener([&](Vec2 n) { told.push_back(n); });
    d.Step();
    // The bar's size is the visible share of the content, 600 / 1800.
    EXPECT_NEAR(bar->size(), 1.0f / 3, 1e-4);
    EXPECT_FLOAT_EQ(bar->value(), 1);

    // From here the link is tested both ways: first the view moves the bar, then the bar moves the
    // view.
    scroll->SetVerticalNormalizedPosition(0.25f);
    EXPECT_FLOAT_EQ(bar->value(), 0.25f);
    ASSERT_FALSE(told.empty());
    EXPECT_FLOAT_EQ(told.back().y, 0.25f);
    // The handle covers a third of the track, a quarter of the way up.
    EXPECT_NEAR(bar->handleRect()->rect().anchorMin().y, 0.25f * 2 / 3, 1e-4);

    // Setting the bar by code has to scroll the view at once, without a step in between.
    bar->SetValue(0.75f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.75f, 1e-4);
}

TEST_F(ValueControlsTest, SliderTakesItsValueFromThePointer) {
    struct Case {
        SliderDirection direction;
        float tapAt;  // fraction of the width from the left
        float expected;
    };
    // The range is 0 to 10, so a tap at 0.3 gives 3, or (1 - 0.3) * 10 = 7 when the slider runs
    // from right to left.
    const Case cases[] = {
        {SliderDirection::LeftToRight, 0.3f, 3},
        {SliderDirection::LeftToRight, 0.0f, 0},
        {SliderDirection::LeftToRight, 1.0f, 10},
        {SliderDirection::RightToLeft, 0.3f, 7},
    };
    SceneObject* object = ImageBox("First", canvasObject, {0, 0}, {1000, 80});
    auto* slider = object->AddComponent<Slider>();
    slider->SetRange(0, 10);
    slider->SetWholeNumbers(true);
    SceneObject* fill = Box("Fill", object, {0, 0}, {0, 0});
    slider->SetFillRect(fill);
    std::vector<float> told;
    slider->onValueChanged().AddListener([&](float v) { told.push_back(v); });
    for (const Case& c : cases) {
        slider->SetDirection(c.direction);
        Vec2 at = Screen({-500 + 1000 * c.tapAt, 0});
        d.PointerDown(at);
        d.PointerUp(at);
        EXPECT_FLOAT_EQ(slider->value(), c.expected) << c.tapAt;
    }
    // One entry per tap: the release at the same spot and the change of direction must not notify.
    EXPECT_EQ(told, (std::vector<float>{3, 0, 10, 7}));
    EXPECT_FLOAT_EQ(fill->rect().anchorMin().x, 0.3f);  // right to left: filled from the right
    EXPECT_FLOAT_EQ(fill->rect().anchorMax().x, 1);

    // Not a number falls back to the minimum and, set this way, tells no listener. The 42 is then
    // clamped to 10 and does notify, which makes the fifth entry.
    slider->SetValueWithoutNotify(NAN);
    EXPECT_FLOAT_EQ(slider->value(), 0);
    slider->SetValue(42);
    EXPECT_FLOAT_EQ(slider->value(), 10);
    EXPECT_EQ(told.size(), 5u);
}

TEST_F(ValueControlsTest, InputFieldTakesTypingWhileFocused) {
    SceneObject* object = ImageBox("Code", canvasObject, {0, 0}, {600, 100});
    auto* field = object->AddComponent<InputField>();
    auto* label = Box("Text", object, {0, 0}, {600, 100})->AddComponent<Text>();
    auto* hint = Box("Placeholder", object, {0, 0}, {600, 100})->AddComponent<Text>();
    field->SetTextComponent(label);
    field->SetPlaceholder(hint);
    field->SetCharacterLimit(4);
    field->SetContentType(InputField::ContentType::IntegerNumber);
    ImageBox("Elsewhere", canvasObject, {0, 500});
    std::vector<std::string> ended;
    field->onEndEdit().AddListener([&](const std::string& s) { ended.push_back(s); });

    // Text inserted without focus is dropped, not kept for later, or "12" would show up after the
    // tap.
    field->InsertText("12");
    EXPECT_EQ(field->text(), "") << "typing goes nowhere before a tap";
    ASSERT_TRUE(d.Tap("Canvas/Code"));
    EXPECT_TRUE(field->isFocused());
    // The letter and the dot are refused for an integer, leaving "-12345", and the limit of 4
    // counts the minus sign, so "-123" remains.
    field->InsertText("-1a2.345");
    EXPECT_EQ(field->text(), "-123");
    EXPECT_EQ(label->text(), "-123");
    EXPECT_FALSE(hint->enabled());
    field->Backspace();
    EXPECT_EQ(field->text(), "-12");

    // Tapping another object takes the focus away, and the edit is reported once with its final
    // text.
    ASSERT_TRUE(d.Tap("Canvas/Elsewhere"));
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"-12"}));

    field->SetContentType(InputField::ContentType::Standard);
    field->SetCharacterLimit(3);
    // Setting text by code works without focus but obeys the same limit: three characters are
    // kept, of which the é takes two bytes.
    field->SetText("héllo\n");
    EXPECT_EQ(field->text(), "hél") << "the limit counts characters, not bytes";
}

TEST_F(ValueControlsTest, TheKeyboardTypesIntoTheFocusedField) {
    SceneObject* object = ImageBox("Name", canvasObject, {0, 0}, {600, 100});
    auto* field = object->AddComponent<InputField>();
    std::vector<std::string> ended;
    field->onEndEdit().AddListener([&](const std::string& s) { ended.push_back(s); });
    // Typed text is used up by the step even when nothing has the focus, so it must not appear
    // once the field is tapped.
    Input::QueueText("lost");
    d.Step();
    EXPECT_EQ(field->text(), "") << "no field has the focus yet";

    ASSERT_TRUE(d.Tap("Canvas/Name"));
    // The pieces are joined in the order they were queued, "Numgxríd", and the erase then takes
    // the d, all within one step.
    for (const char* typed : {"Nu", "m", "gx", "ríd"}) Input::QueueText(typed);
    Input::QueueErase();
    d.Step();
    EXPECT_EQ(field->text(), "Numgxrí");
    // The first erase must remove the whole two-byte í and the second the r, leaving "Numgx" for
    // the ü to follow.
    Input::QueueErase();
    Input::QueueErase();
    Input::QueueText("ü");
    Input::QueueEnter();
    // Queued behind the enter, this arrives when the field has already lost its focus and is
    // dropped, though it belongs to the same step.
    Input::QueueText("after");
    d.Step();
    EXPECT_EQ(field->text(), "Numgxü");
    EXPECT_FALSE(field->isFocused()) << "enter ends the edit";
    EXPECT_EQ(ended, (std::vector<std::string>{"Numgxü"}));
}

}  // namespace
}  // namespace engine::testing
