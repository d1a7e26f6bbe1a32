// Mixers: a tree of output groups with volumes in decibels, and exposed float parameters.
//
//     auto mixer = engine::AudioMixer::GetOrCreate("Main");
//     auto sfx = mixer->AddGroup("Sound");                 // child of "Master"
//     mixer->ExposeVolume("SoundVolume", sfx);
//     mixer->SetFloat("SoundVolume", -80);                 // silent; 0 is full level
//     source->outputAudioMixerGroup = sfx;
//
// Mixers are assets of the engine run, found by name. A volume of -80 dB or less is silent.
// A mixer can also be authored as a JSON text resource and read with Load:
//
//     {"name": "Kit", "groups": [{"name": "Sound", "parent": "Master", "volumeDb": 0}],
//      "exposed": [{"parameter": "SoundVolume", "group": "Sound"}]}
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/reflect.h"

namespace engine {

class AudioMixer;

class AudioMixerGroup : public std::enable_shared_from_this<AudioMixerGroup> {
  public:
    const std::string& name() const { return name_; }
    // Null once the mixer is gone (its engine run ended); the group stays usable.
    AudioMixer* audioMixer() const { return mixer_.lock().get(); }
    AudioMixerGroup* parent() const { return parent_.get(); }
    // "Master/Sound/Jumps".
    std::string Path() const;
    float volumeDb() const { return volumeDb_; }
    void SetVolumeDb(float db);
    // Linear gain of this group and every group above it.
    float EffectiveVolume() const;

  private:
    friend class AudioMixer;
    std::string name_;
    std::weak_ptr<AudioMixer> mixer_;
    // Owned: a group kept by game code (a class static) outlives the mixer with the groups
    // above it.
    std::shared_ptr<AudioMixerGroup> parent_;
    float volumeDb_ = 0.0f;
};

class AudioMixer : public std::enable_shared_from_this<AudioMixer> {
  public:
    static constexpr float kSilentDb = -80.0f;
    static constexpr float kMaxDb = 20.0f;

    // The mixer of that name for this engine run, made (with its "Master" group) when missing.
    static std::shared_ptr<AudioMixer> GetOrCreate(std::string_view name);
    static std::shared_ptr<AudioMixer> Find(std::string_view name);
    // The mixer described by the JSON resource at `path` (see above), built once per engine run;
    // a mixer of that name made earlier is returned as it is. Null (logged) when the resource is
    // missing or malformed.
    static std::shared_ptr<AudioMixer> Load(std::string_view path);

    const std::string& name() const { return name_; }
    const std::shared_ptr<AudioMixerGroup>& master() const { return groups_.front(); }
    // A new group below `parent` (the master when null). Names need not be unique.
    std::shared_ptr<AudioMixerGroup> AddGroup(std::string name, AudioMixerGroup* parent = nullptr);
    // Groups whose path contains the text ("" gives all), in creation order.
    std::vector<std::shared_ptr<AudioMixerGroup>> FindMatchingGroups(std::string_view subPath) const;
    std::shared_ptr<AudioMixerGroup> FindGroup(std::string_view name) const;
    const std::vector<std::shared_ptr<AudioMixerGroup>>& groups() const { return groups_; }

    // An exposed parameter that drives a group's volume in decibels.
    void ExposeVolume(std::string parameter, const std::shared_ptr<AudioMixerGroup>& group);
    // An exposed parameter that is only stored (read back by game code or the backend).
    void ExposeFloat(std::string parameter, float initial = 0.0f);
    bool HasParameter(std::string_view parameter) const;
    // False (and an error logged) when the parameter is not exposed.
    bool SetFloat(std::string_view parameter, float value);
    bool GetFloat(std::string_view parameter, float& value) const;
    // Back to the value it had when exposed.
    bool ClearFloat(std::string_view parameter);

    static float DbToLinear(float db);
    static float LinearToDb(float linear);

  private:
    friend class AudioSystem;
    struct Param {
        std::weak_ptr<AudioMixerGroup> group;  // empty for a plain float
        float value = 0.0f;
        float initial = 0.0f;
    };
    std::string name_;
    std::vector<std::shared_ptr<AudioMixerGroup>> groups_;
    std::map<std::string, Param, std::less<>> params_;
};

using AudioMixerGroupPtr = std::shared_ptr<AudioMixerGroup>;

// Mixers are named by their name in JSON; groups "<mixer>:<group path>".
template <>
struct FieldTraits<std::shared_ptr<AudioMixer>> {
    static constexpr bool kHasRefs = false;
    static void ToJson(const std::shared_ptr<AudioMixer>& m, Json& out, const JsonRefContext&);
    static bool FromJson(std::shared_ptr<AudioMixer>& m, const Json& in, const JsonRefContext&);
};

template <>
struct FieldTraits<std::shared_ptr<AudioMixerGroup>> {
    static constexpr bool kHasRefs = false;
    static void ToJson(const std::shared_ptr<AudioMixerGroup>& g, Json& out, const JsonRefContext&);
    static bool FromJson(std::shared_ptr<AudioMixerGroup>& g, const Json& in, const JsonRefContext&);
};

}  // namespace engine
