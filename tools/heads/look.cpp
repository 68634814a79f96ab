/*
 * Paints the head parts that all characters share, in layers on one Canvas: each step builds
 * distance shapes and fills them, and later paint covers earlier paint, so the order of calls
 * matters. The Layout places things, while the Look gives colours and some of the sizes. Facial
 * features are written in face units with y growing downward, and Face turns them into atlas
 * units; the back half goes through back(), and side locks and shine work in atlas units directly.
 * Paired features are drawn by looping over a side of -1 and 1.
 */
#include "look.hpp"

#include <cmath>
#include <utility>
#include <vector>

namespace {

constexpr Rgb SCLERA{0.995f, 0.995f, 1.0f};
constexpr Rgb MOUTH_LINE{0.36f, 0.10f, 0.14f};
constexpr Rgb MOUTH_INSIDE{0.62f, 0.16f, 0.23f};
constexpr Rgb TONGUE{1.0f, 0.48f, 0.53f};
constexpr Rgb TEETH{1.0f, 0.98f, 0.95f};

// Face-space helpers bound to one layout.
struct Face {
    // Held by reference, so a Face must not outlive its Layout; each one here is a local of the
    // function that was given the layout.
    const Layout& layout;
    P at(float x, float y) const { return face(layout, x, y); }
    float units(float length) const { return face_units(layout, length); }
    P radii(float x, float y) const { return {units(x), units(y)}; }
};

// The mouth's open shape: a round bowl under a lip line that curves up at the
// corners; top, bend and tilt in face units from the mouth line.
Shape mouth_bowl(const Layout& layout, P centre, P radii, float top, float bend, float tilt) {
    Face frame{layout};
    float unit = frame.units(1.0f);
    // Lip height minus the point's y is negative below the lip, which counts as inside;
    // multiplying by unit returns to atlas units. With top -3.5 and bend 0.02 the lip sits at -3.5
    // in the middle and at -5.5 where x is 10. Capturing by value copies the layout too, so the
    // shape can outlive this call.
    Shape lip = region({0, 0, 780, 390}, [=](P p) {
        float x = (p.x - layout.centre_u) / unit;
        float y = (p.y - layout.mouth_v) / unit;
        return (top - bend * x * x - tilt * x - y) * unit;
    });
    P mid{layout.centre_u + centre.x * unit, layout.mouth_v + centre.y * unit};
    return clip(ellipse(mid, frame.radii(radii.x, radii.y)), lip);
}

} // namespace

Shape region(Box box, std::function<float(P)> distance) { return {box, std::move(distance)}; }

// Negative means inside: with v = 200, a point at 210 gives -10.
Shape below(float v) {
    return region({0, v, 780, 390}, [v](P p) { return v - p.y; });
}

// Both ends are fixed atlas heights rather than layout values, so changing a Layout does not move
// the shading.
Brush hair_brush(const Look& look) {
    return gradient({0, 175}, look.hair, {0, 295}, look.hair_shade);
}

// The grown shape goes down first and the fill then covers all of it but a rim `edge` wide; the
// other order would hide the hair colour.
void paint_hair(Canvas& canvas, const Shape& shape, const Look& look, float edge) {
    canvas.paint(grow(shape, edge), look.hair_line);
    canvas.paint(shape, hair_brush(look));
}

// Goes down one side and back up the mirrored side, so the corners form one closed loop. first_row
// must be less than the number of profile rows, because polygon needs at least one corner.
Shape front_outline(const Layout& layout, std::size_t first_row) {
    std::vector<P> outline;
    for (std::size_t r = first_row; r < SHELL_PROFILE.size(); ++r) {
        outline.push_back(front(layout, SHELL_PROFILE[r].front_du, SHELL_PROFILE[r].front_v));
    }
    // The test runs before the decrement, so the unsigned index is safe to count down even to row
    // 0: with 8 rows and first_row 5 it visits 7, 6, 5.
    for (std::size_t r = SHELL_PROFILE.size(); r-- > first_row;) {
        outline.push_back(front(layout, -SHELL_PROFILE[r].front_du, SHELL_PROFILE[r].front_v));
    }
    return polygon(std::move(outline));
}

void paint_skin(Canvas& canvas, const Layout& layout, const Look& look) {
    // From the forehead down under the chin, widened so no hair shows at the
    // rim of the jaw.
    canvas.paint(grow(front_outline(layout, 5), 14.0f), look.skin);
}

void paint_eyes(Canvas& canvas, const Layout& layout, const Look& look) {
    Face frame{layout};
    const float half_width = look.eye.x, half_height = look.eye.y;
    for (float side : {-1.0f, 1.0f}) {
        float cx = 50.0f * side;
        const auto at = [&](float x, float y) { return frame.at(cx + x, y); };
        Shape eye = ellipse(at(0, 0), frame.radii(half_width, half_height));
        // Raised by 1 and larger than the eye, so the rim left showing is uneven: 3.2 units above
        // the eye (1 + 2.2) but only 1.2 below it.
        canvas.paint(ellipse(at(0, -1.0f), frame.radii(half_width + 2.0f, half_height + 2.2f)), look.lash);
        canvas.paint(eye, SCLERA);
        // Set 1.5 low, which leaves 4.5 units of white above the iris and 1.5 below. Both eye half
        // sizes must stay above 3.5 and 3 or a radius stops being positive.
        Shape iris = ellipse(at(0, 1.5f), frame.radii(half_width - 3.5f, half_height - 3.0f));
        canvas.paint(iris, gradient(at(0, -half_height), look.iris_top, at(0, half_height), look.iris_bottom));
        Shape glow = ellipse(at(0, half_height * 0.55f), frame.radii(half_width * 0.55f, half_height * 0.26f));
        canvas.paint_within(iris, glow, solid(mix(look.iris_bottom, WHITE, 0.35f)), {0.8f, frame.units(2.5f)});
        // Painted after the glow so that it covers the glow's top: at a half height of 20 the
        // pupil reaches down to 10.4 while the glow starts at 5.8.
        canvas.paint(ellipse(at(0, 2.0f), frame.radii(half_width * 0.36f, half_height * 0.42f)), look.pupil);
        // The upper lid: a heavy lash line thickening to a flick at the outer corner.
        P inner = at(-side * (half_width + 0.5f), -half_height * 0.2f);
        P outer = at(side * (half_width + 1.5f), -half_height * 0.35f);
        // A curve only goes part of the way to its control point: pulled to 1.5 half heights, the
        // lid peaks near 0.89, just under the top of the eye.
        canvas.paint(stroke(inner, at(0, -half_height * 1.5f), outer, frame.units(2.4f), frame.units(3.4f)), look.lash);
        P flick = at(side * (half_width + 7.0f), -half_height * 0.62f);
        canvas.paint(capsule(outer, flick, frame.units(3.0f), frame.units(0.6f)), look.lash);
        // Catch lights, the same way up in both eyes.
        canvas.paint(circle(at(-half_width * 0.3f, -half_height * 0.38f), frame.units(half_width * 0.3f)), WHITE);
        canvas.paint(circle(at(half_width * 0.34f, half_height * 0.3f), frame.units(half_width * 0.13f)), WHITE);
    }
}

void paint_brows(Canvas& canvas, const Layout& layout, const Look& look) {
    Face frame{layout};
    for (float side : {-1.0f, 1.0f}) {
        float cx = 50.0f * side;
        // Multiplying x by side makes a positive brow x point away from the nose on both sides; y
        // is shared.
        P inner = frame.at(cx + side * look.brow_inner.x, look.brow_inner.y);
        P outer = frame.at(cx + side * look.brow_outer.x, look.brow_outer.y);
        // Lifting the control point by 4 units raises the middle of the brow by 2.
        P arch = lerp(inner, outer, 0.5f) + P{0.0f, -frame.units(4.0f)};
        float weight = frame.units(look.brow_weight);
        canvas.paint(stroke(inner, arch, outer, weight, weight * 0.6f), look.brow);
    }
}

void paint_cheeks(Canvas& canvas, const Layout& layout, const Look& look) {
    Face frame{layout};
    for (float side : {-1.0f, 1.0f}) {
        canvas.paint(ellipse(frame.at(56.0f * side, 33.0f), frame.radii(15.0f, 7.5f)), look.blush,
                     {0.5f, frame.units(5.0f)});
    }
    // The nose is only a small shadow under the shell's bump.
    canvas.paint(ellipse(frame.at(0.0f, 23.0f), frame.radii(2.8f, 1.9f)), look.skin_shade, {0.8f, frame.units(1.0f)});
}

void paint_mouth(Canvas& canvas, const Layout& layout, const Look& look) {
    Face frame{layout};
    float unit = frame.units(1.0f);
    auto at = [&](float x, float y) { return P{layout.centre_u + x * unit, layout.mouth_v + y * unit}; };
    // Outline, inside and tongue must go down in this order. The tongue is confined to the bowl
    // because it hangs past it: in the grin it reaches 10.5 while the bowl ends at 8.5.
    auto open = [&](const Shape& bowl, P tongue, P tongue_radii) {
        canvas.paint(grow(bowl, frame.units(1.6f)), MOUTH_LINE);
        canvas.paint(bowl, MOUTH_INSIDE);
        Shape tip = ellipse(at(tongue.x, tongue.y), frame.radii(tongue_radii.x, tongue_radii.y));
        canvas.paint_within(bowl, tip, solid(TONGUE));
    };
    // There is no default case, so a Mouth value added without one here would draw no mouth.
    switch (look.mouth) {
    case Mouth::Grin:
        open(mouth_bowl(layout, {0, -3.5f}, {12.0f, 12.0f}, -3.5f, 0.02f, 0.0f), {0, 6.0f}, {7.0f, 4.5f});
        break;
    case Mouth::Smile:
        open(mouth_bowl(layout, {0, -3.0f}, {8.5f, 10.0f}, -3.0f, 0.035f, 0.0f), {0, 5.0f}, {5.0f, 3.6f});
        break;
    case Mouth::Smirk: {
        // The tilt lifts one corner: the lip is at about -5.6 where x is 8 and at about -4.0 where
        // x is -8. The bowl is kept because the teeth are confined to it too; their lower edge is
        // at -0.5, clear of the tongue, which starts at 1.5.
        Shape bowl = mouth_bowl(layout, {1.0f, -4.0f}, {13.0f, 11.0f}, -4.0f, 0.012f, 0.1f);
        open(bowl, {2.0f, 5.0f}, {7.0f, 3.5f});
        // A row of teeth under the upper lip.
        canvas.paint_within(bowl, mouth_bowl(layout, {1.0f, -8.0f}, {16.0f, 7.5f}, -8.0f, 0.0f, 0.0f), solid(TEETH));
        break;
    }
    case Mouth::Calm:
        // The ends are at -2.5 and the control at 5.5, so the middle of the line dips to 1.5.
        canvas.paint(stroke(at(-9.0f, -2.5f), at(0, 5.5f), at(9.0f, -2.5f), frame.units(1.9f), frame.units(1.9f)),
                     MOUTH_LINE);
        break;
    }
}

void paint_side_locks(Canvas& canvas, const Layout& layout, const Look& look) {
    // Atlas units: the side lock meshes read strips from about 98 to 136 either
    // side of the centre line, from 103 above the eye line to 24 below it, so
    // the hair's inner edge (and its darker outline) stays inside 95.
    float x = layout.centre_u;
    float y = layout.eye_v;
    for (float side : {-1.0f, 1.0f}) {
        std::vector<P> corners{{x + side * 93, y - 250}, {x + side * 93, y + 4},   {x + side * 97, y + 22},
                               {x + side * 106, y + 38}, {x + side * 120, y + 30}, {x + side * 134, y + 14},
                               {x + side * 150, y},      {x + side * 165, y - 250}};
        // Outlined only where the lock lies against the face.
        Shape lock = polygon(std::move(corners));
        // Must come before the fill, which covers all but the outer 1.4 units. Along the straight
        // inner edge the outline therefore reaches 93 - 1.4 = 91.6.
        canvas.paint_within(below(y - 60), grow(lock, 1.4f), solid(look.hair_line));
        canvas.paint(lock, hair_brush(look));
        canvas.paint(stroke({x + side * 117, y - 112}, {x + side * 120, y - 50}, {x + side * 114, y + 10}, 3.0f, 1.0f),
                     mix(look.hair, look.hair_light, 0.7f));
    }
}

void paint_shine(Canvas& canvas, const Look& look, P middle, float half_width, float thickness) {
    constexpr int PIECES = 3;
    constexpr float GAP = 5.0f;
    // The arc sinks with the square of the distance from the middle, 16 units at dx = 100.
    auto on_arc = [&](float dx) { return P{middle.x + dx, middle.y + 0.0016f * dx * dx}; };
    float step = 2.0f * half_width / PIECES;
    for (int i = 0; i < PIECES; ++i) {
        // With a half width of 90 each step is 60, so the first piece runs from -85 to -35 and the
        // next starts at -25. The half width must exceed 15, or the gaps use up the whole piece.
        float x0 = -half_width + step * float(i) + GAP;
        float x1 = x0 + step - 2.0f * GAP;
        float xm = (x0 + x1) * 0.5f;
        // Outer pieces are thinner: with xm = -60 and a half width of 90 the radius is 0.7 of the
        // thickness. Two capsules then taper from this middle to both ends.
        float r = thickness * (1.0f - 0.45f * std::abs(xm) / half_width);
        canvas.paint(capsule(on_arc(xm), on_arc(x0), r, 0.8f), look.hair_light);
        canvas.paint(capsule(on_arc(xm), on_arc(x1), r, 0.8f), look.hair_light);
    }
}

void paint_back(Canvas& canvas, const Layout& layout, const Look& look) {
    auto at = [&](float du, float v) { return back(layout, du, v); };
    // Locks of hair hanging over the darker underside, each with a tip.
    for (float du = -126.0f; du <= 126.0f; du += 36.0f) {
        // Tips swing outward in proportion to du: the lock at 126 ends about 15 further out.
        float lean = du * 0.06f;
        canvas.paint(stroke(at(du, 190), at(du + lean, 250), at(du + 2.0f * lean, 296), 19.0f, 1.0f),
                     gradient(at(0, 200), look.hair, at(0, 300), mix(look.hair, look.hair_shade, 0.6f)));
    }
    // Strand lines fanning out from the crown.
    for (float du : {-98.0f, -60.0f, -22.0f, 20.0f, 58.0f, 96.0f}) {
        canvas.paint(stroke(at(du * 0.2f, 78), at(du * 1.05f, 170), at(du * 0.98f, 248), 0.6f, 2.0f), look.hair_line,
                     {0.35f});
    }
    // The width is a plain length that does not pass through back(), so it is scaled here by hand.
    paint_shine(canvas, look, at(0, 116), 110.0f * layout.style.back_u_scale, 9.0f);
    // The nape under the tips.
    Shape nape = ellipse(at(0, 344), {58.0f * layout.style.back_u_scale, 40.0f * layout.style.back_v_scale});
    for (float du : {-36.0f, 0.0f, 36.0f}) {
        // Each pass cuts one downward-pointing notch from the result of the last, so hair painted
        // earlier shows through as tips. The nape therefore has to be painted after the locks.
        nape = cut(std::move(nape), polygon({at(du - 17, 296), at(du + 17, 296), at(du, 320)}));
    }
    canvas.paint(nape, look.skin);
}
