// Proof that drawing the HUD never allocates: the gl_hud binary links the
// counting allocation functions, and every screen and match phase is drawn
// between two reads of the count.

#include <gtest/gtest.h>

#include "support/counting_new.hpp"

#include <vector>

#include "hud_stage.hpp"
#include "render/scene_rules.hpp"

namespace {

using HudAlloc = HudPictures;

void draw_frame(const Hud& hud, const HudView& view, const Camera3D& camera, RenderTexture2D target) {
    BeginTextureMode(target);
    hud.draw(view, camera, GL_WINDOW_WIDTH, GL_WINDOW_HEIGHT);
    EndTextureMode();
}

// Allocations made by drawing the Tour's frame ten times, after one frame in
// which the GL driver (llvmpipe allocates as it compiles) sets up its pipelines.
long allocations_of_draw(const Hud& hud, const HudView& view, RenderTexture2D target) {
    Camera3D camera = scene_camera(view.tour, static_cast<float>(GL_WINDOW_WIDTH) / GL_WINDOW_HEIGHT);
    draw_frame(hud, view, camera, target);
    long before = allocation_count();
    for (int i = 0; i < 10; ++i) draw_frame(hud, view, camera, target);
    return allocation_count() - before;
}

TEST_F(HudAlloc, NoScreenOrMatchPhaseAllocatesWhileDrawing) {
    std::vector<Tour> tours;
    for (Screen screen : {Screen::Home, Screen::Pick, Screen::Rival, Screen::Draw, Screen::Guide, Screen::Settings,
                          Screen::Pause, Screen::Exit})
        tours.push_back(on_screen(screen, 1, true));
    Tour match = in_match(false);
    tours.push_back(match);  // serve
    ASSERT_TRUE(play_until(match, [](const Tour& t) { return t.game.phase == Phase::rally() && t.fx.age < 0.2f; }));
    tours.push_back(match);
    ASSERT_TRUE(play_until(match, [](const Tour& t) { return t.game.phase.kind == Phase::Point; }));
    tours.push_back(match);
    ASSERT_TRUE(play_until(match, [](const Tour& t) { return t.cut().has_value(); }));
    tours.push_back(match);
    ASSERT_TRUE(play_until(match, [](const Tour& t) { return t.screen == Screen::Result; }));
    tours.push_back(match); // with WATCH
    // The replay list, full and empty, and the playback running and paused.
    Tour list = on_screen(Screen::Replays, 3, true);
    tours.push_back(list);
    ReplayRow row = replay_row("a.kreplay", *match.finished);
    list.replays.assign(9, row);
    list.replays[1].refused = Fault::Damaged;
    list.replays[5].best = true;
    tours.push_back(list);
    match.watch(match.finished, true);
    tours.push_back(match);
    match.playback->paused = true;
    tours.push_back(match);

    RenderTexture2D target = LoadRenderTexture(GL_WINDOW_WIDTH, GL_WINDOW_HEIGHT);
    // The pad's button names, then a keyboard player's key names.
    const Prompts keys = keyboard_prompts();
    for (const Prompts* player : {&PAD_PROMPTS, &keys}) {
        for (const Tour& tour : tours)
            EXPECT_EQ(allocations_of_draw(*hud, {tour, *player}, target), 0)
                << "screen " << static_cast<int>(tour.screen) << (player == &keys ? ", keyboard" : "");
    }
    UnloadRenderTexture(target);
}

} // namespace
