// Whole scene frames on a real GL context: staged match, menu and close-up
// views rendered off-screen, checked pixel-exact where the court is flat
// colour, with every character on show, held to the frame budget, and saved
// as artifacts.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

#include "gl_window.hpp"
#include "render/scene.hpp"
#include "render/scene_meshes.hpp"
#include "render/scene_rules.hpp"

namespace {

constexpr Hex MIDDLE_COURT = 0x0c9be2;
constexpr Hex CLEAR = 0x36c4f7; // (54, 196, 247)
// Frame budget of the preview check.
constexpr int MAX_DRAWS = 35;
constexpr int MAX_TRIANGLES = 22000;
// A character: torso, two legs, two upper arms, two forearms, racket, head
// shell, and the tail of RIN and MIO.
constexpr int draws_of(unsigned character) { return character < 2 ? 10 : 9; }
constexpr const char* NAMES[] = {"rin", "mio", "kai", "sora"};

class SceneView : public testing::Test {
protected:
    static void SetUpTestSuite() { scene = new Scene(Scene::build(false, GAME_ASSETS)); }
    static void TearDownTestSuite() {
        delete scene;
        scene = nullptr;
    }
    static Scene* scene;
};
Scene* SceneView::scene = nullptr;

// A rally in full flight: both players glowing, the ball on its way to the rival's half.
Tour staged_rally() {
    Tour tour(Record{}, 11);
    tour.screen = Screen::Match;
    tour.time = 4.0f;
    Game& game = tour.game;
    game.phase = Phase::rally();
    game.players[0].x = -1.0f;
    game.players[0].z = 8.0f;
    game.players[0].energy = 1.0f;
    game.players[1].x = 1.0f;
    game.players[1].z = -8.0f;
    game.players[1].burst = 0.2f;
    game.ball = {0.5f, 1.2f, 3.0f};
    game.flight.to = {-2.0f, -6.0f};
    game.flight.time = 1.0f;
    game.clock = 0.3f;
    return tour;
}

Tour staged_menu(Screen screen) {
    Tour tour(Record{}, 11);
    tour.screen = screen;
    tour.time = 2.0f;
    return tour;
}

// The player's super shot, halfway through its hit-stop.
Tour staged_cut() {
    Tour tour = staged_rally();
    tour.fx.shot = Shot::Super;
    tour.fx.last = 0;
    tour.fx.stop = CUT_TIME / 2;
    tour.fx.hands = {1.0f, 1.0f};
    tour.fx.contact = {-0.2f, 1.3f, 7.6f};
    tour.game.ball = tour.fx.contact;
    return tour;
}

Hex pixel_at(const Snapshot& shot, const Camera3D& camera, V point) {
    const Vector2 p = GetWorldToScreenEx({point.x, point.y, point.z}, camera, shot.width(), shot.height());
    const int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
    EXPECT_TRUE(x >= 0 && x < shot.width() && y >= 0 && y < shot.height()) << x << "," << y;
    return shot.at(x, y);
}

// Also records the frame's counts in the test report under `name`.
void expect_within_budget(const FrameStats& stats, const std::string& name) {
    testing::Test::RecordProperty(name + "_draw_calls", stats.draw_calls);
    testing::Test::RecordProperty(name + "_triangles", stats.triangles);
    EXPECT_LE(stats.draw_calls, MAX_DRAWS) << name;
    EXPECT_LE(stats.triangles, MAX_TRIANGLES) << name;
}

// A character stands at a point when the pixel there is neither court nor sky.
void expect_character_at(const Snapshot& shot, const Camera3D& camera, V point, const std::string& name) {
    const Hex pixel = pixel_at(shot, camera, point);
    EXPECT_NE(pixel, MIDDLE_COURT) << name;
    EXPECT_NE(pixel, CLEAR) << name;
}

TEST_F(SceneView, MatchViewShowsTheFlatCourtWithinBudget) {
    const Camera3D camera = scene->draw(staged_rally(), GL_WINDOW_WIDTH, GL_WINDOW_HEIGHT);
    const FrameStats stats = frame_stats();
    Snapshot shot = Snapshot::of_target(scene->picture());
    shot.save("scene_match");
    ASSERT_EQ(shot.width(), 516);
    ASSERT_EQ(shot.height(), 290);
    EXPECT_EQ(pixel_at(shot, camera, {3.0f, 0, 2.5f}), MIDDLE_COURT);
    EXPECT_EQ(pixel_at(shot, camera, {-3.0f, 0, -2.5f}), MIDDLE_COURT);
    // Arena (3), bounce ring, two shadows, two glow rings, ball shadow and ball; RIN and MIO.
    EXPECT_EQ(stats.draw_calls, 10 + draws_of(0) + draws_of(1));
    expect_within_budget(stats, "match");
    expect_character_at(shot, camera, {-1.0f, 1.1f, 8.0f}, "player");
    expect_character_at(shot, camera, {1.0f, 1.1f, -8.0f}, "rival");
}

TEST_F(SceneView, EveryPairOfCharactersPlaysWithinBudget) {
    for (unsigned hero = 0; hero < 4; ++hero) {
        for (unsigned cpu = 0; cpu < 4; ++cpu) {
            if (cpu == hero) continue;
            const std::string name = std::string(NAMES[hero]) + "_vs_" + NAMES[cpu];
            Tour tour = staged_rally();
            tour.hero = hero;
            tour.cpu = cpu;
            const Camera3D camera = scene->draw(tour, GL_WINDOW_WIDTH, GL_WINDOW_HEIGHT);
            const FrameStats stats = frame_stats();
            EXPECT_EQ(stats.draw_calls, 10 + draws_of(hero) + draws_of(cpu)) << name;
            expect_within_budget(stats, name);
            Snapshot shot = Snapshot::of_target(scene->picture());
            expect_character_at(shot, camera, {-1.0f, 1.1f, 8.0f}, name);
            expect_character_at(shot, camera, {1.0f, 1.1f, -8.0f}, name);
        }
    }
}

TEST_F(SceneView, MatchDrawsRingsShadowsAndBallByPhase) {
    const struct {
        const char* name;
        void (*stage)(Tour&);
        int draw_calls; // arena (3) + bounce ring + 2 shadows + glow rings + ball shadow and ball
    } cases[] = {
        {"rally before the bounce", [](Tour&) {}, 10},
        {"rally after the bounce", [](Tour& t) { t.game.clock = t.game.flight.time; }, 9},
        {"paused", [](Tour& t) { t.screen = Screen::Pause; }, 10},
        {"nobody glowing", [](Tour& t) { t.game.players[0].energy = 0.998f, t.game.players[1].burst = 0; }, 8},
        {"meter just full", [](Tour& t) { t.game.players[0].energy = 0.999f, t.game.players[1].burst = 0; }, 9},
        {"serve", [](Tour& t) { t.game.phase = Phase::serve(); }, 9},
        {"point", [](Tour& t) { t.game.phase = Phase::point(0); }, 7},
        {"won", [](Tour& t) { t.game.phase = Phase::won(1); }, 7},
        {"super shot under calm",
         [](Tour& t) { t.fx.shot = Shot::Super, t.fx.last = 0, t.fx.stop = CUT_TIME / 2, t.record.calm = true; }, 10},
    };
    for (const auto& c : cases) {
        Tour tour = staged_rally();
        c.stage(tour);
        scene->draw(tour, GL_WINDOW_WIDTH, GL_WINDOW_HEIGHT);
        EXPECT_EQ(frame_stats().draw_calls, c.draw_calls + draws_of(0) + draws_of(1)) << c.name;
    }
}

TEST_F(SceneView, MenuStageShowsTheCourtBehindTheCharacter) {
    const Camera3D camera = scene->draw(staged_menu(Screen::Home), GL_WINDOW_WIDTH, GL_WINDOW_HEIGHT);
    const FrameStats stats = frame_stats();
    Snapshot shot = Snapshot::of_target(scene->picture());
    shot.save("scene_menu");
    ASSERT_EQ(shot.width(), 738);
    ASSERT_EQ(shot.height(), 415);
    EXPECT_EQ(pixel_at(shot, camera, {-2.5f, 0, 2.0f}), MIDDLE_COURT);
    EXPECT_EQ(stats.draw_calls, 4 + draws_of(0)); // arena, the stage shadow and RIN
    expect_within_budget(stats, "menu");
}

// The hero on most screens, the rival on the set-up screen, the cup
// opponent on the draw; each standing on the stage, within budget.
TEST_F(SceneView, EveryCharacterTakesTheStage) {
    const float x0 = stage_x(static_cast<float>(GL_WINDOW_WIDTH) / GL_WINDOW_HEIGHT);
    for (unsigned character = 0; character < 4; ++character) {
        const struct {
            const char* name;
            Screen screen;
            unsigned hero, cpu;
        } stagings[] = {
            {"home", Screen::Home, character, (character + 1) % 4},
            {"rival", Screen::Rival, (character + 1) % 4, character},
            {"draw", Screen::Draw, (character + 3) % 4, 0}, // round 0: (hero + 1) mod 4
        };
        for (const auto& staging : stagings) {
            Tour tour = staged_menu(staging.screen);
            tour.hero = staging.hero;
            tour.cpu = staging.cpu;
            const Camera3D camera = scene->draw(tour, GL_WINDOW_WIDTH, GL_WINDOW_HEIGHT);
            const std::string name = std::string(staging.name) + "_" + NAMES[character];
            EXPECT_EQ(frame_stats().draw_calls, 4 + draws_of(character)) << name;
            expect_within_budget(frame_stats(), name);
            Snapshot shot = Snapshot::of_target(scene->picture());
            if (staging.screen == Screen::Home) shot.save("scene_stage_" + std::string(NAMES[character]));
            expect_character_at(shot, camera, {x0, 1.1f, 4.5f}, name);
            expect_character_at(shot, camera, {x0, 1.85f, 4.5f}, name);
        }
    }
}

// The 24 idle pictures of the preview: RIN's white skirt must hide her dark
// shorts in the window of columns 457-506, rows 283-299 of a 640 x 480 frame.
TEST_F(SceneView, RinsSkirtHidesHerShortsOnTheIdleStage) {
    for (int i = 0; i < 24; ++i) {
        Tour tour(Record{}, 113);
        tour.time = tour.elapsed = 0.25f * static_cast<float>(i);
        scene->draw(tour, 640, 480);
        Snapshot shot = Snapshot::of_target(scene->picture());
        ASSERT_EQ(shot.width(), 640);
        int navy = 0, white = 0;
        for (int y = 283; y <= 299; ++y) {
            for (int x = 457; x <= 506; ++x) {
                const Hex c = shot.at(x, y);
                const unsigned r = c >> 16, g = (c >> 8) & 0xff, b = c & 0xff;
                if (b > 61 && g < 116 && r < 52) {
                    ++navy;
                } else if (r > 180 && g > 180 && b > 180) {
                    ++white;
                }
            }
        }
        EXPECT_LE(navy, 44) << "idle " << i;
        EXPECT_GE(white, 551) << "idle " << i;
        if (i == 0) shot.save("scene_idle_00");
    }
}

TEST_F(SceneView, CloseUpLeavesOutTheFarPlayerAndTheBounceRing) {
    const Tour tour = staged_cut();
    ASSERT_TRUE(tour.cut());
    scene->draw(tour, GL_WINDOW_WIDTH, GL_WINDOW_HEIGHT);
    Snapshot shot = Snapshot::of_target(scene->picture());
    shot.save("scene_cut");
    // Reversed arena without the boat (2), the player's shadow, RIN, ball shadow and ball.
    EXPECT_EQ(frame_stats().draw_calls, 5 + draws_of(0));
    expect_within_budget(frame_stats(), "cut");
}

TEST_F(SceneView, EveryCharacterSwingsInTheCloseUp) {
    for (unsigned hero = 0; hero < 4; ++hero) {
        Tour tour = staged_cut();
        tour.hero = hero;
        tour.cpu = (hero + 1) % 4;
        tour.fx.swings[0] = 0.25f;
        tour.fx.contact = tour.game.ball = {-1.8f, 1.3f, 7.6f}; // on the racket side of a player facing -z
        scene->draw(tour, GL_WINDOW_WIDTH, GL_WINDOW_HEIGHT);
        const std::string name = std::string("cut_") + NAMES[hero];
        EXPECT_EQ(frame_stats().draw_calls, 5 + draws_of(hero)) << name;
        expect_within_budget(frame_stats(), name);
        Snapshot::of_target(scene->picture()).save("scene_" + name);
    }
}

// The close-up looks back toward +z, so the arena is turned half a turn: the
// rival's back wall, with its boards, stands behind the player, moved toward
// the net with a player close to it. The point is on the middle board, clear
// of its lettering.
TEST_F(SceneView, CloseUpTurnsTheArenaSoTheBackWallStandsBehindThePlayer) {
    constexpr Hex MIDDLE_BOARD = 0x0b7ec7;
    const struct {
        float player_z, wall_z;
    } cases[] = {{8.0f, 12.81f}, {4.0f, 12.81f + (4.0f - 5.7f)}};
    for (const auto& c : cases) {
        Tour tour = staged_cut();
        tour.game.players[0].z = c.player_z;
        tour.fx.contact.z = tour.game.ball.z = c.player_z - 0.4f;
        ASSERT_TRUE(tour.cut());
        const Camera3D camera = scene->draw(tour, GL_WINDOW_WIDTH, GL_WINDOW_HEIGHT);
        Snapshot shot = Snapshot::of_target(scene->picture());
        if (c.player_z == 8.0f) shot.save("scene_cut_back_wall");
        EXPECT_EQ(pixel_at(shot, camera, {2.0f, 0.5f, c.wall_z}), MIDDLE_BOARD) << c.player_z;
    }
}

// The ball alone, seen through camera into a picture of the scene's size.
Snapshot ball_alone(const Camera3D& camera, int width, int height, V at, V rotation) {
    const Program base = load_program(std::nullopt);
    const GpuMesh ball = upload(ball_geometry());
    RenderTarget target(width, height);
    BeginTextureMode(target.texture);
    ClearBackground({255, 0, 255, 255});
    begin_pass(base, camera, 0.75f); // the close-up's near plane
    draw_mesh(ball, at, rotation, {1, 1, 1});
    end_pass();
    EndTextureMode();
    return Snapshot::of_target(target.texture);
}

// In the close-up the ball is tilted 29 degrees about z: where it shows, the
// picture is the tilted ball's, seam and all, and not the upright one's.
TEST_F(SceneView, CloseUpTiltsTheBall) {
    Tour tour = staged_cut();
    tour.game.ball = {0.35f, 1.0f, 6.0f}; // between the camera and the net, clear of the player
    const Camera3D camera = scene->draw(tour, GL_WINDOW_WIDTH, GL_WINDOW_HEIGHT);
    Snapshot shot = Snapshot::of_target(scene->picture());
    shot.save("scene_cut_ball");
    const Snapshot tilted = ball_alone(camera, shot.width(), shot.height(), tour.game.ball, {0, 0, 29});
    const Snapshot upright = ball_alone(camera, shot.width(), shot.height(), tour.game.ball, {0, 0, 0});
    int ball = 0, as_tilted = 0, tilt_shows = 0;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            if (tilted.at(x, y) == 0xff00ff || upright.at(x, y) == 0xff00ff) continue;
            ++ball;
            as_tilted += shot.at(x, y) == tilted.at(x, y);
            tilt_shows += tilted.at(x, y) != upright.at(x, y);
        }
    }
    ASSERT_GT(ball, 1000); // the ball fills a good patch of the picture
    EXPECT_GT(tilt_shows, ball / 20); // the seam lies elsewhere on the tilted ball
    EXPECT_GE(as_tilted, ball - ball / 100);
}

TEST_F(SceneView, PictureFollowsTheScreenGroupAndKeepsItsTexture) {
    scene->draw(staged_rally(), 640, 480);
    EXPECT_EQ(scene->picture().texture.width, 448);
    EXPECT_EQ(scene->picture().texture.height, 336);
    scene->draw(staged_menu(Screen::Pick), 640, 480);
    const unsigned id = scene->picture().texture.id;
    EXPECT_EQ(scene->picture().texture.width, 640);
    scene->draw(staged_menu(Screen::Guide), 640, 480);
    EXPECT_EQ(scene->picture().texture.id, id);
}

TEST_F(SceneView, PresentFillsTheWindowForTheHudToProjectOnto) {
    const Camera3D camera = scene->draw(staged_rally(), GL_WINDOW_WIDTH, GL_WINDOW_HEIGHT);
    BeginDrawing();
    scene->present(GL_WINDOW_WIDTH, GL_WINDOW_HEIGHT);
    Snapshot screen = Snapshot::of_screen();
    EndDrawing();
    screen.save("scene_present");
    ASSERT_EQ(screen.width(), GL_WINDOW_WIDTH);
    EXPECT_EQ(pixel_at(screen, camera, {3.0f, 0, 2.5f}), MIDDLE_COURT);
}

TEST(SceneWithoutArena, MatchSkyIsTheClearColour) {
    Scene scene = Scene::build(true, GAME_ASSETS);
    scene.draw(staged_rally(), GL_WINDOW_WIDTH, GL_WINDOW_HEIGHT);
    EXPECT_EQ(frame_stats().draw_calls, 7 + draws_of(0) + draws_of(1));
    Snapshot shot = Snapshot::of_target(scene.picture());
    shot.save("scene_match_no_arena");
    for (int x = 0; x < shot.width(); ++x) ASSERT_EQ(shot.at(x, 0), CLEAR) << x;

}

TEST(SceneWithoutArena, MenuStageShowsTheSkyGradientAndTheStageShadow) {
    Scene scene = Scene::build(true, GAME_ASSETS);
    const Camera3D camera = scene.draw(staged_menu(Screen::Result), GL_WINDOW_WIDTH, GL_WINDOW_HEIGHT);
    Snapshot shot = Snapshot::of_target(scene.picture());
    shot.save("scene_menu_no_arena");
    const auto expect_close = [](Hex actual, Hex expected) {
        for (int shift : {16, 8, 0}) {
            EXPECT_NEAR(static_cast<int>((actual >> shift) & 0xff), static_cast<int>((expected >> shift) & 0xff), 2)
                << std::hex << actual;
        }
    };
    expect_close(shot.at(0, 0), 0x0879ec);                   // (8, 121, 236) at the top
    expect_close(shot.at(0, shot.height() - 1), 0xb2ffff);   // (178, 255, 255) at the bottom
    // The shadow's far edge, clear of the character's feet.
    EXPECT_EQ(pixel_at(shot, camera, {stage_x(GL_WINDOW_WIDTH * 1.0f / GL_WINDOW_HEIGHT) + 0.83f, 0.037f, 4.4f}),
              0x117592u);
}

// raylib's own log lines, collected while a scene is torn down.
std::vector<std::string>* unload_log = nullptr;

void record_unload(int, const char* format, va_list args) {
    char line[256];
    std::vsnprintf(line, sizeof line, format, args);
    if (std::string_view(line).find("Unloaded") != std::string_view::npos) {
        unload_log->emplace_back(line, std::string_view(line).find(':'));
    }
}

TEST(SceneLifetime, ReleasesProgramsThenMeshesThenPictureOnce) {
    std::vector<std::string> log;
    {
        Scene scene = Scene::build(false, GAME_ASSETS);
        scene.draw(staged_rally(), GL_WINDOW_WIDTH, GL_WINDOW_HEIGHT);
        unload_log = &log;
        SetTraceLogCallback(record_unload);
        SetTraceLogLevel(LOG_INFO);
    }
    SetTraceLogLevel(LOG_WARNING);
    SetTraceLogCallback(nullptr);
    unload_log = nullptr;
    // Base and expression programs, the arena's three meshes, the four casts
    // in id order (each its head's atlas, shell and tail, then torso, upper
    // arm, forearm, racket and the seven legs), shadow, ring and ball, then the
    // render target.
    std::vector<std::string> expected = {"SHADER", "SHADER", "VAO", "VAO", "VAO"};
    for (unsigned id = 0; id < 4; ++id) {
        expected.push_back("TEXTURE");
        expected.insert(expected.end(), id < 2 ? 13 : 12, "VAO");
    }
    expected.insert(expected.end(), {"VAO", "VAO", "VAO", "FBO"});
    EXPECT_EQ(log, expected);
}

TEST(SceneDeathTest, PresentBeforeTheFirstDrawStops) {
    GTEST_FLAG_SET(death_test_style, "threadsafe"); // the child opens its own window
    EXPECT_EXIT(Scene::build(true, GAME_ASSETS).present(GL_WINDOW_WIDTH, GL_WINDOW_HEIGHT), testing::ExitedWithCode(1),
                "Scene::present called before Scene::draw");
}

} // namespace
