/*
 * Checks mines, diamonds and random decoration mainly through activation: switching an object off
 * and on again stands for placing it anew. Each test gets its own scene, a reset clock and a fixed
 * random seed, so the statistical bounds give the same result on every run. Objects are built
 * inactive, wired, then activated, so the first enable finds its references set. No frame is
 * stepped; everything happens in activation and direct calls.
 */
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/ParticleSystem.h"
#include "world/Collectible.h"
#include "world/DiamondPack.h"
#include "world/Mine.h"
#include "world/MineField.h"
#include "world/RandomActive.h"
#include "world/SkyrendProperties.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace hl;

namespace {
struct WorldScene {
    Scene scene;
    Engine engine{scene};
    WorldScene() {
        Time::reset();
        Random::seed(11);
    }
    ~WorldScene() { scene.clear(); }

    // A mine with its model, glow and explosion, under `parent`.
    Mine& mine(Transform* parent = nullptr) {
        GameObject& go = scene.createObject("Mine", parent);
        // Stays inactive until the three references below are set, because enabling is what arms
        // the mine and colours its glow. Under an inactive parent the last call sets only the
        // mine's own flag.
        go.setActive(false);
        go.setTag(Mine::kTag);
        go.addComponent<BoxCollider>().isTrigger = true;
        auto& m = go.addComponent<Mine>();
        m.model.reset(&scene.createObject("Model", &go.transform()));
        m.glowParticles.reset(&scene.createObject("Glow", &go.transform()).addComponent<ParticleSystem>());
        m.explosionParticles.reset(&scene.createObject("Boom", &go.transform()).addComponent<ParticleSystem>());
        go.setActive(true);
        return m;
    }
};

std::vector<bool> drawn(const MineField& f) {
    std::vector<bool> out;
    for (auto& m : f.mines) out.push_back(m->gameObject().activeSelf());
    return out;
}
} // namespace

TEST(Mine, armedWhenPlacedGreenWhenHackedAndExplodesOnce) {
    WorldScene w;
    Mine& m = w.mine();
    EXPECT_FALSE(m.isHacked);
    EXPECT_EQ(m.glowParticles->startColor, m.redColor);
    EXPECT_TRUE(m.colliderEnabled());
    EXPECT_FALSE(m.explosionParticles->gameObject().activeSelf());
    m.hack();
    EXPECT_TRUE(m.isHacked);
    EXPECT_EQ(m.glowParticles->startColor, m.greenColor);
    m.explode();
    EXPECT_FALSE(m.model->activeSelf());
    EXPECT_FALSE(m.glowParticles->gameObject().activeSelf());
    EXPECT_TRUE(m.explosionParticles->isPlaying());
    EXPECT_FALSE(m.colliderEnabled());
    // Placed again: whole, armed and red.
    m.gameObject().setActive(false);
    // Enabling must undo both the hack and the explosion, since the same object is used again
    // rather than a new one made.
    m.gameObject().setActive(true);
    EXPECT_FALSE(m.isHacked);
    EXPECT_TRUE(m.model->activeSelf());
    EXPECT_TRUE(m.glowParticles->gameObject().activeSelf());
    EXPECT_EQ(m.glowParticles->startColor, m.redColor);
    EXPECT_TRUE(m.colliderEnabled());
}

// Every placement draws the mines again (about half each time) and re-arms those drawn in.
TEST(MineField, everyPlacementRedrawsAndRearmsItsMines) {
    WorldScene w;
    GameObject& go = w.scene.createObject("Mine Field");
    go.setActive(false);
    auto& field = go.addComponent<MineField>();
    for (int i = 0; i < 12; i++) field.mines.emplace_back(&w.mine(&go.transform()));
    int out = 0, differs = 0;
    std::vector<bool> before;
    for (int placement = 0; placement < 20; placement++) {
        // Spoils every mine now drawn in, so the checks after the next placement pass only if that
        // placement re-armed it. On the first pass all twelve are still on, as the field has not
        // drawn yet.
        for (auto& m : field.mines)
            if (m->gameObject().activeSelf()) {
                m->hack();
                m->explode();
            }
        go.setActive(false);
        go.setActive(true);
        std::vector<bool> now = drawn(field);
        for (size_t i = 0; i < now.size(); i++) {
            out += now[i];
            if (!now[i]) continue;
            EXPECT_FALSE(field.mines[i]->isHacked);
            EXPECT_TRUE(field.mines[i]->colliderEnabled());
            EXPECT_TRUE(field.mines[i]->model->activeSelf());
        }
        // The first pass has nothing to compare with, so 20 placements give 19 comparisons, of
        // which at least 16 must differ.
        differs += !before.empty() && now != before;
        before = now;
    }
    // Twelve mines over 20 placements make 240 draws; about 120 should be in, and the limits are
    // 60 and 180.
    EXPECT_GT(out, 12 * 20 / 4);
    EXPECT_LT(out, 12 * 20 * 3 / 4);
    EXPECT_GT(differs, 15);
}

// However the draw falls, a rider can get through: every row leaves a lane open, and the second
// row an open lane in line with or beside one of the first's. The field stays a field: most rows
// still mine about half their lanes, and both rows often mine four of five.
TEST(MineField, everyPlacementLeavesAWayThrough) {
    WorldScene w;
    GameObject& go = w.scene.createObject("Mine Field");
    go.setActive(false);
    auto& field = go.addComponent<MineField>();
    constexpr int kLanes = 5;
    // Authored back row first and right to left: the rows are found by position, not order.
    for (int row = 1; row >= 0; row--)
        for (int lane = kLanes - 1; lane >= 0; lane--) {
            Mine& m = w.mine(&go.transform());
            m.transform().setLocalPosition({float(lane - 2) * 3, 0, float(row) * 9});
            field.mines.emplace_back(&m);
        }
    auto mined = [&](int row, int lane) {
        // Undoes the reversed build order: row 1, lane 4 was made first and is at 0, while row 0,
        // lane 4 is at (1 - 0) * 5 + (4 - 4) = 5.
        return field.mines[size_t((1 - row) * kLanes + (kLanes - 1 - lane))]->gameObject().activeSelf();
    };
    int armed = 0, fourOfFive = 0;
    for (int placement = 0; placement < 400; placement++) {
        go.setActive(false);
        go.setActive(true);
        bool way = false;
        // Looks for an open lane in row 0 with an open one in row 1 at most one lane aside. The
        // inner range is clipped at the edges, so lane 0 tries only lanes 0 and 1.
        for (int a = 0; a < kLanes; a++)
            for (int b = std::max(a - 1, 0); b <= std::min(a + 1, kLanes - 1); b++)
                way = way || (!mined(0, a) && !mined(1, b));
        EXPECT_TRUE(way) << "placement " << placement;
        for (int row = 0; row < 2; row++) {
            int inRow = 0;
            for (int lane = 0; lane < kLanes; lane++) inRow += mined(row, lane);
            EXPECT_LT(inRow, kLanes);
            armed += inRow;
            fourOfFive += inRow == kLanes - 1;
        }
    }
    // 400 placements of two rows of five make 4000 places, and more than 1600 must be mined, so a
    // nearly empty field cannot pass just by being easy to cross.
    EXPECT_GT(armed, 400 * 2 * kLanes * 2 / 5);
    EXPECT_GT(fourOfFive, 400 * 2 / 10);
}

// A horizontal pack lays one diamond per lane, left to right, and comes back whole; more
// diamonds than lanes leave the extra ones out rather than stacking them.
TEST(DiamondPack, oneDiamondPerLaneAndWholeOnEveryPlacement) {
    WorldScene w;
    w.scene.createObject("Skyrend").addComponent<SkyrendProperties>();
    GameObject& lanes = w.scene.createObject(SkyrendProperties::kLanesName);
    // The lanes are made out of order, so laying diamonds in creation order would not give left to
    // right.
    for (float x : {2.0f, -6.0f, 6.0f, -2.0f})
        w.scene.createObject("Lane", &lanes.transform()).transform().setPosition({x, 0, 0});
    GameObject& go = w.scene.createObject("Diamond Pack");
    go.setActive(false);
    auto& pack = go.addComponent<DiamondPack>();
    for (int i = 0; i < 5; i++) {
        GameObject& d = w.scene.createObject("Diamond", &go.transform());
        // All five start at one spot: x has to come from the lanes, while y 1 and z 3 are kept as
        // offsets from the pack, giving z 103 once it stands at 100.
        d.transform().setLocalPosition({0, 1, 3});
        pack.diamondGroup.emplace_back(&d);
    }
    go.setActive(true);
    pack.diamondGroup[1]->setActive(false); // picked up
    go.setActive(false);
    go.transform().setPosition({0, 0, 100});
    go.setActive(true);
    const float xs[] = {-6, -2, 2, 6};
    for (int i = 0; i < 4; i++) {
        EXPECT_TRUE(pack.diamondGroup[size_t(i)]->activeSelf()) << i;
        EXPECT_EQ(pack.diamondGroup[size_t(i)]->transform().position(), glm::vec3(xs[i], 1, 103)) << i;
    }
    EXPECT_FALSE(pack.diamondGroup[4]->activeSelf());
}

TEST(Collectible, pickedUpItFlashesWhereItLayAndGoes) {
    WorldScene w;
    GameObject& go = w.scene.createObject("Diamond");
    go.setActive(false);
    go.transform().setPosition({0, 0, 5});
    auto& c = go.addComponent<Collectible>();
    GameObject& fx = w.scene.createObject("Flash", &go.transform());
    auto& ps = fx.addComponent<ParticleSystem>();
    // Otherwise the effect could start by itself on activation, and isPlaying() below would prove
    // nothing about DisableMe().
    ps.playOnAwake = false;
    c.collectionParticles.reset(&fx);
    go.setActive(true);
    EXPECT_EQ(fx.transform().parent(), nullptr); // detached, so it outlives the hidden pickup
    // Once detached, the flash no longer follows its pickup, so DisableMe() has to bring it to
    // where the pickup is now.
    go.transform().setPosition({2, 0, 300});
    c.DisableMe();
    EXPECT_FALSE(go.activeSelf());
    EXPECT_TRUE(ps.isPlaying());
    EXPECT_EQ(fx.transform().position(), glm::vec3(2, 0, 300));
}

TEST(RandomActive, drawnOnceWhenMadeAboutHalfTheTime) {
    WorldScene w;
    int on = 0;
    for (int i = 0; i < 100; i++) {
        GameObject& go = w.scene.createObject("Deco");
        go.setActive(false);
        GameObject& target = w.scene.createObject("Sign", &go.transform());
        go.addComponent<RandomActive>().go.reset(&target);
        go.setActive(true);
        const bool drawnIn = target.activeSelf();
        on += drawnIn;
        go.setActive(false);
        go.setActive(true);
        EXPECT_EQ(target.activeSelf(), drawnIn); // re-enabling draws nothing again
    }
    // From 26 to 74 of the 100 may be on: wide around the expected 50, yet enough to catch a draw
    // stuck on one side.
    EXPECT_GT(on, 25);
    EXPECT_LT(on, 75);
}
