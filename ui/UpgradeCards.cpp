// The table of upgrade cards and the number formats of their values and gains.
#include "ui/UpgradeCards.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace hl {

namespace {

using S = InGameData;
using Shown = UpgradeCard::Shown;

// Builds one table row from pointers to InGameData getters, so a card holds no values itself and
// reads the current ones on every call. At most three lines may be passed: the loop below fills
// the fixed lines array without checking its size.
UpgradeCard card(int ID, const char* title, const char* event, int avatar, int (S::*level)() const,
                 int (S::*maxLevel)() const, int (S::*cost)() const, const std::string& (S::*description)() const,
                 std::initializer_list<UpgradeCard::Line> lines, const char* freeType = "") {
    UpgradeCard c;
    c.ID = ID;
    c.title = title;
    c.eventName = event;
    c.avatar = avatar;
    c.level = level;
    c.maxLevel = maxLevel;
    c.cost = cost;
    c.description = description;
    c.freeUpgradeType = freeType;
    for (const auto& l : lines)
        c.lines[c.lineCount++] = l;
    return c;
}

// Rows are found by ID, not by position, because IDs 2 and 5 are missing; avatar is a separate
// index without gaps, so the gun card has ID 9 but avatar 7. The armor line has a null value
// getter, so code that reads a line must test for ArmorLevel before calling it.
const UpgradeCard kCards[] = {
    card(0, "ACCELERATION", "Acceleration Upgrade", 0, &S::getCurrentAccelerationLevel,
         &S::getAccelerationMaxUpgradeLevel, &S::getAccelerationUpgradeCost, &S::getAccelerationUpgradeDescription,
         {{"ACCELERATION", &S::getAccelerationValue}}),
    card(1, "SPEED", "Speed Upgrade", 1, &S::getCurrentSpeedLevel, &S::getSpeedMaxUpgradeLevel,
         &S::getSpeedUpgradeCost, &S::getSpeedUpgradeDescription, {{"SPEED", &S::getSpeedValue, Shown::Speed}}),
    card(3, "BRAKE", "Brake Upgrade", 2, &S::getCurrentBrakeLevel, &S::getBrakeMaxUpgradeLevel,
         &S::getBrakeUpgradeCost, &S::getBrakeUpgradeDescription, {{"BRAKE", &S::getBrakeValue}}, "BRAKE"),
    card(4, "HANDLING", "Handling Upgrade", 3, &S::getCurrentHandlingLevel, &S::getTurnRadiusMaxUpgradeLevel,
         &S::getHandlingUpgradeCost, &S::getHandlingUpgradeDescription,
         {{"TURN RADIUS", &S::getTurnRadiusValue}, {"TURN SPEED", &S::getTurnSpeedValue}}, "HANDLING"),
    card(6, "FUEL", "Fuel Upgrade", 4, &S::getCurrentFuelLevel, &S::getFuelMaxUpgradeLevel, &S::getFuelUpgradeCost,
         &S::getFuelUpgradeDescription, {{"FUEL", &S::getFuelValue}}),
    card(7, "HEALTH", "Health Upgrade", 5, &S::getCurrentHealthLevel, &S::getHealthMaxUpgradeLevel,
         &S::getHealthUpgradeCost, &S::getHealthUpgradeDescription, {{"HEALTH", &S::getHealthValue}}),
    card(8, "ARMOR", "Armor Upgrade", 6, &S::getCurrentArmorLevel, &S::getArmorMaxUpgradeLevel,
         &S::getArmorUpgradeCost, &S::getArmorUpgradeDescription, {{"ARMOR", nullptr, Shown::ArmorLevel}}),
    card(9, "GUN", "Gun Upgrade", 7, &S::getCurrentBulletDamageLevel, &S::getBulletDamageMaxUpgradeLevel,
         &S::getBulletDamageUpgradeCost, &S::getBulletDamageUpgradeDescription,
         {{"BULLET DAMAGE", &S::getBulletDamageValue},
          {"BURST TIME", &S::getBurstTimeValue, Shown::Value, false, &S::getCurrentBurstTimeLevel,
           &S::getBurstTimeMaxUpgradeLevel},
          {"HEAT SINK", &S::getHeatSinkValue, Shown::Value, true, &S::getCurrentHeatSinkLevel,
           &S::getHeatSinkMaxUpgradeLevel}}),
    card(10, "BURST TIME", nullptr, 8, &S::getCurrentBurstTimeLevel, &S::getBurstTimeMaxUpgradeLevel,
         &S::getBurstTimeUpgradeCost, &S::getBurstTimeUpgradeDescription,
         {{"BURST TIME", &S::getBurstTimeValue}}),
    card(11, "HEAT SINK", nullptr, 9, &S::getCurrentHeatSinkLevel, &S::getHeatSinkMaxUpgradeLevel,
         &S::getHeatSinkUpgradeCost, &S::getHeatSinkUpgradeDescription,
         {{"HEAT SINK", &S::getHeatSinkValue, Shown::Value, true}}),
};

} // namespace

// The pointer leads into the static table: callers may keep it but never free it, and must handle
// nullptr.
const UpgradeCard* upgradeCard(int ID) {
    for (const UpgradeCard& c : kCards)
        if (c.ID == ID) return &c;
    return nullptr;
}

// Works on whole tenths: 2.25 becomes 22.5, rounds to 23 and is written as 23 / 10 and 23 % 10,
// "2.3".
std::string formatF1(float v) {
    // Half-way values round away from zero (2.25 reads 2.3), as players round; a float times ten
    // is exact in a double, so the half is seen exactly.
    const double tenths = std::round(double(v) * 10.0);
    char buf[48];
    // Converting NaN, an infinity or a number too large for long long to an integer would be
    // undefined, so these go through printf instead. The largest float has 39 digits before the
    // point, which still fits the buffer with its sign, decimal and terminator.
    if (!std::isfinite(tenths) || std::fabs(tenths) > 1e15) {
        std::snprintf(buf, sizeof buf, "%.1f", double(v));
    } else {
        // The sign is taken off here and written separately, since integer division would lose it:
        // -0.5 gives t = 5, and t / 10 is plain 0.
        const long long t = std::llabs(static_cast<long long>(tenths));
        // A value that rounds to zero reads 0.0, never -0.0.
        std::snprintf(buf, sizeof buf, "%s%lld.%lld", tenths < 0 ? "-" : "", t / 10, t % 10);
    }
    return buf;
}

// The cases must match the IDs in kCards. A card added to the table without a case here would
// still be charged for by UpgradePopUp::upgrade, while no level rose.
void UpgradeCard::upgrade(InGameData& s) const {
    switch (ID) {
    case 0: s.upgradeAccelerationLevel(); break;
    case 1: s.upgradeSpeedLevel(); break;
    case 3: s.upgradeBrakeLevel(); break;
    case 4: s.upgradeHandlingLevel(); break;
    case 6: s.upgradeFuelLevel(); break;
    case 7: s.upgradeHealthLevel(); break;
    case 8: s.upgradeArmorLevel(); break;
    case 9: s.upgradeGunLevels(); break;
    case 10: s.upgradeBurstTimeLevel(); break;
    case 11: s.upgradeHeatSinkLevel(); break;
    default: break;
    }
}

float UpgradeCard::shownValue(const InGameData& s, int line, Level at) const {
    const Line& l = lines[line];
    // Armor shows its level counted from 1 and must return before the null getter is used. A
    // stored level of 2 shows 3 now and 4 for the next level.
    if (l.shown == Shown::ArmorLevel) return float(s.getCurrentArmorLevel() + (at == Level::next ? 1 : 0) + 1);
    float v = (s.*l.value)(at);
    // Speed is rescaled for display only: a stored value of 10 shows as 28.
    return l.shown == Shown::Speed ? v * 3 - 2 : v;
}

std::string UpgradeCard::valueText(const InGameData& s, int line, Level at) const {
    float v = shownValue(s, line, at);
    return lines[line].shown == Shown::ArmorLevel ? std::to_string(int(v)) : formatF1(v);
}

std::string UpgradeCard::gainText(const InGameData& s, int line) const {
    const Line& l = lines[line];
    // Returns early for the same reason as shownValue: this line has no value getter to subtract
    // with.
    if (l.shown == Shown::ArmorLevel) return "+1";
    // A gun line already at its own top does not rise with the card.
    if (l.level && (s.*l.level)() + 1 >= (s.*l.maxLevel)()) return "0.0";
    float gain = (s.*l.value)(Level::next) - (s.*l.value)(Level::current);
    // The constant -2 of the shown speed cancels out in a difference, so only the factor 3
    // remains: 10 to 10.5 shows as 28 to 29.5, a gain of "+1.5".
    if (l.shown == Shown::Speed) gain = (s.*l.value)(Level::next) * 3 - (s.*l.value)(Level::current) * 3;
    // The minus is written by hand, so the number itself must be made positive: a fall from 4.0 to
    // 3.5 gives "-0.5", not "--0.5". showUpgradeAnimation relies on the sign being the first
    // character.
    if (l.lowerIsBetter) return "-" + formatF1(std::fabs(gain));
    return "+" + formatF1(gain);
}

} // namespace hl
