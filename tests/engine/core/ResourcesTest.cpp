/*
 * Checks loading of text, JSON, template and sprite resources by name, directly and over several
 * frames. The files are written once for the whole suite into a temporary folder that serves as
 * asset root, while the engine and the resource cache are reset before each test. Failures have to
 * give nothing back and leave a message in the log. Asynchronous loads are followed by ticking
 * frames and noting the frame in which the callback ran.
 */
#include "engine/core/Resources.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/AssetPaths.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class ResourcesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        root_ = fs::temp_directory_path() / ("numgrid-resources-" + std::to_string(::getpid()));
        Write("Resources/UI/Panel.json", R"({"name": "Panel", "children": [{"name": "Close"}]})");
        Write("Resources/TableJson/Notes.txt", "three lines\nof\ntext");
        Write("Resources/Broken.json", "{ not json");
        // The brackets are balanced, so depth is the only reason to refuse this file.
        Write("Resources/Deep.json", std::string(60000, '[') + std::string(60000, ']'));
        // The star has two picture formats, flat has one, and notes is no picture at all; the
        // sprite lookups below depend on these differences.
        Write("Resources/sprites/star.svg", "<svg/>");
        Write("Resources/sprites/star.png", "png");
        Write("Resources/sprites/flat.png", "png");
        Write("Resources/sprites/notes.json", "{}");
        AssetPaths::SetRoot(root_);
    }
    static void TearDownTestSuite() {
        AssetPaths::SetRoot({});
        fs::remove_all(root_);
    }
    void SetUp() override {
        Engine::ResetForTests();
        // Without this, an asset cached by one test could answer a load in the next and hide a
        // failing lookup.
        Resources::ClearCache();
    }
    static void Write(const std::string& rel, const std::string& text) {
        // Opening a stream creates the file but not its folders, so they have to exist first.
        fs::create_directories((root_ / rel).parent_path());
        std::ofstream(root_ / rel) << text;
    }
    static void Frame() { Engine::Get().Tick(1.0f / 60); }
    // Static because the suite-wide set-up and tear-down use it without a fixture object.
    static inline fs::path root_;
};

TEST_F(ResourcesTest, LoadsEachKindByPathInAnyCase) {
    auto text = Resources::Load<TextAsset>("tablejson/notes");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text, "three lines\nof\ntext");

    auto a = Resources::Load<JsonAsset>("UI/Panel");
    auto b = Resources::Load<JsonAsset>("ui/PANEL");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->tree, b->tree) << "parsed once and shared";
    EXPECT_EQ(a->json()["name"], "Panel");

    auto t1 = Resources::Load<TemplateAsset>("UI/Panel");
    auto t2 = Resources::Load<TemplateAsset>("UI/Panel");
    ASSERT_TRUE(t1 && t2);
    // Two loads of one template must give separate trees with equal content, unlike the JSON asset
    // above, whose tree is shared.
    EXPECT_NE(&t1->tree, &t2->tree);
    EXPECT_EQ(t1->tree, t2->tree);

    auto star = Resources::Load<SpriteAsset>("sprites/Star");
    ASSERT_TRUE(star);
    // With both formats present the .svg wins; the flat sprite below falls back to its .png.
    EXPECT_EQ(star->file.extension(), ".svg");
    EXPECT_EQ(star, Resources::Load<SpriteAsset>("sprites/star")) << "descriptors are cached";
    auto flat = Resources::Load<SpriteAsset>("sprites/flat");
    ASSERT_TRUE(flat);
    EXPECT_EQ(flat->file.extension(), ".png");

    SceneObject* panel = Resources::Instantiate("UI/Panel");
    ASSERT_NE(panel, nullptr);
    // Instantiating builds the children listed in the template too, so Close can be found below
    // the panel.
    EXPECT_NE(panel->Find("Close"), nullptr);
}

TEST_F(ResourcesTest, MissingResourcesAreLoggedAndGiveNothing) {
    struct Case {
        const char* what;
        // The functions return different pointer types; the double negation in the table turns
        // them into one bool.
        std::function<bool()> load;  // true when something came back
        const char* logged;
    };
    // A file that exists can still count as missing: sprites/notes is a .json file and no picture.
    // A name that leaves the folder gets the same message as an absent one, while a file that is
    // found but cannot be parsed is reported as damaged, with the reason.
    const std::vector<Case> cases = {
        {"text", [] { return !!Resources::Load<TextAsset>("Nope"); }, "missing resource Nope"},
        {"json", [] { return !!Resources::Load<JsonAsset>("UI/Nope"); },
         "missing resource UI/Nope"},
        {"template", [] { return !!Resources::Load<TemplateAsset>("X"); }, "missing resource X"},
        {"sprite", [] { return !!Resources::Load<SpriteAsset>("sprites/none"); },
         "missing resource sprites/none"},
        {"a sprite name that is no picture",
         [] { return !!Resources::Load<SpriteAsset>("sprites/notes"); },
         "missing resource sprites/notes"},
        {"leaving the folder", [] { return !!Resources::Load<TextAsset>("../secret"); },
         "missing resource ../secret"},
        {"instantiate", [] { return Resources::Instantiate("UI/Nope") != nullptr; },
         "missing resource UI/Nope"},
        {"not json", [] { return !!Resources::Load<TemplateAsset>("Broken"); },
         "resource Broken is damaged: not valid JSON"},
        {"nested without end", [] { return !!Resources::Load<TemplateAsset>("Deep"); },
         "resource Deep is damaged: nested deeper than 64 levels"},
    };
    for (const auto& c : cases) {
        // A new capture for each case, so that a message from an earlier case cannot satisfy a
        // later one.
        LogCapture log;
        EXPECT_FALSE(c.load()) << c.what;
        EXPECT_TRUE(log.Has(c.logged)) << c.what;
    }
}

// Results arrive with the next frame, never inside the call. For a missing resource the request
// still becomes done, so that waiting code can go on, but its asset is empty and the callback is
// not called.
TEST_F(ResourcesTest, AsynchronousLoadsFinishInALaterFrame) {
    std::vector<std::string> got;
    auto found = Resources::LoadAsync<TemplateAsset>("UI/Panel", [&](auto t) {
        // Notes the loaded name with the frame of delivery, such as "Panel@1".
        got.push_back(t->tree["name"].template get<std::string>() + "@" +
                      std::to_string(Engine::Get().Time().frameCount));
    });
    LogCapture log;
    auto missing = Resources::LoadAsync<TextAsset>("Nope", [&](auto) { got.push_back("called"); });
    EXPECT_FALSE(found->IsDone());
    Frame();
    EXPECT_TRUE(found->IsDone());
    EXPECT_TRUE(missing->IsDone());
    EXPECT_FALSE(missing->asset);
    EXPECT_TRUE(log.Has("missing resource Nope"));
    // One more frame shows that the callback ran once and did not come again.
    Frame();
    EXPECT_EQ(got, (std::vector<std::string>{"Panel@1"}));

    // Asked for during a frame: delivered in the next one, not later in this one.
    Engine::Get().AddFrameHook(FramePhase::AfterUpdate, [&] {
        // Two frames have run so far. The next one is frame 3, where the hook makes its single
        // request, and the result is due in frame 4.
        if (Engine::Get().Time().frameCount == 3)
            Resources::LoadAsync<TextAsset>("TableJson/Notes", [&](auto) {
                got.push_back("notes@" + std::to_string(Engine::Get().Time().frameCount));
            });
    });
    Frame();
    Frame();
    EXPECT_EQ(got.back(), "notes@4");
}

}  // namespace
}  // namespace engine
