/*
 * Turns each PlayKey call into one sound name handed to the sound manager. In chord mode the
 * manager's music source supplies the position that picks a chord, and noteCounter steps through
 * its notes; otherwise arpegCounter steps through the flat list.
 */
#include "main_game/sound/arpeggio_player.h"

#include <algorithm>
#include <cmath>

#include "main_game/sound/glimva_sound_manager.h"

namespace Lumora::Data {

void ArpeggioPlayer::Reflect(engine::Reflector& r) {
    Component::Reflect(r);
    r("useChords", useChords);
    r("chords", chords);
    r("notes", notes);
}

int ArpeggioPlayer::ChordIndexAt(float musicPosition, float trackLength) const {
    int count = static_cast<int>(chords.size());
    if (count == 0 || trackLength <= 0) return 0;
    float span = trackLength / static_cast<float>(count);
    // Four chords over a 60-second track give spans of 15, so position 31 yields floor(2.07) = 2.
    // A position equal to the length yields 4, which the clamp brings back to 3.
    int index = static_cast<int>(std::floor(musicPosition / span));
    return std::clamp(index, 0, count - 1);
}

void ArpeggioPlayer::PlayKey() {
    if (useChords) {
        if (chords.empty()) return;
        float position = 0, length = 0;
        if (auto* sound = Sound::GlimvaSoundManager::Instance(); sound && sound->musicSource) {
            engine::AudioSource* music = sound->musicSource.Get();
            position = music->time();
            length = music->clip ? music->clip->length() : 0.0f;
        }
        chordIndex = ChordIndexAt(position, length);
        const Chord& chord = chords[static_cast<size_t>(chordIndex)];
        if (chord.notes.empty()) return;
        // The counter carries over when the chord changes, so it is checked before use: 3 is valid
        // in a four-note chord but wraps to 0 in a three-note one.
        if (noteCounter >= static_cast<int>(chord.notes.size())) noteCounter = 0;
        Sound::GlimvaSoundManager::PlaySound(chord.notes[static_cast<size_t>(noteCounter)]);
        ++noteCounter;
    } else {
        if (notes.empty()) return;
        if (arpegCounter >= static_cast<int>(notes.size())) arpegCounter = 0;
        Sound::GlimvaSoundManager::PlaySound(notes[static_cast<size_t>(arpegCounter)]);
        ++arpegCounter;
    }
}

}  // namespace Lumora::Data
