// The five powerups: what each costs, where it is paid from, and what it does.
#include "ride/BikeAbilities.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/math/MathUtil.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "progression/InGameData.h"
#include "ride/BikePickups.h"
#include "ride/EMP.h"
#include "ride/Missile.h"
#include "ride/Player.h"
#include "ride/Shield.h"
#include "services/CustomAnalytics.h"
#include "world/Collectible.h"
#include "world/Enemy.h"
#include "world/InGameTutorial.h"
#include "world/LevelManager.h"
#include "world/Mine.h"
#include "world/MineField.h"
#include "world/SpawnManager.h"

namespace hl {

namespace {

// The name each ability is told to the analytics by.
const char* label_of(Ability a) {
    // The enum's value is the index, so the labels must stand in the order of the Ability values.
    // An ability added without a label would leave a null pointer in its place.
    static const char* const labels[kAbilityCount] = {"Hacktivist", "EMP", "Time Travel", "Shield", "Missile"};
    return labels[int(a)];
}

// A null enemy counts as off the road, so callers may pass the bike's current enemy unchecked.
bool on_road(const Enemy* e) { return e && e->gameObject().activeInHierarchy() && !e->immobilized; }

// Setting an ability off passes the lesson that asked for it, whether or not it can be used now.
void pass_lesson() {
    if (InGameTutorial* t = InGameTutorial::Instance()) t->passTutorial();
}

} // namespace

// A bike handed over beforehand is kept; the lookup only fills an empty reference.
void BikeAbilities::awake() {
    if (!bike) bike.reset(getComponent<Player>());
}

// A bike taken away is looked up again on this object.
Player* BikeAbilities::rider() const {
    if (!bike) bike.reset(getComponent<Player>());
    return bike.get();
}

// With no bike or no run owner the count is 0, so abilityAvailable refuses and nothing can be
// used.
int BikeAbilities::abilityCount(Ability a) const {
    const Player* p = rider();
    RunOwner* r = p ? p->runOwner() : nullptr;
    return r ? r->usesLeft(a) : 0;
}

// Paid by the run's owner, then told to the analytics and the HUD.
void BikeAbilities::consumeAbility(Ability a) {
    // There is no check here: each caller has to ask abilityAvailable first. The signal goes out
    // last, so a listener that reads the counts sees them after the payment.
    if (Player* p = rider())
        if (RunOwner* r = p->runOwner()) r->pay(a);
    CustomAnalytics::customEvent("Powerup used", Json{{"Powerup", label_of(a)}});
    abilityUsed.emit();
}

// Ahead means a greater z than the bike's; an enemy level with it does not count. A true result
// also proves that rider() and its activeEnemy are not null, which Hack and FireMissile rely on.
bool BikeAbilities::isEnemyUpAhead() const {
    const Player* p = rider();
    const Enemy* e = p ? p->activeEnemy.get() : nullptr;
    return on_road(e) && e->transform().position().z > transform().position().z;
}

// The scene's mine fields are one pool made before the first run, so one search finds them all.
bool BikeAbilities::areMinesUpAhead() {
    // This block also fills `mines`, which stays empty until the first call. A scene without mine
    // fields is searched again on each call, since the empty list is the only sign that no search
    // was made.
    if (mineFields.empty()) {
        fieldsFound_.clear();
        scene().findObjectsOfType(fieldsFound_, true);
        for (MineField* f : fieldsFound_) {
            mineFields.emplace_back(f);
            for (const Ref<Mine>& m : f->mines) mines.push_back(m);
        }
    }
    const float z = transform().position().z;
    for (const Ref<MineField>& ref : mineFields) {
        const MineField* f = ref.get();
        if (!f || !f->gameObject().activeInHierarchy()) continue;
        // With the bike at z 500, a field at 600 is 100 ahead and counts, one at 615 is 115 ahead
        // and does not, and one at 490 is already passed.
        const float ahead = f->transform().position().z - z;
        if (ahead >= 0 && ahead < kMinesAheadReach) return true;
    }
    return false;
}

// Gives the x midway between the two neighbouring lane objects the bike is between, which
// timeTravel uses as its landing line. With lanes at -6, -2, 2 and 6, a bike at -3 gets -4, one at
// 0 gets 0 and one at 5 gets 4. The comparisons need the lanes listed by rising x. If a lane is
// missing, the bike keeps its own x.
float BikeAbilities::GetCenterPoint() const {
    const float x = transform().position().x;
    const Player* p = rider();
    if (!p) return x;
    const std::vector<Ref<GameObject>>& lanes = p->lanes;
    if (lanes.size() < 4 || !lanes[0] || !lanes[1] || !lanes[2] || !lanes[3]) return x;
    const float l0 = lanes[0]->transform().position().x, l1 = lanes[1]->transform().position().x;
    const float l2 = lanes[2]->transform().position().x, l3 = lanes[3]->transform().position().x;
    if (l1 > x) return (l0 + l1) / 2;
    if (x > l2) return (l2 + l3) / 2;
    return (l1 + l2) / 2;
}

// Works in two passes, first on the enemy ahead and then on a mine field within reach, and pays
// once at the end however much was hacked.
void BikeAbilities::Hack() {
    Player* p = rider();
    if (!p || !abilityAvailable(Ability::Hacktivist)) return;
    pass_lesson();
    bool hacked = false;
    Enemy* enemy = p->activeEnemy.get();
    const float hDuration = p->tuning.hDuration;
    // A positive hDuration means that a hack is still running on this enemy, so this pass does not
    // start it again.
    if (isEnemyUpAhead() && enemy->hDuration <= 0) {
        enemy->hDuration = hDuration;
        // Called for its side effect: it makes sure `mines` is filled before the loop. The result
        // does not matter here, as the loop takes the mines of all fields, near or far.
        areMinesUpAhead();
        for (Ref<Mine>& m : mines)
            if (Mine* mine = m.get()) mine->hack();
        hacked = true;
    }
    // A field within reach is enough to use the hack without an enemy ahead. Mines already hacked
    // are passed over, so they alone do not cost a use.
    if (areMinesUpAhead())
        for (Ref<Mine>& m : mines) {
            Mine* mine = m.get();
            if (!mine || mine->isHacked) continue;
            mine->hack();
            if (on_road(enemy)) enemy->hDuration = hDuration;
            hacked = true;
        }
    // Leaving here keeps the use unspent when neither pass found anything to hack.
    if (!hacked) return;
    p->countObjective(&LevelManager::hackOnSentient);
    p->countObjective(&LevelManager::hackOnMine);
    consumeAbility(Ability::Hacktivist);
}

void BikeAbilities::ActivateEMP() {
    pass_lesson();
    // The box and its particles are made once and kept. If the box has no EMP, empBoxGO stays
    // empty and the next call tries again; missing particles only cost the visual effect.
    if (!empBoxGO) {
        GameObject* particles = scene().instantiate(empParticleTemplate);
        GameObject* box = scene().instantiate(empBoxTemplate);
        EMP* wave = box ? box->getComponent<EMP>() : nullptr;
        if (!wave) {
            Log::error("Player: the shockwave template \"%s\" has no EMP", empBoxTemplate.c_str());
            return;
        }
        empBoxGO.reset(box);
        emp.reset(wave);
        wave->player.reset(rider());
        if (particles) {
            empParticleGO.reset(particles);
            std::vector<ParticleSystem*> found;
            particles->getComponentsInChildren(found, true);
            for (ParticleSystem* ps : found) empPSs.emplace_back(ps);
        }
    }
    EMP* wave = emp.get();
    // A wave still running refuses a second one before anything is paid.
    if (!wave || wave->isActivated || !abilityAvailable(Ability::Emp)) return;
    consumeAbility(Ability::Emp);
    if (GameObject* fx = empParticleGO.get()) {
        fx->transform().setPosition(transform().position() + transform().forward() * 2.0f);
        for (Ref<ParticleSystem>& ps : empPSs)
            if (ParticleSystem* p = ps.get()) p->play();
    }
    wave->ActivateEMP();
}

// A head start is free: it skips the availability check, the objective and the payment. Everything
// switched here for the jump is switched back by endTimeTravel.
void BikeAbilities::timeTravel(float jumpDistance, bool headStart) {
    pass_lesson();
    Player* p = rider();
    // A second jump during the first would pay again and start a second routine moving the same
    // bike.
    if (!p || p->timeTravelling) return;
    p->isHeadStart = headStart;
    if (!headStart) {
        if (!abilityAvailable(Ability::TimeTravel)) return;
        p->countObjective(&LevelManager::travelTime);
        consumeAbility(Ability::TimeTravel);
    }
    if (AudioSource* s = p->ttAudioSource.get())
        if (Player::soundOn()) s->play();
    if (p->lookUpBody()) {
        glm::vec3 v = p->rb->velocity();
        v.x = 0;
        p->rb->setVelocity(v);
    }
    p->timeTravelling = true;

    // The fuel can and the later ones keep their lead over the bike.
    if (BikePickups* pickups = p->pickups(); pickups && pickups->findFuelCollectible()) {
        // A can 200 ahead of the bike is moved by the jump distance too, so it is 200 ahead again
        // after a normal jump.
        Transform& can = pickups->fuelCollectible->transform();
        can.setPosition(can.position() + glm::vec3(0, 0, jumpDistance));
    }
    if (SpawnManager* fuel = p->fuelSpawnManager.get()) fuel->addPushToFuelCollectible(int(jumpDistance));

    p->turnDirection = 0;
    p->DisableEnemy(true);
    if (GameObject* light = p->lightJump.get()) light->setActive(true);
    // The collider stays off for the whole jump, so endTimeTravel has to run however the jump
    // ends.
    if (BoxCollider* box = p->boxCollider.get()) box->setEnabled(false);

    const glm::vec3 at = transform().position();
    // A normal jump of 1000 from z 500 ends at 1500. The height is kept, and x moves to the centre
    // found by GetCenterPoint.
    p->targetJumpDistance = at.z + jumpDistance;
    const glm::vec3 target{GetCenterPoint(), at.y, headStart ? jumpDistance : p->targetJumpDistance};
    // A routine of the run, so that a restart stops it with the run's others.
    p->startRunRoutine(timeTravelToPosition(transform(), target, kJumpSeconds));
}

// The target is taken by value because the routine outlives the call that started it, where the
// vector is a local. The transform is held by reference and must exist until the routine ends.
Routine BikeAbilities::timeTravelToPosition(Transform& object, glm::vec3 position, float timeToMove) {
    const glm::vec3 start = object.position();
    float t = 0;
    do {
        // Progress is a share of the whole move: at 0.02 seconds a frame and a 1 second jump, each
        // frame adds 0.02. A time of 0 or less adds 1 at once, so the move is done in a single
        // step without a division by zero.
        t += timeToMove > 0 ? Time::deltaTime() / timeToMove : 1;
        object.setPosition(lerp(start, position, t));
        co_await nextFrame();
    } while (t < 1);
    endTimeTravel();
}

// It only sets end values, so calling it when no jump is running does not depend on how far one
// got.
void BikeAbilities::endTimeTravel() {
    Player* p = rider();
    if (!p) return;
    if (GameObject* light = p->lightJump.get()) light->setActive(false);
    p->isHeadStart = false;
    p->timeTravelling = false;
    if (BoxCollider* box = p->boxCollider.get()) box->setEnabled(true);
}

void BikeAbilities::ActivateShield() {
    pass_lesson();
    Player* p = rider();
    if (!p) return;
    // The Shield is stored on the bike rather than here, so shieldUp and the check below read it
    // from there.
    if (!shieldGO) {
        GameObject* go = scene().instantiate(shieldTemplate);
        Shield* s = go ? go->getComponent<Shield>() : nullptr;
        if (!s) {
            Log::error("Player: the shield template \"%s\" has no Shield", shieldTemplate.c_str());
            return;
        }
        shieldGO.reset(go);
        p->shield.reset(s); // the bike takes its hits through it
        s->player.reset(p);
    }
    Shield* s = p->shield.get();
    // All conditions are tested before the payment, so a shield already up, or no enemy ahead,
    // costs nothing.
    if (!s || s->isActivated || !isEnemyUpAhead() || !abilityAvailable(Ability::Shield)) return;
    p->countObjective(&LevelManager::shield);
    consumeAbility(Ability::Shield);
    s->ActivateShield();
}

void BikeAbilities::FireMissile() {
    pass_lesson();
    // Tested before the missile is made, so without a target nothing is created or paid. It also
    // proves that rider() is not null for its use below.
    if (!isEnemyUpAhead()) return;
    if (!missileGO) {
        GameObject* go = scene().instantiate(missileTemplate);
        Missile* m = go ? go->getComponent<Missile>() : nullptr;
        if (!m) {
            Log::error("Player: the missile template \"%s\" has no Missile", missileTemplate.c_str());
            return;
        }
        missileGO.reset(go);
        missile.reset(m);
    }
    Missile* m = missile.get();
    if (!m || m->isActivated || !abilityAvailable(Ability::Missile)) return;
    consumeAbility(Ability::Missile);
    // The enemy that passed the check above, not whichever the scene lists first.
    m->enemy = rider()->activeEnemy;
    m->FireMissile();
}

bool BikeAbilities::shieldUp() const {
    const Player* p = rider();
    return p && p->shield && p->shield->isActivated;
}
bool BikeAbilities::empActive() const { return emp && emp->isActivated; }
bool BikeAbilities::missileInFlight() const { return missile && missile->isActivated; }

} // namespace hl
