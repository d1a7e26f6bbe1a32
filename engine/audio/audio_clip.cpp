/*
 * Works out how long a sound lasts from its container headers, without decoding audio, and
 * converts clips to and from JSON. ReadLength tries the WAV parser and then the Ogg one on a
 * single stream; both read at absolute offsets, so neither depends on where the other stopped.
 * Loading by path is passed to AudioSystem, while Create makes clips without a path. That
 * difference picks the JSON form: a path string, or an object with name and length.
 */
#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

#include "engine/audio/audio_system.h"

namespace engine {

namespace {

// Assembles little-endian bytes by shifting, so the result doesn't depend on the host's byte order
// or on alignment. 44 AC 00 00 in hex gives 44100. The caller must supply four readable bytes.
uint32_t U32(const unsigned char* p) {
    return uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
}
uint16_t U16(const unsigned char* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

bool ReadAt(std::ifstream& in, std::streamoff offset, unsigned char* out, size_t n) {
    // A short read leaves the stream in a failed state in which seekg does nothing. Clearing it
    // lets the Ogg parser work after the WAV parser has hit the end.
    in.clear();
    in.seekg(offset);
    in.read(reinterpret_cast<char*>(out), static_cast<std::streamsize>(n));
    return in.gcount() == static_cast<std::streamsize>(n);
}

// Walks the chunks until "data", which must come after "fmt ". The frequency and channels may
// already be written when it returns false, so use the outputs only on true.
bool WavLength(std::ifstream& in, std::streamoff size, float& seconds, int& frequency, int& channels) {
    unsigned char head[12];
    if (!ReadAt(in, 0, head, 12) || std::memcmp(head, "RIFF", 4) != 0 ||
        std::memcmp(head + 8, "WAVE", 4) != 0)
        return false;
    std::streamoff pos = 12;
    uint32_t byteRate = 0;
    bool haveFormat = false;
    while (pos + 8 <= size) {
        unsigned char chunk[8];
        if (!ReadAt(in, pos, chunk, 8)) return false;
        uint32_t chunkSize = U32(chunk + 4);
        if (std::memcmp(chunk, "fmt ", 4) == 0 && chunkSize >= 16) {
            // Longer format chunks exist, but the fields needed here lie in the first 16 bytes.
            unsigned char fmt[16];
            if (!ReadAt(in, pos + 8, fmt, 16)) return false;
            channels = U16(fmt + 2);
            frequency = static_cast<int>(U32(fmt + 4));
            byteRate = U32(fmt + 8);
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat || byteRate == 0) return false;
            // A truncated file holds less than its header claims.
            auto available = static_cast<uint64_t>(std::max<std::streamoff>(0, size - pos - 8));
            uint64_t bytes = std::min<uint64_t>(chunkSize, available);
            // 176400 bytes at 88200 bytes per second (44100 Hz, 16-bit mono) give 2 s.
            seconds = static_cast<float>(static_cast<double>(bytes) / byteRate);
            return true;
        }
        pos += 8 + chunkSize + (chunkSize & 1u);
    }
    return false;
}

bool OggLength(std::ifstream& in, std::streamoff size, float& seconds, int& frequency, int& channels) {
    unsigned char page[27];
    if (!ReadAt(in, 0, page, 27) || std::memcmp(page, "OggS", 4) != 0) return false;
    int segments = page[26];
    std::vector<unsigned char> ident(16);
    // The first packet follows the 27-byte page header and its segment table, one byte per
    // segment: with one segment it starts at 28.
    if (!ReadAt(in, 27 + segments, ident.data(), ident.size())) return false;
    if (ident[0] != 1 || std::memcmp(ident.data() + 1, "vorbis", 6) != 0) return false;
    channels = ident[11];
    frequency = static_cast<int>(U32(ident.data() + 12));
    // Also catches rates too large for int, which turn negative in the cast, and keeps the
    // division below from dividing by zero.
    if (frequency <= 0) return false;
    // The last page's granule position is the stream's sample count.
    std::streamoff tail = std::min<std::streamoff>(size, 65536);
    // An Ogg page is at most 65307 bytes, so 64 KiB from the end is enough to contain the start of
    // the last page.
    std::vector<unsigned char> buf(static_cast<size_t>(tail));
    if (!ReadAt(in, size - tail, buf.data(), buf.size())) return false;
    if (buf.size() < 14) return false;
    // Scans backwards so the last page is met first. Starting at size - 14 keeps the granule's
    // final byte, i + 13, inside the buffer; the size check above keeps the subtraction from
    // wrapping.
    for (size_t i = buf.size() - 13; i-- > 0;) {
        if (std::memcmp(buf.data() + i, "OggS", 4) != 0) continue;
        uint64_t granule = uint64_t{U32(buf.data() + i + 6)} | (uint64_t{U32(buf.data() + i + 10)} << 32);
        seconds = static_cast<float>(static_cast<double>(granule) / frequency);
        return true;
    }
    return false;
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, float lengthSeconds, int frequency,
                                             int channels) {
    auto clip = std::make_shared<AudioClip>();
    clip->name_ = std::move(name);
    // Negative lengths become 0, and so does NaN, because std::max returns its first argument when
    // the comparison fails.
    clip->length_ = std::max(0.0f, lengthSeconds);
    clip->frequency_ = frequency;
    clip->channels_ = channels;
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view path) {
    return AudioSystem::Get().LoadClip(path);
}

// Counts samples per channel, cut to a whole number: 0.25 s at 44100 Hz is 11025, mono or stereo.
int AudioClip::samples() const {
    return static_cast<int>(static_cast<double>(length_) * frequency_);
}

bool AudioClip::ReadLength(const std::string& file, float& seconds, int& frequency, int& channels) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    in.seekg(0, std::ios::end);
    std::streamoff size = in.tellg();
    // Also covers a failed tellg, which reports -1.
    if (size < 12) return false;
    return WavLength(in, size, seconds, frequency, channels) ||
           OggLength(in, size, seconds, frequency, channels);
}

void FieldTraits<std::shared_ptr<AudioClip>>::ToJson(const std::shared_ptr<AudioClip>& c, Json& out,
                                                     const JsonRefContext&) {
    if (!c)
        out = nullptr;
    else if (!c->path().empty())
        out = c->path();
    else {
        // Frequency and channels are not written, so a clip read back from this form has Create's
        // defaults for them.
        out = Json::object();
        out["name"] = c->name();
        out["length"] = c->length();
    }
}

bool FieldTraits<std::shared_ptr<AudioClip>>::FromJson(std::shared_ptr<AudioClip>& c, const Json& in,
                                                       const JsonRefContext&) {
    if (in.is_null()) {
        c.reset();
        return true;
    }
    if (in.is_string()) {
        c = AudioClip::Load(in.get<std::string>());
        return true;
    }
    if (!in.is_object()) return false;
    // A path wins over name and length in the same object. Without one, missing or mistyped fields
    // fall back to an empty name and the default length.
    if (in.contains("path") && in["path"].is_string()) {
        c = AudioClip::Load(in["path"].get<std::string>());
        return true;
    }
    std::string name = in.contains("name") && in["name"].is_string() ? in["name"].get<std::string>() : "";
    float length = in.contains("length") && in["length"].is_number() ? in["length"].get<float>()
                                                                     : AudioClip::kDefaultLength;
    c = AudioClip::Create(std::move(name), length);
    return true;
}

}  // namespace engine
