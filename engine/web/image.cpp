/*
 * Turns PNG or JPEG bytes into RGBA pixels or a texture, refusing input over the given limits.
 * DecodeImage parses the header by hand first, so format and size are known before a library sees
 * the data, then hands the bytes to libpng or libjpeg. Both decoders check the size again as the
 * library reports it, and only then allocate pixels. Decoded rows run top down; the two texture
 * entry points flip them through BottomUp.
 */
#include "engine/web/image.h"

// jpeglib.h needs FILE declared first.
#include <cstdio>
// clang-format off
#include <jpeglib.h>
// clang-format on
#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>
#include <string>

#include "engine/core/log.h"
#include "engine/core/render/texture.h"

namespace engine::web {

namespace {

// Both formats store numbers high byte first; the bytes 00 00 01 00 give 256. Widening before the
// shift keeps a top byte of 0x80 or more out of the sign bit of int.
uint32_t Be32(const uint8_t* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}
int Be16(const uint8_t* p) {
    return (p[0] << 8) | p[1];
}

ImageHeader ReadPng(std::span<const uint8_t> b) {
    // Signature, then the IHDR chunk: length, "IHDR", width, height.
    static const uint8_t kSig[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    // 24 bytes cover all that is read here: 8 of signature, 4 of chunk length, "IHDR" at 12, width
    // at 16 and height at 20.
    if (b.size() < 24 || std::memcmp(b.data(), kSig, 8) != 0 || std::memcmp(b.data() + 12, "IHDR", 4) != 0)
        return {};
    uint32_t w = Be32(b.data() + 16), h = Be32(b.data() + 20);
    // PNG limits a side to 2^31 - 1, which also makes the casts to int lossless.
    if (w == 0 || h == 0 || w > 0x7fffffff || h > 0x7fffffff) return {};
    return {ImageFormat::Png, static_cast<int>(w), static_cast<int>(h)};
}

ImageHeader ReadJpeg(std::span<const uint8_t> b) {
    if (b.size() < 4 || b[0] != 0xFF || b[1] != 0xD8) return {};
    size_t i = 2;
    // Walks the marker segments until a frame header gives the size. Each pass needs four bytes,
    // two of marker and two of length, so a cut-off file ends the loop.
    while (i + 4 <= b.size()) {
        if (b[i] != 0xFF) return {};
        uint8_t marker = b[i + 1];
        if (marker == 0xFF) {  // fill byte
            ++i;
            continue;
        }
        // TEM and the restart markers stand alone, so the next marker follows directly.
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // no length
            i += 2;
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA) return {};  // end or scan before any frame header
        int length = Be16(b.data() + i + 2);
        // The length counts its own two bytes, so anything smaller is corrupt.
        if (length < 2) return {};
        // C0 to CF are frame headers except C4 (Huffman tables), C8 (reserved) and CC (arithmetic
        // coding conditioning).
        bool sof = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (sof) {
            // After marker and length come one byte of precision, the height at i + 5 and the
            // width at i + 7, so the last byte read is i + 8.
            if (i + 9 > b.size() || length < 7) return {};
            int h = Be16(b.data() + i + 5), w = Be16(b.data() + i + 7);
            if (w == 0 || h == 0) return {};
            return {ImageFormat::Jpeg, w, h};
        }
        // Skips the two marker bytes plus the segment: with i = 2 and length 16 the next marker is
        // at 20.
        i += 2 + static_cast<size_t>(length);
    }
    return {};
}

bool TooLarge(uint64_t w, uint64_t h, const ImageLimits& limits) {
    // A negative limit counts as 0, which refuses every image with a nonzero side.
    const auto max = static_cast<uint64_t>(std::max(0, limits.maxDimension));
    if (w <= max && h <= max) return false;
    Log::Error("DecodeImage: image too large (" + std::to_string(w) + "x" + std::to_string(h) + ")");
    return true;
}

std::optional<DecodedImage> DecodePng(std::span<const uint8_t> bytes, const ImageLimits& limits) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        Log::Error(std::string("DecodeImage: cannot decode: ") + image.message);
        png_image_free(&image);
        return std::nullopt;
    }
    // The size the decoder itself found, checked before the pixels are allocated.
    if (TooLarge(image.width, image.height, limits)) {
        png_image_free(&image);
        return std::nullopt;
    }
    // Must be set before PNG_IMAGE_SIZE, which derives the buffer size from it: 100 x 50 in RGBA
    // is 20000 bytes.
    image.format = PNG_FORMAT_RGBA;
    DecodedImage out;
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.rgba.resize(PNG_IMAGE_SIZE(image));
    // A row stride of 0 means tightly packed rows, top row first, which is the layout DecodedImage
    // promises.
    const bool ok = png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr) != 0;
    if (!ok) Log::Error(std::string("DecodeImage: cannot decode: ") + image.message);
    png_image_free(&image);
    if (!ok) return std::nullopt;
    return out;
}

// A progressive JPEG may hold any number of scans, each a pass over the whole image.
constexpr int kMaxJpegScans = 64;

// mgr has to stay the first member: libjpeg hands back a pointer to it, which the callbacks cast
// to JpegError.
struct JpegError {
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

// libjpeg requires that its error_exit does not return. The message is formatted before the jump,
// while cinfo is still intact.
[[noreturn]] void JpegFail(j_common_ptr cinfo) {
    auto* e = reinterpret_cast<JpegError*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, e->message);
    std::longjmp(e->jump, 1);
}

void JpegQuiet(j_common_ptr, int) {}

// libjpeg calls this during its passes over the data, so the 65th scan ends the decode with the
// same jump as a library error.
void JpegProgress(j_common_ptr cinfo) {
    auto* d = reinterpret_cast<j_decompress_ptr>(cinfo);
    if (d->input_scan_number > kMaxJpegScans) {
        auto* e = reinterpret_cast<JpegError*>(cinfo->err);
        std::snprintf(e->message, sizeof e->message, "more than %d scans", kMaxJpegScans);
        std::longjmp(e->jump, 1);
    }
}

enum class JpegResult { Ok, TooLarge, Failed };

// C-style on purpose: nothing with a destructor lives in this frame, so the error jump out of the
// library skips no clean-up. `pixels` belongs to the caller.
JpegResult DecodeJpegInto(const uint8_t* data, size_t size, int maxSide, int& width, int& height,
                          std::vector<uint8_t>* pixels, JpegError& err) {
    jpeg_decompress_struct cinfo;
    // Zeroed before setjmp so that jpeg_destroy_decompress is valid even when
    // jpeg_create_decompress itself fails.
    std::memset(&cinfo, 0, sizeof cinfo);
    jpeg_progress_mgr progress;
    std::memset(&progress, 0, sizeof progress);
    cinfo.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = JpegFail;
    err.mgr.emit_message = JpegQuiet;
    err.message[0] = '\0';
    // Errors raised by any library call below land here. err belongs to the caller, so its message
    // outlives this frame.
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&cinfo);
        return JpegResult::Failed;
    }
    jpeg_create_decompress(&cinfo);
    // Attached after jpeg_create_decompress, because that call clears the struct apart from err
    // and client_data.
    progress.progress_monitor = JpegProgress;
    cinfo.progress = &progress;
    jpeg_mem_src(&cinfo, data, static_cast<unsigned long>(size));
    jpeg_read_header(&cinfo, TRUE);
    // The caller gets the size even when it is refused, since DecodeJpeg logs it.
    width = static_cast<int>(std::min<JDIMENSION>(cinfo.image_width, 0x7fffffff));
    height = static_cast<int>(std::min<JDIMENSION>(cinfo.image_height, 0x7fffffff));
    if (width > maxSide || height > maxSide) {
        jpeg_destroy_decompress(&cinfo);
        return JpegResult::TooLarge;
    }
    cinfo.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&cinfo);
    // The buffer below is sized as width * height * 4, so any other output layout would not fit
    // it.
    if (static_cast<int>(cinfo.output_width) != width || static_cast<int>(cinfo.output_height) != height ||
        cinfo.output_components != 4) {
        std::snprintf(err.message, sizeof err.message, "unexpected output layout");
        jpeg_destroy_decompress(&cinfo);
        return JpegResult::Failed;
    }
    const size_t row = static_cast<size_t>(width) * 4;
    pixels->resize(row * static_cast<size_t>(height));
    while (cinfo.output_scanline < cinfo.output_height) {
        // jpeg_read_scanlines advances output_scanline, which both picks the target row and ends
        // the loop.
        JSAMPROW line = pixels->data() + row * cinfo.output_scanline;
        jpeg_read_scanlines(&cinfo, &line, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return JpegResult::Ok;
}

std::optional<DecodedImage> DecodeJpeg(std::span<const uint8_t> bytes, const ImageLimits& limits) {
    DecodedImage out;
    JpegError err;
    switch (DecodeJpegInto(bytes.data(), bytes.size(), std::max(0, limits.maxDimension), out.width,
                           out.height, &out.rgba, err)) {
        case JpegResult::Ok:
            return out;
        case JpegResult::TooLarge:
            // Called for its log line; the refusal was already decided in DecodeJpegInto.
            TooLarge(static_cast<uint64_t>(out.width), static_cast<uint64_t>(out.height), limits);
            return std::nullopt;
        case JpegResult::Failed:
            break;
    }
    Log::Error(std::string("DecodeImage: cannot decode: ") + err.message);
    return std::nullopt;
}

}  // namespace

ImageHeader ReadImageHeader(std::span<const uint8_t> bytes) {
    // A PNG with a broken header also reaches ReadJpeg, which rejects it on the first byte.
    ImageHeader h = ReadPng(bytes);
    if (h.format != ImageFormat::Unknown) return h;
    return ReadJpeg(bytes);
}

std::optional<DecodedImage> DecodeImage(std::span<const uint8_t> bytes, const ImageLimits& limits) {
    if (bytes.empty()) {
        Log::Error("DecodeImage: no data");
        return std::nullopt;
    }
    if (bytes.size() > limits.maxBytes) {
        Log::Error("DecodeImage: " + std::to_string(bytes.size()) + " bytes is over the limit");
        return std::nullopt;
    }
    // The magic bytes pick the one decoder that may see the data; nothing else is tried.
    ImageHeader header = ReadImageHeader(bytes);
    if (header.format == ImageFormat::Unknown) {
        Log::Error("DecodeImage: not a PNG or JPEG image");
        return std::nullopt;
    }
    if (TooLarge(static_cast<uint64_t>(header.width), static_cast<uint64_t>(header.height), limits))
        return std::nullopt;
    return header.format == ImageFormat::Png ? DecodePng(bytes, limits) : DecodeJpeg(bytes, limits);
}

namespace {
// Texture rows run from the bottom up.
std::vector<uint8_t> BottomUp(const DecodedImage& img) {
    // For a 2 x 3 image a row is 8 bytes, and source row 0 lands at offset 16.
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
            // The output arguments stay untouched on failure. This path uses the default
            // ImageLimits.
            if (!img) return false;
            width = img->width;
            height = img->height;
            rgba = BottomUp(*img);
            return true;
        });
}

}  // namespace engine::web
