#pragma once
// Every analytics event of the game, one operation per event. Callers pass
// plain game values; the name and parameter texts are chosen here and the
// event goes to the facade (which queues it until the service is ready).
//
// The experiment events (SendExpLevel*) send whenever they are called: the
// callers check the player record's experiment flag first.

#include <string>
#include <string_view>

#include "game/board/model/Equalitys.h"
#include "game/services/AttributionRecord.h"

#ifndef NUMGRID_ANALYTICS_DEBUG_LOG
#define NUMGRID_ANALYTICS_DEBUG_LOG 1
#endif

class FirebaseUtils {
public:
    // The in-game buttons that report; their names are the event names.
    enum class PlayButtomMode { hint = 0, restart = 1, sort = 2, cancel = 3 };
    // The kinds of advertisement; their names are the event names.
    enum class AdMode { inter = 0, reward = 1, banner = 2 };
    // The settings rows (the setting event itself takes its key as text).
    enum class SettingButtomMode {
        sound = 0,
        music = 1,
        vibration = 2,
        timer = 3,
        commit_prompt = 4,
        language = 5,
        howtoplay = 6
    };
    // The places an advertisement is requested from; the names go out as "where".
    enum class AdSpcae : int {
        restart = 0,
        keepon = 1,
        relax_start = 2,
        expert_start = 3,
        relax_keepon = 4,
        expert_keepon = 5,
        modeselect = 6,
        modeselect_keepon = 7,
        newGame = 8,
        home = 9,
        endless_keepon = 10,
        endless_start = 11,
        endless_nextlevel = 12,
        endless_restart = 13,
        endless_giveup = 14,
        endless_finish = 15,
        daily_start = 16,
        win = 17,
        hint = 18,
        endless_revival = 19,
        daily_revival = 20,
        coins_get = 21
    };

    // Starts the analytics facade (the splash step calls this once).
    static void Init();

    // The declared names of the enumerations, as sent.
    static std::string_view Name(PlayButtomMode mode);
    static std::string_view Name(AdMode mode);
    static std::string_view Name(AdSpcae where);
    // The "mode" value: the difficulty's name on a mode-selection board, else
    // the way of play's, first letter lower-cased ("daily", "endLess", "expert").
    static std::string GetString(equalitys::GameMode gamemode, equalitys::Mode mode);
    // The text with its first character lower-cased; empty stays empty.
    static std::string ConvertFirstLetterToLower(std::string_view text);
    // The "result" of "try_inter_play" for a rules code (0 success, 1..3 a
    // pacing rule, anything else no advertisement).
    static std::string InterResult(int idx);

    static void GuideStart();
    static void GuideComplete(int guide, int step);
    static void GuideSkip(int guide, int step);
    // A board built from a recipe; `Level` is the level number (index + 1),
    // sent only in Relax and Master.
    static void GameStartEvent(equalitys::GameMode gamemode, equalitys::Mode mode, int Level);
    // A board won; `Idx` is the level number, as for GameStartEvent.
    static void GamePassEvent(equalitys::GameMode gamemode, equalitys::Mode mode, int Idx);
    // Relax and Master progress, n = level index + 1.
    static void PuzzleEnter(int n, equalitys::GameMode gamemode, equalitys::Mode mode);
    static void PuzzleHalf(int n, equalitys::GameMode gamemode, equalitys::Mode mode);
    static void PuzzleDone(int n, equalitys::GameMode gamemode, equalitys::Mode mode);
    // "hint" or "restart"; `Level` is the board recipe's id.
    static void HintOrRestartButtomEvent(PlayButtomMode which, equalitys::GameMode gamemode,
                                         equalitys::Mode mode, int Level);
    // "cancel" (the undo button).
    static void SortOrCancelButtomEvent(PlayButtomMode which, equalitys::GameMode gamemode,
                                        equalitys::Mode mode);
    // The in-game back button; `Level` is the board recipe's id.
    static void GameReturnEvent(equalitys::GameMode gamemode, equalitys::Mode mode, int Level);
    // A settings switch flipped or a settings button pressed; the key is the event name.
    static void SettingButtomEvent(const std::string& key, bool value);
    static void AdEvent(AdMode mode, AdSpcae where);
    static void TryInter(int idx, AdSpcae Where);
    static void TryReward(bool result);
    // The experiment arm: "S" for group 0, "A" for any other.
    static void SendExpLevel(int Level);
    static void SendExpLevelInter(int Level);
    static void SendExpLevelReward(int Level);
    static void SendExpLevelEnd(int Level);
    // The install's attribution, as "adjust_attribution" with "Parm_1".."Parm_12".
    static void AdjustMsg(const AttributionRecord& attribution);
};
