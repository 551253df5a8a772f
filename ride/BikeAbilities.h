#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "run/Ability.h"

#include <string>
#include <vector>

namespace hl {

class EMP;
class GameObject;
class Mine;
class MineField;
class Missile;
class ParticleSystem;
class Player;
class Transform;

// The five powerups of the bike beside it on its object: what each costs, where it is paid from, and
// what it does. Each use is paid by the run's owner; one that cannot be used costs nothing.
class BikeAbilities : public Component {
public:
    static constexpr float kTimeTravelDistance = 1000;
    static constexpr float kMinesAheadReach = 110; // the first mine field counts this far ahead
    static constexpr float kJumpSeconds = 1;

    // The bike it works on, handed over by game/; the Player on this object when not set.
    mutable Ref<Player> bike;
    // Authored: the templates of the effect objects, made on their first use.
    std::string empBoxTemplate = "EMP Box", empParticleTemplate = "EMP Particles", shieldTemplate = "Shield",
                missileTemplate = "Missile";
    // The effect objects and the scene's mine fields, found once.
    Ref<GameObject> empBoxGO, empParticleGO, shieldGO, missileGO;
    Ref<EMP> emp;
    Ref<Missile> missile;
    std::vector<Ref<ParticleSystem>> empPSs;
    std::vector<Ref<MineField>> mineFields;
    std::vector<Ref<Mine>> mines;
    // Told after every use: the HUD's counts follow it.
    Signal<> abilityUsed;

    void awake() override;

    // Uses left from all three sources, and whether there is one.
    int abilityCount(Ability a) const;
    bool abilityAvailable(Ability a) const { return abilityCount(a) > 0; }
    bool isEnemyUpAhead() const;
    bool areMinesUpAhead();
    float GetCenterPoint() const;
    void Hack();
    void ActivateEMP();
    void timeTravel(float jumpDistance, bool headStart);
    void startTimeTravel() { timeTravel(kTimeTravelDistance, false); }
    void ActivateShield();
    void FireMissile();
    // The jump's end, also when a restart stops it halfway.
    void endTimeTravel();
    // Whether an effect is on now, for the HUD and the dump.
    bool shieldUp() const;
    bool empActive() const;
    bool missileInFlight() const;

private:
    Player* rider() const;
    void consumeAbility(Ability a);
    Routine timeTravelToPosition(Transform& object, glm::vec3 position, float timeToMove);
    std::vector<MineField*> fieldsFound_; // scratch of the mine-field search
};

} // namespace hl
