#include "characters.hpp"

#include <utility>
#include <vector>

#include "look.hpp"

namespace {

const std::array<Look, 4> LOOKS{{
    // RIN: coral hair under a white visor, teal eyes from her kit.
    {FAIR_SKIN, hex(0xf0b49c), hex(0xff7866), hex(0xff7f4d), hex(0xe65a32), hex(0xffbb8c), hex(0xb8401f),
     hex(0x0d5866), hex(0x36d6c2), hex(0x083440), hex(0x4a1c22), hex(0xc44a26), {20.5f, 24.0f}, {-14, -45},
     {15, -47}, 3.2f, Mouth::Grin},
    // MIO: golden twin tails with pink bows, pink eyes.
    {FAIR_SKIN, hex(0xf0b49c), hex(0xff7080), hex(0xffcc40), hex(0xeea028), hex(0xfff3b0), hex(0xc27e14),
     hex(0x861a55), hex(0xff74ad), hex(0x4a0d30), hex(0x4a1c2a), hex(0xcf8f22), {21.0f, 24.0f}, {-13, -45},
     {14, -46}, 3.0f, Mouth::Smile},
    // KAI: violet spikes, tan skin, amber eyes.
    {TAN_SKIN, hex(0xd9804f), hex(0xff5a46), hex(0x8e5cf5), hex(0x6336c8), hex(0xc9b0ff), hex(0x3e2191),
     hex(0x6e3000), hex(0xffc42e), hex(0x361600), hex(0x2a1230), hex(0x45228f), {19.0f, 22.5f}, {-16, -44},
     {15, -50}, 4.2f, Mouth::Smirk},
    // SORA: sky-blue swept fringe, green eyes.
    {FAIR_SKIN, hex(0xf0b49c), hex(0xff7866), hex(0x4cb0f2), hex(0x2a7ccc), hex(0xbfeaff), hex(0x1a4f8f),
     hex(0x1d5a10), hex(0x94e44e), hex(0x0f2e08), hex(0x1f2a40), hex(0x2b6fb5), {19.5f, 23.5f}, {-14, -44},
     {15, -45}, 3.2f, Mouth::Calm},
}};

constexpr Rgb RIN_VISOR{0.985f, 0.995f, 1.0f};
constexpr std::uint32_t RIN_TEAL = 0x16bfae;
constexpr std::uint32_t MIO_RIBBON = 0xff4d8f;
constexpr std::uint32_t SORA_CLIP = 0x03c9e2;

// A lock of hair in face units: from its root a, bent towards control, to its tip b.
Shape lock(const Layout& layout, P a, P control, P b, float ra, float rb) {
    return stroke(face(layout, a.x, a.y), face(layout, control.x, control.y), face(layout, b.x, b.y),
                  face_units(layout, ra), face_units(layout, rb));
}

Shape fringe_base(const Layout& layout, float top, float bottom) {
    P centre = face(layout, 0, (top + bottom) * 0.5f);
    return rounded_box(centre, {face_units(layout, 124.0f), face_units(layout, (bottom - top) * 0.5f)},
                       face_units(layout, 12.0f));
}

Shape blend_all(std::vector<Shape> shapes, float rounding) {
    Shape all = std::move(shapes[0]);
    for (std::size_t i = 1; i < shapes.size(); ++i) all = blend(std::move(all), std::move(shapes[i]), rounding);
    return all;
}

void paint_crown_shine(Canvas& canvas, const Layout& layout, const Look& look, float profile_v) {
    paint_shine(canvas, look, front(layout, 0, profile_v), 100.0f * layout.style.front_u_scale, 9.0f);
}

void paint_rin_fringe(Canvas& canvas, const Layout& layout, const Look& look) {
    // Locks of uneven length swept from a parting over her left eye.
    paint_hair(canvas,
               blend_all({fringe_base(layout, -260, -76), lock(layout, {-104, -96}, {-108, -66}, {-92, -45}, 16, 1),
                          lock(layout, {-70, -102}, {-74, -72}, {-58, -50}, 19, 1),
                          lock(layout, {-34, -104}, {-38, -76}, {-24, -55}, 19, 1),
                          lock(layout, {4, -104}, {-4, -72}, {10, -47}, 19, 1),
                          lock(layout, {40, -104}, {36, -74}, {48, -52}, 19, 1),
                          lock(layout, {76, -100}, {76, -70}, {84, -47}, 18, 1),
                          lock(layout, {106, -94}, {112, -66}, {104, -44}, 15, 1)},
                         face_units(layout, 5)),
               look);
}

// The visor's band over the forehead, its lower edge where the brim meets the
// head; the brim itself samples the band at (168, 108) and (151, 104).
void paint_rin_visor(Canvas& canvas, const Layout& layout) {
    float x = layout.centre_u;
    Shape band = region({x - 170, 70, x + 170, 200}, [x](P p) {
        float du = p.x - x;
        float low = 134.0f + 0.0026f * du * du;
        float top = low - 50.0f + 0.0012f * du * du;  // narrowing towards the strap at the back
        return std::max({top - p.y, p.y - low, std::abs(du) - 165.0f});
    });
    canvas.paint(band, RIN_VISOR);
    canvas.paint(grow(polygon({{x, 100}, {x + 10, 110}, {x, 120}, {x - 10, 110}}), 2.0f), hex(RIN_TEAL));
    // The brim's front edge samples the corner: teal piping.
    canvas.paint(rounded_box({16, 12}, {22, 18}, 4), hex(RIN_TEAL));
}

void paint_rin_ponytail(Canvas& canvas, const Layout& layout, const Look& look) {
    // The knot at the ponytail's root reads a strip above the crown: a scrunchie.
    canvas.paint(rounded_box({196, 46}, {26, 10.5f}, 6), hex(RIN_TEAL));
    canvas.paint(rounded_box({196, 48}, {26, 1.6f}, 1), hex(0x7ae8dc));
    // The strands read the upper left of the back half, mostly outside the shell.
    canvas.paint(stroke({520, 36}, {488, 72}, {433, 170}, 5.0f, 1.0f), look.hair_light);
    // The visor's strap round the back of the head.
    canvas.paint(rounded_box({layout.back_u, 178}, {134, 6.0f}, 3), RIN_VISOR);
}

void paint_mio_fringe(Canvas& canvas, const Layout& layout, const Look& look) {
    std::vector<Shape> parts{fringe_base(layout, -260, -60)};
    for (float dx : {-105.0f, -70.0f, -35.0f, 0.0f, 35.0f, 70.0f, 105.0f}) {
        parts.push_back(circle(face(layout, dx, -62), face_units(layout, 13)));
    }
    paint_hair(canvas, blend_all(std::move(parts), face_units(layout, 3)), look);
}

// The twin tails and their bows read the margin left of the face.
void paint_mio_tails(Canvas& canvas, const Layout& layout, const Look& look) {
    struct Ring {
        float u, v, du;
    };
    constexpr std::array<Ring, 11> BUNCH{{{76, 71, 14}, {68, 86, 17}, {56, 120, 23}, {59, 162, 26}, {68, 188, 19},
                                          {65, 228, 24}, {60, 268, 19}, {50, 299, 23}, {54, 331, 17}, {69, 344, 8},
                                          {79, 351, 0}}};
    canvas.paint(rounded_box({45, 242}, {45, 148}, 0), gradient({0, 280}, look.hair, {0, 350}, look.hair_shade));
    for (std::size_t i = 2; i + 3 < BUNCH.size(); ++i) {
        const Ring& a = BUNCH[i];
        const Ring& b = BUNCH[i + 1];
        canvas.paint(capsule({a.u, a.v}, {b.u, b.v}, 5.5f, 5.5f), mix(look.hair, look.hair_light, 0.75f));
        for (float side : {-0.62f, 0.62f}) {
            canvas.paint(capsule({a.u + side * a.du, a.v}, {b.u + side * b.du, b.v}, 1.3f, 1.3f), look.hair_line,
                         {0.45f});
        }
    }
    Rgb ribbon = hex(MIO_RIBBON);
    // The bows' loops above, kept off the shell; the ties round the tails' roots.
    canvas.paint(cut(rounded_box({58, 41}, {58, 43}, 0), front_outline(layout, 0)), ribbon);
    canvas.paint(rounded_box({70, 72}, {22, 8}, 0), ribbon);
    canvas.paint(stroke({95, 24}, {88, 46}, {96, 72}, 4.0f, 2.0f), hex(0xffa6c8));
    canvas.paint(rounded_box({70, 66}, {30, 1.5f}, 1), hex(0xc92a68));
}

void paint_kai_fringe(Canvas& canvas, const Layout& layout, const Look& look) {
    struct Spike {
        float cx, half, tip_dx, tip_dy;
    };
    constexpr std::array<Spike, 6> SPIKES{{{-100, 26, -10, -42}, {-52, 26, 2, -45}, {-4, 24, -6, -47},
                                           {44, 26, 6, -45}, {92, 26, 12, -42}, {124, 14, 14, -50}}};
    std::vector<Shape> parts{fringe_base(layout, -260, -80)};
    for (const Spike& s : SPIKES) {
        parts.push_back(polygon({face(layout, s.cx - s.half, -84), face(layout, s.cx + s.half, -84),
                                 face(layout, s.cx + s.tip_dx, s.tip_dy)}));
    }
    paint_hair(canvas, blend_all(std::move(parts), face_units(layout, 2)), look);
    // A glint down the middle of each spike.
    for (const Spike& s : SPIKES) {
        const Shape glint =
            lock(layout, {s.cx - 6, -88}, {s.cx - 4, -72}, {s.cx + s.tip_dx * 0.6f, s.tip_dy - 12}, 3.4f, 0.6f);
        canvas.paint(glint, look.hair_light, {0.8f});
    }
}

void paint_sora_fringe(Canvas& canvas, const Layout& layout, const Look& look) {
    paint_hair(canvas,
               blend_all({fringe_base(layout, -260, -66), lock(layout, {40, -112}, {0, -72}, {-72, -50}, 30, 1.5f),
                          lock(layout, {84, -108}, {58, -70}, {4, -52}, 26, 1),
                          lock(layout, {112, -96}, {104, -68}, {68, -50}, 18, 1),
                          lock(layout, {-94, -104}, {-108, -72}, {-94, -50}, 18, 1)},
                         face_units(layout, 4)),
               look);
    for (float dy : {-82.0f, -74.0f}) {
        const float radius = face_units(layout, 3.2f);
        canvas.paint(capsule(face(layout, 52, dy), face(layout, 80, dy + 6), radius, radius), hex(SORA_CLIP));
    }
}

} // namespace

void paint_head(Canvas& canvas, int character) {
    const Layout layout = layout_of(character);
    const Look& look = LOOKS[character];
    canvas.paint(rounded_box({390, 195}, {400, 200}, 0), hair_brush(look));
    paint_back(canvas, layout, look);
    paint_skin(canvas, layout, look);
    switch (character) {
    case 0:
        paint_rin_fringe(canvas, layout, look);
        paint_side_locks(canvas, layout, look);
        paint_rin_visor(canvas, layout);
        paint_crown_shine(canvas, layout, look, 70);
        break;
    case 1:
        paint_mio_fringe(canvas, layout, look);
        paint_side_locks(canvas, layout, look);
        paint_crown_shine(canvas, layout, look, 122);
        break;
    case 2:
        paint_kai_fringe(canvas, layout, look);
        paint_side_locks(canvas, layout, look);
        paint_crown_shine(canvas, layout, look, 122);
        break;
    default:
        paint_sora_fringe(canvas, layout, look);
        paint_side_locks(canvas, layout, look);
        paint_crown_shine(canvas, layout, look, 122);
        break;
    }
    paint_eyes(canvas, layout, look);
    paint_brows(canvas, layout, look);
    paint_cheeks(canvas, layout, look);
    paint_mouth(canvas, layout, look);
    if (character == 0) paint_rin_ponytail(canvas, layout, look);
    if (character == 1) paint_mio_tails(canvas, layout, look);
}
