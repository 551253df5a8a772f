#include "ui/LevelHud.h"

#include "engine/core/Dump.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Text.h"
#include "ui/LevelBriefing.h"
#include "world/LevelManager.h"

#include <cmath>
#include <cstdio>

namespace hl {

namespace {

// The objectives in the order the HUD lists them, with the words around their counts.
struct Objective {
    // Exactly one of count and real is set in a row; setLevelFeedback reads real when count is
    // null.
    int LevelManager::*count;
    float LevelManager::*real; // travelDistance and maintainTopSpeedTime, shown truncated
    const char* prefix;
    const char* suffix;
};

// Row order is screen order. With three lines and four open objectives, the fourth gets a line
// once one of the first three closes.
constexpr Objective kObjectives[] = {
    {&LevelManager::collectDiamonds, nullptr, "Collect ", " diamonds"},
    {&LevelManager::destroyTraffic, nullptr, "Destroy ", " traffic vehicle(s)"},
    {&LevelManager::destroyHTV, nullptr, "Destroy ", " heavy traffic vehicle(s)"},
    {&LevelManager::destroyLTV, nullptr, "Destroy ", " light traffic vehicle(s)"},
    {nullptr, &LevelManager::travelDistance, "Travel ", " meters"},
    {nullptr, &LevelManager::maintainTopSpeedTime, "Maintain top speed for ", "s"},
    {&LevelManager::collectFuelCan, nullptr, "Collect ", " fuel can(s)"},
    {&LevelManager::collectHealthPack, nullptr, "Collect ", " health can(s)"},
    {&LevelManager::destroySentient, nullptr, "Destroy ", " sentient(s)"},
    {&LevelManager::hackOnSentient, nullptr, "Hack ", " sentient(s)"},
    {&LevelManager::hackOnMine, nullptr, "Hack ", " minefield(s)"},
    {&LevelManager::shield, nullptr, "Deploy ", " shield(s)"},
    {&LevelManager::travelTime, nullptr, "Travel through time ", " time(s)"},
    {&LevelManager::destroyTrafficByShockwave, nullptr, "Destroy ", " traffic vehicle(s) with shockwave"},
    {&LevelManager::destroySentientByShockwave, nullptr, "Destroy ", " sentient(s) with shockwave"},
    {&LevelManager::destroySentientByMissile, nullptr, "Destroy ", " sentient(s) with missile"},
};

// Writes into the text's own buffer; once it has grown to fit, a frame allocates nothing.
void show(ui::Text* t, const char* s, int n) {
    // n is the result of snprintf; a negative one means the formatting failed, and the old text
    // stays.
    if (!t || n < 0) return;
    if (t->text.size() == size_t(n) && t->text.compare(0, size_t(n), s) == 0) return;
    t->text.assign(s, size_t(n));
}

void clear(ui::Text* t) {
    if (t && !t->text.empty()) t->text.clear();
}

} // namespace

// What the HUD, the results and the pop-ups show or hide, by object name.
constexpr const char* kShownOrHidden[] = {"timerContainer", "level", "currentInstruction", "levelBriefing",
                                         "levelReward", "levelRewardDiamonds", "buttonNextLevel", "GameOver",
                                         "ReviveMe", "PowerupUnlocked", "GameMode", "LevelSelection"};

void LevelHud::start() {
    DumpRegistry::extend("ui", "levelObjectiveFeedbacks", [self = Ref<LevelHud>(this)](Json& ui) {
        LevelHud* hud = self.get();
        if (!hud) return;
        Json lines = Json::array();
        for (auto& line : hud->levelObjectiveFeedbacks)
            lines.push_back(line ? line->text : std::string());
        ui["texts"]["levelObjectiveFeedbacks"] = lines;
    });
    DumpRegistry::extend("ui", "visible", [self = Ref<LevelHud>(this)](Json& ui) {
        LevelHud* hud = self.get();
        if (!hud) return;
        Json shown = Json::object();
        std::vector<GameObject*> found;
        for (const char* name : kShownOrHidden) {
            found.clear();
            hud->scene().findAllNamed(name, found);
            if (!found.empty()) shown[name] = found.front()->activeInHierarchy();
        }
        // Beside what other writers put under "visible".
        for (auto& [name, on] : shown.items()) ui["visible"][name] = on;
    });
}

void LevelHud::reserveBuffers() {
    for (auto& line : levelObjectiveFeedbacks)
        if (line) line->text.reserve(kLineCapacity);
    // The timer text is five characters, as in "01:15".
    if (timer) timer->text.reserve(8);
}

void LevelHud::lateUpdate() {
    if (runRunning(RunOwner::find(run, scene()))) setLevelFeedback();
}

void LevelHud::setLevelNoFeedback(int levelNo) {
    if (!level) return;
    // Only a level's label takes taps (for its briefing); the endless ride's empty one lets them by.
    level->raycastTarget = levelNo > 0;
    if (levelNo > 0) {
        int n = std::snprintf(line_, sizeof line_, "Level %d", levelNo);
        show(level.get(), line_, n);
    } else {
        clear(level.get());
    }
}

void LevelHud::setCurrentInstruction(const std::string& instruction) {
    if (currentInstruction) currentInstruction->text = instruction;
    showBriefing();
}

void LevelHud::showBriefing() {
    if (LevelBriefing* b = briefing.get()) b->show();
}

void LevelHud::setLevelFeedback() {
    LevelManager* lm = levelManager.get();
    if (!lm) return;
    // The endless ride: no timer, no objectives.
    if (lm->currentLevel == 0) {
        for (auto& line : levelObjectiveFeedbacks)
            clear(line.get());
        if (GameObject* frame = timerContainer.get())
            if (frame->activeSelf()) frame->setActive(false);
        return;
    }
    if (GameObject* frame = timerContainer.get())
        if (!frame->activeSelf()) frame->setActive(true);

    // Minutes and seconds of the time left, from whole milliseconds, never below 0.
    const long long ms = std::llround(double(lm->time > 0 ? lm->time : 0) * 1000.0);
    const long long seconds = ms / 1000;
    int n = std::snprintf(line_, sizeof line_, "%02d:%02d", int(seconds / 60 % 60), int(seconds % 60));
    show(timer.get(), line_, n);

    // Each open objective takes the next free line, in the fixed order.
    const size_t lines = levelObjectiveFeedbacks.size();
    size_t used = 0;
    bool anyOpen = false;
    for (const Objective& o : kObjectives) {
        long long value = 0;
        bool open = false;
        if (o.count) {
            value = lm->*o.count;
            open = value > 0;
        } else {
            const float v = lm->*o.real;
            open = v > 0;
            value = (long long)v;
        }
        if (!open) continue;
        anyOpen = true;
        if (used == lines) return; // every line shows an open objective
        n = std::snprintf(line_, sizeof line_, "%s%lld%s", o.prefix, value, o.suffix);
        show(levelObjectiveFeedbacks[used].get(), line_, n);
        ++used;
    }
    for (size_t i = used; i < lines; ++i)
        clear(levelObjectiveFeedbacks[i].get());
    if (!anyOpen && !lm->levelConcluded) lm->levelComplete();
}

} // namespace hl
