#pragma once
// Every way the home screen and its sheets start a board: the daily card,
// the next Relax and Master level, a new Endless run (from the home screen,
// or replacing a saved run), the saved Endless run, and a difficulty of the
// mode sheet. A start that names a placement first waits for its
// interstitial: the request's answer (an advertisement is on screen) and
// its close are kept apart, and the start goes on once nothing shows or the
// advertisement has closed. Then it opens "GameUI" and builds or restores
// the board.
//
// The starts run on the long-lived routine host, not on the panel that was
// tapped: a sheet or popup may be gone (back key, a tap on its mask) before
// the advertisement closes, and the start still runs to its end. Nothing of
// a panel is captured; a sheet that is to hide is looked up by its name.
// One start runs at a time: a second tap while one waits is refused.
//
// A start without a recipe (an empty pool and table) opens no board: it is
// logged and the home screen stays.
//
//   GameStarts::Instance().Relax();

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "game/base/SingletonBase.h"
#include "game/board/model/Equalitys.h"
#include "game/data/GameData.h"
#include "game/services/FirebaseUtils.h"

class BasePanel;

class GameStarts : public SingletonBase<GameStarts> {
public:
    using AdSpcae = FirebaseUtils::AdSpcae;

    // The daily board of today (placement `daily_start`): its saved board, or
    // a Simple recipe counted as a daily game.
    void Daily();
    // The Relax board: the saved one (`relax_keepon`) or the next level (`relax_start`).
    void Relax();
    // The Master board: the saved one (`expert_keepon`) or the next level (`expert_start`).
    void Master();
    // A new Endless run from the home screen, at once and without an
    // interstitial; the Endless rules follow when they are still due.
    void NewEndless();
    // The saved Endless run (`endless_keepon`): its board, or the next stage
    // when its stage was won before it was left. The Endless sheet hides.
    void ContinueEndless();
    // A new Endless run that replaces the saved one (the replacement popup
    // has already waited for its interstitial).
    void ReplaceEndless();
    // A board of a difficulty from the mode sheet (`relax_start`); the result
    // screens above the home screen and the sheet hide first.
    void ModeSelect(equalitys::Mode mode);

    // Waits for the interstitial of `where`, then runs `then` in order (the
    // Endless replacement question's confirmation). Refused while a start runs.
    void AfterInterstitial(AdSpcae where, std::vector<std::function<void()>> then);

    // A start is waiting for its interstitial or building its board.
    bool Busy() const { return *busy_; }

    // The stage a saved Endless run goes on with: the next one when its
    // stage was already won, and never below 1.
    static int EndlessNextStage(int endLessIdx, bool alreadyWin);

    // Restores a saved board; false when it could not be restored (the start
    // then builds the same level afresh). Empty, the board manager's own
    // restore (DeskMgr::GenerateTable) does it; tests set it to see what was asked.
    std::function<bool(const Save::GameData&, equalitys::GameMode)> RestoreBoard;

private:
    friend class SingletonBase<GameStarts>;
    GameStarts();

    // False (logged) while another start runs.
    bool Admit(const char* what) const;

    std::shared_ptr<bool> busy_ = std::make_shared<bool>(false);
};
