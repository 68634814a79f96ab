/*
 * Rasterises signed-distance shapes into a float RGB buffer and converts it to bytes at the end.
 * Shapes, brushes and softness are all given in atlas units, and one scale taken from the width
 * maps them to pixels. Each paint call blends over what is already there, so later shapes cover
 * earlier ones.
 */
#include "canvas.hpp"

#include <algorithm>
#include <cmath>

namespace {

constexpr float ATLAS_WIDTH = 780.0f;

float smoothstep(float e0, float e1, float x) {
    float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

} // namespace

Rgb hex(std::uint32_t value) {
    return {float((value >> 16) & 0xff) / 255.0f, float((value >> 8) & 0xff) / 255.0f, float(value & 0xff) / 255.0f};
}

Rgb mix(Rgb a, Rgb b, float t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

Brush solid(Rgb colour) {
    return [colour](P) { return colour; };
}

// Projects the point on the line from a to b and clamps the share, so a and b must differ. From
// (0, 280) to (0, 350), a point at y 315 gives 35 * 70 / 4900 = 0.5.
Brush gradient(P a, Rgb from, P b, Rgb to) {
    P axis = b - a;
    float span = dot(axis, axis);
    return [=](P p) { return mix(from, to, std::clamp(dot(p - a, axis) / span, 0.0f, 1.0f)); };
}

Canvas::Canvas(int width, int height)
    : width_(width), height_(height), scale_(float(width) / ATLAS_WIDTH), pixels_(std::size_t(width) * height) {}

void Canvas::paint(const Shape& shape, const Brush& brush, Layer layer) {
    // A distance this negative never wins the max in paint_within, so the shape's own edge decides
    // alone.
    Shape everywhere{{0.0f, 0.0f, ATLAS_WIDTH, ATLAS_WIDTH}, [](P) { return -1e9f; }};
    paint_within(everywhere, shape, brush, layer);
}

void Canvas::paint_within(const Shape& region, const Shape& shape, const Brush& brush, Layer layer) {
    // Coverage of a crisp edge ramps over one pixel around the outline.
    float ramp = std::max(layer.soft, 0.5f / scale_);
    // Only the shape's box limits the loops, so it must enclose the whole outline; widening it by
    // the ramp keeps the outer falloff.
    Box box = shape.box;
    int x0 = std::max(0, int(std::floor((box.x0 - ramp) * scale_)));
    int y0 = std::max(0, int(std::floor((box.y0 - ramp) * scale_)));
    int x1 = std::min(width_, int(std::ceil((box.x1 + ramp) * scale_)) + 1);
    int y1 = std::min(height_, int(std::ceil((box.y1 + ramp) * scale_)) + 1);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            P p{(float(x) + 0.5f) / scale_, (float(y) + 0.5f) / scale_};
            float distance = std::max(shape.distance(p), region.distance(p));
            // Cover is 1 at a ramp's depth inside, 0.5 on the outline and 0 a ramp outside.
            float cover = 1.0f - smoothstep(-ramp, ramp, distance);
            if (cover <= 0.0f) continue;
            Rgb& pixel = pixels_[std::size_t(y) * width_ + x];
            pixel = mix(pixel, brush(p), cover * layer.opacity);
        }
    }
}

std::vector<std::uint8_t> Canvas::bytes() const {
    std::vector<std::uint8_t> out;
    out.reserve(pixels_.size() * 3);
    for (Rgb p : pixels_) {
        for (float channel : {p.r, p.g, p.b}) {
            // Clamping first keeps the rounded value within a byte: 1.2 gives 255, 0.5 gives 128.
            out.push_back(std::uint8_t(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f)));
        }
    }
    return out;
}
