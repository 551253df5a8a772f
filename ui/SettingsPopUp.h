#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>
#include <string_view>

namespace hl {

class MenuAudio;
class Player;
class ScreenSwitch;
namespace ui {
class Dropdown;
class Slider;
class Text;
} // namespace ui

// The settings pop-up: sound, music, steering mode, left-handed layout, the best run's ghost, tilt
// sensitivity, the enemy rant language and play data for the makers, each shown from and written
// to the stored settings.
class SettingsPopUp : public Component {
public:
    Ref<GameObject> music, sound, playerLeftHanded, ghost, telemetry; // check marks
    Ref<ui::Text> control;
    Ref<ui::Slider> tiltSensitivitySlider;
    Ref<ui::Dropdown> dropdown; // rant language, option index = stored value

    // Handed over by game/; the bike is looked up again when empty.
    Ref<ScreenSwitch> screens;
    Ref<MenuAudio> audio;
    Ref<Player> player;

    void awake() override;

    void OnClickSettings();
    void loadSettingVisuals();
    void OnClickMusic();
    void OnClickSound();
    void OnClickControl();
    void OnClickControl(int controlID);
    void OnClickPlayerLeftHanded();
    void OnClickTelemetry();
    void OnClickGhost();
    void OnTiltSensitivityValueChanged();
    void onDropDownValueChanged();
    void setRantPreference();
};

// The enemy rant language for a region code ("PK", "CN", ...): 0 English, 1 Urdu, 2 Mandarin,
// 3 Arabic, 4 Thai.
int rantLanguageForRegion(std::string_view region);
// The player's region from the platform locale (LC_ALL, else LANG: "ur_PK.UTF-8" gives "PK").
std::string platformRegion();

} // namespace hl
