#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

namespace hl {

class GameObject;

// A group of diamonds placed as one: a horizontal pack lays one diamond in each lane, left to
// right. Every placement brings back the diamonds picked up before.
class DiamondPack : public Component {
public:
    // Authored.
    std::vector<Ref<GameObject>> diamondGroup;
    bool isArrangementHorizontal = true;

    void onEnable() override;

private:
    // The lanes' x, read once: the lanes never move sideways, and reading them allocates.
    std::vector<float> laneX_;
    bool lanesRead_ = false;
    bool warned_ = false;
};

} // namespace hl
