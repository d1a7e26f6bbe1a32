// Textures: size, filtering and pixels. Pixels are kept as 8-bit RGBA rows from the bottom row up,
// whatever the declared format. Headless they are data only; the window backend uploads them.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/render/render_asset.h"

namespace engine {

enum class TextureFormat { Alpha8, RGB24, RGBA32, ARGB32 };
enum class FilterMode { Point, Bilinear, Trilinear };
enum class TextureWrapMode { Repeat, Clamp, Mirror, MirrorOnce };

class Texture : public RenderAsset {
  public:
    int width() const { return width_; }
    int height() const { return height_; }
    FilterMode filterMode = FilterMode::Bilinear;
    TextureWrapMode wrapMode = TextureWrapMode::Repeat;
    int anisoLevel = 1;
    virtual int mipmapCount() const { return 1; }

  protected:
    int width_ = 0;
    int height_ = 0;
};

class Texture2D : public Texture {
  public:
    // Largest side accepted from image data or code.
    static constexpr int kMaxSize = 16384;

    Texture2D() = default;
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32, bool mipChain = false);

    // A texture of width x height from RGBA bytes (bottom row first). Null, with a logged error,
    // when the sizes are out of range or the byte count is not width * height * 4.
    static std::shared_ptr<Texture2D> FromRGBA(int width, int height, std::vector<uint8_t> rgba);
    static std::shared_ptr<Texture2D> Create(int width, int height,
                                             TextureFormat format = TextureFormat::RGBA32,
                                             bool mipChain = false);
    static const std::shared_ptr<Texture2D>& whiteTexture();
    static const std::shared_ptr<Texture2D>& blackTexture();

    TextureFormat format() const { return format_; }
    int mipmapCount() const override { return mipChain_ ? mipLevels() : 1; }

    // Outside the texture: clear (0,0,0,0).
    Color GetPixel(int x, int y) const;
    Color32 GetPixel32(int x, int y) const;
    void SetPixel(int x, int y, Color c);
    std::vector<Color32> GetPixels32() const;
    // Needs exactly width * height entries.
    bool SetPixels32(const std::vector<Color32>& pixels);
    const std::vector<uint8_t>& rawData() const { return pixels_; }
    // Counts uploads; the backend re-reads the pixels when it grows.
    void Apply(bool updateMipmaps = true, bool makeNoLongerReadable = false);
    uint64_t version() const { return version_; }
    // Resizes and clears the pixels.
    bool Reinitialize(int width, int height);

    // PNG or JPEG bytes. With a decoder installed (the window backend or the web module does)
    // the pixels are decoded; without one the size is read from the image header and the encoded
    // bytes are kept. False, with the texture unchanged, for data that is not such an image.
    bool LoadImage(const std::vector<uint8_t>& bytes);
    // The picture resource at `path` below the assets folder, without its extension: a .png, else
    // a .jpg file. Null when there is none (not logged), or when the path is unsafe or the file
    // is no such image (logged).
    static std::shared_ptr<Texture2D> LoadResource(std::string_view path);
    bool isDecoded() const { return decoded_; }
    const std::vector<uint8_t>& encodedBytes() const { return encoded_; }

    // Decodes image bytes into RGBA rows (bottom row first); false when it cannot.
    using ImageDecoder = std::function<bool(const std::vector<uint8_t>& bytes, int& width, int& height,
                                            std::vector<uint8_t>& rgba)>;
    static void SetImageDecoder(ImageDecoder decoder);
    static bool hasImageDecoder();
    // Width and height from a PNG or JPEG header; false for anything else.
    static bool ReadImageSize(const std::vector<uint8_t>& bytes, int& width, int& height);

  private:
    int mipLevels() const;
    TextureFormat format_ = TextureFormat::RGBA32;
    bool mipChain_ = false;
    bool decoded_ = true;
    std::vector<uint8_t> pixels_;
    std::vector<uint8_t> encoded_;
    uint64_t version_ = 0;
};

}  // namespace engine
