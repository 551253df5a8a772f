/*
 * Three readouts that turn run values into text. Each finds its label on its own object if none
 * was set, and reserves room for it in `awake`. Speed and distance rewrite their text only when
 * the shown number changes, while the frame rate is rewritten on every visible frame.
 */
#include "ui/HudReadouts.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Text.h"
#include "ride/Player.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace hl {

namespace {
// Assigns into the text's reserved capacity, so the frame loop never allocates.
void show(ui::Text& t, const char* s) { t.text.assign(s); }

void adopt(Component& c, Ref<ui::Text>& text, Ref<Player>& player) {
    if (!text) text.reset(c.getComponent<ui::Text>());
    if (!player) player.reset(c.scene().findObjectOfType<Player>());
    if (text) text->text.reserve(32);
}
} // namespace

// Truncates rather than rounds: 12.4 at a multiplier of 3.6 is 44.64 and reads 44.
int Speedometer::kmhOf(float forwardSpeed, float m) {
    const float v = forwardSpeed * m;
    return v > 0 ? int(v) : 0;
}

void Speedometer::awake() { adopt(*this, kmh, player); }

void Speedometer::update() {
    Player* p = player.get();
    ui::Text* t = kmh.get();
    if (!p || !t) return;
    float forward = 0;
    if (Rigidbody* body = p->rb.get()) forward = body->velocity().z;
    const int now = kmhOf(forward, multiplier);
    // `speed` starts at -1, which `kmhOf` cannot return, so the first update writes even a
    // standstill.
    if (now == speed) return;
    speed = now;
    char buf[24];
    std::snprintf(buf, sizeof buf, "%d KM/H", now);
    show(*t, buf);
}

void DistanceTravelled::awake() { adopt(*this, dt, player); }

void DistanceTravelled::update() {
    Player* p = player.get();
    ui::Text* t = dt.get();
    if (!p || !t || p->counted().distanceTravelled == shown_) return;
    shown_ = p->counted().distanceTravelled;
    char buf[24];
    std::snprintf(buf, sizeof buf, "%dm", shown_);
    show(*t, buf);
}

void FPSDisplay::format(float d, char* out, int capacity) {
    // A zero or negative frame time would break the division below, so it counts as 0.1 ms.
    if (d <= 0) d = 1e-4f;
    std::snprintf(out, size_t(capacity), "%.1f ms (%.0f fps)", double(d * 1000), double(1 / d));
}

void FPSDisplay::awake() {
    if (!label) label.reset(getComponent<ui::Text>());
    if (label) label->text.reserve(32);
}

void FPSDisplay::update() {
    // Moves a tenth of the way to the latest frame time, so one slow frame barely jolts the
    // number: from 1/60 s, a 0.1 s frame gives 0.025 s, or 40 fps. It runs before the visibility
    // check, so the average is already current when the readout appears.
    deltaTime += (Time::unscaledDeltaTime() - deltaTime) * 0.1f;
    ui::Text* t = label.get();
    if (!t) return;
    const bool on = shown && runRunning(RunOwner::find(run, scene()));
    if (t->enabled() != on) t->setEnabled(on);
    if (!on) return;
    char buf[32];
    format(deltaTime, buf, sizeof buf);
    show(*t, buf);
    const float fps = 1 / std::max(deltaTime, 1e-4f);
    t->color = fps < 10   ? glm::vec4(1, 0.2f, 0.2f, 1)
               : fps < 30 ? glm::vec4(1, 0.9f, 0.2f, 1)
                          : glm::vec4(0.3f, 1, 0.4f, 1);
}

} // namespace hl
