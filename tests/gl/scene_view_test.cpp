// Whole scene frames on a real GL context: staged match, menu and close-up
// views rendered off-screen, checked pixel-exact where the court is flat
// colour, held to the frame budget, and saved as artifacts.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

#include "gl_window.hpp"
#include "render/scene.hpp"
#include "render/scene_rules.hpp"

namespace {

constexpr Hex MIDDLE_COURT = 0x0c9be2;
constexpr Hex CLEAR = 0x36c4f7; // (54, 196, 247)
// Frame budget of the preview check, and what two characters will need of it
// (torso, two legs, two upper arms, two forearms, racket, head shell and tail).
constexpr int MAX_DRAWS = 35;
constexpr int MAX_TRIANGLES = 22000;
constexpr int CHARACTER_DRAWS = 10;
constexpr int CHARACTER_TRIANGLES = 5000;

class SceneView : public testing::Test {
protected:
    static void SetUpTestSuite() { scene = new Scene(Scene::build(false)); }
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

// Also records the frame's counts in the test report.
void expect_room_for_two_characters(const FrameStats& stats) {
    testing::Test::RecordProperty("draw_calls", stats.draw_calls);
    testing::Test::RecordProperty("triangles", stats.triangles);
    EXPECT_LE(stats.draw_calls + 2 * CHARACTER_DRAWS, MAX_DRAWS) << stats.draw_calls;
    EXPECT_LE(stats.triangles + 2 * CHARACTER_TRIANGLES, MAX_TRIANGLES) << stats.triangles;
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
    // Arena (3), bounce ring, two shadows, two glow rings, ball shadow and ball.
    EXPECT_EQ(stats.draw_calls, 10);
    expect_room_for_two_characters(stats);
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
        EXPECT_EQ(frame_stats().draw_calls, c.draw_calls) << c.name;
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
    EXPECT_EQ(stats.draw_calls, 4); // arena and the stage shadow
    expect_room_for_two_characters(stats);
}

TEST_F(SceneView, CloseUpLeavesOutTheFarPlayerAndTheBounceRing) {
    const Tour tour = staged_cut();
    ASSERT_TRUE(tour.cut());
    scene->draw(tour, GL_WINDOW_WIDTH, GL_WINDOW_HEIGHT);
    Snapshot shot = Snapshot::of_target(scene->picture());
    shot.save("scene_cut");
    // Reversed arena without the boat (2), the player's shadow, ball shadow and ball.
    EXPECT_EQ(frame_stats().draw_calls, 5);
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
    Scene scene = Scene::build(true);
    scene.draw(staged_rally(), GL_WINDOW_WIDTH, GL_WINDOW_HEIGHT);
    EXPECT_EQ(frame_stats().draw_calls, 7);
    Snapshot shot = Snapshot::of_target(scene.picture());
    shot.save("scene_match_no_arena");
    for (int x = 0; x < shot.width(); ++x) ASSERT_EQ(shot.at(x, 0), CLEAR) << x;

}

TEST(SceneWithoutArena, MenuStageShowsTheSkyGradientAndTheStageShadow) {
    Scene scene = Scene::build(true);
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
    EXPECT_EQ(pixel_at(shot, camera, {stage_x(GL_WINDOW_WIDTH * 1.0f / GL_WINDOW_HEIGHT) + 0.13f, 0.037f, 4.4f}),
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
        Scene scene = Scene::build(false);
        scene.draw(staged_rally(), GL_WINDOW_WIDTH, GL_WINDOW_HEIGHT);
        unload_log = &log;
        SetTraceLogCallback(record_unload);
        SetTraceLogLevel(LOG_INFO);
    }
    SetTraceLogLevel(LOG_WARNING);
    SetTraceLogCallback(nullptr);
    unload_log = nullptr;
    // Base and expression programs, the arena's three meshes, shadow, ring and
    // ball, then the render target.
    const std::vector<std::string> expected = {"SHADER", "SHADER", "VAO", "VAO", "VAO",
                                               "VAO",    "VAO",    "VAO", "FBO"};
    EXPECT_EQ(log, expected);
}

TEST(SceneDeathTest, PresentBeforeTheFirstDrawStops) {
    GTEST_FLAG_SET(death_test_style, "threadsafe"); // the child opens its own window
    EXPECT_EXIT(Scene::build(true).present(GL_WINDOW_WIDTH, GL_WINDOW_HEIGHT), testing::ExitedWithCode(1),
                "Scene::present called before Scene::draw");
}

} // namespace
