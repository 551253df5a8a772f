#include "tests/ride/CombatFixture.h"

#include "world/Layers.h"
#include "world/ParkedVehicle.h"

#include <gtest/gtest.h>

namespace hl::test {

// Enemy pools hold one block per template; class t cycles through its own block only; the bike's
// pool cycles through everything; a block too small to exist serves nothing.
TEST(PoolSlots, eachClassCyclesThroughItsBlock) {
    struct Case { int count, holder, block, type; std::vector<int> slots; };
    for (const Case& c : {Case{10, 1, 2, 3, {4, 5, 4, 5}}, Case{10, 1, 2, 1, {0, 1, 0}}, Case{10, 1, 2, 5, {8, 9, 8}},
                          Case{3, 0, 0, 0, {0, 1, 2, 0}}, Case{0, 1, 0, 2, {-1}}, Case{4, 1, 0, 1, {-1}}}) {
        int index = 0;
        for (int want : c.slots) EXPECT_EQ(PoolSlots::take(index, c.count, c.holder, c.block, c.type), want) << c.count;
    }
    EXPECT_EQ(PoolSlots::blockSize(10, 5), 2);
    EXPECT_EQ(PoolSlots::blockSize(12, 5), 2); // exactly 10 objects are built
    EXPECT_EQ(PoolSlots::blockSize(3, 5), 0);
}

// A pool smaller than its templates builds nothing, and firing into it does nothing.
TEST(PoolSlots, enemyPoolTooSmallForItsTemplatesFiresNothing) {
    CombatFixture f(3);
    EXPECT_TRUE(f.enemyBullets->bullets.empty());
    f.startRun();
    f.enemyBullets->fireBullet(f.position(), {0, 0, -1}, 5, 5, 2);
    EXPECT_EQ(f.enemyBullets->inUse(), 0);
}

// Every shot varies the pitch about the bullet's authored pitch; it never drifts with reuse.
TEST(BulletSound, pitchVariesAboutTheAuthoredPitch) {
    CombatFixture f;
    f.startRun();
    Bullet* b = f.bikeBullets->bullets[0].get();
    ASSERT_TRUE(b);
    for (int i = 0; i < 200; i++) {
        f.bikeBullets->index = 0;
        f.bikeBullets->fireBullet(f.position(), {0, 0, 1}, 1, 1, 0);
        const float pitch = b->audioSource->pitch();
        EXPECT_GE(pitch, 1.2f * 0.9f - 1e-5f);
        EXPECT_LE(pitch, 1.2f * 1.1f + 1e-5f);
    }
    EXPECT_FLOAT_EQ(b->authoredPitch(), 1.2f);
}

// A parked vehicle racing at a bullet is hit, at every bullet speed the game uses, and destroyed
// once; bike bullets fly through a wreck on the wreck layer.
TEST(BulletHit, sweptHitsCatchFastTargetsAndPassWrecks) {
    for (float speed : {1.0f, 8.0f, 15.0f, 40.0f}) {
        CombatFixture f;
        f.startRun();
        GameObject& go = f.scene.createObject("Parked");
        go.setActive(false);
        go.setTag("ParkedVehicle");
        go.transform().setPosition(f.position() + glm::vec3(0, 0, 120));
        auto& body = go.addComponent<Rigidbody>();
        body.setUseGravity(false);
        go.addComponent<BoxCollider>().setSize({2, 2, 0.5f});
        auto& pv = go.addComponent<ParkedVehicle>();
        pv.currentHealth = 25;
        go.setActive(true);
        body.setVelocity({0, 0, -120}); // closing at 120 units a second

        for (int shot = 0; shot < 3; shot++) {
            f.bikeBullets->fireBullet(f.position() + glm::vec3(0, 0.2f, 3), {0, 0, 1}, speed, 10, 0);
            f.seconds(0.6f);
            body.setVelocity({0, 0, -120});
        }
        EXPECT_LE(pv.currentHealth, 0) << speed;
        EXPECT_TRUE(pv.immobilized) << speed;

        // A wreck of the traffic layer lets the bike's bullets through.
        go.setLayer(layers::kWreckedTraffic);
        const float health = pv.currentHealth;
        body.setVelocity(glm::vec3(0));
        f.bikeBullets->fireBullet(go.transform().position() - glm::vec3(0, 0, 10), {0, 0, 1}, speed, 10, 0);
        f.seconds(0.3f);
        EXPECT_EQ(pv.currentHealth, health) << speed;
    }
}

// The bike's bullets pass through the bike; enemy bullets stop on it and cost it armor or health.
TEST(BulletHit, enemyBulletsHitTheBikeAndBikeBulletsDoNot) {
    CombatFixture f;
    f.startRun();
    const float armor = f.player().currentArmorHealth, health = f.player().currentHealth;
    f.bikeBullets->fireBullet(f.position() + glm::vec3(0, 0, -4), {0, 0, 1}, 3, 10, 0);
    f.seconds(0.2f);
    EXPECT_EQ(f.player().currentArmorHealth + f.player().currentHealth, armor + health);
    f.enemyBullets->fireBullet(f.position() + glm::vec3(0, 0, 20), {0, 0, -1}, 3, 10, 1);
    f.seconds(0.3f);
    EXPECT_LT(f.player().currentArmorHealth + f.player().currentHealth, armor + health);
}

} // namespace hl::test
