#pragma once
#include "progression/InGameData.h"

#include <string>

namespace hl {

// What each upgrade card ID (0 to 11) stands for: the store's families for its stat, its pop-up
// title, the lines of values it shows and its analytics event. IDs 2 and 5 have no card.
struct UpgradeCard {
    enum class Shown { Value, Speed, ArmorLevel }; // how a line's value is written
    struct Line {
        const char* label = "";
        float (InGameData::*value)(Level) const = nullptr;
        Shown shown = Shown::Value;
        bool lowerIsBetter = false; // heat sink: its gain is written as a fall
        // A line with a level of its own (the gun card's burst time and heat sink), else none.
        int (InGameData::*level)() const = nullptr;
        int (InGameData::*maxLevel)() const = nullptr;
    };

    int ID = 0;
    const char* title = "";
    const char* eventName = nullptr; // none for burst time and heat sink alone
    int avatar = 0;
    Line lines[3];
    int lineCount = 0;
    int (InGameData::*level)() const = nullptr;
    int (InGameData::*maxLevel)() const = nullptr;
    int (InGameData::*cost)() const = nullptr;
    const std::string& (InGameData::*description)() const = nullptr;
    // The free-upgrade offer this card can carry ("BRAKE", "HANDLING"), or "".
    const char* freeUpgradeType = "";

    int currentLevel(const InGameData& s) const { return (s.*level)(); }
    int maximum(const InGameData& s) const { return (s.*maxLevel)(); }
    int price(const InGameData& s) const { return (s.*cost)(); }
    // Current level + 1 is not below the maximum: nothing more to buy.
    bool atMaximum(const InGameData& s) const { return currentLevel(s) + 1 >= maximum(s); }
    // One level up; the gun card raises its three stats.
    void upgrade(InGameData& s) const;
    // A line's value as shown, at `at` (armor: its level + 1).
    std::string valueText(const InGameData& s, int line, Level at) const;
    // The same value as a number, for the value tweens.
    float shownValue(const InGameData& s, int line, Level at) const;
    // The gain of the next level on a line: "+2.0", "-0.5", "+1" for armor.
    std::string gainText(const InGameData& s, int line) const;
};

// The card of an ID, or nullptr for 2, 5 and anything outside 0 to 11.
const UpgradeCard* upgradeCard(int ID);

// One decimal: 12.5, 3.0.
std::string formatF1(float v);

} // namespace hl
