/*
 * Draws small scenes through the software renderer and checks single pixels of the result against
 * colours worked out by hand. Most tests build objects under the fixture's canvas, call Draw and
 * read points back with At, in canvas units with y pointing up. A change to the scene shows up in
 * At only after another Draw, because At reads the last finished frame. The SVG and PNG tests also
 * write files under the user data folder and remove them again.
 */
#include "engine/core/UserData.h"
#include "engine/render/Renderer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <filesystem>
#include <fstream>

#include "engine/core/AssetPaths.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "tests/engine/render/RenderFixture.h"

namespace engine::testing {
namespace {

using RendererTest = RenderFixture;

constexpr Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1};
constexpr Color kBlack = Color::Black();

// The image spans x 0 to 400 and y -200 to 200. The point (380, 180) lies 20 units, or 5 pixels,
// inside the corner, so rounding to whole pixels can't decide the result.
TEST_F(RendererTest, ImageShowsItsColourOnlyInsideItsRectangle) {
    ImageBox(canvasObject, {200, 0}, {400, 400}, kRed);
    Draw();
    EXPECT_THAT(At({200, 0}), LooksLike(kRed));
    EXPECT_THAT(At({380, 180}), LooksLike(kRed));
    EXPECT_THAT(At({-100, 0}), LooksLike(kBlack));
    EXPECT_THAT(At({200, 260}), LooksLike(kBlack));
}

TEST_F(RendererTest, LaterSiblingsDrawOverEarlierOnesAndInactiveOnesNotAtAll) {
    ImageBox(canvasObject, {0, 0}, {400, 400}, kRed);
    Image* top = ImageBox(canvasObject, {0, 0}, {200, 200}, kGreen);
    Draw();
    EXPECT_THAT(At({0, 0}), LooksLike(kGreen));
    EXPECT_THAT(At({150, 0}), LooksLike(kRed));
    // The smaller square covers the centre, so red can return there only if the inactive object is
    // skipped.
    top->Object()->SetActive(false);
    Draw();
    EXPECT_THAT(At({0, 0}), LooksLike(kRed));
}

// The masks must intersect: the outer one spans -200 to 200 and the inner one -150 to 150 on both
// axes. The image reaches from -300 to 700 across and -500 to 500 up, so only the clipping can
// make the three black points black.
TEST_F(RendererTest, MaskClipsChildrenToItsRectangle) {
    SceneObject* viewport = Box("Viewport", canvasObject, {0, 0}, {400, 400});
    viewport->AddComponent<RectMask>();
    SceneObject* inner = Box("Inner", viewport, {0, 0}, {300, 300});
    inner->AddComponent<RectMask>();
    ImageBox(inner, {200, 0}, {1000, 1000}, kGreen);
    Draw();
    EXPECT_THAT(At({100, 0}), LooksLike(kGreen));
    EXPECT_THAT(At({180, 0}), LooksLike(kBlack));  // inside the outer mask only
    EXPECT_THAT(At({400, 0}), LooksLike(kBlack));  // inside the image, outside both
    EXPECT_THAT(At({0, -180}), LooksLike(kBlack));
}

// The frame's clear is put off to the first draw and dropped when that draw
// covers the screen opaquely: a translucent cover must still show the
// background, frame after frame, without the last frame under it.
TEST_F(RendererTest, EachFrameStartsFromTheBackgroundUnderWhatCoversIt) {
    struct Case {
        Color cover;
        Color seen;
    };
    const Case cases[] = {
        {kRed, kRed}, {{1, 0, 0, 0.5f}, {0.5f, 0, 0.5f, 1}},  // half red over the blue background
    };
    for (const Case& c : cases) {
        Image* cover = ImageBox(canvasObject, {0, 0}, {1080, 1920}, c.cover);
        // One frame isn't enough to catch a missing clear. With the last frame left underneath,
        // the second translucent one would blend half red over (0.5, 0, 0.5) and give (0.75, 0,
        // 0.25).
        for (int frame = 0; frame < 3; ++frame) {
            target.Draw(nullptr, kBlue);
            EXPECT_THAT(At({0, 0}), LooksLike(c.seen)) << "frame " << frame;
        }
        // Hidden so that the next case's cover has only the background under it.
        cover->Object()->SetActive(false);
    }
}

TEST_F(RendererTest, CanvasGroupAlphaMultipliesDownTheTree) {
    SceneObject* outer = Box("Outer", canvasObject, {0, 0}, {1000, 1000});
    outer->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    Image* half = ImageBox(outer, {-200, 0}, {200, 200}, Color::White());
    SceneObject* inner = Box("Inner", outer, {200, 0}, {200, 200});
    inner->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    // White over black makes the red channel equal to the total alpha: 0.5 from the outer group
    // times 0.5 from the inner one gives 0.25.
    ImageBox(inner, {0, 0}, {200, 200}, Color::White());
    Draw();
    EXPECT_NEAR(At({-200, 0}).r, 0.5f, 0.02f);
    EXPECT_NEAR(At({200, 0}).r, 0.25f, 0.02f);
    half->SetAlpha(0.5f);  // the graphic's own alpha multiplies too
    Draw();
    EXPECT_NEAR(At({-200, 0}).r, 0.25f, 0.02f);
}

// Scale has to apply along the bar's own axes before the rotation. In the other order the bar
// would be 600 tall and 50 wide, and the point (0, 180) would be blue.
TEST_F(RendererTest, RotationAndScaleMoveTheCorners) {
    Image* bar = ImageBox(canvasObject, {0, 0}, {600, 100}, kBlue);
    bar->Object()->rect().SetLocalRotation(90);
    bar->Object()->rect().SetLocalScale({0.5f, 1, 1});
    Draw();
    // 600 wide, halved, turned upright: 300 tall and 100 wide.
    EXPECT_THAT(At({0, 120}), LooksLike(kBlue));
    EXPECT_THAT(At({0, 180}), LooksLike(kBlack));
    EXPECT_THAT(At({150, 0}), LooksLike(kBlack));
}

TEST_F(RendererTest, SlicedImageKeepsCornersAndStretchesTheMiddle) {
    const Uint32 R = 0xFFFF0000, G = 0xFF00FF00, B = 0xFF0000FF;
    // Red corners, green edges and a blue centre, so a sampled colour tells which of the nine
    // parts was drawn there.
    RegisterGrid("test/frame", 10, {{R, G, R}, {G, B, G}, {R, G, R}});
    Image* frame = ImageBox(canvasObject, {0, 0}, {800, 400}, Color::White());
    frame->SetSprite("test/frame");
    frame->SetType(Image::Type::Sliced);
    frame->SetBorder({10, 10, 10, 10});
    frame->SetPixelsPerUnitMultiplier(0.1f);  // each border 100 canvas units
    Draw();
    EXPECT_THAT(At({-360, 160}), LooksLike(kRed));  // upper-left corner
    EXPECT_THAT(At({360, -160}), LooksLike(kRed));  // lower-right corner
    EXPECT_THAT(At({0, 170}), LooksLike(kGreen));   // top edge, stretched
    EXPECT_THAT(At({-360, 0}), LooksLike(kGreen));  // left edge
    // This point tells slicing from plain stretching: stretched evenly, the left column would be
    // 800 / 3 = 267 units wide, reach x = -133 and show green here.
    EXPECT_THAT(At({-250, 60}), LooksLike(kBlue));  // the centre reaches the borders
    // Without its centre the frame keeps the eight outer parts, and the background shows through
    // the middle.
    frame->SetFillCenter(false);
    Draw();
    EXPECT_THAT(At({0, 0}), LooksLike(kBlack));
    EXPECT_THAT(At({-360, 160}), LooksLike(kRed));
}

// The image spans -200 to 200 on both axes, and each case names one point in the filled part and
// one outside it. Horizontal from the right with 0.25, for example, shows x from 100 to 200, so
// 170 is red and 0 is not. The 0.75 dial runs clockwise from the bottom through left, top and
// right, which leaves the lower-right quarter empty.
TEST_F(RendererTest, FilledImagesShowTheirPart) {
    struct Case {
        Image::FillMethod method;
        int origin;
        float amount;
        bool clockwise;
        Vec2 shown, hidden;
    };
    using F = Image::FillMethod;
    const Case cases[] = {
        {F::Horizontal, Image::Left, 0.5f, true, {-100, 0}, {100, 0}},
        {F::Horizontal, Image::Right, 0.25f, true, {170, 0}, {0, 0}},
        {F::Vertical, Image::Top, 0.5f, true, {0, 100}, {0, -100}},
        {F::Radial360, 2, 0.25f, true, {100, 100}, {-100, 100}},  // from the top, clockwise
        {F::Radial360, 2, 0.25f, false, {-100, 100}, {100, 100}},
        {F::Radial360, 0, 0.75f, true, {-100, 100}, {100, -100}},  // from the bottom
        {F::Radial90, 0, 0.5f, true, {-150, 100}, {100, -150}},    // about the lower-left corner
        {F::Radial180, 0, 0.5f, true, {-100, -50}, {100, -50}},    // about the bottom edge
    };
    Image* dial = ImageBox(canvasObject, {0, 0}, {400, 400}, kRed);
    dial->SetType(Image::Type::Filled);
    // One image serves all cases, so each of them has to set all four fill properties or it would
    // inherit the previous one's.
    for (const Case& c : cases) {
        dial->SetFillMethod(c.method);
        dial->SetFillOrigin(c.origin);
        dial->SetFillAmount(c.amount);
        dial->SetFillClockwise(c.clockwise);
        Draw();
        SCOPED_TRACE(::testing::Message() << "method " << static_cast<int>(c.method) << " origin "
                                          << c.origin << " amount " << c.amount);
        EXPECT_THAT(At(c.shown), LooksLike(kRed));
        EXPECT_THAT(At(c.hidden), LooksLike(kBlack));
    }
    // A zero amount must draw nothing at all, not a thin sliver at the origin.
    dial->SetFillAmount(0);
    Draw();
    EXPECT_THAT(At({0, 0}), LooksLike(kBlack));
}

TEST_F(RendererTest, SvgSpritesAreDrawnAtTheirSizeOnScreen) {
    auto root = UserData::Folder() / "svg-fixture";
    std::filesystem::create_directories(root / "Resources" / "sprites");
    {
        // The inner block closes the stream, so the whole file is on disk before the sprite is
        // looked up.
        std::ofstream svg(root / "Resources" / "sprites" / "dot.svg");
        svg << R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10">)"
            << R"(<circle cx="5" cy="5" r="5" fill="#FF0000"/></svg>)";
    }
    AssetPaths::SetRoot(root);
    Image* dot = ImageBox(canvasObject, {0, 0}, {800, 800}, Color::White());
    dot->SetSprite("sprites/dot");
    // Drawn while the root still points at the fixture folder. The checks can come after the
    // folder is gone, since they read pixels already in the target.
    Draw();
    // The root is shared by the whole process, so it is changed back before the checks and later
    // tests don't look in a deleted folder.
    AssetPaths::SetRoot({});
    std::filesystem::remove_all(root);
    EXPECT_THAT(At({0, 0}), LooksLike(kRed));
    // The circle's radius is 400 units here, so (370, 0) is inside it, while (380, 380) is about
    // 537 from the centre and outside.
    EXPECT_THAT(At({370, 0}), LooksLike(kRed));      // the circle fills the whole rectangle
    EXPECT_THAT(At({380, 380}), LooksLike(kBlack));  // outside the circle: transparent
}

TEST_F(RendererTest, MissingSpriteDrawsAPlainRectangle) {
    Image* image = ImageBox(canvasObject, {0, 0}, {200, 200}, kGreen);
    image->SetSprite("sprites/no_such_picture");
    Draw();
    EXPECT_THAT(At({0, 0}), LooksLike(kGreen));
}

TEST_F(RendererTest, CapturedRectangleBecomesASprite) {
    ImageBox(canvasObject, {-300, 0}, {200, 200}, kBlue);
    // The board area, on screen in pixels (y up): the blue square and beyond.
    Rect area{135 - 100, 240 - 50, 100, 100};
    // No Draw comes before this, so the capture has to render the scene itself. The area covers
    // pixels 35 to 135 across, and the blue square covers 35 to 85.
    ASSERT_TRUE(CaptureToSprite(area, "capture/board"));
    Image* shown = ImageBox(canvasObject, {300, 0}, {200, 200}, Color::White());
    shown->SetSprite("capture/board");
    Draw();
    // The new image spans x 200 to 400, so the captured square's right edge, halfway across the
    // area, lands at x = 300.
    EXPECT_THAT(At({260, 0}), LooksLike(kBlue));  // left half of the capture was blue
    EXPECT_THAT(At({340, 0}), LooksLike(kBlack));
}

TEST_F(RendererTest, RenderToPngWritesTheFrameAtTheAskedSize) {
    ImageBox(canvasObject, {0, 0}, {1080, 960}, kRed);
    auto file = UserData::Folder() / "render-test.png";
    ASSERT_TRUE(RenderToPng(nullptr, {108, 192}, file.string()));
    SDL_Surface* png = IMG_Load(file.string().c_str());
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->w, 108);
    EXPECT_EQ(png->h, 192);
    SDL_FreeSurface(png);
    std::filesystem::remove(file);
    // The screen's own size is back afterwards.
    EXPECT_EQ(Engine::Get().MainCamera().ScreenSize(), (Vec2{kW, kH}));
    // A file that can't be written is reported by the return value.
    EXPECT_FALSE(RenderToPng(nullptr, {108, 192}, "/no/such/folder/x.png"));
}

}  // namespace
}  // namespace engine::testing
