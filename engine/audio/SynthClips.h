#pragma once
#include "engine/audio/AudioClip.h"

#include <string_view>

namespace hl {

// The game's sounds, made in code at start-up from oscillators, noise and envelopes (synthwave:
// saw-and-sub engine, zaps, crunchy hits, chimes, soft ticks). Mono, 44.1 kHz, each peak-normalised
// to its own level so the mix stays balanced and nothing clips. Loops are seamless.
struct SynthClips {
    AudioClipPtr engineHum;   // loop; pitch follows speed
    AudioClipPtr boostWhoosh; // loop; a rising filtered whoosh
    AudioClipPtr shot;
    AudioClipPtr hit;
    AudioClipPtr explosion;
    AudioClipPtr pickupDiamond; // two-note chime, higher than fuel
    AudioClipPtr pickupFuel;
    AudioClipPtr click;
    AudioClipPtr alarm;    // loop; two-tone warning
    AudioClipPtr purchase; // rising arpeggio
    AudioClipPtr music;    // loop; four bars for menus and runs

    static SynthClips build();
    // The clips from the bake cache when it holds the ones these recipes make, else built and
    // stored there for the next start.
    static SynthClips loadOrBuild();
    // Made on first use (loadOrBuild) and kept for the life of the game.
    static const SynthClips& shared();
    // By field name ("engineHum", "shot", ...); nullptr for an unknown name.
    AudioClipPtr find(std::string_view name) const;
};

// The recipes, one clip each.
namespace synth {
AudioClipPtr makeEngineHum();
AudioClipPtr makeBoostWhoosh();
AudioClipPtr makeShot();
AudioClipPtr makeHit();
AudioClipPtr makeExplosion();
AudioClipPtr makePickup(bool diamond);
AudioClipPtr makeClick();
AudioClipPtr makeAlarm();
AudioClipPtr makePurchase();
AudioClipPtr makeMusic();
} // namespace synth

} // namespace hl
