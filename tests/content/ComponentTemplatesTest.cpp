// Every component type the game registers for templates, built from a
// template that sets every field the type reads: the build logs no warning,
// and each field arrives in the component. A new registered type without a
// case here fails the first test, so templates never meet a type whose
// fields cannot be set.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/base/RegisterComponent.h"
#include "game/board/DeskMgr.h"
#include "game/board/Diamond.h"
#include "game/boot/GameComponents.h"
#include "game/boot/SplashLoading.h"
#include "game/data/SettingOption.h"
#include "game/data/StatisticsItem.h"
#include "game/effects/CoinMsg.h"
#include "game/effects/DiffusionButton.h"
#include "game/effects/DotweenSequenceExample.h"
#include "game/effects/Fireworks.h"
#include "game/effects/FontCurve.h"
#include "game/effects/GameWinParticle.h"
#include "game/effects/ParticleDirectionController.h"
#include "game/effects/TextSpacing.h"
#include "game/framework/AdaptiveElement.h"
#include "game/framework/BasePanel.h"
#include "game/framework/GameToggle.h"
#include "game/framework/MessagePanel.h"
#include "game/i18n/AppendLocalizerText.h"
#include "game/i18n/AutoSetHightLocalizerText.h"
#include "game/i18n/LocalizerText.h"
#include "game/i18n/LocalizerTextConnect.h"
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
#include "game/play/CheckWinPanel.h"
#include "game/play/DeskUI.h"
#include "game/play/GameUI.h"
#include "game/play/GameWinPanel.h"
#include "game/play/LosePopPanel.h"
#include "game/play/NoviceShowPanel.h"
#include "game/play/NoviceWinPanel.h"
#include "game/play/RePlayPopPanel.h"
#include "game/play/StageLosePanel.h"
#include "game/play/WinPanel.h"
#include "tests/support/World.h"

namespace {

using Json = nlohmann::json;

// The children every template below offers its references.
const Json kParts = Json::parse(R"([
    {"name": "Img", "components": [{"type": "Image"}]},
    {"name": "Txt", "components": [{"type": "Text"}]},
    {"name": "Tgl", "components": [{"type": "Toggle"}]},
    {"name": "Knob"},
    {"name": "Btn", "components": [{"type": "Image"}, {"type": "Button"}]},
    {"name": "Face", "components": [{"type": "EmotionAnime"}]},
    {"name": "Grid", "components": [{"type": "GridLayoutGroup"}]},
    {"name": "Date", "components": [{"type": "Text"}, {"type": "AppendLocalizerText", "key": "May"}]},
    {"name": "Burst", "components": [{"type": "ParticleSystem"}]},
    {"name": "Banner", "components": [{"type": "CanvasGroup"}],
     "children": [{"name": "Msg", "components": [{"type": "Text"},
                                                  {"type": "LocalizerText", "key": "noAds"}]}]},
    {"name": "Pager", "components": [{"type": "PagedScrollSnap"}], "children": [{"name": "Content"}]},
    {"name": "Sld", "components": [{"type": "Slider"}]},
    {"name": "Grp", "components": [{"type": "ToggleGroup"}, {"type": "GameToggleGroup"}]},
    {"name": "Row", "components": [{"type": "StatisticsItem", "key": "TotalGame"}]},
    {"name": "Field", "components": [{"type": "InputField"}]},
    {"name": "Calendar", "components": [{"type": "TableItem"}, {"type": "TrophyItem"},
                                        {"type": "Trophy"}, {"type": "GiftAni"}]},
    {"name": "Cnv", "components": [{"type": "Canvas"}]}
])");

// The panel fields shared by every panel type.
const Json kPanelFields = Json::parse(R"({
    "pauseOnShow": true, "withoutEscBtn": true, "cG": ".",
    "imageTheme": [{"image": "Img", "color": "#112233"}],
    "textTheme": [{"text": "Txt", "white": "#000000", "dark": "#FFFFFF"}],
    "spriteTheme": [{"image": "Img", "white": "sprites/day", "dark": "sprites/night"}]
})");

// Checks the fields of kPanelFields, which the panel cases mix into their own. A failing ASSERT
// leaves this function alone, so the caller's later checks still run; the ASSERTs stand where an
// index follows that would read past the end of an empty list.
void ExpectPanel(const BasePanel& p) {
    EXPECT_TRUE(p.pauseOnShow);
    EXPECT_TRUE(p.withoutEscBtn);
    // The template gives ".", which names the root itself; the test puts a CanvasGroup there for
    // such references.
    EXPECT_NE(p.cG.Get(), nullptr);
    ASSERT_EQ(p.ImageThemeChangeItems.size(), 1u);
    EXPECT_NE(p.ImageThemeChangeItems[0].Image.Get(), nullptr);
    // "#112233" has no alpha digits, so alpha comes out as 1. The channels are 17/255, 34/255 and
    // 51/255, about 0.067, 0.133 and 0.2; three different values show up a swapped channel.
    EXPECT_EQ(p.ImageThemeChangeItems[0].Color,
              (engine::Color{0x11 / 255.0f, 0x22 / 255.0f, 0x33 / 255.0f, 1}));
    ASSERT_EQ(p.TextThemeChangeItems.size(), 1u);
    // The template's light colour is black, so white here cannot be the light value read into the
    // wrong member.
    EXPECT_EQ(p.TextThemeChangeItems[0].DarkColor, engine::Color::White());
    ASSERT_EQ(p.SpriteThemeChangeItems.size(), 1u);
    EXPECT_EQ(p.SpriteThemeChangeItems[0].DarkSprite, "sprites/night");
}

// Takes the base type, so the cases of the derived text components can use it as well. The
// inserted values come in three kinds, a whole number, a text and a fraction, and each must read
// back as text: 7 as "7" and 0.5 as "0.5", with no trailing zeros.
void ExpectLocalized(const LocalizerText& t) {
    EXPECT_EQ(t.key, "Level{0}");
    EXPECT_EQ(t.value_1.Text(), "7");
    EXPECT_EQ(t.value_2.Text(), "two");
    EXPECT_EQ(t.value_3.Text(), "0.5");
}

// One type's template and its check. `fields` leaves out "type", which the test adds from the
// map's key, and `check` gets the built root after one frame has run.
struct Case {
    Json fields;                                           // the component's entry
    std::function<void(engine::SceneObject* root)> check;  // every field arrived
};

// Takes `base` by value, so the shared kPanelFields and kTextFields stay as they are. A key
// present in both takes its value from `more`, nested values being replaced whole; `more` has to
// be an object, or update throws.
Json With(Json base, const Json& more) {
    base.update(more);
    return base;
}

// Shared by the four localized text cases, so a field added to LocalizerText is set here once and
// checked once in ExpectLocalized.
const Json kTextFields =
    Json::parse(R"({"key": "Level{0}", "value_1": 7, "value_2": "two", "value_3": 0.5})");

// Maps the registered name of a type to its case. References are paths from the root: "Knob" is a
// direct child out of kParts, "Banner/Msg" steps down one level and "." is the root. A path has to
// name a part that suits the kind of reference the field takes. Sprite and template paths look
// alike but are plain text. A field set here without a check of its own is still covered in part,
// since a warning while it is read fails the test.
std::map<std::string, Case> Cases() {
    std::map<std::string, Case> cases;
    // The shared fields alone; the other panel cases start from them and add their own.
    cases["BasePanel"] = {kPanelFields, [](engine::SceneObject* root) {
                              ExpectPanel(*root->GetComponent<BasePanel>());
                          }};
    // The nested braces make a JSON object, as nlohmann does when each element is a pair that
    // starts with text. Banner carries the CanvasGroup and its child Msg the LocalizerText, so the
    // two fields need two different paths.
    cases["MessagePanel"] = {
        With(kPanelFields, {{"bannerMsgCg", "Banner"}, {"bannerMsgLocal", "Banner/Msg"}}),
        [](engine::SceneObject* root) {
            auto* p = root->GetComponent<MessagePanel>();
            ExpectPanel(*p);
            EXPECT_NE(p->bannerMsgCg.Get(), nullptr);
            EXPECT_NE(p->bannerMsgLocal.Get(), nullptr);
        }};
    cases["SplashLoading"] = {
        Json::parse(R"({"Loading": "Knob", "splash": "Img", "cg": "Banner", "scaler": "Cnv"})"),
        [](engine::SceneObject* root) {
            auto* s = root->GetComponent<SplashLoading>();
            // Compared with the part itself, so a path resolved to some other child fails; many
            // checks below ask no more than non-null.
            EXPECT_EQ(s->Loading.Get(), root->Find("Knob"));
            EXPECT_EQ(s->splash.Get(), root->Find("Img"));
            // No key of the template sets `canvas`; it still has to end up as the object the
            // component sits on.
            EXPECT_EQ(s->canvas.Get(), root);
            EXPECT_NE(s->cg.Get(), nullptr);
            // Cnv is the part in kParts that carries a Canvas.
            EXPECT_NE(s->scaler.Get(), nullptr);
        }};
    // The two sprite names differ, so one read into the other's field is noticed. They are kept as
    // text, not turned into references.
    cases["GameToggle"] = {
        Json::parse(R"({"checkSprite": "sprites/on", "uncheckSprite": "sprites/off",
                        "check": true})"),
        [](engine::SceneObject* root) {
            auto* t = root->GetComponent<GameToggle>();
            EXPECT_EQ(t->checkSprite, "sprites/on");
            EXPECT_EQ(t->uncheckSprite, "sprites/off");
            EXPECT_TRUE(t->check);
        }};
    // The group reads no field: its toggles join it when they are made.
    cases["GameToggleGroup"] = {Json::object(), [](engine::SceneObject* root) {
                                    EXPECT_NE(root->GetComponent<GameToggleGroup>(), nullptr);
                                }};
    cases["AdaptiveElement"] = {
        Json::parse(R"({"hasLeftHanded": true, "path": "PanelRectData/Tall"})"),
        [](engine::SceneObject* root) {
            // The type lives in the namespace Adaptive but is registered under its bare name,
            // which is also what a template writes as "type".
            auto* a = root->GetComponent<Adaptive::AdaptiveElement>();
            EXPECT_TRUE(a->hasLeftHanded);
            // Kept as the text given: unlike the references in other cases, it names no child of
            // the root.
            EXPECT_EQ(a->path, "PanelRectData/Tall");
        }};
    // The placeholder in "Level{0}" has to survive: the key is stored as written, and the values
    // are kept apart from it.
    cases["LocalizerText"] = {kTextFields, [](engine::SceneObject* root) {
                                  ExpectLocalized(*root->GetComponent<LocalizerText>());
                              }};
    cases["AutoSetHightLocalizerText"] = {
        kTextFields, [](engine::SceneObject* root) {
            // GetComponent asks for the derived type, so the template must have built that one and
            // not a plain LocalizerText.
            ExpectLocalized(*root->GetComponent<AutoSetHightLocalizerText>());
        }};
    cases["AppendLocalizerText"] = {
        With(kTextFields, Json::parse(R"({"beforeText": "<", "followText": " 2026",
                                          "inserts": ["a", "b"]})")),
        [](engine::SceneObject* root) {
            auto* t = root->GetComponent<AppendLocalizerText>();
            ExpectLocalized(*t);
            EXPECT_EQ(t->beforeText, "<");
            // The space at the front of " 2026" is part of the value, so the reader must not trim
            // text.
            EXPECT_EQ(t->followText, " 2026");
            // Compares contents and order, not the count alone.
            EXPECT_EQ(t->inserts, (std::vector<std::string>{"a", "b"}));
        }};
    // The raw string uses the delimiter j because the JSON holds a closing bracket followed by a
    // quote, which would end a plain raw string too early.
    cases["LocalizerTextConnect"] = {
        With(kTextFields, Json::parse(R"j({"Key2": "Day", "Before": "(", "Center": " - ",
                                          "Last": ")"})j")),
        [](engine::SceneObject* root) {
            auto* t = root->GetComponent<LocalizerTextConnect>();
            ExpectLocalized(*t);
            EXPECT_EQ(t->Key2, "Day");
            EXPECT_EQ(t->Before, "(");
            EXPECT_EQ(t->Center, " - ");
            EXPECT_EQ(t->Last, ")");
        }};
    cases["SettingOption"] = {
        Json::parse(R"({"key": "timer", "Distance": 40, "tgl": "Tgl", "tglOnImg": "Img",
                        "tglOffImg": "Img", "SelectFlag": "Knob", "Logo": "Img",
                        "title": "Txt"})"),
        [](engine::SceneObject* root) {
            auto* o = root->GetComponent<SettingOption>();
            EXPECT_EQ(o->key, "timer");
            EXPECT_EQ(o->Distance, 40);
            // The references of this type are plain pointers, so they are compared without Get().
            EXPECT_NE(o->tgl, nullptr);
            // tglOnImg, tglOffImg and Logo name the same part. One part may serve several fields,
            // so these checks show that a reference was found, not that the fields are told apart.
            EXPECT_NE(o->tglOnImg, nullptr);
            EXPECT_NE(o->tglOffImg, nullptr);
            EXPECT_NE(o->Logo, nullptr);
            EXPECT_NE(o->title, nullptr);
            // An ASSERT, since the next line reads through the pointer.
            ASSERT_NE(o->SelectFlag, nullptr);
            // The x comes from Distance: with the option on, the flag stands at +40. The result
            // depends on the setting behind "timer" as well as on the template, so a change in
            // what that setting starts as breaks this line.
            EXPECT_EQ(o->SelectFlag->rect().localPosition().x, 40);  // "timer" is on
        }};
    // GameMode and mode are given by name and have to arrive as the matching enumerators. They are
    // two separate keys with types of their own, so the values cannot stand in for each other.
    cases["StatisticsItem"] = {
        Json::parse(R"({"title": "Txt", "value": "Banner/Msg", "img": "Img", "isWinRate": true,
                        "isRightRate": true, "isTime": true, "GameMode": "Master",
                        "mode": "Difficult", "key": "AvgTime"})"),
        [](engine::SceneObject* root) {
            auto* s = root->GetComponent<StatisticsItem>();
            EXPECT_NE(s->title.Get(), nullptr);
            EXPECT_NE(s->value.Get(), nullptr);
            EXPECT_NE(s->img.Get(), nullptr);
            // One check for three flags; a failure does not say which of them is missing.
            EXPECT_TRUE(s->isWinRate && s->isRightRate && s->isTime);
            EXPECT_EQ(s->GameMode, equalitys::GameMode::Master);
            EXPECT_EQ(s->mode, equalitys::Mode::Difficult);
            EXPECT_EQ(s->key, "AvgTime");
        }};
    cases["RateDialog"] = {
        With(kPanelFields, Json::parse(R"({"cancelBtn": "Btn", "cancelText": "Banner/Msg",
                        "feedBackBtn": "Btn", "divideImage": "Img",
                        "starBtns": ["Btn", "Btn", "Btn", "Btn", "Btn"],
                        "starImages": ["Img", "Img", "Img", "Img", "Img"],
                        "starsCanvasGroup": "Banner", "backGround": "Knob",
                        "emotionAnime": "Face"})")),
        [](engine::SceneObject* root) {
            auto* d = root->GetComponent<RateDialog>();
            ExpectPanel(*d);
            EXPECT_NE(d->cancelBtn.Get(), nullptr);
            EXPECT_NE(d->cancelText.Get(), nullptr);
            EXPECT_NE(d->feedBackBtn.Get(), nullptr);
            EXPECT_NE(d->divideImage.Get(), nullptr);
            // The template repeats one path five times, so the size shows that repeated paths are
            // kept as separate entries, not that the entries differ.
            EXPECT_EQ(d->starBtns.size(), 5u);
            EXPECT_EQ(d->starImages.size(), 5u);
            EXPECT_NE(d->starsCanvasGroup.Get(), nullptr);
            EXPECT_NE(d->backGround.Get(), nullptr);
            // Face is the part that carries an EmotionAnime of its own.
            EXPECT_NE(d->emotionAnime.Get(), nullptr);
        }};
    // The eight fields name eight different parts. Knob among them has no component, so the fields
    // have to accept a bare object.
    cases["EmotionAnime"] = {
        Json::parse(R"({"eyeLeft": "Img", "eyeRight": "Txt", "browLeft": "Tgl",
                        "browRight": "Knob", "handLeft": "Btn", "handRight": "Banner",
                        "tearLeft": "Banner/Msg", "tearRight": "Face"})"),
        [](engine::SceneObject* root) {
            auto* f = root->GetComponent<EmotionAnime>();
            // A range-for over a braced list compiles only when the elements have one type. The
            // checks of the larger types below are grouped by field type for that reason, and a
            // field whose type changes has to move to another group.
            for (auto* part : {&f->eyeLeft, &f->eyeRight, &f->browLeft, &f->browRight, &f->handLeft,
                               &f->handRight, &f->tearLeft, &f->tearRight})
                EXPECT_NE(part->Get(), nullptr);
        }};

    // The menus' panels and parts.
    cases["FallBackPanel"] = {With(kPanelFields, {{"backGround", "Img"}, {"Msg", "Banner/Msg"}}),
                              [](engine::SceneObject* root) {
                                  auto* p = root->GetComponent<FallBackPanel>();
                                  ExpectPanel(*p);
                                  EXPECT_NE(p->backGround.Get(), nullptr);
                                  // The key "Msg" belongs to this panel; its value leads to the
                                  // child of Banner that happens to have the same name.
                                  EXPECT_NE(p->Msg.Get(), nullptr);
                              }};
    // The key is "backGround" here, "BackGround" in ResetPanel and "BackGrund" in
    // ArchiveMissingPopPanel. JSON keys are case-sensitive, so each template must use the spelling
    // its own type reads.
    cases["RulesPanel"] = {With(kPanelFields, {{"backGround", "Img"}}),
                           [](engine::SceneObject* root) {
                               auto* p = root->GetComponent<RulesPanel>();
                               ExpectPanel(*p);
                               EXPECT_NE(p->backGround.Get(), nullptr);
                           }};
    cases["ResetPanel"] = {With(kPanelFields, {{"BackGround", "Img"}}),
                           [](engine::SceneObject* root) {
                               auto* p = root->GetComponent<ResetPanel>();
                               ExpectPanel(*p);
                               EXPECT_NE(p->BackGround.Get(), nullptr);
                           }};
    // Calendar carries a TableItem, a TrophyItem, a Trophy and a GiftAni, so one path can serve
    // TrophyItems, TableItems and GiftAni: each field picks the component of its own type.
    cases["DailyPanel"] = {
        With(kPanelFields,
             Json::parse(
                 R"({"Scroll": "Pager", "TableScroll": "Pager", "TrophyItems": ["Calendar"],
                 "TableItems": ["Calendar"], "startGameBtn": "Btn", "StartText": "Banner/Msg",
                 "YearMonth": "Txt", "Light": "Knob", "Shines": ["Img"], "TestBtn": "Btn",
                 "GiftAni": "Calendar", "Mask": "Knob"})")),
        [](engine::SceneObject* root) {
            auto* p = root->GetComponent<DailyPanel>();
            ExpectPanel(*p);
            // Pager is the part with a PagedScrollSnap and a child named Content; both scroll
            // fields of this panel name it.
            EXPECT_NE(p->Scroll.Get(), nullptr);
            EXPECT_NE(p->TableScroll.Get(), nullptr);
            EXPECT_EQ(p->TrophyItems.size(), 1u);
            EXPECT_EQ(p->TableItems.size(), 1u);
            EXPECT_NE(p->startGameBtn.Get(), nullptr);
            EXPECT_NE(p->StartText.Get(), nullptr);
            EXPECT_NE(p->YearMonth.Get(), nullptr);
            EXPECT_NE(p->Light.Get(), nullptr);
            EXPECT_EQ(p->Shines.size(), 1u);
            EXPECT_NE(p->TestBtn.Get(), nullptr);
            // The keys "GiftAni" and "Mask" arrive in members of other names, OwnGiftAni and
            // OwnMask.
            EXPECT_NE(p->OwnGiftAni.Get(), nullptr);
            EXPECT_NE(p->OwnMask.Get(), nullptr);
        }};
    // In each light and dark pair the two values differ, so a mix-up shows wherever one of them is
    // compared. The tint list and the other colours are set without a check of their own; for them
    // the test asks that they are read without a warning.
    cases["DateUnit"] = {
        Json::parse(R"({"Back": "Img", "SelectFrame": "Img", "Crown": "Img", "Bar": "Knob",
            "BarFill": "Knob", "TodayMark": "Knob", "Number": "Txt", "Btn": "Btn", "Group": "Banner",
            "white": "#FFFFFF", "black": "#000000", "grayForBlack": "#444444",
            "grayForWhite": "#888888", "SelectColor": "#0254E6", "SelectColorDark": "#7AA7FF",
            "OpenSprite": "sprites/o", "DoneSprite": "sprites/d", "DoneSpriteDark": "sprites/dd",
            "LockedSprite": "sprites/l", "LockedSpriteDark": "sprites/ld",
            "SelectSprite": "sprites/s", "SelectSpriteDark": "sprites/sd",
            "OpenTint": "#EEF0F4", "OpenTintDark": "#14161D",
            "tintTheme": [{"image": "Img", "white": "#0254E6", "dark": "#7AA7FF"}]})"),
        [](engine::SceneObject* root) {
            auto* c = root->GetComponent<Calendar::DateUnit>();
            for (auto* i : {c->Back.Get(), c->SelectFrame.Get(), c->Crown.Get()})
                EXPECT_NE(i, nullptr);
            // These three name Knob, which carries no component, so the fields have to hold
            // objects rather than images.
            for (auto* o : {c->Bar.Get(), c->BarFill.Get(), c->TodayMark.Get()})
                EXPECT_NE(o, nullptr);
            EXPECT_NE(c->Number.Get(), nullptr);
            EXPECT_NE(c->Btn.Get(), nullptr);
            EXPECT_NE(c->Group.Get(), nullptr);
            // 0x88 is 136, so each channel is 136/255, about 0.533; grayForBlack is 0x44, about
            // 0.267, and would fail here.
            EXPECT_EQ(c->grayForWhite,
                      (engine::Color{0x88 / 255.0f, 0x88 / 255.0f, 0x88 / 255.0f, 1}));
            // The light path ends in "l" and the dark one in "ld", so the light sprite in this
            // member would be noticed.
            EXPECT_EQ(c->LockedSpriteDark, "sprites/ld");
            EXPECT_EQ(c->SelectSpriteDark, "sprites/sd");
        }};
    // TrophyBody names an image part and TrophyHead the bare Knob. In DailyPanel the word
    // "GiftAni" is a key instead, whose value leads to a part with a component of this type.
    cases["GiftAni"] = {
        Json::parse(R"({"TrophyBody": "Img", "TrophyHead": "Knob", "GiftAniRect": "Banner"})"),
        [](engine::SceneObject* root) {
            auto* g = root->GetComponent<GiftAni>();
            EXPECT_NE(g->TrophyBody.Get(), nullptr);
            EXPECT_NE(g->TrophyHead.Get(), nullptr);
            EXPECT_NE(g->GiftAniRect.Get(), nullptr);
        }};
    cases["TableItem"] = {
        Json::parse(
            R"({"dateField": "Grid", "Layout": "Grid", "Weeks": "Grid", "BarBase": "Img",
            "Mask": "Knob", "medal1_txt": "Txt", "crownText": "Txt", "TreasureFirst": "Img",
            "TreasureSecond": "Img", "TreasureThird": "Btn", "TreasureOn": "sprites/on",
            "TreasureOff": "sprites/off", "Distance": 0.9,
            "tintTheme": [{"image": "Img", "white": "#EEF0F4", "dark": "#14161D"}],
            "textTheme": [{"text": "Txt", "white": "#000000", "dark": "#FFFFFF"}]})"),
        [](engine::SceneObject* root) {
            auto* t = root->GetComponent<TableItem>();
            // Grid is the part with a GridLayoutGroup; this field and the next two all name it.
            EXPECT_NE(t->dateField.Get(), nullptr);
            EXPECT_NE(t->Layout.Get(), nullptr);
            EXPECT_NE(t->Weeks.Get(), nullptr);
            EXPECT_NE(t->BarBase.Get(), nullptr);
            EXPECT_NE(t->Mask.Get(), nullptr);
            EXPECT_NE(t->medal1_txt.Get(), nullptr);
            EXPECT_NE(t->crownText.Get(), nullptr);
            // TreasureThird names Btn and the other two Img. Btn carries an Image beside its
            // Button, so a reference to an image can name either.
            for (auto* i :
                 {t->TreasureFirst.Get(), t->TreasureSecond.Get(), t->TreasureThird.Get()})
                EXPECT_NE(i, nullptr);
            EXPECT_EQ(t->TreasureOff, "sprites/off");
            // 0.9 has no exact binary form, and nlohmann holds it as a double, so the comparison
            // allows a few units in the last place instead of asking for equality.
            EXPECT_FLOAT_EQ(t->Distance, 0.9f);
        }};
    // Hint and Crown are sprite paths here, stored as text. In DateUnit the key "Crown" is a
    // reference to a part, so what a key means depends on the type that reads it.
    cases["TreasurePanel"] = {
        With(kPanelFields, Json::parse(R"({"backGround": "Img", "LogoImage": "Img",
            "Hint": "sprites/hint", "Crown": "sprites/crown", "Count": "Txt", "HintText": "Banner/Msg"})")),
        [](engine::SceneObject* root) {
            auto* p = root->GetComponent<TreasurePanel>();
            ExpectPanel(*p);
            EXPECT_NE(p->backGround.Get(), nullptr);
            EXPECT_NE(p->LogoImage.Get(), nullptr);
            EXPECT_EQ(p->Hint, "sprites/hint");
            EXPECT_EQ(p->Crown, "sprites/crown");
            EXPECT_NE(p->Count.Get(), nullptr);
            EXPECT_NE(p->HintText.Get(), nullptr);
        }};
    // The key "_trophy" keeps the leading underscore of the member. Both theme lists are set
    // without a check of their own; the test asks that they are read without a warning.
    cases["Trophy"] = {Json::parse(R"({"_trophy": "Img", "Proportion": "Txt", "Mask": "Knob",
            "tintTheme": [{"image": "Img", "white": "#FFFFFF", "dark": "#1A1D26"}],
            "textTheme": [{"text": "Txt", "white": "#000000", "dark": "#FFFFFF"}]})"),
                       [](engine::SceneObject* root) {
                           auto* t = root->GetComponent<Trophy>();
                           EXPECT_NE(t->_trophy.Get(), nullptr);
                           EXPECT_NE(t->Proportion.Get(), nullptr);
                           EXPECT_NE(t->Mask.Get(), nullptr);
                       }};
    // Key and member share the spelling "Tropyh", so a rename has to cover the member, its reader
    // and the templates together.
    cases["TrophyItem"] = {Json::parse(R"({"Tropyh": "Img"})"), [](engine::SceneObject* root) {
                               EXPECT_NE(root->GetComponent<TrophyItem>()->Tropyh.Get(), nullptr);
                           }};
    // Trophys leads to the Trophy on Calendar and Layout to the GridLayoutGroup on Grid.
    cases["TrophyPanel"] = {
        With(kPanelFields, Json::parse(R"({"Trophys": ["Calendar"], "Layout": "Grid"})")),
        [](engine::SceneObject* root) {
            auto* p = root->GetComponent<TrophyPanel>();
            ExpectPanel(*p);
            EXPECT_EQ(p->Trophys.size(), 1u);
            EXPECT_NE(p->Layout.Get(), nullptr);
        }};
    cases["ArchiveMissingPopPanel"] = {With(kPanelFields, {{"BackGrund", "Img"}}),
                                       [](engine::SceneObject* root) {
                                           auto* p = root->GetComponent<ArchiveMissingPopPanel>();
                                           ExpectPanel(*p);
                                           EXPECT_NE(p->BackGrund.Get(), nullptr);
                                       }};
    cases["EndlessRulePanel"] = {With(kPanelFields, {{"BackGround", "Img"}}),
                                 [](engine::SceneObject* root) {
                                     auto* p = root->GetComponent<EndlessRulePanel>();
                                     ExpectPanel(*p);
                                     EXPECT_NE(p->BackGround.Get(), nullptr);
                                 }};
    // The fields of BottomSheetPanel, set once for the two sheet types below. The tint's image is
    // Btn, which has an Image beside its Button.
    const Json sheetFields = With(kPanelFields, Json::parse(R"({"backGround": "Img", "Mask": "Knob",
        "tintTheme": [{"image": "Btn", "white": "#EEF0F4", "dark": "#232532"}]})"));
    // The two sheet cases copy this lambda into their captures. Their checks live on in the
    // returned map after Cases() has ended, so a capture by reference would leave them with a dead
    // object.
    auto expectSheet = [](const BottomSheetPanel& p) {
        ExpectPanel(p);
        EXPECT_NE(p.backGround.Get(), nullptr);
        EXPECT_NE(p.Mask.Get(), nullptr);
        // The template's "tintTheme" list arrives in the member `tints`. The ASSERT ends this
        // lambda alone and guards the index that follows.
        ASSERT_EQ(p.tints.size(), 1u);
        EXPECT_NE(p.tints[0].image.Get(), nullptr);
        // 0xEE, 0xF0 and 0xF4 are 238, 240 and 244, so the channels come to about 0.933, 0.941 and
        // 0.957.
        EXPECT_EQ(p.tints[0].white,
                  (engine::Color{0xEE / 255.0f, 0xF0 / 255.0f, 0xF4 / 255.0f, 1}));
    };
    cases["ModeSelectPanel"] = {sheetFields, [expectSheet](engine::SceneObject* root) {
                                    expectSheet(*root->GetComponent<ModeSelectPanel>());
                                }};
    // Adds StageNum to the sheet's fields; the checks shared with ModeSelectPanel run first, then
    // the one for the added field.
    cases["EndlessNewGamePanel"] = {With(sheetFields, {{"StageNum", "Banner/Msg"}}),
                                    [expectSheet](engine::SceneObject* root) {
                                        auto* p = root->GetComponent<EndlessNewGamePanel>();
                                        expectSheet(*p);
                                        EXPECT_NE(p->StageNum.Get(), nullptr);
                                    }};
    // The light and dark sprite lists differ in the case of one letter, "sprites/d1" against
    // "sprites/D1". Comparing a path, and not a size alone, is what tells two such lists apart.
    cases["DeskTopUI"] = {
        With(kPanelFields, Json::parse(R"({"HomeAre": "Knob", "DailyAre": "Knob",
            "ThemeAre": "Knob", "PlayBtnAre": "Knob", "HomeBtn": "Btn", "ThemeBtn": "Btn",
            "DailyBtn": "Btn", "ContinueBtn": "Btn", "ThemePopBtn": "Btn", "LogoDailyBtn": "Btn",
            "PlayBtn": "Btn", "Home": "Txt", "Daily": "Txt", "Statistics": "Txt",
            "HomeImg": "Img", "DailyImg": "Img", "StatisticsImg": "Img",
            "HomeSprites": ["sprites/h0", "sprites/h1"], "DailySprites": ["sprites/d0", "sprites/d1"],
            "StatisticsSprites": ["sprites/s0", "sprites/s1"],
            "HomeSpritesDark": ["sprites/H0", "sprites/H1"], "DailySpritesDark": ["sprites/D0", "sprites/D1"],
            "StatisticsSpritesDark": ["sprites/S0", "sprites/S1"],
            "SelectText": "#0254E6", "UnSelectText": "#8A93A6", "SelectTextDark": "#7AA7FF",
            "UnSelectTextDark": "#687186", "DailyTaskTime": "Txt", "Coins": "Txt", "Hints": "Txt",
            "RelaxLv": "Banner/Msg", "ExpertLv": "Banner/Msg", "StartOrDone": "Banner/Msg",
            "ContinueText": "Date", "Date": "Date", "DailyTaskLogo": "Img",
            "DailyTaskCompleteLogo": "sprites/done", "DailyTaskWaitLogo": "sprites/wait",
            "BlueBtnSprite": "sprites/blue", "WhiteBtnSprite": "sprites/white",
            "AdaptiveObjects": ["Knob", "Img"], "GiftAni": "Knob", "Mask": "Img", "TestBtn": "Btn",
            "Page": "Img", "PageColor": "#F6F6F6", "PageColorDark": "#0E1014"})")),
        [](engine::SceneObject* root) {
            auto* p = root->GetComponent<DeskTopUI>();
            ExpectPanel(*p);
            // The buttons stand in one list with the bare Knob parts, so they are held as objects
            // here. The loop does not show that the Button on Btn was found.
            for (auto* o :
                 {p->HomeAre.Get(), p->DailyAre.Get(), p->ThemeAre.Get(), p->PlayBtnAre.Get(),
                  p->HomeBtn.Get(), p->ThemeBtn.Get(), p->DailyBtn.Get(), p->ContinueBtn.Get(),
                  p->ThemePopBtn.Get(), p->LogoDailyBtn.Get(), p->PlayBtn.Get(), p->GiftAni.Get(),
                  p->Mask.Get(), p->TestBtn.Get()})
                EXPECT_NE(o, nullptr);
            for (auto* t : {p->Home.Get(), p->Daily.Get(), p->Statistics.Get(),
                            p->DailyTaskTime.Get(), p->Coins.Get(), p->Hints.Get()})
                EXPECT_NE(t, nullptr);
            for (auto* i : {p->HomeImg.Get(), p->DailyImg.Get(), p->StatisticsImg.Get(),
                            p->DailyTaskLogo.Get(), p->Page.Get()})
                EXPECT_NE(i, nullptr);
            // ContinueText names Date, a part with an AppendLocalizerText, while the others name a
            // plain LocalizerText. Its place in this list means that the field has the same type
            // as theirs.
            for (auto* t :
                 {p->RelaxLv.Get(), p->ExpertLv.Get(), p->StartOrDone.Get(), p->ContinueText.Get()})
                EXPECT_NE(t, nullptr);
            EXPECT_NE(p->Date.Get(), nullptr);
            EXPECT_EQ(p->HomeSprites, (std::vector<std::string>{"sprites/h0", "sprites/h1"}));
            // The size alone is checked here; the paths in this list are not compared.
            EXPECT_EQ(p->StatisticsSpritesDark.size(), 2u);
            EXPECT_EQ(p->DailySpritesDark[1], "sprites/D1");
            // 0x68, 0x71 and 0x86 are 104, 113 and 134. The light UnSelectText starts with 0x8A,
            // which is 138, so the dark colour must have come from its own key.
            EXPECT_EQ(p->UnSelectTextDark,
                      (engine::Color{0x68 / 255.0f, 0x71 / 255.0f, 0x86 / 255.0f, 1}));
            EXPECT_EQ(p->WhiteBtnSprite, "sprites/white");
            EXPECT_EQ(p->DailyTaskWaitLogo, "sprites/wait");
            // Two different parts, Knob without a component and Img with one: the list keeps an
            // entry for each path.
            EXPECT_EQ(p->AdaptiveObjects.size(), 2u);
            // 0x0E, 0x10 and 0x14 are 14, 16 and 20, each over 255: nearly black, where the light
            // PageColor is nearly white.
            EXPECT_EQ(p->PageColorDark,
                      (engine::Color{0x0E / 255.0f, 0x10 / 255.0f, 0x14 / 255.0f, 1}));
        }};
    // The three tasks use numbered keys, Task1 to Task3, where GameWinPanel takes lists of three
    // for its tasks.
    cases["DailyTaskPanel"] = {
        With(kPanelFields,
             Json::parse(R"({"backGround": "Img", "Task1": "Banner/Msg", "Task2": "Banner/Msg",
                 "Task3": "Banner/Msg", "Task1Value": "Txt", "Task2Value": "Txt",
                 "Task3Value": "Txt", "Task1Logo": "Img", "Task2Logo": "Img", "Task3Logo": "Img",
                 "Task1Row": "Knob", "Task2Row": "Knob", "Task3Row": "Knob", "Bar": "Img",
                 "Point": "Txt", "Head": "Knob", "TimeText": "Txt",
                 "tintTheme": [{"image": "Img", "white": "#EEF0F4", "dark": "#14161D"}]})")),
        [](engine::SceneObject* root) {
            auto* p = root->GetComponent<DailyTaskPanel>();
            ExpectPanel(*p);
            for (auto* t : {p->Task1.Get(), p->Task2.Get(), p->Task3.Get()}) EXPECT_NE(t, nullptr);
            for (auto* t : {p->Task1Value.Get(), p->Task2Value.Get(), p->Task3Value.Get(),
                            p->Point.Get(), p->TimeText.Get()})
                EXPECT_NE(t, nullptr);
            // Image parts and bare objects stand in one list, so the logos, the bar and the
            // background are held as objects here, like the rows.
            for (auto* o : {p->backGround.Get(), p->Task1Logo.Get(), p->Task2Logo.Get(),
                            p->Task3Logo.Get(), p->Task1Row.Get(), p->Task2Row.Get(),
                            p->Task3Row.Get(), p->Bar.Get(), p->Head.Get()})
                EXPECT_NE(o, nullptr);
        }};
    // Version is a reference to a part with a Text, while the other two values are plain text that
    // has to arrive unchanged.
    cases["SettingPanel"] = {With(kPanelFields, {{"Version", "Txt"},
                                                 {"privacyUrl", "https://numgrid.example/p"},
                                                 {"supportAddress", "help@numgrid.example"}}),
                             [](engine::SceneObject* root) {
                                 auto* p = root->GetComponent<SettingPanel>();
                                 ExpectPanel(*p);
                                 EXPECT_NE(p->Version.Get(), nullptr);
                                 EXPECT_EQ(p->privacyUrl, "https://numgrid.example/p");
                                 EXPECT_EQ(p->supportAddress, "help@numgrid.example");
                             }};
    // An inner {"Knob", "Img"} becomes a JSON array: nlohmann makes an object only when every
    // element is itself a pair that starts with text, and these elements are strings. The outer
    // braces meet that rule and become an object.
    cases["GameUI"] = {
        With(kPanelFields, {{"Test", "Txt"},
                            {"SAChange", "Txt"},
                            {"DebugText", "Txt"},
                            {"CoinCount", "Txt"},
                            {"CoinBase", "Knob"},
                            {"DebugAre", "Knob"},
                            {"ThemePopBtn", "Btn"},
                            {"CoinBtn", "Btn"},
                            {"Table", "Knob"},
                            {"PauseBase", "Img"},
                            {"Pause", "Img"},
                            {"PauseBtnLogo", "Img"},
                            {"input", "Field"},
                            {"PauseSprite", "sprites/p"},
                            {"PauseContinue", "sprites/c"},
                            {"PauseSpriteDark", "sprites/pd"},
                            {"PauseContinueDark", "sprites/cd"},
                            {"PointBenchmark", 0.3},
                            {"DeveloperControls", {"Btn"}},
                            {"AdaptiveObjects", {"Knob", "Img"}}}),
        [](engine::SceneObject* root) {
            auto* p = root->GetComponent<GameUI>();
            ExpectPanel(*p);
            for (auto* t :
                 {p->Test.Get(), p->SAChange.Get(), p->DebugText.Get(), p->CoinCount.Get()})
                EXPECT_NE(t, nullptr);
            // As in DeskTopUI, the buttons share a list with bare objects, so finding the part is
            // enough and its Button is not looked at.
            for (auto* o : {p->CoinBase.Get(), p->DebugAre.Get(), p->ThemePopBtn.Get(),
                            p->CoinBtn.Get(), p->Table.Get()})
                EXPECT_NE(o, nullptr);
            for (auto* i : {p->PauseBase.Get(), p->Pause.Get(), p->PauseBtnLogo.Get()})
                EXPECT_NE(i, nullptr);
            // Field is the part in kParts with an InputField.
            EXPECT_NE(p->input.Get(), nullptr);
            // One comparison for four paths. Their ends differ, so a path in the wrong field
            // changes the joined text, which has to read p, c, pd, cd in that order.
            EXPECT_EQ(p->PauseSprite + p->PauseContinue + p->PauseSpriteDark + p->PauseContinueDark,
                      "sprites/psprites/csprites/pdsprites/cd");
            EXPECT_FLOAT_EQ(p->PointBenchmark, 0.3f);
            EXPECT_EQ(p->DeveloperControls.size(), 1u);
            EXPECT_EQ(p->AdaptiveObjects.size(), 2u);
        }};
    // BackGround names Knob here and Img in ResetPanel. Knob has no Image, so this field has to
    // accept a bare object.
    cases["RePlayPopPanel"] = {With(kPanelFields, {{"BackGround", "Knob"}}),
                               [](engine::SceneObject* root) {
                                   auto* p = root->GetComponent<RePlayPopPanel>();
                                   ExpectPanel(*p);
                                   EXPECT_NE(p->BackGround.Get(), nullptr);
                               }};
    cases["LosePopPanel"] = {With(kPanelFields, {{"BackGround", "Knob"},
                                                 {"LosePopMsg", "Banner/Msg"},
                                                 {"ReplayOrAbandon", "Banner/Msg"}}),
                             [](engine::SceneObject* root) {
                                 auto* p = root->GetComponent<LosePopPanel>();
                                 ExpectPanel(*p);
                                 EXPECT_NE(p->BackGround.Get(), nullptr);
                                 // This field and ReplayOrAbandon name the same LocalizerText, so
                                 // the checks show that both were found, not that they are
                                 // distinct.
                                 EXPECT_NE(p->LosePopMsg.Get(), nullptr);
                                 EXPECT_NE(p->ReplayOrAbandon.Get(), nullptr);
                             }};
    cases["StageLosePanel"] = {
        With(kPanelFields, {{"BackGround", "Knob"}, {"LevelNum", "Txt"}, {"ScoreNum", "Txt"}}),
        [](engine::SceneObject* root) {
            auto* p = root->GetComponent<StageLosePanel>();
            ExpectPanel(*p);
            EXPECT_NE(p->BackGround.Get(), nullptr);
            // LevelNum and ScoreNum name a part with a Text and no LocalizerText, so a plain Text
            // has to satisfy both fields.
            EXPECT_NE(p->LevelNum.Get(), nullptr);
            EXPECT_NE(p->ScoreNum.Get(), nullptr);
        }};
    cases["CheckWinPanel"] = {With(kPanelFields, {{"BackGround", "Knob"}, {"SkipMessage", "Img"}}),
                              [](engine::SceneObject* root) {
                                  auto* p = root->GetComponent<CheckWinPanel>();
                                  ExpectPanel(*p);
                                  EXPECT_NE(p->BackGround.Get(), nullptr);
                                  // Despite its name, SkipMessage leads to a part with an Image
                                  // and no text.
                                  EXPECT_NE(p->SkipMessage.Get(), nullptr);
                              }};
    // Not handled as a panel: the template leaves out the shared panel fields, and the check does
    // not call ExpectPanel.
    cases["DeskUI"] = {Json::parse(R"({"btnNew": "Btn", "btnBack": "Btn", "btnHint": "Btn"})"),
                       [](engine::SceneObject* root) {
                           auto* d = root->GetComponent<DeskUI>();
                           for (auto* b : {d->btnNew.Get(), d->btnBack.Get(), d->btnHint.Get()})
                               EXPECT_NE(b, nullptr);
                       }};
    // entryTemplate and flagAtlas are resource paths, not paths of children, so this case leans on
    // the game's own files and not on kParts alone.
    cases["LanguagePanel"] = {With(kPanelFields, {{"backGround", "Img"},
                                                  {"startScale", 0.9},
                                                  {"content", "Grp"},
                                                  {"entryTemplate", "prefab/LanguageToggle"},
                                                  {"flagAtlas", "sprites/Language/"}}),
                              [](engine::SceneObject* root) {
                                  auto* p = root->GetComponent<LanguagePanel>();
                                  ExpectPanel(*p);
                                  EXPECT_NE(p->backGround.Get(), nullptr);
                                  EXPECT_FLOAT_EQ(p->startScale, 0.9f);
                                  // Compared with the part itself: content has to be Grp as an
                                  // object, not one of the group components on it.
                                  EXPECT_EQ(p->content.Get(), root->Find("Grp"));
                                  // The template lists no toggles, so the panel has to make them
                                  // itself, one for each shipped language. Adding a language
                                  // changes this number.
                                  EXPECT_EQ(p->LanguageToggles.size(), 15u);
                              }};
    // Grp carries both a ToggleGroup and a GameToggleGroup, so a reference to either kind can name
    // it. uncheckSprite is set without a check of its own.
    cases["LanguageToggle"] = {
        Json::parse(R"({"checkSprite": "sprites/on", "uncheckSprite": "sprites/off",
                        "toggleGroup": "Grp", "flagImg": "Img", "Country": "Txt",
                        "checkImg": "Knob"})"),
        [](engine::SceneObject* root) {
            auto* t = root->GetComponent<LanguageToggle>();
            EXPECT_EQ(t->checkSprite, "sprites/on");
            EXPECT_NE(t->toggleGroup.Get(), nullptr);
            EXPECT_NE(t->flagImg.Get(), nullptr);
            EXPECT_NE(t->Country.Get(), nullptr);
            EXPECT_NE(t->checkImg.Get(), nullptr);
        }};
    // Four toggle fields name one part. Show and Hide are lists of keys with two numbers a key;
    // FontCurve below gives four numbers a key, so both forms have to be readable.
    cases["ThemePopPanel"] = {
        With(kPanelFields,
             Json::parse(R"({"BackGround": "Img", "Mask": "Knob", "ThemeToggles": "Grp",
                             "FontToggles": "Grp", "SquaresToggles": "Grp",
                             "DivTypeToggles": "Grp", "Show": [[0, 0], [1, 1]],
                             "Hide": [[0, 1], [1, 0]]})")),
        [](engine::SceneObject* root) {
            auto* p = root->GetComponent<ThemePopPanel>();
            ExpectPanel(*p);
            EXPECT_NE(p->BackGround.Get(), nullptr);
            EXPECT_NE(p->Mask.Get(), nullptr);
            EXPECT_NE(p->ThemeToggles.Get(), nullptr);
            EXPECT_NE(p->FontToggles.Get(), nullptr);
            EXPECT_NE(p->SquaresToggles.Get(), nullptr);
            EXPECT_NE(p->DivTypeToggles.Get(), nullptr);
            // Counts the keys; the numbers in them are not compared.
            EXPECT_EQ(p->Show.Keys().size(), 2u);
            EXPECT_EQ(p->Hide.Keys().size(), 2u);
        }};
    // Pager carries the PagedScrollSnap for both scroll fields, and Row the StatisticsItem for the
    // list.
    cases["StatisticsPanel"] = {
        With(kPanelFields,
             Json::parse(R"({"scrollRect": "Pager", "ModeSelectScrollRect": "Pager", "Bar": "Knob",
                             "statisticsItems": ["Row"], "UnSelectColor": "#808080",
                             "SelectColor": "#101010", "SelectColorDark": "#F0F0F0",
                             "FirstToggleLabel": "Txt", "NoSpecialLength": 1500,
                             "HaveSpecialLength": 1700, "ResetBtnPosForNoSpecial": [0, -10],
                             "ResetBtnforHaveSpeical": [0, -20]})")),
        [](engine::SceneObject* root) {
            auto* p = root->GetComponent<StatisticsPanel>();
            ExpectPanel(*p);
            EXPECT_NE(p->scrollRect.Get(), nullptr);
            EXPECT_NE(p->ModeSelectScrollRect.Get(), nullptr);
            EXPECT_NE(p->Bar.Get(), nullptr);
            EXPECT_EQ(p->statisticsItems.size(), 1u);
            // 0x80 is 128, so each channel is about 0.502.
            EXPECT_EQ(p->UnSelectColor,
                      (engine::Color{128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1}));
            // Red alone is compared here and on the next line. That is enough to tell the two
            // apart, as the dark value is 0xF0 and the light one 0x10.
            EXPECT_EQ(p->SelectColorDark.r, 0xF0 / 255.0f);
            EXPECT_EQ(p->SelectColor.r, 0x10 / 255.0f);
            EXPECT_NE(p->FirstToggleLabel.Get(), nullptr);
            EXPECT_EQ(p->NoSpecialLength, 1500);
            EXPECT_EQ(p->HaveSpecialLength, 1700);
            // The y of a position given as two numbers. The other position has -20, so the two
            // cannot be mixed up unnoticed.
            EXPECT_EQ(p->ResetBtnPosForNoSpecial.y, -10);
            EXPECT_EQ(p->ResetBtnforHaveSpeical.y, -20);
        }};
    // The result screen and the guide's panels.
    cases["GameWinPanel"] = {
        With(kPanelFields,
             Json::parse(R"({"Table": "Img", "TableBase": "Img", "Frame": "Img", "Bg": "Img",
                             "TalbeSize": 600, "Title": "Banner/Msg", "TopText": "Banner/Msg",
                             "NextOrContinue": "Banner/Msg", "FirstKey": "Banner/Msg",
                             "SecondKey": "Banner/Msg", "mode": "Banner/Msg", "FirstValue": "Txt",
                             "SecondValue": "Txt", "CoinCount": "Txt", "TimeText": "Txt",
                             "HomeBtn": "Btn", "NewOrContinueBtn": "Btn",
                             "NewOrContinueBtnCg": "Banner", "Banner": "Img", "BannerCg": "Banner",
                             "Light": "Img", "gameWinParticle": "Knob",
                             "AdaptiveObjects": ["Knob", "Img"],
                             "Tasks": ["Banner/Msg", "Banner/Msg", "Banner/Msg"],
                             "TaskValues": ["Txt", "Txt", "Txt"],
                             "TaskWinlogos": ["Img", "Img", "Img"],
                             "TaskRows": ["Knob", "Knob", "Knob"], "TrophyBody": "Knob",
                             "TrophyHead": "Knob", "GiftAniRect": "Knob", "Gift": "Img",
                             "Count": "Txt", "Hint": "sprites/Common/HintReward"})")),
        [](engine::SceneObject* root) {
            auto* p = root->GetComponent<GameWinPanel>();
            ExpectPanel(*p);
            // The key keeps the member's spelling, "TalbeSize"; its value is a number, while Table
            // and TableBase are references.
            EXPECT_EQ(p->TalbeSize, 600);
            EXPECT_EQ(p->Hint, "sprites/Common/HintReward");
            // This loop walks the members by address and calls Get() inside, where other cases
            // collect the pointers first; both ways need members of one type.
            for (auto* image :
                 {&p->Table, &p->TableBase, &p->Frame, &p->Bg, &p->Banner, &p->Light, &p->Gift})
                EXPECT_NE(image->Get(), nullptr);
            for (auto* text : {&p->Title, &p->TopText, &p->NextOrContinue, &p->FirstKey,
                               &p->SecondKey, &p->mode})
                EXPECT_NE(text->Get(), nullptr);
            for (auto* text :
                 {&p->FirstValue, &p->SecondValue, &p->CoinCount, &p->TimeText, &p->Count})
                EXPECT_NE(text->Get(), nullptr);
            EXPECT_NE(p->HomeBtn.Get(), nullptr);
            EXPECT_NE(p->NewOrContinueBtn.Get(), nullptr);
            EXPECT_NE(p->NewOrContinueBtnCg.Get(), nullptr);
            EXPECT_NE(p->BannerCg.Get(), nullptr);
            EXPECT_NE(p->gameWinParticle.Get(), nullptr);
            EXPECT_EQ(p->AdaptiveObjects.size(), 2u);
            // The template gives three entries in each of the four task lists, so the indexes run
            // from 0 to 2. A change in the number of tasks has to be made there and here.
            for (int i = 0; i < 3; ++i) {
                EXPECT_NE(p->Tasks[i].Get(), nullptr);
                EXPECT_NE(p->TaskValues[i].Get(), nullptr);
                EXPECT_NE(p->TaskWinlogos[i].Get(), nullptr);
                EXPECT_NE(p->TaskRows[i].Get(), nullptr);
            }
            // All three name Knob, so TrophyBody is held as an object here, while the GiftAni case
            // names an image part for its own.
            for (auto* part : {&p->TrophyBody, &p->TrophyHead, &p->GiftAniRect})
                EXPECT_NE(part->Get(), nullptr);
        }};
    cases["NoviceWinPanel"] = {With(kPanelFields, {{"Bg", "Img"}}), [](engine::SceneObject* root) {
                                   auto* p = root->GetComponent<NoviceWinPanel>();
                                   ExpectPanel(*p);
                                   EXPECT_NE(p->Bg.Get(), nullptr);
                               }};
    // The shared fields alone, as for WinPanel below. A field added to either type needs an entry
    // in its case, or nothing here would show that a template can set it.
    cases["NoviceShowPanel"] = {kPanelFields, [](engine::SceneObject* root) {
                                    ExpectPanel(*root->GetComponent<NoviceShowPanel>());
                                }};
    cases["WinPanel"] = {kPanelFields, [](engine::SceneObject* root) {
                             ExpectPanel(*root->GetComponent<WinPanel>());
                         }};
    // First, Second and Time name the same Slider, so a mix-up among the three would not show; the
    // checks prove that each was found.
    cases["VibrationTestPanel"] = {
        With(kPanelFields,
             {{"Group", "Grp"}, {"First", "Sld"}, {"Second", "Sld"}, {"Time", "Sld"}}),
        [](engine::SceneObject* root) {
            auto* p = root->GetComponent<VibrationTestPanel>();
            ExpectPanel(*p);
            EXPECT_NE(p->Group.Get(), nullptr);
            EXPECT_NE(p->First.Get(), nullptr);
            EXPECT_NE(p->Second.Get(), nullptr);
            EXPECT_NE(p->Time.Get(), nullptr);
        }};
    // pagesFrom, pageTemplate and cellPath are paths of game resources, not of children, so the
    // result depends on shipped files as well as on this template.
    cases["LevelSelectPanel"] = {
        With(kPanelFields,
             Json::parse(R"({"Pre": "Btn", "Next": "Btn", "TableRect": "Img", "ScrollRect": "Img",
                             "Scroll": "Pager", "TotalStar": "Txt", "PageNum": 50,
                             "pagesFrom": "TableJson/Relax", "pageTemplate": "UI/TablePanel",
                             "cellPath": "prefab/LevelDiamond"})")),
        [](engine::SceneObject* root) {
            auto* p = root->GetComponent<LevelSelectPanel>();
            ExpectPanel(*p);
            EXPECT_NE(p->Pre.Get(), nullptr);
            EXPECT_NE(p->Next.Get(), nullptr);
            EXPECT_NE(p->TableRect.Get(), nullptr);
            EXPECT_NE(p->ScrollRect.Get(), nullptr);
            EXPECT_NE(p->Scroll.Get(), nullptr);
            EXPECT_NE(p->TotalStar.Get(), nullptr);
            EXPECT_EQ(p->PageNum, 50);
            // The template does not list the pages; the panel has to make them, so this number
            // moves with the shipped levels and with PageNum.
            EXPECT_EQ(p->Pages.size(), 4u);  // 200 levels, 50 a page
            // Checked as text: the path has to be still in the field after the pages are made.
            EXPECT_EQ(p->pageTemplate, "UI/TablePanel");
            EXPECT_EQ(p->cellPath, "prefab/LevelDiamond");
        }};
    // The type is registered without its namespace, levelDiamond, as AdaptiveElement is.
    cases["LevelDiamond"] = {
        Json::parse(R"({"Lock": "Img", "LevelName": "Txt", "First": "Img", "Second": "Img",
                        "Third": "Img", "BackGround": "Img", "NotLockBg": "sprites/a",
                        "LockBg": "sprites/b", "NotLockOnStar": "sprites/c",
                        "NotLockOffStar": "sprites/d", "LockStar": "sprites/e"})"),
        [](engine::SceneObject* root) {
            auto* d = root->GetComponent<levelDiamond::LevelDiamond>();
            EXPECT_NE(d->Lock.Get(), nullptr);
            EXPECT_NE(d->LevelName.Get(), nullptr);
            EXPECT_NE(d->First.Get(), nullptr);
            EXPECT_NE(d->Second.Get(), nullptr);
            EXPECT_NE(d->Third.Get(), nullptr);
            EXPECT_NE(d->BackGround.Get(), nullptr);
            // Five paths joined in one comparison: their ends, a to e, have to come out in order,
            // so two swapped fields fail.
            EXPECT_EQ(d->NotLockBg + d->LockBg + d->NotLockOnStar + d->NotLockOffStar + d->LockStar,
                      "sprites/asprites/bsprites/csprites/dsprites/e");
        }};
    // It reads no field: the page buttons' templates carry it.
    cases["PreviousNextPageController"] = {
        Json::object(), [](engine::SceneObject* root) {
            // With no field to compare, the check is that the registered name builds this type.
            EXPECT_NE(root->GetComponent<PreviousNextPageController>(), nullptr);
        }};
    cases["Diamond"] = {
        Json::parse(R"({"text": "Txt", "Bg": "Img", "Frame": "Img", "Light": "Img", "Shader": "Img",
                        "ClickAre": "Img", "TextScaleParent": "Knob"})"),
        [](engine::SceneObject* root) {
            auto* d = root->GetComponent<Diamond>();
            EXPECT_NE(d->text, nullptr);
            // The typed loop variable also makes the compiler confirm that the five members
            // convert to image pointers. The members are plain pointers, so there is no Get().
            for (engine::Image* part : {d->Bg, d->Frame, d->Light, d->Shader, d->ClickAre})
                EXPECT_NE(part, nullptr);
            EXPECT_NE(d->TextScaleParent, nullptr);
        }};
    {
        // Every reference of the board manager, each to a part of the kind it takes.
        Json fields = Json::parse(R"({"DigAreGridLayout": "Grid", "CommitCanvas": "Banner",
                                      "DoubleHearts": ["Img", "Img", "Img"],
                                      "DailyDataLt": "Date", "particleSystem": "Burst",
                                      "CoinCount": 5, "DownCount": 12.5})");
        // Fills the template by field type: the names in one loop take the same part. The check
        // further down goes through the same groups, so a new reference belongs in a loop here and
        // in the list that matches it.
        for (const char* o :
             {"Table", "PlayAre", "DigAre", "DragParent", "Mask", "Crop", "DailyAre", "EndLessAre",
              "ModeSelectAre", "NoviceAre", "NoviceHintAre", "NoviceSecondLevel", "Hearts"})
            fields[o] = "Knob";
        // The buttons name Tgl, a part with a Toggle, because the fields are held as
        // engine::Selectable. A control other than a Button has to fit them.
        for (const char* b : {"UndoBtn", "HintBtn", "ReplayBtn", "SortBtn", "PauseTimeBtn",
                              "SettingBtn", "ThemeBtn", "ExitBtn", "CoinBtn", "CommitBtn"})
            fields[b] = "Tgl";
        // DailyDataLt is not in this loop: it takes Date, the part with an AppendLocalizerText,
        // and is set with the fields above.
        for (const char* l : {"localizerText", "PlayAreLt", "ModeSelectLt", "LevelLt"})
            fields[l] = "Banner/Msg";
        for (const char* t : {"TimeText", "Stage", "Score", "HintCount", "SpecialLevel"})
            fields[t] = "Txt";
        // CoinBase is an image here, while in GameUI the same key names the bare Knob.
        for (const char* i : {"Leg", "Ad", "CountBase", "CoinHint", "CoinBase"}) fields[i] = "Img";
        cases["DeskMgr"] = {
            fields, [](engine::SceneObject* root) {
                auto* d = root->GetComponent<DeskMgr>();
                for (engine::SceneObject* o :
                     {d->Table, d->PlayAre, d->DigAre, d->DragParent, d->Mask, d->Crop, d->DailyAre,
                      d->EndLessAre, d->ModeSelectAre, d->NoviceAre, d->NoviceHintAre,
                      d->NoviceSecondLevel, d->Hearts})
                    EXPECT_NE(o, nullptr);
                // The loop variable has the base type, so a field changed to something that is not
                // a Selectable stops the build of the test.
                for (engine::Selectable* b :
                     {d->UndoBtn, d->HintBtn, d->ReplayBtn, d->SortBtn, d->PauseTimeBtn,
                      d->SettingBtn, d->ThemeBtn, d->ExitBtn, d->CoinBtn, d->CommitBtn})
                    EXPECT_NE(b, nullptr);
                EXPECT_NE(d->DigAreGridLayout, nullptr);
                EXPECT_NE(d->CommitCanvas, nullptr);
                // The template names Img three times, and the list has to keep three entries.
                EXPECT_EQ(d->DoubleHearts.size(), 3u);
                // The cast turns DailyDataLt's derived pointer into a LocalizerText pointer.
                // Without it the braced list would have two element types and the loop would not
                // compile.
                for (LocalizerText* l : {d->localizerText, d->PlayAreLt, d->ModeSelectLt,
                                         d->LevelLt, static_cast<LocalizerText*>(d->DailyDataLt)})
                    EXPECT_NE(l, nullptr);
                for (engine::Text* t :
                     {d->TimeText, d->Stage, d->Score, d->HintCount, d->SpecialLevel})
                    EXPECT_NE(t, nullptr);
                for (engine::Image* i : {d->Leg, d->Ad, d->CountBase, d->CoinHint, d->CoinBase})
                    EXPECT_NE(i, nullptr);
                EXPECT_NE(d->particleSystem, nullptr);
                // A number here; in GameUI and CoinMsg the key "CoinCount" is a reference to a
                // text.
                EXPECT_EQ(d->CoinCount, 5);
                // 12.5 is exact in binary, so plain equality works where 0.9 and 0.3 need a
                // tolerance.
                EXPECT_EQ(d->DownCount, 12.5f);
            }};
    }
    // The effects.
    cases["Coin"] = {Json::object(), [](engine::SceneObject*) {}};
    // "." is the root, whose CanvasGroup the test adds before the component. Txt, the other part
    // named here, has none, so the reference depends on that addition.
    cases["CoinMsg"] = {Json::parse(R"({"CanvasGroup": ".", "CoinCount": "Txt"})"),
                        [](engine::SceneObject* root) {
                            auto* m = root->GetComponent<CoinMsg>();
                            EXPECT_NE(m->CanvasGroup, nullptr);
                            EXPECT_NE(m->CoinCount, nullptr);
                        }};
    // DiffusionBt names Btn, the part in kParts with a Button; the other three fields name a part
    // with an Image.
    cases["DiffusionButton"] = {
        Json::parse(
            R"({"Mask": "Img", "DiffusionImg": "Img", "Base": "Img", "DiffusionBt": "Btn"})"),
        [](engine::SceneObject* root) {
            auto* d = root->GetComponent<DiffusionButton>();
            EXPECT_NE(d->Mask, nullptr);
            EXPECT_NE(d->DiffusionImg, nullptr);
            EXPECT_NE(d->Base, nullptr);
            EXPECT_NE(d->DiffusionBt, nullptr);
        }};
    // The bare Knob is enough for TrophyHead, as in the GiftAni case.
    cases["DotweenSequenceExample"] = {
        Json::parse(R"({"TrophyHead": "Knob"})"), [](engine::SceneObject* root) {
            EXPECT_NE(root->GetComponent<DotweenSequenceExample>()->TrophyHead, nullptr);
        }};
    cases["Fireworks"] = {Json::parse(R"({"fireworks": ["Burst", "Burst"]})"),
                          [](engine::SceneObject* root) {
                              // The template names one particle system twice. A size of 2 shows
                              // that repeated entries are not merged.
                              EXPECT_EQ(root->GetComponent<Fireworks>()->fireworks.size(), 2u);
                          }};
    cases["FontCurve"] = {
        Json::parse(
            R"({"curve": [[0, 0, 0, 0], [1, 4, 0, 0], [2, 0, 0, 0]], "curveMultiplier": 3})"),
        [](engine::SceneObject* root) {
            auto* c = root->GetComponent<FontCurve>();
            // Each inner list of four numbers gives one key; the numbers themselves are not
            // compared.
            EXPECT_EQ(c->curve.Keys().size(), 3u);
            // The JSON holds the whole number 3, which has to be accepted for a fractional field.
            EXPECT_FLOAT_EQ(c->curveMultiplier, 3);
        }};
    // The seven times run from 0.1 to 0.7 with no value repeated, so a time read into the wrong
    // field fails its check.
    cases["GameWinParticle"] = {
        Json::parse(R"({"LeftPar": "Burst", "LeftSPar": "Burst", "RightPar": "Burst",
                        "RightSPar": "Burst", "Cofftt": "Burst", "CentorSquare": "Burst",
                        "Star": "Img", "Wave": "Img", "Red": "#FF0000", "Red_None": "#FF000000",
                        "Pop": "#00FF00", "Pop_None": "#00FF0000", "ScaleUpTime": 0.1,
                        "ScaleDownTime1": 0.2, "ScaleDownTime2": 0.3, "WaveUpTime": 0.4,
                        "WaveColorDownTime": 0.5, "FirstDisTime": 0.6, "SecondDisTime": 0.7})"),
        [](engine::SceneObject* root) {
            auto* w = root->GetComponent<GameWinParticle>();
            // Six fields name the one Burst part, and Systems() still has 6 entries: it counts
            // LeftPar, LeftSPar, RightPar, RightSPar, Cofftt and CentorSquare by field, not by
            // distinct system.
            EXPECT_EQ(w->Systems().size(), 6u);
            EXPECT_NE(w->Star, nullptr);
            EXPECT_NE(w->Wave, nullptr);
            EXPECT_EQ(w->Red, (engine::Color{1, 0, 0, 1}));
            // "#00FF0000" has eight digits, and the last pair is the alpha, here 00. A six-digit
            // colour such as Red gets an alpha of 1.
            EXPECT_FLOAT_EQ(w->Pop_None.a, 0);
            EXPECT_FLOAT_EQ(w->ScaleUpTime, 0.1f);
            EXPECT_FLOAT_EQ(w->ScaleDownTime1, 0.2f);
            EXPECT_FLOAT_EQ(w->ScaleDownTime2, 0.3f);
            EXPECT_FLOAT_EQ(w->WaveUpTime, 0.4f);
            EXPECT_FLOAT_EQ(w->WaveColorDownTime, 0.5f);
            EXPECT_FLOAT_EQ(w->FirstDisTime, 0.6f);
            EXPECT_FLOAT_EQ(w->SecondDisTime, 0.7f);
        }};
    // 900 and 90 differ, so swapped fields would fail; both are whole numbers in the JSON,
    // compared as floats.
    cases["ParticleDirectionController"] = {
        Json::parse(R"({"maxSpeed": 900, "spriteAngle": 90})"), [](engine::SceneObject* root) {
            auto* p = root->GetComponent<ParticleDirectionController>();
            EXPECT_FLOAT_EQ(p->maxSpeed, 900);
            EXPECT_FLOAT_EQ(p->spriteAngle, 90);
        }};
    // The two spacings differ, 2.5 and 4, so swapped axes would be noticed.
    cases["TextSpacing"] = {Json::parse(R"({"spacing_x": 2.5, "spacing_y": 4})"),
                            [](engine::SceneObject* root) {
                                auto* t = root->GetComponent<TextSpacing>();
                                EXPECT_FLOAT_EQ(t->spacing_x, 2.5f);
                                EXPECT_FLOAT_EQ(t->spacing_y, 4);
                            }};
    return cases;
}

class ComponentTemplatesTest : public numgrid_test::GameWorld {
protected:
    void SetUp() override {
        // The base set-up goes first. Registration has to be done before a test asks for
        // GameComponentNames() or builds a template by type name.
        GameWorld::SetUp();
        RegisterGameComponents();
    }
};

// Works one way: a registered type without a case fails, while a case for an unregistered name
// passes here and is left to the next test, which tries to build it.
TEST_F(ComponentTemplatesTest, EveryRegisteredTypeHasAFullTemplate) {
    std::map<std::string, Case> cases = Cases();
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(GameComponentNames().empty());
    for (const std::string& name : GameComponentNames())
        EXPECT_TRUE(cases.contains(name)) << name << " has no full template here";
}

// Builds one tree for each case and judges it in three steps: the build gives a root, nothing at
// warning level or above was logged up to the end of the first frame, and the case's own check
// finds the values. Types run in the order of their names, as the map sorts them.
TEST_F(ComponentTemplatesTest, EachTypeReadsEveryFieldOfItsTemplate) {
    for (auto& [name, c] : Cases()) {
        // Adds the type's name to each failure in this pass, also to those raised in ExpectPanel,
        // which does not know the type.
        SCOPED_TRACE(name);
        // SetUp runs once for the whole test, not once for each type, so what the case before left
        // behind has to be dealt with here.
        DropGlobals();
        Json component = c.fields;
        // The one place where the tested component's "type" is set, so the map's key and the type
        // built cannot differ.
        component["type"] = name;
        // The root gets a CanvasGroup and a Text ahead of the component under test, so "." can
        // name a CanvasGroup, and localized text components have a Text beside them as they do in
        // kParts. The parts hang directly below the root, which is why paths start with their
        // names.
        Json tree = {
            {"name", "Root"},
            {"components", Json::array({{{"type", "CanvasGroup"}}, {{"type", "Text"}}, component})},
            {"children", kParts}};
        // Made before the build, so that warnings logged while the fields are read are captured.
        engine::LogCapture log;
        engine::SceneObject* root = engine::Template::Instantiate(tree, nullptr, name);
        // Ends the whole test, not this pass: after a null root, types later in the order are not
        // tried.
        ASSERT_NE(root, nullptr);
        // One frame of 1/60 second runs before the log and the fields are looked at, so warnings
        // from that frame count as well.
        engine::Engine::Get().Tick(1.0f / 60);
        // Lines below Warning are allowed; each line at Warning or above is a failure of its own
        // and prints its text.
        for (const auto& line : log.Lines())
            EXPECT_LT(line.level, engine::LogLevel::Warning) << line.text;
        c.check(root);
    }
}

}  // namespace
