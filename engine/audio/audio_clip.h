// Sound clips: a name and a length, loaded by path below the assets folder.
//
//     auto jump = engine::AudioClip::Load("Audio/Jump");      // Audio/Jump.wav, .ogg or .mp3
//     auto beep = engine::AudioClip::Create("Beep", 0.25f);  // made in code, no file
//
// The length comes from the file itself (WAV and Ogg Vorbis headers are read), else from a
// metadata resource at the same path ("Audio/Jump.json": {"length": 0.8}), else 1 second. A clip
// whose file is missing is logged once per path and still plays (silently) for its length.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/reflect.h"

namespace engine {

class AudioClip {
  public:
    static constexpr float kDefaultLength = 1.0f;

    // A clip made in code (tests, generated sounds); no file behind it.
    static std::shared_ptr<AudioClip> Create(std::string name, float lengthSeconds, int frequency = 44100,
                                             int channels = 1);
    // Cached per path for the engine run. Null only for an unsafe path (logged).
    static std::shared_ptr<AudioClip> Load(std::string_view path);

    const std::string& name() const { return name_; }
    // The resource path it was loaded from ("Audio/Jump"), empty for clips made in code.
    const std::string& path() const { return path_; }
    // The file that was found, empty when none.
    const std::string& file() const { return file_; }
    bool hasFile() const { return !file_.empty(); }
    float length() const { return length_; }
    int frequency() const { return frequency_; }
    int channels() const { return channels_; }
    int samples() const;

    // Reads the length of a WAV or Ogg Vorbis file; false when the header is not understood.
    static bool ReadLength(const std::string& file, float& seconds, int& frequency, int& channels);

  private:
    friend class AudioSystem;
    std::string name_;
    std::string path_;
    std::string file_;
    float length_ = kDefaultLength;
    int frequency_ = 44100;
    int channels_ = 1;
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

// Clips are shared assets: copies of a component share the clip; JSON names it by its path.
template <>
struct FieldTraits<std::shared_ptr<AudioClip>> {
    static constexpr bool kHasRefs = false;
    static void ToJson(const std::shared_ptr<AudioClip>& c, Json& out, const JsonRefContext&);
    static bool FromJson(std::shared_ptr<AudioClip>& c, const Json& in, const JsonRefContext&);
};

}  // namespace engine
