// Native advertisements: texts read from the SDK, screen rectangles for its
// views, reset, the game-thread handler and the ad-choices link.
#include <gtest/gtest.h>

#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "game/services/AdChoices.h"
#include "game/services/UniNativeAd.h"
#include "tests/support/World.h"

using namespace ConfigUtility;

namespace {

// Stands in for the SDK's advertisement, with `data` as its only switch: while the optional is
// empty, the item counts as not loaded and hands out no texts.
class FakeNativeItem : public adsdk::NativeAdItem {
public:
    std::optional<adsdk::NativeAdData> data;
    std::vector<adsdk::NativeAdRect> populated;
    int destroyed = 0;
    void reload() override {}
    bool isLoaded() override { return data.has_value(); }
    bool hasIcon() override { return false; }
    std::optional<adsdk::NativeAdData> getNativeAdData() override { return data; }
    bool populate(const adsdk::NativeAdRect& root, const adsdk::NativeAdRect& media,
                  const adsdk::NativeAdRect& icon, const adsdk::NativeAdRect& cta,
                  const adsdk::NativeAdRect& headline) override {
        // Each call replaces the five rectangles of the call before, in the fixed order root,
        // media, icon, cta, headline, so index 1 is the media view.
        populated = {root, media, icon, cta, headline};
        return true;
    }
    void setViewVisible(bool) override {}
    void destroy() override { ++destroyed; }
};

}  // namespace

class NativeAdTest : public numgrid_test::GameWorld {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        // The hand-off queue to the game thread outlives any one handler.
        AdHandler::ClearForTests();
        item = std::make_shared<FakeNativeItem>();
        item->data = adsdk::NativeAdData{};
        item->data->advertiserName = "Maker";
        item->data->body = "Play more";
        view = engine::CreateObject("NativeView");
    }
    std::shared_ptr<FakeNativeItem> item;
    engine::SceneObject* view = nullptr;
};

TEST_F(NativeAdTest, LoadingBeforeRegisteringFailsWithALogLine) {
    UniNativeAd ad;
    engine::LogCapture log;
    EXPECT_FALSE(ad.LoadAd(item));
    EXPECT_TRUE(log.Contains("Native ad was loaded before it was registered"));
    EXPECT_EQ(ad.AdvertiserName, "");
}

TEST_F(NativeAdTest, TextsAreReadAndAnEmptySponsoredLineReadsAd) {
    UniNativeAd ad;
    ad.RegisterGameObject(view);
    ASSERT_TRUE(ad.LoadAd(item));
    EXPECT_EQ(ad.AdvertiserName, "Maker");
    // SetUp gives the item no sponsored text, so this is the fallback.
    EXPECT_EQ(ad.SponsoredTranslation, "Ad");
    EXPECT_EQ(ad.ToString(), "[NativeAd: AdvertiserName=Maker, Body=Play more");

    ad.Reset();
    EXPECT_EQ(ad.AdvertiserName, "");
    EXPECT_EQ(item->destroyed, 1);
    // The handler is looked for only after a frame has run, so the check holds whether Reset takes
    // it off at once or at the frame's end.
    engine::Engine::Get().Tick(1.0f / 60);
    EXPECT_EQ(view->GetComponent<AdHandler>(), nullptr);
}

TEST_F(NativeAdTest, ScreenRectanglesRunDownFromTheTopAndHalvesGoToEven) {
    engine::Camera& camera = engine::Engine::Get().MainCamera();
    // A power of two divides without loss in a float, so a left edge meant for 10.5 lands on the
    // half itself and the rounding rule alone decides.
    camera.SetScreenSize({1280, 1280});  // 128 pixels a world unit, exactly
    struct Case {
        float leftPixel;
        float expectedX;
    };
    // 10.5 goes down to 10 and 11.5 up to 12, which neither rounding halves up (11, 12) nor
    // cutting off (10, 11) would give; 12.25 simply goes to the nearest.
    for (Case c : {Case{10.5f, 10}, Case{11.5f, 12}, Case{12.25f, 12}}) {
        SCOPED_TRACE(c.leftPixel);
        engine::SceneObject* o = engine::CreateObject("Part");
        // With the pivot in the lower left corner, the anchored position is that corner, and one
        // world unit of size is 128 pixels.
        o->rect().SetPivot({0, 0});
        o->rect().SetSizeDelta({1, 1});
        // World zero is the middle of the screen, pixel 640, so 10.5 becomes -629.5 / 128 =
        // -4.91796875 units.
        o->rect().SetAnchoredPosition({(c.leftPixel - 640) / 128, 0});
        engine::Rect r = UniNativeAdBase::GetGameObjectRect(&o->rect(), camera);
        EXPECT_EQ(r.x, c.expectedX);
        EXPECT_EQ(r.y, 512);  // the top edge is 768 px up a 1280 px screen
        EXPECT_EQ(r.width, 128);
        EXPECT_EQ(r.height, 128);
    }
    EXPECT_EQ(UniNativeAdBase::GetGameObjectRect(nullptr, camera).width, 0);
}

TEST_F(NativeAdTest, RegisteringForInteractionNeedsData) {
    UniNativeAd ad;
    ad.RegisterGameObject(view);
    ad.LoadAd(item);
    view->rect().SetSizeDelta({1, 1});
    // Parts passed as null do not fail the call: it answers 0, and the media slot holds an empty
    // rectangle.
    EXPECT_EQ(
        ad.RegisterGameObjectsForInteraction(&view->rect(), nullptr, nullptr, nullptr, nullptr), 0);
    ASSERT_EQ(item->populated.size(), 5u);
    EXPECT_EQ(item->populated[1], adsdk::NativeAdRect{});

    // The view stays registered; only the item's data goes, so the -1 comes from that alone.
    item->data.reset();
    EXPECT_EQ(
        ad.RegisterGameObjectsForInteraction(&view->rect(), nullptr, nullptr, nullptr, nullptr),
        -1);
}

TEST_F(NativeAdTest, HandedOverActionsRunOnTheGameThreadInOrder) {
    view->AddComponent<AdHandler>();
    std::vector<int> ran;
    std::thread::id game = std::this_thread::get_id();
    bool onGame = true;
    // Joining before any check means all four hand-overs are queued by then, and `ran` is not read
    // while another thread could write it.
    std::thread([&] {
        // Each action copies `i`, because the loop variable is gone by the time a frame runs it.
        for (int i = 0; i < 3; ++i)
            AdHandler::ExecuteOnMainThread([&, i] {
                onGame = onGame && std::this_thread::get_id() == game;
                ran.push_back(i);
            });
        // An empty action must not stop the frame or stay behind in the queue, hence the zero
        // Pending at the end.
        AdHandler::ExecuteOnMainThread(nullptr);
    }).join();
    EXPECT_TRUE(ran.empty());
    engine::Engine::Get().Tick(1.0f / 60);
    // A second frame shows that no action runs twice.
    engine::Engine::Get().Tick(1.0f / 60);
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(onGame);
    EXPECT_EQ(AdHandler::Pending(), 0u);
}

TEST_F(NativeAdTest, AdChoicesStartsHiddenAndOpensOnlyHttpsLinks) {
    auto* group = view->AddComponent<engine::CanvasGroup>();
    auto* choices = view->AddComponent<AdChoices>();
    EXPECT_EQ(group->alpha(), 0);
    // Narrower than UrlOpener, which also opens mailto: links; here the https one alone gets
    // through.
    for (const char* link : {"https://example.com/why", "http://example.com", "mailto:a@b.c", ""}) {
        choices->linkURL = link;
        choices->AdChoicesTapped();
    }
    ASSERT_EQ(urls().launched.size(), 1u);
    // The launcher records a whole command, program first, so the address is its last element.
    EXPECT_EQ(urls().launched[0].back(), "https://example.com/why");
}
