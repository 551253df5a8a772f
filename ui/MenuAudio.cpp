/*
 * Plays the menu's sounds as the settings allow and drives the alpha of a black image from the
 * music's spectrum. Clicks share one source, so each new sound replaces its clip.
 */
#include "ui/MenuAudio.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/MathUtil.h"
#include "engine/ui/Image.h"
#include "services/Settings.h"

#include <algorithm>

namespace hl {

void MenuAudio::playMenuAudio(AudioClipType audioClipType) {
    if (!Settings::soundOn() || !mainMenuAS) return;
    size_t i = size_t(audioClipType);
    if (i >= audioClips.size() || !audioClips[i]) return;
    mainMenuAS->setClip(audioClips[i]);
    mainMenuAS->play();
}

void MenuAudio::startMusic() {
    if (Settings::musicOn() && backgroundMusic) backgroundMusic->play();
}

void MenuAudio::followMusicSetting() {
    if (!backgroundMusic) return;
    // Paused is tested before not playing, so a paused track goes on through unPause and only a
    // stopped one is started with play.
    if (!Settings::musicOn())
        backgroundMusic->pause();
    else if (backgroundMusic->isPaused())
        backgroundMusic->unPause();
    else if (!backgroundMusic->isPlaying())
        backgroundMusic->play();
}

void MenuAudio::update() {
    if (BassDrop && BassDrop->gameObject().activeInHierarchy()) bassDrop();
}

void MenuAudio::bassDrop() {
    if (!BassDrop) return;
    AudioSystem* audio = AudioSystem::current();
    if (!audio) return;
    static float spectrum[AudioSystem::kSpectrumBins];
    audio->getSpectrumData(spectrum);
    float peak = 0;
    for (int i = 1; i <= 254; ++i)
        peak = std::max(peak, spectrum[i]);
    float target = peak > 0.0125f ? 0.5f : 0.0f;
    glm::vec4 c = BassDrop->color;
    // Each frame covers 15 * deltaTime of the remaining way: at 0.02 s that is 30%, so alpha goes
    // from 0 to 0.15 towards 0.5.
    BassDrop->color = {0, 0, 0, lerp(c.a, target, 15 * Time::deltaTime())};
}

} // namespace hl
