#pragma once
// The restart question over a board, on the top layer: "Yes" starts the
// board again once the restart interstitial (if one shows) has closed; every
// other button only closes it. The wait runs on the long-lived routine
// host, so the restart happens though the question is gone by then.

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Routine.h"
#include "game/play/BoardDialog.h"

class RePlayPopPanel : public BoardDialog {
public:
    RePlayPopPanel();

    void ShowMe() override;
    void OnBtnClick(const std::string& btnName) override;

    // Asks for the restart interstitial, waits for it to close, then
    // restarts the open board.
    static engine::Routine RestartAfterAd();
};
