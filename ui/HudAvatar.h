#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <glm/vec4.hpp>
#include <string>
#include <vector>

namespace hl {

class Garage;

namespace ui {
class Image;
} // namespace ui

// The HUD's portrait of the bike being ridden: its sprite (and accent colour) by bike id, set as
// each run starts.
class HudAvatar : public Component {
public:
    // Handed over by game/.
    Ref<Garage> garage;

    // Authored.
    Ref<ui::Image> avatar;
    std::vector<std::string> avatarSprites; // by bike id
    std::vector<glm::vec4> avatarColors;    // by bike id; the image's own colour when missing

    // The selected bike's portrait; an id without a sprite keeps the one shown.
    void GameplayStarted();
    void show(int HBID);
};

} // namespace hl
