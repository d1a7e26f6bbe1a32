/*
 * Turns a closed outline into convex pieces or index triangles in stages that rely on each other's
 * output. CleanOutline welds repeats, removes flat corners, rejects crossings and makes the
 * winding counter-clockwise, which the convexity tests further on take for granted. Ear clipping
 * then works on vertex indices through a linked ring, and MergeTriangles joins the triangles back
 * together by matching shared edges. Vertices that sit on the same spot without being neighbours
 * keep separate indices throughout, which is how outlines that touch themselves stay workable.
 * Decompose and the public Triangulate both run this chain, and their final filters drop results
 * too small to use.
 */
#include "engine/physics2d/outline2d.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <utility>

namespace engine::outline2d {

namespace {

// Positive when b points counter-clockwise of a, and equal to twice the signed area of the
// triangle they span. The winding and side tests below depend on this sign.
float Cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

bool Near(Vec2 a, Vec2 b, float d) {
    return (a - b).SqrMagnitude() <= d * d;
}

// Drops consecutive points closer than the weld distance, the closing pair included.
void RemoveRepeats(std::vector<Vec2>& pts, float weld) {
    // Each point is compared with the last one kept, not with its input neighbour, so a slow run
    // of close points does not collapse into one. With a weld of 0.0025 and points at x = 0, 0.002
    // and 0.004, the middle one goes and the third stays. Equal points further apart in the order
    // are left alone, since a ring band needs both.
    std::vector<Vec2> out;
    out.reserve(pts.size());
    for (Vec2 p : pts) {
        if (out.empty() || !Near(out.back(), p, weld)) out.push_back(p);
    }
    while (out.size() > 1 && Near(out.front(), out.back(), weld)) out.pop_back();
    pts.swap(out);
}

// Removes points where the outline runs straight on or turns straight back (zero-area spikes).
void RemoveFlatCorners(std::vector<Vec2>& pts, float weld) {
    bool changed = true;
    // Each removal gives two other corners new neighbours, so the scan starts over until a full
    // pass finds nothing. Every restart has removed at least one point, so the loop ends. An
    // outline lying on one line shrinks below three points here, which CleanOutline reports as
    // ZeroArea.
    while (changed && pts.size() >= 3) {
        changed = false;
        for (size_t i = 0; i < pts.size() && pts.size() >= 3; ++i) {
            size_t n = pts.size();
            Vec2 p = pts[(i + n - 1) % n];
            Vec2 c = pts[i];
            Vec2 q = pts[(i + 1) % n];
            Vec2 a = c - p;
            Vec2 b = q - c;
            float la = a.Magnitude();
            float lb = b.Magnitude();
            // Distance of c from the line p-q, measured against the shorter leg.
            if (std::fabs(Cross(a, b)) <= 1e-5f * la * lb ||
                std::fabs(Cross(a, b)) <= 1e-7f * std::max(la, lb)) {
                // Cutting off the tip of a spike can leave its two base points side by side on the
                // same spot, so repeats are welded again at once. That replaces the contents of
                // pts, so the indices of this pass are stale and the scan has to break out.
                pts.erase(pts.begin() + static_cast<std::ptrdiff_t>(i));
                RemoveRepeats(pts, weld);
                changed = true;
                break;
            }
        }
    }
}

// Proper crossing: each segment's ends lie strictly on opposite sides of the other.
bool Crosses(Vec2 a, Vec2 b, Vec2 c, Vec2 d, float tol) {
    // Gives the side of the line s0-s1 that p lies on: 1 for left, -1 for right, and 0 within tol
    // or for a segment without length. A 0 makes the product below 0 as well, so an end that
    // merely rests on the other segment is a touch, not a crossing.
    auto side = [tol](Vec2 s0, Vec2 s1, Vec2 p) {
        Vec2 e = s1 - s0;
        float len = e.Magnitude();
        if (len <= 0.0f) return 0;
        float dist = Cross(e, p - s0) / len;
        if (dist > tol) return 1;
        if (dist < -tol) return -1;
        return 0;
    };
    int o1 = side(a, b, c);
    int o2 = side(a, b, d);
    int o3 = side(c, d, a);
    int o4 = side(c, d, b);
    return o1 * o2 < 0 && o3 * o4 < 0;
}

bool SelfCrossing(const std::vector<Vec2>& pts, float tol) {
    size_t n = pts.size();
    for (size_t i = 0; i < n; ++i) {
        Vec2 a = pts[i];
        Vec2 b = pts[(i + 1) % n];
        // Starting at i + 2 skips the next edge, which shares a corner with edge i. Every
        // remaining pair is tested once, so the cost grows with the square of the point count.
        for (size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1) continue;  // adjacent through the closing edge
            if (Crosses(a, b, pts[j], pts[(j + 1) % n], tol)) return true;
        }
    }
    return false;
}

// Working state of the ear clipping: prev and next form a ring over the indices of the vertices
// not yet clipped. Clipping relinks the two neighbours and leaves pts untouched, so indices stay
// valid to the end. pts is held by reference and must outlive the clipper.
struct Clipper {
    const std::vector<Vec2>& pts;
    float weld;
    std::vector<int> prev, next;

    // True when a neighbour edge of v (a vertex sitting on corner x of the triangle) runs into
    // the triangle's corner x, whose sides head for y and z (counter-clockwise from y to z).
    bool EntersCorner(int v, Vec2 x, Vec2 y, Vec2 z) const {
        Vec2 d1 = y - x;
        Vec2 d2 = z - x;
        for (int w : {prev[static_cast<size_t>(v)], next[static_cast<size_t>(v)]}) {
            Vec2 dw = pts[static_cast<size_t>(w)] - x;
            float lw = dw.Magnitude();
            // A neighbour welded onto the corner itself has no usable direction, so it cannot tell
            // whether the outline enters.
            if (lw <= weld) continue;
            // Both products must be clearly positive for the edge to lie between the two sides. An
            // edge running along a side gives about 0 and does not count, so outlines that share a
            // seam can still be clipped there.
            if (Cross(d1, dw) > 1e-6f * d1.Magnitude() * lw && Cross(dw, d2) > 1e-6f * d2.Magnitude() * lw)
                return true;
        }
        return false;
    }

    // Needs a, b, c counter-clockwise. tol is a distance: a positive value widens the triangle, so
    // points on its border count as inside, and a negative one shrinks it, so they do not.
    bool Inside(Vec2 p, Vec2 a, Vec2 b, Vec2 c, float tol) const {
        auto edge = [tol](Vec2 s0, Vec2 s1, Vec2 q) {
            Vec2 e = s1 - s0;
            float len = e.Magnitude();
            return Cross(e, q - s0) >= -tol * len;
        };
        return edge(a, b, p) && edge(b, c, p) && edge(c, a, p);
    }

    // Compares the sine of the turn with 1e-6, so straight and reflex corners both fail. A leg of
    // zero length gives 0 > 0 and fails too.
    bool IsConvex(int i) const {
        Vec2 a = pts[static_cast<size_t>(prev[static_cast<size_t>(i)])];
        Vec2 b = pts[static_cast<size_t>(i)];
        Vec2 c = pts[static_cast<size_t>(next[static_cast<size_t>(i)])];
        Vec2 u = b - a;
        Vec2 w = c - b;
        return Cross(u, w) > 1e-6f * u.Magnitude() * w.Magnitude();
    }

    // strict: also refuse triangles that touch other vertices or take in their edges.
    bool IsEar(int i, bool strict) const {
        if (!IsConvex(i)) return false;
        int ip = prev[static_cast<size_t>(i)];
        int in = next[static_cast<size_t>(i)];
        Vec2 a = pts[static_cast<size_t>(ip)];
        Vec2 b = pts[static_cast<size_t>(i)];
        Vec2 c = pts[static_cast<size_t>(in)];
        // With the default weld of 0.0025 this is 0.000025 either way: strict refuses a vertex
        // that close outside an edge, relaxed tolerates one that close inside.
        float tol = strict ? weld * 0.01f : -weld * 0.01f;
        // Walks the ring from the vertex after the triangle round to ip, which leaves out its own
        // three corners. A different vertex welded to one of them would always count as inside, so
        // it is judged by the direction of its edges instead.
        for (int v = next[static_cast<size_t>(in)]; v != ip; v = next[static_cast<size_t>(v)]) {
            Vec2 p = pts[static_cast<size_t>(v)];
            if (Near(p, a, weld)) {
                if (strict && EntersCorner(v, a, b, c)) return false;
            } else if (Near(p, b, weld)) {
                if (strict && EntersCorner(v, b, c, a)) return false;
            } else if (Near(p, c, weld)) {
                if (strict && EntersCorner(v, c, a, b)) return false;
            } else if (Inside(p, a, b, c, tol)) {
                return false;
            }
        }
        return true;
    }
};

// Needs at least three points, cleaned and counter-clockwise. Each clip takes one vertex out of
// the ring, so n points give at most n - 2 triangles, appended to tris. On false, tris may already
// hold part of the outline.
bool Triangulate(const std::vector<Vec2>& pts, float weld, std::vector<std::array<int, 3>>& tris) {
    int n = static_cast<int>(pts.size());
    Clipper cl{pts, weld, {}, {}};
    cl.prev.resize(static_cast<size_t>(n));
    cl.next.resize(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        cl.prev[static_cast<size_t>(i)] = (i + n - 1) % n;
        cl.next[static_cast<size_t>(i)] = (i + 1) % n;
    }
    int remaining = n;
    int i = 0;
    int misses = 0;
    bool strict = true;
    while (remaining > 3) {
        if (cl.IsEar(i, strict)) {
            int ip = cl.prev[static_cast<size_t>(i)];
            int in = cl.next[static_cast<size_t>(i)];
            tris.push_back({ip, i, in});
            cl.next[static_cast<size_t>(ip)] = in;
            cl.prev[static_cast<size_t>(in)] = ip;
            --remaining;
            misses = 0;
            // Relaxing lasts for a single clip, because the smaller ring may offer clean ears
            // again.
            strict = true;
            // Stepping back to ip tests a corner whose shape has just changed and which is still
            // in the ring, unlike i.
            i = ip;
            continue;
        }
        i = cl.next[static_cast<size_t>(i)];
        // More misses than vertices means a whole round without an ear. With 4 vertices left, the
        // fifth miss in a row switches to relaxed, and five more after that give up.
        if (++misses > remaining) {
            // Rounding can leave no clean ear on outlines that touch themselves; relax once.
            if (!strict) return false;
            strict = false;
            misses = 0;
        }
    }
    int ip = cl.prev[static_cast<size_t>(i)];
    int in = cl.next[static_cast<size_t>(i)];
    // The last three vertices can be flat, for example where a seam closes. They cover no area, so
    // leaving them out still counts as success.
    if (cl.IsConvex(i)) tris.push_back({ip, i, in});
    return true;
}

// Expects a counter-clockwise loop. A straight corner is accepted as long as the outline runs on
// forwards, since joining two pieces can flatten a corner they share.
bool ConvexLoop(const std::vector<int>& loop, const std::vector<Vec2>& pts) {
    size_t n = loop.size();
    for (size_t k = 0; k < n; ++k) {
        Vec2 a = pts[static_cast<size_t>(loop[(k + n - 1) % n])];
        Vec2 b = pts[static_cast<size_t>(loop[k])];
        Vec2 c = pts[static_cast<size_t>(loop[(k + 1) % n])];
        Vec2 u = b - a;
        Vec2 w = c - b;
        float cr = Cross(u, w);
        float scale = u.Magnitude() * w.Magnitude();
        if (cr < -1e-6f * scale) return false;
        if (cr <= 1e-6f * scale && Vec2::Dot(u, w) <= 0.0f) return false;  // turns straight back
    }
    return true;
}

// Hertel-Mehlhorn: drop diagonals while the union stays convex and small enough.
std::vector<std::vector<int>> MergeTriangles(const std::vector<std::array<int, 3>>& tris,
                                             const std::vector<Vec2>& pts, int maxVertices) {
    std::vector<std::vector<int>> pieces;
    pieces.reserve(tris.size());
    for (const auto& t : tris) pieces.push_back({t[0], t[1], t[2]});
    std::vector<bool> alive(pieces.size(), true);
    // Two counter-clockwise pieces run along their shared edge in opposite directions, so the
    // neighbour across u-v is the owner of v-u. Edges of the outline itself have no such partner
    // and are never merged across.
    std::map<std::pair<int, int>, size_t> owner;  // directed edge -> piece
    for (size_t p = 0; p < pieces.size(); ++p) {
        const auto& pc = pieces[p];
        for (size_t k = 0; k < pc.size(); ++k) owner[{pc[k], pc[(k + 1) % pc.size()]}] = p;
    }
    bool merged = true;
    while (merged) {
        merged = false;
        for (size_t a = 0; a < pieces.size(); ++a) {
            if (!alive[a]) continue;
            bool again = true;
            while (again) {
                again = false;
                // A copy, because pieces[a] is overwritten below while the old edges are still
                // needed.
                const std::vector<int> pa = pieces[a];
                for (size_t k = 0; k < pa.size(); ++k) {
                    int u = pa[k];
                    int v = pa[(k + 1) % pa.size()];
                    auto it = owner.find({v, u});
                    if (it == owner.end()) continue;
                    size_t b = it->second;
                    if (b == a || !alive[b]) continue;
                    const std::vector<int>& pb = pieces[b];
                    // The two ends of the shared edge are in both pieces and count once: two
                    // triangles give 3 + 3 - 2 = 4 corners.
                    if (static_cast<int>(pa.size() + pb.size()) - 2 > maxVertices) continue;
                    // a from v round to u, then b's corners strictly between u and v.
                    std::vector<int> loop;
                    // For pa = {0, 1, 2} and pb = {2, 3, 0} the shared edge is u = 2, v = 0. This
                    // loop adds 0, 1, 2, then the walk through pb starts after u and adds 3,
                    // giving {0, 1, 2, 3}.
                    for (size_t s = 0; s < pa.size(); ++s) loop.push_back(pa[(k + 1 + s) % pa.size()]);
                    size_t ub = static_cast<size_t>(std::find(pb.begin(), pb.end(), u) - pb.begin());
                    for (size_t s = 1; s + 1 < pb.size(); ++s) loop.push_back(pb[(ub + s) % pb.size()]);
                    if (!ConvexLoop(loop, pts)) continue;
                    // All edges of both pieces go before the loop's own are entered. Otherwise the
                    // removed diagonal would stay in the map, and edges taken over from b would
                    // still name a dead piece.
                    for (size_t s = 0; s < pa.size(); ++s) owner.erase({pa[s], pa[(s + 1) % pa.size()]});
                    for (size_t s = 0; s < pb.size(); ++s) owner.erase({pb[s], pb[(s + 1) % pb.size()]});
                    pieces[a] = loop;
                    alive[b] = false;
                    for (size_t s = 0; s < loop.size(); ++s)
                        owner[{loop[s], loop[(s + 1) % loop.size()]}] = a;
                    merged = again = true;
                    break;
                }
            }
        }
    }
    std::vector<std::vector<int>> out;
    for (size_t p = 0; p < pieces.size(); ++p) {
        if (alive[p]) out.push_back(std::move(pieces[p]));
    }
    return out;
}

// Andrew's monotone chain, collinear points dropped; counter-clockwise.
std::vector<Vec2> Hull(std::vector<Vec2> p) {
    std::sort(p.begin(), p.end(), [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    if (p.size() < 3) return p;
    std::vector<Vec2> h(2 * p.size());
    size_t k = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        while (k >= 2 && Cross(h[k - 1] - h[k - 2], p[i] - h[k - 2]) <= 0.0f) --k;
        h[k++] = p[i];
    }
    // The second pass goes back from right to left for the upper side. t keeps it from popping
    // points of the finished lower side.
    for (size_t i = p.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && Cross(h[k - 1] - h[k - 2], p[i - 1] - h[k - 2]) <= 0.0f) --k;
        h[k++] = p[i - 1];
    }
    // The upper side ends on the starting point again, so the last entry is dropped. Points all on
    // one line leave two entries, which IsBuildableConvex rejects.
    h.resize(k - 1);
    return h;
}

}  // namespace

const char* Describe(Result r) {
    switch (r) {
        case Result::Ok:
            return "ok";
        case Result::Empty:
            return "it has no points";
        case Result::TooFewPoints:
            return "it has fewer than three distinct points";
        case Result::ZeroArea:
            return "its points enclose no area";
        case Result::SelfCrossing:
            return "its outline crosses itself";
        case Result::Failed:
            return "its outline could not be split into convex pieces";
    }
    return "?";
}

float SignedArea(const std::vector<Vec2>& points) {
    // Summed in double because the products nearly cancel for a small outline far from the origin.
    // The unit square gives 0 + 1 + 1 + 0 = 2, halved to 1; an empty list gives 0.
    double a = 0;
    size_t n = points.size();
    for (size_t i = 0; i < n; ++i) {
        Vec2 p = points[i];
        Vec2 q = points[(i + 1) % n];
        a += static_cast<double>(p.x) * static_cast<double>(q.y) -
             static_cast<double>(q.x) * static_cast<double>(p.y);
    }
    return static_cast<float>(a * 0.5);
}

bool IsBuildableConvex(const std::vector<Vec2>& piece, const Options& options) {
    if (piece.size() < 3 || static_cast<int>(piece.size()) > options.maxVertices) return false;
    // Weld as the library does: a point joins an earlier kept one when close enough.
    std::vector<Vec2> kept;
    // Compares with every kept point, not just the previous one, so a thin piece whose opposite
    // corners weld together is caught as well.
    for (Vec2 p : piece) {
        bool unique = true;
        for (Vec2 q : kept) {
            if ((p - q).SqrMagnitude() < options.weldDistance * options.weldDistance) {
                unique = false;
                break;
            }
        }
        if (unique) kept.push_back(p);
    }
    if (kept.size() < 3) return false;
    std::vector<Vec2> h = Hull(kept);
    if (h.size() < 3) return false;
    return SignedArea(h) > options.minPieceArea;
}

namespace {

// The outline cleaned of repeats and flat corners, counter-clockwise, and checked.
Result CleanOutline(const std::vector<Vec2>& outline, const Options& options, std::vector<Vec2>& pts) {
    if (outline.empty()) return Result::Empty;
    // Comparisons with NaN are false, so such a point would slip through the tests below. It is
    // refused before any geometry runs.
    for (Vec2 p : outline) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return Result::Failed;
    }
    pts = outline;
    RemoveRepeats(pts, options.weldDistance);
    if (pts.size() < 3) return Result::TooFewPoints;
    RemoveFlatCorners(pts, options.weldDistance);
    if (pts.size() < 3) return Result::ZeroArea;
    // Checked before the area, because the two halves of a figure eight can cancel to 0 and would
    // be reported as ZeroArea.
    if (SelfCrossing(pts, options.weldDistance * 0.01f)) return Result::SelfCrossing;
    float area = SignedArea(pts);
    if (std::fabs(area) <= options.minPieceArea) return Result::ZeroArea;
    if (area < 0) std::reverse(pts.begin(), pts.end());
    return Result::Ok;
}

}  // namespace

Result Triangulate(const std::vector<Vec2>& outline, std::vector<int>& triangles, const Options& options) {
    triangles.clear();
    std::vector<Vec2> pts;
    Result r = CleanOutline(outline, options, pts);
    if (r != Result::Ok) return r;
    std::vector<std::array<int, 3>> tris;
    if (!Triangulate(pts, options.weldDistance, tris)) return Result::Failed;
    // Cleaning only drops points, so every kept point is one of the outline's own.
    auto original = [&](int i) {
        Vec2 p = pts[static_cast<size_t>(i)];
        for (size_t k = 0; k < outline.size(); ++k) {
            if (outline[k].x == p.x && outline[k].y == p.y) return static_cast<int>(k);
        }
        return 0;
    };
    for (const auto& t : tris) {
        Vec2 a = pts[static_cast<size_t>(t[0])], b = pts[static_cast<size_t>(t[1])],
             c = pts[static_cast<size_t>(t[2])];
        if (std::fabs(Cross(b - a, c - a)) <= options.minPieceArea) continue;  // a sliver of nothing
        triangles.insert(triangles.end(), {original(t[0]), original(t[1]), original(t[2])});
    }
    return triangles.empty() ? Result::ZeroArea : Result::Ok;
}

Result Decompose(const std::vector<Vec2>& outline, const Options& options,
                 std::vector<std::vector<Vec2>>& pieces) {
    pieces.clear();
    std::vector<Vec2> pts;
    Result cleaned = CleanOutline(outline, options, pts);
    if (cleaned != Result::Ok) return cleaned;

    std::vector<std::vector<int>> loops;
    std::vector<int> all(pts.size());
    for (size_t i = 0; i < pts.size(); ++i) all[i] = static_cast<int>(i);
    // A small convex outline is already a valid piece and skips the triangulation. A convex one
    // with more than maxVertices corners still has to be split.
    if (static_cast<int>(pts.size()) <= options.maxVertices && ConvexLoop(all, pts)) {
        loops.push_back(all);
    } else {
        std::vector<std::array<int, 3>> tris;
        if (!Triangulate(pts, options.weldDistance, tris)) return Result::Failed;
        loops = MergeTriangles(tris, pts, options.maxVertices);
    }
    for (const auto& loop : loops) {
        std::vector<Vec2> piece;
        piece.reserve(loop.size());
        for (int i : loop) piece.push_back(pts[static_cast<size_t>(i)]);
        // Pieces the physics library could not build are left out silently, and one surviving
        // piece is enough for Ok.
        if (IsBuildableConvex(piece, options)) pieces.push_back(std::move(piece));
    }
    return pieces.empty() ? Result::ZeroArea : Result::Ok;
}

}  // namespace engine::outline2d
