// Draws a frame's commands (draw_list.h) with an SDL renderer: triangles through
// SDL_RenderGeometry, textures uploaded once per texture version, texts through SDL2_ttf with
// DejaVu Sans, cached per string, size and layout until they go unused for a while.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/backend/draw_list.h"

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;  // NOLINT: SDL_ttf's own declaration

namespace engine::backend {

class Painter {
  public:
    // The fonts Painter opens; bold and oblique faces sit beside it.
    static constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    explicit Painter(SDL_Renderer* renderer);
    ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    void Paint(const std::vector<DrawCommand>& commands);
    // Frees textures whose asset is gone and texts unused for a while.
    void EndFrame();

    size_t cachedTextCount() const { return texts_.size(); }
    size_t cachedTextureCount() const { return textures_.size(); }
    // Text blocks rasterised since the painter was made (a steady screen stops adding to it).
    uint64_t textRenders() const { return textRenders_; }

  private:
    struct TextureEntry {
        std::weak_ptr<Texture> asset;
        SDL_Texture* texture = nullptr;
        uint64_t version = 0;
        int width = 0, height = 0;
        bool failed = false;
    };
    struct TextEntry {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        int64_t lastUsed = 0;
    };

    SDL_Texture* TextureFor(const std::shared_ptr<Texture>& t);
    // Round masks come in power-of-two sizes, the one nearest the drawn size being used, so the
    // soft edge stays about a pixel wide with any renderer's sampling.
    static constexpr int kMinMask = 16;
    static constexpr int kMaxMask = 512;
    static int MaskSize(const DrawCommand& cmd);
    SDL_Texture* CircleMask(int size);
    TTF_Font* FontFor(FontStyle style, int pixelSize);
    const TextEntry* TextFor(const TextRun& run);
    void DrawText(const DrawCommand& cmd);
    void DrawGeometry(const DrawCommand& cmd);
    void SetClip(const DrawCommand& cmd);

    SDL_Renderer* renderer_;
    std::unordered_map<const Texture*, TextureEntry> textures_;
    std::unordered_map<std::string, TextEntry> texts_;
    std::unordered_map<int, TTF_Font*> fonts_;
    std::unordered_map<int, SDL_Texture*> circles_;
    int64_t frame_ = 0;
    uint64_t textRenders_ = 0;
    bool fontFailed_ = false;
    bool ttfReady_ = false;
    bool clipOn_ = false;
    int clip_[4] = {0, 0, 0, 0};
};

}  // namespace engine::backend
