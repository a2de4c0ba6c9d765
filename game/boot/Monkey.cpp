/*
 * Turns a seeded random stream into actions on the running game and checks the game's rules after
 * them. Act draws a kind by weight, hands it to a method that performs it, mostly through the
 * ScriptRunner or its TestDriver, then checks the board, the counters and, at intervals, the saved
 * file. The methods share action_ for the report, tapped_ and wonNow_ to judge spent coins, and
 * failure_, which holds the first thing that broke. Once the runner has quit, Act skips its checks
 * and Wait does nothing.
 */
#include "game/boot/Monkey.h"

#include <fstream>
#include <iterator>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/UserData.h"
#include "engine/core/WallClock.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/TestDriver.h"
#include "game/base/EventsManager.h"
#include "game/board/DeskMgr.h"
#include "game/boot/DeskScriptBoard.h"
#include "game/boot/Script.h"
#include "game/boot/ScriptBoardMoves.h"
#include "game/boot/ScriptRunner.h"
#include "game/data/DataMgr.h"
#include "game/data/ThemeMgr.h"
#include "game/framework/BasePanel.h"
#include "game/framework/UIManager.h"
#include "game/i18n/LanguageInfo.h"
#include "game/i18n/Localizer.h"

namespace {

// How often each kind of action comes, out of the sum.
enum class Kind { Tap, Drag, Piece, Back, Wait, Pause, Language, Theme, Clock, Ads };
struct Weighted {
    Kind kind;
    int weight;
};
// The weights add up to 100, so they read as percentages until Act turns half the picks on an
// unfinished board into drags. Act sums them itself, so changing a weight needs no second edit.
constexpr Weighted kKinds[] = {
    {Kind::Tap, 34},  {Kind::Drag, 20},    {Kind::Piece, 8}, {Kind::Back, 7},  {Kind::Wait, 12},
    {Kind::Pause, 4}, {Kind::Language, 3}, {Kind::Theme, 3}, {Kind::Clock, 5}, {Kind::Ads, 4},
};

// A hint bought with coins costs this many.
constexpr int kHintPrice = 100;

// One step of the script runner, made by hand.
script::Step Make(script::Op op) {
    script::Step step;
    step.op = op;
    return step;
}

// Compares field by field: a field added to BoardSave has to be added here too, or a difference in
// it passes unnoticed.
bool SameSave(const boardmodel::BoardSave& a, const boardmodel::BoardSave& b) {
    return a.AllDiamonds == b.AllDiamonds && a.AllDiamondSprites == b.AllDiamondSprites &&
           a.SaveReback == b.SaveReback && a.SaveWaitforAdd == b.SaveWaitforAdd &&
           a.SaveStartPos == b.SaveStartPos && a.DigitalAreListActive == b.DigitalAreListActive &&
           a.SaveUndo == b.SaveUndo && a.EquNumbersDic == b.EquNumbersDic &&
           a.EqusResult == b.EqusResult;
}

// Null when there is no DeskMgr or it has no play state; callers test for that before they touch
// the board.
const boardmodel::PlayState* OpenPlay() {
    if (!DeskMgr::Exists()) return nullptr;
    return DeskMgr::Instance().Play();
}

}  // namespace

Monkey::Monkey(ScriptRunner& runner, std::uint64_t seed) : runner_(runner), random_(seed) {}

int Monkey::Coins() const {
    return DataMgr::Instance().Coins();
}

int Monkey::Hints() const {
    return DataMgr::Instance().HintCount();
}

// Keeps the first failure of an action, since later ones may just follow from it. An empty string
// means success, so results can be passed in without a test.
void Monkey::Fail(const std::string& failure) {
    if (failure_.empty() && !failure.empty()) failure_ = failure;
}

std::string Monkey::Act() {
    failure_.clear();
    tapped_.clear();
    // Below zero means not read yet: the first action takes the coins the player starts with as
    // its baseline, so they are not judged as a change.
    if (lastCoins_ < 0) lastCoins_ = Coins();
    const boardmodel::PlayState* before = OpenPlay();
    // Copied into a bool before the action, because the action may change or close the board
    // behind the pointer.
    const bool wonBefore = before && before->Won();
    int total = 0;
    for (const Weighted& w : kKinds) total += w.weight;
    // The roll walks down the table, losing each weight it passes. A roll of 60 passes Tap (60 -
    // 34 = 26) and Drag (26 - 20 = 6), then stops at Piece, as 6 is below 8.
    int roll = Pick(total);
    Kind kind = Kind::Wait;
    for (const Weighted& w : kKinds) {
        if (roll < w.weight) {
            kind = w.kind;
            break;
        }
        roll -= w.weight;
    }
    // On a board a player mostly plays it: half the actions there are drags.
    if (const boardmodel::PlayState* play = OpenPlay(); play && !play->Won() && Pick(2) == 0)
        kind = Kind::Drag;
    switch (kind) {
        case Kind::Tap:
            TapButton();
            break;
        case Kind::Drag:
            DragTile();
            break;
        case Kind::Piece:
            TapPiece();
            break;
        case Kind::Back:
            action_ = "back";
            Fail(runner_.Play(Make(script::Op::Back)));
            Wait(Between(0.05, 0.6));
            break;
        case Kind::Wait:
            action_ = "wait";
            Wait(Between(0.05, 4.0));
            break;
        case Kind::Pause:
            PauseAndResume();
            break;
        case Kind::Language:
            ChangeLanguage();
            break;
        case Kind::Theme:
            ChangeTheme();
            break;
        case Kind::Clock:
            JumpClock();
            break;
        case Kind::Ads:
            AnswerAds();
            break;
    }
    ++actions_;
    engine::LogInfo("monkey: " + std::to_string(actions_) + ": " + action_);
    // After a quit the board and counters are not checked, but a failure from the action itself is
    // still returned.
    if (runner_.Quit()) return failure_;
    const boardmodel::PlayState* after = OpenPlay();
    // True just for the action that turned an unfinished board into a won one. It has to be set
    // before CheckCounters, which uses it to judge the coins.
    wonNow_ = after && after->Won() && !wonBefore;
    Fail(CheckBoard());
    Fail(CheckCounters());
    // The full save writes and reads back a file, so it is checked on every fiftieth action and
    // not on each one.
    if (actions_ % 50 == 0) Fail(CheckSaves());
    return failure_;
}

void Monkey::Wait(double seconds) {
    if (runner_.Quit()) return;
    script::Step step = Make(script::Op::Wait);
    step.seconds = seconds;
    Fail(runner_.Play(step));
}

std::vector<engine::SceneObject*> Monkey::Buttons() const {
    std::vector<engine::SceneObject*> out;
    // The dictionary holds weak references, so a panel that is gone gives null here and is passed
    // over.
    for (const auto& [name, weak] : UIManager::Instance().pnlDictionary) {
        BasePanel* panel = weak.Get();
        if (!panel || !panel->Object()->activeInHierarchy()) continue;
        std::vector<engine::Selectable*> found;
        panel->Object()->GetComponentsInChildren(found);
        for (engine::Selectable* s : found)
            if (s->IsInteractable() && s->Object()->activeInHierarchy()) out.push_back(s->Object());
    }
    return out;
}

void Monkey::TapButton() {
    std::vector<engine::SceneObject*> buttons = Buttons();
    if (buttons.empty()) {
        action_ = "tap (nothing to tap): wait";
        Wait(0.5);
        return;
    }
    // A name first, then one of its objects: forty day cells of a calendar are
    // one choice among the screen's buttons, not forty.
    std::map<std::string, std::vector<engine::SceneObject*>> byName;
    for (engine::SceneObject* b : buttons) byName[b->name()].push_back(b);
    // The map is sorted by name, so the same roll over the same names picks the same one, wherever
    // the objects lie in memory.
    auto named = byName.begin();
    std::advance(named, Pick(static_cast<int>(byName.size())));
    const std::vector<engine::SceneObject*>& same = named->second;
    engine::SceneObject* button = same[static_cast<size_t>(Pick(static_cast<int>(same.size())))];
    // The name is copied before the tap, which may destroy the object. CheckCounters looks in it
    // for a hint button.
    tapped_ = button->name();
    action_ = "tap " + engine::LogEscape(tapped_);
    runner_.Driver().Tap(button);  // a tap that lands on something else is a player's too
    Wait(Between(0.05, 0.8));
}

void Monkey::DragTile() {
    const boardmodel::PlayState* play = OpenPlay();
    if (!play || play->TileCount() == 0 || play->Blanks().empty()) {
        action_ = "drag (no board): wait";
        Wait(0.3);
        return;
    }
    DeskMgr& desk = DeskMgr::Instance();
    engine::TestDriver& driver = runner_.Driver();
    // Half the drags are a player who knows the answer, so boards get won and
    // the screens after a win get their taps too.
    if (Pick(2) == 0) {
        // When there is no right drop to offer, control falls through to the random drag below.
        if (std::optional<script::TileDrop> drop = script::NextRightDrop(*play)) {
            Diamond* from = desk.DiamondById(drop->tile);
            action_ = "drag tile " + std::to_string(drop->tile) + " onto its cell " +
                      std::to_string(drop->cell);
            // A drag that fails is noted in the action's words and not passed to Fail: a missed
            // tile breaks no rule of the game. The drag takes 4 to 9 steps, and just the first
            // line of the driver's error is kept.
            if (from && !DropOnto(from->Object(), drop->tile, drop->cell, 4 + Pick(6)))
                action_ += " (" + driver.LastError().substr(0, driver.LastError().find('\n')) + ")";
            Wait(Between(0.0, 0.5));
            return;
        }
    }
    // Tile ids run on from FirstTile(): with a first id of 30 and 10 tiles, the draw gives 30 to
    // 39.
    const int tile = play->FirstTile() + Pick(play->TileCount());
    Diamond* from = desk.DiamondById(tile);
    if (!from) {
        action_ = "drag (tile " + std::to_string(tile) + " has no object): wait";
        Wait(0.3);
        return;
    }
    // One in six of the drags that get here ignores the cells.
    if (Pick(6) == 0) {
        // Off the board, or a short wobble that ends where it began.
        const engine::Vec2 by{static_cast<float>(Between(-400, 400)),
                              static_cast<float>(Between(-600, 600))};
        action_ = "drag tile " + std::to_string(tile) + " by (" + std::to_string(int(by.x)) + ", " +
                  std::to_string(int(by.y)) + ")";
        driver.DragBy(from->Object(), by, 1 + Pick(8));
    } else {
        const std::vector<int>& blanks = play->Blanks();
        const int cell = blanks[static_cast<size_t>(Pick(static_cast<int>(blanks.size())))];
        action_ = "drag tile " + std::to_string(tile) + " onto cell " + std::to_string(cell);
        DropOnto(from->Object(), tile, cell, 4 + Pick(6));
    }
    Wait(Between(0.0, 0.5));
}

bool Monkey::DropOnto(engine::SceneObject* tile, int tileId, int cellId, int steps) {
    // A tile from the pool rides above the finger: a player who aims it at a
    // cell lets go below the cell, where the board says.
    const ScriptBoard* board = DeskScriptBoard::Open();
    if (!board) return false;
    // DragBy takes a distance, not a target, so the tile's centre is subtracted. A centre at (100,
    // 200) and a drop point at (340, 500) give a drag by (240, 300).
    const engine::Vec2 at = board->DropPoint(tileId, cellId);
    return runner_.Driver().DragBy(tile, at - engine::TestDriver::ScreenCenter(tile), steps);
}

void Monkey::TapPiece() {
    const boardmodel::PlayState* play = OpenPlay();
    if (!play || play->CellCount() + play->TileCount() == 0) {
        action_ = "tap a piece (no board): wait";
        Wait(0.3);
        return;
    }
    // Cells and tiles are drawn from one range of ids that starts at 0: 30 cells and 10 tiles give
    // 0 to 39. An id without an object gets no tap, just the wait.
    const int id = Pick(play->CellCount() + play->TileCount());
    action_ = "tap piece " + std::to_string(id);
    if (Diamond* d = DeskMgr::Instance().DiamondById(id)) runner_.Driver().Tap(d->Object());
    Wait(Between(0.0, 0.4));
}

void Monkey::PauseAndResume() {
    action_ = "pause and resume";
    Fail(runner_.Play(Make(script::Op::Pause)));
    Wait(Between(0.0, 2.0));
    Fail(runner_.Play(Make(script::Op::Resume)));
    Wait(0.1);
}

void Monkey::ChangeLanguage() {
    const std::vector<MySystemLanguage>& languages = LanguageInfo::Instance().languages;
    if (languages.empty()) return;
    const MySystemLanguage language =
        languages[static_cast<size_t>(Pick(static_cast<int>(languages.size())))];
    action_ = "language " + std::to_string(static_cast<int>(language));
    Localizer::SetLanguae(language);
    Wait(0.2);
}

void Monkey::ChangeTheme() {
    ThemeMgr& theme = ThemeMgr::Instance();
    // Any index other than 1 counts as light, so the next theme is then the dark one.
    const int next = theme.ThemeToggleIdx == 1 ? 0 : 1;
    action_ = next == 1 ? "dark theme" : "light theme";
    // Both the ThemeMgr and the saved setting change before the event goes out, so a listener that
    // reads either one finds the new theme.
    theme.ThemeToggleIdx = next;
    DataMgr::Instance().isBlackTheme = next == 1;
    EventsManager::Instance().EventTrigger("UpdateTheme", next == 1);
    Wait(0.2);
}

void Monkey::JumpClock() {
    engine::LocalDateTime now = engine::WallClock::LocalNow();
    script::Step step = Make(script::Op::Clock);
    script::ClockTime& to = step.clock;
    // Today at 23:59 is the starting point: the first case keeps it, the second changes the day,
    // and the last two replace it whole.
    to = {now.year, now.month, now.day, 23, 59};
    switch (Pick(4)) {
        case 0:  // just before midnight: a wait crosses it
            action_ = "clock to 23:59";
            break;
        case 1: {  // the last minute of the month
            static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
            // February gets its 29th day by the Gregorian rule: 2028 has one, 2100 does not, 2000
            // did.
            const bool leap = (now.year % 4 == 0 && now.year % 100 != 0) || now.year % 400 == 0;
            to.day = kDays[now.month - 1] + (now.month == 2 && leap ? 1 : 0);
            action_ = "clock to the month's last minute";
            break;
        }
        case 2: {  // a day later
            // The day is added to the time point and then converted, so the end of a month or year
            // carries over without special cases.
            const auto later = engine::WallClock::Now() + std::chrono::hours(24);
            const engine::LocalDateTime l = engine::WallClock::ToLocal(later);
            to = {l.year, l.month, l.day, l.hour, l.minute};
            action_ = "clock a day on";
            break;
        }
        default: {  // back an hour (the clock of a phone can move back too)
            const auto earlier = engine::WallClock::Now() - std::chrono::hours(1);
            const engine::LocalDateTime l = engine::WallClock::ToLocal(earlier);
            to = {l.year, l.month, l.day, l.hour, l.minute};
            action_ = "clock an hour back";
            break;
        }
    }
    Fail(runner_.Play(step));
    // The range reaches past the one minute left at 23:59, so a long draw carries the clock over
    // midnight and a short one stops before it.
    Wait(Between(0.1, 90.0));
}

void Monkey::AnswerAds() {
    script::Step step = Make(script::Op::Ad);
    static constexpr script::AdAnswer kAnswers[] = {
        script::AdAnswer::Watch, script::AdAnswer::Close, script::AdAnswer::NoFill};
    // Same order as kAnswers: one index picks both the answer and its name for the log.
    static constexpr const char* kNames[] = {"watch", "close", "nofill"};
    const int i = Pick(3);
    step.ad = kAnswers[i];
    action_ = std::string("ads ") + kNames[i];
    Fail(runner_.Play(step));
}

// Checks the links from tile to cell, then from cell to tile, then the screen's list against the
// model, and last a round trip through a save. It returns at the first mismatch, and empty when no
// board is open.
std::string Monkey::CheckBoard() const {
    const boardmodel::PlayState* play = OpenPlay();
    if (!play) return {};
    const std::string where = " (after " + action_ + ")";
    for (int t = play->FirstTile(); t < play->FirstTile() + play->TileCount(); ++t) {
        const int cell = play->TileCell(t);
        if (cell < 0) continue;  // in the pool, or hidden by a hint
        if (!play->IsCell(cell)) return "tile " + std::to_string(t) + " lies in no cell" + where;
        // A hinted cell is exempt, because TileIn may name another tile there than the one that
        // was placed.
        if (play->TileIn(cell) != t && !play->IsHinted(cell))
            return "tile " + std::to_string(t) + " says it lies in cell " + std::to_string(cell) +
                   ", which holds " + std::to_string(play->TileIn(cell)) + where;
    }
    for (int cell : play->Blanks()) {
        // The other direction: a cell may hold a tile whose own record names another place, which
        // the loop over the tiles can miss when that tile says it is in the pool.
        const int t = play->TileIn(cell);
        if (t >= 0 && play->TileCell(t) != cell)
            return "cell " + std::to_string(cell) + " holds tile " + std::to_string(t) +
                   ", which lies in " + std::to_string(play->TileCell(t)) + where;
    }
    // The screen's view of the board agrees with its rules.
    const DeskMgr& desk = DeskMgr::Instance();
    for (const auto& [cell, tile] : desk.WaitForAddList) {
        if (!cell) return "the screen lists a blank that is gone" + where;
        const int inModel = play->TileIn(cell->id);
        // An empty cell counts as -1 on the screen's side, so TileIn has to give exactly -1 for an
        // empty cell too.
        const int onScreen = tile ? tile->id : -1;
        if (inModel != onScreen)
            return "cell " + std::to_string(cell->id) + " shows tile " + std::to_string(onScreen) +
                   " but holds " + std::to_string(inModel) + where;
    }
    // A board saved and restored comes back the same.
    const boardmodel::BoardSave saved = play->Save();
    // The save is restored into a second PlayState made from the same board and mode, so the one
    // being played is left alone.
    boardmodel::PlayState again(play->Board(), play->GameMode());
    if (std::string why = again.Restore(saved); !why.empty())
        return "the board's own save does not restore: " + why + where;
    if (!SameSave(again.Save(), saved)) return "the board restored from its save differs" + where;
    return {};
}

// Expects a loss above zero. 200 coins pass as two hints; 60 pass when the hint won the board, as
// a price of 100 less 40 earned; 60 without a win do not.
bool Monkey::SpentOnAHint(int spent, bool boughtHint, bool wonBoard) {
    if (!boughtHint) return false;
    if (spent % kHintPrice == 0) return true;
    // A hint that places the board's last tile wins it in the same tap: its
    // price goes, less the coins the win earns.
    return wonBoard && spent < kHintPrice;
}

std::string Monkey::CheckCounters() {
    const std::string where = " (after " + action_ + ")";
    const int coins = Coins();
    if (coins < 0) return "coins went negative: " + std::to_string(coins) + where;
    if (Hints() < 0) return "hints went negative: " + std::to_string(Hints()) + where;
    if (const boardmodel::PlayState* play = OpenPlay()) {
        if (play->WrongCount() < 0 || play->WrongCount() > 3)
            return "the wrong count is " + std::to_string(play->WrongCount()) + where;
        if (play->Hearts() < 0 || play->Hearts() > 3)
            return "the hearts are " + std::to_string(play->Hearts()) + where;
    }
    // Positive when coins went, negative when they were earned. The baseline moves on before the
    // loss is judged, so one bad loss is not reported again after the next action.
    const int spent = lastCoins_ - coins;
    lastCoins_ = coins;
    // tapped_ is empty unless the action tapped a button, so coins lost during a drag, a wait or a
    // clock jump are reported.
    if (spent > 0 && !SpentOnAHint(spent, tapped_.find("Hint") != std::string::npos, wonNow_))
        return std::to_string(spent) + " coins went without a hint bought" + where;
    return {};
}

std::string Monkey::CheckSaves() {
    DataMgr& data = DataMgr::Instance();
    data.SaveData();
    const std::filesystem::path file = engine::UserData::Folder() / "Normal.json";
    std::ifstream in(file, std::ios::binary);
    // A file that does not open gives empty text here; what is parsed from it must be an object to
    // get past the next test.
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const nlohmann::json json = engine::ParseJson(text);
    if (!json.is_object()) return "the full save left no readable Normal.json";
    const auto coin = json.find("coin");
    // The order matters: the entry must exist before it is read, and be an integer before
    // get<int>, which throws on a value that is not a number.
    if (coin == json.end() || !coin->is_number_integer() || coin->get<int>() != data.Coins())
        return "Normal.json holds " +
               (coin == json.end() ? std::string("no coins") : coin->dump()) +
               " coins, the player " + std::to_string(data.Coins());
    return {};
}
