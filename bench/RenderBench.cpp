// The cost of drawing a busy screen with the software renderer at 1080 x 1920:
// 300 images (a third of them 9-sliced) and 100 short texts.
//
// Targets: BM_RenderScreen at most 4 ms per frame, and at most 1.5 times
// BM_RenderScreenBaseline (the same quads drawn with raw SDL calls from
// textures made beforehand); BM_IdleFrame (a frame where nothing changed)
// at most 0.05 ms.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/SpriteStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

using namespace engine;

// Both the scene's camera and the drawing surfaces use this size, so the two screen benchmarks
// cover the same number of pixels.
constexpr int kW = 1080, kH = 1920;
constexpr int kImages = 300, kTexts = 100;

// Where the i-th of n items sits on a grid covering the screen, and its size.
SDL_FRect Cell(int i, int columns, int rows) {
    // Cells keep a 4-pixel margin on each side, and rows wrap once the grid is full. With 15
    // columns and 20 rows a slot is 72 x 96, so item 16 lands in column 1, row 1 as {76, 100, 64,
    // 88}, and 300 items fill the grid exactly once.
    float w = static_cast<float>(kW) / columns, h = static_cast<float>(kH) / rows;
    return {(i % columns) * w + 4, ((i / columns) % rows) * h + 4, w - 8, h - 8};
}

// The 12-pixel ring around the inner square matches the border BuildScreen gives its sliced
// images, so only the middle 24 pixels stretch. The sprite must be registered before an image asks
// for it by name.
void RegisterFrameSprite() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 48, 48, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, 0xFFFFFFFF);
    SDL_Rect inner{12, 12, 24, 24};
    SDL_FillRect(s, &inner, 0xFFDDE4F0);
    SpriteStore::Register("bench/frame", s);
}

std::string Label(int i) {
    return "Level " + std::to_string(i + 1);
}

// The benchmark's screen as scene objects under one canvas.
void BuildScreen() {
    // Drops whatever scene an earlier benchmark left, so the object count is the same on each run.
    Engine::ResetForTests();
    Engine::Get().MainCamera().SetScreenSize({kW, kH});
    RegisterFrameSprite();
    SceneObject* root = CreateObject("Canvas");
    root->AddComponent<Canvas>();
    for (int i = 0; i < kImages; ++i) {
        SDL_FRect r = Cell(i, 15, 20);
        SceneObject* o = CreateObject("Image" + std::to_string(i), root);
        // Cell measures from the top left with y down, while the anchored position is the item's
        // centre measured from the screen's centre with y up. Cell 0 is {4, 4, 64, 88}, which
        // gives x = 4 + 32 - 540 = -504 and y = 960 - 4 - 44 = 912.
        o->rect().SetAnchoredPosition({r.x + r.w / 2 - kW / 2.0f, kH / 2.0f - r.y - r.h / 2});
        o->rect().SetSizeDelta({r.w, r.h});
        auto* image = o->AddComponent<Image>();
        // Each image gets its own colour: image 1 is 0x3070C0 + 97 = 0x307121. The largest offset,
        // 299 * 97, still stays within 24 bits.
        image->SetColor(Color::Hex(0x3070C0 + i * 97, 1));
        // Indices 0, 3, ... 297 are sliced, 100 of the 300. The baseline uses the same test, so
        // both draw the same mix.
        if (i % 3 == 0) {
            image->SetSprite("bench/frame");
            image->SetType(Image::Type::Sliced);
            image->SetBorder({12, 12, 12, 12});
        }
    }
    // Texts are created after the images and lie on a coarser grid of 5 columns, so each label's
    // cell spans three image columns.
    for (int i = 0; i < kTexts; ++i) {
        SDL_FRect r = Cell(i, 5, 20);
        SceneObject* o = CreateObject("Text" + std::to_string(i), root);
        o->rect().SetAnchoredPosition({r.x + r.w / 2 - kW / 2.0f, kH / 2.0f - r.y - r.h / 2});
        o->rect().SetSizeDelta({r.w, r.h});
        auto* text = o->AddComponent<Text>();
        text->SetText(Label(i));
        text->SetFontSize(36);
        text->SetAlignment(TextAnchor::MiddleCenter);
    }
}

void BM_RenderScreen(benchmark::State& state) {
    SetLogToStderr(false);
    BuildScreen();
    OffscreenTarget target(kW, kH);
    target.Draw();  // textures and layouts made once, as on a real screen
    for (auto _ : state) {
        // The scene is not touched between draws, so the loop measures drawing alone. Reading a
        // pixel back gives each frame a result that is used.
        target.Draw();
        benchmark::DoNotOptimize(target.PixelAt(0, 0));
    }
    state.counters["triangles"] = target.renderer().stats().triangles;
    state.counters["drawCalls"] = target.renderer().stats().drawCalls;
    // Leaves no scene objects or registered sprite behind for the benchmark that runs next.
    Engine::ResetForTests();
    SpriteStore::Clear();
}
BENCHMARK(BM_RenderScreen)->Unit(benchmark::kMillisecond);

void BM_RenderScreenBaseline(benchmark::State& state) {
    // The renderer draws straight into this surface, so the surface has to outlive it and is freed
    // last.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, 48, 48, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(frame, nullptr, 0xFFFFFFFF);
    SDL_Texture* frameTex = SDL_CreateTextureFromSurface(r, frame);
    SDL_FreeSurface(frame);
    SDL_SetTextureBlendMode(frameTex, SDL_BLENDMODE_BLEND);
    // Size 36 matches the font size of the scene's texts, so the label quads are comparable.
    TTF_Font* font = FontLibrary::Get().Open(
        FontLibrary::Get().ScriptFace(Script::Latin, FontStyle::Normal), 36);
    std::vector<SDL_Texture*> labels;
    std::vector<SDL_FRect> labelRects;
    for (int i = 0; i < kTexts; ++i) {
        SDL_Surface* s = TTF_RenderUTF8_Blended(font, Label(i).c_str(), {255, 255, 255, 255});
        labels.push_back(SDL_CreateTextureFromSurface(r, s));
        SDL_FRect cell = Cell(i, 5, 20);
        // Centres the label in its cell: a text 100 pixels wide in a 208-pixel cell starts (208 -
        // 100) / 2 = 54 pixels from the cell's left edge. The surface can be freed only after its
        // size has been read here.
        labelRects.push_back({cell.x + (cell.w - s->w) / 2, cell.y + (cell.h - s->h) / 2,
                              static_cast<float>(s->w), static_cast<float>(s->h)});
        SDL_FreeSurface(s);
    }
    for (auto _ : state) {
        // The colour is set again each frame because the plain fills below leave their own colour
        // in the renderer, and the clear would use it.
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        for (int i = 0; i < kImages; ++i) {
            SDL_FRect d = Cell(i, 15, 20);
            Color c = Color::Hex(0x3070C0 + i * 97, 1);
            Uint8 cr = static_cast<Uint8>(c.r * 255), cg = static_cast<Uint8>(c.g * 255),
                  cb = static_cast<Uint8>(c.b * 255);
            if (i % 3 == 0) {
                // Nine pieces: 12-pixel borders, the middle stretched.
                SDL_SetTextureColorMod(frameTex, cr, cg, cb);
                // Edges of the three columns on screen; us holds the matching edges in the
                // texture. For image 0, {4, 4, 64, 88}, xs is 4, 16, 56, 68 and ys is 4, 16, 80,
                // 92, so the 24 x 24 middle is stretched to 40 x 64 while the corners stay 12 x
                // 12.
                float xs[4] = {d.x, d.x + 12, d.x + d.w - 12, d.x + d.w};
                float ys[4] = {d.y, d.y + 12, d.y + d.h - 12, d.y + d.h};
                int us[4] = {0, 12, 36, 48};
                for (int j = 0; j < 3; ++j)
                    for (int k = 0; k < 3; ++k) {
                        // j picks the row and k the column; us serves both axes because the
                        // texture is square.
                        SDL_Rect src{us[k], us[j], us[k + 1] - us[k], us[j + 1] - us[j]};
                        SDL_FRect dst{xs[k], ys[j], xs[k + 1] - xs[k], ys[j + 1] - ys[j]};
                        SDL_RenderCopyF(r, frameTex, &src, &dst);
                    }
            } else {
                SDL_SetRenderDrawColor(r, cr, cg, cb, 255);
                SDL_RenderFillRectF(r, &d);
            }
        }
        for (int i = 0; i < kTexts; ++i) SDL_RenderCopyF(r, labels[i], nullptr, &labelRects[i]);
        // SDL may queue draw commands, and presenting flushes them, so the pixel read next belongs
        // to a finished frame and the drawing is inside the timing.
        SDL_RenderPresent(r);
        benchmark::DoNotOptimize(static_cast<Uint32*>(surface->pixels)[0]);
    }
    // Textures go before their renderer: destroying the renderer frees the textures it still has,
    // which would leave these pointers dangling.
    for (SDL_Texture* t : labels) SDL_DestroyTexture(t);
    SDL_DestroyTexture(frameTex);
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(surface);
}
BENCHMARK(BM_RenderScreenBaseline)->Unit(benchmark::kMillisecond);

void BM_IdleFrame(benchmark::State& state) {
    SetLogToStderr(false);
    BuildScreen();
    OffscreenTarget target(kW, kH);
    Engine& engine = Engine::Get();
    // One tick, one draw and one TakeDirty use up the changes made by building the screen, so that
    // the loop starts from a settled scene.
    engine.Tick(1 / 60.0f);
    target.Draw();
    engine.TakeDirty();
    int drawn = 0;
    for (auto _ : state) {
        // The window's frame: tick, then draw only when something changed.
        engine.Tick(1 / 60.0f);
        if (engine.TakeDirty()) {
            target.Draw();
            ++drawn;
        }
    }
    // Tells whether the frames really were idle: 0 means that no iteration drew, anything higher
    // that drawing time is part of the result.
    state.counters["drawn"] = drawn;
    Engine::ResetForTests();
    SpriteStore::Clear();
}
BENCHMARK(BM_IdleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
