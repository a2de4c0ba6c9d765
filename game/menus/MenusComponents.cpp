/*
 * Ties the component classes of the home screen and menus to the string names under which
 * templates ask for them. One function does all of it and keeps no state: each call gives
 * RegisterComponentOnce a class as its type argument and a literal as its name.
 */
#include "game/menus/MenusComponents.h"

#include "game/base/RegisterComponent.h"
#include "game/menus/ArchiveMissingPopPanel.h"
#include "game/menus/DailyPanel.h"
#include "game/menus/DailyTaskPanel.h"
#include "game/menus/DateUnit.h"
#include "game/menus/DeskTopUI.h"
#include "game/menus/EmotionAnime.h"
#include "game/menus/EndlessNewGamePanel.h"
#include "game/menus/EndlessRulePanel.h"
#include "game/menus/FallBackPanel.h"
#include "game/menus/GiftAni.h"
#include "game/menus/LanguagePanel.h"
#include "game/menus/LanguageToggle.h"
#include "game/menus/LevelDiamond.h"
#include "game/menus/LevelSelectPanel.h"
#include "game/menus/ModeSelectPanel.h"
#include "game/menus/RateDialog.h"
#include "game/menus/ResetPanel.h"
#include "game/menus/RulesPanel.h"
#include "game/menus/SettingPanel.h"
#include "game/menus/StatisticsPanel.h"
#include "game/menus/TableItem.h"
#include "game/menus/ThemePopPanel.h"
#include "game/menus/TreasurePanel.h"
#include "game/menus/Trophy.h"
#include "game/menus/TrophyItem.h"
#include "game/menus/TrophyPanel.h"
#include "game/menus/VibrationTestPanel.h"

// The compiler does not check the strings against the classes. Renaming a class leaves its string
// as it was, while changing a string cuts off templates that still use the old one. A new
// component needs its declaration included above as well as a line here.
void RegisterMenusComponents() {
    RegisterComponentOnce<RateDialog>("RateDialog");
    RegisterComponentOnce<DailyPanel>("DailyPanel");
    RegisterComponentOnce<Calendar::DateUnit>("DateUnit");
    RegisterComponentOnce<GiftAni>("GiftAni");
    RegisterComponentOnce<TableItem>("TableItem");
    RegisterComponentOnce<TreasurePanel>("TreasurePanel");
    RegisterComponentOnce<Trophy>("Trophy");
    RegisterComponentOnce<TrophyItem>("TrophyItem");
    RegisterComponentOnce<TrophyPanel>("TrophyPanel");
    RegisterComponentOnce<DailyTaskPanel>("DailyTaskPanel");
    RegisterComponentOnce<ArchiveMissingPopPanel>("ArchiveMissingPopPanel");
    RegisterComponentOnce<DeskTopUI>("DeskTopUI");
    RegisterComponentOnce<EndlessNewGamePanel>("EndlessNewGamePanel");
    RegisterComponentOnce<EndlessRulePanel>("EndlessRulePanel");
    RegisterComponentOnce<EmotionAnime>("EmotionAnime");
    RegisterComponentOnce<FallBackPanel>("FallBackPanel");
    RegisterComponentOnce<LanguagePanel>("LanguagePanel");
    RegisterComponentOnce<LanguageToggle>("LanguageToggle");
    // The registered name leaves out the levelDiamond namespace, as DateUnit's leaves out
    // Calendar, so a template has to use the bare name.
    RegisterComponentOnce<levelDiamond::LevelDiamond>("LevelDiamond");
    RegisterComponentOnce<LevelSelectPanel>("LevelSelectPanel");
    RegisterComponentOnce<ModeSelectPanel>("ModeSelectPanel");
    // No include above carries this class's name; its declaration arrives through one of the other
    // headers, so dropping an include that seems unneeded can break this line.
    RegisterComponentOnce<PreviousNextPageController>("PreviousNextPageController");
    RegisterComponentOnce<ResetPanel>("ResetPanel");
    RegisterComponentOnce<RulesPanel>("RulesPanel");
    RegisterComponentOnce<SettingPanel>("SettingPanel");
    RegisterComponentOnce<StatisticsPanel>("StatisticsPanel");
    RegisterComponentOnce<ThemePopPanel>("ThemePopPanel");
    RegisterComponentOnce<VibrationTestPanel>("VibrationTestPanel");
}
