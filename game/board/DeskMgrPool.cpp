// The board manager's pool: building it over frames, its grid for the
// screen's shape, the re-layout after a resize, and the sort.
#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/board/DeskMgr.h"
#include "game/board/DiamondComparer.h"
#include "game/board/GameInfoMgr.h"
#include "game/board/InteractionMgr.h"
#include "game/board/model/PoolSlots.h"
#include "game/framework/UIManager.h"
#include "game/services/AdCtrl.h"
#include "game/services/FirebaseUtils.h"

using equalitys::GameMode;

// Starts the pool of a board the play model already holds. It gathers and paints the blanks, sizes
// the grid, then hands the blanks to PoolSequence, which makes the tiles over several frames.
// BlandCount has to be set before the grid is sized, because the column and cell computation reads
// it.
void DeskMgr::TestDedu() {
    if (!play_) return;
    std::vector<Diamond*> blanks;
    for (int cell : play_->Blanks())
        if (Diamond* d = DiamondById(cell)) blanks.push_back(d);
    BlandCount = static_cast<int>(blanks.size());
    for (Diamond* blank : blanks) blank->background(play_->Color(blank->id));
    if (!Object()->activeSelf()) Object()->SetActive(true);
    // A board without blanks has no pool to lay out; the sequence still runs.
    GeneratePlayAreLayoutGroup();
    GenerateResultDiamondPos(std::move(blanks));
}

// Makes the view of one model tile and tells whether it received the id the model expects. The
// model and the screen find each other by id alone, so a shifted id would make a move act on
// another tile.
bool DeskMgr::MakePoolTile(int tileId, bool newBoard) {
    // The margin comes from the last grid computation, so the grid has to be sized before tiles
    // are made. A margin of 10 pushes each side of the click area out by 10.
    const float margin = Diamond::ClickAreOutSize;
    GenerateSingleDiamond([&](Diamond* tile) {
        if (newBoard) tile->Object()->rect().SetLocalScale({0, 0, 1});
        tile->DiamondGroup = Diamonds::Group::Digital;
        tile->Init(std::to_string(play_->TileNumber(tileId)));
        tile->Object()->SetTag("Player");
        if (margin > 0 && tile->ClickAre) {
            tile->ClickAre->Object()->rect().SetOffsetMin({-margin, -margin});
            tile->ClickAre->Object()->rect().SetOffsetMax({margin, margin});
        }
        DigitalAreList.push_back(tile);
        if (newBoard && tile->Shader) tile->Shader->Object()->SetActive(true);
    });
    // Works only because the callback has filled the list by now; a tile that was not made leaves
    // the list empty or ending in an older id.
    return !DigitalAreList.empty() && DigitalAreList.back()->id == tileId;
}

void DeskMgr::GenerateResultDiamondPos(std::vector<Diamond*> result) {
    // Only one build may run: a second one alongside would add its tiles to the same list and
    // break the id order.
    if (poolRoutine_) engine::StopRoutine(poolRoutine_);
    poolRoutine_ = engine::StartRoutine(this, PoolSequence(std::move(result)));
}

// Builds the pool in stages: make hidden tiles, let the grid place them, record those places as
// homes, bind the input, then grow the tiles once the screen is visible. Input and homes are
// therefore ready before the player sees a tile.
engine::Routine DeskMgr::PoolSequence(std::vector<Diamond*> blanks) {
    // At once: one tile per blank, unseen (scale 0) while the grid places them.
    for (size_t i = 0; i < blanks.size(); ++i) {
        Diamond* blank = blanks[i];
        if (blank->text) blank->text->Object()->SetActive(false);
        blank->Object()->SetAsFirstSibling();
        // Tile ids follow the order of the blanks: if the first tile is 40, the third blank gets
        // 42. A mismatch ends the build before any home is set or any event bound.
        if (!MakePoolTile(play_->FirstTile() + static_cast<int>(i), true)) {
            engine::LogError("Board: the pool could not make the tile of blank " +
                             std::to_string(blank->id));
            co_return;
        }
    }
    co_await engine::NextFrame();
    // The grid arranges late in a frame; these homes must not wait for it.
    if (DigAre && DigAreGridLayout && DigAreGridLayout->enabled())
        engine::LayoutGroup::RebuildNow(DigAre);

    // The tiles stand where the grid put them: those are their homes.
    for (Diamond* blank : blanks)
        if (blank->text) blank->text->Object()->SetActive(true);
    std::vector<std::pair<Diamond*, engine::Vec2>> homes;
    for (Diamond* tile : DigitalAreList)
        homes.emplace_back(tile, tile->Object()->rect().localPosition().xy());
    // Puts the tiles in slot order before the model receives them; being stable, the sort keeps
    // tiles that compare equal in the order they were made.
    std::stable_sort(homes.begin(), homes.end(), Diamonds::DiamondComparer{});
    std::vector<Diamonds::PoolSlot> slots;
    for (const auto& [tile, home] : homes) slots.push_back({tile->id, {home.x, home.y}});
    play_->SetHomes(std::move(slots));
    InteractionMgr& input = InteractionMgr::Instance();
    for (Diamond* blank : blanks) {
        reback.push_back(blank);
        for (equalitys::Equality* eq : blank->belong) {
            auto at = std::find(eq->diamonds.begin(), eq->diamonds.end(), blank);
            // Stores the blank's place within each equation it belongs to, so the third cell is
            // stored as 2. A blank where two equations cross gets an entry in both.
            eq->WaitForAddDiamonds.emplace(blank, static_cast<int>(at - eq->diamonds.begin()));
        }
        blank->Init("");
        // Bound only now that every map knows the blank.
        input.SetDiamondClickEvent(blank);
    }
    for (Diamond* tile : DigitalAreList) input.SetDiamondEvent(tile);
    // From here the tiles move by themselves; an enabled grid would pull them back into its cells
    // at the next layout pass.
    if (DigAreGridLayout) DigAreGridLayout->SetEnabled(false);
    // Must come before the waiting resize is run below, or ScreenSizeUpdate would only put it off
    // again.
    IsCreate = false;
    // Derived from the pool's cell width, so it can be set only after the grid has its final cell
    // size.
    input.CloseDistance = ConvertPixelToWorld(PoolCellWidth(), PlayAreDiamondSize);
    SyncFromModel();
    Sort();
    if (relayoutWaiting_) ScreenSizeUpdate({});
    co_await engine::WaitUntil([] {
        // The tiles grow in view: once the screen has faded in far enough.
        BasePanel* panel = UIManager::Exists() ? UIManager::Instance().GetPanel("GameUI") : nullptr;
        engine::CanvasGroup* group = panel ? panel->cG.Get() : nullptr;
        // A missing screen or group counts as visible, so the tiles can't wait forever at scale 0.
        return !group || group->alpha() >= 0.2f;
    });

    for (Diamond* tile : DigitalAreList) engine::tween::Scale(tile->Object(), 1, 0.5f);
    if (GameMode != GameMode::Novice)
        if (AdCtrl* ads = AdCtrl::TryGet()) ads->SetBanner(true);
}

// The model orders the pool, then the tiles glide to the homes that result. Tiles outside the pool
// are left where they are. Callers run this after each change of the pool, which is why the check
// for a half-solved board sits here too.
void DeskMgr::Sort() {
    if (!play_) return;
    play_->Sort();
    SyncFromModel();
    for (const auto& [tile, home] : DigAreDiamondStartPos) {
        if (!play_->InPool(tile->id)) continue;
        const engine::Vec3 at = tile->Object()->rect().localPosition();
        // A tile within 0.01 of its home stays put. One still moving is sent again even if it is
        // passing that point, since its old move may end elsewhere.
        if ((at.xy() - home).Length() > 0.01f || tile->IsMoving())
            tile->MoveLocal({home.x, home.y, 0}, 0.3f);
    }

    GameInfoMgr& info = GameInfoMgr::Instance();
    // The half-way mark is handled once per board, recognised by its type id. Without that check
    // every later sort would report it again.
    if (!boardmodel::PuzzleHalfReached(play_->PoolCount(), static_cast<int>(reback.size())) ||
        GameMode == GameMode::Novice || info.LastPuzzleHalf.id == type.id)
        return;
    const DataMgr& data = DataMgr::Instance();
    // Indices 0 to 49 are reported, as levels 1 to 50; the Master check below has the same bounds.
    if (GameMode == GameMode::Relax && data.RelaxIdx < 50)
        FirebaseUtils::PuzzleHalf(data.RelaxIdx + 1, GameMode, mode);
    if (GameMode == GameMode::Master && data.ExpertIdx < 50)
        FirebaseUtils::PuzzleHalf(data.ExpertIdx + 1, GameMode, mode);
    // Set for the modes that report nothing as well, so they too pass this point only once per
    // board.
    info.LastPuzzleHalf = type;
}

// Computes columns, cell size and spacing from the number of blanks and the pool's present size,
// so any change to that size has to be made before the call. When no layout results, the former
// grid and poolLayout_ stay in force.
void DeskMgr::GeneratePlayAreLayoutGroup() {
    if (!DigAreGridLayout || !DigAre) return;
    if (GameMode == GameMode::Novice) {
        DigAreGridLayout->SetChildAlignment(engine::TextAnchor::UpperCenter);
        // The inner cast drops the fraction: a width scale of 1.03 gives 123.6, used as 123.
        DigAreGridLayout->SetPadding(
            {0, 0, static_cast<float>(static_cast<int>(120 * UIManager::GetWidthScale())), 0});
    }
    boardmodel::PoolGridInput in;
    in.blanks = BlandCount;
    in.aspectRatio = UIManager::AspectRatio();
    const engine::Vec2 area = DigAre->rect().size();
    in.areaWidth = area.x;
    in.areaHeight = area.y;
    in.canvasHeight = CanvasSize().y;
    in.previousColumns = DigAreGridLayout->constraintCount();
    const boardmodel::PoolGridLayout layout = boardmodel::ComputePoolGrid(in);
    if (!layout.laidOut) return;
    // Kept for RecomputeHomes, which works out the slots from it; it has to match what the grid is
    // given below.
    poolLayout_ = layout;
    DigAreGridLayout->SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount);
    DigAreGridLayout->SetConstraintCount(layout.columns);
    DigAreGridLayout->SetCellSize({layout.cellSize, layout.cellSize});
    DigAreGridLayout->SetSpacing({layout.spacingX, layout.spacingY});
    // One margin shared by all diamonds; tiles already made keep theirs, as it is applied in
    // MakePoolTile.
    Diamond::ClickAreOutSize = boardmodel::NextClickAreOutSize(Diamond::ClickAreOutSize, layout);
}

float DeskMgr::PoolCellWidth() const {
    return DigAreGridLayout ? DigAreGridLayout->cellSize().x : 100;
}

void DeskMgr::ScreenSizeUpdate(engine::Vec2) {
    if (!play_) return;
    // A resize during a build waits for the pool to stand, or the grid
    // would be switched off before it has placed the tiles.
    if (IsCreate) {
        relayoutWaiting_ = true;
        return;
    }
    relayoutWaiting_ = false;
    // A further resize starts the re-layout over, so the homes are worked out from the latest
    // size.
    if (relayoutRoutine_) engine::StopRoutine(relayoutRoutine_);
    relayoutRoutine_ = engine::StartRoutine(this, RelayoutSequence());
}

// Switches the grid on just long enough to take the new size. The frame before the computation
// lets the resized areas settle, and the rebuild places the tiles before the grid goes off again.
// The commit button is hidden meanwhile and then put back as it was.
engine::Routine DeskMgr::RelayoutSequence() {
    const bool commitShown = CommitBtn && CommitBtn->Object()->activeSelf();
    if (CommitBtn) CommitBtn->Object()->SetActive(false);
    if (DigAreGridLayout) DigAreGridLayout->SetEnabled(true);
    co_await engine::NextFrame();
    GeneratePlayAreLayoutGroup();
    co_await engine::NextFrame();
    if (DigAre) engine::LayoutGroup::RebuildNow(DigAre);
    if (CommitBtn) CommitBtn->Object()->SetActive(commitShown);
    if (DigAreGridLayout) DigAreGridLayout->SetEnabled(false);
    for (Diamond* tile : DigitalAreList)
        if (play_ && play_->InPool(tile->id)) tile->SetDoneShader(PoolCellWidth(), 10);
    RecomputeHomes();
}

// Calculates the homes instead of reading them off the tiles, as PoolSequence does. By now some
// tiles may lie on the board, outside the grid, and they still need a home to return to.
void DeskMgr::RecomputeHomes() {
    if (!play_ || !DigAre || !DigAreGridLayout) return;
    boardmodel::PoolArea area;
    const engine::Rect r = DigAre->rect().rect();
    area.width = r.width;
    area.height = r.height;
    const engine::Padding& pad = DigAreGridLayout->padding();
    area.padLeft = pad.left;
    area.padRight = pad.right;
    area.padTop = pad.top;
    area.padBottom = pad.bottom;
    const engine::Vec2 frac = engine::AnchorFractions(DigAreGridLayout->childAlignment());
    area.alignX = frac.x;
    // The vertical fraction is turned over for the slot computation: 1 becomes 0, and 0.5 stays.
    area.alignY = 1 - frac.y;
    const std::vector<Diamonds::PoolPos> centres = boardmodel::PoolSlotCentres(
        poolLayout_, static_cast<int>(DigAreDiamondStartPos.size()), area);
    // Homes are replaced all together or not at all; with a different count, some tile would be
    // left without one.
    if (centres.size() != DigAreDiamondStartPos.size()) return;
    const engine::Vec2 mid = r.Center();
    std::vector<Diamonds::PoolSlot> homes;
    // Slot i goes to the tile already listed at i, so a resize keeps the order. The centres count
    // from the middle of the area, and mid shifts them to the pool's own origin: with mid.x at
    // 300, a centre of -100 becomes 200.
    for (size_t i = 0; i < centres.size(); ++i)
        homes.push_back(
            {DigAreDiamondStartPos[i].first->id, {centres[i].x + mid.x, centres[i].y + mid.y}});
    play_->SetHomes(std::move(homes));
    Sort();
}

void DeskMgr::UpdateRegionalOperations() {
    if (!DigAre || !PlayAre || !Table) return;
    if (!boardmodel::NeedsPoolFloor(UIManager::AspectRatio(), BlandCount, DigAre->rect().size().y))
        return;
    const float tableHeight = Table->rect().size().y;
    engine::RectTransform& pool = DigAre->rect();
    // Gives the pool a height of 280 when both areas stretch over the table: on a table of 1500
    // its top lies 1220 down, exactly where the board's lower edge is set.
    pool.SetOffsetMax({pool.offsetMax().x, -(tableHeight - 280)});
    engine::RectTransform& board = PlayAre->rect();
    board.SetOffsetMin({board.offsetMin().x, 280});
}

void DeskMgr::UpdateAdapative() {
    if (!Table || !PlayAre || !DigAre) return;
    const engine::Vec2 screen = engine::Engine::Get().MainCamera().ScreenSize();
    // Written as a negated test so that a size that is not a number is refused too; a zero would
    // spoil the division below.
    if (!(screen.x > 0 && screen.y > 0)) return;
    const float height = Table->rect().size().y;
    // The pool's share of the table shrinks as the screen gets wider: 0.33 at a ratio of 0.5625,
    // about 0.25 at 0.75. With a height of 1000 and a share of 0.33, the board starts at 350 and
    // the pool ends at 320; the gap is 30 for every share.
    const float b = 0.33f / ((screen.x / screen.y) / 0.5625f);
    engine::RectTransform& board = PlayAre->rect();
    board.SetOffsetMin({board.offsetMin().x, height * b + 20});
    engine::RectTransform& pool = DigAre->rect();
    pool.SetOffsetMax({pool.offsetMax().x, -10 - height * (1 - b)});
    // Comes after both edges are set, because it reads the pool's new size. Only tiles in the pool
    // then take the new cell size; those on the board keep theirs.
    GeneratePlayAreLayoutGroup();
    const float side = PoolCellWidth();
    for (Diamond* tile : DigitalAreList)
        if (play_ && play_->InPool(tile->id)) tile->Object()->rect().SetSizeDelta({side, side});
}

void DeskMgr::UpdateAdaptation() {
    if (!Table || !PlayAre || !DigAre) return;
    const float canvasHeight = CanvasSize().y;
    const float table = Table->rect().size().y;
    engine::RectTransform& board = PlayAre->rect();
    engine::RectTransform& pool = DigAre->rect();
    // The pivots are centred first, so that the sizes set below spread evenly to both sides.
    board.SetPivot({0.5f, 0.5f});
    pool.SetPivot({0.5f, 0.5f});
    // Exactly 2100 belongs to the middle case. Above it only the board's lower edge moves: a table
    // of 1800 puts it at 748.5.
    if (canvasHeight > 2100) {
        board.SetOffsetMin({board.offsetMin().x, table - 32.5f - 1019});
    } else if (canvasHeight >= 1920) {
        board.SetSize({board.size().x, 1017});
        pool.SetSize({pool.size().x, table - 1017 - 15});
    } else {
        // Below 1920 both areas scale with the table: at 1000 the board gets 655 and the pool 330.
        // As in the middle case, 15 units of the table's height are left over.
        board.SetSize({board.size().x, 0.665f * table - 10});
        pool.SetSize({pool.size().x, 0.335f * table - 5});
    }
}
