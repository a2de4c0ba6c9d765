#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiComponents.h"

namespace engine {
namespace {

// The "type" of a template's component entry names the component, so the
// image's own kind is read from "imageType".
TEST(ImageFields, TheComponentTypeAndTheImageTypeDoNotCollide) {
    Engine::ResetForTests();
    RegisterUiComponents();
    LogCapture log;
    SceneObject* o = Template::Instantiate(nlohmann::json::parse(R"({"name": "Frame",
        "components": [{"type": "Image", "imageType": "Sliced", "border": [8, 8, 8, 8]}]})"));
    ASSERT_NE(o, nullptr);
    Image* img = o->GetComponent<Image>();
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(img->type(), Image::Type::Sliced);
    EXPECT_FALSE(log.Contains("no such choice"));
}

}  // namespace
}  // namespace engine
