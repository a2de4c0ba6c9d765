/*
 * Builds object trees from JSON and checks names, placement, components, references and templates
 * nested in others. Probe stands for an ordinary component: the templates name it by type, its
 * ReadFields copies one field of each kind, and g_calls shows that all fields are read before the
 * first OnCreate. Faulty parts of a template are logged and left out while the rest is still
 * built. Probe has to be registered before Instantiate, which SetUp sees to.
 */
#include "engine/core/Template.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/AssetPaths.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/TemplateFields.h"

namespace engine {
namespace {

using nlohmann::json;

std::vector<std::string> g_calls;

// Reads a few plain fields and references, and notes its hooks.
class Probe : public Component {
public:
    int count = 0;
    std::string label;
    Vec2 offset;
    Color tint;
    SceneObject* target = nullptr;
    Probe* peer = nullptr;
    std::vector<SceneObject*> items;

    void ReadFields(const TemplateFields& f) override {
        // A missing or wrongly typed count leaves the member at 0, as the fault cases check.
        f.Read("count", count);
        // Get takes a fallback: a node without a label ends up with "none".
        label = f.Get<std::string>("label", "none");
        f.Read("offset", offset);
        f.Read("tint", tint);
        // Paths are followed from the root of the template, not from the node that holds the
        // component, and "." is that root.
        target = f.Object("target");
        // Takes the path of a node and yields the Probe on it.
        peer = f.Component<Probe>("peer");
        items = f.Objects("items");
        g_calls.push_back("fields " + name());
    }

protected:
    void OnCreate() override { g_calls.push_back("create " + name()); }
};

class TemplateTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::ResetForTests();
        // Ties the type string in the JSON to the class; without it "Probe" would be logged as
        // unknown.
        ComponentRegistry::Register<Probe>("Probe");
        g_calls.clear();
    }
    void TearDown() override { ComponentRegistry::Unregister("Probe"); }
};

TEST_F(TemplateTest, BuildsTheTreeReadsFieldsThenRunsCreationParentFirst) {
    json tree = json::parse(R"({
        "name": "Panel", "tag": "Popup",
        "_comment": "keys with an underscore are notes",
        "rect": {"stretch": true, "sizeDelta": [-20, -40], "scale": 2, "rotation": 90},
        "components": [{"type": "Probe", "count": 3, "label": "root", "offset": [1, 2],
                        "tint": "#FF000080", "target": "Bottom/Close", "peer": "Bottom/Close",
                        "items": ["Bottom", ".", "Bottom/Close"]}],
        "children": [
            {"name": "Bottom", "rect": {"anchor": [0.5, 0], "pivot": [0.5, 0]},
             "children": [{"name": "Close", "components": [{"type": "Probe", "target": "."}]}]},
            {"name": "Hidden", "active": false, "components": [{"type": "Probe"}]}
        ]})");
    SceneObject* parent = CreateObject("Canvas");
    // The last argument names the template in log messages.
    SceneObject* root = Template::Instantiate(tree, parent, "UI/Panel");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->Parent(), parent);
    EXPECT_EQ(root->tag(), "Popup");
    // "stretch" sets the anchors to opposite corners, (0, 0) and (1, 1), and the single scale
    // number 2 applies to all three axes.
    const RectPlacement& p = root->rect().Placement();
    EXPECT_EQ(p.anchorMin, (Vec2{0, 0}));
    EXPECT_EQ(p.anchorMax, (Vec2{1, 1}));
    EXPECT_EQ(p.sizeDelta, (Vec2{-20, -40}));
    EXPECT_EQ(root->rect().localScale(), (Vec3{2, 2, 2}));
    EXPECT_EQ(root->rect().localRotation(), 90);
    SceneObject* bottom = root->Find("Bottom");
    ASSERT_NE(bottom, nullptr);
    // One "anchor" pair fills both the minimum and the maximum.
    EXPECT_EQ(bottom->rect().anchorMin(), (Vec2{0.5f, 0}));
    EXPECT_EQ(bottom->rect().anchorMax(), (Vec2{0.5f, 0}));
    // The node gives no size, so this is the default.
    EXPECT_EQ(bottom->rect().sizeDelta(), (Vec2{100, 100}));

    auto* top = root->GetComponent<Probe>();
    auto* close = root->Find("Bottom/Close")->GetComponent<Probe>();
    EXPECT_EQ(top->count, 3);
    EXPECT_EQ(top->label, "root");
    EXPECT_EQ(top->offset, (Vec2{1, 2}));
    EXPECT_EQ(top->tint.r, 1);
    // The last two hex digits are the alpha: 80 is 128, and 128 / 255 is about 0.502.
    EXPECT_NEAR(top->tint.a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(top->target, close->Object());
    EXPECT_EQ(top->peer, close);
    // The list keeps the order of the JSON: "Bottom", then "." for the root, then "Bottom/Close".
    EXPECT_EQ(top->items, (std::vector<SceneObject*>{bottom, root, close->Object()}));
    // Close wrote "." and got the panel, which shows that references start at the template's root.
    EXPECT_EQ(close->target, root);
    EXPECT_EQ(close->label, "none");
    // The inactive node's fields are read; it is created when it is first shown.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"fields Panel", "fields Close", "fields Hidden",
                                                 "create Panel", "create Close"}));
    root->Find("Hidden")->SetActive(true);
    EXPECT_EQ(g_calls.back(), "create Hidden");
}

TEST_F(TemplateTest, FaultsAreLoggedAndTheRestIsBuilt) {
    struct Case {
        const char* node;
        const char* logged;
    };
    // Each node has one fault and one usable Probe. None has a name, so the messages call it
    // "Object".
    const std::vector<Case> cases = {
        {R"({"components": [{"type": "NoSuchThing"}, {"type": "Probe"}]})",
         "template T: unknown component type NoSuchThing on Object"},
        {R"({"components": [{"count": 1}, {"type": "Probe"}]})",
         "template T: a component of Object has no type"},
        {R"({"components": [{"type": "Probe", "count": "three"}]})",
         "template T: field count on Object has the wrong type"},
        {R"({"components": [{"type": "Probe", "offset": [1]}]})",
         "template T: field offset on Object has the wrong type (expected [x, y])"},
        {R"({"components": [{"type": "Probe", "target": "Nowhere"}]})",
         "template T: reference target on Object: nothing at \"Nowhere\""},
        {R"({"components": [{"type": "Probe", "peer": "."}], "children": [5]})",
         "template T: a child of Object is not an object"},
        {R"({"colour": "red", "components": [{"type": "Probe"}]})",
         "template T: key \"colour\" on Object is unknown or of the wrong type"},
        {R"({"rect": {"size": [1, 2]}, "components": [{"type": "Probe"}]})",
         "template T: rect key \"size\" on Object is unknown or of the wrong type"},
    };
    for (const auto& c : cases) {
        // All cases share one test, so engine and call list are reset by hand before each.
        SetUp();
        // Made anew for each case, so a message from an earlier one cannot satisfy the check.
        LogCapture log;
        SceneObject* root = Template::Instantiate(json::parse(c.node), nullptr, "T");
        ASSERT_NE(root, nullptr) << c.node;
        EXPECT_TRUE(log.Contains(c.logged)) << c.node;
        auto* probe = root->GetComponent<Probe>();
        ASSERT_NE(probe, nullptr) << c.node;
        EXPECT_EQ(probe->count, 0) << c.node;
        EXPECT_EQ(probe->target, nullptr) << c.node;
        // The creation hook still ran after the fault, so the object is complete and not left half
        // made.
        EXPECT_EQ(g_calls.back(), "create Object") << c.node;
    }
}

TEST_F(TemplateTest, SomethingOtherThanAnObjectBuildsNothing) {
    LogCapture log;
    // Valid JSON, but an array cannot describe a node.
    EXPECT_EQ(Template::Instantiate(json::array(), nullptr, "UI/Broken"), nullptr);
    EXPECT_TRUE(log.Has("template UI/Broken: not an object"));
    EXPECT_EQ(Engine::Get().RootCount(), 0);
}

TEST_F(TemplateTest, NodesCanBeBuiltFromOtherTemplates) {
    namespace fs = std::filesystem;
    // The process id keeps test processes that run at the same time out of each other's files.
    fs::path root = fs::temp_directory_path() / ("numgrid-templates-" + std::to_string(::getpid()));
    auto write = [&](const std::string& rel, const std::string& text) {
        // An output stream does not create folders, so they must exist first.
        fs::create_directories((root / rel).parent_path());
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // anything reads it.
        std::ofstream(root / rel) << text;
    };
    write("Resources/prefab/Cell.json", R"({"name": "Cell", "rect": {"sizeDelta": [50, 50]},
        "components": [{"type": "Probe", "target": "Label"}], "children": [{"name": "Label"}]})");
    // This template contains itself and would nest without end if the depth were not limited.
    write("Resources/prefab/Loop.json",
          R"({"name": "Loop", "children": [{"template": "prefab/Loop"}]})");
    // Must be set before Instantiate, which looks up the nested templates below this folder.
    AssetPaths::SetRoot(root);
    LogCapture log;
    SceneObject* board = Template::Instantiate(json::parse(R"({
        "name": "Board",
        "components": [{"type": "Probe", "target": "Second/Label"}],
        "children": [
            {"template": "prefab/Cell"},
            {"template": "prefab/Cell", "name": "Second", "rect": {"anchoredPosition": [60, 0]},
             "children": [{"name": "Badge"}]},
            {"template": "prefab/Nope", "name": "Plain"},
            {"template": "prefab/Loop"}
        ]})"),
                                               nullptr, "Board");
    // The tree is built by now, so the files are no longer needed. Cleaning up before the checks
    // matters: a failing ASSERT leaves the test at once and would skip anything placed after it.
    AssetPaths::SetRoot({});
    Resources::ClearCache();
    fs::remove_all(root);

    ASSERT_NE(board, nullptr);
    SceneObject* first = board->Find("Cell");
    SceneObject* second = board->Find("Second");
    ASSERT_TRUE(first && second);
    // Each copy of the cell resolves "Label" from its own root, so the two copies do not point at
    // each other's label.
    EXPECT_EQ(first->GetComponent<Probe>()->target, first->Find("Label"));
    EXPECT_EQ(second->GetComponent<Probe>()->target, second->Find("Label"));
    // The node that uses a template adds to it: the size comes from the cell, the position from
    // the board, and Badge joins the cell's own child.
    EXPECT_EQ(second->rect().sizeDelta(), (Vec2{50, 50}));
    EXPECT_EQ(second->rect().anchoredPosition(), (Vec2{60, 0}));
    EXPECT_NE(second->Find("Badge"), nullptr);
    // The board's path reaches into a nested template, by the name the board gave that node.
    EXPECT_EQ(board->GetComponent<Probe>()->target, second->Find("Label"));
    // A template that cannot be found still leaves a node with its name.
    EXPECT_NE(board->Find("Plain"), nullptr);
    EXPECT_TRUE(log.Has("missing resource prefab/Nope"));
    EXPECT_TRUE(log.Contains("templates nested too deep at prefab/Loop"));
}

}  // namespace
}  // namespace engine
