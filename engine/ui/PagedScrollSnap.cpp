/*
 * Shows one panel at a time by sliding the content under a fixed view. position_ is the scroll
 * distance from the first panel and Arrange turns it into placements; at rest it equals selected_
 * * Step(). Moves go through StartMove, which reports the selection, then the late tick eases
 * position_ until Settle snaps it, updates the pagination and reports the centred panel. A drag
 * changes position_ directly, and its release picks the panel to move to.
 */
#include "engine/ui/PagedScrollSnap.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/ScreenPoints.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiFields.h"

namespace engine {

namespace {

// Starts fast and slows to a stop: halfway through the time (0.5) it has covered 0.75 of the way.
float OutQuad(float t) {
    return t * (2 - t);
}

}  // namespace

SceneObject* PagedScrollSnap::content() const {
    if (SceneObject* c = content_.Get()) return c;
    return Object() ? Object()->Find("Content") : nullptr;
}

void PagedScrollSnap::SetContent(SceneObject* content) {
    content_ = content;
    Arrange();
}

void PagedScrollSnap::SetDirection(Direction d) {
    direction_ = d;
    Arrange();
}

void PagedScrollSnap::SetSpacing(float s) {
    spacing_ = s;
    // The resting position depends on the step, so it is worked out again for the new spacing.
    position_ = selected_ * Step();
    Arrange();
}

// Leaves out panels waiting for destruction, so counts and positions do not include them; inactive
// panels still count.
std::vector<SceneObject*> PagedScrollSnap::Panels() const {
    std::vector<SceneObject*> out;
    if (SceneObject* c = content())
        for (int i = 0; i < c->ChildCount(); ++i)
            if (!c->Child(i)->IsDestroyPending()) out.push_back(c->Child(i));
    return out;
}

int PagedScrollSnap::PanelCount() const {
    return static_cast<int>(Panels().size());
}

float PagedScrollSnap::Step() const {
    Vec2 size = Object()->rect().size();
    return (direction_ == Direction::Horizontal ? size.x : size.y) + spacing_;
}

int PagedScrollSnap::Clamp(int index) const {
    // The inner max keeps the upper bound at 0 without panels, since std::clamp needs low <= high.
    return std::clamp(index, 0, std::max(0, PanelCount() - 1));
}

int PagedScrollSnap::CenteredPanel() const {
    float step = Step();
    // Rounds to the nearest panel: with a step of 320, position 150 is still panel 0 and 170 is
    // panel 1. Overscroll at the ends is clamped away.
    return step > 0 ? Clamp(static_cast<int>(std::lround(position_ / step))) : 0;
}

void PagedScrollSnap::Arrange() {
    SceneObject* c = content();
    if (!c || !Object()) return;
    Vec2 view = Object()->rect().size();
    auto panels = Panels();
    float step = Step();
    // Spacing lies only between panels: three panels at step 320 with spacing 20 take 940.
    float length = panels.empty() ? 0 : panels.size() * step - spacing_;
    bool across = direction_ == Direction::Horizontal;
    RectPlacement p = c->rect().Placement();
    p.anchorMin = p.anchorMax = {0.5f, 0.5f};
    p.pivot = across ? Vec2{0, 0.5f} : Vec2{0.5f, 1};
    p.sizeDelta = across ? Vec2{length, view.y} : Vec2{view.x, length};
    // The content hangs by its leading edge from the view's centre. With a view of 300, step 320
    // and position 320 the edge is at -470; panel 1 has its middle 470 along, so it lands on the
    // centre. Vertically the signs flip because y points up.
    p.anchoredPosition =
        across ? Vec2{-(position_ + view.x / 2), 0} : Vec2{0, position_ + view.y / 2};
    bool changed = !(p == c->rect().Placement());
    c->rect().SetPlacement(p);
    for (size_t i = 0; i < panels.size(); ++i) {
        RectPlacement q = panels[i]->rect().Placement();
        q.anchorMin = q.anchorMax = across ? Vec2{0, 0.5f} : Vec2{0.5f, 1};
        q.pivot = {0.5f, 0.5f};
        q.sizeDelta = view;
        q.anchoredPosition =
            across ? Vec2{i * step + view.x / 2, 0} : Vec2{0, -(i * step + view.y / 2)};
        changed = changed || !(q == panels[i]->rect().Placement());
        panels[i]->rect().SetPlacement(q);
    }
    // An idle pass that moves nothing asks for no redraw.
    if (changed) Engine::Get().MarkDirty();
}

void PagedScrollSnap::StartMove(int index) {
    if (PanelCount() == 0) {
        LogWarning("PagedScrollSnap: no panels to move to on \"" + Object()->Path() + "\"");
        return;
    }
    // Tells OnStart that a panel has been chosen already.
    placed_ = true;
    selected_ = Clamp(index);
    from_ = position_;
    to_ = selected_ * Step();
    elapsed_ = 0;
    moving_ = true;
    onPanelSelected_.Invoke(selected_);
    // Ends in the same call when there is no time or no distance to cover, so the listeners hear
    // both the selection and the arrival.
    if (transitionTime_ <= 0 || from_ == to_) Settle();
}

void PagedScrollSnap::Settle() {
    moving_ = false;
    // Worked out again from the step instead of taken from to_, so a view resized during the move
    // still ends exactly on a panel.
    position_ = selected_ * Step();
    Arrange();
    int centred = CenteredPanel();
    for (size_t i = 0; i < pagination_.size(); ++i)
        if (Toggle* t = pagination_[i].Get())
            t->SetIsOnWithoutNotify(static_cast<int>(i) == centred);
    onPanelCentered_.Invoke(centred, selected_);
}

void PagedScrollSnap::GoToPanel(int index) {
    StartMove(index);
}

void PagedScrollSnap::JumpToPanel(int index) {
    float keep = transitionTime_;
    // A transition time of 0 makes StartMove settle before it returns; the real time is put back
    // afterwards.
    transitionTime_ = 0;
    StartMove(index);
    transitionTime_ = keep;
}

void PagedScrollSnap::NextPanel() {
    // At the last panel nothing happens and the before-next listeners do not run.
    if (selected_ + 1 >= PanelCount()) return;
    onBeforeNext_.Invoke();
    StartMove(selected_ + 1);
}

void PagedScrollSnap::PreviousPanel() {
    if (selected_ <= 0) return;
    onBeforePrevious_.Invoke();
    StartMove(selected_ - 1);
}

void PagedScrollSnap::AddToBack(SceneObject* panel) {
    SceneObject* c = content();
    if (!panel || !c) return;
    panel->SetParent(c, false);
    panel->SetAsLastSibling();
    Arrange();
}

void PagedScrollSnap::AddToFront(SceneObject* panel) {
    SceneObject* c = content();
    if (!panel || !c) return;
    panel->SetParent(c, false);
    panel->SetAsFirstSibling();
    // Everything moved one panel along: keep showing what was shown.
    float step = Step();
    position_ += step;
    // Both ends of a running move shift too, so it carries on without a jump, and the drag start
    // shifts so that the distance dragged stays the same.
    from_ += step;
    to_ += step;
    ++selected_;
    if (dragging_) dragStart_ += step, ++dragStartPanel_;
    Arrange();
}

void PagedScrollSnap::RemovePanel(int index) {
    auto panels = Panels();
    if (index < 0 || index >= static_cast<int>(panels.size())) {
        LogWarning("PagedScrollSnap: no panel " + std::to_string(index) + " to remove");
        return;
    }
    Destroy(panels[index]);
    // panels was listed before the removal, so size() - 1 is the new count. With three panels and
    // panel 2 selected, removing either panel 0 or panel 2 selects panel 1.
    if (index < selected_ || selected_ >= static_cast<int>(panels.size()) - 1) {
        selected_ = std::max(0, selected_ - 1);
        position_ = selected_ * Step();
        moving_ = false;
    }
    Arrange();
}

void PagedScrollSnap::SetPagination(std::vector<Toggle*> toggles) {
    pagination_.clear();
    for (size_t i = 0; i < toggles.size(); ++i) {
        if (!toggles[i]) continue;
        pagination_.emplace_back(toggles[i]);
        int index = static_cast<int>(i);
        toggles[i]->onValueChanged().AddListener(this, [this, index](bool on) {
            // The check against selected_ keeps a toggle for the panel already selected from
            // starting another move.
            if (on && index != selected_) GoToPanel(index);
        });
        toggles[i]->SetIsOnWithoutNotify(index == CenteredPanel());
    }
}

std::vector<Toggle*> PagedScrollSnap::Pagination() const {
    std::vector<Toggle*> out;
    for (auto& w : pagination_)
        if (Toggle* t = w.Get()) out.push_back(t);
    return out;
}

void PagedScrollSnap::OnStart() {
    // A move asked for before the first tick wins over the starting panel.
    if (placed_) return;
    selected_ = Clamp(startingPanel_);
    position_ = selected_ * Step();
    Arrange();
}

void PagedScrollSnap::OnBeginDrag(const PointerEventData&) {
    dragging_ = true;
    // Stops a running move where it is, so the finger picks the content up in mid-slide.
    moving_ = false;
    dragStart_ = position_;
    dragStartPanel_ = selected_;
    velocity_ = 0;
}

void PagedScrollSnap::OnDrag(const PointerEventData& e) {
    if (!dragging_) return;
    Vec2 d = ScreenDeltaToLocal(Object(), e.delta);
    // Dragging left, or up, moves on to later panels, hence the opposite signs.
    float along = direction_ == Direction::Horizontal ? -d.x : d.y;
    float step = Step();
    float last = std::max(0, PanelCount() - 1) * step;
    // Allows about 0.3 of a step past either end: four panels at step 320 range from -96 to 1056.
    position_ = std::clamp(position_ + along, -step * 0.3f, last + step * 0.3f);
    // Falls back to a 60th of a second so that a frame without elapsed time does not divide by
    // zero.
    float dt = Time().unscaledDeltaTime > 0 ? Time().unscaledDeltaTime : 1.0f / 60.0f;
    velocity_ = along / dt;
    Arrange();
}

void PagedScrollSnap::OnEndDrag(const PointerEventData&) {
    if (!dragging_) return;
    dragging_ = false;
    float step = Step();
    float moved = position_ - dragStart_;
    if (step <= 0) return;
    int nearest = Clamp(static_cast<int>(std::lround(position_ / step)));
    // NextPanel and PreviousPanel count from selected_, so it goes back to the panel where the
    // drag began.
    selected_ = dragStartPanel_;
    bool flick = std::fabs(velocity_) > step * 4;  // a quarter of a panel in a 60th of a second
    // A long enough drag or a quick flick turns the page. At step 320 a flick needs more than 1280
    // units a second, in the same direction as the overall drag.
    if (moved > step * swipeThreshold_ || (flick && velocity_ > 0 && moved > 0)) {
        // Turns at least one panel even if the nearest is still the starting one. A one-panel turn
        // uses NextPanel so that its listeners run; dragging from 0 to 700 at step 320 gives
        // target 2 and goes there directly.
        int target = std::max(nearest, dragStartPanel_ + 1);
        if (target == dragStartPanel_ + 1)
            NextPanel();
        else
            GoToPanel(target);
    } else if (moved < -step * swipeThreshold_ || (flick && velocity_ < 0 && moved < 0)) {
        int target = std::min(nearest, dragStartPanel_ - 1);
        if (target == dragStartPanel_ - 1)
            PreviousPanel();
        else
            GoToPanel(target);
    } else {
        GoToPanel(dragStartPanel_);
    }
    // At either end there is nowhere to go: slide back.
    if (!moving_ && position_ != selected_ * Step()) GoToPanel(selected_);
}

void PagedScrollSnap::OnLateUpdate() {
    if (moving_) {
        // Unscaled time keeps the slide independent of the game's time scale.
        elapsed_ += Time().unscaledDeltaTime;
        // Settling first also keeps a transition time of 0 from reaching the division below.
        if (elapsed_ >= transitionTime_) {
            Settle();
            return;
        }
        position_ = from_ + (to_ - from_) * OutQuad(elapsed_ / transitionTime_);
    } else if (!dragging_ && seen_.Same(Object(), content())) {
        return;
    }
    Arrange();
    seen_.Capture(Object(), content());
}

void PagedScrollSnap::ReadFields(const TemplateFields& f) {
    if (f.Has("content")) content_ = f.Object("content");
    ReadEnum(f, "direction", direction_, std::array<std::string_view, 2>{"Horizontal", "Vertical"});
    f.Read("spacing", spacing_);
    SetTransitionTime(f.Get("transitionTime", transitionTime_));
    f.Read("swipeThreshold", swipeThreshold_);
    f.Read("startingPanel", startingPanel_);
    // Read after content, direction and spacing, because SetPagination asks for the centred panel
    // to light the right toggle.
    if (f.Has("pagination")) SetPagination(f.Components<Toggle>("pagination"));
}

}  // namespace engine
