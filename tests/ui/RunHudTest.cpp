/*
 * Checks how the HUD's fuel, health and diamond glows fade and flash again. The fixture's SetUp
 * puts bare images under the Gameplay panel and plugs them into the HUD, along with a bike whose
 * fuel and health the tests write directly. Each test then steps frames and reads the glows'
 * alpha.
 */
#include "ride/Player.h"
#include "tests/ui/MenuFixture.h"

namespace hl {
namespace {

// The HUD's flashes over a bike that only reports its tank and health (its own update is off).
class RunHudTest : public test::MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        // Has to run before the lines below, which reach into the hud and the Gameplay panel.
        start();
        Transform& panel = this->panel(GameScreen::Gameplay).transform();
        auto image = [&](const char* name) {
            return &ui::createUiObject(scene, name, &panel).gameObject().addComponent<ui::Image>();
        };
        hud->FuelGlow.reset(image("FuelGlow"));
        hud->HealthGlow.reset(image("HealthGlow"));
        hud->DiamondGlow.reset(image("DiamondGlow"));
        hud->gameplayDiamondsCollected.reset(&ui::createUiObject(scene, "gameplayDiamondsCollected", &panel)
                                                  .gameObject()
                                                  .addComponent<ui::Text>());
        bike = &scene.createObject("Bike").addComponent<Player>();
        bike->setEnabled(false);
        // Full health and plenty of fuel keep both warnings quiet until a test lowers them.
        bike->health = bike->currentHealth = 100;
        bike->currentFuel = 5000;
        setBike(bike);
    }
    float alpha(const Ref<ui::Image>& glow) const { return glow->color.a; }
    Player* bike = nullptr;
};

TEST_F(RunHudTest, theDiamondFlashHoldsInTheMenusAndFadesOnlyDuringARun) {
    hud->showDiamondsCollected(17);
    EXPECT_EQ(hud->gameplayDiamondsCollected->text, "17");
    EXPECT_EQ(alpha(hud->DiamondGlow), 1);
    // A second on the menu leaves the alpha at exactly 1, while the same second in Gameplay takes
    // it below 0.1.
    run(1);
    EXPECT_EQ(alpha(hud->DiamondGlow), 1);

    ui->setCurrentScreen(GameScreen::Gameplay);
    run(1);
    EXPECT_GT(alpha(hud->DiamondGlow), 0);
    EXPECT_LT(alpha(hud->DiamondGlow), 0.1f);
    EXPECT_EQ(alpha(hud->FuelGlow), 0); // a full tank and good health flash nothing
    EXPECT_EQ(alpha(hud->HealthGlow), 0);
}

TEST_F(RunHudTest, lowFuelAndLowHealthFlashAgainEachTimeTheLastFlashHasFaded) {
    ui->setCurrentScreen(GameScreen::Gameplay);
    hud->showHealthGlow(0.3f, 0.5f);
    EXPECT_EQ(hud->HealthGlow->fillAmount, 0.3f);
    bike->currentFuel = Player::kLowFuel - 1;
    bike->currentHealth = 30;
    int fuelFlashes = 0, healthFlashes = 0;
    for (int i = 0; i < 240; ++i) {
        frame();
        // Only a glow at full alpha equals 1, so each such frame is taken as a new flash.
        fuelFlashes += alpha(hud->FuelGlow) == 1;
        healthFlashes += alpha(hud->HealthGlow) == 1;
        EXPECT_GT(alpha(hud->FuelGlow), 0.09f) << i; // never left faded out
    }
    EXPECT_GE(fuelFlashes, 3);
    EXPECT_GE(healthFlashes, 2);
    EXPECT_EQ(hud->HealthGlow->fillAmount, 1); // a warning flash covers the whole bar
    EXPECT_EQ(hud->fuelGlowAlpha(), alpha(hud->FuelGlow));

    // Refuelled: the flash fades out for good.
    bike->currentFuel = 5000;
    // While fuel was low the glow stayed above 0.09; under 0.01 means that no new flash has
    // started.
    run(3);
    EXPECT_LT(alpha(hud->FuelGlow), 0.01f);
}

} // namespace
} // namespace hl
