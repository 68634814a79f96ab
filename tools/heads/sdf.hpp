#pragma once
// A tiny toolkit of 2D signed distances for the head painter: shapes measured
// in atlas units (negative inside), each with the box it can touch, and the
// ways to combine them. The canvas turns a distance into anti-aliased coverage;
// the character recipes build their faces and hair from these shapes.

#include <functional>
#include <vector>

struct P {
    float x = 0.0f;
    float y = 0.0f;
};

inline P operator+(P a, P b) { return {a.x + b.x, a.y + b.y}; }
inline P operator-(P a, P b) { return {a.x - b.x, a.y - b.y}; }
inline P operator*(P a, float s) { return {a.x * s, a.y * s}; }
float dot(P a, P b);
float length(P a);
P lerp(P a, P b, float t);

// Axis-aligned bounds in atlas units; a shape is never painted outside them.
struct Box {
    float x0 = 0.0f;
    float y0 = 0.0f;
    float x1 = 0.0f;
    float y1 = 0.0f;
};

struct Shape {
    Box box;
    std::function<float(P)> distance;
};

Shape circle(P centre, float radius);
Shape ellipse(P centre, P radii);
Shape rounded_box(P centre, P half, float corner);
// A segment whose radius runs from ra at a to rb at b: limbs of hair, lashes.
Shape capsule(P a, P b, float ra, float rb);
// A quadratic curve from a through the pull of control to b, tapering from
// ra to rb: hair locks, brows, mouths.
Shape stroke(P a, P control, P b, float ra, float rb);
Shape polygon(std::vector<P> corners);

// A union whose seam is rounded over about `rounding` units.
Shape blend(Shape a, Shape b, float rounding);
Shape cut(Shape a, Shape b);      // a without b
Shape clip(Shape a, Shape b);     // where both are
Shape grow(Shape a, float by);    // outline outward by `by` units (negative shrinks)
