/*
 * Builds shapes as a box paired with a function that gives the signed distance at a point. The
 * basic shapes capture their measurements by value, and the combining functions move their inputs'
 * distance functions into a new one, so a finished shape owns everything it needs and evaluating
 * it walks down through its parts. Each function must also return a box that holds the whole
 * inside of its shape, because painting stops at the box.
 */
#include "sdf.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

float dot(P a, P b) { return a.x * b.x + a.y * b.y; }
float length(P a) { return std::sqrt(dot(a, a)); }
P lerp(P a, P b, float t) { return a + (b - a) * t; }

namespace {

Box around(P centre, P half) { return {centre.x - half.x, centre.y - half.y, centre.x + half.x, centre.y + half.y}; }

Box merge(Box a, Box b) {
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

// Boxes that don't meet give an inverted box holding no point: spans 0 to 10 and 20 to 30 become
// 20 to 10.
Box overlap(Box a, Box b) {
    return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

// How far a point lies outside a box: never more than its distance to a
// shape the box holds, so a blend can skip shapes that cannot reach it.
float outside(Box box, P p) {
    float dx = std::max({box.x0 - p.x, 0.0f, p.x - box.x1});
    float dy = std::max({box.y0 - p.y, 0.0f, p.y - box.y1});
    return std::sqrt(dx * dx + dy * dy);
}

// Finds the nearest spot on the axis and subtracts the radius there. From (0,0) to (10,0) with
// radii 2 and 4, the point (5,6) is halfway along and gets 6 - 3 = 3. A segment of no length would
// divide by zero, so it counts as a circle of radius ra at a.
float segment_distance(P p, P a, P b, float ra, float rb) {
    P pa = p - a;
    P ba = b - a;
    float along = dot(ba, ba) > 0.0f ? std::clamp(dot(pa, ba) / dot(ba, ba), 0.0f, 1.0f) : 0.0f;
    return length(pa - ba * along) - (ra + (rb - ra) * along);
}

} // namespace

Shape circle(P centre, float radius) {
    return {around(centre, {radius, radius}), [=](P p) { return length(p - centre) - radius; }};
}

Shape ellipse(P centre, P radii) {
    // Close to the true distance near the outline, which is all coverage needs.
    return {around(centre, radii), [=](P p) {
                P q = p - centre;
                // Dividing by k1 turns the stretched distance back into atlas units: with radii 10
                // and 5, a point 12 to the right has k0 = 1.2 and k1 = 0.12, which gives 2. At the
                // centre k1 is 0, so the smaller radius is used instead. Both radii must be
                // nonzero.
                float k0 = length({q.x / radii.x, q.y / radii.y});
                float k1 = length({q.x / (radii.x * radii.x), q.y / (radii.y * radii.y)});
                return k1 > 1e-6f ? k0 * (k0 - 1.0f) / k1 : -std::min(radii.x, radii.y);
            }};
}

Shape rounded_box(P centre, P half, float corner) {
    return {around(centre, half), [=](P p) {
                // Measured from the box shrunk by `corner`, which is taken off again at the end.
                // Keep corner within the smaller half size, or the sides pull inward.
                P q{std::abs(p.x - centre.x) - half.x + corner, std::abs(p.y - centre.y) - half.y + corner};
                P outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
                return length(outside) + std::min(std::max(q.x, q.y), 0.0f) - corner;
            }};
}

Shape capsule(P a, P b, float ra, float rb) {
    float r = std::max(ra, rb);
    Box box = merge(around(a, {r, r}), around(b, {r, r}));
    return {box, [=](P p) { return segment_distance(p, a, b, ra, rb); }};
}

Shape stroke(P a, P control, P b, float ra, float rb) {
    constexpr int PIECES = 16;
    std::vector<P> path;
    for (int i = 0; i <= PIECES; ++i) {
        float t = float(i) / PIECES;
        path.push_back(lerp(lerp(a, control, t), lerp(control, b, t), t));
    }
    // The box is taken from the sampled points, not from the control point, which the curve need
    // not reach.
    float r = std::max(ra, rb);
    Box box = around(a, {r, r});
    for (P point : path) box = merge(box, around(point, {r, r}));
    return {box, [=](P p) {
                float best = 1e9f;
                for (int i = 0; i < PIECES; ++i) {
                    // Each piece starts with the radius the last one ended with, so the taper has
                    // no steps: from 3 to 1, piece 8 runs from 2 to 1.875.
                    float r0 = ra + (rb - ra) * float(i) / PIECES;
                    float r1 = ra + (rb - ra) * float(i + 1) / PIECES;
                    best = std::min(best, segment_distance(p, path[i], path[i + 1], r0, r1));
                }
                return best;
            }};
}

// Needs at least one corner; the last joins back to the first, and either winding works.
Shape polygon(std::vector<P> corners) {
    Box box{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
    for (P c : corners) box = merge(box, {c.x, c.y, c.x, c.y});
    return {box, [corners = std::move(corners)](P p) {
                // Kept squared through the loop so that only one root is taken, at the end.
                float nearest = dot(p - corners[0], p - corners[0]);
                float sign = 1.0f;
                for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
                    P edge = corners[j] - corners[i];
                    P from = p - corners[i];
                    P gap = from - edge * std::clamp(dot(from, edge) / dot(edge, edge), 0.0f, 1.0f);
                    nearest = std::min(nearest, dot(gap, gap));
                    // Each edge crossing the point's row on one side flips inside and outside.
                    bool up = p.y >= corners[i].y;
                    // One test includes equality and the other does not, so a corner shared by two
                    // edges is not counted twice.
                    bool down = p.y < corners[j].y;
                    bool left = edge.x * from.y > edge.y * from.x;
                    if ((up && down && left) || (!up && !down && !left)) sign = -sign;
                }
                return sign * std::sqrt(nearest);
            }};
}

// rounding must be above 0, as it is a divisor. With rounding 4, a point 1 outside both shapes has
// share 0.5 and gets 1 - 4 * 0.25 = 0, so it lies on the filled seam. The box grows because of
// this bulge.
Shape blend(Shape a, Shape b, float rounding) {
    Box box = merge(a.box, b.box);
    box = {box.x0 - rounding, box.y0 - rounding, box.x1 + rounding, box.y1 + rounding};
    return {box, [a = std::move(a.distance), b = std::move(b.distance), b_box = b.box, rounding](P p) {
                float to_a = a(p);
                // Past `rounding` beyond a, b no longer bends the seam.
                if (outside(b_box, p) >= to_a + rounding) return to_a;
                float to_b = b(p);
                // How much of a the point sees, 0 to 1: the seam is where both are even.
                float share = std::clamp(0.5f + 0.5f * (to_b - to_a) / rounding, 0.0f, 1.0f);
                return to_b + (to_a - to_b) * share - rounding * share * (1.0f - share);
            }};
}

// Negating b swaps its inside and outside: a point at -5 in a and -2 in b gets 2, so it is
// removed. Cutting can't extend a, so its box still holds.
Shape cut(Shape a, Shape b) {
    return {a.box, [a = std::move(a.distance), b = std::move(b.distance)](P p) {
                return std::max(a(p), -b(p));
            }};
}

Shape clip(Shape a, Shape b) {
    return {overlap(a.box, b.box), [a = std::move(a.distance), b = std::move(b.distance)](P p) {
                return std::max(a(p), b(p));
            }};
}

// The box has to move with the distance, or the added rim would be cut off at the old bounds.
Shape grow(Shape a, float by) {
    return {{a.box.x0 - by, a.box.y0 - by, a.box.x1 + by, a.box.y1 + by},
            [a = std::move(a.distance), by](P p) { return a(p) - by; }};
}
