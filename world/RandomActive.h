#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hl {

class GameObject;

// A decoration that is there on some copies and not on others: drawn once, when it is made.
class RandomActive : public Component {
public:
    Ref<GameObject> go; // authored

    void awake() override;
};

} // namespace hl
