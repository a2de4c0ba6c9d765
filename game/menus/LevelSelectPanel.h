#pragma once
// A paged grid of level cells, one per level recipe, with previous and next
// page buttons and the player's total of stars. No game flow opens it; it is
// kept whole so a flow can (by name, on the bottom layer). The page shown is
// saved as "Page" in "Normal.json" when the panel hides and is where the next
// show starts.
//
// Pages are built as the player moves: the shown page and its neighbours
// first, then one more page ahead (or behind) at each move.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "game/data/model/ZTType.h"
#include "game/framework/BasePanel.h"

namespace engine {
class Button;
class PagedScrollSnap;
class Text;
}  // namespace engine
namespace levelDiamond {
class LevelDiamond;
}

// The recipes on one page of the grid.
struct Page {
    std::vector<ZTType> Types;
};

class LevelSelectPanel : public BasePanel {
public:
    // The key and file of the saved page.
    static constexpr std::string_view kPageKey = "Page";
    static constexpr std::string_view kPageFile = "Normal.json";

    engine::Weak<engine::Button> Pre, Next;
    engine::Weak<engine::SceneObject> TableRect;
    engine::Weak<engine::PagedScrollSnap> Scroll;
    std::vector<engine::Weak<engine::SceneObject>> Tables;
    engine::Weak<engine::Text> TotalStar;
    std::vector<::Page> Pages;
    std::vector<engine::Weak<levelDiamond::LevelDiamond>> AllLevelDiamond;
    engine::Weak<engine::SceneObject> ScrollRect;
    // Levels on a page when the pages come from a recipe table.
    int PageNum = 24;
    // The page shown; -1 until read from the save.
    int Page = -1;
    // The page's template and the cell's pool path.
    std::string pageTemplate = "UI/TablePanel";
    std::string cellPath = "Prefab/LevelDiamond";

    // What a tap on a level does once the page is saved (a board starts);
    // start-up fills it in.
    static inline std::function<void(const ZTType&)> StartLevel;

    // The saved page, or 0 when none is saved.
    static int SavedPage();
    // Copies a "Page" of the legacy save file into "Normal.json" while the
    // player's data moves from the legacy file (start-up connects it).
    static void ConnectToPlayerRecord();

    // Reads the page to start at (once).
    void GenerateTable();
    // Saves `Page` under "Page".
    void SaveCurrent();
    // One page forward / back, building the page beyond when needed.
    void CheckNext();
    void CheckPre();
    // Repaints every cell from its recipe.
    void UpdateAll();
    void GeneratePage() {}
    // A level cell was tapped.
    void OnLevelTapped(const ZTType& type);

    void ShowMe() override;
    void HideMe() override;
    void OnBtnClick(const std::string& btnName) override;

    // "Pre", "Next" (buttons), "TableRect", "ScrollRect" (objects), "Scroll"
    // (the pager), "TotalStar" (a text), "pagesFrom" (a recipe table cut into
    // pages of "PageNum"), "pageTemplate", "cellPath".
    void ReadFields(const engine::TemplateFields& f) override;

protected:
    void OnStart() override;

private:
    // Fills a page object with the cells of page `index`.
    void FillPage(engine::SceneObject* table, int index);
    // A new page object from the page template.
    engine::SceneObject* MakeTable();
    int LastPage() const { return static_cast<int>(Pages.size()) - 1; }
    void ClampPage();

    bool built_ = false;
};
