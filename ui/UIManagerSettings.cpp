// The settings pop-up and the preference keys it reads and writes.
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "ui/UIManager.h"
#include "ui/UIManagerRide.h"
#include "services/Settings.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>

namespace hl {

namespace {
// Shows the stored preferences in the settings pop-up and writes the player's changes back.
// Settings holds the values and the widgets only mirror them: the toggles change the stored value
// first, then loadSettingVisuals redraws from it. Opening the pop-up first fills in a missing tilt
// sensitivity and rant language, the latter from the region in the system's locale.
void showIf(const Ref<GameObject>& go, bool on) {
    if (go) go->setActive(on);
}
} // namespace

void UIManager::OnClickSettings() {
    if (!Settings::hasTiltSensitivity()) {
        float min = 0, max = 0;
        // Inverts the mapping in OnTiltSensitivityValueChanged so that the bike starts at 100.
        // With a range of 50 to 250 it stores (100 - 50) / 200 = 0.25. Equal limits would divide
        // by zero; without a player nothing is stored here.
        if (ride::tiltRange(findPlayer(), min, max) && max != min)
            Settings::setTiltSensitivity((100 - min) / (max - min));
    }
    if (!Settings::hasRantLanguage()) setRantPreference();
    // Must follow the defaults above, because it reads them.
    loadSettingVisuals();
    if (currentScreen() == GameScreen::Pause) logScreenVisitEvent("Pause -> Settings");
    if (currentScreen() == GameScreen::Garage) logScreenVisitEvent("Menu -> Settings");
    popUpAnimation(int(GameScreen::Settings));
}

void UIManager::loadSettingVisuals() {
    showIf(music, Settings::musicOn());
    showIf(sound, Settings::soundOn());
    if (control) control->text = Settings::control() == ControlMode::Touch ? "TOUCH" : "TILT";
    showIf(playerLeftHanded, Settings::leftHanded());
    if (tiltSensitivitySlider) tiltSensitivitySlider->setValue(Settings::tiltSensitivity(), false);
    if (dropdown) dropdown->setValue(Settings::rantLanguage(), false);
}

void UIManager::OnClickMusic() {
    Settings::toggleMusic();
    if (backgroundMusic) {
        // Reads the value just toggled. Pausing keeps the position in the track, and a source that
        // is already playing is left alone.
        if (!Settings::musicOn())
            backgroundMusic->pause();
        else {
            if (backgroundMusic->isPaused())
                backgroundMusic->unPause();
            else if (!backgroundMusic->isPlaying())
                backgroundMusic->play();
        }
    }
    loadSettingVisuals();
}

void UIManager::OnClickSound() {
    Settings::toggleSound();
    loadSettingVisuals();
}

void UIManager::OnClickControl() {
    Settings::toggleControl();
    loadSettingVisuals();
}

void UIManager::OnClickControl(int controlID) { Settings::setControlValue(controlID); }

void UIManager::OnClickPlayerLeftHanded() {
    Settings::toggleLeftHanded();
    loadSettingVisuals();
}

void UIManager::OnTiltSensitivityValueChanged() {
    if (!tiltSensitivitySlider) return;
    float value = tiltSensitivitySlider->value();
    Settings::setTiltSensitivity(value);
    float min = 0, max = 0;
    // The stored value is the slider's own; the bike gets it mapped, 0 to min and 1 to max.
    if (ride::tiltRange(findPlayer(), min, max))
        ride::setTiltSensitivity(findPlayer(), min + value * (max - min));
}

void UIManager::onDropDownValueChanged() {
    if (dropdown) Settings::setRantLanguage(dropdown->value());
}

void UIManager::setRantPreference() {
    // Stored first as the fallback, which a known region then replaces.
    Settings::setRantLanguage(0);
    int language = rantLanguageForRegion(platformRegion());
    if (language != 0) Settings::setRantLanguage(language);
}

// The result is also the dropdown's value, so its options must keep this order. The match is exact
// and in capitals; an empty or unlisted region gives 0.
int rantLanguageForRegion(std::string_view region) {
    static const std::array<std::string_view, 2> urdu{"PK", "IN"};
    static const std::array<std::string_view, 6> mandarin{"CN", "HK", "MO", "MY", "TW", "SG"};
    static const std::array<std::string_view, 27> arabic{
        "DZ", "BH", "CM", "CF", "TD", "CG", "GQ", "GA", "KM", "DJ", "EG", "IQ", "JO", "KW",
        "LB", "LY", "MR", "MA", "OM", "QA", "SA", "SO", "SD", "SY", "TN", "AE", "YE"};
    auto in = [&](const auto& list) { return std::find(list.begin(), list.end(), region) != list.end(); };
    if (in(urdu)) return 1;
    if (in(mandarin)) return 2;
    if (in(arabic)) return 3;
    if (region == "TH") return 4;
    return 0;
}

// "ur_PK.UTF-8@euro" and "zh-TW" give the region after the separator; "C" and "POSIX" give none.
std::string platformRegion() {
    const char* locale = std::getenv("LC_ALL");
    // An empty LC_ALL counts as unset.
    if (!locale || !*locale) locale = std::getenv("LANG");
    if (!locale) return {};
    std::string_view l(locale);
    // The encoding must go before the separator is sought: "C.UTF-8" would otherwise split at its
    // hyphen and give "8".
    l = l.substr(0, l.find_first_of(".@"));
    size_t sep = l.find_first_of("_-");
    if (sep == std::string_view::npos) return {};
    std::string region(l.substr(sep + 1));
    // Capitals are needed for the exact match in rantLanguageForRegion: "ur_pk" gives "PK".
    for (char& c : region)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return region;
}

} // namespace hl
