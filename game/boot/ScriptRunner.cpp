#include "game/boot/ScriptRunner.h"

#include <chrono>
#include <cmath>
#include <mutex>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/WallClock.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/framework/UIManager.h"
#include "platform/ads/TestAdSdk.h"

using script::Op;
using script::Step;
using script::Target;

namespace {

// Swipe divides by the same step the driver is built with, so a swipe's length in seconds matches
// its number of frames.
constexpr float kFrameSeconds = 1.0f / 60.0f;
// How long the runner lets the advertising stand-in's thread catch up after
// a frame; it is idle within microseconds unless it has stalled.
constexpr double kAdDrainSeconds = 2.0;

std::string Quoted(std::string_view s) {
    return "\"" + std::string(s) + "\"";
}

std::string OnOff(bool on) {
    return on ? "on" : "off";
}

// The text an object shows: its own, else the first one below it.
const engine::Text* ShownText(const engine::SceneObject* o) {
    // The search goes depth first in child order, so a button without text of its own answers with
    // its label. It does not ask whether the text found is active.
    if (const auto* t = o->GetComponent<engine::Text>()) return t;
    for (int i = 0; i < o->ChildCount(); ++i)
        if (const auto* t = ShownText(o->Child(i))) return t;
    return nullptr;
}

// Why an object is not shown: itself off, or the first parent that is off.
std::string WhyHidden(const engine::SceneObject* o) {
    if (!o->activeSelf()) return Quoted(o->name()) + " is inactive";
    for (const engine::SceneObject* p = o->Parent(); p; p = p->Parent())
        if (!p->activeSelf()) return "hidden: " + Quoted(p->name()) + " above it is inactive";
    return "hidden";
}

// Screen pixels per reference unit where the object is drawn (its outermost canvas).
float PixelsPerUnit(const engine::SceneObject* o) {
    float scale = 1;
    // Each canvas met on the way up overwrites the scale, so the last one, the outermost, wins.
    // Without a canvas the scale stays 1.
    for (; o; o = o->Parent())
        if (const auto* canvas = o->GetComponent<engine::Canvas>()) scale = canvas->scaleFactor();
    return scale;
}

// The names of the panels that are registered now, for messages.
std::string OpenPanels() {
    std::string out;
    for (const auto& [name, panel] : UIManager::Instance().pnlDictionary) {
        // A name can be in the dictionary with a null panel; such an entry does not count as open.
        if (!panel) continue;
        out += (out.empty() ? "" : ", ") + name;
    }
    return out.empty() ? "none" : out;
}

}  // namespace

// The wall clock of a run: a moment that moves on with every frame. The game
// reads it from any thread (through engine::WallClock), hence the lock.
class ScriptRunner::Clock {
public:
    using TimePoint = engine::WallClock::TimePoint;

    // Sets a new base and drops the time elapsed so far, so the clock shows exactly this moment
    // until the next frame.
    void Set(TimePoint at) {
        std::lock_guard lock(mutex_);
        base_ = at;
        elapsed_ = 0;
    }
    void Advance(double seconds) {
        std::lock_guard lock(mutex_);
        elapsed_ += seconds;
    }
    TimePoint Now() const {
        std::lock_guard lock(mutex_);
        // The elapsed time is kept in seconds as a double and converted only here, so rounding to
        // the clock's own unit does not build up from frame to frame.
        return base_ + std::chrono::duration_cast<TimePoint::duration>(
                           std::chrono::duration<double>(elapsed_));
    }

private:
    mutable std::mutex mutex_;
    TimePoint base_{};
    double elapsed_ = 0;
};

ScriptRunner::ScriptRunner(Host host) : host_(std::move(host)), clock_(std::make_shared<Clock>()) {}

ScriptRunner::~ScriptRunner() = default;

engine::TestDriver& ScriptRunner::driver() {
    if (!driver_) {
        driver_.emplace(kFrameSeconds);
        // From here on the driver's frames run through Frame. The lambda keeps a pointer to this
        // runner, which is one reason the runner cannot be copied.
        driver_->runner().SetFrameFunction([this](float dt) { Frame(dt); });
    }
    return *driver_;
}

void ScriptRunner::Boot() {
    if (booted_) return;
    // Set before the host's boot runs, so a call that came back here during the boot would not
    // start a second one.
    booted_ = true;
    if (host_.boot) host_.boot();
    // After the boot, so the driver takes the main scene's event system.
    driver();
}

void ScriptRunner::Frame(float dt) {
    if (gameQuit_) return;  // the program would have ended
    // The clock moves before the frame runs, so the game sees the new time within that frame.
    // After the game has quit, the return above leaves the clock standing.
    clock_->Advance(dt);
    engine::Engine& engine = engine::Engine::Get();
    if (host_.frame) {
        // The window ends on its own quit: the game's, or the player's closing it.
        if (!host_.frame(dt)) {
            // The frame function gives the same false for both endings, and the engine's quit flag
            // tells them apart. A quit by the game lets the current step hold, while a closed
            // window makes it fail.
            if (engine.QuitRequested())
                gameQuit_ = true;
            else
                windowClosed_ = true;
        }
    } else {
        engine.Tick(dt);
        // The game ends the program itself (the exit dialog): its quit, as the window runs it.
        if (engine.QuitRequested()) {
            engine.SendQuit();
            gameQuit_ = true;
        }
    }
    if (platform::TestAdSdk* ads = host_.ads.get()) {
        // The script, not a tap, closes the card; the stand-in's reports then
        // reach the game thread's queue before the next frame.
        if (ads->CardUp()) ads->CloseAd();
        if (!ads->Drain(kAdDrainSeconds))
            engine::LogWarning("script: the test advertisements stalled");
    }
}

ScriptRunner::Result ScriptRunner::Run(const script::Script& script) {
    Result result;
    if (!script.errors.empty()) {
        result.passed = false;
        result.line = script.errors.front().line;
        result.message = script.errors.front().message;
        return result;
    }
    StartClock();
    for (const Step& step : script.steps) {
        std::string failure = Play(step);
        if (!failure.empty()) {
            result.passed = false;
            result.line = step.line;
            result.message = step.source + ": " + failure;
            // The scene is dumped at once, before another frame can change what the failing step
            // saw.
            result.scene = engine::TestDriver::Dump();
            return result;
        }
        // Counts only steps that held: when the third step fails, this stands at 2.
        ++result.steps;
        if (step.op == Op::Quit) {
            result.quit = true;
            break;
        }
    }
    // Covers the game quitting itself in the last step, where no later step is left to fail.
    result.quit = result.quit || gameQuit_;
    return result;
}

void ScriptRunner::StartClock() {
    if (clockStarted_) return;
    clockStarted_ = true;
    // The time is read before the source is replaced. In the other order, this call would read the
    // run's own clock, which has no base yet, instead of the system's time.
    clock_->Set(engine::WallClock::Now());
    // The source shares ownership of the clock, so the game can still read the time after the
    // runner is gone. The clock then stands still, since only Frame moves it.
    engine::WallClock::SetSource([clock = clock_] { return clock->Now(); });
}

std::string ScriptRunner::Play(const Step& step) {
    StartClock();
    if (step.op != Op::Clock) Boot();
    // The quit flag is read before the step runs. A tap that makes the game quit therefore holds,
    // and it is the next step that fails.
    std::string failure = gameQuit_ ? "the game had already quit" : Do(step);
    if (failure.empty() && windowClosed_) failure = "the window was closed";
    if (failure.empty() && step.op == Op::Quit) quitStep_ = true;
    return failure;
}

engine::TestDriver& ScriptRunner::Driver() {
    Boot();
    return driver();
}

std::string ScriptRunner::Report(std::string_view file, const Result& result) {
    if (result.passed)
        return std::string(file) + ": " + std::to_string(result.steps) + " steps held";
    return std::string(file) + ":" + std::to_string(result.line) + ": " + result.message;
}

std::string ScriptRunner::Do(const Step& step) {
    engine::Engine& engine = engine::Engine::Get();
    switch (step.op) {
        case Op::Wait:
            driver().Advance(static_cast<float>(step.seconds));
            return {};
        case Op::Tap:
            return Tap(step);
        case Op::Drag:
            return Drag(step);
        case Op::Swipe:
            return Swipe(step);
        case Op::Back:
            driver().PressBack();
            return {};
        case Op::Ad:
            return Ad(step.ad);
        case Op::Solve:
            return Solve(step.count);
        case Op::Misplace:
            return Misplace();
        case Op::FillWrong:
            return FillWrong();
        case Op::ExpectPanel:
            return ExpectPanel(step.panel, true);
        case Op::ExpectNoPanel:
            return ExpectPanel(step.panel, false);
        case Op::ExpectText:
            return ExpectText(step);
        case Op::ExpectActive:
            return ExpectActive(step);
        case Op::ExpectInteractable:
            return ExpectInteractable(step);
        case Op::Clock: {
            const script::ClockTime& c = step.clock;
            // The time is local, with the seconds at zero. As a first step this runs before the
            // boot; later in a script it moves the clock of the running game.
            clock_->Set(
                engine::WallClock::FromLocal({c.year, c.month, c.day, c.hour, c.minute, 0}));
            return {};
        }
        case Op::Pause:
            // Pause, resume and quit go straight to the engine and run no frame here; the game's
            // frames continue with the next step that drives some.
            engine.SendPause(true);
            return {};
        case Op::Resume:
            engine.SendPause(false);
            return {};
        case Op::Quit:
            engine.SendQuit();
            return {};
        case Op::Shot:
            return Shot(step.text);
    }
    return "not a command";
}

std::string ScriptRunner::DriverError() {
    const std::string& e = driver().LastError();
    // Without a line break, find gives npos and substr returns the whole message.
    return e.substr(0, e.find('\n'));
}

engine::SceneObject* ScriptRunner::Find(const Target& target, std::string& why) {
    BasePanel* panel = UIManager::Instance().GetPanel(target.panel);
    if (!panel) {
        why = "the panel " + Quoted(target.panel) + " is not open (open: " + OpenPanels() + ")";
        return nullptr;
    }
    // Only the panel has to be shown. Whether the object inside it is active is left to the
    // caller, so that ExpectActive can report on it.
    if (!panel->Object()->activeInHierarchy()) {
        why = "the panel " + Quoted(target.panel) + " is not shown";
        return nullptr;
    }
    engine::SceneObject* o = target.object.Resolve(panel->Object(), &why);
    if (!o) why = target.ToString() + ": " + why;
    return o;
}

std::string ScriptRunner::Tap(const Step& step) {
    std::string why;
    engine::SceneObject* o = Find(step.target, why);
    if (!o) return why;
    return driver().Tap(o) ? std::string() : DriverError();
}

std::string ScriptRunner::Drag(const Step& step) {
    std::string why;
    engine::SceneObject* from = Find(step.target, why);
    if (!from) return why;
    engine::SceneObject* to = Find(step.to, why);
    if (!to) return why;
    return driver().Drag(from, to) ? std::string() : DriverError();
}

std::string ScriptRunner::Swipe(const Step& step) {
    std::string why;
    engine::SceneObject* o = Find(step.target, why);
    if (!o) return why;
    // The script gives the distance in reference units and the driver wants pixels: with a scale
    // of 2, a dx of 300 becomes 600 pixels.
    const float k = PixelsPerUnit(o);
    // Rounds to the nearest frame, so 0.5 s gives 30 frames even if the division lands slightly
    // below 30. The lower bound of 1 gives a swipe of no length in time one frame to happen in.
    const int frames = std::max(1, static_cast<int>(std::lround(step.seconds / kFrameSeconds)));
    return driver().DragBy(o, {step.dx * k, step.dy * k}, frames) ? std::string() : DriverError();
}

std::string ScriptRunner::Ad(script::AdAnswer answer) {
    if (!host_.ads) return "there is no advertising stand-in to answer";
    host_.ads->EditScript([answer](platform::TestAdScript& s) {
        // The answers differ in two flags: NoFill leaves nothing loaded, and Watch alone earns the
        // reward. Any other answer loads and shows an advertisement without a reward. The setting
        // stays until the next `ad` step.
        const bool fill = answer != script::AdAnswer::NoFill;
        s.interLoaded = s.rewardLoaded = s.openAdLoaded = fill;
        s.showSucceeds = true;
        s.rewardEarned = answer == script::AdAnswer::Watch;
    });
    return {};
}

const ScriptBoard* ScriptRunner::Board() const {
    return host_.board ? host_.board() : nullptr;
}

engine::Vec2 ScriptBoard::DropPoint(int, int cell) const {
    const engine::SceneObject* o = PieceObject(cell);
    // An id without an object gives the screen origin. DropTile checks both objects before it asks
    // for this point.
    return o ? engine::TestDriver::ScreenCenter(o) : engine::Vec2{};
}

std::string ScriptRunner::DropTile(script::TileDrop drop) {
    const ScriptBoard* board = Board();
    if (!board) return "no board is open";
    const boardmodel::PlayState& play = board->Play();
    const int number = play.TileNumber(drop.tile);
    engine::SceneObject* tile = board->PieceObject(drop.tile);
    engine::SceneObject* cell = board->PieceObject(drop.cell);
    // The number and this text are worked out before the drag, because the board may be gone by
    // the time a message is needed.
    const std::string what = "the tile " + std::to_string(number) + " (id " +
                             std::to_string(drop.tile) + ") onto cell " + std::to_string(drop.cell);
    if (!tile || !cell) return what + ": the board shows no object for it";
    if (!board->TakesTiles()) return what + ": the board takes no tiles now";
    // Waits at most 120 frames, 2 s of game time, and then drags even if tiles are still moving.
    for (int i = 0; i < 120 && board->Settling(); ++i) driver().Step();
    // Measured after the wait, because DragBy takes an offset: a centre read while the tile was
    // still moving would make the drag end beside the cell.
    const engine::Vec2 from = engine::TestDriver::ScreenCenter(tile);
    if (!driver().DragBy(tile, board->DropPoint(drop.tile, drop.cell) - from))
        return what + ": " + DriverError();
    driver().Step();
    // The board is fetched again since the drop may have closed it. With no board left there is
    // nothing to compare, and the drop counts as held.
    board = Board();
    if (board && board->Play().TileCell(drop.tile) != drop.cell)
        return what + ": the board did not take it";
    return {};
}

std::string ScriptRunner::Solve(int count) {
    const ScriptBoard* board = Board();
    if (!board) return "no board is open";
    const int left = script::BlanksLeft(board->Play());
    if (left == 0) return "every blank already holds its number";
    if (count > left) return "only " + std::to_string(left) + " blanks are left to solve";
    // A negative count means all that are left. With 5 blanks left, -1 drops 5 tiles, 3 drops 3,
    // and 7 has already failed above.
    const int n = count < 0 ? left : count;
    for (int i = 0; i < n; ++i) {
        board = Board();
        if (!board) return "the board closed after " + std::to_string(i) + " tiles";
        // Tested before each drop and not after the last, so a final tile that wins the game, and
        // so blocks input, is no failure.
        if (board->Play().InputBlocked()) return "the board takes no more tiles (won or lost)";
        // Worked out anew for each tile, because every drop changes the pool and the blanks that
        // the next choice depends on.
        std::optional<script::TileDrop> drop = script::NextRightDrop(board->Play());
        if (!drop) return "no tile carries the number a blank still needs";
        if (std::string e = DropTile(*drop); !e.empty()) return e;
    }
    return {};
}

std::string ScriptRunner::Misplace() {
    const ScriptBoard* board = Board();
    if (!board) return "no board is open";
    if (board->Play().InputBlocked()) return "the board takes no more tiles (won or lost)";
    std::optional<script::TileDrop> drop = script::WrongDrop(board->Play());
    if (!drop) return "no pool tile makes an equation wrong on an empty blank";
    return DropTile(*drop);
}

std::string ScriptRunner::FillWrong() {
    const ScriptBoard* board = Board();
    if (!board) return "no board is open";
    if (board->Play().InputBlocked()) return "the board takes no more tiles (won or lost)";
    std::string why;
    // Unlike in Solve, the whole list is fixed before the first drag, since the drops only make an
    // equation wrong when taken together. The first one that fails ends the step, and the tiles
    // already dropped stay where they are.
    std::vector<script::TileDrop> drops = script::FillWrongDrops(board->Play(), &why);
    if (drops.empty()) return why;
    for (const script::TileDrop& drop : drops)
        if (std::string e = DropTile(drop); !e.empty()) return e;
    return {};
}

std::string ScriptRunner::ExpectPanel(const std::string& name, bool wanted) {
    BasePanel* panel = UIManager::Instance().GetPanel(name);
    // A panel that is registered but hidden counts as not shown, so it satisfies ExpectNoPanel.
    const bool shown = panel && panel->Object()->activeInHierarchy();
    if (shown == wanted) return {};
    if (!wanted) return "expected no panel " + Quoted(name) + ", but it is shown";
    if (panel) return "expected the panel shown, but it is hidden";
    return "expected the panel shown, but it is not open (open: " + OpenPanels() + ")";
}

std::string ScriptRunner::ExpectText(const Step& step) {
    std::string why;
    engine::SceneObject* o = Find(step.target, why);
    if (!o) return why;
    const engine::Text* text = ShownText(o);
    if (!text) return step.target.ToString() + " shows no text";
    // The whole text has to match exactly, including case and spaces.
    if (text->text() == step.text) return {};
    return "expected " + Quoted(step.text) + ", saw " + Quoted(text->text());
}

std::string ScriptRunner::ExpectActive(const Step& step) {
    std::string why;
    engine::SceneObject* o = Find(step.target, why);
    if (!o) return why;
    // Parents count too: an object that is switched on below an inactive parent is seen as off. On
    // a panel that is not shown, Find has already failed the step, even when "off" is expected.
    const bool active = o->activeInHierarchy();
    if (active == step.on) return {};
    return "expected " + OnOff(step.on) + ", saw " + OnOff(active) +
           (active ? " (active and shown)" : " (" + WhyHidden(o) + ")");
}

std::string ScriptRunner::ExpectInteractable(const Step& step) {
    std::string why;
    engine::SceneObject* o = Find(step.target, why);
    if (!o) return why;
    const auto* control = o->GetComponent<engine::Selectable>();
    if (!control) return step.target.ToString() + " is neither a button nor a toggle";
    std::string reason;
    // The first obstacle found becomes the reason, and an empty reason means the control can be
    // pressed. Expecting "off" therefore holds for any one of these obstacles, whichever it is.
    if (!o->activeInHierarchy())
        reason = WhyHidden(o);
    else if (!control->enabled())
        reason = "its control is disabled";
    else if (!control->interactable())
        reason = "it is not interactable";
    else if (!engine::CanvasGroup::InteractableAt(o))
        reason = "a canvas group above it takes no input";
    const bool pressable = reason.empty();
    if (pressable == step.on) return {};
    return "expected " + OnOff(step.on) + ", saw " + OnOff(pressable) +
           (pressable ? "" : " (" + reason + ")");
}

std::string ScriptRunner::Shot(const std::string& file) {
    // The picture is drawn at the canvas reference resolution, so its size does not depend on the
    // window and a headless run can take one too.
    if (!engine::RenderToPng(nullptr, engine::Canvas::kReferenceResolution, file))
        return "could not write " + Quoted(file);
    engine::LogInfo("script: wrote " + file);
    return {};
}
