/*
 * Offers the choice between the saved Endless run and a new one, and leaves both starts to
 * GameStarts. Continuing goes there at once, while a new run first passes through a confirmation
 * that carries the follow-up actions.
 */
#include "game/menus/EndlessNewGamePanel.h"

#include "engine/core/TemplateFields.h"
#include "game/data/DataMgr.h"
#include "game/framework/UIManager.h"
#include "game/i18n/LocalizerText.h"
#include "game/menus/ArchiveMissingPopPanel.h"
#include "game/menus/GameStarts.h"

void EndlessNewGamePanel::ReadFields(const engine::TemplateFields& f) {
    BottomSheetPanel::ReadFields(f);
    if (f.Has("StageNum")) StageNum = f.Component<LocalizerText>("StageNum");
}

void EndlessNewGamePanel::ShowMe() {
    BottomSheetPanel::ShowMe();
    SetContinueKey();
}

void EndlessNewGamePanel::SetContinueKey() {
    const DataMgr& data = DataMgr::Instance();
    // With the index at 4, a won stage shows 5 and an unfinished one 4; an index of 0 shows 1.
    // Without a saved run the stage counts as not won.
    const bool won = data.EndlessGameData && data.EndlessGameData->AlreadyWin;
    if (LocalizerText* stage = StageNum.Get())
        stage->SetKey("Level{0}", GameStarts::EndlessNextStage(data.EndLessIdx, won));
}

void EndlessNewGamePanel::Play() {
    GameStarts::Instance().ReplaceEndless();
}

void EndlessNewGamePanel::OnBtnClick(const std::string& btnName) {
    // Buttons do nothing once the sheet is on its way out.
    if (HidePending()) return;
    if (btnName == "Continue") {
        GameStarts::Instance().ContinueEndless();
    } else if (btnName == "Play") {
        UIManager::Instance().ShowPanel<ArchiveMissingPopPanel>(
            "ArchiveMissingPopPanel", UIManager::UIM_layer::Top, [](ArchiveMissingPopPanel* ask) {
                if (!ask) return;
                // Play is static, so this action holds no pointer to the sheet.
                ask->Next.push_back(&EndlessNewGamePanel::Play);
                // By name: the sheet may be gone by the time the run starts.
                ask->Next.push_back([] {
                    if (BasePanel* sheet = UIManager::Instance().GetPanel("EndlessNewGamePanel");
                        sheet && !sheet->HidePending())
                        sheet->HideMe();
                });
            });
    }
}
