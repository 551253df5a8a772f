#pragma once
#include "engine/core/Component.h"

namespace hl {

// Where the game is heard from: usually on the camera. One at a time; the most recently enabled
// listener wins and a second one is reported in the log.
class AudioListener : public Component {
public:
    AudioListener() = default;
    AudioListener(const AudioListener&) : Component() {}
    AudioListener& operator=(const AudioListener&) = delete;
    ~AudioListener() override;

    void onEnable() override;
    void onDisable() override;

    // The listener in use, or nullptr.
    static AudioListener* current();
};

} // namespace hl
