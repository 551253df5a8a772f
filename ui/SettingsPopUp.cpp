/*
 * Opens the settings pop-up and keeps its widgets in step with the stored `Settings`. The toggle
 * handlers change the store first and then redraw everything from it through `loadSettingVisuals`,
 * so the check marks hold no state of their own. The slider and the dropdown go the other way,
 * their handlers writing the widget's value to the store. Opening first fills in a tilt
 * sensitivity and a rant language that were never stored, the language being derived from the
 * platform's locale.
 */
#include "ui/SettingsPopUp.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "ride/Player.h"
#include "services/Settings.h"
#include "services/CustomAnalytics.h"
#include "ui/MenuAudio.h"
#include "ui/RunBike.h"
#include "ui/ScreenSwitch.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>

namespace hl {

namespace {
void showIf(const Ref<GameObject>& go, bool on) {
    if (go) go->setActive(on);
}
} // namespace

void SettingsPopUp::awake() {
    // Reports only; `OnClickSettings` then returns at once and the pop-up does not open.
    if (!screens) Log::error("SettingsPopUp: no screen manager handed to it");
}

void SettingsPopUp::OnClickSettings() {
    ScreenSwitch* ui = screens.get();
    if (!ui) return;
    Player* bike = findRunBike(*this, player);
    // A slider never moved starts where the bike's tilt is 100.
    if (!Settings::hasTiltSensitivity() && bike) {
        // Solves min + s * (max - min) = 100 for the slider position s: a range of 50 to 150 gives
        // (100 - 50) / (150 - 50) = 0.5. Equal bounds would divide by zero, so nothing is stored
        // then.
        float min = bike->tuning.tiltSensitivityMIN, max = bike->tuning.tiltSensitivityMAX;
        if (max != min) Settings::setTiltSensitivity((100 - min) / (max - min));
    }
    // Only while no language is stored, so a choice made in the dropdown is not overwritten by the
    // region.
    if (!Settings::hasRantLanguage()) setRantPreference();
    loadSettingVisuals();
    // The pop-up does not become the current screen, so this still names the screen beneath it.
    // Opened from other screens, no event is sent.
    if (ui->currentScreen() == GameScreen::Pause) CustomAnalytics::screenVisitEvent("Pause -> Settings");
    if (ui->currentScreen() == GameScreen::Garage) CustomAnalytics::screenVisitEvent("Menu -> Settings");
    ui->popUpAnimation(int(GameScreen::Settings));
}

void SettingsPopUp::loadSettingVisuals() {
    showIf(music, Settings::musicOn());
    showIf(sound, Settings::soundOn());
    if (control) control->text = Settings::control() == ControlMode::Touch ? "TOUCH" : "TILT";
    showIf(playerLeftHanded, Settings::leftHanded());
    showIf(telemetry, Settings::telemetryOn());
    showIf(ghost, Settings::ghostOn());
    if (tiltSensitivitySlider) tiltSensitivitySlider->setValue(Settings::tiltSensitivity(), false);
    if (dropdown) dropdown->setValue(Settings::rantLanguage(), false);
}

void SettingsPopUp::OnClickMusic() {
    Settings::toggleMusic();
    // The setting must flip before the audio is told to follow it.
    if (audio) audio->followMusicSetting();
    loadSettingVisuals();
}

void SettingsPopUp::OnClickSound() {
    Settings::toggleSound();
    loadSettingVisuals();
}

void SettingsPopUp::OnClickControl() {
    Settings::toggleControl();
    loadSettingVisuals();
}

// Sets the mode directly and does not redraw; the label changes at the next `loadSettingVisuals`.
void SettingsPopUp::OnClickControl(int controlID) { Settings::setControlValue(controlID); }

void SettingsPopUp::OnClickPlayerLeftHanded() {
    Settings::toggleLeftHanded();
    loadSettingVisuals();
}

// Off stops the posts in flight as well (the telemetry sees the switch on its next frame).
void SettingsPopUp::OnClickTelemetry() {
    Settings::toggleTelemetry();
    loadSettingVisuals();
}

void SettingsPopUp::OnClickGhost() {
    Settings::toggleGhost();
    loadSettingVisuals();
}

void SettingsPopUp::OnTiltSensitivityValueChanged() {
    if (!tiltSensitivitySlider) return;
    float value = tiltSensitivitySlider->value();
    Settings::setTiltSensitivity(value);
    // The value is stored either way; with a bike present it also takes effect during the current
    // run.
    if (Player* bike = findRunBike(*this, player)) bike->applyTiltSensitivity(value);
}

void SettingsPopUp::onDropDownValueChanged() {
    if (dropdown) Settings::setRantLanguage(dropdown->value());
}

void SettingsPopUp::setRantPreference() {
    // Stored first, so there is a value even when the region points to no other language.
    Settings::setRantLanguage(0);
    int language = rantLanguageForRegion(platformRegion());
    if (language != 0) Settings::setRantLanguage(language);
}

int rantLanguageForRegion(std::string_view region) {
    // The array sizes must match the number of codes: a size too large leaves empty entries, which
    // would match an empty region. No code is in two lists, so the order of the tests does not
    // matter.
    static const std::array<std::string_view, 2> urdu{"PK", "IN"};
    static const std::array<std::string_view, 6> mandarin{"CN", "HK", "MO", "MY", "TW", "SG"};
    static const std::array<std::string_view, 27> arabic{
        "DZ", "BH", "CM", "CF", "TD", "CG", "GQ", "GA", "KM", "DJ", "EG", "IQ", "JO", "KW",
        "LB", "LY", "MR", "MA", "OM", "QA", "SA", "SO", "SD", "SY", "TN", "AE", "YE"};
    // The match is exact and upper case: "MY" gives 2, while "my" or an empty region falls through
    // to 0.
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
    // The encoding goes before the separator is searched: "C.UTF-8" becomes "C" and gives no
    // region, where the dash in "UTF-8" would otherwise yield "8".
    l = l.substr(0, l.find_first_of(".@"));
    size_t sep = l.find_first_of("_-");
    if (sep == std::string_view::npos) return {};
    std::string region(l.substr(sep + 1));
    for (char& c : region)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return region;
}

} // namespace hl
