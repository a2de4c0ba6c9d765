#include "game/menus/ModeSelectPanel.h"

#include "engine/core/Log.h"
#include "game/menus/GameStarts.h"

using equalitys::Mode;

std::optional<Mode> ModeSelectPanel::ModeOf(const std::string& btnName) {
    if (btnName == "SimpleBtn") return Mode::Simple;
    if (btnName == "OrdinaryBtn") return Mode::Ordinary;
    if (btnName == "DifficultBtn") return Mode::Difficult;
    if (btnName == "ExpertBtn") return Mode::Expert;
    return std::nullopt;
}

void ModeSelectPanel::OnBtnClick(const std::string& btnName) {
    if (HidePending()) return;
    if (std::optional<Mode> mode = ModeOf(btnName)) {
        GameStarts::Instance().ModeSelect(*mode);
    } else {
        // Only a difficulty starts a board: anything else would drop the
        // saved board and open an empty screen.
        engine::LogInfo("ModeSelectPanel: " + btnName + " starts nothing");
    }
}
