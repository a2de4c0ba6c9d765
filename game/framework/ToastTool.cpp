/*
 * Shows a short text in a dark box on the system layer and lets it remove itself. Both public
 * calls go through Show, which differs only in time and placement. The box carries a component
 * that counts frame time and destroys the object, so nothing else has to track a toast.
 */
#include "game/framework/ToastTool.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/UIManager.h"

namespace Easy::Dev {

namespace {

// Removes its object once its time is up.
class ToastLife : public engine::Component {
public:
    float seconds = ToastTool::kShortSeconds;

protected:
    void OnUpdate() override {
        elapsed_ += Time().deltaTime;
        // The whole object goes, and the label with it as its child.
        if (elapsed_ >= seconds) engine::Destroy(Object());
    }

private:
    float elapsed_ = 0;
};

}  // namespace

void ToastTool::Toast(const std::string& msg) {
    Show(msg, kLongSeconds, false);
}

void ToastTool::CenterToast(const std::string& msg) {
    Show(msg, kShortSeconds, true);
}

engine::SceneObject* ToastTool::Show(const std::string& msg, float seconds, bool centred) {
    engine::LogInfo("Toast: " + msg);
    engine::SceneObject* layer = UIManager::Instance().GetLayerFather(UIManager::UIM_layer::System);
    // The message is already logged by now, so it is not lost when there is no layer.
    if (!layer) return nullptr;
    engine::SceneObject* toast = engine::CreateObject("Toast", layer);
    // A centred toast sits on the middle of the layer; the other is anchored to the bottom edge
    // and raised by 240 units.
    toast->rect().SetAnchors({0.5f, centred ? 0.5f : 0.0f}, {0.5f, centred ? 0.5f : 0.0f});
    toast->rect().SetAnchoredPosition({0, centred ? 0.0f : 240.0f});
    toast->rect().SetSizeDelta({860, 120});
    toast->AddComponent<engine::Image>()->SetColor({0.1f, 0.1f, 0.1f, 0.85f});
    engine::SceneObject* label = engine::CreateObject("Text", toast);
    label->rect().SetAnchors({0, 0}, {1, 1});
    // The anchors stretch the label over the box, so the size is relative: 860 - 40 leaves 820
    // units for the text.
    label->rect().SetSizeDelta({-40, 0});
    auto* text = label->AddComponent<engine::Text>();
    text->SetText(msg);
    text->SetColor(engine::Color::White());
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    toast->AddComponent<ToastLife>()->seconds = seconds;
    return toast;
}

}  // namespace Easy::Dev
