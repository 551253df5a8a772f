#pragma once
#include "bench/HeadlessGame.h"
#include "engine/input/Input.h"
#include "ride/Player.h"

#include <string>
#include <vector>

namespace hl::bench {

// The hands of the full-load script, frame by frame: health, armour and fuel kept full, the gun
// held two seconds in three (aimed up the road), the boost four seconds in ten, a lane change each
// 2.5 s, and now and then a car, a mine field and a fuel can spawned ahead as a script does.
struct FullLoadRider {
    HeadlessGame& game;
    Player* bike = nullptr;
    long frame = 0;
    bool fire = true;
    // Built once: the script's own spawn must not be what allocates.
    const std::vector<std::string> spawnCar{"LTV", "2", "60"}, spawnField{"MineField", "0", "90"},
        spawnFuel{"FuelTank", "3", "50"};

    FullLoadRider(HeadlessGame& g, bool fireGun) : game(g), fire(fireGun) {
        game.beforeFrame = [this] { press(); };
    }
    ~FullLoadRider() { game.beforeFrame = nullptr; }

    void press() {
        if (!bike) return;
        bike->currentHealth = bike->health;
        bike->currentArmorHealth = bike->armorHealth;
        bike->currentFuel = bike->fuel;
        const long f = frame++;
        if (fire) Input::feedMouseButton(0, f % 180 < 120); // two seconds in three
        const long boost = f % 600, steer = f % 300;        // boost 4 s in 10; a lane change each 2.5 s
        if (boost == 0) Input::feedKey("LeftShift", true);
        if (boost == 240) Input::feedKey("LeftShift", false);
        if (steer == 0) Input::feedKey("A", true);
        if (steer == 20) Input::feedKey("A", false);
        if (steer == 150) Input::feedKey("D", true);
        if (steer == 170) Input::feedKey("D", false);
        if (!fire) return;
        if (f % 600 == 100) HeadlessGame::command("spawn", spawnCar);
        if (f % 1200 == 400) HeadlessGame::command("spawn", spawnField);
        if (f % 1200 == 1000) HeadlessGame::command("spawn", spawnFuel);
    }

    std::string start(int warmUpFrames) {
        if (std::string e = game.startRun(); !e.empty()) return e;
        bike = game.scene.findObjectOfType<Player>();
        if (!bike) return "no bike in the scene";
        Input::feedMouseMove({float(game.render.width()) / 2, float(game.render.height()) * 0.6f});
        for (int i = 0; i < warmUpFrames; i++) game.frame();
        return HeadlessGame::screen() == "Gameplay" ? "" : "the run ended during the warm-up";
    }
};

} // namespace hl::bench
