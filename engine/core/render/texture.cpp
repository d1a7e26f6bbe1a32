/*
 * Stores a texture as one buffer of four bytes per pixel and fills it from code, raw bytes or
 * image data. LoadResource finds a file and hands its bytes to LoadImage, which reads the header
 * and then either decodes through one decoder shared by all textures or keeps the encoded bytes
 * with no pixels. SetPixel and SetPixels32 leave the version alone, so Apply has to follow them
 * before a watcher of the version can notice the edit; Reinitialize and LoadImage raise it
 * themselves.
 */
#include "engine/core/render/texture.h"

#include <algorithm>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/text_resources.h"

namespace engine {

namespace {
// A function-local static is built on first use, so a decoder can be installed even during another
// file's static initialisation.
Texture2D::ImageDecoder& Decoder() {
    static Texture2D::ImageDecoder d;
    return d;
}

// The upper limit also bounds the buffer: 16384 x 16384 x 4 bytes is 1 GiB, which still fits a
// 32-bit size_t.
bool SizeOk(int w, int h) {
    return w > 0 && h > 0 && w <= Texture2D::kMaxSize && h <= Texture2D::kMaxSize;
}

// Most significant byte first, so bytes 0, 0, 1, 0 give 256. The caller must have checked that at
// + 3 is inside the buffer.
uint32_t Be32(const std::vector<uint8_t>& b, size_t at) {
    return (uint32_t{b[at]} << 24) | (uint32_t{b[at + 1]} << 16) | (uint32_t{b[at + 2]} << 8) |
           uint32_t{b[at + 3]};
}
uint32_t Be16(const std::vector<uint8_t>& b, size_t at) {
    return (uint32_t{b[at]} << 8) | uint32_t{b[at + 1]};
}
}  // namespace

Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipChain)
    : format_(format), mipChain_(mipChain) {
    // A bad size leaves an empty 0 x 0 texture, on which the pixel getters return clear.
    if (!SizeOk(width, height)) {
        Log::Error("Texture size out of range: " + std::to_string(width) + "x" + std::to_string(height));
        width = height = 0;
    }
    width_ = width;
    height_ = height;
    pixels_.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
}

std::shared_ptr<Texture2D> Texture2D::Create(int width, int height, TextureFormat format, bool mipChain) {
    return std::make_shared<Texture2D>(width, height, format, mipChain);
}

std::shared_ptr<Texture2D> Texture2D::FromRGBA(int width, int height, std::vector<uint8_t> rgba) {
    if (!SizeOk(width, height)) {
        Log::Error("Texture size out of range: " + std::to_string(width) + "x" + std::to_string(height));
        return nullptr;
    }
    size_t expected = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
    if (rgba.size() != expected) {
        Log::Error("Texture pixel data has " + std::to_string(rgba.size()) + " bytes, expected " +
                   std::to_string(expected));
        return nullptr;
    }
    // Starting from the default constructor avoids allocating a zeroed buffer that the move would
    // replace at once.
    auto t = std::make_shared<Texture2D>();
    t->width_ = width;
    t->height_ = height;
    t->format_ = TextureFormat::RGBA32;
    t->pixels_ = std::move(rgba);
    return t;
}

const std::shared_ptr<Texture2D>& Texture2D::whiteTexture() {
    // Built on the first call and then shared, so changing its pixels changes them for every user.
    static const std::shared_ptr<Texture2D> t = [] {
        auto w = FromRGBA(4, 4, std::vector<uint8_t>(64, 255));
        w->name = "White";
        return w;
    }();
    return t;
}

const std::shared_ptr<Texture2D>& Texture2D::blackTexture() {
    static const std::shared_ptr<Texture2D> t = [] {
        std::vector<uint8_t> px(64, 0);
        // Index 3 is the first alpha byte; setting every fourth byte from there makes the black
        // opaque.
        for (size_t i = 3; i < px.size(); i += 4) px[i] = 255;
        auto b = FromRGBA(4, 4, std::move(px));
        b->name = "Black";
        return b;
    }();
    return t;
}

int Texture2D::mipLevels() const {
    int n = 1;
    // One level, plus one for each halving of the longer side: 256 x 64 gives 9 and 5 x 5 gives 3.
    for (int s = std::max(width_, height_); s > 1; s /= 2) ++n;
    return n;
}

Color32 Texture2D::GetPixel32(int x, int y) const {
    // The empty test matters after a LoadImage without a decoder, when the size is set but there
    // are no pixels.
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || pixels_.empty()) return Color32(0, 0, 0, 0);
    // In a texture 4 wide, pixel (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
    size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4;
    return Color32(pixels_[i], pixels_[i + 1], pixels_[i + 2], pixels_[i + 3]);
}

Color Texture2D::GetPixel(int x, int y) const {
    return GetPixel32(x, y);
}

void Texture2D::SetPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || pixels_.empty()) return;
    Color32 p(c);
    size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4;
    pixels_[i] = p.r;
    pixels_[i + 1] = p.g;
    pixels_[i + 2] = p.b;
    pixels_[i + 3] = p.a;
}

std::vector<Color32> Texture2D::GetPixels32() const {
    std::vector<Color32> out;
    out.reserve(pixels_.size() / 4);
    for (size_t i = 0; i + 3 < pixels_.size(); i += 4)
        out.emplace_back(pixels_[i], pixels_[i + 1], pixels_[i + 2], pixels_[i + 3]);
    return out;
}

bool Texture2D::SetPixels32(const std::vector<Color32>& px) {
    if (px.size() != static_cast<size_t>(width_) * static_cast<size_t>(height_)) {
        Log::Error("SetPixels32 needs " + std::to_string(width_ * height_) + " pixels, got " +
                   std::to_string(px.size()));
        return false;
    }
    // A texture that was never decoded has a size but no buffer, so this may be where its pixels
    // are first allocated.
    pixels_.resize(px.size() * 4);
    for (size_t i = 0; i < px.size(); ++i) {
        pixels_[i * 4] = px[i].r;
        pixels_[i * 4 + 1] = px[i].g;
        pixels_[i * 4 + 2] = px[i].b;
        pixels_[i * 4 + 3] = px[i].a;
    }
    decoded_ = true;
    return true;
}

// Both arguments are ignored; only the counter moves.
void Texture2D::Apply(bool, bool) {
    ++version_;
}

bool Texture2D::Reinitialize(int width, int height) {
    if (!SizeOk(width, height)) return false;
    width_ = width;
    height_ = height;
    pixels_.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
    encoded_.clear();
    decoded_ = true;
    ++version_;
    return true;
}

bool Texture2D::ReadImageSize(const std::vector<uint8_t>& b, int& width, int& height) {
    static const uint8_t kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // 24 bytes reach the end of the height: 8 of signature, 4 of chunk length, 4 of chunk type,
    // then the width at 16 and the height at 20.
    if (b.size() >= 24 && std::equal(kPng, kPng + 8, b.begin())) {
        if (!(b[12] == 'I' && b[13] == 'H' && b[14] == 'D' && b[15] == 'R')) return false;
        uint32_t w = Be32(b, 16), h = Be32(b, 20);
        // Compared while still unsigned, so a value beyond the int range cannot turn negative in
        // the cast and pass.
        if (w == 0 || h == 0 || w > static_cast<uint32_t>(kMaxSize) || h > static_cast<uint32_t>(kMaxSize))
            return false;
        width = static_cast<int>(w);
        height = static_cast<int>(h);
        return true;
    }
    if (b.size() >= 4 && b[0] == 0xFF && b[1] == 0xD8) {
        size_t i = 2;
        while (i + 4 <= b.size()) {
            if (b[i] != 0xFF) return false;
            uint8_t marker = b[i + 1];
            if (marker == 0xFF) {  // fill byte
                ++i;
                continue;
            }
            // These markers stand alone and have no length field to skip by.
            if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
                i += 2;
                continue;
            }
            if (marker == 0xD9 || marker == 0xDA) return false;  // no frame header before the data
            uint32_t len = Be16(b, i + 2);
            // The length counts its own two bytes, so less than 2 is malformed. The second test
            // keeps the frame header reads below inside the buffer.
            if (len < 2 || i + 2 + len > b.size()) return false;
            // 0xC4, 0xC8 and 0xCC lie within the range but do not start a frame.
            bool sof = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
            if (sof) {
                // Seven bytes cover the length, the precision, the height and the width, in that
                // order.
                if (len < 7) return false;
                uint32_t h = Be16(b, i + 5), w = Be16(b, i + 7);
                if (w == 0 || h == 0) return false;
                width = static_cast<int>(w);
                height = static_cast<int>(h);
                return true;
            }
            i += 2 + len;
        }
    }
    return false;
}

void Texture2D::SetImageDecoder(ImageDecoder decoder) {
    Decoder() = std::move(decoder);
}
bool Texture2D::hasImageDecoder() {
    return static_cast<bool>(Decoder());
}

std::shared_ptr<Texture2D> Texture2D::LoadResource(std::string_view path) {
    if (!Resources::IsSafePath(path)) {
        Log::Error("Bad resource path: " + std::string(path));
        return nullptr;
    }
    // Only an unreadable file moves the search on to .jpg; a readable .png that fails to load ends
    // it.
    for (const char* ext : {".png", ".jpg"}) {
        const std::string file = Resources::AssetsRoot() + "/" + std::string(path) + ext;
        std::string text;
        if (!files::ReadAllText(file, text)) continue;
        auto texture = std::make_shared<Texture2D>();
        if (texture->LoadImage(std::vector<uint8_t>(text.begin(), text.end()))) return texture;
        Log::Error("Not a picture: " + file);
        return nullptr;
    }
    return nullptr;
}

bool Texture2D::LoadImage(const std::vector<uint8_t>& bytes) {
    int w = 0, h = 0;
    if (!ReadImageSize(bytes, w, h)) {
        Log::Error("LoadImage: the data is not a PNG or JPEG image");
        return false;
    }
    if (Decoder()) {
        int dw = 0, dh = 0;
        std::vector<uint8_t> rgba;
        bool ok = false;
        try {
            ok = Decoder()(bytes, dw, dh, rgba);
        } catch (const std::exception& e) {
            Log::Error(std::string("LoadImage: the decoder failed: ") + e.what());
            ok = false;
        }
        // The decoder fills locals that are checked here before any member changes, so a failure
        // leaves the texture as it was. Its own size counts, not the one from the header.
        if (!ok || !SizeOk(dw, dh) || rgba.size() != static_cast<size_t>(dw) * static_cast<size_t>(dh) * 4) {
            Log::Error("LoadImage: the image could not be decoded");
            return false;
        }
        width_ = dw;
        height_ = dh;
        pixels_ = std::move(rgba);
        encoded_.clear();
        decoded_ = true;
    } else {
        width_ = w;
        height_ = h;
        // Old pixels must go, because they would be indexed with the new width.
        pixels_.clear();
        encoded_ = bytes;
        decoded_ = false;
    }
    ++version_;
    return true;
}

}  // namespace engine
