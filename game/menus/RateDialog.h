#pragma once
// The rating dialog, shown on the middle layer after a result when the
// player record's trigger (`DataMgr::DialogShow`) is set. Its stars pop in,
// pulse and fade, and then the player picks one to five stars: five clear
// both show flags for good, start the store's review and close the dialog;
// fewer turn "Not Now" into "Confirm" and offer a feedback e-mail. Every
// way out clears the trigger.
//
//   UIManager::Instance().ShowPanel("RateDialog", UIManager::UIM_layer::Mid);

#include <vector>

#include "engine/core/RoutineRunner.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/base/Callback.h"
#include "game/framework/BasePanel.h"

class EmotionAnime;
class LocalizerText;

class RateDialog : public BasePanel {
public:
    // The panel's name, its template under UI/ and its class.
    static constexpr const char* kName = "RateDialog";
    // The stars of the dialog; all of them mean the player loves the game.
    static constexpr int kStars = 5;
    // The keys of the cancel button's caption before and after a pick of fewer stars.
    static constexpr const char* kNotNowKey = "NotNow";
    static constexpr const char* kConfirmKey = "Confirm";

    // Template-set parts.
    engine::Weak<engine::Button> cancelBtn;
    engine::Weak<LocalizerText> cancelText;
    engine::Weak<engine::Button> feedBackBtn;
    engine::Weak<engine::Image> divideImage;
    std::vector<engine::Weak<engine::Button>> starBtns;
    std::vector<engine::Weak<engine::Image>> starImages;  // the lit stars
    engine::Weak<engine::CanvasGroup> starsCanvasGroup;
    engine::Weak<engine::SceneObject> backGround;
    engine::Weak<EmotionAnime> emotionAnime;

    // Stars chosen, 0 until the player picks.
    int starCount = 0;
    // The caller's actions, each run before the dialog's own step.
    Callback<> onCancelClick, onFeedbackClick, onDialogClose, onReviewSuccess;
    // Whether the store page, opened when the review cannot be, counts as a review.
    bool succeedInOtherWay = false;
    // The star introduction's tweens, for stopping them.
    std::vector<engine::Tween> allTween;

    // Fades in while the body grows from 0.7 with a slight overshoot.
    void ShowMe() override;
    // Clears the trigger, fades out while the body shrinks, then goes.
    void HideMe() override;
    // Repaints from the player's stored theme; the argument is not used.
    void UpdateTheme(bool v) override;

    // Sets the caller's actions and the fallback rule at once.
    void SetCallback(Callback<> cancel, Callback<> feedback, Callback<> close,
                     Callback<> reviewSuccess, bool otherWayCounts);
    // Starts the store's review flow with copies of the success action and the rule.
    void OpenReview();
    // The close action: the caller's, then the dialog hides.
    void CloseDialog();
    // Lights the chosen stars and acts on the choice.
    void UpdateStarState();

    // The cancel button: the caller's cancel action, then the close action.
    void OnCancel();
    // The feedback button: the caller's action, the dialog hides, the e-mail opens.
    void OnFeedback();
    // Star button `index` (from 0) gives index + 1 stars.
    void OnStar(int index);

    // Whether the star introduction is still running.
    bool IntroRunning() const;

    // Template fields: the parts above, by path ("starBtns" and "starImages" as lists).
    void ReadFields(const engine::TemplateFields& f) override;

protected:
    void OnCreate() override;
    // Wires the buttons, resets the choice, starts the introduction and the face.
    void OnStart() override;
    // Stops the introduction and the face.
    void OnDisable() override;

private:
    engine::Routine StarIntro();

    engine::RoutineHandle starSeq_;
    // Each lit star's colour as the template gives it, which the
    // introduction returns it to.
    std::vector<engine::Color> litColors_;
};
