// The first guide board: a pointing hand walks the player through selecting
// a blank, tapping its number and dragging the last number into place, with
// the guide's analytics at each step.
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Text.h"
#include "game/board/DeskMgr.h"
#include "game/board/InteractionMgr.h"
#include "game/framework/UIManager.h"
#include "game/i18n/LocalizerText.h"
#include "game/services/FirebaseUtils.h"

namespace {

// Where the hand points from, in the local space of what it points at.
constexpr engine::Vec3 kHandOffset{160, -140, 0};

// The offset goes through the piece's own transform, so it follows the piece's position and scale.
// The result is a world position, which is what SetPosition on the hand is given.
engine::Vec3 HandPointOf(const Diamond* d) {
    return d->Object()->rect().TransformPoint(kHandOffset);
}

// The hand rocking back and forth for ever.
engine::Tween Rock(engine::SceneObject* hand) {
    // Swings to 15 degrees in 0.5 s and back again, a 1 s cycle. It never ends by itself, so
    // whoever starts it must kill it, and callers set the rotation to 0 first so that each swing
    // starts upright.
    return engine::tween::LocalRotate(hand, 15, 0.5f)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Yoyo);
}

}  // namespace

// A second call replaces the guide in progress: the old routine is stopped first, so two of them
// never wait on the same board.
void DeskMgr::NoviceReplenishment(int guideId) {
    if (guideRoutine_) engine::StopRoutine(guideRoutine_);
    guideRoutine_ = engine::StartRoutine(this, GuideSequence(guideId));
}

engine::Routine DeskMgr::GuideSequence(int guideId) {
    // The pool is built over several frames, and the blanks and tiles read below are complete only
    // once it is done.
    co_await engine::WaitUntil([this] { return !IsCreate; });
    if (TimeText) TimeText->Object()->SetActive(false);
    if (CoinBase && CoinBase->Object()->Parent()) CoinBase->Object()->Parent()->SetActive(false);
    SetAllBtnActive(false);
    // Every guide board gets the reduced header above; only guide 1 goes on to the scripted hand.
    if (guideId != 1) co_return;
    // The hand's script walks two blanks and two tiles exactly; any other
    // board is played with the normal input.
    if (reback.size() != 2 || DigitalAreList.size() != 2 || !Leg) {
        engine::LogWarning("Guide: board " + std::to_string(guideId) + " has " +
                           std::to_string(reback.size()) + " blanks and " +
                           std::to_string(DigitalAreList.size()) +
                           " tiles, not the two the pointer guide needs; playing it normally");
        co_return;
    }
    if (localizerText) localizerText->SetKey("Novice1-1");
    // The ordinary handlers come off all four pieces, so that each one answers only when the
    // script reaches it.
    for (Diamond* tile : DigitalAreList) tile->clearAllEvent();
    for (Diamond* blank : reback) blank->clearAllEvent();

    // The handlers below run long after this routine has ended, when a piece may be gone. They
    // hold weak references and check them at each press.
    engine::Weak<Diamond> firstBlank = reback[0], secondBlank = reback[1];
    engine::Weak<Diamond> firstTile = DigitalAreList[0], secondTile = DigitalAreList[1];
    engine::SceneObject* hand = Leg->Object();
    hand->SetActive(true);
    hand->SetAsLastSibling();
    hand->rect().SetPosition(HandPointOf(firstBlank.Get()));
    hand->rect().SetLocalRotation(0);
    Leg->SetAlpha(1);
    // Both handlers share this one tween through the pointer. Step 1 kills it and stores a new
    // one, and step 2 must kill that newer one; a captured copy would leave it rocking.
    auto rocking = std::make_shared<engine::Tween>(Rock(hand));

    // Step 2: the first tile pressed. The hand then shows the drag of the last tile.
    auto tilePressed = [this, firstBlank, secondBlank, firstTile, secondTile, hand,
                        rocking](const engine::PointerEventData&) {
        Diamond* tile = firstTile.Get();
        Diamond* cell = firstBlank.Get();
        Diamond* last = secondTile.Get();
        Diamond* target = secondBlank.Get();
        // With any of the four pieces gone the step is dropped before anything is reported or
        // changed.
        if (!tile || !cell || !last || !target) return;
        FirebaseUtils::GuideComplete(1, 2);
        // Killed before the hand is turned and moved, or the rocking would go on overwriting the
        // rotation.
        rocking->Kill();
        tile->clearAllEvent();
        hand->rect().SetLocalRotation(0);
        hand->rect().SetPosition(HandPointOf(last));
        // Starts unseen, because the loop below opens with a fade-in at the last tile.
        Leg->SetAlpha(0);
        engine::Sequence show = engine::Sequence::Create();
        show.Append(engine::tween::Fade(Leg, 1, 0.3f));
        show.Append(engine::tween::LocalRotate(hand, 15, 0.5f));
        show.Append(
            engine::tween::Move(hand, HandPointOf(target), 1).SetEase(engine::Ease::InOutQuad));
        show.Append(engine::tween::LocalRotate(hand, 0, 0.5f));
        show.Append(engine::tween::Fade(Leg, 0, 0.3f));
        // One round takes 0.3 + 0.5 + 1 + 0.5 + 0.3 = 2.6 s. The hand is faded out when the round
        // ends, so its jump back to the tile is not seen.
        show.SetLoops(-1, engine::LoopType::Restart);
        InteractionMgr& input = InteractionMgr::Instance();
        input.PlayArediamondClick(cell, tile, show);
        if (localizerText) localizerText->SetKey("Novice1-3");
        // The drag is heard on the tile's click area when it has one, else on the tile itself.
        engine::SceneObject* area = last->ClickAre ? last->ClickAre->Object() : last->Object();
        if (last->ClickAre) area->SetActive(true);
        UIManager::AddCustomEventListener(area, engine::PointerEventType::BeginDrag,
                                          [secondTile](const engine::PointerEventData& e) {
                                              if (Diamond* t = secondTile.Get())
                                                  InteractionMgr::Instance().DigAreDiamondDrag(t,
                                                                                               e);
                                          });
        // Only the start of the drag names the tile; moves and the release are passed on without
        // it.
        UIManager::AddCustomEventListener(
            area, engine::PointerEventType::Drag,
            [](const engine::PointerEventData& e) { InteractionMgr::Instance().OnDrag(e); });
        UIManager::AddCustomEventListener(
            area, engine::PointerEventType::EndDrag,
            [](const engine::PointerEventData& e) { InteractionMgr::Instance().OnEndDrag(e); });
        // The first blank is done with: the last drag cannot land on it.
        WaitForAddList.erase(cell);
    };

    // Step 1: the first blank pressed; the hand moves on to the first tile.
    auto blankPressed = [this, firstBlank, firstTile, hand, rocking,
                         tilePressed](const engine::PointerEventData&) {
        Diamond* cell = firstBlank.Get();
        Diamond* tile = firstTile.Get();
        if (!cell || !tile) return;
        FirebaseUtils::GuideComplete(1, 1);
        rocking->Kill();
        InteractionMgr& input = InteractionMgr::Instance();
        input.SetPlayAreDiamondClick(cell, tile, *rocking);
        hand->rect().SetLocalRotation(0);
        hand->rect().SetPosition(HandPointOf(tile));
        *rocking = Rock(hand);
        if (localizerText) localizerText->SetKey("Novice1-2");
        // A blank pressed once stops listening, so step 1 cannot be reported or run twice.
        cell->clearAllEvent();
        input.DigAreDiamondClick(nullptr, tile, *rocking);
        engine::SceneObject* area = tile->ClickAre ? tile->ClickAre->Object() : tile->Object();
        if (tile->ClickAre) area->SetActive(true);
        // The tile gets its handler only now, which keeps the steps in order: pressing it before
        // the blank does nothing for the guide.
        UIManager::AddCustomEventListener(area, engine::PointerEventType::Down, tilePressed);
    };
    // The routine ends here. From now on the pointer handlers carry the guide: this press arms the
    // first tile, and that tile's press arms the last one's drag.
    if (Diamond* cell = firstBlank.Get(); cell && cell->Bg)
        UIManager::AddCustomEventListener(cell->Bg->Object(), engine::PointerEventType::Down,
                                          blankPressed);
}

void DeskMgr::SendGuideSkip() {
    // A hidden table decides alone: the skip is reported as guide 2, step 1, whatever the text
    // shows.
    if (Table && !Table->activeSelf()) {
        FirebaseUtils::GuideSkip(2, 1);
        return;
    }
    // The guide text's key doubles as the record of the current step, so a key changed in
    // GuideSequence must change here too. Without a label the key is empty and no event is sent.
    const std::string key = localizerText ? localizerText->key : std::string();
    if (key == "Novice1-1") FirebaseUtils::GuideSkip(1, 1);
    if (key == "Novice1-2") FirebaseUtils::GuideSkip(1, 2);
    if (key == "Novice1-3") FirebaseUtils::GuideSkip(1, 3);
}
