/*
 * Shows the level recipes as a row of swipeable pages, built only around the page in view. Recipes
 * are split into Pages when the template is read; the first showing builds the saved page and its
 * neighbours, and moving to the edge of the built pages adds one more table on that side. Page is
 * the index into Pages, while the scroll counts only the tables built, so the two numbers can
 * differ. The page is saved on a level tap and on hiding.
 */
#include "game/menus/LevelSelectPanel.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/TemplateFields.h"
#include "engine/save/SaveFiles.h"
#include "engine/ui/Button.h"
#include "engine/ui/PagedScrollSnap.h"
#include "engine/ui/Text.h"
#include "game/base/ObjectPool.h"
#include "game/data/DataMgr.h"
#include "game/data/RecipePools.h"
#include "game/framework/UIManager.h"
#include "game/menus/LevelDiamond.h"
#include "game/menus/MenuLinks.h"
#include "game/menus/PopupMotion.h"

using engine::SaveFiles;

void LevelSelectPanel::ReadFields(const engine::TemplateFields& f) {
    BasePanel::ReadFields(f);
    if (f.Has("Pre")) Pre = f.Component<engine::Button>("Pre");
    if (f.Has("Next")) Next = f.Component<engine::Button>("Next");
    if (f.Has("TableRect")) TableRect = f.Object("TableRect");
    if (f.Has("ScrollRect")) ScrollRect = f.Object("ScrollRect");
    if (f.Has("Scroll")) Scroll = f.Component<engine::PagedScrollSnap>("Scroll");
    if (f.Has("TotalStar")) TotalStar = f.Component<engine::Text>("TotalStar");
    f.Read("PageNum", PageNum);
    f.Read("pageTemplate", pageTemplate);
    f.Read("cellPath", cellPath);
    std::string from;
    if (f.Read("pagesFrom", from)) {
        std::vector<ZTType> types = RecipePools::Instance().ReadTyep(from);
        // At least 1, or the loop below would never advance. With 50 recipes and PageNum 20, the
        // pages hold 20, 20 and 10.
        int per = std::max(1, PageNum);
        Pages.clear();
        for (size_t i = 0; i < types.size(); i += per)
            Pages.push_back({std::vector<ZTType>(types.begin() + i,
                                                 types.begin() + std::min(types.size(), i + per))});
    }
}

int LevelSelectPanel::SavedPage() {
    return SaveFiles::Load<int>(kPageKey, kPageFile, 0);
}

// The address of a static serves as the connection's owner, so the move needs no panel. A new
// record has nothing to move, and a page already in the split file wins over the legacy one.
void LevelSelectPanel::ConnectToPlayerRecord() {
    static const char owner = 0;
    DataMgr::Instance().SaveFilesLoading.Connect(&owner, [](bool isNew) {
        // The legacy file is read, never written: its page moves to the split file.
        if (isNew || SaveFiles::KeyExists(kPageKey, kPageFile)) return;
        if (auto page = SaveFiles::LoadJson(kPageKey, DataMgr::kLegacyFile))
            SaveFiles::SaveJson(kPageKey, *page, kPageFile);
    });
}

void LevelSelectPanel::OnStart() {
    // The buttons only move the scroll; Page changes in the onBefore handlers below. Changing it
    // here as well would count a tap twice.
    if (engine::Button* pre = Pre.Get())
        pre->onClick().AddListener(this, [this] {
            if (engine::PagedScrollSnap* s = Scroll.Get()) s->PreviousPanel();
        });
    if (engine::Button* next = Next.Get())
        next->onClick().AddListener(this, [this] {
            if (engine::PagedScrollSnap* s = Scroll.Get()) s->NextPanel();
        });
    // A swipe moves the page as the buttons do.
    if (engine::PagedScrollSnap* s = Scroll.Get()) {
        s->onBeforeNext().AddListener(this, [this] { CheckNext(); });
        s->onBeforePrevious().AddListener(this, [this] { CheckPre(); });
    }
}

void LevelSelectPanel::ClampPage() {
    // The inner max keeps the upper bound from falling below 0, which std::clamp does not allow.
    int clamped = std::clamp(Page, 0, std::max(0, LastPage()));
    if (clamped != Page)
        engine::LogWarning("LevelSelectPanel: page " + std::to_string(Page) + " held to " +
                           std::to_string(clamped));
    Page = clamped;
}

void LevelSelectPanel::GenerateTable() {
    // A Page of -1 means none has been picked yet; clamping follows because a saved page may lie
    // past the end of the list.
    if (Page == -1) Page = SavedPage();
    ClampPage();
    engine::PagedScrollSnap* scroll = Scroll.Get();
    if (built_ || !scroll || Pages.empty()) return;
    built_ = true;
    // With pages 0 to 9, page 5 builds 4, 5, 6 and jumps to panel 1; page 0 builds 0, 1 and jumps
    // to panel 0.
    int first = std::max(0, Page - 1);
    int last = std::min(LastPage(), Page + 1);
    for (int i = first; i <= last; ++i) {
        engine::SceneObject* table = MakeTable();
        if (!table) return;
        scroll->AddToBack(table);
        FillPage(table, i);
    }
    scroll->JumpToPanel(Page - first);
}

engine::SceneObject* LevelSelectPanel::MakeTable() {
    engine::SceneObject* table = engine::Resources::Instantiate(pageTemplate);
    if (!table) engine::LogWarning("LevelSelectPanel: no page template " + pageTemplate);
    if (table) Tables.emplace_back(table);
    return table;
}

void LevelSelectPanel::FillPage(engine::SceneObject* table, int index) {
    if (!table || index < 0 || index > LastPage()) return;
    for (const ZTType& type : Pages[index].Types) {
        ObjectPool::Instance().GetObj(
            cellPath,
            [this, type](engine::SceneObject* cell) {
                auto* diamond = cell ? cell->GetComponent<levelDiamond::LevelDiamond>() : nullptr;
                if (!diamond) return;
                if (auto* button = cell->GetComponent<engine::Button>()) {
                    // Cells come from a pool, so a handler from an earlier use is dropped before
                    // the new one is added. The tap reads the recipe the cell holds at that
                    // moment.
                    button->onClick().RemoveAllListeners();
                    button->onClick().AddListener(
                        this, [this, diamond] { OnLevelTapped(diamond->ZTType); });
                }
                diamond->Show(type);
                AllLevelDiamond.emplace_back(diamond);
            },
            table, false);
    }
}

void LevelSelectPanel::CheckNext() {
    engine::PagedScrollSnap* scroll = Scroll.Get();
    // Runs before the move, so Page is still the page being left. On page 5 with 4, 5, 6 built,
    // the target is the last panel, so page 7 is added; on the last page but one there is nothing
    // left to add.
    if (scroll && Page < LastPage() - 1 &&
        scroll->CenteredPanel() + 1 >= scroll->PanelCount() - 1) {
        if (engine::SceneObject* table = MakeTable()) {
            scroll->AddToBack(table);
            engine::LogInfo("LevelSelectPanel: " + std::to_string(scroll->PanelCount()) + " pages");
            FillPage(table, Page + 2);
        }
    }
    Page = std::min(Page + 1, std::max(0, LastPage()));
}

void LevelSelectPanel::CheckPre() {
    engine::PagedScrollSnap* scroll = Scroll.Get();
    // The mirror of CheckNext: on page 5 with 4, 5, 6 built, page 3 goes in front. From page 1 the
    // target is page 0, which has nothing before it.
    if (scroll && Page > 1 && scroll->CenteredPanel() - 1 <= 0) {
        if (engine::SceneObject* table = MakeTable()) {
            table->rect().SetLocalScale({1, 1, 1});
            scroll->AddToFront(table);
            engine::LogInfo("LevelSelectPanel: " + std::to_string(scroll->PanelCount()) + " pages");
            FillPage(table, Page - 2);
        }
    }
    Page = std::max(Page - 1, 0);
}

void LevelSelectPanel::UpdateAll() {
    for (auto& cell : AllLevelDiamond)
        if (levelDiamond::LevelDiamond* d = cell.Get()) {
            d->SetLock();
            d->SetStars();
        }
}

void LevelSelectPanel::SaveCurrent() {
    // The lower bound keeps the "none picked" value -1 out of the save.
    SaveFiles::Save(kPageKey, std::max(Page, 0), kPageFile);
}

void LevelSelectPanel::OnLevelTapped(const ZTType& type) {
    SaveCurrent();
    if (StartLevel) StartLevel(type);
}

void LevelSelectPanel::ShowMe() {
    BasePanel::ShowMe();
    GenerateTable();
    if (engine::Text* total = TotalStar.Get())
        total->SetText(std::to_string(DataMgr::Instance().StarCount()));
    DataMgr::Instance().StarCountChanged.Connect(this, [this](int stars) {
        if (engine::Text* total = TotalStar.Get()) total->SetText(std::to_string(stars));
    });
    AddUiAnimation(menus::PanelFade(cG.Get(), 0.3f, 1, 0.2f), false);
}

void LevelSelectPanel::HideMe() {
    // Keeps the save, the tab request and the fade from running again while the panel is already
    // hiding.
    if (HidePending()) return;
    BasePanel::HideMe();
    SaveCurrent();
    if (UIManager::Instance().IsOpen("DeskTopUI")) MenuLinks::Instance().HomeTabWanted.Raise();
    AddUiAnimation(menus::PanelFade(cG.Get(), 1, 0, 0.3f,
                                    [] { UIManager::Instance().HidePanel("LevelSelectPanel"); }),
                   false);
}

void LevelSelectPanel::OnBtnClick(const std::string& btnName) {
    if (btnName == "ExitBtn") HideMe();
}
