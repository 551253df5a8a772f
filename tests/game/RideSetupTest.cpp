/*
 * Builds the ride scene, then hangs each model from the player's bike list under the player in
 * turn and lets findArmors fill the five armor slots from it. The data path, prefs and clock are
 * set before buildRide.
 */
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/Prefs.h"
#include "game/GameAssembly.h"
#include "ride/CameraScript.h"
#include "ride/HoverAudio.h"
#include "ride/Player.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

using namespace hl;

TEST(RideSetup, everyBikeModelOfARunCarriesFivePlatesTheArmorSearchFinds) {
    test::TempDir dir;
    Application::setPersistentDataPath(dir.path());
    Prefs::load(dir.path());
    Time::reset();
    Scene scene;
    Engine engine{scene};
    buildRide(scene);
    Player* bike = scene.findObjectOfType<Player>();
    ASSERT_TRUE(bike);
    EXPECT_EQ(bike->gameObject().tag(), "Player");
    EXPECT_TRUE(bike->getComponent<HoverAudio>());
    EXPECT_TRUE(CameraScript::Instance());
    ASSERT_EQ(bike->HoverBikes.size(), 5u);
    for (const std::string& name : bike->HoverBikes) {
        GameObject* model = scene.instantiate(name, &bike->transform());
        ASSERT_TRUE(model) << name;
        // Emptied for each model, so a plate found on the previous one cannot satisfy the checks
        // below.
        bike->armors = {};
        bike->findArmors(bike->transform());
        for (int k = 0; k < 5; k++) {
            ASSERT_TRUE(bike->armors[size_t(k)]) << name << " plate " << k + 1;
            EXPECT_TRUE(bike->armors[size_t(k)]->transform().isChildOf(model->transform()));
        }
        // Detached first, so the next findArmors, which starts at the bike's transform, cannot
        // reach this model's plates.
        model->transform().setParent(nullptr);
        scene.destroy(*model);
        engine.frame(1.0f / 60);
    }
    scene.clear();
}
