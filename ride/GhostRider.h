#pragma once
#include "engine/core/Component.h"
#include "run/RunOwner.h"
#include "engine/core/Ref.h"
#include "ride/GhostTrack.h"

#include <functional>
#include <string>

namespace hl {

class Player;
struct RunResult;

// The ghost of the best endless run: a translucent bike that rides the path the player's longest
// run took, second by second, beside the bike of the run under way. Every endless run is sampled;
// one that goes further than the best replaces it in the data folder.
class GhostRider : public Component {
public:
    static constexpr const char* kFileName = "BestRunGhost.dat";

    // Authored.
    float sampleSeconds = 0.1f;
    // Builds the translucent model of a bike under `parent` (the scene assembly knows the models).
    std::function<GameObject*(int hoverBikeId, Transform& parent)> makeModel;

    void awake() override;
    void update() override;

    // From the run events: which run this is, and how it ended.
    void runStarting(int level, int hoverBikeId);
    void runEnded(const RunResult& result);

    const GhostTrack& best() const { return best_; }
    size_t samplesRecorded() const { return current_.samples.size(); }
    bool recording() const { return recording_; }
    bool shown() const;

private:
    void loadBest();
    void saveBest();
    void showModel(bool on);
    Player* bike();

    // Run state.
    GhostTrack best_, current_;
    float runTime_ = 0;
    bool recording_ = false;
    // References.
    Ref<Player> bike_;
    Ref<RunOwner> run; // the run's owner, handed over by game/ or looked up
    Ref<GameObject> model_;
    int modelBike_ = -1;
};

} // namespace hl
