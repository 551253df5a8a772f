/*
 * Checks that a storage notice opens its panel with the posted text, closes it after showSeconds
 * and does not come back. Notices go through the global StorageNotices, so one posted before the
 * SaveNotice component exists still has to appear once frames run. The second notice comes and
 * goes entirely at time scale 0.
 */
#include "ui/SaveNotice.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/StorageNotices.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

namespace hl {
namespace {

TEST(SaveNotice, eachNoticeShowsOnceForItsTimeEvenWhilePaused) {
    Scene scene;
    Scene::setActive(&scene);
    Time::reset();
    Engine engine(scene);
    GameObject& holder = scene.createObject("SaveNotice");
    GameObject& panelObject = scene.createObject("NoticePanel", &holder.transform());
    auto& panel = panelObject.addComponent<ui::Image>();
    auto& label = scene.createObject("NoticeText", &panelObject.transform()).addComponent<ui::Text>();
    StorageNotices::post("Progress restored from the last good copy"); // posted while the scene is built
    auto& notice = holder.addComponent<SaveNotice>();
    notice.panel.reset(&panel);
    notice.label.reset(&label);
    // Steps whole frames of 1/60 s and drops any part of a frame, so 0.1 s is 6 frames.
    auto run = [&](float seconds) {
        for (int i = 0; i < int(seconds * 60); ++i) engine.frame(1.0f / 60);
    };

    run(0.1f);
    EXPECT_TRUE(panelObject.activeSelf());
    EXPECT_EQ(label.text, "Progress restored from the last good copy");
    Time::setTimeScale(0); // the pause: the notice still goes in real time
    run(notice.showSeconds);
    EXPECT_FALSE(panelObject.activeSelf());

    StorageNotices::post("Progress could not be saved: disk full");
    run(0.1f);
    EXPECT_TRUE(panelObject.activeSelf());
    EXPECT_EQ(label.text, "Progress could not be saved: disk full");
    run(notice.showSeconds);
    EXPECT_FALSE(panelObject.activeSelf()); // shown once, not again
    // The time scale and the active scene are global, so both are put back for the tests that
    // follow.
    Time::setTimeScale(1);
    scene.clear();
    Scene::setActive(nullptr);
}

} // namespace
} // namespace hl
