#include "engine/web/image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <mutex>
#include <string>

#include "engine/core/log.h"
#include "engine/core/render/texture.h"

namespace engine::web {

namespace {

uint32_t Be32(const uint8_t* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}
int Be16(const uint8_t* p) {
    return (p[0] << 8) | p[1];
}

ImageHeader ReadPng(std::span<const uint8_t> b) {
    // Signature, then the IHDR chunk: length, "IHDR", width, height.
    static const uint8_t kSig[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (b.size() < 24 || std::memcmp(b.data(), kSig, 8) != 0 || std::memcmp(b.data() + 12, "IHDR", 4) != 0)
        return {};
    uint32_t w = Be32(b.data() + 16), h = Be32(b.data() + 20);
    if (w == 0 || h == 0 || w > 0x7fffffff || h > 0x7fffffff) return {};
    return {ImageFormat::Png, static_cast<int>(w), static_cast<int>(h)};
}

ImageHeader ReadJpeg(std::span<const uint8_t> b) {
    if (b.size() < 4 || b[0] != 0xFF || b[1] != 0xD8) return {};
    size_t i = 2;
    while (i + 4 <= b.size()) {
        if (b[i] != 0xFF) return {};
        uint8_t marker = b[i + 1];
        if (marker == 0xFF) {  // fill byte
            ++i;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // no length
            i += 2;
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA) return {};  // end or scan before any frame header
        int length = Be16(b.data() + i + 2);
        if (length < 2) return {};
        bool sof = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (sof) {
            if (i + 9 > b.size() || length < 7) return {};
            int h = Be16(b.data() + i + 5), w = Be16(b.data() + i + 7);
            if (w == 0 || h == 0) return {};
            return {ImageFormat::Jpeg, w, h};
        }
        i += 2 + static_cast<size_t>(length);
    }
    return {};
}

void InitCodecs() {
    static std::once_flag once;
    std::call_once(once, [] { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); });
}

}  // namespace

ImageHeader ReadImageHeader(std::span<const uint8_t> bytes) {
    ImageHeader h = ReadPng(bytes);
    if (h.format != ImageFormat::Unknown) return h;
    return ReadJpeg(bytes);
}

std::optional<DecodedImage> DecodeImage(std::span<const uint8_t> bytes, const ImageLimits& limits) {
    if (bytes.empty()) {
        Log::Error("DecodeImage: no data");
        return std::nullopt;
    }
    if (bytes.size() > limits.maxBytes || bytes.size() > static_cast<size_t>(INT32_MAX)) {
        Log::Error("DecodeImage: " + std::to_string(bytes.size()) + " bytes is over the limit");
        return std::nullopt;
    }
    ImageHeader header = ReadImageHeader(bytes);
    if (header.format == ImageFormat::Unknown) {
        Log::Error("DecodeImage: not a PNG or JPEG image");
        return std::nullopt;
    }
    if (header.width > limits.maxDimension || header.height > limits.maxDimension) {
        Log::Error("DecodeImage: image too large (" + std::to_string(header.width) + "x" +
                   std::to_string(header.height) + ")");
        return std::nullopt;
    }
    InitCodecs();
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) {
        Log::Error(std::string("DecodeImage: ") + SDL_GetError());
        return std::nullopt;
    }
    SDL_Surface* loaded = IMG_LoadTyped_RW(rw, 1, header.format == ImageFormat::Png ? "PNG" : "JPG");
    if (!loaded) {
        Log::Error(std::string("DecodeImage: cannot decode: ") + IMG_GetError());
        return std::nullopt;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        Log::Error(std::string("DecodeImage: cannot convert: ") + SDL_GetError());
        return std::nullopt;
    }
    std::optional<DecodedImage> out;
    if (rgba->w != header.width || rgba->h != header.height) {
        Log::Error("DecodeImage: decoded size differs from the header");
    } else {
        DecodedImage img;
        img.width = rgba->w;
        img.height = rgba->h;
        size_t row = static_cast<size_t>(img.width) * 4;
        img.rgba.resize(row * static_cast<size_t>(img.height));
        if (SDL_MUSTLOCK(rgba)) SDL_LockSurface(rgba);
        const auto* src = static_cast<const uint8_t*>(rgba->pixels);
        for (int y = 0; y < img.height; ++y)
            std::memcpy(img.rgba.data() + row * static_cast<size_t>(y),
                        src + static_cast<size_t>(rgba->pitch) * static_cast<size_t>(y), row);
        if (SDL_MUSTLOCK(rgba)) SDL_UnlockSurface(rgba);
        out = std::move(img);
    }
    SDL_FreeSurface(rgba);
    return out;
}

namespace {
// Texture rows run from the bottom up.
std::vector<uint8_t> BottomUp(const DecodedImage& img) {
    size_t row = static_cast<size_t>(img.width) * 4;
    std::vector<uint8_t> out(img.rgba.size());
    for (int y = 0; y < img.height; ++y)
        std::memcpy(out.data() + row * static_cast<size_t>(img.height - 1 - y),
                    img.rgba.data() + row * static_cast<size_t>(y), row);
    return out;
}
}  // namespace

std::shared_ptr<Texture2D> TextureFromImage(std::span<const uint8_t> bytes, const ImageLimits& limits) {
    auto img = DecodeImage(bytes, limits);
    if (!img) return nullptr;
    return Texture2D::FromRGBA(img->width, img->height, BottomUp(*img));
}

void InstallImageDecoder() {
    Texture2D::SetImageDecoder(
        [](const std::vector<uint8_t>& bytes, int& width, int& height, std::vector<uint8_t>& rgba) {
            auto img = DecodeImage(bytes);
            if (!img) return false;
            width = img->width;
            height = img->height;
            rgba = BottomUp(*img);
            return true;
        });
}

}  // namespace engine::web
