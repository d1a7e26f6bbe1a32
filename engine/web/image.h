// Image bytes (PNG, JPEG) to pixels, for icons fetched over HTTP.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace engine {
class Texture2D;
}

namespace engine::web {

// Straight RGBA, 8 bits per channel, rows from the top of the image down.
struct DecodedImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};

struct ImageLimits {
    size_t maxBytes = 16 * 1024 * 1024;
    // Either side; checked from the file header before anything is decoded.
    int maxDimension = 4096;
};

enum class ImageFormat { Unknown, Png, Jpeg };

// The format and size a PNG or JPEG header declares; Unknown when the bytes are neither or the
// header is cut short.
struct ImageHeader {
    ImageFormat format = ImageFormat::Unknown;
    int width = 0;
    int height = 0;
};
ImageHeader ReadImageHeader(std::span<const uint8_t> bytes);

// Nothing (with a logged error) for empty, oversized, unknown or corrupt data. Works without a
// window or video subsystem.
std::optional<DecodedImage> DecodeImage(std::span<const uint8_t> bytes, const ImageLimits& limits = {});

// A texture of the image (Texture2D keeps rows from the bottom up); nullptr, logged, as above.
std::shared_ptr<Texture2D> TextureFromImage(std::span<const uint8_t> bytes, const ImageLimits& limits = {});

// Makes Texture2D::LoadImage decode through DecodeImage. Done when the web module starts (the
// first request); the app may call it earlier.
void InstallImageDecoder();

}  // namespace engine::web
