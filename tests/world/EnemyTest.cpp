#include "tests/world/EnemyFixture.h"

#include "engine/core/JsonFields.h"

#include <fstream>
#include <gtest/gtest.h>

namespace hl::test {

// Which way an enemy swerves from what its side probes see.
TEST(EnemySteer, decideSteerTable) {
    EnemyFixture f;
    Enemy* e = f.manager->placeEnemy(1, {0, 0, 10});
    ASSERT_TRUE(e);
    Detector left, right;
    struct Case { bool l, r; int lane; EnemyState want; };
    for (Case c : {Case{false, true, 1, EnemyState::SteeringLeft}, Case{true, false, 2, EnemyState::SteeringRight},
                   Case{true, true, 1, EnemyState::SteeringRight}, Case{true, true, 2, EnemyState::SteeringLeft}}) {
        left.detected = c.l;
        right.detected = c.r;
        e->currentLane = c.lane;
        EXPECT_EQ(e->decideSteer(left, right), c.want) << c.l << c.r << c.lane;
    }
    // Neither: even odds.
    left.detected = right.detected = false;
    int rights = 0;
    for (int i = 0; i < 400; i++) rights += e->decideSteer(left, right) == EnemyState::SteeringRight;
    EXPECT_GT(rights, 150);
    EXPECT_LT(rights, 250);
}

// Told to steer off the road's edge, an enemy goes straight on without moving.
TEST(EnemySteer, theEdgeLanesReturnToGoingStraight) {
    struct Case { int lane; EnemyState told; };
    for (Case c : {Case{3, EnemyState::SteeringRight}, Case{0, EnemyState::SteeringLeft}}) {
        EnemyFixture f;
        Enemy* e = f.manager->placeEnemy(1, {EnemyFixture::kLaneX[c.lane], 0, 10});
        ASSERT_TRUE(e);
        e->currentLane = c.lane;
        e->state = c.told;
        e->switchLane = 1;
        e->steerState();
        EXPECT_EQ(e->state, EnemyState::GoingStraight);
        EXPECT_EQ(e->currentLane, c.lane);
    }
}

// An enemy swerves into the free lane next to a vehicle its forward probe reports, and keeps it.
TEST(EnemySteer, swervesAroundWhatItsProbeSees) {
    EnemyFixture f;
    Enemy* e = f.manager->placeEnemy(1, {EnemyFixture::kLaneX[1], 0, -20});
    ASSERT_TRUE(e);
    e->authoredLane = e->currentLane = 1;
    GameObject& block = f.scene.createObject("Blocker");
    block.setTag("Enemy");
    block.addComponent<Rigidbody>().setUseGravity(false);
    block.addComponent<BoxCollider>().setSize({2, 2, 4});
    block.transform().setPosition({EnemyFixture::kLaneX[1], 0.5f, -12});
    f.ride(0, 0.2f);
    block.transform().setPosition({EnemyFixture::kLaneX[1], 0.5f, e->transform().position().z + 8});
    bool steered = false;
    for (int i = 0; i < 180 && !steered; i++) {
        f.ride(0, 1.0f / 60);
        steered = e->state != EnemyState::GoingStraight || e->currentLane != 1;
    }
    EXPECT_TRUE(steered);
}

// Far behind the bike (the bike faster than the law allows) an enemy is put back 20 units behind it,
// at rest.
TEST(EnemyDrive, fallenFarBehindIsPutBack) {
    EnemyFixture f;
    Enemy* e = f.manager->placeEnemy(1, {-2, 0, -20});
    ASSERT_TRUE(e);
    f.bike->transform().setPosition({0, 0, 40});
    Rigidbody* body = e->getComponent<Rigidbody>();
    for (int i = 0; i < 5 && e->transform().position().z < 0; i++) f.step();
    EXPECT_NEAR(e->transform().position().z, 20, 0.5f);
    EXPECT_LT(std::fabs(body->velocity().z), 3);
}

// The authored classes settle, by the speed law, more than 22 units ahead of the bike (where their
// guns fire) at its minimum speed, the highest top speed and that with the boost, and below the cap.
TEST(EnemyDrive, authoredClassesSettleWhereTheirGunsFire) {
    CombatTuning t;
    std::ifstream in(std::string(HL_TEST_ASSET_DIR) + "/tuning/combat.json");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_EQ(parseCombatTuning(text, "combat.json", t), 0);
    Json catalogue, ride;
    JsonProblems problems("assets");
    ASSERT_TRUE(readJsonObject(std::string(HL_TEST_ASSET_DIR) + "/catalogue.json", catalogue, problems));
    ASSERT_TRUE(readJsonObject(std::string(HL_TEST_ASSET_DIR) + "/tuning/ride.json", ride, problems));
    float top = 0;
    for (const Json& bike : catalogue["hoverBikeUpgrades"])
        for (const Json& v : bike["Speed"]) top = std::max(top, v.get<float>());
    const float minimum = ride["bike"]["minimumSpeed"].get<float>();
    const float boost = ride["bike"]["boost"].get<float>();
    for (float speed : {minimum, top, top + boost}) {
        ASSERT_LT(speed, Enemy::kTopSpeed);
        // Where the law's speed equals the bike's, behind its aim point: from -32 up to 0.
        float lo = -32, hi = 0;
        for (int i = 0; i < 60; i++) {
            const float mid = (lo + hi) / 2;
            (Enemy::speedForGap(mid) > speed ? lo : hi) = mid;
        }
        for (int c = 0; c < CombatTuning::kClasses; c++)
            EXPECT_GT(t.classes[size_t(c)].farFromPlayer + lo, 22) << "class " << c + 1 << " at " << speed;
    }
}

} // namespace hl::test
