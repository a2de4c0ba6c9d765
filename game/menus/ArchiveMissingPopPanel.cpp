/*
 * Asks for confirmation on a card and closes it on the first answer; only the confirming button
 * passes the queued callbacks on to GameStarts.
 */
#include "game/menus/ArchiveMissingPopPanel.h"

#include "engine/core/TemplateFields.h"
#include "game/data/DataMgr.h"
#include "game/menus/GameStarts.h"
#include "game/menus/HomePopups.h"

void ArchiveMissingPopPanel::ReadFields(const engine::TemplateFields& f) {
    BasePanel::ReadFields(f);
    if (f.Has("BackGrund")) BackGrund = f.Object("BackGrund");
}

void ArchiveMissingPopPanel::ShowMe() {
    BasePanel::ShowMe();
    ListenTheme();
    // Cleared on showing, not on answering, so closing the question without confirming does not
    // leave the flag set.
    DataMgr::Instance().IsNeedArchiveMissing = false;
    AddUiAnimation(menus::CardGrowIn(BackGrund.Get()), false);
}

void ArchiveMissingPopPanel::HideMe() {
    if (HidePending()) return;
    BasePanel::HideMe();
    UnlistenTheme();
    AddUiAnimation(menus::FadeOutAndClose(cG.Get(), "ArchiveMissingPopPanel"), false);
}

void ArchiveMissingPopPanel::UpdateTheme(bool) {
    ApplyTheme(DataMgr::Instance().isBlackTheme);
}

void ArchiveMissingPopPanel::OnBtnClick(const std::string& btnName) {
    if (HidePending()) return;
    HideMe();
    if (btnName != "ConfirmBtn") return;
    GameStarts::Instance().AfterInterstitial(FirebaseUtils::AdSpcae::endless_start,
                                             std::move(Next));
    // A moved-from vector is valid but its content is unspecified, so it is emptied explicitly.
    Next.clear();
}
