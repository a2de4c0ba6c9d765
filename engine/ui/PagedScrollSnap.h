#pragma once
// A list of full-size panels that the player swipes through one at a time
// (the calendar's months, the level pages, the statistics sections). The
// control places the panels side by side inside its content object, snaps
// to one after every swipe and can be moved from code: to a given panel, to
// the next or to the previous one.
//
// Events: `onPanelCentered(centred, selected)` when a move settles on a
// panel (the centred index first); `onPanelSelected(target)` when a move
// starts; and the hooks `onBeforeNext` / `onBeforePrevious`, run at the start
// of every move to the next or previous panel (by swipe or by call), before
// the control moves, so a second pager can be kept in step.

#include <vector>

#include "engine/core/Lifetime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TemplateFields.h"
#include "engine/ui/LayoutSnapshot.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Toggle;

class PagedScrollSnap : public Component,
                        public BeginDragHandler,
                        public DragHandler,
                        public EndDragHandler {
public:
    enum class Direction { Horizontal, Vertical };

    // The object whose children are the panels; a child named "Content" when unset.
    SceneObject* content() const;
    void SetContent(SceneObject* content);
    Direction direction() const { return direction_; }
    void SetDirection(Direction d);
    // Gap between neighbouring panels, in canvas units.
    float spacing() const { return spacing_; }
    void SetSpacing(float s);
    // Seconds a move from one panel to the next takes (0: at once).
    float transitionTime() const { return transitionTime_; }
    void SetTransitionTime(float s) { transitionTime_ = s > 0 ? s : 0; }
    // A swipe longer than this fraction of a panel moves on by one panel.
    float swipeThreshold() const { return swipeThreshold_; }
    void SetSwipeThreshold(float fraction) { swipeThreshold_ = fraction; }
    // The panel shown when the control starts.
    int startingPanel() const { return startingPanel_; }
    void SetStartingPanel(int index) { startingPanel_ = index; }

    // The panels, in order.
    std::vector<SceneObject*> Panels() const;
    int PanelCount() const;
    // The panel nearest the centre right now.
    int CenteredPanel() const;
    // The panel the control is moving to, or rests on.
    int SelectedPanel() const { return selected_; }
    bool IsMoving() const { return moving_; }

    // Moves to a panel (clamped into range) over the transition time.
    void GoToPanel(int index);
    // Shows a panel at once, without a transition.
    void JumpToPanel(int index);
    // Runs the hook, then moves one panel on / back; does nothing at the end.
    void NextPanel();
    void PreviousPanel();

    // Makes `panel` the last / first panel (it is moved under the content).
    // Adding at the front keeps the panel in view where it was.
    void AddToBack(SceneObject* panel);
    void AddToFront(SceneObject* panel);
    // Destroys the panel at `index`.
    void RemovePanel(int index);

    // Toggles that show the centred panel; switching one on moves there.
    void SetPagination(std::vector<Toggle*> toggles);
    // Those toggles, in panel order (gone ones left out).
    std::vector<Toggle*> Pagination() const;

    UiEvent<int, int>& onPanelCentered() { return onPanelCentered_; }
    UiEvent<int>& onPanelSelected() { return onPanelSelected_; }
    UiEvent<>& onBeforeNext() { return onBeforeNext_; }
    UiEvent<>& onBeforePrevious() { return onBeforePrevious_; }

    void OnBeginDrag(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEndDrag(const PointerEventData& e) override;

    // Takes the fields a template gives this component.
    void ReadFields(const TemplateFields& f) override;

protected:
    void OnStart() override;
    void OnLateUpdate() override;

private:
    // Distance between panel centres along the axis.
    float Step() const;
    int Clamp(int index) const;
    // Places the content and the panels for the current position.
    void Arrange();
    void StartMove(int index);
    void Settle();

    Weak<SceneObject> content_;
    Direction direction_ = Direction::Horizontal;
    float spacing_ = 0;
    float transitionTime_ = 0.25f;
    float swipeThreshold_ = 0.15f;
    int startingPanel_ = 0;

    float position_ = 0;  // panel index times Step(): which part of the strip is centred
    int selected_ = 0;
    bool placed_ = false;  // moved by code before the first tick
    bool moving_ = false;
    float from_ = 0, to_ = 0, elapsed_ = 0;
    bool dragging_ = false;
    float dragStart_ = 0;
    int dragStartPanel_ = 0;
    float velocity_ = 0;
    std::vector<Weak<Toggle>> pagination_;
    LayoutSnapshot seen_;

    UiEvent<int, int> onPanelCentered_;
    UiEvent<int> onPanelSelected_;
    UiEvent<> onBeforeNext_;
    UiEvent<> onBeforePrevious_;
};

}  // namespace engine
