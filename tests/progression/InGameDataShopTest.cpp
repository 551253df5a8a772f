/*
 * Checks what the store charges for powerups and how a gun upgrade treats levels already at the
 * end of their tables. Both tests write prices or levels straight into the started store's public
 * data, then read the outcome through its getters.
 */
#include "tests/progression/StoreFixture.h"

namespace hl::test {

class InGameDataShop : public StoreFixture {};

TEST_F(InGameDataShop, powerupPriceGrowsWithStockTimeTravelByTwiceItsBase) {
    start();
    struct Case { int id, base, stock, price; };
    // Each unit held adds half the base, so 75 with one in stock gives 112.5, cut to 112. For id 2
    // each adds twice the base: 100 + 4 * 200 = 900.
    for (auto c : {Case{0, 100, 4, 300}, Case{1, 100, 4, 300}, Case{3, 100, 4, 300}, Case{4, 100, 4, 300},
                   Case{2, 100, 4, 900}, Case{1, 75, 1, 112}, Case{4, 75, 0, 75}, Case{2, 75, 1, 225}}) {
        PowerupMetaData& m = store->powerupMetaData;
        m.hacktivistCost = m.shieldCost = m.timeTravelCost = m.empCost = m.missileCost = c.base;
        // The setter adds to the count, so it gets the difference that lands the stock on c.stock.
        store->setPowerupInventory(c.id, c.stock - store->getPowerupInventory(c.id));
        EXPECT_EQ(store->getPowerupCost(c.id), c.price) << c.id << " " << c.base << " " << c.stock;
    }
    EXPECT_EQ(store->getPowerupCost(5), 0);
}

TEST_F(InGameDataShop, gunUpgradeKeepsBurstTimeAndHeatSinkWithinTheirTables) {
    start();
    store->selectBike(0);
    // Levels count from 0, so the last valid one is the table size minus one.
    const int top = store->getBurstTimeMaxUpgradeLevel() - 1;
    store->playerData.BurstTime[0] = top;
    store->playerData.HeatSink[0] = top;
    store->upgradeGunLevels();
    EXPECT_EQ(store->getCurrentBulletDamageLevel(), 1);
    EXPECT_EQ(store->getCurrentBurstTimeLevel(), top);
    EXPECT_EQ(store->getCurrentHeatSinkLevel(), top);
    store->playerData.HeatSink[0] = 0;
    store->upgradeGunLevels();
    EXPECT_EQ(store->getCurrentHeatSinkLevel(), 1);
}

} // namespace hl::test
