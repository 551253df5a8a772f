/*
 * Keeps the enabled listeners in a list whose last entry is the current one, so disabling or
 * destroying that one hands over to the listener enabled before it.
 */
#include "engine/audio/AudioListener.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <vector>

namespace hl {

namespace {
// Enabled listeners, last enabled last.
std::vector<AudioListener*>& enabled_listeners() {
    static auto* listeners = new std::vector<AudioListener*>(); // never destroyed, like the sources'
    return *listeners;
}
void forget(AudioListener* l) { std::erase(enabled_listeners(), l); }
} // namespace

AudioListener* AudioListener::current() {
    auto& l = enabled_listeners();
    return l.empty() ? nullptr : l.back();
}

void AudioListener::onEnable() {
    // Removing itself first avoids a duplicate entry and a warning about taking over from itself.
    forget(this);
    if (AudioListener* other = current())
        Log::warning("AudioListener on '%s' takes over from '%s'; keep one listener in the scene",
                     name().c_str(), other->name().c_str());
    enabled_listeners().push_back(this);
}

void AudioListener::onDisable() { forget(this); }

AudioListener::~AudioListener() { forget(this); }

} // namespace hl
