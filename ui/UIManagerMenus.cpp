// Credits, links, statistics and the small operations of the screen manager.
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/MathUtil.h"
#include "engine/platform/Application.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progression/Garage.h"
#include "progression/InGameData.h"
#include "services/CustomAnalytics.h"
#include "ui/MenuLinks.h"
#include "ui/UIManager.h"
#include "services/Settings.h"

#include <cctype>
#include <cstdio>

namespace hl {

namespace {
// Fills the menu's texts from the saved game data, opens the credits, statistics and outside
// links, and plays the menu's sounds and bass flash. Data flows one way, from InGameData through
// setText into the widgets, so a change in the store shows only after the matching load or update
// method runs again. Widgets and singletons are tested before use, and a missing one skips its own
// step.
std::string upper(std::string s) {
    // Works byte by byte. The cast matters because std::toupper is undefined for negative values
    // other than EOF, which a plain char above 127 can be.
    for (char& c : s)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return s;
}
void setText(const Ref<ui::Text>& t, std::string value) {
    if (t) t->text = std::move(value);
}
} // namespace

void UIManager::OnClickCredits() { popUpAnimation(int(GameScreen::Credits)); }

void UIManager::OnClickBrisklore() { MenuLinks::open(MenuLinks::get().brisklore, "brisklore"); }

void UIManager::OnClickDravikLinkedin() {
    MenuLinks::open(MenuLinks::get().dravikLinkedin, "dravikLinkedin");
}

// The store pages exist on the phones only.
void UIManager::OnClickRateUS() {
    switch (Application::platform()) {
    case RuntimePlatform::Android:
        MenuLinks::open(MenuLinks::get().rateUsAndroid, "rateUsAndroid");
        break;
    case RuntimePlatform::IPhonePlayer:
        MenuLinks::open(MenuLinks::get().rateUsIOS, "rateUsIOS");
        break;
    case RuntimePlatform::Editor:
        break;
    }
}

void UIManager::OnClickPlayerStats() {
    logScreenVisitEvent("PlayerStats");
    // The texts are filled before the pop-up starts to open, so it does not appear with old
    // numbers.
    loadPlayerStats();
    popUpAnimation(int(GameScreen::PlayerStats));
}

void UIManager::loadPlayerStats() {
    InGameData* store = InGameData::Instance();
    // Without a store the texts keep what they showed before.
    if (!store) return;
    char hours[32];
    // Two decimals: 1.5 hours reads "1.50". snprintf cuts a longer result to fit the buffer.
    std::snprintf(hours, sizeof hours, "%.2f", double(store->getHoursPlayed()));
    setText(hoursPlayed, hours);
    setText(totalVehiclesDestroyed, std::to_string(store->getTotalVehiclesDestroyed()));
    setText(totalDistanceTravelled, std::to_string(store->getTotalDistanceTravelled()) + "m");
    setText(highestDistanceTravelled, std::to_string(store->getHighestDistanceTravelled()) + "m");
    setText(totalEnemiesKilled, std::to_string(store->getTotalEnemiesKilled()));
}

void UIManager::updateMenuVisuals() {
    InGameData* store = InGameData::Instance();
    Garage* garage = Garage::Instance();
    // Without a garage the name shown is that of bike 0.
    int id = garage ? garage->getHBID() : 0;
    // The sign is tested before the cast to size_t, where a negative ID would turn into a huge
    // index.
    if (store && id >= 0 && id < int(store->hoverBikeUpgrades.size()))
        setText(hoverbikeName, upper(store->hoverBikeUpgrades[size_t(id)].name));
    for (auto& b : buttonUpgrades)
        if (b) b->interactable = true;
    for (auto& t : textUpgrades)
        if (t) t->color = {1, 1, 1, 1};
    if (buttonPlay) buttonPlay->setActive(true);
}

void UIManager::updateDiamondsInventory() {
    if (InGameData* store = InGameData::Instance())
        setText(diamonds, std::to_string(store->playerData.Diamonds));
}

void UIManager::playMenuAudio(AudioClipType audioClipType) {
    if (!Settings::soundOn() || !mainMenuAS) return;
    // The enum value is the index, so audioClips must keep the order of AudioClipType. A negative
    // value wraps to a large one and fails the next test.
    size_t i = size_t(audioClipType);
    if (i >= audioClips.size() || !audioClips[i]) return;
    mainMenuAS->setClip(audioClips[i]);
    mainMenuAS->play();
}

void UIManager::logScreenVisitEvent(const std::string& screen) { CustomAnalytics::screenVisitEvent(screen); }

// A black flash that follows the bass of the music.
void UIManager::bassDrop() {
    if (!BassDrop) return;
    AudioSystem* audio = AudioSystem::current();
    if (!audio) return;
    // Static, so the buffer is shared by all calls and its contents are overwritten each time.
    static float spectrum[AudioSystem::kSpectrumBins];
    audio->getSpectrumData(spectrum);
    float peak = 0;
    // Bin 0 is left out, and kSpectrumBins must be at least 255 for the last read.
    for (int i = 1; i <= 254; ++i)
        peak = std::max(peak, spectrum[i]);
    float target = peak > 0.0125f ? 0.5f : 0.0f;
    glm::vec4 c = BassDrop->color;
    // Only the alpha carries over from the last frame. At 60 frames a second the step is 15/60 =
    // 0.25, so a loud bass takes it from 0 to 0.125, then to about 0.22, on its way to 0.5.
    BassDrop->color = {0, 0, 0, lerp(c.a, target, 15 * Time::deltaTime())};
}

// An empty message shows the fixed text and does not clear the field.
void UIManager::sendMessageGampelayDebug(std::string_view msg) {
    setText(gameplayDebug, msg.empty() ? std::string("NullReferenceException") : std::string(msg));
}

} // namespace hl
