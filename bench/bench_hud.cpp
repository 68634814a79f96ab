// Cost of one HUD frame (Hud::draw plus flushing its batch) for a menu screen,
// a rally and the smash cut at 1280 x 720. Needs a display: run under Xvfb.

#include <benchmark/benchmark.h>

#include "render/scene_rules.hpp"
#include "front/tour.hpp"
#include "ui/hud.hpp"

namespace {

constexpr int WIDTH = 1280;
constexpr int HEIGHT = 720;

// Plays the autopilot until `until` holds or the frame budget runs out.
template <typename Until>
Tour staged(Screen screen, Until until) {
    Tour tour(Record{}, 91);
    if (screen != Screen::Match) {
        tour.go(screen, 0);
        return tour;
    }
    tour.start();
    tour.autopilot = true;
    for (int i = 0; i < 40000 && !until(tour); ++i) {
        tour.update(1.0f / 60.0f, Pad{});
        tour.outbox.clear();
    }
    return tour;
}

void frames(benchmark::State& state, const Tour& tour) {
    const Hud hud(FontSearch{std::nullopt, AssetTree("assets")});  // scripts/bench runs from the checkout
    const Prompts pad;
    Camera3D camera = scene_camera(tour, static_cast<float>(WIDTH) / HEIGHT);
    RenderTexture2D target = LoadRenderTexture(WIDTH, HEIGHT);
    for (auto _ : state) {
        BeginTextureMode(target);
        hud.draw({tour, pad}, camera, WIDTH, HEIGHT);
        EndTextureMode();  // flushes the batch to the driver
    }
    UnloadRenderTexture(target);
}

void BM_HudHome(benchmark::State& state) { frames(state, staged(Screen::Home, [](const Tour&) { return true; })); }

void BM_HudGuide(benchmark::State& state) { frames(state, staged(Screen::Guide, [](const Tour&) { return true; })); }

void BM_HudRally(benchmark::State& state) {
    frames(state, staged(Screen::Match, [](const Tour& t) {
               return t.game.phase == Phase::rally() && t.game.rally >= 2 && t.fx.age < 0.2f;
           }));
}

void BM_HudSmashCut(benchmark::State& state) {
    frames(state, staged(Screen::Match, [](const Tour& t) { return t.cut().has_value(); }));
}

BENCHMARK(BM_HudHome)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HudGuide)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HudRally)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HudSmashCut)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    SetTraceLogLevel(LOG_WARNING);
    SetConfigFlags(FLAG_WINDOW_HIDDEN);
    InitWindow(WIDTH, HEIGHT, "Kelvaro Tennis HUD benchmark");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    CloseWindow();
    return 0;
}
