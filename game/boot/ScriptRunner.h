#pragma once
// Plays a script (game/boot/Script.h) on the running game. It is the engine's
// test driver given a text form: every tap, drag, swipe and back key goes
// through engine::TestDriver, and so through the event system, exactly as in
// the headless tests. Frames are 1/60 s of game time; the wall clock runs on
// with them, from the system's time or from the moment a `clock` line sets.
// The desktop advertising stand-in answers as the last `ad` line says, and
// the runner closes its test card as soon as the card is up.
//
//   ScriptRunner runner({.boot = [] { StartGame(); }, .ads = sdk});
//   ScriptRunner::Result r = runner.Run(script::Parse(text));
//   if (!r.passed) std::cerr << ScriptRunner::Report("play.script", r);
//
// A run stops at the first step that fails. `quit` ends it too, as does the
// game quitting itself (a step after that fails); a script that ends
// without either saves nothing more, as when a process is killed.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/ui/TestDriver.h"
#include "game/boot/Script.h"
#include "game/boot/ScriptBoardMoves.h"

namespace engine {
class SceneObject;
}
namespace platform {
class TestAdSdk;
}

// The board on screen as the board commands see it.
class ScriptBoard {
public:
    virtual ~ScriptBoard() = default;
    // The board's play state: which number each blank expects, where each tile lies.
    virtual const boardmodel::PlayState& Play() const = 0;
    // The scene object of a cell or tile id of the play state; null when it has none.
    virtual engine::SceneObject* PieceObject(int id) const = 0;
    // Whether the board takes the player's tiles now (built and in play).
    virtual bool TakesTiles() const = 0;
    // The screen point a drag of `tile` ends at to drop it onto `cell`: the
    // cell's centre unless the board carries a dragged tile off the finger.
    virtual engine::Vec2 DropPoint(int tile, int cell) const;
    // Whether tiles are still on their way: a drag waits until they rest, as
    // a player's finger would for the tile it aims at.
    virtual bool Settling() const { return false; }
};

class ScriptRunner {
public:
    // What the runner needs of the program around it; any part may be empty.
    struct Host {
        // Brings the game up; runs once, before the first step that is not a
        // leading `clock` (so a script can choose the moment the game starts at).
        std::function<void()> boot;
        // Runs one frame of `dt` seconds (a window also draws it); false once
        // the window has been closed. Empty: the engine's tick alone.
        std::function<bool(float dt)> frame;
        // The advertising stand-in the `ad` lines script.
        std::shared_ptr<platform::TestAdSdk> ads;
        // The board on screen, or null; without one the board commands fail
        // with "no board is open".
        std::function<const ScriptBoard*()> board;
    };

    // How a run ended.
    struct Result {
        bool passed = true;
        // The line that failed (0 when the run passed) and what was expected and seen.
        int line = 0;
        std::string message;
        // The scene at the failure, one object a line.
        std::string scene;
        // The run ended with `quit`, or the game quit itself (its exit dialog).
        bool quit = false;
        // Steps that held.
        int steps = 0;
    };

    explicit ScriptRunner(Host host = {});
    ~ScriptRunner();
    ScriptRunner(const ScriptRunner&) = delete;
    ScriptRunner& operator=(const ScriptRunner&) = delete;

    // Plays the steps in order. A script with reading errors is not played:
    // the result names its first faulty line.
    Result Run(const script::Script& script);

    // "FILE:LINE: message" for a failed run, or "FILE: N steps held".
    static std::string Report(std::string_view file, const Result& result);

    // Plays one step now, as Run does (the game comes up before the first step
    // that is not a `clock`); the failure, or empty when it held. For players
    // that choose their next step from what is on screen.
    std::string Play(const script::Step& step);
    // The driver the steps go through (the game is brought up first).
    engine::TestDriver& Driver();
    // The game ended the program itself (its exit dialog), or a `quit` step ran.
    bool Quit() const { return gameQuit_ || quitStep_; }

private:
    class Clock;

    // The driver the steps go through, made once the game is up.
    engine::TestDriver& driver();
    void Boot();
    // One frame: the clock, the host's frame, then the advertising stand-in.
    void Frame(float dt);
    // The step's failure, or empty when it held.
    std::string Do(const script::Step& step);
    // The object a target names; null, with `why` set, when there is none.
    engine::SceneObject* Find(const script::Target& target, std::string& why);
    std::string Tap(const script::Step& step);
    std::string Drag(const script::Step& step);
    std::string Swipe(const script::Step& step);
    std::string Ad(script::AdAnswer answer);
    std::string Solve(int count);
    std::string Misplace();
    std::string FillWrong();
    // Drags a tile onto a cell and checks that the board took it.
    std::string DropTile(script::TileDrop drop);
    std::string ExpectPanel(const std::string& panel, bool shown);
    std::string ExpectText(const script::Step& step);
    std::string ExpectActive(const script::Step& step);
    std::string ExpectInteractable(const script::Step& step);
    std::string Shot(const std::string& file);
    const ScriptBoard* Board() const;
    // The driver's last error, its first line (the rest is the scene).
    std::string DriverError();

    Host host_;
    std::shared_ptr<Clock> clock_;
    std::optional<engine::TestDriver> driver_;
    // Sets the run's wall clock the first time a step is played.
    void StartClock();

    bool booted_ = false;
    bool clockStarted_ = false;
    bool quitStep_ = false;
    bool windowClosed_ = false;
    // The game ended the program itself (its exit dialog).
    bool gameQuit_ = false;
};
