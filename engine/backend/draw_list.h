// What the window draws in one frame, as plain data: the builder walks cameras, renderers, world
// texts and the UI's draw list and produces commands in output pixels (origin top-left, y down),
// back to front. The painter (painter.h) turns them into SDL calls. Nothing here needs SDL, so
// the order and the shapes can be checked headless.
//
// Order: a black clear, then per camera in depth order (ties: enable order) its background, its
// opaque mesh triangles far to near, then everything else sorted by sorting layer, order in
// layer, render queue, distance (far first) and enable order, then the camera and world-space
// canvases it shows; after every camera the overlay canvases in the UI's own order.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/geometry.h"
#include "engine/core/render/font.h"
#include "engine/core/render/sprite.h"
#include "engine/core/render/texture.h"

namespace engine {
class Camera;
}

namespace engine::backend {

enum class BlendMode { Alpha, Additive };
// Untextured sprites draw their shape: rectangles and polygons as plain triangles, circles through
// a round mask the painter makes once (so filled images cut circles too).
enum class ShapeMask { None, Circle };

struct DrawVertex {
    Vec2 position;  // output pixels, origin top-left
    Color32 color;
    Vec2 uv;  // texture space with v down (0 is the image's top row)
};

struct TextRun {
    std::string text;  // rich-text tags already removed
    float pixelSize = 14.0f;
    FontStyle style = FontStyle::Normal;
    // Where the block of lines sits in the box; a zero-sized box makes it an anchor point.
    TextAnchor anchor = TextAnchor::UpperLeft;
    TextAlignment lineAlignment = TextAlignment::Left;
    float lineSpacing = 1.0f;
    Rect box;  // output pixels, (x, y) the top-left corner
    bool wrap = false;
    bool truncate = false;  // lines that do not fit the box's height are dropped (never the first)
    bool bestFit = false;   // the largest size in [minPixelSize, pixelSize] that fits the box
    float minPixelSize = 1.0f;
};

struct DrawCommand {
    enum class Kind { Clear, Geometry, Text };
    Kind kind = Kind::Geometry;
    // What made the command; valid only during the frame the list was built in.
    const Component* source = nullptr;
    Color color = Color::White();  // Clear: the fill; Text: the text's colour
    Rect area;                     // Clear: the pixels to fill
    std::shared_ptr<Texture> texture;
    ShapeMask mask = ShapeMask::None;
    BlendMode blend = BlendMode::Alpha;
    std::vector<DrawVertex> vertices;
    std::vector<int> indices;
    bool clipped = false;
    Rect clip;  // output pixels, origin top-left
    TextRun text;
};

// Removes <b>, <i>, <color=...>, <size=...> and <material=...> tags and their closings.
std::string StripRichText(const std::string& text);

// Triangle indices (counter-clockwise or clockwise alike) of a simple polygon, from the engine's
// triangulator (engine/physics2d/outline2d.h); empty for fewer than three usable points.
std::vector<int> TriangulatePolygon(const std::vector<Vec2>& points);

class DrawListBuilder {
  public:
    // Rebuilds `out` for the current state of every loaded scene and the UI's last draw list.
    void Build(int pixelWidth, int pixelHeight, std::vector<DrawCommand>& out);

  private:
    // Reused between frames so a steady scene allocates little.
    std::vector<DrawCommand> scratch_;
};

}  // namespace engine::backend
