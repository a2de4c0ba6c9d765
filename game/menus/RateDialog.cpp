/*
 * Runs the rating dialog from its opening animation to the player's choice. OnStart wires the
 * buttons and starts a routine that shows the stars, hides them again and then lets the player
 * pick. A pick goes through OnStar to UpdateStarState, which either offers confirm and feedback or
 * opens the review and closes. The ways out meet in HideMe, whose fade ends by removing the panel
 * through UIManager.
 */
#include "game/menus/RateDialog.h"

#include "engine/core/Log.h"
#include "engine/core/TemplateFields.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "game/data/DataMgr.h"
#include "game/framework/UIManager.h"
#include "game/i18n/LocalizerText.h"
#include "game/menus/EmotionAnime.h"
#include "game/services/ReviewService.h"
#include "game/services/SupportMail.h"

namespace tw = engine::tween;

void RateDialog::ReadFields(const engine::TemplateFields& f) {
    BasePanel::ReadFields(f);
    if (f.Has("cancelBtn")) cancelBtn = f.Component<engine::Button>("cancelBtn");
    if (f.Has("cancelText")) cancelText = f.Component<LocalizerText>("cancelText");
    if (f.Has("feedBackBtn")) feedBackBtn = f.Component<engine::Button>("feedBackBtn");
    if (f.Has("divideImage")) divideImage = f.Component<engine::Image>("divideImage");
    if (f.Has("starsCanvasGroup"))
        starsCanvasGroup = f.Component<engine::CanvasGroup>("starsCanvasGroup");
    if (f.Has("backGround")) backGround = f.Object("backGround");
    if (f.Has("emotionAnime")) emotionAnime = f.Component<EmotionAnime>("emotionAnime");
    // Buttons and lit stars are matched by position in the two lists, so the template's order
    // decides how many stars a button gives.
    for (engine::Button* b : f.Components<engine::Button>("starBtns")) starBtns.emplace_back(b);
    for (engine::Image* i : f.Components<engine::Image>("starImages")) starImages.emplace_back(i);
}

void RateDialog::OnCreate() {
    BasePanel::OnCreate();
    // A missing image still adds a colour, which keeps litColors_ index for index with starImages;
    // the introduction relies on that.
    for (auto& image : starImages)
        litColors_.push_back(image ? image->color() : engine::Color::White());
    if (starBtns.size() != kStars || starImages.size() != kStars)
        engine::LogWarning("RateDialog: the template has " + std::to_string(starBtns.size()) +
                           " star buttons and " + std::to_string(starImages.size()) +
                           " lit stars, not " + std::to_string(kStars));
}

void RateDialog::ShowMe() {
    BasePanel::ShowMe();
    ListenTheme();
    engine::SceneObject* body = backGround.Get();
    if (body) body->rect().SetLocalScale({0.7f, 0.7f, 1});
    if (cG) cG->SetAlpha(0);
    // The fade and the growth run together over half a second: the scale is joined to the fade,
    // not appended after it.
    engine::Sequence seq = engine::Sequence::Create();
    if (cG) seq.Append(tw::Fade(cG.Get(), 1, 0.5f));
    if (body) seq.Join(tw::Scale(body, 1, 0.5f).SetEase(engine::Ease::OutBack));
    AddUiAnimation(seq, false);
}

void RateDialog::HideMe() {
    if (HidePending()) return;
    BasePanel::HideMe();
    // Cleared as the hide begins, not when the fade ends, so the trigger is already off during the
    // 0.3 seconds the dialog is still visible.
    DataMgr::Instance().DialogShow = false;
    UnlistenTheme();
    engine::SceneObject* body = backGround.Get();
    if (body) body->rect().SetLocalScale({1, 1, 1});
    if (cG) cG->SetAlpha(1);
    engine::Sequence seq = engine::Sequence::Create();
    if (cG) seq.Append(tw::Fade(cG.Get(), 0, 0.3f));
    if (body) seq.Join(tw::Scale(body, 0.7f, 0.3f));
    // The panel is removed only once the fade has completed; the lambda captures nothing, so it
    // does not depend on this object.
    seq.OnComplete([] { UIManager::Instance().HidePanel(kName); });
    AddUiAnimation(seq, false);
}

void RateDialog::UpdateTheme(bool /*v*/) {
    ApplyTheme(DataMgr::Instance().isBlackTheme);
}

void RateDialog::SetCallback(Callback<> cancel, Callback<> feedback, Callback<> close,
                             Callback<> reviewSuccess, bool otherWayCounts) {
    onCancelClick = std::move(cancel);
    onFeedbackClick = std::move(feedback);
    onDialogClose = std::move(close);
    onReviewSuccess = std::move(reviewSuccess);
    succeedInOtherWay = otherWayCounts;
}

void RateDialog::OnStart() {
    if (engine::Button* b = cancelBtn.Get()) b->onClick().AddListener(this, [this] { OnCancel(); });
    if (engine::Button* b = feedBackBtn.Get())
        b->onClick().AddListener(this, [this] { OnFeedback(); });
    // The index is captured by value, so each button keeps its own star number after the loop has
    // moved on.
    for (size_t i = 0; i < starBtns.size(); ++i)
        if (engine::Button* b = starBtns[i].Get())
            b->onClick().AddListener(this, [this, i] { OnStar(static_cast<int>(i)); });
    if (LocalizerText* caption = cancelText.Get()) caption->SetKey(kNotNowKey);
    if (engine::Image* divider = divideImage.Get()) divider->Object()->SetActive(false);
    if (engine::Button* b = feedBackBtn.Get()) b->Object()->SetActive(false);
    starCount = 0;
    starSeq_ = engine::StartRoutine(this, StarIntro());
    if (EmotionAnime* face = emotionAnime.Get()) face->PlayEmotionAnime();
}

void RateDialog::OnDisable() {
    // The introduction's routine stops with the dialog on its own. Every
    // tween it gave the stars is in `allTween`, and killing through the
    // handles is safe even while the program shuts down.
    starSeq_ = {};
    // Killed before the list is cleared, since these handles are what the dialog has for reaching
    // the tweens.
    for (engine::Tween& t : allTween) t.Kill();
    allTween.clear();
    if (EmotionAnime* face = emotionAnime.Get()) face->StopEmotionAnime();
}

bool RateDialog::IntroRunning() const {
    return starSeq_ && engine::RoutineRunner::Get().IsRunning(starSeq_);
}

// Plays the stars in three steps, popping in one by one, pulsing together and fading out, then
// hands the dialog to the player. The waits add up to 0.3 + 0.75 + 0.6 + 0.2 = 1.85 seconds, and
// each is matched by hand to the tweens before it, so a changed duration needs its wait changed
// too.
engine::Routine RateDialog::StarIntro() {
    // Timed in real seconds: the game's time scale does not slow the dialog.
    co_await engine::WaitRealSeconds(0.3f);
    engine::Sequence pops = engine::Sequence::Create();
    for (size_t i = 0; i < starImages.size(); ++i) {
        engine::Image* image = starImages[i].Get();
        if (!image) continue;
        engine::SceneObject* star = image->Object();
        tw::KillTweensOf(star);
        star->SetActive(true);
        image->SetColor(litColors_[i]);
        // Zero size keeps an active star out of sight until its turn in the shared sequence.
        star->rect().SetLocalScale({0, 0, 1});
        pops.AppendInterval(0.05f);
        pops.Append(tw::Scale(star, 1.3f, 0.05f));
        pops.Append(tw::Scale(star, 1, 0.05f));
    }
    pops.SetRealTime();
    allTween.push_back(pops);
    if (engine::Button* b = cancelBtn.Get()) b->SetInteractable(false);
    // Each star takes 0.05 + 0.05 + 0.05 = 0.15 seconds in the sequence, so five stars take 0.75.
    co_await engine::WaitRealSeconds(0.75f);

    for (auto& image : starImages) {
        if (!image) continue;
        engine::SceneObject* star = image->Object();
        // One sequence per star, unlike the shared one above, so the stars pulse at the same time;
        // 0.15 + 0.3 + 0.15 gives the 0.6 seconds waited below.
        engine::Sequence pulse = engine::Sequence::Create();
        pulse.Append(tw::Scale(star, 0.9f, 0.15f));
        pulse.Append(tw::Scale(star, 1.1f, 0.3f));
        pulse.Append(tw::Scale(star, 1, 0.15f));
        pulse.SetRealTime();
        allTween.push_back(pulse);
    }
    co_await engine::WaitRealSeconds(0.6f);

    for (auto& image : starImages) {
        if (!image) continue;
        engine::Tween fade = tw::Fade(image.Get(), 0, 0.2f);
        fade.SetRealTime();
        allTween.push_back(fade);
    }
    co_await engine::WaitRealSeconds(0.2f);

    for (size_t i = 0; i < starImages.size(); ++i) {
        engine::Image* image = starImages[i].Get();
        if (!image) continue;
        // The fade left the image's alpha at 0. A later pick only switches the object on, so
        // without the colour restored here the chosen stars would stay invisible.
        image->SetColor(litColors_[i]);
        image->Object()->SetActive(false);
    }
    if (engine::Button* b = cancelBtn.Get()) b->SetInteractable(true);
    // The star group takes input from here on, after the last tween has had its time, so a pick
    // does not compete with the introduction over the same images.
    if (engine::CanvasGroup* group = starsCanvasGroup.Get()) group->SetInteractable(true);
}

void RateDialog::OnStar(int index) {
    starCount = index + 1;
    UpdateStarState();
}

// Lights the stars below the count and puts out the rest: a tap on index 2 gives starCount 3, so
// images 0 to 2 show and 3 and 4 hide. With fewer than kStars the dialog stays open, and a lower
// pick can follow a higher one.
void RateDialog::UpdateStarState() {
    for (size_t i = 0; i < starImages.size(); ++i)
        if (engine::Image* image = starImages[i].Get())
            image->Object()->SetActive(static_cast<int>(i) < starCount);
    if (starCount < kStars) {
        if (LocalizerText* caption = cancelText.Get()) caption->SetKey(kConfirmKey);
        if (engine::Image* divider = divideImage.Get()) divider->Object()->SetActive(true);
        if (engine::Button* b = feedBackBtn.Get()) b->Object()->SetActive(true);
        return;
    }
    // Loved: the dialog never comes again, even if the game is killed before the next save.
    DataMgr& data = DataMgr::Instance();
    data.NeedModeShow = false;
    data.NeedSpecialShow = false;
    data.SaveData();
    // Started before the close so that the review has its success action and rule before the
    // dialog begins to go.
    OpenReview();
    CloseDialog();
}

void RateDialog::OpenReview() {
    ReviewService::Start(onReviewSuccess, succeedInOtherWay);
}

void RateDialog::CloseDialog() {
    onDialogClose();
    HideMe();
}

void RateDialog::OnCancel() {
    onCancelClick();
    CloseDialog();
}

// Goes straight to HideMe, so the caller's close action does not run on this path, unlike on
// cancel or a full star count.
void RateDialog::OnFeedback() {
    onFeedbackClick();
    HideMe();
    SupportMail::Send("");
}
