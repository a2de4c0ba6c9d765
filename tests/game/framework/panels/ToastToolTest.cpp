// The desktop toast: shown on the system layer, logged, gone after its time.
#include "game/framework/ToastTool.h"

#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "tests/game/framework/panels/PanelFixture.h"

namespace {

class ToastToolTest : public PanelTest {};

TEST_F(ToastToolTest, ToastsShowOnTheSystemLayerAndGoByThemselves) {
    struct Case {
        void (*show)(const std::string&);
        float seconds;
    };
    // Both entry points put up an object of the same name with the same log line, so the first
    // toast must be gone before the second pass can prove anything.
    for (Case c : {Case{&Easy::Dev::ToastTool::Toast, Easy::Dev::ToastTool::kLongSeconds},
                   Case{&Easy::Dev::ToastTool::CenterToast, Easy::Dev::ToastTool::kShortSeconds}}) {
        engine::LogCapture log;
        c.show("Saved");
        driver_.Step();
        engine::SceneObject* toast = driver_.Find("Canvas/system/Toast");
        ASSERT_NE(toast, nullptr) << driver_.Dump();
        EXPECT_EQ(toast->Find("Text")->GetComponent<engine::Text>()->text(), "Saved");
        EXPECT_TRUE(log.Has("Toast: Saved"));
        // The two advances bracket the end of the lifetime: the toast is still there about 0.2
        // seconds before it and gone about 0.2 seconds after it.
        driver_.Advance(c.seconds - 0.2f);
        EXPECT_NE(driver_.Find("Canvas/system/Toast"), nullptr);
        driver_.Advance(0.4f);
        EXPECT_EQ(driver_.Find("Canvas/system/Toast"), nullptr);
    }
}

}  // namespace
