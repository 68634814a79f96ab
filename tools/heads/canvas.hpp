#pragma once
// The head painter's canvas: an RGB picture addressed in atlas units (780 x 390
// whatever its pixel size) on which shapes are laid one over another, each
// edge anti-aliased from its signed distance. main.cpp turns it into the PNG.

#include <cstdint>
#include <functional>
#include <vector>

#include "sdf.hpp"

struct Rgb {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
};

// 0xRRGGBB to channels in 0 ... 1.
Rgb hex(std::uint32_t value);
Rgb mix(Rgb a, Rgb b, float t);

// The colour a shape lays down at each atlas point.
using Brush = std::function<Rgb(P)>;
Brush solid(Rgb colour);
// From colour a at point a to colour b at point b, constant across that line.
Brush gradient(P a, Rgb from, P b, Rgb to);

struct Layer {
    float opacity = 1.0f;
    // Edge softness in atlas units: 0 gives a crisp pixel-wide edge, more
    // gives a soft falloff on both sides of the outline (blush, shading).
    float soft = 0.0f;
};

class Canvas {
public:
    Canvas(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    // Pixels per atlas unit.
    float scale() const { return scale_; }

    void paint(const Shape& shape, const Brush& brush, Layer layer = {});
    void paint(const Shape& shape, Rgb colour, Layer layer = {}) { paint(shape, solid(colour), layer); }
    // Painting confined to a region: where `region` is outside, nothing changes.
    void paint_within(const Shape& region, const Shape& shape, const Brush& brush, Layer layer = {});

    // Eight bits per channel, RGB, rows top to bottom.
    std::vector<std::uint8_t> bytes() const;

private:
    int width_;
    int height_;
    float scale_;
    std::vector<Rgb> pixels_;
};
