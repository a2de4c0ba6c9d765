/*
 * Draws one square of the board, either a cell or a pool tile, and remembers its look. Callers set
 * a colour state and a frame kind; these are stored, then turned into colours and pictures taken
 * from the desk, so a square without a desk keeps the state but cannot paint it. The text shown is
 * also the value, parsed back on demand. Starting a move or a shadow change ends the one before
 * it. After clearAll a square needs SetDesk again before it can be painted.
 */
#include "game/board/Diamond.h"

#include <charconv>

#include "engine/core/SceneObject.h"
#include "engine/core/TemplateFields.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Text.h"
#include "game/board/DeskMgr.h"
#include "game/framework/UIManager.h"

using engine::Color;

void Diamond::ReadFields(const engine::TemplateFields& f) {
    text = f.Component<engine::Text>("text");
    Bg = f.Component<engine::Image>("Bg");
    Frame = f.Component<engine::Image>("Frame");
    Light = f.Component<engine::Image>("Light");
    Shader = f.Component<engine::Image>("Shader");
    ClickAre = f.Component<engine::Image>("ClickAre");
    TextScaleParent = f.Object("TextScaleParent");
}

DeskMgr* Diamond::Desk() const {
    return desk_.Get();
}

// Only stores the desk. Colours and pictures stay as they are until a paint or picture call
// follows.
void Diamond::SetDesk(DeskMgr* desk) {
    desk_ = desk;
}

void Diamond::OnCreate() {
    FindParts();
}

void Diamond::FindParts() {
    // A Diamond made in code (tests, tools) finds its parts by their names.
    engine::SceneObject* o = Object();
    auto image = [o](const char* name) {
        engine::SceneObject* part = o->Find(name);
        return part ? part->GetComponent<engine::Image>() : nullptr;
    };
    // Parts already bound by ReadFields are kept; only the empty ones are searched for.
    if (!Bg) Bg = image("Bg");
    if (!Frame) Frame = image("Frame");
    if (!Light) Light = image("Light");
    if (!Shader) Shader = image("Shader");
    if (!ClickAre) ClickAre = image("ClickAre");
    if (!TextScaleParent) TextScaleParent = o->Find("TextScaleParent");
    // Searches below TextScaleParent, so it has to follow the line that finds that parent.
    if (!text && TextScaleParent)
        text = TextScaleParent->GetComponentInChildren<engine::Text>(true);
}

// The number's colour depends on the path as well as the state. PlayAreWait leaves the index
// alone, and DigAreOrRight keeps a 1 but turns a 2 into 0: a square going from PlayAreAlready to
// Wrong to DigAreOrRight runs 1, 2, 0.
void Diamond::background(ColorState state) {
    state_ = state;
    switch (state) {
        case ColorState::PlayAreAlready:
            numberColor_ = 1;
            break;
        case ColorState::PlayAreWait:
            break;
        case ColorState::DigAreOrRight:
            if (numberColor_ != 1) numberColor_ = 0;
            break;
        case ColorState::Wrong:
            numberColor_ = 2;
            break;
    }
    // Painted before the desk is told, so OnWrongPainted finds the wrong colours already set.
    Repaint();
    if (state == ColorState::Wrong)
        if (DeskMgr* desk = desk_.Get()) desk->OnWrongPainted();
}

void Diamond::Repaint() {
    DeskMgr* desk = desk_.Get();
    if (!desk) return;
    const BoardColors& c = desk->Colors();
    const bool squares = desk->Shape() != 0;
    // White stays when no state has been set, as after clearAll.
    Color bg = Color::White(), frame = Color::White();
    if (state_) {
        switch (*state_) {
            case ColorState::PlayAreAlready:
                bg = c.PlayAreAlready;
                frame = squares ? c.YelloFrame : c.BlueFrame;
                break;
            case ColorState::PlayAreWait:
                bg = c.PlayAreWait;
                frame = squares ? c.HalfYelloFranme : c.HalfBlueFrame;
                break;
            case ColorState::DigAreOrRight:
                bg = c.DigAreOrRight;
                frame = c.GreenFrame;
                break;
            case ColorState::Wrong:
                bg = c.Wrong;
                frame = c.RedFrame;
                break;
        }
    }
    if (Bg) Bg->SetColor(bg);
    if (Frame) Frame->SetColor(frame);
    if (Light) Light->SetColor(c.Glow);
    PaintNumber();
}

void Diamond::SetNumberColorIndex(int index) {
    // An index outside 0 to 2 falls back to 1, so -1 and 3 both give 1. PaintNumber relies on this
    // range and looks the colour up unchecked.
    numberColor_ = index < 0 || index > 2 ? 1 : index;
    PaintNumber();
}

void Diamond::PaintNumber() {
    DeskMgr* desk = desk_.Get();
    if (desk && text)
        text->SetColor(desk->Colors().NumberColors[static_cast<size_t>(numberColor_)]);
}

namespace {

void Take(engine::Image* image, const SlicedPicture& p) {
    if (!image) return;
    image->SetSprite(p.path);
    image->SetType(engine::Image::Type::Sliced);
    image->SetBorder({p.border, p.border, p.border, p.border});
}

}  // namespace

void Diamond::SetFrameKind(FrameKind kind) {
    // A negative picturesShape_ means no pictures have been put on yet, so even an unchanged kind
    // must go on.
    if (kind == frameKind_ && picturesShape_ >= 0) return;
    frameKind_ = kind;
    DeskMgr* desk = desk_.Get();
    // A new shape needs the whole set, and ApplyPictures reads frameKind_, which is why the kind
    // is stored above. With the shape unchanged, only the frame is swapped.
    if (!desk || picturesShape_ != desk->Shape()) {
        ApplyPictures();
        return;
    }
    const BoardPictures& pictures = desk->Pictures();
    Take(Frame, kind == FrameKind::Coarse ? pictures.CoarseFrame : pictures.ThinFrame);
}

void Diamond::ApplyPictures() {
    DeskMgr* desk = desk_.Get();
    // Repeated calls for the same shape cost nothing.
    if (!desk || picturesShape_ == desk->Shape()) return;
    picturesShape_ = desk->Shape();
    const BoardPictures& pictures = desk->Pictures();
    Take(Bg, pictures.Cell);
    Take(Frame, frameKind_ == FrameKind::Coarse ? pictures.CoarseFrame : pictures.ThinFrame);
    Take(Shader, pictures.Shadow);
    Take(Light, pictures.Light);
}

void Diamond::Init(const std::string& textValue) {
    if (text) text->SetText(textValue);
}

void Diamond::SetLightOn() {
    if (Light) Light->Object()->SetActive(true);
}

void Diamond::SetLightOff() {
    if (Light) Light->Object()->SetActive(false);
}

void Diamond::SetLightOnAndLevel() {
    SetLightOn();
    // The last sibling is drawn over its neighbours, so the glow is not covered by them.
    Object()->SetAsLastSibling();
}

void Diamond::SetLightOffAndLevel() {
    SetLightOff();
    Object()->SetAsFirstSibling();
}

void Diamond::SetTextSizePoint(float Point) {
    if (TextScaleParent) TextScaleParent->rect().SetLocalScale({Point, Point, 1});
}

void Diamond::SetDoneShader(float ShaderSize, float Point) {
    if (!Shader) return;
    // A shadow tween still running would overwrite the size set here.
    shadowTween_.Kill();
    engine::RectTransform& r = Shader->Object()->rect();
    r.SetSizeDelta({0.96f * ShaderSize, ShaderSize});
    // Point is a percentage of the size: with ShaderSize 100 and Point 12 the shadow is 96 by 100
    // and sits 12 below centre.
    r.SetAnchoredPosition({0, -ShaderSize / 100 * Point});
}

void Diamond::DoDoneShader(float ShaderSize, float Time) {
    if (!Shader) return;
    shadowTween_.Kill();
    engine::SceneObject* shadow = Shader->Object();
    // The offset jumps at once, fixed at 10 percent, and only the size is animated: for 50 the
    // shadow drops 5 and grows or shrinks to 48 by 50.
    shadow->rect().SetAnchoredPosition({0, -ShaderSize / 100 * 10});
    shadowTween_ = engine::tween::Size(shadow, {0.96f * ShaderSize, ShaderSize}, Time);
}

void Diamond::clearAllEvent() {
    if (Bg) UIManager::ClearCustomEvent(Bg->Object());
    if (ClickAre) UIManager::ClearCustomEvent(ClickAre->Object());
}

void Diamond::clearAll() {
    // A pooled object comes back for the next board: nothing of this one may
    // run on, so its tweens and its move die here without their completions.
    engine::tween::KillTweensOf(Object(), false, true);
    move_.Kill();
    shadowTween_.Kill();
    belong.clear();
    state_.reset();
    numberColor_ = 1;
    // The pictures stay: the frame kind and shape keep saying which they are.
    desk_ = nullptr;
    // Set directly, because Repaint does nothing once the desk is gone.
    if (Bg) Bg->SetColor(Color::White());
    if (Frame) Frame->SetColor(Color::White());
    isAlreayHint = false;
    DiamondGroup = Diamonds::Group::Play;
    if (text) {
        text->SetText("");
        text->Object()->SetActive(true);
        text->Object()->rect().SetOffsetMin({0, 0});
    }
    if (Shader) Shader->Object()->SetActive(false);
    SetLightOff();
    clearAllEvent();
    // Clearing the handlers does not switch a disabled PointerEvents back on, so both touch areas
    // are enabled again for the next board.
    for (engine::Image* trigger : {Bg, ClickAre})
        if (trigger)
            if (auto* events = trigger->Object()->GetComponent<engine::PointerEvents>())
                events->SetEnabled(true);
    if (ClickAre) {
        // Only a pool tile's touch area is shown; it comes back hidden and flush.
        ClickAre->Object()->SetActive(false);
        ClickAre->Object()->rect().SetOffsetMin({0, 0});
        ClickAre->Object()->rect().SetOffsetMax({0, 0});
    }
    engine::RectTransform& r = Object()->rect();
    r.SetLocalScale({1, 1, 1});
    r.SetLocalRotation(0);
    if (TextScaleParent) TextScaleParent->rect().SetLocalScale({1, 1, 1});
    Object()->SetTag("");
    id = 0;
    Result = 0;
    far = 0;
    mostSmallCount = 0;
}

// True for whatever is not a whole number: an operator or "=", but also an empty blank or a square
// without text.
bool Diamond::CheckOperation() const {
    return !Number().has_value();
}

std::optional<int> Diamond::Number() const {
    if (!text) return std::nullopt;
    const std::string& s = text->text();
    int value = 0;
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data(), end, value);
    // The whole text must be used up: "12" gives 12 and "-3" gives -3, while "12a", "+5", an empty
    // text and a number too large for int give nothing.
    if (s.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

engine::Tween Diamond::MoveLocal(engine::Vec3 to, float seconds) {
    move_.Kill();
    // Without a duration the square is placed at once and an empty tween is returned.
    if (seconds <= 0) {
        Object()->rect().SetLocalPosition(to);
        return {};
    }
    move_ = engine::tween::LocalMove(Object(), to, seconds);
    return move_;
}

engine::Tween Diamond::TakeMove(engine::Tween move) {
    // Takes over a move made elsewhere. Handing back the move already held must not kill it, hence
    // the comparison.
    if (!(move == move_)) move_.Kill();
    move_ = move;
    return move_;
}

void Diamond::StopMove() {
    move_.Kill();
}
