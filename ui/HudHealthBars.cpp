/*
 * Puts a fixed pool of health bars over damaged vehicles. Each update starts the count of bars in
 * use at zero, offers the enemies and then the traffic to `place`, and hides the bars left over.
 * Bars go out in that order, so once the pool is used up the remaining vehicles get none that
 * frame. The builder makes the bars once, inactive, and the frame loop only moves, fills and
 * toggles them.
 */
#include "ui/HudHealthBars.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTypes.h"
#include "world/Enemy.h"
#include "world/EnemySpawnManager.h"
#include "world/TrafficPooling.h"
#include "world/TrafficVehicle.h"

#include <algorithm>

namespace hl {

// Claims the next free bar only when every check passes. A rejected vehicle leaves `shown_` alone,
// so the same bar goes to the next candidate.
bool HudHealthBars::place(const Transform& vehicle, float share) {
    if (shown_ >= int(bars.size()) || !showsBar(share)) return false;
    const Camera* cam = Camera::main();
    Bar& bar = bars[size_t(shown_)];
    ui::RectTransform* r = bar.rect.get();
    auto* home = r && r->transform().parent()
                     ? r->transform().parent()->gameObject().getComponent<ui::RectTransform>()
                     : nullptr;
    if (!cam || !r || !home) return false;
    const glm::vec3 s = cam->worldToScreenPoint(vehicle.position() + glm::vec3(0, height, 0));
    glm::vec2 local;
    // A depth of zero or less is behind the camera, where the projected x and y mean nothing on
    // screen.
    if (s.z <= 0 || s.z > kReach || !ui::screenPointToLocalPointInRectangle(*home, {s.x, s.y}, local))
        return false;
    // The local point counts from the parent's pivot, so anchoring the bar there lets it serve as
    // the anchored position unchanged.
    r->anchorMin = r->anchorMax = home->pivot;
    r->anchoredPosition = local;
    // Smaller with distance, as the vehicle is, but never too small to read.
    const float size = std::clamp(kFullSizeDepth / s.z, 0.4f, 1.0f);
    r->transform().setLocalScale({size, size, 1});
    if (ui::Image* f = bar.fill.get()) f->fillAmount = share;
    // Activated only after it has been moved and filled, so it never appears at its previous
    // vehicle's place.
    if (!r->gameObject().activeSelf()) r->gameObject().setActive(true);
    ++shown_;
    return true;
}

void HudHealthBars::update() {
    shown_ = 0;
    if (!runInMenus(RunOwner::find(run, scene()))) {
        if (EnemySpawnManager* enemies = enemySpawnManager.get())
            for (auto& group : enemies->pool)
                for (Ref<Enemy>& ref : group)
                    if (Enemy* e = ref.get(); e && e->gameObject().activeInHierarchy() && e->health > 0)
                        place(e->transform(), e->currentHealth / e->health);
        if (TrafficPooling* traffic = trafficPooling.get())
            for (Ref<TrafficVehicle>& ref : traffic->_trafficVehicles)
                if (TrafficVehicle* v = ref.get(); v && v->gameObject().activeInHierarchy() && v->health > 0)
                    place(v->transform(), v->currentHealth / v->health);
    }
    // Also clears every bar while the run is in menus, since the count then stays at zero.
    for (size_t i = size_t(shown_); i < bars.size(); ++i)
        if (ui::RectTransform* r = bars[i].rect.get(); r && r->gameObject().activeSelf())
            r->gameObject().setActive(false);
}

void buildHudHealthBars(Scene& scene, Transform& panel) {
    GameObject& host = scene.createObject("HealthBars", &panel);
    ui::RectTransform& area = host.addComponent<ui::RectTransform>();
    // `place` converts screen points into this rectangle, the bars' direct parent, so it needs a
    // RectTransform of its own.
    area.stretchToParent();
    auto& pool = host.addComponent<HudHealthBars>();
    for (int i = 0; i < 8; ++i) {
        ui::RectTransform& bar = ui::createUiObject(scene, "HealthBar", &host.transform());
        bar.sizeDelta = {150, 22};
        auto& back = bar.gameObject().addComponent<ui::Image>();
        back.sprite = "pill";
        back.type = ui::Image::Type::Sliced;
        back.color = {0.02f, 0.01f, 0.06f, 0.85f};
        back.raycastTarget = false;
        ui::RectTransform& fillRect = ui::createUiObject(scene, "Fill", &bar.transform());
        fillRect.stretchToParent(4);
        auto& fill = fillRect.gameObject().addComponent<ui::Image>();
        fill.sprite = "pill";
        // Filled, so that `fillAmount` set in `place` cuts the pill to the health share.
        fill.type = ui::Image::Type::Filled;
        fill.color = ui::hex(0xFF2E3C);
        fill.raycastTarget = false;
        bar.gameObject().setActive(false);
        pool.bars.push_back({Ref<ui::RectTransform>(&bar), Ref<ui::Image>(&fill)});
    }
}

} // namespace hl
