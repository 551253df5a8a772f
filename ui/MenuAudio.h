#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <memory>
#include <vector>

namespace hl {

class AudioClip;
class AudioSource;
namespace ui {
class Image;
}

enum class AudioClipType { button = 0, upgrade = 1 };

// The menus' sound: the background music, the click and upgrade sounds, and the black flash that
// follows the bass of the music. The settings say whether each plays.
class MenuAudio : public Component {
public:
    Ref<AudioSource> backgroundMusic, mainMenuAS, heatAS;
    std::vector<std::shared_ptr<const AudioClip>> audioClips; // by AudioClipType
    Ref<ui::Image> BassDrop;

    void playMenuAudio(AudioClipType audioClipType);
    // At start-up: the music plays unless it is switched off.
    void startMusic();
    // After the music setting changed: pause, resume or start the music to match it.
    void followMusicSetting();
    // The flash follows the music while it is on screen.
    void update() override;
    void bassDrop();
};

} // namespace hl
