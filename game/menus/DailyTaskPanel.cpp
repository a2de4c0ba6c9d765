/*
 * Fills a popup with the day's tasks from DailyTaskMgr and keeps its clock row current until the
 * popup closes. ShowMe writes the task rows and the bar once, and from then on OnUpdate rewrites
 * only the time row. OnCreate has to run before SetBar, because it saves the full bar width that
 * SetBar scales. HideMe fades the panel out and asks UIManager to remove it when the fade ends.
 */
#include "game/menus/DailyTaskPanel.h"

#include <algorithm>
#include <array>

#include "engine/core/Log.h"
#include "engine/core/TemplateFields.h"
#include "engine/ui/Text.h"
#include "game/board/GameInfoMgr.h"
#include "game/daily/DailyTaskMgr.h"
#include "game/data/DataMgr.h"
#include "game/framework/AudioManager.h"
#include "game/framework/UIManager.h"
#include "game/i18n/LocalizerText.h"
#include "game/menus/PopupMotion.h"

namespace {
constexpr int kSlots = 3;
}

// A key the template lacks leaves its weak reference as it was, so the methods that write to a
// part test Get() first.
void DailyTaskPanel::ReadFields(const engine::TemplateFields& f) {
    BasePanel::ReadFields(f);
    auto object = [&](const char* key, engine::Weak<engine::SceneObject>& out) {
        if (f.Has(key)) out = f.Object(key);
    };
    auto text = [&](const char* key, engine::Weak<engine::Text>& out) {
        if (f.Has(key)) out = f.Component<engine::Text>(key);
    };
    auto label = [&](const char* key, engine::Weak<LocalizerText>& out) {
        if (f.Has(key)) out = f.Component<LocalizerText>(key);
    };
    object("backGround", backGround);
    label("Task1", Task1);
    label("Task2", Task2);
    label("Task3", Task3);
    text("Task1Value", Task1Value);
    text("Task2Value", Task2Value);
    text("Task3Value", Task3Value);
    object("Task1Logo", Task1Logo);
    object("Task2Logo", Task2Logo);
    object("Task3Logo", Task3Logo);
    object("Task1Row", Task1Row);
    object("Task2Row", Task2Row);
    object("Task3Row", Task3Row);
    object("Bar", Bar);
    text("Point", Point);
    object("Head", Head);
    text("TimeText", TimeText);
    text("TimeLabel", TimeLabel);
    tints_ = menus::ReadTints(f, "tintTheme");
}

void DailyTaskPanel::OnCreate() {
    BasePanel::OnCreate();
    // Taken before SetBar first narrows the bar. Scaling from the current width instead would
    // shrink the bar further with each call.
    if (engine::SceneObject* bar = Bar.Get()) barWidth_ = bar->rect().sizeDelta().x;
}

void DailyTaskPanel::ShowMe() {
    BasePanel::ShowMe();
    ListenTheme();
    engine::Sequence seq = menus::PopupEntrance(cG.Get(), backGround.Get(), 1, 0.5f);
    SetTaskValue();
    SetBar();
    AddUiAnimation(seq, false);
    RefreshTime();
}

void DailyTaskPanel::SetTaskValue() {
    const DailyTaskMgr::TaskData& today = DailyTaskMgr::Instance().Date;
    // These four arrays and today.Keys share one index, so slot 1 means Task2, Task2Value,
    // Task2Logo, Task2Row and the second key.
    const std::array<LocalizerText*, kSlots> names{Task1.Get(), Task2.Get(), Task3.Get()};
    const std::array<engine::Text*, kSlots> values{Task1Value.Get(), Task2Value.Get(),
                                                   Task3Value.Get()};
    const std::array<engine::SceneObject*, kSlots> marks{Task1Logo.Get(), Task2Logo.Get(),
                                                         Task3Logo.Get()};
    const std::array<engine::SceneObject*, kSlots> rows{Task1Row.Get(), Task2Row.Get(),
                                                        Task3Row.Get()};
    for (int slot = 0; slot < kSlots; ++slot) {
        // A day may hold fewer than three tasks (or a damaged set): the slot
        // of a task is its place in the display order, and unused slots go.
        const bool used =
            slot < static_cast<int>(today.Keys.size()) && today.Tasks.contains(today.Keys[slot]);
        if (rows[slot]) rows[slot]->SetActive(used);
        if (!used) {
            // The mark is switched off by itself too, so hiding it does not depend on its being a
            // child of the row.
            if (marks[slot]) marks[slot]->SetActive(false);
            continue;
        }
        const DailyTaskMgr::TaskType type = today.Keys[slot];
        // `used` has already proved that the key is in Tasks, so find() cannot return end() here.
        const DailyTaskMgr::TaskProgress p = today.Tasks.find(type)->second;
        if (names[slot]) names[slot]->SetKey(std::string(DailyTaskMgr::TaskTypeName(type)));
        // Reaching the target exactly counts as met: 5 of 5 shows the mark and hides the text,
        // while 3 of 5 shows "3/5" without a mark.
        const bool met = p.x >= p.y;
        if (marks[slot]) marks[slot]->SetActive(met);
        if (values[slot]) {
            values[slot]->Object()->SetActive(!met);
            values[slot]->SetText(std::to_string(std::min(p.x, p.y)) + "/" + std::to_string(p.y));
        }
    }
}

void DailyTaskPanel::SetBar() {
    const int n = DailyTaskMgr::Instance().CheckComleteNum();
    if (engine::SceneObject* bar = Bar.Get()) {
        // With two tasks met the part is 2 / 3, so a bar 300 wide is drawn 200 wide. The clamp
        // keeps a count above kSlots from stretching it past its full width.
        const float part = std::clamp(static_cast<float>(n) / kSlots, 0.0f, 1.0f);
        bar->rect().SetSizeDelta({barWidth_ * part, bar->rect().sizeDelta().y});
        // An empty bar draws nothing rather than its rounded ends squeezed together.
        bar->SetActive(n > 0);
    }
    if (engine::Text* point = Point.Get())
        point->SetText(std::to_string(n) + "/" + std::to_string(kSlots));
    if (engine::SceneObject* head = Head.Get(); head && n >= kSlots) {
        head->rect().SetLocalPosition(kOpenLidPosition);
        head->rect().SetLocalRotation(kOpenLidRotation);
    }
}

void DailyTaskPanel::RefreshTime() {
    // One reading serves both the text and the comparison in OnUpdate, which stays quiet until the
    // clock differs from what is shown.
    LastCurrentTime = engine::WallClock::LocalNow();
    if (engine::Text* t = TimeText.Get()) t->SetText(GameInfoMgr::GetHourMin(LastCurrentTime));
    CentreTimeRow();
}

void DailyTaskPanel::CentreTimeRow() {
    engine::Text* label = TimeLabel.Get();
    engine::Text* time = TimeText.Get();
    if (!label || !time) return;
    // Remembered so that OnUpdate can tell when the label's text has changed and the row needs
    // centring again.
    centredLabel_ = label->text();
    constexpr float kGap = 12;
    engine::RectTransform& l = label->Object()->rect();
    engine::RectTransform& t = time->Object()->rect();
    // The label reads right-aligned in its box and the time left-aligned in its own.
    const float lw = std::min(label->PreferredSize().x, l.size().x);
    const float tw = std::min(time->PreferredSize().x, t.size().x);
    // Label text 200 wide, gap 12 and time text 88 wide make a line of 300, so it starts at -150.
    // A label box of 300 is then centred at -150 + 200 - 150 = -100 and a time box of 100 at -150
    // + 212 + 50 = 112. This holds for boxes placed by their centres.
    const float start = -(lw + kGap + tw) / 2;
    l.SetAnchoredPosition({start + lw - l.size().x / 2, l.anchoredPosition().y});
    t.SetAnchoredPosition({start + lw + kGap + t.size().x / 2, t.anchoredPosition().y});
}

void DailyTaskPanel::OnUpdate() {
    // Any change of the clock's second, also a jump of the clock, rewrites the time.
    if (engine::WallClock::LocalNow() != LastCurrentTime) RefreshTime();
    // The label takes its language's text after the popup shows.
    if (const engine::Text* label = TimeLabel.Get(); label && label->text() != centredLabel_)
        CentreTimeRow();
}

void DailyTaskPanel::HideMe() {
    // A close already under way is left to finish, so a second tap does not start another fade.
    if (HidePending()) return;
    BasePanel::HideMe();
    UnlistenTheme();
    // Fades from the present alpha, so closing during the entrance does not jump to full opacity
    // first.
    AddUiAnimation(menus::PanelFade(cG.Get(), cG ? cG->alpha() : 1, 0, 0.3f,
                                    [] { UIManager::Instance().HidePanel("DailyTaskPanel"); }),
                   false);
}

// The argument is ignored; both steps read the theme from DataMgr and so agree with each other.
void DailyTaskPanel::UpdateTheme(bool) {
    ApplyTheme(DataMgr::Instance().isBlackTheme);
    menus::ApplyTints(tints_, DataMgr::Instance().isBlackTheme);
}

void DailyTaskPanel::OnBtnClick(const std::string& btnName) {
    if (btnName != "ExitBtn") return;
    AudioManager::I().PlayAudio(AudioTypeDefine::eAudioType::Little_Button);
    HideMe();
}
