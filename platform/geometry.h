/*
 * Does the plane arithmetic for points, boxes and affine maps, as plain values that no operation
 * here changes in place. Boxes run from a top left corner to right() and bottom(), with y growing
 * downwards. A box without positive width and height is empty, and callers of the box operations
 * must expect such results and test for them. Transforms are built by placing, chained with * and
 * applied by calling them.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>
#include <span>

namespace pinewood {

constexpr float kStageWidth = 800;
constexpr float kStageHeight = 480;

struct Point {
    float x = 0;
    float y = 0;

    bool operator==(const Point&) const = default;
    Point operator+(Point other) const { return {x + other.x, y + other.y}; }
    Point operator-(Point other) const { return {x - other.x, y - other.y}; }
    Point operator*(float factor) const { return {x * factor, y * factor}; }
};

struct Rect {
    float x = 0;
    float y = 0;
    float w = 0;
    float h = 0;

    bool operator==(const Rect&) const = default;
    bool empty() const { return w <= 0 || h <= 0; }
    float right() const { return x + w; }
    float bottom() const { return y + h; }
    Point centre() const { return {x + w / 2, y + h / 2}; }
    // The left and top edges belong to the box, the right and bottom ones do not: kStageRect holds
    // (0, 0) but not (800, 0).
    bool contains(Point p) const { return p.x >= x && p.x < right() && p.y >= y && p.y < bottom(); }

    Rect united(const Rect& other) const {
        // An empty box adds nothing, not even its position; otherwise a default Rect would stretch
        // the result to the origin.
        if (empty()) return other;
        if (other.empty()) return *this;
        const float left = std::min(x, other.x);
        const float top = std::min(y, other.y);
        return {left, top, std::max(right(), other.right()) - left, std::max(bottom(), other.bottom()) - top};
    }

    Rect intersected(const Rect& other) const {
        const float left = std::max(x, other.x);
        const float top = std::max(y, other.y);
        // Boxes that do not meet give a negative size, which empty() reports: spans 0 to 10 and 15
        // to 20 give 10 - 15 = -5.
        return {left, top, std::min(right(), other.right()) - left, std::min(bottom(), other.bottom()) - top};
    }
};

constexpr Rect kStageRect{0, 0, kStageWidth, kStageHeight};

/// How much of `box` lies over each of `others`, summed.
inline float areaOver(const Rect& box, std::span<const Rect> others) {
    float area = 0;
    for (const Rect& other : others) {
        const Rect shared = box.intersected(other);
        // Two negative sizes would multiply to a positive area, so emptiness is tested first.
        // Where two of the others overlap, the shared part counts twice.
        if (!shared.empty()) area += shared.w * shared.h;
    }
    return area;
}

/// Maps (x, y) to (a x + c y + tx, b x + d y + ty).
struct Transform {
    float a = 1;
    float b = 0;
    float c = 0;
    float d = 1;
    float tx = 0;
    float ty = 0;

    /// Scales, then turns clockwise, then moves.
    static Transform placing(Point at, float degrees = 0, float scaleX = 1, float scaleY = 1) {
        // Without a turn the scales are kept exactly, with no rounding from sine and cosine.
        if (degrees == 0) return {scaleX, 0, 0, scaleY, at.x, at.y};
        const float radians = degrees * std::numbers::pi_v<float> / 180;
        const float cosine = std::cos(radians);
        const float sine = std::sin(radians);
        return {cosine * scaleX, sine * scaleX, -sine * scaleY, cosine * scaleY, at.x, at.y};
    }

    bool operator==(const Transform&) const = default;
    Point operator()(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }

    /// The upright box around the mapped rectangle.
    Rect operator()(const Rect& r) const {
        if (r.empty()) return {};
        const Point centre = (*this)(r.centre());
        // Absolute values add up the reach of both sides whatever their signs: a quarter turn
        // makes a 4 by 2 box about 2 by 4.
        const float w = std::abs(a) * r.w + std::abs(c) * r.h;
        const float h = std::abs(b) * r.w + std::abs(d) * r.h;
        return {centre.x - w / 2, centre.y - h / 2, w, h};
    }

    /// First `inner`, then this.
    Transform operator*(const Transform& inner) const {
        const Point origin = (*this)(Point{inner.tx, inner.ty});
        return {a * inner.a + c * inner.b,
                b * inner.a + d * inner.b,
                a * inner.c + c * inner.d,
                b * inner.c + d * inner.d,
                origin.x,
                origin.y};
    }

    // The determinant is the factor by which areas grow: scaling both axes by 0.001 gives 1e-6 and
    // passes, by 0.00005 gives 2.5e-9 and does not.
    bool invertible() const { return std::abs(a * d - b * c) > 1e-8F; }

    /// The identity if there is no inverse.
    Transform inverse() const {
        if (!invertible()) return {};
        const float det = a * d - b * c;
        return {d / det, -b / det, -c / det, a / det, (c * ty - d * tx) / det, (b * tx - a * ty) / det};
    }
};

}  // namespace pinewood
