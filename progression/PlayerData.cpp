/*
 * Builds the claim dates from the platform's local clock; the constructor and todayClaimDate share
 * one formatter, so a stored date and today's match as plain strings when they name the same day.
 */
#include "progression/PlayerData.h"

#include "engine/platform/Application.h"

namespace hl {

std::string formatClaimDate(int year, int month, int day) {
    return std::to_string(year) + "/" + std::to_string(month) + "/" + std::to_string(day);
}

std::string todayClaimDate() {
    LocalDateTime now = Application::localNow();
    return formatClaimDate(now.year, now.month, now.day);
}

PlayerData::PlayerData() {
    LocalDateTime now = Application::localNow();
    std::string yesterday = formatClaimDate(now.year, now.month, now.day - 1);
    dailyReward1ClaimedDay = yesterday;
    dailyReward2ClaimedDay = yesterday;
    dailyReward3ClaimedDay = yesterday;
    dailyReward4ClaimedDay = yesterday;
    dailyReward5ClaimedDay = yesterday;
}

} // namespace hl
