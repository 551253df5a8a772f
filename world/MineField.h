#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

namespace hl {

class Mine;

// A block of mines across the lanes, in rows. Each placement draws again which mines are out
// (about half), then keeps a way through that a rider can take: every row leaves a lane open, and
// each row after the first leaves one open beside (or in line with) an open lane of the row before.
class MineField : public Component {
public:
    static constexpr int kMaxMines = 64; // a larger field is drawn without the way kept

    std::vector<Ref<Mine>> mines; // authored

    void onEnable() override;

private:
    void keepAWayThrough();
};

} // namespace hl
