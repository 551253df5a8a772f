#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEvents.h"

namespace hl {

class Player;

// An on-screen control held down with a finger (boost, brake, steer): the press and the release
// each call a handler of the bike.
class ControlButton : public Component, public ui::IPointerDownHandler, public ui::IPointerUpHandler {
public:
    using Handler = void (Player::*)();

    // Authored.
    Handler press = nullptr;
    Handler release = nullptr;

    // Run state.
    bool held = false;
    Ref<Player> player; // looked up when empty

    void onPointerDown(ui::PointerEvent& e) override;
    void onPointerUp(ui::PointerEvent& e) override;
    // A control switched off while held lets go.
    void onDisable() override;

private:
    Player* lookUpPlayer();
};

} // namespace hl
