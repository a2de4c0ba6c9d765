#pragma once
// The daily-task popup, opened from the home screen's task button on the top
// layer: today's tasks with their progress, a bar of the tasks met with a gift
// whose lid stands open once all three are met, and the time left until
// midnight, refreshed once a clock second from the game clock. The progress
// shown is that of the moment the popup opens.
//
//   UIManager::Instance().ShowPanel("DailyTaskPanel", UIManager::UIM_layer::Top);

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/WallClock.h"
#include "game/framework/BasePanel.h"
#include "game/menus/TintEntries.h"

namespace engine {
class Text;
}
class LocalizerText;

class DailyTaskPanel : public BasePanel {
public:
    // The popup's card, which grows in as the panel fades in.
    engine::Weak<engine::SceneObject> backGround;
    // Per task slot: its name, its progress text, its "met" mark and its row.
    engine::Weak<LocalizerText> Task1, Task2, Task3;
    engine::Weak<engine::Text> Task1Value, Task2Value, Task3Value;
    engine::Weak<engine::SceneObject> Task1Logo, Task2Logo, Task3Logo;
    engine::Weak<engine::SceneObject> Task1Row, Task2Row, Task3Row;
    // The fill of the bar of met tasks, its text and the gift's lid.
    engine::Weak<engine::SceneObject> Bar;
    engine::Weak<engine::Text> Point;
    engine::Weak<engine::SceneObject> Head;
    // The time left until midnight, and the clock time it was last written at;
    // the label before it ("New tasks in").
    engine::Weak<engine::Text> TimeText;
    engine::Weak<engine::Text> TimeLabel;
    engine::LocalDateTime LastCurrentTime;

    // Where the lid goes, and how far it turns, when the gift shows open.
    static constexpr engine::Vec3 kOpenLidPosition{144.5f, -10.49f, 0};
    static constexpr float kOpenLidRotation = -31.697f;

    // Fills the three slots from today's tasks; a slot without a task is hidden.
    void SetTaskValue();
    // The bar, its "n/3" and the lid for the number of tasks met.
    void SetBar();
    // Writes the time left until midnight as the game clock tells it.
    void RefreshTime();

    void ShowMe() override;
    void HideMe() override;
    void UpdateTheme(bool v) override;
    void OnBtnClick(const std::string& btnName) override;

    // "backGround", "Task1".."Task3" (LocalizerText), "Task1Value".. (Text),
    // "Task1Logo".., "Task1Row".., "Bar", "Point", "Head", "TimeText", "TimeLabel" and
    // the tinted pictures "tintTheme".
    void ReadFields(const engine::TemplateFields& f) override;

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    // The label and the time, each as wide as it reads, centred together as one line.
    void CentreTimeRow();

    std::vector<menus::TintEntry> tints_;
    float barWidth_ = 0;        // the bar's full width, as the template gives it
    std::string centredLabel_;  // the label's text when the row was last centred
};
