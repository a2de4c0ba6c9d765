/*
 * Runs a popup of four toggle groups whose choices live in ThemeMgr rather than in the panel.
 * Opening shrinks the frame to nothing, hooks the surrounding mask and the toggles, then grows the
 * frame; closing unhooks the mask, shrinks the frame and removes the panel once the shrink has
 * ended. A toggle switched on goes through Choose, which stores the index first and then tells the
 * listeners. GroupObject and StoredIndex map the same Group value to its scene object and its
 * stored index, so both need a case when a group is added.
 */
#include "game/menus/ThemePopPanel.h"

#include "engine/core/Log.h"
#include "engine/core/TemplateFields.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Toggle.h"
#include "game/base/EventsManager.h"
#include "game/data/DataMgr.h"
#include "game/data/ThemeMgr.h"
#include "game/framework/AudioManager.h"
#include "game/framework/UIManager.h"

using AudioTypeDefine::eAudioType;

namespace {

// The stored choice of a group, and its default when the store holds none.
int& StoredIndex(ThemePopPanel::Group group, int& fallback) {
    // Returns a reference into ThemeMgr, so AddToggleLisen corrects the store itself when it
    // assigns to the result.
    ThemeMgr& theme = ThemeMgr::Instance();
    switch (group) {
        case ThemePopPanel::Group::Squares:
            fallback = 1;
            return theme.SquaresToggleIdx;
        case ThemePopPanel::Group::Font:
            fallback = 0;
            return theme.FontToggleIdx;
        case ThemePopPanel::Group::Theme:
            fallback = 0;
            return theme.ThemeToggleIdx;
        // DivType leaves the switch and is served by the lines after it, so a new Group without
        // its own case would share the division sign's index.
        case ThemePopPanel::Group::DivType:
            break;
    }
    fallback = 0;
    return theme.DivTypeTogglesIdx;
}

const char* NameOf(ThemePopPanel::Group group) {
    switch (group) {
        case ThemePopPanel::Group::Squares:
            return "SquaresToggleIdx";
        case ThemePopPanel::Group::Font:
            return "FontToggleIdx";
        case ThemePopPanel::Group::Theme:
            return "ThemeToggleIdx";
        case ThemePopPanel::Group::DivType:
            break;
    }
    return "DivTypeTogglesIdx";
}

}  // namespace

// Keys are optional. With an empty "Show" or "Hide" curve, ShowMe and HideMe use the OutBack and
// InBack easings instead.
void ThemePopPanel::ReadFields(const engine::TemplateFields& f) {
    BasePanel::ReadFields(f);
    if (f.Has("BackGround")) BackGround = f.Object("BackGround");
    if (f.Has("Mask")) Mask = f.Object("Mask");
    if (f.Has("ThemeToggles")) ThemeToggles = f.Object("ThemeToggles");
    if (f.Has("FontToggles")) FontToggles = f.Object("FontToggles");
    if (f.Has("SquaresToggles")) SquaresToggles = f.Object("SquaresToggles");
    if (f.Has("DivTypeToggles")) DivTypeToggles = f.Object("DivTypeToggles");
    if (f.Has("Show")) Show = engine::Curve::FromJson(f.Json()["Show"], "ThemePopPanel Show");
    if (f.Has("Hide")) Hide = engine::Curve::FromJson(f.Json()["Hide"], "ThemePopPanel Hide");
}

void ThemePopPanel::ChangeBackGroundPos(float x, float y, float z, float pivot) {
    engine::SceneObject* frame = BackGround.Get();
    if (!frame) return;
    // The pivot goes first because the position set next is the pivot's: with y at 1 the frame
    // hangs down from the given point.
    frame->rect().SetPivot({pivot, 1});
    frame->rect().SetPosition({x, y, z});
    // KeptInside compares with the parent's rect, so the world position is read back in local
    // units before it is limited.
    engine::Vec3 local = frame->rect().localPosition();
    if (engine::SceneObject* parent = frame->Parent()) {
        const engine::Rect area = parent->rect().rect();
        local.x = KeptInside(local.x, frame->rect().size().x, pivot, area.x, area.width, 24);
    }
    frame->rect().SetLocalPosition({local.x, local.y - 10, local.z});
}

float ThemePopPanel::KeptInside(float at, float width, float pivot, float left, float span,
                                float margin) {
    // The limits apply to the pivot, not to an edge. A frame 400 wide with pivot 0.5, in an area
    // from -540 spanning 1080 with margin 24, may sit between -540 + 24 + 200 = -316 and 540 - 24
    // - 200 = 316, so -450 becomes -316.
    const float lowest = left + margin + pivot * width;
    const float highest = left + span - margin - (1 - pivot) * width;
    // No position fits, so the frame's middle goes to the area's middle: in the same area a width
    // of 1200 with pivot 0 gives 0 - 600 = -600, and the frame runs from -600 to 600.
    if (lowest > highest) return left + span / 2 + (pivot - 0.5f) * width;
    return at < lowest ? lowest : at > highest ? highest : at;
}

engine::SceneObject* ThemePopPanel::GroupObject(Group group) const {
    switch (group) {
        case Group::Squares:
            return SquaresToggles.Get();
        case Group::Font:
            return FontToggles.Get();
        case Group::Theme:
            return ThemeToggles.Get();
        case Group::DivType:
            break;
    }
    return DivTypeToggles.Get();
}

// Children without a Toggle are skipped, so a stored index counts toggles, not children.
std::vector<engine::Toggle*> ThemePopPanel::TogglesOf(Group group) const {
    std::vector<engine::Toggle*> out;
    if (engine::SceneObject* g = GroupObject(group))
        for (int i = 0; i < g->ChildCount(); ++i)
            if (auto* t = g->Child(i)->GetComponent<engine::Toggle>()) out.push_back(t);
    return out;
}

void ThemePopPanel::ShowMe() {
    BasePanel::ShowMe();
    engine::SceneObject* frame = BackGround.Get();
    if (frame) frame->rect().SetLocalScale({0, 0, 1});
    if (engine::SceneObject* mask = Mask.Get())
        UIManager::AddCustomEventListener(mask, engine::PointerEventType::Down,
                                          [this](const engine::PointerEventData&) { HideMe(); });
    ListenTheme();
    AddToggleLisen();
    engine::Sequence seq = engine::Sequence::Create();
    if (frame)
        seq.Append(engine::tween::Scale(frame, 1, 0.3f)
                       .SetEase(Show.Empty() ? engine::Easing(engine::Ease::OutBack)
                                             : engine::Easing(Show)));
    else
        seq.AppendInterval(0.3f);
    AddUiAnimation(seq, false);
}

void ThemePopPanel::HideMe() {
    // A second press or back key during the shrink must not start another closing sequence.
    if (HidePending()) return;
    BasePanel::HideMe();
    engine::Sequence seq = engine::Sequence::Create();
    if (engine::SceneObject* frame = BackGround.Get())
        seq.Append(engine::tween::Scale(frame, 0, 0.5f)
                       .SetEase(Hide.Empty() ? engine::Easing(engine::Ease::InBack)
                                             : engine::Easing(Hide)));
    else
        seq.AppendInterval(0.5f);
    seq.OnComplete([] { UIManager::Instance().HidePanel("ThemePopPanel"); });
    // Unhooked at once, not when the shrink ends, and ShowMe hooks it again at the next opening.
    if (engine::SceneObject* mask = Mask.Get()) UIManager::ClearCustomEvent(mask);
    UnlistenTheme();
    AddUiAnimation(seq, false);
}

// The argument is ignored in favour of DataMgr's flag, which Choose sets before it triggers the
// event.
void ThemePopPanel::UpdateTheme(bool) {
    ApplyTheme(DataMgr::Instance().isBlackTheme);
}

void ThemePopPanel::AddToggleLisen() {
    // Listeners are added once per panel; adding them at each ShowMe would make one tap run Choose
    // several times.
    if (bound_) return;
    bound_ = true;
    for (Group group : {Group::Squares, Group::Font, Group::Theme, Group::DivType}) {
        std::vector<engine::Toggle*> toggles = TogglesOf(group);
        if (toggles.empty()) continue;
        int fallback = 0;
        int& stored = StoredIndex(group, fallback);
        // A stored index may not match the toggles present. For Squares, 5 with three toggles
        // becomes the default 1; with a single toggle even 1 is out of range, so it becomes 0.
        if (stored < 0 || stored >= static_cast<int>(toggles.size())) {
            engine::LogWarning(std::string("ThemePopPanel: ") + NameOf(group) + " " +
                               std::to_string(stored) + " has no toggle; using " +
                               std::to_string(fallback));
            stored = fallback < static_cast<int>(toggles.size()) ? fallback : 0;
        }
        for (int i = 0; i < static_cast<int>(toggles.size()); ++i) {
            // Set without notifying, so that opening the popup plays no sound and raises no change
            // signal.
            toggles[i]->SetIsOnWithoutNotify(i == stored);
            toggles[i]->onValueChanged().AddListener(this, [this, group, i](bool on) {
                if (on) Choose(group, i);
            });
        }
    }
}

void ThemePopPanel::Choose(Group group, int i) {
    AudioManager::I().PlayAudio(eAudioType::Little_Button);
    ThemeMgr& theme = ThemeMgr::Instance();
    switch (group) {
        case Group::Squares:
            // The index is stored before the signal is raised, so a listener that reads ThemeMgr
            // sees the new choice.
            theme.SquaresToggleIdx = i;
            theme.SquaresChanged.Raise(i);
            break;
        case Group::Font:
            theme.FontToggleIdx = i;
            // This signal carries a flag instead of the index: true for the first toggle, false
            // for the others.
            theme.FontChanged.Raise(i == 0);
            break;
        case Group::Theme:
            theme.ThemeToggleIdx = i;
            DataMgr::Instance().isBlackTheme = i == 1;
            EventsManager::Instance().EventTrigger("UpdateTheme", i == 1);
            break;
        case Group::DivType:
            theme.DivTypeTogglesIdx = i;
            theme.DivTypeChanged.Raise(i);
            break;
    }
}
