// The result screen's block of the day's three tasks and their gift.
#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "game/daily/DailyMgr.h"
#include "game/data/DataMgr.h"
#include "game/framework/AudioManager.h"
#include "game/framework/ScreenLinks.h"
#include "game/framework/UIManager.h"
#include "game/i18n/LocalizerText.h"
#include "game/play/GameWinPanel.h"
#include "game/play/ResultTasks.h"

namespace tw = engine::tween;
using TaskType = DailyTaskMgr::TaskType;
using Sound = AudioTypeDefine::eAudioType;

std::string GameWinPanel::Point(const DailyTaskMgr::TaskProgress& pair) {
    return resulttasks::Point(pair);
}

// False on a day without tasks, as resulttasks::AllMet requires at least one.
bool GameWinPanel::CheckAllTaskWin() const {
    return resulttasks::AllMet(DailyTaskMgr::Instance().Date);
}

// Rows count from 1 here, while shown_ counts from 0. The answer -1 means either an index outside
// 1 to 3 or a row that SetTaskShow left without a task.
int GameWinPanel::ShownProgress(int idx) const {
    if (idx < 1 || idx > 3) return -1;
    return shown_[idx - 1];
}

// Row n takes the nth key. With two keys the third row is switched off and its label is left as it
// was.
void GameWinPanel::SetValue(const std::vector<TaskType>& keys) {
    for (size_t row = 0; row < Tasks.size(); ++row) {
        const bool used = row < keys.size();
        if (engine::SceneObject* r = TaskRows[row].Get()) r->SetActive(used);
        if (!used) continue;
        if (LocalizerText* name = Tasks[row].Get())
            name->SetKey(std::string(DailyTaskMgr::TaskTypeName(keys[row])));
    }
}

void GameWinPanel::SetTaskShow() {
    const DailyTaskMgr::TaskData& data = DailyTaskMgr::Instance().Date;
    // The rows follow the day's display order; tasks it lacks are not shown.
    std::vector<TaskType> keys;
    // Keys without an entry in Tasks are dropped here, which is what lets the loop below
    // dereference find() without a check.
    for (TaskType t : data.Keys)
        if (data.Tasks.contains(t) && keys.size() < Tasks.size()) keys.push_back(t);
    if (keys.size() != 3)
        engine::LogInfo("GameWinPanel: today holds " + std::to_string(keys.size()) + " tasks");
    SetValue(keys);
    for (size_t row = 0; row < Tasks.size(); ++row) {
        // Reset before the row is examined, so a row without a task keeps -1.
        shown_[row] = -1;
        if (row >= keys.size()) continue;
        const DailyTaskMgr::TaskProgress& p = data.Tasks.find(keys[row])->second;
        const bool met = p.x >= p.y;
        // A stored count above its target is shown as the target: 12 of 10 gives 10, in step with
        // the text Point builds.
        shown_[row] = std::min(p.x, p.y);
        targets_[row] = p.y;
        if (engine::Text* value = TaskValues[row].Get()) {
            // The numbers and the done mark exclude each other. Alpha and scale are put back to 1
            // for both because TaskRoutine fades and shrinks them to 0, and the same objects may
            // be shown again.
            value->Object()->SetActive(!met);
            value->SetAlpha(1);
            value->Object()->rect().SetLocalScale({1, 1, 1});
            value->SetText(Point(p));
        }
        if (engine::Image* done = TaskWinlogos[row].Get()) {
            done->Object()->SetActive(met);
            done->SetAlpha(1);
            done->Object()->rect().SetLocalScale({1, 1, 1});
        }
    }
}

// SetTaskShow has to run before this: TaskRoutine counts up from shown_, and rows filled after the
// record has moved would leave it nothing to count. The last argument of each AddTaskValue call is
// only a fallback row.
void GameWinPanel::SetTaskUpdate(equalitys::GameMode gamemode, equalitys::Mode mode, int Count,
                                 bool HarmLess) {
    AddTaskValue(TaskType::Over150Question, Count, 1);
    if (gamemode == equalitys::GameMode::EndLess) AddTaskValue(TaskType::Over10Endless, 1, 2);
    if (HarmLess) AddTaskValue(TaskType::Harmless10, 1, 2);
    const int difficulty = static_cast<int>(mode);
    // Difficulties 0 to 3 map to the task types numbered 3 to 6, so difficulty 2 advances type 5.
    // This relies on the order of both enums; any other mode advances no difficulty task.
    if (difficulty >= 0 && difficulty <= 3)
        AddTaskValue(static_cast<TaskType>(difficulty + 3), 1, 2);
    AddTaskValue(TaskType::Over25Level, 1, 3);

    // Tested after every add, since this board may meet the last open task. AddTaskValue changes
    // the record at once and only the row animations wait, so the check already sees the whole
    // contribution.
    if (resulttasks::GiftDue(DailyTaskMgr::Instance().Date)) {
        // The day's flag is set together with the hints (GrantGift), so a
        // screen closed or a game killed before the reward loses nothing:
        // the next win finds the gift still due.
        SetInteractable(NewOrContinueBtn, false);
        // Stays true until OnGiftDone clears it.
        giftPending_ = true;
        TaskGiftAni(seq);
    }
}

// Moves the record through resulttasks::Add and, if it moved, animates the task's row. A task the
// day lacks, one already met or a count of zero or less ends here without an animation.
void GameWinPanel::AddTaskValue(TaskType Type, int Count, int Index) {
    DailyTaskMgr::TaskData& data = DailyTaskMgr::Instance().Date;
    std::optional<resulttasks::Step> step = resulttasks::Add(data, Type, Count);
    if (!step) return;
    // Step rows count from 0 and UpdateTask's from 1, so the first key gives row 1. Index is used
    // only when the task has an entry in Tasks but no place in Keys.
    const int row = step->row >= 0 ? step->row + 1 : Index;
    if (row < 1 || row > 3) return;
    UpdateTask(kTaskDelay, row);
}

void GameWinPanel::UpdateTask(float Delay, int idx) {
    if (idx < 1 || idx > 3) return;
    engine::StartRoutine(this, TaskRoutine(Delay, idx - 1));
}

// Animates one row, counted from 0, from the progress on screen to the progress in the record. The
// record is read after the delay, so it includes whatever was added meanwhile. An unmet task
// counts up number by number; a met one swaps its numbers for the done mark.
engine::Routine GameWinPanel::TaskRoutine(float delay, int row) {
    co_await engine::WaitSeconds(delay);
    const DailyTaskMgr::TaskData& data = DailyTaskMgr::Instance().Date;
    if (row >= static_cast<int>(data.Keys.size())) co_return;
    auto it = data.Tasks.find(data.Keys[row]);
    if (it == data.Tasks.end()) co_return;
    const int progress = std::min(it->second.x, it->second.y);
    const int target = it->second.y;
    engine::Text* value = TaskValues[row].Get();
    engine::Image* done = TaskWinlogos[row].Get();

    if (progress < target) {
        // An unset row holds -1 and counts from 0.
        const int from = std::max(0, shown_[row]);
        const int n = progress - from;
        // Stops when nothing is left to count, which also keeps n above zero for the division
        // below.
        if (n <= 0 || !value) co_return;
        // The count takes at most about half a second, with no number held longer than 0.1 s: 3
        // numbers take 0.1 s each, 20 take 0.025 s each.
        const float step = std::min(0.5f / static_cast<float>(n), 0.1f);
        engine::SceneObject* text = value->Object();
        // The routine does not wait for this 0.8 s pulse, so the numbers change while the text
        // swells and settles.
        engine::Sequence pulse = engine::Sequence::Create();
        pulse.Append(tw::Scale(text, 1.2f, 0.4f));
        pulse.Append(tw::Scale(text, 1, 0.4f));
        for (int v = from + 1; v <= progress; ++v) {
            shown_[row] = v;
            // Looked up again on each pass, because the text may have gone while the routine was
            // waiting.
            if (TaskValues[row])
                TaskValues[row]->SetText(std::to_string(v) + "/" + std::to_string(target));
            co_await engine::WaitSeconds(step);
        }
        co_return;
    }
    // Met by this board: the numbers give way to the done mark.
    shown_[row] = progress;
    // Two stages of 0.3 s: the numbers fade and shrink together, then the mark fades and grows
    // together.
    engine::Sequence swap = engine::Sequence::Create();
    if (value) {
        swap.Append(tw::Fade(value, 0, 0.3f));
        swap.Join(tw::Scale(value->Object(), 0, 0.3f));
    }
    if (done) {
        engine::SceneObject* mark = done->Object();
        // The mark is switched on only when the sequence gets here, already transparent and scaled
        // to nothing. Doing it while building the sequence would put it beside the numbers that
        // are still leaving.
        swap.AppendCallback([this, row] {
            if (engine::Image* d = TaskWinlogos[row].Get()) {
                d->Object()->SetActive(true);
                d->SetAlpha(0);
                d->Object()->rect().SetLocalScale({0, 0, 1});
            }
        });
        swap.Append(tw::Fade(done, 1, 0.3f));
        swap.Join(tw::Scale(mark, 1, 0.3f));
    }
}

// Appends the box's entrance and opening to s, about 1.22 s in all, with the lid leaving after
// 0.82 s. `opening` runs when the sequence reaches the box, not during this call. When a part is
// missing it returns false with nothing appended, so the caller can drop the steps that depend on
// the box.
bool GameWinPanel::AppendGiftBox(engine::Sequence& s, std::function<void()> opening) {
    engine::SceneObject* body = TrophyBody.Get();
    engine::SceneObject* head = TrophyHead.Get();
    if (!body || !head) {
        engine::LogWarning("GameWinPanel: the gift box is missing from the template");
        return false;
    }
    // Done at once rather than in the callback, so the box stays collapsed through anything s
    // already holds, such as TaskGiftAni's 2.7 s pause.
    body->rect().SetLocalScale({0, 0, 1});
    s.AppendCallback([this, opening = std::move(opening)] {
        if (opening) opening();
        if (GiftAniRect) GiftAniRect->SetActive(true);
    });
    s.Append(tw::Scale(body, 1, 0.2f));
    s.AppendInterval(0.12f);
    // Stretched tall and thin, then pressed wide and flat, before it returns to its normal shape.
    s.Append(tw::Scale(body, engine::Vec3{0.7f, 1.2f, 0}, 0.2f));
    s.Append(tw::Scale(body, engine::Vec3{1.2f, 0.7f, 1}, 0.1f));
    s.Append(tw::Scale(body, 1, 0.2f));
    // The lid jumps off while the box gives a little and comes back: one
    // after the other within the jump, so both show.
    s.Append(tw::LocalJump(head, {207, 107, 0}, 100, 1, 0.4f));
    s.Join(tw::LocalRotate(head, -56.6f, 0.4f));
    engine::Sequence give = engine::Sequence::Create();
    give.Append(tw::Scale(body, 0.9f, 0.2f));
    give.Append(tw::Scale(body, 1, 0.2f));
    // The two 0.2 s halves match the lid's 0.4 s jump, so joining them does not lengthen the step.
    s.Join(give);
    return true;
}

// Only plays the box; nothing is granted here. The hints come from GrantGift, reached through
// OnGiftDone and ShowGiftReward.
void GameWinPanel::TaskGiftAni(engine::Sequence& s) {
    s.AppendInterval(2.7f);
    AppendGiftBox(s, {});
}

// IsTaskCompleted is both the guard and the record of the gift: once it is set, another call adds
// no hints, and resulttasks::GiftDue answers false.
void GameWinPanel::GrantGift() {
    DailyTaskMgr& tasks = DailyTaskMgr::Instance();
    if (tasks.Date.IsTaskCompleted) return;
    DataMgr& data = DataMgr::Instance();
    tasks.Date.IsTaskCompleted = true;
    data.HintCount(data.HintCount() + kGiftHints);
    // Written at once, together: the gift is neither lost nor given twice by a restart.
    tasks.Save();
    data.SaveData();
}

// Grants first and draws afterwards, so the hints do not depend on the picture or count being
// present. It ends by giving back the button that SetTaskUpdate disabled.
void GameWinPanel::ShowGiftReward() {
    GrantGift();
    // The reward's picture and count, and the objects they sit in up to the gift's area.
    for (engine::Component* part : {static_cast<engine::Component*>(Gift.Get()),
                                    static_cast<engine::Component*>(Count.Get())}) {
        // Switching on the part alone is not enough if an object above it is off, so the loop
        // climbs through the parents. It stops below GiftAniRect, which AppendGiftBox's callback
        // switches on, or below the panel itself.
        for (engine::SceneObject* o = part ? part->Object() : nullptr;
             o && o != GiftAniRect.Get() && o != Object(); o = o->Parent())
            o->SetActive(true);
    }
    if (Gift) Gift->SetSprite(Hint);
    if (Count) Count->SetText(std::to_string(kGiftHints));
    SetInteractable(NewOrContinueBtn, true);
}

// Grants the gift through either of two paths, with the reward panel or without it. `shown` is a
// local captured by reference and read right after ShowPanel, so the callback has to run before
// ShowPanel returns.
void GameWinPanel::OnGiftDone() {
    giftPending_ = false;
    AudioManager::I().PlayAudio(Sound::Treasure_Get);
    bool shown = false;
    UIManager::Instance().ShowPanel(
        "TreasurePanel", UIManager::UIM_layer::Top,
        std::function<void(BasePanel*)>([this, &shown](BasePanel* panel) {
            shown = true;
            ShowGiftReward();
            ScreenLinks& links = ScreenLinks::Instance();
            if (links.RewardShow.Count() == 0)
                engine::LogInfo("GameWinPanel: the reward panel takes no reward yet");
            links.RewardShow.Raise(panel, Hint, "DailyGift", kGiftHints);
            watchingReward_ = true;
        }));
    if (shown) return;
    // No reward panel to open: the gift is granted all the same, and its
    // area shows what was won for a moment.
    engine::LogInfo("GameWinPanel: the daily gift is granted without its reward panel");
    ShowGiftReward();
    engine::StartRoutine(this, HideGiftArea(kGiftShowSeconds));
}

engine::Routine GameWinPanel::HideGiftArea(float delay) {
    co_await engine::WaitSeconds(delay);
    if (GiftAniRect) GiftAniRect->SetActive(false);
}

// The calendar's use of the same box. CalendarReward is appended last, so it runs after the lid
// has landed, and only if the box could be built.
void GameWinPanel::Ani(engine::Sequence& s) {
    const bool boxed = AppendGiftBox(s, [] {
        AudioManager::I().PlayAudio(Sound::Treasure_Get);
        DailyMgr::Instance().GiftAniShown();
    });
    if (boxed) s.AppendCallback([this] { CalendarReward(); });
}

// Picks at most one reward for the animated date's month, testing the full month first, then the
// second chest, then the first. `count` doubles as the result: 0 means no reward, and then nothing
// is saved or shown.
void GameWinPanel::CalendarReward() {
    DailyMgr& daily = DailyMgr::Instance();
    DataMgr& data = DataMgr::Instance();
    const int year = daily.animDate.year, month = daily.animDate.month;
    int complete = 0, total = 0;
    daily.GetProgressOfMonth(year, month, complete, total);
    std::string picture = Hint;
    int count = 0;
    // Without the test on total, a month of no days would pass as complete with 0 of 0. The month
    // range protects the index month - 1 used below.
    if (total > 0 && complete >= total && month >= 1 && month <= 12) {
        // The size is compared before the element is read: month 3 needs at least three entries
        // and reads index 2.
        const bool lit = static_cast<size_t>(month) <= daily.MonthTreasure.size() &&
                         daily.MonthTreasure[month - 1];
        if (lit) {
            // The month's trophy was won in an earlier year: five hints instead.
            engine::LogInfo("FiveHint");
            count = 5;
            data.HintCount(data.HintCount() + count);
        } else {
            // The month is lit and GetTrophys called before trophys is read. If the list has no
            // entry for the month, the hint picture stays.
            daily.SetTrophyAreLightOn(month);
            daily.GetTrophys();
            if (static_cast<size_t>(month) <= daily.trophys.size())
                picture = daily.trophys[month - 1].second;
            count = 1;
        }
    } else if (complete >= DailyMgr::kSecondChestDays) {
        // A count that reaches both thresholds opens only chest 2, because this branch comes
        // first.
        daily.OpenTreasure(2);
        count = 3;
    } else if (complete >= DailyMgr::kFirstChestDays) {
        daily.OpenTreasure(1);
        count = 2;
    }
    if (count == 0) return;
    // Both records are written before the panel opens, so the reward does not hang on the panel
    // being shown. The callback copies picture and count and needs nothing from this screen.
    daily.SaveDailyTask();
    data.SaveData();
    UIManager::Instance().ShowPanel(
        "TreasurePanel", UIManager::UIM_layer::Top,
        std::function<void(BasePanel*)>([picture, count](BasePanel* panel) {
            ScreenLinks::Instance().RewardShow.Raise(panel, picture, "DailyGift", count);
        }));
}
