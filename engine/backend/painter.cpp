/*
 * Draws a list of clear, geometry and text commands, in order, through an SDL renderer it borrows.
 * Paint advances the frame counter, sets the clip for each command and hands it to DrawGeometry or
 * DrawText. These take textures from caches for images, circle masks and finished text blocks,
 * filling them on first use. EndFrame drops images whose asset is gone and texts not used lately,
 * measured by the same frame counter. The renderer must outlive the painter, whose destructor
 * still destroys textures.
 */
#include "engine/backend/painter.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/backend/text_layout.h"
#include "engine/core/log.h"
#include "engine/web/image.h"

namespace engine::backend {

namespace {

// Texts unused for this many frames lose their cached texture.
constexpr int64_t kTextKeepFrames = 120;
// Must stay below 1000, because FontFor packs style and size into one number.
constexpr int kMaxFontPixels = 512;

const char* FontFile(FontStyle style) {
    switch (style) {
        case FontStyle::Bold:
            return "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
        case FontStyle::Italic:
            return "/usr/share/fonts/truetype/dejavu/DejaVuSans-Oblique.ttf";
        case FontStyle::BoldAndItalic:
            return "/usr/share/fonts/truetype/dejavu/DejaVuSans-BoldOblique.ttf";
        default:
            return Painter::kFontPath;
    }
}

// Clamps first, so values outside 0 to 1 cannot wrap around: 0.5 gives 128, 1.7 gives 255.
Uint8 Byte(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

// If the font library does not start, ttfReady_ stays false and FontFor returns null, so text is
// skipped while everything else is still drawn.
Painter::Painter(SDL_Renderer* renderer) : renderer_(renderer) {
    if (TTF_Init() != 0) {  // counted: every painter pairs it with its own TTF_Quit
        Log::Error(std::string("Text drawing is off: ") + TTF_GetError());
    } else {
        ttfReady_ = true;
    }
}

Painter::~Painter() {
    for (auto& [k, e] : textures_) {
        if (e.texture) SDL_DestroyTexture(e.texture);
    }
    for (auto& [k, e] : texts_) {
        if (e.texture) SDL_DestroyTexture(e.texture);
    }
    // Fonts have to be closed before TTF_Quit below shuts the library down.
    for (auto& [k, f] : fonts_) {
        if (f) TTF_CloseFont(f);
    }
    for (auto& [size, t] : circles_) {
        if (t) SDL_DestroyTexture(t);
    }
    if (ttfReady_) TTF_Quit();
}

void Painter::Paint(const std::vector<DrawCommand>& commands) {
    ++frame_;
    clipOn_ = false;
    // clipOn_ and the renderer are brought to the same known state, since the renderer may still
    // carry a clip from elsewhere.
    SDL_RenderSetClipRect(renderer_, nullptr);
    for (const DrawCommand& cmd : commands) {
        switch (cmd.kind) {
            case DrawCommand::Kind::Clear: {
                // Filling a rectangle obeys the clip, so it is lifted for the clear to cover its
                // whole area. With clipOn_ off, the next clipped command sets its clip again.
                if (clipOn_) {
                    SDL_RenderSetClipRect(renderer_, nullptr);
                    clipOn_ = false;
                }
                // Blending is off so that the colour replaces what is there instead of mixing with
                // it.
                SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
                SDL_SetRenderDrawColor(renderer_, Byte(cmd.color.r), Byte(cmd.color.g), Byte(cmd.color.b),
                                       255);
                SDL_FRect r{cmd.area.x, cmd.area.y, cmd.area.width, cmd.area.height};
                SDL_RenderFillRectF(renderer_, &r);
                break;
            }
            case DrawCommand::Kind::Geometry:
                SetClip(cmd);
                DrawGeometry(cmd);
                break;
            case DrawCommand::Kind::Text:
                SetClip(cmd);
                DrawText(cmd);
                break;
        }
    }
    // Leaves no clip behind for whatever uses the renderer next.
    if (clipOn_) SDL_RenderSetClipRect(renderer_, nullptr);
    clipOn_ = false;
}

void Painter::SetClip(const DrawCommand& cmd) {
    if (!cmd.clipped) {
        if (clipOn_) SDL_RenderSetClipRect(renderer_, nullptr);
        clipOn_ = false;
        return;
    }
    // Rounds outwards so that partly covered pixels stay visible: a clip from 10.3 to 20.2 becomes
    // 10 to 21, 11 pixels wide. Reversed edges end up as size zero.
    int x0 = static_cast<int>(std::floor(cmd.clip.xMin())),
        y0 = static_cast<int>(std::floor(cmd.clip.yMin()));
    int x1 = static_cast<int>(std::ceil(cmd.clip.xMax())), y1 = static_cast<int>(std::ceil(cmd.clip.yMax()));
    int c[4] = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    // Skips the SDL call when the clip is unchanged. clip_ means something only while clipOn_ is
    // true.
    if (clipOn_ && std::equal(c, c + 4, clip_)) return;
    std::copy(c, c + 4, clip_);
    clipOn_ = true;
    // An empty clip rect would mean "no clipping" to SDL; one pixel off-screen hides everything.
    SDL_Rect r{c[0], c[1], c[2], c[3]};
    if (r.w == 0 || r.h == 0) r = SDL_Rect{-2, -2, 1, 1};
    SDL_RenderSetClipRect(renderer_, &r);
}

void Painter::DrawGeometry(const DrawCommand& cmd) {
    if (cmd.indices.empty()) return;
    SDL_Texture* tex = cmd.texture ? TextureFor(cmd.texture) : nullptr;
    // The mask stands in only where there is no usable image. With neither, the triangles are
    // filled with their vertex colours.
    if (!tex && cmd.mask == ShapeMask::Circle) tex = CircleMask(MaskSize(cmd));
    SDL_BlendMode blend = cmd.blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
    // SDL takes the blend mode from the texture when there is one and from the renderer otherwise.
    // It is set on every draw because a cached texture may have been used with the other mode last
    // time.
    if (tex)
        SDL_SetTextureBlendMode(tex, blend);
    else
        SDL_SetRenderDrawBlendMode(renderer_, blend);
    // Kept between calls to save allocations. It is shared by every painter, so drawing has to
    // stay on one thread.
    static std::vector<SDL_Vertex> verts;
    verts.resize(cmd.vertices.size());
    for (size_t i = 0; i < cmd.vertices.size(); ++i) {
        const DrawVertex& v = cmd.vertices[i];
        verts[i] =
            SDL_Vertex{SDL_FPoint{v.position.x, v.position.y},
                       SDL_Color{v.color.r, v.color.g, v.color.b, v.color.a}, SDL_FPoint{v.uv.x, v.uv.y}};
    }
    SDL_RenderGeometry(renderer_, tex, verts.data(), static_cast<int>(verts.size()), cmd.indices.data(),
                       static_cast<int>(cmd.indices.size()));
}

// Returns the SDL texture for an asset, uploading it when it is new or its version has changed.
// Gives null for anything that is not a Texture2D with a real size, and for pixels that could not
// be read.
SDL_Texture* Painter::TextureFor(const std::shared_ptr<Texture>& asset) {
    auto* t2d = dynamic_cast<Texture2D*>(asset.get());
    if (!t2d || t2d->width() <= 0 || t2d->height() <= 0) return nullptr;
    TextureEntry& e = textures_[asset.get()];
    // The cache is keyed by address, which can be reused, so the weak pointer confirms the
    // identity. A freshly made entry holds no asset and takes this branch too.
    if (e.asset.lock() != asset) {  // a new asset at a freed one's address
        if (e.texture) SDL_DestroyTexture(e.texture);
        e = TextureEntry{};
        e.asset = asset;
        e.version = t2d->version() + 1;  // forces the upload below
    }
    // A failure is remembered for that version only; the asset is tried again once its version
    // changes.
    if (e.failed && e.version == t2d->version()) return nullptr;
    if (e.texture && e.version == t2d->version()) return e.texture;

    int w = t2d->width(), h = t2d->height();
    std::vector<uint8_t> rows;  // top row first, as SDL wants
    // Encoded images are decoded here, and the decoded size replaces the asset's own. Their rows
    // are used as they come, unlike raw data, which is flipped below.
    if (!t2d->isDecoded()) {
        auto img = web::DecodeImage(t2d->encodedBytes());
        if (img) {
            w = img->width;
            h = img->height;
            rows = std::move(img->rgba);
        }
    } else if (t2d->rawData().size() == static_cast<size_t>(w) * static_cast<size_t>(h) * 4) {
        const auto& src = t2d->rawData();
        size_t row = static_cast<size_t>(w) * 4;
        // Raw rows are stored bottom first, so row 0 of a 4-row image is copied from row 3. Data
        // of the wrong length never gets here and leaves rows empty, which counts as a failure.
        rows.resize(src.size());
        for (int y = 0; y < h; ++y)
            std::memcpy(rows.data() + row * static_cast<size_t>(y),
                        src.data() + row * static_cast<size_t>(h - 1 - y), row);
    }
    // Recorded before the check for failure, so that the failure belongs to this version.
    e.version = t2d->version();
    if (rows.empty()) {
        e.failed = true;
        return nullptr;
    }
    // An SDL texture cannot change size. One of the same size is kept and just gets new pixels.
    if (e.texture && (e.width != w || e.height != h)) {
        SDL_DestroyTexture(e.texture);
        e.texture = nullptr;
    }
    if (!e.texture) {
        e.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
        if (!e.texture) {
            Log::Error(std::string("Could not make a texture for ") + asset->name + ": " + SDL_GetError());
            e.failed = true;
            return nullptr;
        }
        e.width = w;
        e.height = h;
    }
    SDL_UpdateTexture(e.texture, nullptr, rows.data(), w * 4);
    SDL_SetTextureScaleMode(
        e.texture, t2d->filterMode == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    e.failed = false;
    return e.texture;
}

// Picks a mask resolution close to the size on screen, so that large circles do not look blurred.
// Fewer than three indices leave the scale at 16.
int Painter::MaskSize(const DrawCommand& cmd) {
    // Pixels per uv unit along the first triangle's edges: the mask's size on screen.
    float scale = 16.0f;
    if (cmd.indices.size() >= 3) {
        for (int k = 0; k < 3; ++k) {
            const DrawVertex& a = cmd.vertices[static_cast<size_t>(cmd.indices[static_cast<size_t>(k)])];
            const DrawVertex& b =
                cmd.vertices[static_cast<size_t>(cmd.indices[static_cast<size_t>((k + 1) % 3)])];
            float uv = (b.uv - a.uv).Magnitude();
            // An edge 200 pixels long that spans 0.5 in uv means 400 pixels for the whole mask.
            // The longest of the three results wins; edges with almost no uv length are skipped,
            // as dividing by them would give huge values.
            if (uv > 1e-4f) scale = std::max(scale, (b.position - a.position).Magnitude() / uv);
        }
    }
    // Doubling limits the sizes that can occur, so circles of similar size share one cached mask.
    int size = kMinMask;
    while (size < scale && size < kMaxMask) size *= 2;
    return size;
}

// Builds a white disc whose alpha carries the shape, so the vertex colours tint it. tex refers to
// the cache slot itself; if creation fails the slot stays null and the next call tries again.
SDL_Texture* Painter::CircleMask(int size) {
    SDL_Texture*& tex = circles_[size];
    if (tex) return tex;
    std::vector<uint8_t> px(static_cast<size_t>(size) * static_cast<size_t>(size) * 4);
    // For size 64 the centre is 32 and the radius 31.5. A pixel centre 31 away is fully opaque,
    // one 31.5 away gets about half alpha, and one 32 away is clear, so the edge ends inside the
    // texture.
    const float c = static_cast<float>(size) * 0.5f, r = c - 0.5f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            float dx = static_cast<float>(x) + 0.5f - c, dy = static_cast<float>(y) + 0.5f - c;
            float d = std::sqrt(dx * dx + dy * dy);
            uint8_t* p =
                &px[(static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)) * 4];
            p[0] = p[1] = p[2] = 255;
            p[3] = Byte(r - d + 0.5f);  // one pixel of soft edge
        }
    }
    tex = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, size, size);
    if (tex) {
        SDL_UpdateTexture(tex, nullptr, px.data(), size * 4);
        SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    }
    return tex;
}

TTF_Font* Painter::FontFor(FontStyle style, int pixelSize) {
    // Once even the regular font has failed, all later requests stop here, so the error is logged
    // once and not every frame.
    if (!ttfReady_ || fontFailed_) return nullptr;
    pixelSize = std::clamp(pixelSize, 1, kMaxFontPixels);
    // Style value 1 at 48 pixels gives key 1048. Sizes under 1000 keep the styles from
    // overlapping.
    int key = static_cast<int>(style) * 1000 + pixelSize;
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(FontFile(style), pixelSize);
    // A missing style file falls back to the regular font, which is then cached under the style's
    // own key, so the missing file is not looked for again.
    if (!f && style != FontStyle::Normal) f = TTF_OpenFont(kFontPath, pixelSize);
    if (!f) {
        Log::Error(std::string("Text drawing is off: cannot open ") + kFontPath + " (" + TTF_GetError() +
                   "); install fonts-dejavu-core");
        fontFailed_ = true;
        return nullptr;
    }
    fonts_[key] = f;
    return f;
}

// Returns the finished texture for a text, laying it out and rendering it only when it is not
// cached. Null means no font could be opened.
const Painter::TextEntry* Painter::TextFor(const TextRun& run) {
    int size = std::clamp(static_cast<int>(std::lround(run.pixelSize)), 1, kMaxFontPixels);
    float wrapWidth = run.wrap && run.box.width > 0.0f ? run.box.width : 0.0f;
    float maxHeight = (run.truncate || run.bestFit) && run.box.height > 0.0f ? run.box.height : 0.0f;
    // The key must hold everything that changes the pixels or the layout; a new layout setting has
    // to be added here or stale textures will be reused. Colour and anchor are left out because
    // DrawText applies them. Lengths are rounded to whole pixels, so a box animated by fractions
    // of a pixel does not render anew each frame.
    std::string key = run.text;
    key += '\x1f';
    key += std::to_string(size) + ',' + std::to_string(static_cast<int>(run.style)) + ',' +
           std::to_string(static_cast<int>(run.lineAlignment)) + ',' +
           std::to_string(std::lround(wrapWidth)) + ',' + std::to_string(std::lround(maxHeight)) + ',' +
           std::to_string(std::lround(run.lineSpacing * 100.0f)) + ',' +
           (run.bestFit ? std::to_string(std::lround(run.minPixelSize)) + "," +
                              std::to_string(std::lround(run.box.width))
                        : std::string("-"));
    auto it = texts_.find(key);
    if (it != texts_.end()) {
        it->second.lastUsed = frame_;
        return &it->second;
    }

    // Breaks the text at one font size and gives back the font, the lines and the line distance
    // together, since all three depend on the size. The font stays owned by fonts_.
    auto layout = [&](int px, TTF_Font*& font, std::vector<std::string>& lines, float& skip) {
        font = FontFor(run.style, px);
        if (!font) return false;
        TTF_Font* f = font;
        auto measure = [f](std::string_view s) {
            int w = 0, h = 0;
            TTF_SizeUTF8(f, std::string(s).c_str(), &w, &h);
            return static_cast<float>(w);
        };
        lines = BreakLines(run.text, wrapWidth, measure);
        skip = static_cast<float>(TTF_FontLineSkip(f)) * run.lineSpacing;
        return true;
    };
    TTF_Font* font = nullptr;
    std::vector<std::string> lines;
    float skip = 0.0f;
    if (!layout(size, font, lines, skip)) return nullptr;
    if (run.bestFit && maxHeight > 0.0f) {
        // The largest size whose lines fit the box (widths too when not wrapping).
        auto fits = [&](int px) {
            TTF_Font* f = nullptr;
            std::vector<std::string> ls;
            float sk = 0.0f;
            if (!layout(px, f, ls, sk)) return false;
            // The last line counts with its full font height, not the line distance: three lines
            // with a distance of 20 and a font height of 18 take 58 pixels. The half pixel allows
            // for rounding.
            float h = sk * static_cast<float>(ls.size() - 1) + static_cast<float>(TTF_FontHeight(f));
            if (h > maxHeight + 0.5f) return false;
            for (const auto& l : ls) {
                int w = 0, hh = 0;
                TTF_SizeUTF8(f, l.c_str(), &w, &hh);
                if (static_cast<float>(w) > run.box.width + 0.5f) return false;
            }
            return true;
        };
        // Binary search between the minimum and the wanted size. From 10 to 20 with 16 the largest
        // that fits, it tries 15, 18, 16 and 17 and ends at 16. The minimum itself is not tested
        // and is used even when it does not fit. A minimum above the wanted size is lowered to it.
        int lo = std::clamp(static_cast<int>(std::lround(run.minPixelSize)), 1, size), hi = size;
        while (lo < hi) {
            // Rounds up on purpose: with lo 16 and hi 17, rounding down would try 16 forever.
            int mid = (lo + hi + 1) / 2;
            if (fits(mid))
                lo = mid;
            else
                hi = mid - 1;
        }
        // Laid out again because the trial sizes kept their own lines; font, lines and skip must
        // all match the chosen size.
        if (!layout(lo, font, lines, skip)) return nullptr;
    }
    int fontHeight = TTF_FontHeight(font);
    if (maxHeight > 0.0f && run.truncate) {
        // Keeps the first line even if it is too tall for the box. With a distance of 20, a font
        // height of 18 and a box of 50, two lines need 38 and fit, but three need 58, so two
        // remain.
        size_t keep = 1;
        while (keep < lines.size() &&
               skip * static_cast<float>(keep) + static_cast<float>(fontHeight) <= maxHeight + 0.5f)
            ++keep;
        lines.resize(std::min(keep, lines.size()));
    }

    std::vector<SDL_Surface*> rendered(lines.size(), nullptr);
    int width = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        // An empty line has no surface but still takes up its row, because the rows below are
        // placed by line index.
        if (lines[i].empty()) continue;
        // Rendered in white so that one cached texture serves every colour, tinted when drawn.
        rendered[i] = TTF_RenderUTF8_Blended(font, lines[i].c_str(), SDL_Color{255, 255, 255, 255});
        if (rendered[i]) width = std::max(width, rendered[i]->w);
    }
    int height = static_cast<int>(std::ceil(skip * static_cast<float>(lines.size() - 1))) + fontHeight;
    TextEntry entry;
    entry.lastUsed = frame_;
    entry.width = width;
    entry.height = height;
    if (width > 0 && height > 0) {
        SDL_Surface* block = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (block) {
            // Starts as transparent white, not transparent black, so that smoothing at glyph edges
            // does not pull in dark fringes.
            SDL_FillRect(block, nullptr, SDL_MapRGBA(block->format, 255, 255, 255, 0));
            for (size_t i = 0; i < lines.size(); ++i) {
                SDL_Surface* s = rendered[i];
                if (!s) continue;
                int x = 0;
                // Aligns lines against the widest one, not the box: in a block 100 wide, a 60-wide
                // line starts at 20 when centred and at 40 when right-aligned.
                if (run.lineAlignment == TextAlignment::Center) x = (width - s->w) / 2;
                if (run.lineAlignment == TextAlignment::Right) x = width - s->w;
                SDL_Rect dst{x, static_cast<int>(std::lround(skip * static_cast<float>(i))), s->w, s->h};
                // Copies the glyph pixels with their alpha as they are instead of blending them
                // into the block.
                SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
                SDL_BlitSurface(s, nullptr, block, &dst);
            }
            entry.texture = SDL_CreateTextureFromSurface(renderer_, block);
            if (entry.texture) {
                SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
                SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeLinear);
            }
            SDL_FreeSurface(block);
        }
    }
    for (SDL_Surface* s : rendered) {
        if (s) SDL_FreeSurface(s);
    }
    ++textRenders_;
    // Stored even without a texture, so that a text with nothing visible is not laid out again
    // every frame.
    return &(texts_[key] = entry);
}

void Painter::DrawText(const DrawCommand& cmd) {
    const TextRun& run = cmd.text;
    if (run.text.empty()) return;
    const TextEntry* e = TextFor(run);
    if (!e || !e->texture) return;
    const Rect& box = run.box;
    auto w = static_cast<float>(e->width), h = static_cast<float>(e->height);
    float x = box.x, y = box.y;
    // Places the whole block in its box, first across and then down. An 80-wide text in a 200-wide
    // box moves 60 to the right when centred; a text wider than the box gets a negative shift and
    // sticks out equally on both sides.
    switch (run.anchor) {
        case TextAnchor::UpperCenter:
        case TextAnchor::MiddleCenter:
        case TextAnchor::LowerCenter:
            x += (box.width - w) * 0.5f;
            break;
        case TextAnchor::UpperRight:
        case TextAnchor::MiddleRight:
        case TextAnchor::LowerRight:
            x += box.width - w;
            break;
        default:
            break;
    }
    switch (run.anchor) {
        case TextAnchor::MiddleLeft:
        case TextAnchor::MiddleCenter:
        case TextAnchor::MiddleRight:
            y += (box.height - h) * 0.5f;
            break;
        case TextAnchor::LowerLeft:
        case TextAnchor::LowerCenter:
        case TextAnchor::LowerRight:
            y += box.height - h;
            break;
        default:
            break;
    }
    // Whole pixels make the texture line up with the screen, which keeps the glyphs sharp.
    x = std::round(x);
    y = std::round(y);
    SDL_Color c{Byte(cmd.color.r), Byte(cmd.color.g), Byte(cmd.color.b), Byte(cmd.color.a)};
    SDL_Vertex v[4] = {
        {{x, y}, c, {0, 0}}, {{x + w, y}, c, {1, 0}}, {{x + w, y + h}, c, {1, 1}}, {{x, y + h}, c, {0, 1}}};
    const int idx[6] = {0, 1, 2, 2, 3, 0};
    SDL_RenderGeometry(renderer_, e->texture, v, 4, idx, 6);
}

// Meant to run once per frame, after Paint. Fonts and circle masks are not dropped here; they stay
// until the painter is destroyed.
void Painter::EndFrame() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        // The cache holds only a weak pointer, so it does not keep an asset alive, and the SDL
        // texture is released here after the asset has gone.
        if (it->second.asset.expired()) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = texts_.begin(); it != texts_.end();) {
        // A text last used in frame 100 is kept through frame 220 and dropped at 221. Its next use
        // simply renders it again.
        if (frame_ - it->second.lastUsed > kTextKeepFrames) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine::backend
