// kelvaro-icon OUTPUT.png: paints the game's 256 x 256 desktop icon, a tennis
// ball flying over a palm island at sea on a rounded tile. Run at build time by
// cmake/Assets.cmake. Every shape is a signed distance in icon units, so edges
// come out anti-aliased and every run writes the same pixels.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include <raylib.h>

namespace {

constexpr int SIZE = 256;

struct Rgb {
    float r, g, b;
};

constexpr Rgb rgb(unsigned hex) {
    return {static_cast<float>((hex >> 16) & 0xff) / 255.0f, static_cast<float>((hex >> 8) & 0xff) / 255.0f,
            static_cast<float>(hex & 0xff) / 255.0f};
}

Rgb mix(Rgb a, Rgb b, float amount) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    return {a.r + (b.r - a.r) * amount, a.g + (b.g - a.g) * amount, a.b + (b.b - a.b) * amount};
}

constexpr Rgb NAVY = rgb(0x102649);
constexpr Rgb SKY_TOP = rgb(0x1fa6ec);
constexpr Rgb SKY_HORIZON = rgb(0xa8ecff);
constexpr Rgb SEA_TOP = rgb(0x16a3d8);
constexpr Rgb SEA_DEEP = rgb(0x0a4f98);
constexpr Rgb FOAM = rgb(0xe8fbff);
constexpr Rgb SAND = rgb(0xf7d88a);
constexpr Rgb SAND_SHADE = rgb(0xe0b865);
constexpr Rgb GRASS = rgb(0x46c255);
constexpr Rgb TRUNK = rgb(0x8a5a2b);
constexpr Rgb FROND = rgb(0x239a45);
constexpr Rgb BALL = rgb(0xebff19);
constexpr Rgb BALL_LIGHT = rgb(0xfbffb0);
constexpr Rgb BALL_SHADE = rgb(0x9fbf0a);
constexpr Rgb SEAM = rgb(0xfffff4);
constexpr Rgb STREAK = rgb(0xffe34b);

constexpr float HORIZON = 160.0f;
constexpr float BALL_X = 116.0f, BALL_Y = 92.0f, BALL_R = 60.0f;

// Signed distances, negative inside.
float circle(float x, float y, float cx, float cy, float r) { return std::hypot(x - cx, y - cy) - r; }

float rounded_box(float x, float y, float cx, float cy, float half, float radius) {
    const float qx = std::abs(x - cx) - half + radius, qy = std::abs(y - cy) - half + radius;
    return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - radius;
}

// An ellipse, near enough for shapes this round: the distance in the
// stretched space, scaled back by the smaller radius.
float ellipse(float x, float y, float cx, float cy, float rx, float ry) {
    return (std::hypot((x - cx) / rx, (y - cy) / ry) - 1.0f) * std::min(rx, ry);
}

// A segment from a to b, thickened to radius r.
float capsule(float x, float y, float ax, float ay, float bx, float by, float r) {
    const float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
    const float along = std::clamp((px * dx + py * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    return std::hypot(px - dx * along, py - dy * along) - r;
}

// Coverage of a pixel by a shape at this signed distance (in pixels).
float cover(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }

struct Pixel {
    Rgb colour{0, 0, 0};
    float alpha = 0.0f;

    void over(Rgb ink, float amount) {
        colour = mix(colour, ink, amount);
        alpha = alpha + amount * (1.0f - alpha);
    }
};

void paint_backdrop(Pixel& p, float x, float y) {
    if (y < HORIZON) {
        p.over(mix(SKY_TOP, SKY_HORIZON, y / HORIZON), 1.0f);
    } else {
        p.over(mix(SEA_TOP, SEA_DEEP, (y - HORIZON) / (SIZE - HORIZON)), 1.0f);
    }
    // A soft sun glow behind the ball.
    p.over(SKY_HORIZON, 0.35f * cover(circle(x, y, BALL_X + 22, BALL_Y - 10, 86) / 24.0f));
    // Wave crests.
    const float waves[][4] = {{34, 206, 70, 206}, {150, 222, 196, 222}, {64, 236, 96, 236}, {196, 196, 224, 196}};
    for (const auto& wave : waves) p.over(FOAM, 0.7f * cover(capsule(x, y, wave[0], wave[1], wave[2], wave[3], 2.5f)));
}

void paint_island(Pixel& p, float x, float y) {
    p.over(FOAM, 0.8f * cover(ellipse(x, y, 132, 180, 88, 20)));
    p.over(SAND_SHADE, cover(ellipse(x, y, 132, 176, 80, 17)));
    p.over(SAND, cover(ellipse(x, y, 130, 172, 74, 14)));
    p.over(GRASS, cover(ellipse(x, y, 122, 168, 42, 7)));
    // The palm: a leaning trunk in three pieces, then its fronds.
    const float trunk[][2] = {{196, 172}, {200, 148}, {207, 126}, {216, 108}};
    for (int i = 0; i < 3; ++i)
        p.over(TRUNK, cover(capsule(x, y, trunk[i][0], trunk[i][1], trunk[i + 1][0], trunk[i + 1][1], 4.5f - i)));
    const float fronds[][2] = {{-30, 8}, {-22, -14}, {4, -22}, {26, -6}, {28, 16}};
    // Each frond tapers toward its tip.
    for (const auto& frond : fronds)
        p.over(FROND, cover(capsule(x, y, 216, 108, 216 + frond[0], 108 + frond[1], 5.0f) +
                            0.25f * std::hypot(x - 216 - frond[0], y - 108 - frond[1]) - 2.0f));
}

void paint_ball(Pixel& p, float x, float y) {
    // Speed streaks trailing down and left.
    const float streaks[][4] = {{26, 150, 62, 126}, {44, 170, 74, 146}, {20, 124, 50, 104}};
    for (const auto& streak : streaks) {
        p.over(STREAK, 0.85f * cover(capsule(x, y, streak[0], streak[1], streak[2], streak[3], 4.0f)));
    }

    const float body = circle(x, y, BALL_X, BALL_Y, BALL_R);
    p.over(NAVY, cover(body - 5.0f));  // outline, so the ball reads on any desktop
    const float inside = cover(body);
    if (inside <= 0.0f) return;
    const float lit = std::hypot(x - (BALL_X - 24), y - (BALL_Y - 26)) / (1.6f * BALL_R);
    Rgb shade = mix(BALL_LIGHT, BALL, lit * 2.2f);
    shade = mix(shade, BALL_SHADE, (lit - 0.55f) * 2.0f);
    p.over(shade, inside);
    // Two seams: arcs of circles that cross the ball, tilted like a ball in flight.
    const float tilt = 0.55f, reach = 92.0f, bend = 72.0f;
    for (float side : {-1.0f, 1.0f}) {
        const float cx = BALL_X + side * reach * std::cos(tilt), cy = BALL_Y - side * reach * std::sin(tilt);
        p.over(SEAM, cover(std::abs(circle(x, y, cx, cy, bend)) - 3.6f) * cover(body + 3.0f));
    }
}

Color paint(float x, float y) {
    const float tile = rounded_box(x, y, SIZE / 2.0f, SIZE / 2.0f, SIZE / 2.0f - 8.0f, 46.0f);
    Pixel p;
    paint_backdrop(p, x, y);
    paint_island(p, x, y);
    paint_ball(p, x, y);
    p.over(NAVY, cover(std::abs(tile + 3.0f) - 3.0f));  // a dark rim just inside the tile's edge
    const float alpha = cover(tile) * p.alpha;
    auto byte = [](float v) { return static_cast<unsigned char>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return {byte(p.colour.r), byte(p.colour.g), byte(p.colour.b), byte(alpha)};
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: kelvaro-icon OUTPUT.png\n");
        return 2;
    }
    std::vector<Color> pixels(SIZE * SIZE);
    for (int row = 0; row < SIZE; ++row)
        for (int col = 0; col < SIZE; ++col) pixels[row * SIZE + col] = paint(col + 0.5f, row + 0.5f);
    const Image image{pixels.data(), SIZE, SIZE, 1, PIXELFORMAT_UNCOMPRESSED_R8G8B8A8};
    SetTraceLogLevel(LOG_WARNING);
    if (!ExportImage(image, argv[1])) {
        std::fprintf(stderr, "kelvaro-icon: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
