/*
 * Builds the names and parameter lists of the game's events and passes them through the local Send
 * to FirebaseManager::LogEvent. Some values go into the name itself (guide step, puzzle number,
 * experiment arm) and others into parameters, so two calls of one method can produce differently
 * named events. The Name overloads and GetString supply the shared texts; these are written out by
 * hand, so renaming an enumerator doesn't change what is sent. The class keeps no state, and
 * queueing is left to the manager.
 */
#include "game/services/FirebaseUtils.h"

#include <array>
#include <cctype>
#include <vector>

#include "game/services/FirebaseManager.h"

using Brakit::Firebase::FirebaseManager;
using Brakit::Firebase::FirebaseParameter;
using equalitys::GameMode;
using equalitys::Mode;

namespace {

// Indexed by the value of AdSpcae, so the order must match the enumeration: 0 is "restart", 21 is
// "coins_get". A new place needs its name at the same index here and a larger array length.
constexpr std::array<std::string_view, 22> kAdSpcaeNames = {"restart",
                                                            "keepon",
                                                            "relax_start",
                                                            "expert_start",
                                                            "relax_keepon",
                                                            "expert_keepon",
                                                            "modeselect",
                                                            "modeselect_keepon",
                                                            "newGame",
                                                            "home",
                                                            "endless_keepon",
                                                            "endless_start",
                                                            "endless_nextlevel",
                                                            "endless_restart",
                                                            "endless_giveup",
                                                            "endless_finish",
                                                            "daily_start",
                                                            "win",
                                                            "hint",
                                                            "endless_revival",
                                                            "daily_revival",
                                                            "coins_get"};

std::string ExpArm(int level) {
    return level == 0 ? "S" : "A";
}

void Send(const std::string& name, std::vector<FirebaseParameter> params = {}) {
    FirebaseManager::LogEvent(name, std::move(params));
}

// The number becomes part of the event name, not a parameter: "puzzle_half_" with 3 sends
// "puzzle_half_3". The prefix must therefore bring its own closing underscore.
void SendPuzzle(const char* prefix, int n, GameMode gamemode, Mode mode) {
    Send(prefix + std::to_string(n), {{"mode", FirebaseUtils::GetString(gamemode, mode)}});
}

}  // namespace

void FirebaseUtils::Init() {
    // The header sets the macro to 1 unless the build defines it, so the debug log is on until a
    // build passes 0.
    FirebaseManager::I().Init(NUMGRID_ANALYTICS_DEBUG_LOG != 0);
}

std::string_view FirebaseUtils::Name(PlayButtomMode mode) {
    switch (mode) {
        case PlayButtomMode::hint:
            return "hint";
        case PlayButtomMode::restart:
            return "restart";
        case PlayButtomMode::sort:
            return "sort";
        case PlayButtomMode::cancel:
            return "cancel";
    }
    // Reached only by a value outside the enumeration. The switch has no default, which lets a
    // compiler warn when a new enumerator has no case.
    return "";
}

std::string_view FirebaseUtils::Name(AdMode mode) {
    switch (mode) {
        case AdMode::inter:
            return "inter";
        case AdMode::reward:
            return "reward";
        case AdMode::banner:
            return "banner";
    }
    return "";
}

std::string_view FirebaseUtils::Name(AdSpcae where) {
    auto i = static_cast<size_t>(where);
    // A negative value turns into a huge size_t, so this one comparison rejects both ends of the
    // range; the result is then an empty name.
    return i < kAdSpcaeNames.size() ? kAdSpcaeNames[i] : std::string_view{};
}

std::string FirebaseUtils::ConvertFirstLetterToLower(std::string_view text) {
    std::string out(text);
    // The cast to unsigned char is needed because std::tolower is undefined for a negative char
    // other than EOF. Later letters keep their case, so "EndLess" becomes "endLess".
    if (!out.empty()) out[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(out[0])));
    return out;
}

std::string FirebaseUtils::GetString(GameMode gamemode, Mode mode) {
    // `mode` matters only for ModeSelect; in the other ways of play it is ignored.
    return ConvertFirstLetterToLower(gamemode == GameMode::ModeSelect
                                         ? equalitys::ModeName(mode)
                                         : equalitys::GameModeName(gamemode));
}

std::string FirebaseUtils::InterResult(int idx) {
    if (idx == 0) return "success";
    // 2 gives "strategy2_limit"; 4 and -1 both fall through to "no_ads".
    if (idx >= 1 && idx <= 3) return "strategy" + std::to_string(idx) + "_limit";
    return "no_ads";
}

void FirebaseUtils::GuideStart() {
    Send("guide_start");
}

void FirebaseUtils::GuideComplete(int guide, int step) {
    // Guide 1, step 2 sends "guide_1_2_complete"; GuideSkip differs only in the ending.
    Send("guide_" + std::to_string(guide) + "_" + std::to_string(step) + "_complete");
}

void FirebaseUtils::GuideSkip(int guide, int step) {
    Send("guide_" + std::to_string(guide) + "_" + std::to_string(step) + "_skip");
}

void FirebaseUtils::GameStartEvent(GameMode gamemode, Mode mode, int Level) {
    std::vector<FirebaseParameter> params{{"mode", GetString(gamemode, mode)}};
    // Elsewhere the event goes out with "mode" alone, so a reader of the data can't count on
    // "level" being there.
    if (gamemode == GameMode::Relax || gamemode == GameMode::Master)
        params.emplace_back("level", Level);
    Send("game_start", std::move(params));
}

void FirebaseUtils::GamePassEvent(GameMode gamemode, Mode mode, int Idx) {
    std::vector<FirebaseParameter> params{{"mode", GetString(gamemode, mode)}};
    // The same test as in GameStartEvent; change both together, or a board's start and pass events
    // will carry different parameters.
    if (gamemode == GameMode::Relax || gamemode == GameMode::Master)
        params.emplace_back("level", Idx);
    Send("game_pass", std::move(params));
}

void FirebaseUtils::PuzzleEnter(int n, GameMode gamemode, Mode mode) {
    SendPuzzle("puzzle_enter_", n, gamemode, mode);
}

void FirebaseUtils::PuzzleHalf(int n, GameMode gamemode, Mode mode) {
    SendPuzzle("puzzle_half_", n, gamemode, mode);
}

void FirebaseUtils::PuzzleDone(int n, GameMode gamemode, Mode mode) {
    SendPuzzle("puzzle_done_", n, gamemode, mode);
}

void FirebaseUtils::HintOrRestartButtomEvent(PlayButtomMode which, GameMode gamemode, Mode mode,
                                             int Level) {
    // The event is named after the button, and "level" goes with it in every way of play, unlike
    // in GameStartEvent.
    Send(std::string(Name(which)), {{"mode", GetString(gamemode, mode)}, {"level", Level}});
}

void FirebaseUtils::SortOrCancelButtomEvent(PlayButtomMode which, GameMode gamemode, Mode mode) {
    Send(std::string(Name(which)), {{"mode", GetString(gamemode, mode)}});
}

void FirebaseUtils::GameReturnEvent(GameMode gamemode, Mode mode, int Level) {
    Send("return", {{"mode", GetString(gamemode, mode)}, {"level", Level}});
}

void FirebaseUtils::SettingButtomEvent(const std::string& key, bool value) {
    // The words are picked here because a bool passed as it is would convert to an optional number
    // and be sent as "1" or "0".
    Send(key, {{"state", value ? "on" : "off"}});
}

void FirebaseUtils::AdEvent(AdMode mode, AdSpcae where) {
    // The kind of advertisement is the event name: reward at coins_get sends "reward" with "where"
    // set to "coins_get". The explicit std::string is needed, since a string_view doesn't convert
    // to one by itself.
    Send(std::string(Name(mode)), {{"where", std::string(Name(where))}});
}

void FirebaseUtils::TryInter(int idx, AdSpcae Where) {
    // Code 2 at home sends "result" as "strategy2_limit" and "where" as "home".
    Send("try_inter_play", {{"result", InterResult(idx)}, {"where", std::string(Name(Where))}});
}

void FirebaseUtils::TryReward(bool result) {
    Send("try_reward_play", {{"result", result ? "success" : "no_ads"}});
}

void FirebaseUtils::SendExpLevel(int Level) {
    // Group 0 sends "exp_level_S"; group 3 sends "exp_level_A". The three methods below add an
    // ending to the same base.
    Send("exp_level_" + ExpArm(Level));
}

void FirebaseUtils::SendExpLevelInter(int Level) {
    Send("exp_level_" + ExpArm(Level) + "_inter");
}

void FirebaseUtils::SendExpLevelReward(int Level) {
    Send("exp_level_" + ExpArm(Level) + "_reward");
}

void FirebaseUtils::SendExpLevelEnd(int Level) {
    // The ending is "_game", not "_end": group 0 sends "exp_level_S_game".
    Send("exp_level_" + ExpArm(Level) + "_game");
}

void FirebaseUtils::AdjustMsg(const AttributionRecord& a) {
    // The number in each name is the only label its value carries, so the pairs must keep their
    // places. `adid` in particular must stay "Parm_1", the name by which FirebaseManager::LogDebug
    // knows which value to mask.
    Send("adjust_attribution", {{"Parm_1", a.adid},
                                {"Parm_2", a.network},
                                {"Parm_3", a.adgroup},
                                {"Parm_4", a.campaign},
                                {"Parm_5", a.creative},
                                {"Parm_6", a.clickLabel},
                                {"Parm_7", a.trackerName},
                                {"Parm_8", a.trackerToken},
                                {"Parm_9", a.costType},
                                {"Parm_10", a.costAmount},
                                {"Parm_11", a.costCurrency},
                                {"Parm_12", a.fbInstallReferrer}});
}
