#pragma once

namespace hl {

// Diamonds granted by each of the five daily reward packages.
struct DailyRewardedAdMetaData {
    int DailyAdReward1 = 0;
    int DailyAdReward2 = 0;
    int DailyAdReward3 = 0;
    int DailyAdReward4 = 0;
    int DailyAdReward5 = 0;
};

} // namespace hl
