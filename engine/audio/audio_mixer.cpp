/*
 * Keeps volume groups in a tree, in decibels, and lets named parameters drive them. A group's
 * audible level is its own gain times that of every ancestor. Mixers live by name in AudioSystem;
 * Load fills one from JSON only if that name doesn't exist yet, adding groups before the
 * parameters that refer to them. Components refer to mixers and groups by name in JSON, and those
 * names resolve only against mixers that already exist.
 */
#include "engine/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/core/text_resources.h"

namespace engine {

std::string AudioMixerGroup::Path() const {
    // Recurses to the root, giving paths such as "Master/Music/Boss".
    return parent_ ? parent_->Path() + "/" + name_ : name_;
}

void AudioMixerGroup::SetVolumeDb(float db) {
    // Infinity is not clamped to the nearest limit: like NaN, it resets the group to 0 dB, which
    // is unchanged gain.
    volumeDb_ = std::isfinite(db) ? std::clamp(db, AudioMixer::kSilentDb, AudioMixer::kMaxDb) : 0.0f;
}

// Multiplying gains equals adding decibels: -20 dB under a parent at -20 dB gives 0.1 * 0.1 =
// 0.01. A silent ancestor makes the whole branch 0.
float AudioMixerGroup::EffectiveVolume() const {
    float v = AudioMixer::DbToLinear(volumeDb_);
    return parent_ ? v * parent_->EffectiveVolume() : v;
}

std::shared_ptr<AudioMixer> AudioMixer::GetOrCreate(std::string_view name) {
    return AudioSystem::Get().GetOrCreateMixer(name);
}

std::shared_ptr<AudioMixer> AudioMixer::Find(std::string_view name) {
    return AudioSystem::Get().FindMixer(name);
}

namespace {
struct GroupRecord {
    std::string name;
    std::string parent = "Master";
    float volumeDb = 0.0f;
    void Reflect(Reflector& r) {
        r("name", name);
        r("parent", parent);
        r("volumeDb", volumeDb);
    }
};
struct ExposedRecord {
    std::string parameter;
    std::string group;  // empty: a plain float
    float value = 0.0f;
    void Reflect(Reflector& r) {
        r("parameter", parameter);
        r("group", group);
        r("value", value);
    }
};
struct MixerRecord {
    std::string name;
    std::vector<GroupRecord> groups;
    std::vector<ExposedRecord> exposed;
    void Reflect(Reflector& r) {
        r("name", name);
        r("groups", groups);
        r("exposed", exposed);
    }
};
}  // namespace

std::shared_ptr<AudioMixer> AudioMixer::Load(std::string_view path) {
    auto asset = Resources::LoadText(path);
    if (!asset) {
        Log::Error("Audio mixer not found: " + std::string(path));
        return nullptr;
    }
    MixerRecord record;
    std::string error;
    // A record can parse and still lack a name; error may then be empty, hence the optional suffix
    // in the message.
    if (!json::Read(asset->text, record, &error) || record.name.empty()) {
        Log::Error("Audio mixer " + std::string(path) + " is not valid" +
                   (error.empty() ? "" : ": " + error));
        return nullptr;
    }
    // Must come before GetOrCreate, after which the name would exist. A second Load returns the
    // mixer as it stands, so groups aren't added twice and volumes changed at run time survive.
    if (auto existing = Find(record.name)) return existing;
    auto mixer = GetOrCreate(record.name);
    // Groups are added in file order, so a parent must be listed before its children; otherwise
    // the child is logged and placed under the master group.
    for (const GroupRecord& g : record.groups) {
        auto parent = mixer->FindGroup(g.parent);
        if (!parent) {
            Log::Error("Audio mixer " + record.name + ": no group " + g.parent + " above " + g.name);
            parent = mixer->master();
        }
        mixer->AddGroup(g.name, parent.get())->SetVolumeDb(g.volumeDb);
    }
    // Runs after the group volumes are set because ExposeVolume records the current volume as the
    // reset value. The record's own value is used only for plain floats.
    for (const ExposedRecord& e : record.exposed) {
        if (e.group.empty()) {
            mixer->ExposeFloat(e.parameter, e.value);
        } else if (auto group = mixer->FindGroup(e.group)) {
            mixer->ExposeVolume(e.parameter, group);
        } else {
            Log::Error("Audio mixer " + record.name + ": no group " + e.group + " for " + e.parameter);
        }
    }
    return mixer;
}

std::shared_ptr<AudioMixerGroup> AudioMixer::AddGroup(std::string name, AudioMixerGroup* parent) {
    auto g = std::make_shared<AudioMixerGroup>();
    g->name_ = std::move(name);
    // A weak link, since the mixer owns its groups and a strong one would form a cycle. It is
    // empty unless the mixer itself is held by a shared_ptr.
    g->mixer_ = weak_from_this();
    // The first group becomes the root and any parent passed for it is ignored. Later groups
    // without a parent go under that root.
    if (!groups_.empty()) g->parent_ = parent ? parent->shared_from_this() : groups_.front();
    groups_.push_back(g);
    return g;
}

std::vector<std::shared_ptr<AudioMixerGroup>> AudioMixer::FindMatchingGroups(std::string_view subPath) const {
    std::vector<std::shared_ptr<AudioMixerGroup>> out;
    for (const auto& g : groups_) {
        // A substring test on the full path, so "Music" also returns everything below
        // "Master/Music". An empty subPath matches every group.
        if (g->Path().find(subPath) != std::string::npos) out.push_back(g);
    }
    return out;
}

std::shared_ptr<AudioMixerGroup> AudioMixer::FindGroup(std::string_view name) const {
    for (const auto& g : groups_) {
        // The first match in creation order wins. Where two groups share a short name, use the
        // full path to reach the later one.
        if (g->name() == name || g->Path() == name) return g;
    }
    return nullptr;
}

// Exposing a name again replaces its earlier entry. With a null group the parameter acts as a
// plain float starting at 0.
void AudioMixer::ExposeVolume(std::string parameter, const std::shared_ptr<AudioMixerGroup>& group) {
    Param p;
    p.group = group;
    p.value = p.initial = group ? group->volumeDb() : 0.0f;
    params_[std::move(parameter)] = p;
}

void AudioMixer::ExposeFloat(std::string parameter, float initial) {
    Param p;
    p.value = p.initial = initial;
    params_[std::move(parameter)] = p;
}

bool AudioMixer::HasParameter(std::string_view parameter) const {
    return params_.find(parameter) != params_.end();
}

bool AudioMixer::SetFloat(std::string_view parameter, float value) {
    auto it = params_.find(parameter);
    if (it == params_.end()) {
        Log::Error("Exposed name does not exist: " + std::string(parameter));
        return false;
    }
    Param& p = it->second;
    // The lock fails for plain floats and for groups that no longer exist; both just store the
    // value.
    if (auto g = p.group.lock()) {
        g->SetVolumeDb(value);
        // Read back after clamping, so GetFloat reports the volume that took effect rather than
        // the one requested.
        p.value = g->volumeDb();
    } else {
        p.value = value;
    }
    return true;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& value) const {
    auto it = params_.find(parameter);
    if (it == params_.end()) return false;
    value = it->second.value;
    return true;
}

// Restores the value recorded at exposure and goes through SetFloat so that a linked group moves
// too. The parameter stays exposed.
bool AudioMixer::ClearFloat(std::string_view parameter) {
    auto it = params_.find(parameter);
    if (it == params_.end()) return false;
    return SetFloat(parameter, it->second.initial);
}

float AudioMixer::DbToLinear(float db) {
    // The negated test also sends NaN to 0. At the floor the result is true silence, not a tiny
    // gain; above it, 0 dB gives 1 and -20 dB gives 0.1.
    if (!(db > kSilentDb)) return 0.0f;
    return std::pow(10.0f, db / 20.0f);
}

float AudioMixer::LinearToDb(float linear) {
    // Zero, negative and NaN inputs stop here, before the logarithm. An input of 0.5 gives about
    // -6 dB.
    if (!(linear > 0.0001f)) return kSilentDb;
    return std::max(kSilentDb, 20.0f * std::log10(linear));
}

void FieldTraits<std::shared_ptr<AudioMixer>>::ToJson(const std::shared_ptr<AudioMixer>& m, Json& out,
                                                      const JsonRefContext&) {
    if (m)
        out = m->name();
    else
        out = nullptr;
}

bool FieldTraits<std::shared_ptr<AudioMixer>>::FromJson(std::shared_ptr<AudioMixer>& m, const Json& in,
                                                        const JsonRefContext&) {
    if (in.is_null()) {
        m.reset();
        return true;
    }
    if (!in.is_string()) return false;
    // Only looks the name up, so the mixer must be loaded before JSON that refers to it. A miss is
    // logged and leaves m null, yet counts as read.
    m = AudioMixer::Find(in.get<std::string>());
    if (!m) Log::Warning("No audio mixer " + in.get<std::string>());
    return true;
}

void FieldTraits<std::shared_ptr<AudioMixerGroup>>::ToJson(const std::shared_ptr<AudioMixerGroup>& g,
                                                           Json& out, const JsonRefContext&) {
    const auto* mixer = g ? g->audioMixer() : nullptr;
    // The reference needs the mixer's name, so a group without a mixer is written as null.
    if (!mixer)
        out = nullptr;
    else
        out = mixer->name() + ":" + g->Path();
}

bool FieldTraits<std::shared_ptr<AudioMixerGroup>>::FromJson(std::shared_ptr<AudioMixerGroup>& g,
                                                             const Json& in, const JsonRefContext&) {
    if (in.is_null()) {
        g.reset();
        return true;
    }
    if (!in.is_string()) return false;
    auto text = in.get<std::string>();
    // Splits at the first colon: "Main:Master/Music" gives mixer "Main" and group path
    // "Master/Music". A mixer name must therefore contain no colon, though a group name may.
    auto colon = text.find(':');
    if (colon == std::string::npos) return false;
    auto mixer = AudioMixer::Find(std::string_view(text).substr(0, colon));
    g = mixer ? mixer->FindGroup(std::string_view(text).substr(colon + 1)) : nullptr;
    if (!g) Log::Warning("No audio mixer group " + text);
    return true;
}

}  // namespace engine
