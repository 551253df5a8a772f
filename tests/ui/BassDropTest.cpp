#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "tests/ui/MotionFixture.h"
#include "ui/MenuAudio.h"

#include <cmath>

namespace hl {
namespace {

// The music's bass under the menu: a black flash that rises toward half opacity while the mix
// is loud and fades when it goes quiet, followed each frame while it is on screen.
class BassDropTest : public test::MotionFixture {
protected:
    void SetUp() override {
        MotionFixture::SetUp();
        audio.init(true);
        music = &scene.createObject("music").addComponent<AudioSource>();
        std::vector<float> wave(44100);
        for (size_t i = 0; i < wave.size(); ++i)
            wave[i] = 0.5f * std::sin(6.2831853f * 86.0f * float(i) / 44100);
        music->setClip(AudioClip::fromFloat("bass", 1, 44100, wave));
        music->setLoop(true);
        flash = &ui::createUiObject(scene, "BassDrop", &root()).gameObject().addComponent<ui::Image>();
        flash->color = {0, 0, 0, 0};
        menu = &scene.createObject("UIManager").addComponent<MenuAudio>();
        menu->BassDrop.reset(flash);
    }
    void TearDown() override {
        scene.clear();
        audio.shutdown();
        MotionFixture::TearDown();
    }
    void run(float seconds) {
        for (int i = 0, n = int(std::lround(seconds * 60)); i < n; ++i) {
            frame();
            audio.update(1.0f / 60);
        }
    }
    AudioSystem audio;
    AudioSource* music = nullptr;
    ui::Image* flash = nullptr;
    MenuAudio* menu = nullptr;
};

TEST_F(BassDropTest, risesTowardHalfWithTheBassAndFadesInSilence) {
    music->play();
    run(0.05f);
    const float early = flash->color.a;
    EXPECT_GT(early, 0);
    EXPECT_LT(early, 0.5f); // eased toward it, not set
    run(1);
    EXPECT_NEAR(flash->color.a, 0.5f, 0.01f);
    EXPECT_EQ(glm::vec3(flash->color), glm::vec3(0));

    music->stop();
    run(1);
    EXPECT_NEAR(flash->color.a, 0, 0.01f);

    // Off screen it is left as it is.
    music->play();
    flash->gameObject().setActive(false);
    run(0.5f);
    EXPECT_NEAR(flash->color.a, 0, 0.01f);
}

} // namespace
} // namespace hl
