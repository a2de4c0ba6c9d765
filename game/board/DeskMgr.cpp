// The board manager: building a board from its recipe, the cells and
// equations on screen, clearing the board, and the model behind it.
#include "game/board/DeskMgr.h"

#include <algorithm>

#include "engine/core/AssetPaths.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TemplateFields.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/base/ObjectPool.h"
#include "game/board/GameInfoMgr.h"
#include "game/board/InteractionMgr.h"
#include "game/board/model/BoardFit.h"
#include "game/board/model/LayoutCheck.h"
#include "game/board/model/LevelPaths.h"
#include "game/board/model/OperatorSigns.h"
#include "game/daily/DailyMgr.h"
#include "game/data/RecipePools.h"
#include "game/data/ThemeMgr.h"
#include "game/framework/AudioManager.h"
#include "game/i18n/AppendLocalizerText.h"
#include "game/i18n/LocalizerText.h"
#include "game/services/FirebaseUtils.h"

using equalitys::GameMode;
using equalitys::Ope;

namespace {

// TakeDiamond asks the pool for an object by this template path, while ClearTable hands it back
// under the pool name below.
constexpr const char* kDiamondTemplate = "prefab/Diamond";
constexpr const char* kDiamondPool = "Diamond";

engine::Vec2 ToVec2(boardmodel::BoardPoint p) {
    return {p.x, p.y};
}

}  // namespace

// ---- Life ----

void DeskMgr::ReadFields(const engine::TemplateFields& f) {
    // Fields are looked up by string key, and each key repeats the member's own name, so renaming
    // one means renaming it in the screen's data too. Later code tests several of them for null
    // (Mask, Crop, CommitBtn, Leg) before using them.
    Table = f.Object("Table");
    PlayAre = f.Object("PlayAre");
    DigAre = f.Object("DigAre");
    DigAreGridLayout = f.Component<engine::GridLayoutGroup>("DigAreGridLayout");
    DragParent = f.Object("DragParent");
    Mask = f.Object("Mask");
    Crop = f.Object("Crop");
    DailyAre = f.Object("DailyAre");
    EndLessAre = f.Object("EndLessAre");
    ModeSelectAre = f.Object("ModeSelectAre");
    NoviceAre = f.Object("NoviceAre");
    NoviceHintAre = f.Object("NoviceHintAre");
    NoviceSecondLevel = f.Object("NoviceSecondLevel");
    Hearts = f.Object("Hearts");
    DoubleHearts = f.Components<engine::Image>("DoubleHearts");
    UndoBtn = f.Component<engine::Selectable>("UndoBtn");
    HintBtn = f.Component<engine::Selectable>("HintBtn");
    ReplayBtn = f.Component<engine::Selectable>("ReplayBtn");
    SortBtn = f.Component<engine::Selectable>("SortBtn");
    PauseTimeBtn = f.Component<engine::Selectable>("PauseTimeBtn");
    SettingBtn = f.Component<engine::Selectable>("SettingBtn");
    ThemeBtn = f.Component<engine::Selectable>("ThemeBtn");
    ExitBtn = f.Component<engine::Selectable>("ExitBtn");
    CoinBtn = f.Component<engine::Selectable>("CoinBtn");
    CommitBtn = f.Component<engine::Selectable>("CommitBtn");
    CommitCanvas = f.Component<engine::CanvasGroup>("CommitCanvas");
    localizerText = f.Component<LocalizerText>("localizerText");
    PlayAreLt = f.Component<LocalizerText>("PlayAreLt");
    DailyDataLt = f.Component<AppendLocalizerText>("DailyDataLt");
    ModeSelectLt = f.Component<LocalizerText>("ModeSelectLt");
    LevelLt = f.Component<LocalizerText>("LevelLt");
    TimeText = f.Component<engine::Text>("TimeText");
    Stage = f.Component<engine::Text>("Stage");
    Score = f.Component<engine::Text>("Score");
    HintCount = f.Component<engine::Text>("HintCount");
    SpecialLevel = f.Component<engine::Text>("SpecialLevel");
    Leg = f.Component<engine::Image>("Leg");
    Ad = f.Component<engine::Image>("Ad");
    CountBase = f.Component<engine::Image>("CountBase");
    CoinHint = f.Component<engine::Image>("CoinHint");
    CoinBase = f.Component<engine::Image>("CoinBase");
    particleSystem = f.Component<engine::ParticleSystem>("particleSystem");
    f.Read("CoinCount", CoinCount);
    f.Read("DownCount", DownCount);
}

// The palette is set before the theme signals are connected, so a colour set and a shape are in
// place before a board asks for them.
void DeskMgr::OnCreate() {
    SingletonMono<DeskMgr>::OnCreate();
    UpdatePalette();
    DataMgr::Instance().HintButtonChanged.Connect(
        this, [this](const HintButtonLook& look) { ShowHintButton(look); });
    // The theme popup's choices reach the open board at once.
    ThemeMgr& theme = ThemeMgr::Instance();
    // The index carried by the signal is ignored: UpdatePalette reads SquaresToggleIdx back from
    // ThemeMgr, so the new choice has to be stored there before the signal fires.
    theme.SquaresChanged.Connect(this, [this](int) { UpdatePalette(); });
    theme.DivTypeChanged.Connect(this, [this](int style) { ChangeDivType(style); });
    // The full save (pause, quit) keeps the board in play.
    DataMgr::Instance().BoardToSave.Connect(this, [this] { SaveData(); });
}

void DeskMgr::OnDestroy() {
    // The cells die with the screen; only what outlives it is told.
    if (InteractionMgr* input = InteractionMgr::TryGet()) input->ResetBoardInput();
}

void DeskMgr::OnUpdate() {
    RefreshTimeText();
}

// ---- Starting a board ----

bool DeskMgr::GeneTable(const ZTType& Type, equalitys::GameMode gameMode, bool Special) {
    // A special board takes its own path: it does not go through LoadLayout or BuildFrom, so the
    // shared state is set here before SpecialGenerateTable runs, and the result is true without a
    // check.
    if (Special) {
        type = Type;
        GameMode = gameMode;
        mode = equalitys::Mode::Simple;
        IsSpecial = true;
        if (gameMode == GameMode::EndLess) DataMgr::Instance().IsAddStatistics = true;
        SpecialGenerateTable(Type);
        return true;
    }
    // Loading comes before any member is changed, so a recipe that cannot be loaded leaves the
    // board in play and its mode as they were.
    std::optional<LoadedLayout> loaded = LoadLayout(Type, gameMode);
    if (!loaded) return false;
    // Must be set before BuildFrom, which reads GameMode to choose the daily date and, through
    // ReadLayout, the rules of the model and the space kept for the guide text.
    GameMode = gameMode;
    // A starting value only: BuildFrom replaces it with the recipe's mode before the callback
    // reports the game start.
    mode = equalitys::Mode::Simple;
    IsSpecial = false;
    if (gameMode == GameMode::EndLess) DataMgr::Instance().IsAddStatistics = true;
    // The callback runs inside BuildFrom, after the new board stands, so type.id and mode are
    // already those of this recipe. A guide board returns early and sends neither the start event
    // nor the shuffle sound.
    BuildFrom(std::move(*loaded), Type, [this] {
        if (GameMode == GameMode::Novice) {
            NoviceReplenishment(type.id);
            return;
        }
        const DataMgr& data = DataMgr::Instance();
        // The stored indices count from 0 and the reported level from 1, so RelaxIdx 4 is reported
        // as level 5. Modes without a level list report 0.
        const int level = GameMode == GameMode::Relax    ? data.RelaxIdx + 1
                          : GameMode == GameMode::Master ? data.ExpertIdx + 1
                                                         : 0;
        FirebaseUtils::GameStartEvent(GameMode, mode, level);
        AudioManager::I().PlayAudio(AudioTypeDefine::eAudioType::Shuffle);
    });
    return true;
}

// Builds another board in the current GameMode, without touching IsSpecial. On failure it returns
// false, the old board stays and CallBack is not run.
bool DeskMgr::GenerateTable(const ZTType& recipe, std::function<void()> CallBack) {
    std::optional<LoadedLayout> loaded = LoadLayout(recipe, GameMode);
    if (!loaded) return false;
    BuildFrom(std::move(*loaded), recipe, std::move(CallBack));
    return true;
}

// Does all the work that can fail, and changes no member, so callers can still back out. Each
// failure is logged with the recipe id and gives nullopt.
std::optional<DeskMgr::LoadedLayout> DeskMgr::LoadLayout(const ZTType& recipe,
                                                         equalitys::GameMode gameMode) const {
    const std::string what = "Board: recipe " + std::to_string(recipe.id);
    // The name is checked before it is used as a path, since it comes from recipe data.
    if (!RecipePools::IsValid(recipe) || !boardmodel::IsConfinedPath(recipe.name)) {
        engine::LogError(what + " names no layout file that can be read (\"" + recipe.name +
                         "\"); no board is built");
        return std::nullopt;
    }
    LoadedLayout loaded;
    loaded.path =
        gameMode == GameMode::Novice ? boardmodel::GuideLayoutPath(recipe.name) : recipe.name;
    std::optional<std::string> text = engine::AssetPaths::ReadResourceText(loaded.path);
    if (!text) {
        engine::LogError(what + ": no layout file " + loaded.path + "; no board is built");
        return std::nullopt;
    }
    std::string error;
    std::optional<Diamonds::DataList> layout = Diamonds::DataList::Parse(*text, &error);
    if (!layout) {
        engine::LogError(what + ": the layout file " + loaded.path + " cannot be read (" + error +
                         "); no board is built");
        return std::nullopt;
    }
    // Must run before the layout is moved from below; it builds the board model from the parsed
    // list.
    boardmodel::BoardBuild build = boardmodel::BuildBoard(*layout);
    if (!build) {
        engine::LogError(what + ": " + loaded.path + ": " + build.error + "; no board is built");
        return std::nullopt;
    }
    // Warnings do not stop the build. They are joined into one log line, so two warnings "a" and
    // "b" read "a; b".
    if (!build.warnings.empty()) {
        std::string joined;
        for (const std::string& w : build.warnings) joined += (joined.empty() ? "" : "; ") + w;
        engine::LogWarning(what + ": " + loaded.path + ": " + joined);
    }
    // The checked layout is kept beside the model because ReadLayout measures the board's span and
    // geometry from it, while the rules come from the model.
    loaded.layout = boardmodel::CheckLayout(std::move(*layout)).layout;
    loaded.board = std::move(*build.board);
    return loaded;
}

// Puts an already loaded board in place of the current one. Order matters: the old board is
// cleared first, the recipe's values are stored, then the cells are made, and `done` runs last on
// the finished board.
void DeskMgr::BuildFrom(LoadedLayout loaded, const ZTType& recipe, std::function<void()> done) {
    type = recipe;
    AlreadWin = false;
    // The date is copied at the start, so a later change of nowGameDate does not move this board
    // to another day.
    if (GameMode == GameMode::Daily) boardDay_ = DailyMgr::Instance().nowGameDate;
    ClearTable();
    setAllButton(true);
    DataMgr::Instance().RefreshHintButton();
    if (Mask) Mask->SetActive(false);
    IsPlaying = true;
    // While this is set, OnWrongPainted stays silent, so painting a board during its build plays
    // no wrong sound.
    IsCreate = true;
    GameInfoMgr& info = GameInfoMgr::Instance();
    info.TimerReset();
    info.StartGame();
    info.TimerContinue();
    mode = recipe.mode;
    // The path that was really read, which for a guide board is the guide layout's and not
    // recipe.name.
    Path = loaded.path;
    ShowHeader();
    ShowTimeText();
    if (CommitBtn) CommitBtn->Object()->SetActive(false);
    AddCount = recipe.addCount;
    SubCount = recipe.plusCount;
    MulCount = recipe.multiplyCount;
    DivCount = recipe.divideCount;
    BlandCount = recipe.blandCount;
    if (DigAreGridLayout) DigAreGridLayout->SetEnabled(true);

    ReadLayout(std::move(loaded), true);
    std::map<boardmodel::GridPos, Diamond*> index;
    for (Diamond* cell : Diamonds) index[cell->TableVector] = cell;
    ShowDiamondShader(index);
    SetCropSize();
    TestDedu();
    if (done) done();
}

// Builds a board from a layout already in memory. The model is built before ClearTable, so a bad
// layout leaves the current board alone. Unlike BuildFrom it keeps the mode, recipe, operator
// counts, timer and Path as they are.
bool DeskMgr::LoadForJson(const Diamonds::DataList& dataList) {
    boardmodel::BoardBuild build = boardmodel::BuildBoard(dataList);
    if (!build) {
        engine::LogError("Board: a layout given directly: " + build.error + "; no board is built");
        return false;
    }
    ClearTable();
    AlreadWin = false;
    IsCreate = true;
    ReadLayout({Path, boardmodel::CheckLayout(dataList).layout, std::move(*build.board)}, true);
    TestDedu();
    IsPlaying = true;
    return true;
}

// Each step feeds the next: the model gives the equations, the span gives the table size, the
// guide cover and table size give the cell size, and that gives the gap and the geometry. The
// cells are placed last, from the finished geometry.
void DeskMgr::ReadLayout(LoadedLayout loaded, bool regional) {
    play_.emplace(std::move(loaded.board), GameMode);
    // The counts held by this manager are carried into the fresh model; SyncFromModel later copies
    // the wrong count back.
    play_->SetWrongCount(wrongCount);
    play_->SetHearts(heartsCount);
    const boardmodel::BoardSpan span = boardmodel::LayoutSpan(loaded.layout);
    TableSize = {static_cast<float>(span.columns), static_cast<float>(span.rows)};
    if (regional) UpdateRegionalOperations();
    // Set before the cell size is worked out, because GetPlayAreSize takes it off the height.
    // Other modes reset it to 0, so a former guide board's value does not linger.
    guideCover_ = GameMode == GameMode::Novice ? GuideCover() : 0;
    PlayAreDiamondSize = GetPlayAreDiamondSize(TableSize);
    Gap = boardmodel::CellGap(PlayAreDiamondSize);
    geometry_ = boardmodel::MakeBoardGeometry(loaded.layout, PlayAreDiamondSize, BoardShift());
    Centor = geometry_.centre;
    const int equations = static_cast<int>(play_->Board().Equations().size());
    TableEquality.reserve(static_cast<size_t>(equations));
    // Equations are made in ascending order, since GenerateEquality links an equation only to
    // earlier ones and expects new cell ids in creation order.
    for (int eq = 0; eq < equations; ++eq) GenerateEquality(eq);
}

// Makes the on-screen side of one model equation: creates the cells it brings, reuses those
// already there, links it to crossing equations, then fills in numbers and signs.
equalitys::Equality* DeskMgr::GenerateEquality(int eq) {
    const boardmodel::BoardGrid& board = play_->Board();
    const boardmodel::BoardEquation& model = board.Equations()[static_cast<size_t>(eq)];
    auto equality = std::make_unique<equalitys::Equality>();
    equalitys::Equality* e = equality.get();
    e->index = eq;
    e->desk = this;
    e->isSeven = model.isSeven;
    // The vector owns the equation; `e` stays valid when the vector grows, because the object
    // itself does not move. Cells and crossing equations hold such raw pointers.
    TableEquality.push_back(std::move(equality));

    const int count = static_cast<int>(model.cells.size());
    for (int i = 0; i < count; ++i) {
        const int cellId = model.cells[static_cast<size_t>(i)];
        const boardmodel::BoardCell& cell = board.Cells()[static_cast<size_t>(cellId)];
        // A cell's id is also its index in Diamonds. If the first equation made ids 0 to 4, a
        // second one listing 5, 2, 6 creates 5, reuses 2 and creates 6.
        if (cellId == static_cast<int>(Diamonds.size())) {
            // A cell this equation brings to the board (ids follow creation).
            GenerateSingleDiamond(ToVec2(geometry_.CellCentre(cell.pos)), [&](Diamond* d) {
                d->TableVector = cell.pos;
                d->Object()->rect().SetSizeDelta({PlayAreDiamondSize, PlayAreDiamondSize});
                Diamonds.push_back(d);
            });
        }
        // After a failed creation the list stops growing, so higher ids are skipped too and no
        // cell ends up under another cell's index.
        if (cellId >= static_cast<int>(Diamonds.size())) continue;  // the pool had no object
        Diamond* d = Diamonds[static_cast<size_t>(cellId)];
        e->diamonds.push_back(d);
        e->Vectors.push_back(cell.pos);
        d->belong.push_back(e);
        // A cell shared with an earlier equation links the two.
        const int other = board.OtherEquation(cellId, eq);
        // The pair is linked once, when the later equation arrives, and in both directions.
        // Connect is keyed by the position inside the equation: a cell at position 2 here and 0 in
        // the earlier one sets Connect[2] here and Connect[0] there.
        if (other >= 0 && other < eq) {
            equalitys::Equality* earlier = TableEquality[static_cast<size_t>(other)].get();
            e->Connect[i] = earlier;
            for (size_t j = 0; j < earlier->diamonds.size(); ++j)
                if (earlier->diamonds[j] == d) earlier->Connect[static_cast<int>(j)] = e;
        }
    }
    // The code below reaches cells by fixed position, so an equation with missing cells is
    // returned without numbers or signs.
    if (e->diamonds.size() != model.cells.size()) return e;

    // Numbers; a blank remembers the number it expects.
    const int numbers = model.NumberCount();
    // Numbers sit at even positions, number k at 2 * k, with signs between them. With three
    // numbers, k = 2 is the last one at position 4; with four, k = 2 is the third and k = 3 the
    // last at position 6. That is why isLast is tested first.
    for (int k = 0; k < numbers; ++k) {
        const boardmodel::BoardCell& cell = board.Cells()[static_cast<size_t>(model.NumberCell(k))];
        const bool isLast = k == numbers - 1;
        if (isLast)
            e->last(cell.value);
        else if (k == 0)
            e->first(cell.value);
        else if (k == 1)
            e->second(cell.value);
        else
            e->third(cell.value);
        if (cell.blank) e->diamonds[static_cast<size_t>(2 * k)]->Result = cell.value;
    }
    e->OperationFirst = model.opeFirst;
    // The cell is passed along because GetOpeString may also shift its text for a division sign.
    e->diamonds[1]->Init(GetOpeString(model.opeFirst, e->diamonds[1]));
    if (model.isSeven) {
        e->OperationSecond = model.opeSecond;
        e->diamonds[3]->Init(GetOpeString(model.opeSecond, e->diamonds[3]));
    }
    // The equals sign stands just before the last number: position 3 of five cells, or 5 of seven.
    e->diamonds[model.isSeven ? 5 : 3]->Init("=");
    return e;
}

// Takes a piece from the pool and sets it up afresh, as it may have served on an earlier board.
// Returns null when the pool gives no usable object.
Diamond* DeskMgr::TakeDiamond(engine::SceneObject* parent, Diamond::FrameKind frame,
                              boardmodel::ColorState state, int numberColor) {
    // Filled in by the callback, so this relies on GetObj calling it before it returns.
    Diamond* made = nullptr;
    ObjectPool::Instance().GetObj(
        kDiamondTemplate,
        [&](engine::SceneObject* obj) {
            made = obj->GetComponent<Diamond>();
            if (!made) engine::LogError("Board: prefab/Diamond carries no Diamond");
        },
        parent);
    if (!made) return nullptr;
    engine::SceneObject* obj = made->Object();
    obj->SetActive(true);
    made->SetDesk(this);
    // Cells and tiles draw from one counter, and a failed take uses up no number, so ids stay
    // without gaps.
    made->id = id++;
    made->SetNumberColorIndex(numberColor);
    obj->rect().SetLocalScale({1, 1, 1});
    ShowNumberSize(made);
    made->SetFrameKind(frame);
    made->background(state);
    made->SetLightOff();
    made->Init("");
    return made;
}

void DeskMgr::GenerateSingleDiamond(engine::Vec2 Pos,
                                    const std::function<void(Diamond*)>& callback) {
    // A board cell: coarse frame and the colour of fixed numbers. The caller's callback runs once
    // the piece is set up, and not at all when none was available.
    Diamond* d =
        TakeDiamond(PlayAre, Diamond::FrameKind::Coarse, boardmodel::ColorState::PlayAreAlready, 1);
    if (!d) return;
    d->DiamondGroup = Diamonds::Group::Play;
    d->Object()->rect().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    d->Object()->rect().SetLocalPosition({Pos.x, Pos.y, 0});
    // Uses the cell size, so ReadLayout must have worked it out before cells are made.
    d->SetDoneShader(PlayAreDiamondSize, 12);
    callback(d);
}

void DeskMgr::GenerateSingleDiamond(const std::function<void(Diamond*)>& callback) {
    // A pool tile: thin frame and the tile number colour, placed at StartPos.
    Diamond* d =
        TakeDiamond(DigAre, Diamond::FrameKind::Thin, boardmodel::ColorState::DigAreOrRight, 0);
    if (!d) return;
    d->Object()->rect().SetLocalPosition({StartPos.x, StartPos.y, 0});
    d->SetDoneShader(PoolCellWidth(), 10);
    callback(d);
}

float DeskMgr::GetPlayAreDiamondSize(engine::Vec2 size) const {
    const engine::Vec2 area = GetPlayAreSize();
    // At least one column and row are assumed, so an empty table does not pass zero counts to the
    // size calculation.
    const int columns = std::max(1, static_cast<int>(size.x));
    const int rows = std::max(1, static_cast<int>(size.y));
    const engine::Vec2 canvas = CanvasSize();
    return boardmodel::PlayAreDiamondSize(columns, rows, area.x, area.y, canvas.x, canvas.y);
}

engine::Vec2 DeskMgr::CanvasSize() const {
    if (auto* c = Object()->GetComponentInParent<engine::Canvas>()) return c->size();
    return engine::Canvas::kReferenceResolution;
}

// Same value as GetPlayAreSize, but also remembered in Size.
engine::Vec2 DeskMgr::PlayAreSize() {
    Size = GetPlayAreSize();
    return Size;
}

engine::Vec2 DeskMgr::GetPlayAreSize() const {
    if (!PlayAre) return {};
    const engine::Vec2 s = PlayAre->rect().size();
    // 40 units come off both directions, and the guide cover off the height as well: an area of
    // 1000 by 900 with a cover of 200 leaves 960 by 660. The height stops at 0 when the cover
    // takes more than there is.
    return {s.x - 40, std::max(0.0f, s.y - 40 - guideCover_)};
}

// Tells how much of the board area's top the guide text hides, in canvas units. With the area's
// top at 1200 and a text box from 1100 to 1300, 100 pixels overlap, which is 50 units at a scale
// factor of 2.
float DeskMgr::GuideCover() const {
    if (!NoviceHintAre || !PlayAre) return 0;
    const engine::Rect hint = RectTransformToScreenSpace(NoviceHintAre);
    const engine::Rect area = RectTransformToScreenSpace(PlayAre);
    // Screen pixels, y up: the board area's top less the text box's bottom.
    const float overlap = std::min(area.y + area.height, hint.y + hint.height) - hint.y;
    // A box wholly above the area hides nothing, and one whose bottom is at or below the area's
    // bottom is not counted either.
    if (overlap <= 0 || hint.y <= area.y) return 0;
    float scale = 1;
    if (auto* c = PlayAre->GetComponentInParent<engine::Canvas>()) scale = c->scaleFactor();
    return scale > 0 ? overlap / scale : 0;
}

float DeskMgr::ConvertPixelToWorld(float FirstDistince, float SecondDistince) const {
    // Canvas units to screen pixels through the canvas, then to world units
    // through the camera (a tenth of the screen's height per unit).
    float scale = 1;
    if (PlayAre)
        if (auto* c = PlayAre->GetComponentInParent<engine::Canvas>()) scale = c->scaleFactor();
    const float unitsPerPixel = engine::Engine::Get().MainCamera().UnitsPerPixel();
    // The mean of the two half lengths, then scaled: 80 and 60 give (40 + 30) / 2 = 35 canvas
    // units, 70 pixels at scale 2, and 0.7 world units at 0.01 units per pixel.
    return (FirstDistince / 2 + SecondDistince / 2) / 2 * scale * unitsPerPixel;
}

std::string DeskMgr::GetOpeString(Ope ope, Diamond* cell) const {
    const boardmodel::OperatorSign sign =
        boardmodel::SignOf(ope, ThemeMgr::Instance().DivTypeTogglesIdx);
    // The division sign's text is raised by a share of the cell size, so the cell size must be
    // known by now. Without a cell only the sign's text is returned.
    if (ope == Ope::divided && cell && cell->text)
        cell->text->Object()->rect().SetOffsetMin({0, sign.raise * PlayAreDiamondSize});
    return std::string(sign.text);
}

void DeskMgr::ShowDiamondShader(const std::map<boardmodel::GridPos, Diamond*>& DiamondsIndex) {
    if (!play_) return;
    // The answers are indexed by cell id; the bounds test below skips a cell the model does not
    // know.
    const std::vector<bool> shows = boardmodel::ShowsShadow(play_->Board());
    for (const auto& [pos, cell] : DiamondsIndex)
        if (cell->Shader && static_cast<size_t>(cell->id) < shows.size())
            cell->Shader->Object()->SetActive(shows[static_cast<size_t>(cell->id)]);
}

void DeskMgr::SetCropSize() {
    if (!Crop) return;
    Crop->rect().SetSizeDelta(ToVec2(geometry_.CropSize()));
    // The cells are laid out shifted down by the board's shift; the frame
    // (and so the picture of the won board) goes with them.
    Crop->rect().SetAnchoredPosition({0, -geometry_.downCount});
}

// ---- Clearing ----

void DeskMgr::ClearTable() {
    // Routines and input are stopped first, so neither goes on using pieces that are about to
    // return to the pool.
    StopBoardRoutines();
    if (InteractionMgr* input = InteractionMgr::TryGet()) input->ResetBoardInput();
    // Numbering restarts with the board, because ids must equal indices in Diamonds.
    id = 0;
    ObjectPool& pool = ObjectPool::Instance();
    auto store = [&](Diamond* d) {
        if (!d) return;
        d->clearAll();
        pool.TStoreObj(kDiamondPool, d->Object());
    };
    for (Diamond* d : Diamonds) store(d);
    for (Diamond* d : DigitalAreList) store(d);
    // The equations go only after the pieces were cleared, since the pieces' belong lists point at
    // them. The lists that follow hold plain pointers to pooled pieces and must not outlive this
    // board.
    TableEquality.clear();
    Diamonds.clear();
    UndoStack.clear();
    DigitalAreList.clear();
    WaitForAddList.clear();
    DigAreDiamondStartPos.clear();
    reback.clear();
    // From here until the next ReadLayout there is no model; the sync and paint methods test for
    // that and do nothing.
    play_.reset();
    relayoutWaiting_ = false;
}

void DeskMgr::StopBoardRoutines() {
    // Each handle is emptied after its routine is stopped, so calling this again finds nothing to
    // stop.
    for (engine::RoutineHandle* h : {&poolRoutine_, &relayoutRoutine_, &guideRoutine_, &winRoutine_,
                                     &commitRoutine_, &restoreRoutine_})
        if (*h) {
            engine::StopRoutine(*h);
            *h = {};
        }
    if (Leg) engine::tween::KillTweensOf(Leg->Object());
    CommitCanvasTween.Kill();
}

// ---- The model behind the board ----

Diamond* DeskMgr::DiamondById(int diamondId) const {
    // Ids run through the cells first and then the tiles: with 12 cells, id 14 is tile index 2. A
    // negative or too large id gives null, which callers use as "no tile here".
    if (diamondId < 0) return nullptr;
    const size_t i = static_cast<size_t>(diamondId);
    if (i < Diamonds.size()) return Diamonds[i];
    const size_t t = i - Diamonds.size();
    return t < DigitalAreList.size() ? DigitalAreList[t] : nullptr;
}

// The lists are walked directly, so `fn` must not add or remove pieces.
void DeskMgr::ForEachPiece(const std::function<void(Diamond*)>& fn) const {
    for (Diamond* d : Diamonds) fn(d);
    for (Diamond* d : DigitalAreList) fn(d);
}

// Rebuilds the manager's own lists from the model, which holds the truth about the moves, so call
// it after the model has changed.
void DeskMgr::SyncFromModel() {
    if (!play_) return;
    const boardmodel::PlayState& play = *play_;
    WaitForAddList.clear();
    for (Diamond* blank : reback) {
        if (!play.IsOpenBlank(blank->id)) continue;
        // The entry is kept with a null tile when an open blank holds none; closed blanks get no
        // entry.
        WaitForAddList[blank] = DiamondById(play.TileIn(blank->id));
    }
    for (auto& e : TableEquality)
        std::erase_if(e->WaitForAddDiamonds,
                      [&](const auto& entry) { return !play.IsOpenBlank(entry.first->id); });
    // The hint mark is only ever set here, not taken back.
    for (Diamond* blank : reback)
        if (play.IsHinted(blank->id)) blank->isAlreayHint = true;
    UndoStack.clear();
    // Keeps the model's order, and a tile with several moves in the list appears once for each.
    for (const boardmodel::Move& m : play.UndoList())
        if (Diamond* tile = DiamondById(m.tile)) UndoStack.push_back(tile);
    DigAreDiamondStartPos.clear();
    for (const Diamonds::PoolSlot& slot : play.Homes())
        if (Diamond* tile = DiamondById(slot.tile))
            DigAreDiamondStartPos.emplace_back(tile, engine::Vec2{slot.home.x, slot.home.y});
    wrongCount = play.WrongCount();
}

void DeskMgr::PaintEquation(const equalitys::Equality& eq) {
    if (!play_) return;
    for (Diamond* cell : eq.diamonds) {
        // Cell and the tile lying in it are separate pieces with their own colours, so both are
        // painted.
        cell->background(play_->Color(cell->id));
        if (Diamond* tile = DiamondById(play_->TileIn(cell->id)))
            tile->background(play_->Color(tile->id));
    }
}

void DeskMgr::PaintAll() {
    if (!play_) return;
    ForEachPiece([this](Diamond* d) {
        if (play_->IsCell(d->id) || play_->IsTile(d->id)) d->background(play_->Color(d->id));
    });
}

// ---- Look ----

void DeskMgr::UpdatePalette() {
    const int shape = ThemeMgr::Instance().SquaresToggleIdx;
    SetPalette(BoardPalette::Shipped().Colors(DataMgr::Instance().isBlackTheme, shape), shape);
}

void DeskMgr::SetPalette(const BoardColors& colors, int shape) {
    colors_ = colors;
    // Clamped to the shapes on offer: with four shapes, 7 becomes 3 and -1 becomes 0. Colours and
    // shape are stored before the pieces refresh, so a piece that asks this manager gets the new
    // ones.
    shape_ = std::clamp(shape, 0, BoardPalette::Shipped().ShapeCount() - 1);
    ForEachPiece([](Diamond* d) {
        d->ApplyPictures();
        d->Repaint();
    });
}

void DeskMgr::OnWrongPainted() {
    // The sound belongs to the endless mode and to play, not to a board being built.
    if (GameMode != GameMode::EndLess || IsCreate) return;
    const long frame = engine::Engine::Get().Time().frameCount;
    // Several pieces can turn wrong in the same frame; the frame number lets the sound play once
    // for all of them.
    if (frame == wrongSoundFrame_) return;
    wrongSoundFrame_ = frame;
    AudioManager::I().PlayAudio(AudioTypeDefine::eAudioType::Wrong);
}

void DeskMgr::SetNumberSize() {
    ForEachPiece([this](Diamond* d) { ShowNumberSize(d); });
}

void DeskMgr::ShowNumberSize(Diamond* d) const {
    const bool large = GameInfoMgr::Instance().LargeFont();
    d->SetTextSizePoint(GameInfoMgr::Instance().NumberSize());
    if (d->text) d->text->SetFont(BoardPalette::Shipped().NumberFace(large));
}
