#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

namespace hl {

class Mine;

// A block of mines across the lanes. Each placement draws again which mines are out (about half).
class MineField : public Component {
public:
    std::vector<Ref<Mine>> mines; // authored

    void onEnable() override;
};

} // namespace hl
