/*
 * Slides a sheet between its resting place and a point below the screen, and lets a drag move or
 * dismiss it. OnCreate records the resting place, ShowMe derives the start and end points from it,
 * and the drag handlers then position the sheet relative to those. A tap on the mask and a long
 * enough drag both end in HideMe, which closes the panel by name once the slide is over.
 */
#include "game/menus/BottomSheetPanel.h"

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/TemplateFields.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEventData.h"
#include "game/data/DataMgr.h"
#include "game/framework/UIManager.h"

namespace {
constexpr float kSlideSeconds = 0.3f;
}

void BottomSheetPanel::ReadFields(const engine::TemplateFields& f) {
    BasePanel::ReadFields(f);
    if (f.Has("backGround")) backGround = f.Object("backGround");
    if (f.Has("Mask")) Mask = f.Object("Mask");
    tints = menus::ReadTints(f, "tintTheme");
}

void BottomSheetPanel::OnCreate() {
    BasePanel::OnCreate();
    // The distance comes from the derived class; the resting place is read here, before a slide or
    // drag has moved the sheet.
    drag.dismissDistance = DismissDistance();
    if (engine::SceneObject* sheet = backGround.Get()) {
        restLocal_ = sheet->rect().localPosition();
        restAnchored_ = sheet->rect().anchoredPosition();
    }
}

void BottomSheetPanel::ShowMe() {
    BasePanel::ShowMe();
    ListenTheme();
    AttachHandlers();
    engine::SceneObject* sheet = backGround.Get();
    if (!sheet) {
        engine::LogWarning(Object()->name() + " has no sheet to slide in");
        return;
    }
    // From the template's resting place, however often the sheet is shown.
    sheet->rect().SetAnchoredPosition(restAnchored_);
    BackGroundStartPos = {restLocal_.x, restLocal_.y};
    // Mirroring y puts the sheet below the screen: a resting anchored position of (0, 600) gives
    // (0, -600). HideMe slides to the same point, so ShowMe has to run first.
    EndPos = {restAnchored_.x, -restAnchored_.y};
    sheet->rect().SetAnchoredPosition(EndPos);
    engine::Sequence seq = engine::Sequence::Create();
    seq.Append(engine::tween::LocalMove(sheet, restLocal_, kSlideSeconds));
    AddUiAnimation(seq, false);
}

void BottomSheetPanel::HideMe() {
    // A tap on the mask during the closing slide gets no further than this, so the sequence is not
    // started twice.
    if (HidePending()) return;
    BasePanel::HideMe();
    if (cG) cG->SetAlpha(1);
    DetachHandlers();
    UnlistenTheme();
    // The name is copied so that the completion callback does not need this panel to be alive.
    const std::string name = Object()->name();
    engine::Sequence seq = engine::Sequence::Create();
    if (engine::SceneObject* sheet = backGround.Get()) {
        seq.Append(engine::tween::AnchorMove(sheet, EndPos, kSlideSeconds));
    } else {
        // Without a sheet the sequence still lasts as long, and the panel closes through the same
        // callback.
        seq.AppendInterval(kSlideSeconds);
    }
    seq.OnComplete([name] { UIManager::Instance().HidePanel(name); });
    AddUiAnimation(seq, false);
}

// The argument is ignored; the theme is read from DataMgr, so both calls below use the same value.
void BottomSheetPanel::UpdateTheme(bool) {
    const bool dark = DataMgr::Instance().isBlackTheme;
    ApplyTheme(dark);
    menus::ApplyTints(tints, dark);
}

void BottomSheetPanel::AttachHandlers() {
    using engine::PointerEventType;
    // Shown again, the sheet keeps one set of handlers.
    DetachHandlers();
    // The handlers hang on scene objects and hold the panel weakly, so an event arriving after the
    // panel is gone does nothing.
    engine::Weak<BottomSheetPanel> self(this);
    if (engine::SceneObject* sheet = backGround.Get()) {
        UIManager::AddCustomEventListener(sheet, PointerEventType::BeginDrag,
                                          [self](const engine::PointerEventData& e) {
                                              if (self) self->OnBeginDrag(e.position);
                                          });
        UIManager::AddCustomEventListener(sheet, PointerEventType::Drag,
                                          [self](const engine::PointerEventData& e) {
                                              if (self) self->OnDrag(e.position);
                                          });
        UIManager::AddCustomEventListener(sheet, PointerEventType::EndDrag,
                                          [self](const engine::PointerEventData&) {
                                              if (self) self->OnEndDrag();
                                          });
    }
    if (engine::SceneObject* mask = Mask.Get())
        UIManager::AddCustomEventListener(mask, PointerEventType::Down,
                                          [self](const engine::PointerEventData&) {
                                              if (self) self->HideMe();
                                          });
}

void BottomSheetPanel::DetachHandlers() {
    UIManager::ClearCustomEvent(backGround.Get());
    UIManager::ClearCustomEvent(Mask.Get());
}

// With a canvas scale of 2 this gives 0.5, so a drag of 100 pixels moves the sheet 50 units. A
// missing canvas or a scale that is not positive gives 1, which avoids a division by zero.
float BottomSheetPanel::UnitsPerPixel() const {
    engine::SceneObject* canvas = UIManager::Instance().canvasRect.Get();
    auto* c = canvas ? canvas->GetComponent<engine::Canvas>() : nullptr;
    float scale = c ? c->scaleFactor() : 1;
    return scale > 0 ? 1 / scale : 1;
}

void BottomSheetPanel::OnBeginDrag(engine::Vec2 pointer) {
    if (HidePending()) return;
    drag.Begin(pointer);
}

void BottomSheetPanel::OnDrag(engine::Vec2 pointer) {
    if (HidePending()) return;
    // The offset is applied to the start position, not to where the sheet is now, so successive
    // moves do not add up.
    float offset = drag.Move(pointer) * UnitsPerPixel();
    if (engine::SceneObject* sheet = backGround.Get())
        sheet->rect().SetLocalPosition(
            {BackGroundStartPos.x, BackGroundStartPos.y + offset, restLocal_.z});
}

void BottomSheetPanel::OnEndDrag() {
    if (HidePending()) return;
    // The distance is tested before MoveY is cleared below, since the reset would wipe out the
    // drag being judged.
    if (drag.Dismisses()) {
        HideMe();
        return;
    }
    // A drag that was too short puts the sheet back at once, without a tween.
    drag.MoveY = 0;
    if (engine::SceneObject* sheet = backGround.Get())
        sheet->rect().SetLocalPosition({BackGroundStartPos.x, BackGroundStartPos.y, restLocal_.z});
}

// The three public forms read the pointer from Input and forward, so the HidePending checks cover
// them too.
void BottomSheetPanel::BeginDrag() {
    OnBeginDrag(engine::Input::PointerPosition());
}

void BottomSheetPanel::Drag() {
    OnDrag(engine::Input::PointerPosition());
}

void BottomSheetPanel::EndDrag() {
    OnEndDrag();
}
