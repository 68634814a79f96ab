// Geometry builders and the baked lighting. All arithmetic is 32-bit float and
// follows a fixed order so meshes come out bit-identical on every machine.

#include "mesh/mesh.hpp"
#include "core/bits.hpp"
#include "core/fatal.hpp"
#include "core/units.hpp"

#include <algorithm>
#include <cmath>

namespace {

// Indices are 16-bit, so 65536 vertices use 0 to 65535; one more would wrap to index 0 and alias
// the first vertex.
constexpr std::size_t CAPACITY = 65536;

// Degenerate input keeps a zero vector instead of dividing by zero.
V normalise(V v) {
    float l = std::max(std::sqrt(dot(v, v)), 0.000001f);
    return {v.x / l, v.y / l, v.z / l};
}

V face_normal(V p0, V p1, V p2) { return normalise(cross(p1 - p0, p2 - p0)); }

std::uint8_t channel(float value) {
    // Negated so that NaN gives 0 along with zero and negative values; the rest lose their
    // fraction and stop at 255.
    if (!(value > 0.0f)) return 0;
    return static_cast<std::uint8_t>(std::min(static_cast<std::uint32_t>(value), 255u));
}

} // namespace

std::size_t VertexKeyHash::operator()(const VertexKey& k) const noexcept {
    // The FNV-1a constants applied to whole 32-bit words. Multiplication carries only upward, so
    // the final shift brings high bits down to where a bucket index can feel them.
    std::uint64_t h = 14695981039346656037ull;
    for (std::uint32_t word : {k.x, k.y, k.z, k.colour, k.texcoord}) {
        h = (h ^ word) * 1099511628211ull;
    }
    return static_cast<std::size_t>(h ^ (h >> 29));
}

// Each channel is scaled by sky plus a share of the sunlight. Grey 0x808080 facing straight up has
// sunlight 0.78, no highlight and sky 0.94, so it comes out as 134, 137, 143.
Hex shade(Hex colour, V n) {
    float red = static_cast<float>((colour >> 16) & 0xff);
    float green = static_cast<float>((colour >> 8) & 0xff);
    float blue = static_cast<float>(colour & 0xff);
    float sunlight = std::max(0.42f * n.z + 0.78f * n.y - 0.46f * n.x, 0.0f); // d: toward the sun
    // The sun weights have a length of about 0.998, so the highlight peaks near 14 levels. It is
    // added rather than multiplied, so even a black face gets it.
    float highlight = std::max(sunlight - 0.78f, 0.0f) * 66.0f;              // s: only facing it almost squarely
    float sky = 0.84f + 0.1f * n.y;                                           // a: brighter facing up
    // Shadows lean blue, sunlit faces warm.
    float lit_red = highlight + (sky + 0.24f * sunlight - 0.075f) * red;
    float lit_green = highlight + (sky + 0.20f * sunlight - 0.025f) * green;
    float lit_blue = highlight + (sky + 0.14f * sunlight + 0.03f) * blue + 5.0f;
    return (Hex{channel(lit_red)} << 16) | (Hex{channel(lit_green)} << 8) | Hex{channel(lit_blue)};
}

std::uint16_t Geometry::vertex(V position, Hex colour, std::uint32_t texcoord) {
    // A vertex is shared only when position, colour and texcoord match bit for bit: 0.0 and -0.0
    // stay apart, and so do the corners of two faces lit differently, which keeps their edge hard.
    VertexKey key{float_bits(position.x), float_bits(position.y), float_bits(position.z), colour & 0xffffff,
                  texcoord};
    if (auto found = lookup.find(key); found != lookup.end()) return found->second;
    // Checked after the lookup, so a full mesh still accepts repeats.
    if (vertices.size() >= CAPACITY) fatal("16-bit mesh capacity exceeded");
    auto index = static_cast<std::uint16_t>(vertices.size());
    vertices.push_back({{position.x, position.y, position.z},
                        {static_cast<std::uint8_t>((colour >> 16) & 0xff), static_cast<std::uint8_t>((colour >> 8) & 0xff),
                         static_cast<std::uint8_t>(colour & 0xff), 255},
                        {static_cast<std::uint16_t>(texcoord & 0xffff), static_cast<std::uint16_t>(texcoord >> 16)}});
    lookup.emplace(key, index);
    return index;
}

void Geometry::emit(std::uint16_t i0, std::uint16_t i1, std::uint16_t i2) {
    indices.insert(indices.end(), {i0, i1, i2});
}

void Geometry::join(std::uint16_t i0, std::uint16_t i1, std::uint16_t i2, std::uint16_t i3) {
    emit(i0, i1, i2);
    emit(i0, i2, i3);
}

void Geometry::triangle(V p0, V p1, V p2, Hex colour) {
    Hex lit = shade(colour, face_normal(p0, p1, p2));
    auto i0 = vertex(p0, lit), i1 = vertex(p1, lit), i2 = vertex(p2, lit);
    emit(i0, i1, i2);
}

void Geometry::panel(V p0, V p1, V p2, V p3, Hex colour) {
    quad(p0, p1, p2, p3, shade(colour, face_normal(p0, p1, p2)));
}

void Geometry::quad(V p0, V p1, V p2, V p3, Hex colour) {
    auto i0 = vertex(p0, colour), i1 = vertex(p1, colour), i2 = vertex(p2, colour), i3 = vertex(p3, colour);
    join(i0, i1, i2, i3);
}

// Triangles all start at points[0], so n points give n - 2 of them; two points store vertices but
// no triangle.
void Geometry::fan(std::span<const V> points, Hex colour) {
    if (points.size() < 2) fatal("fan needs at least two points");
    auto first = vertex(points[0], colour);
    auto previous = vertex(points[1], colour);
    for (std::size_t k = 2; k < points.size(); ++k) {
        auto current = vertex(points[k], colour);
        emit(first, previous, current);
        previous = current;
    }
}

void Geometry::block(V centre, V size, Hex colour) {
    V half = size * 0.5f;
    V lo = centre - half, hi = centre + half;
    // Corner k takes the high side on x, y and z where bits 0, 1 and 2 of k are set.
    V corner[8];
    for (int k = 0; k < 8; ++k) {
        corner[k] = {(k & 1) ? hi.x : lo.x, (k & 2) ? hi.y : lo.y, (k & 4) ? hi.z : lo.z};
    }
    // Each face lists its corners counter-clockwise seen from outside, so that panel's normal
    // points outward; corner 5, binary 101, is high x, low y, high z.
    panel(corner[0], corner[2], corner[3], corner[1], colour); // -z
    panel(corner[4], corner[5], corner[7], corner[6], colour); // +z
    panel(corner[0], corner[4], corner[6], corner[2], colour); // -x
    panel(corner[1], corner[3], corner[7], corner[5], colour); // +x
    panel(corner[0], corner[1], corner[5], corner[4], colour); // -y
    panel(corner[2], corner[6], corner[7], corner[3], colour); // +y
}

void Geometry::facing_panel(V p0, V p1, V p2, V p3, Hex colour, V outward) {
    // Only the sign matters, so the cross product needs no normalising. Swapping p1 and p3
    // reverses the winding but keeps the split along p0-p2; an outward at right angles to the
    // normal leaves the order as given.
    if (dot(cross(p1 - p0, p2 - p0), outward) < 0.0f) {
        panel(p0, p3, p2, p1, colour);
    } else {
        panel(p0, p1, p2, p3, colour);
    }
}

void Geometry::facing_triangle(V p0, V p1, V p2, Hex colour, V outward) {
    if (dot(cross(p1 - p0, p2 - p0), outward) < 0.0f) {
        triangle(p0, p2, p1, colour);
    } else {
        triangle(p0, p1, p2, colour);
    }
}

void Geometry::tube(V a, V b, Hex colour, int segments, float radius_a, float radius_b) {
    V axis = normalise(b - a);
    // Two directions across the axis, from whichever of x and y it is not close to.
    V reference = std::fabs(axis.y) > 0.95f ? V{1, 0, 0} : V{0, 1, 0};
    V normal = normalise(cross(axis, reference));
    V binormal = cross(axis, normal);

    std::vector<V> ring_a, ring_b;
    std::vector<std::uint16_t> side_a, side_b;
    for (int j = 0; j < segments; ++j) {
        float theta = static_cast<float>(j) * FULL_TURN / static_cast<float>(segments);
        V dir = normal * std::cos(theta) + binormal * std::sin(theta);
        // Lit straight out from the axis, whatever the taper, so a cone shades like a cylinder.
        Hex lit = shade(colour, dir);
        // A radius of zero or less collapses its ring into the end point.
        ring_a.push_back(a + dir * std::max(radius_a, 0.0f));
        ring_b.push_back(b + dir * std::max(radius_b, 0.0f));
        side_a.push_back(vertex(ring_a.back(), lit));
        side_b.push_back(vertex(ring_b.back(), lit));
    }
    for (int j = 0; j < segments; ++j) {
        int next = (j + 1) % segments;
        // Each side quad is two triangles, one with an edge on each ring. A ring collapsed to a
        // point leaves its triangle no area, so it is dropped: a cone of 8 segments has 8 side
        // triangles.
        if (radius_a > 0.0f) emit(side_a[j], side_a[next], side_b[j]);
        if (radius_b > 0.0f) emit(side_b[j], side_a[next], side_b[next]);
    }
    if (radius_a > 0.0f) fan(ring_a, shade(colour, V{} - axis));
    if (radius_b > 0.0f) fan(ring_b, shade(colour, axis));
}

void Geometry::globe(V centre, V radii, Hex colour, int segments, int rings) {
    std::vector<std::uint16_t> previous, current;
    for (int ring = 0; ring <= rings; ++ring) {
        float latitude = (static_cast<float>(ring) / static_cast<float>(rings) - 0.5f) * HALF_TURN;
        // The float cosine of a quarter turn is not quite zero, so x and z are forced to 0 at the
        // poles; otherwise vertex() might not merge their points.
        bool pole = ring == 0 || ring == rings;
        float up = std::sin(latitude);
        current.clear();
        for (int k = 0; k < segments; ++k) {
            float longitude = static_cast<float>(k) * FULL_TURN / static_cast<float>(segments);
            // The direction on the unit sphere; every pole vertex is the same one.
            float x = pole ? 0.0f : std::cos(latitude) * std::cos(longitude);
            float z = pole ? 0.0f : std::cos(latitude) * std::sin(longitude);
            V position{centre.x + radii.x * x, centre.y + radii.y * up, centre.z + radii.z * z};
            // The unit-sphere direction serves as the normal, which is exact only when the radii
            // are equal.
            current.push_back(vertex(position, shade(colour, V{x, up, z})));
        }
        if (ring >= 1) {
            // The bands next to the poles drop the triangles that would collapse there.
            for (int k = 0; k < segments; ++k) {
                int next = (k + 1) % segments;
                // On ring 1 previous[k] and previous[next] are the same pole vertex; on the last
                // ring current[k] and current[next] are. Skipping those triangles leaves 48 for 8
                // segments and 4 rings.
                if (ring != 1) emit(previous[k], current[k], previous[next]);
                if (ring < rings) emit(current[k], current[next], previous[next]);
            }
        }
        std::swap(previous, current);
    }
}
