// The painted head atlases against the places the head meshes and the
// expression stage read them: size, eyes and mouth on the landmarks, skin that
// matches the shut-eye skin, MIO's tails and bows, RIN's brim points, hair on
// the back; and the painter writing the same bytes every run.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <ostream>
#include <string>

#include <raylib.h>

#include "support/temp_dir.hpp"

namespace {

struct Rgbf {
    float r, g, b;
};

// Landmarks (x, y, z, w), back centre u and the expression stage's skin for
// each character's skin tone.
struct Head {
    const char* name;
    float x, y, z, w;
    float back_u;
    Rgbf skin;
};

void PrintTo(const Head& head, std::ostream* out) { *out << head.name; }

constexpr Rgbf FAIR{1.0f, 0.90f, 0.84f};
constexpr Rgbf TAN{0.975f, 0.645f, 0.47f};
constexpr std::array<Head, 4> HEADS{{
    {"rin", 195, 242.5f, 49.5f, 294, 584, FAIR},
    {"mio", 204, 220, 45.4f, 267, 585, FAIR},
    {"kai", 207, 239, 52, 297, 565, TAN},
    {"sora", 209, 241, 50, 293, 581, FAIR},
}};

// A spot on the atlas or in the eye and mouth frames.
struct Spot {
    float x, y;
};

float distance(Rgbf a, Rgbf b) {
    return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b));
}

float hue(Rgbf c) {
    float hi = std::max({c.r, c.g, c.b});
    float lo = std::min({c.r, c.g, c.b});
    if (hi - lo < 1e-4f) return 0.0f;
    float span = hi - lo;
    float h = hi == c.r ? (c.g - c.b) / span : hi == c.g ? 2.0f + (c.b - c.r) / span : 4.0f + (c.r - c.g) / span;
    return std::fmod(h * 60.0f + 360.0f, 360.0f);
}

float hue_gap(Rgbf a, Rgbf b) {
    float d = std::abs(hue(a) - hue(b));
    return std::min(d, 360.0f - d);
}

class Atlas {
public:
    explicit Atlas(const std::string& path) : image_(LoadImage(path.c_str())) {}
    ~Atlas() { UnloadImage(image_); }
    Atlas(const Atlas&) = delete;
    Atlas& operator=(const Atlas&) = delete;

    int width() const { return image_.width; }
    int height() const { return image_.height; }
    // The texel under an atlas position in 780 x 390 units.
    Rgbf at(float u, float v) const {
        Color c = GetImageColor(image_, int(u * image_.width / 780.0f), int(v * image_.height / 390.0f));
        return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f};
    }

private:
    Image image_;
};

std::string atlas_path(const Head& head) {
    return std::string(KELVARO_SOURCE_DIR "/assets/heads/") + head.name + ".png";
}

class HeadAtlas : public ::testing::TestWithParam<Head> {
protected:
    static void SetUpTestSuite() { SetTraceLogLevel(LOG_WARNING); }
    Atlas atlas{atlas_path(GetParam())};
    const Head& head = GetParam();
    // A position in the expression stage's eye frame: half the eye spacing is 50.
    float unit() const { return head.z / 50.0f; }
};

TEST_P(HeadAtlas, IsTwiceTheAtlasUnitsOrMore) {
    EXPECT_GE(atlas.width(), 1560);
    EXPECT_EQ(atlas.width(), 2 * atlas.height());
}

TEST_P(HeadAtlas, EyesSitOnTheLandmarksInShutEyeSkin) {
    for (float side : {-1.0f, 1.0f}) {
        float cx = head.x + side * head.z;
        // Painted across its centre; the iris spans at least 10 eye units each way.
        for (float ex : {-10.0f, 0.0f, 10.0f}) {
            EXPECT_GT(distance(atlas.at(cx + ex * unit(), head.y), head.skin), 0.3f)
                << head.name << " eye " << side << " is not painted at " << ex;
        }
        // Where the shut eyes paint skin over the open ones: beside, above
        // and at the upper corners of each eye the face is that very skin.
        for (auto [ex, ey] : {Spot{-26, 0}, Spot{26, 0}, Spot{0, -33}, Spot{-28, -23}, Spot{28, -23}}) {
            Rgbf skin = atlas.at(cx + ex * unit(), head.y + ey * unit());
            EXPECT_LT(distance(skin, head.skin), 1.8f / 255.0f)
                << head.name << " eye " << side << " at (" << ex << ", " << ey << ")";
        }
    }
}

TEST_P(HeadAtlas, MouthSitsOnItsLineInsideTheRepaintedArea) {
    EXPECT_GT(distance(atlas.at(head.x, head.w), head.skin), 0.3f) << head.name << " has no mouth on its line";
    // Live smiles and frowns clear an ellipse of 25 x 20 eye units, fully
    // inside 0.74 of it: the painted mouth ends well within.
    for (auto [lx, ly] : {Spot{-19, 0}, Spot{19, 0}, Spot{0, -15}, Spot{0, 14}}) {
        EXPECT_LT(distance(atlas.at(head.x + lx * unit(), head.w + ly * unit()), head.skin), 1.8f / 255.0f)
            << head.name << " mouth reaches (" << lx << ", " << ly << ")";
    }
}

TEST_P(HeadAtlas, BackHalfIsTheCrownsHair) {
    Rgbf crown = atlas.at(head.x, 70);
    ASSERT_GT(distance(crown, head.skin), 0.2f);
    // The back of the head, its side spikes' strips and the hair under the shine.
    for (auto [du, v] : {Spot{0, 80}, Spot{0, 160}, Spot{-70, 200}, Spot{70, 200}, Spot{0, 250}, Spot{-112, 240},
                         Spot{112, 240}}) {
        Rgbf hair = atlas.at(head.back_u + du, v);
        EXPECT_GT(distance(hair, head.skin), 0.2f) << head.name << " back at (" << du << ", " << v << ")";
        EXPECT_LT(hue_gap(hair, crown), 20.0f) << head.name << " back at (" << du << ", " << v << ")";
    }
}

std::string head_name(const ::testing::TestParamInfo<Head>& head) { return head.param.name; }

INSTANTIATE_TEST_SUITE_P(All, HeadAtlas, ::testing::ValuesIn(HEADS), head_name);

// MIO's twin tails read the margin left of the face along their rings'
// centres, and their bows the strip above.
TEST(HeadAtlasMio, TailsAreGoldenHairAndBowsArePink) {
    SetTraceLogLevel(LOG_WARNING);
    Atlas mio(atlas_path(HEADS[1]));
    Rgbf crown = mio.at(HEADS[1].x, 70);
    for (auto [u, v] : {Spot{48, 120}, Spot{50, 162}, Spot{61, 188}, Spot{57, 228}, Spot{53, 268}, Spot{48, 331}}) {
        Rgbf tail = mio.at(u, v);
        EXPECT_LT(hue_gap(tail, crown), 12.0f) << "tail at (" << u << ", " << v << ")";
        EXPECT_GT(distance(tail, HEADS[1].skin), 0.2f) << "tail at (" << u << ", " << v << ")";
    }
    for (auto [u, v] : {Spot{90, 60}, Spot{80, 45}, Spot{95, 30}, Spot{70, 78}}) {
        Rgbf bow = mio.at(u, v);
        // Pink, where the golden hair has more green than blue.
        EXPECT_GT(bow.r, 0.85f) << "bow at (" << u << ", " << v << ")";
        EXPECT_GT(bow.b - bow.g, 0.1f) << "bow at (" << u << ", " << v << ")";
    }
}

// RIN's brim takes one texel per face: the upper and under sides and the top
// of the front edge are the white visor, the rest of the front edge its teal
// trim; each point sits inside an even patch so mipmaps keep the colour.
TEST(HeadAtlasRin, BrimPointsHoldTheVisorColours) {
    SetTraceLogLevel(LOG_WARNING);
    Atlas rin(atlas_path(HEADS[0]));
    struct Point {
        float u, v;
        bool white;
    };
    for (Point p : {Point{168, 108, true}, Point{151, 104, true}, Point{2, 5, false}}) {
        Rgbf c = rin.at(p.u, p.v);
        if (p.white) {
            EXPECT_GT(std::min({c.r, c.g, c.b}), 0.95f) << "(" << p.u << ", " << p.v << ")";
        } else {
            EXPECT_LT(c.r, 0.3f) << "(" << p.u << ", " << p.v << ")";
            EXPECT_GT(c.g, 0.6f) << "(" << p.u << ", " << p.v << ")";
        }
        for (auto [du, dv] : {Spot{-8, 0}, Spot{8, 0}, Spot{0, -8}, Spot{0, 8}}) {
            float u = std::max(p.u + du, 0.0f);
            float v = std::max(p.v + dv, 0.0f);
            EXPECT_LT(distance(rin.at(u, v), c), 2.0f / 255.0f) << "near (" << p.u << ", " << p.v << ")";
        }
    }
}

class HeadPainter : public TempDirTest {};

TEST_F(HeadPainter, WritesTheSameBytesEveryRun) {
    for (const char* run : {"first", "second"}) {
        std::string command = std::string(KELVARO_BINARY_DIR "/kelvaro-heads ") + (dir / run).string();
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }
    for (const Head& head : HEADS) {
        std::string name = std::string(head.name) + ".png";
        std::string first = read_file(dir / "first" / name);
        ASSERT_FALSE(first.empty()) << name;
        EXPECT_EQ(first, read_file(dir / "second" / name)) << name;
        EXPECT_FALSE(std::filesystem::exists(dir / "first" / (std::string(head.name) + ".partial.png")));
    }
}

} // namespace
