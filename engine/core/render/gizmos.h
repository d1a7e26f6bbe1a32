// Editor drawing and debug lines: accepted and ignored (there is no editor view).
#pragma once

#include "engine/core/geometry.h"

namespace engine {

class Gizmos {
  public:
    static inline Color color = Color::White();
    static inline Matrix4x4 matrix = Matrix4x4::Identity();
    static void DrawLine(Vec3, Vec3) {}
    static void DrawRay(Vec3, Vec3) {}
    static void DrawWireCube(Vec3, Vec3) {}
    static void DrawCube(Vec3, Vec3) {}
    static void DrawWireSphere(Vec3, float) {}
    static void DrawSphere(Vec3, float) {}
    static void DrawIcon(Vec3, const char*, bool = true) {}
};

class DebugDraw {
  public:
    static void Line(Vec3, Vec3, Color = Color::White(), float = 0.0f, bool = true) {}
    static void Ray(Vec3, Vec3, Color = Color::White(), float = 0.0f, bool = true) {}
};

}  // namespace engine
