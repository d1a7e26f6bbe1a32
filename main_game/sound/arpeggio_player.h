// Every block that lights plays the next note of an arpeggio. In chord mode the music track is cut
// into equal spans, one per chord, and the note comes from the chord the music is in, so the
// lights sound in harmony with the music.
#pragma once

#include <string>
#include <vector>

#include "engine/core/core.h"
#include "main_game/flow/singletons.h"

namespace Lumora::Data {

class ArpeggioPlayer : public Singletons::SingletonLoad<ArpeggioPlayer> {
    ENGINE_COMPONENT(ArpeggioPlayer, "Lumora.Data.ArpeggioPlayer")

  public:
    struct Chord {
        std::string name;
        std::vector<std::string> notes;  // sound names
        void Reflect(engine::Reflector& r) {
            r("name", name);
            r("notes", notes);
        }
    };

    bool useChords = true;
    std::vector<Chord> chords;
    std::vector<std::string> notes;
    int chordIndex = 0;
    int noteCounter = 0;
    int arpegCounter = 0;

    void Reflect(engine::Reflector& r) override;

    // Plays the next note. The counters advance also while sound is off.
    void PlayKey();

    // The chord for a music position: floor(position / (length / chords)), kept inside the list.
    // Chord 0 while no music clip was ever set.
    int ChordIndexAt(float musicPosition, float trackLength) const;
};

}  // namespace Lumora::Data
