// Outline clean-up, triangulation and convex decomposition: the engine's one polygon
// triangulator, used by the polygon colliders, the window's polygon sprites and game meshes.
//
// The physics library only takes small convex polygons. Game outlines are concave, carry
// collinear and repeated points, touch themselves (a ring band closes onto its own start) and
// can be long, so they are cleaned, ear-clipped and the triangles merged back into convex
// pieces of a bounded corner count.
#pragma once

#include <vector>

#include "engine/core/math.h"

namespace engine::outline2d {

enum class Result {
    Ok,
    Empty,         // no points at all
    TooFewPoints,  // fewer than three distinct points
    ZeroArea,      // all points on one line, or only slivers too thin to simulate
    SelfCrossing,  // two edges cross each other
    Failed,        // the outline could not be split (should not happen for simple outlines)
};

const char* Describe(Result r);

struct Options {
    int maxVertices = 8;
    // Points closer than this count as one (the physics library welds them too).
    float weldDistance = 0.0025f;
    // Pieces whose area is below this are dropped.
    float minPieceArea = 1e-6f;
};

// Splits a closed outline (either winding) into convex pieces, each counter-clockwise with
// 3..maxVertices corners. `pieces` is cleared first.
Result Decompose(const std::vector<Vec2>& outline, const Options& options,
                 std::vector<std::vector<Vec2>>& pieces);

// Triangles of a closed outline (either winding; repeated, collinear and closing points allowed)
// as indices into `outline`, each triangle counter-clockwise. `triangles` is cleared first; on
// any result but Ok it stays empty.
Result Triangulate(const std::vector<Vec2>& outline, std::vector<int>& triangles,
                   const Options& options = Options());

// True when the convex piece survives the physics library's own welding and hull building with
// at least three corners and a usable area.
bool IsBuildableConvex(const std::vector<Vec2>& piece, const Options& options);

// Signed area (counter-clockwise positive).
float SignedArea(const std::vector<Vec2>& points);

}  // namespace engine::outline2d
