#include "ui/HudAvatar.h"
#include "engine/core/Log.h"
#include "tests/ui/MenuFixture.h"

namespace hl {
namespace {

class HudAvatarTest : public test::MenuFixture {};

// The portrait is the ridden bike's, in its accent colour, set from the garage's selection when a
// run starts; an id without a portrait keeps the one shown and says so in the log.
TEST_F(HudAvatarTest, showsTheSelectedBikesPortraitAtRunStart) {
    start();
    auto& face = ui::createUiObject(scene, "avatar", &panel(GameScreen::Gameplay).transform())
                     .gameObject()
                     .addComponent<ui::Image>();
    auto& avatar = face.gameObject().addComponent<HudAvatar>();
    avatar.avatar.reset(&face);
    avatar.garage.reset(garage);
    avatar.avatarSprites = {"bike0", "bike1", "bike2", "bike3", "bike4"};
    avatar.avatarColors = {{0, 1, 1, 1}, {0.5f, 1, 0.2f, 1}};
    struct Case {
        int HBID;
        const char* sprite;
        glm::vec4 color;
    };
    for (Case c : {Case{1, "bike1", {0.5f, 1, 0.2f, 1}}, Case{3, "bike3", {0.5f, 1, 0.2f, 1}},
                   Case{0, "bike0", {0, 1, 1, 1}}}) {
        avatar.show(c.HBID);
        EXPECT_EQ(face.sprite, c.sprite) << c.HBID;
        EXPECT_EQ(face.color, c.color) << c.HBID; // bike 3 has no colour of its own: it keeps the last
    }
    // A run's start shows the garage's bike.
    avatar.show(4);
    avatar.GameplayStarted();
    EXPECT_EQ(face.sprite, "bike" + std::to_string(garage->getHBID()));
    const int errors = Log::errorCount();
    avatar.show(7);
    EXPECT_EQ(face.sprite, "bike0");
    EXPECT_GT(Log::errorCount(), errors);
}

} // namespace
} // namespace hl
