// An enemy's death and its voice: damage and the death's accounting, stopping and removal, the
// voice lines.
#include "world/Enemy.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "services/Settings.h"
#include "world/EnemySpawnManager.h"
#include "world/LevelManager.h"

namespace hl {

namespace {
// A null effect is skipped, and one without a particle system is only switched on.
void show_and_play(GameObject* fx) {
    if (!fx) return;
    fx->setActive(true);
    if (auto* ps = fx->getComponent<ParticleSystem>()) ps->play();
}

// Stops at zero and holds still once the level is concluded, so late kills change no objective.
void count_down(int& counter, const LevelManager& level) {
    if (counter > 0 && !level.levelConcluded) counter--;
}
} // namespace

void Enemy::takeDamage(float damage, glm::vec3 hitDirection, const std::string& sender, float explosionForce,
                       bool isMissile) {
    // The flag is copied and cleared before the hit is passed on, so one setting covers one call
    // through this overload. The force loses its fraction on the way: 7.9 arrives as 7.
    const bool silent = isSilent;
    isSilent = false;
    takeDamage(damage, hitDirection, sender, silent, int(explosionForce), isMissile);
}

void Enemy::takeDamage(float damage, glm::vec3 hitDirection, const std::string& sender, bool silent,
                       int explosionForce, bool isMissile) {
    currentHealth -= damage;
    // Exactly zero health is already lethal: 10 health less 10 damage goes on below. A wreck still
    // loses health but gets no further effects, push or count.
    if (currentHealth > 0 || immobilized) return;

    // The death's effects and its accounting happen on the first lethal hit only; later hits inside
    // the spawn protection may still stop it once the protection is over.
    const bool first = !deathCounted;
    if (first) {
        deathCounted = true;
        if (!silent) {
            if (isMissile) {
                show_and_play(MissileExplosionParticle.get());
                if (AudioSource* s = MissileExplosionAS.get())
                    if (Settings::soundOn()) s->play();
                // The flames follow half a second later through a pending invoke, which DestroyMe
                // cancels if the enemy leaves the road sooner.
                invoke(&Enemy::spawnRoadFlames, 0.5f);
            } else {
                show_and_play(ExplosionParticle.get());
                if (AudioSource* s = ExplosionAS.get())
                    if (Settings::soundOn()) s->play();
            }
        }
        // The wreck looks burnt.
        for (auto& r : _renderers)
            if (MeshRenderer* m = r.get()) {
                m->color = {0, 0, 0, 1};
                m->disableKeyword(MeshRenderer::kEmissionKeyword);
            }
    }
    // This may refuse while the spawn protection lasts. The enemy then drives on with health at or
    // below zero, so the next hit, however small, gets here again and can stop it.
    DisableMe();
    if (Rigidbody* body = rb.get()) body->addForce(hitDirection * float(explosionForce), ForceMode::Impulse);
    // The report comes after the effects because it lets the manager place the next enemy and
    // takes the position of this one as the new starting point.
    if (first) countDeath(sender);
}

void Enemy::countDeath(const std::string& sender) {
    if (LevelManager* level = LevelManager::Instance(); level && level->currentLevel > 0) {
        // A kill lowers one counter at most: the shockwave's on an exact sender match, the
        // missile's when the mark occurs anywhere in the sender, otherwise the general one. A
        // missile kill therefore does not lower the general counter.
        if (sender == kShockwaveSender) count_down(level->destroySentientByShockwave, *level);
        else if (sender.find(kMissileMark) != std::string::npos) count_down(level->destroySentientByMissile, *level);
        else count_down(level->destroySentient, *level);
    }
    if (EnemySpawnManager* m = EnemySpawnManager::Instance()) m->ReportDeath(transform().position());
}

void Enemy::DisableMe() {
    // The first test makes a second call harmless, as the wreck is already stopped.
    if (immobilized || spawnProtection < kSpawnProtection) return;
    if (AudioSource* s = rantAudioSource.get()) s->stop();
    immobilized = true;
    if (Rigidbody* body = rb.get()) body->setUseGravity(true);
    for (auto& jet : HoverParticles)
        if (jet) jet->setActive(false);
}

// Off the road and back into the manager's pool; impact marks on it let go first.
void Enemy::DestroyMe() {
    // The callback runs while the object is still active. Being inactive is what marks a copy as
    // free for the manager, so the switch-off comes last.
    if (EnemySpawnManager* m = EnemySpawnManager::Instance())
        if (m->bikeLink.removed) m->bikeLink.removed(*this);
    cancelInvoke();
    gameObject().setActive(false);
}

void Enemy::spawnRoadFlames() { show_and_play(roadFlameParticle.get()); }

const std::vector<AudioClipPtr>& Enemy::rantsFor(int language) const {
    // The numbers follow the stored language order, with Mandarin at 2 before Arabic at 3, unlike
    // the order of the fields in the class. Unknown numbers get English.
    switch (language) {
    case 1: return urduRants;
    case 2: return mandarinRants;
    case 3: return arabicRants;
    case 4: return thaiRants;
    default: return englishRants;
    }
}

// One voice line at a time, only while ahead of the bike and still driving.
void Enemy::playRants() {
    Transform* b = bike();
    if (!b || transform().position().z <= b->position().z || rantPlayed || immobilized) return;
    rantPlayed = true;
    // Only whole seconds count: 12.3 and 12.9 both seed with 12 and give the same first draw.
    rantRandom.seed(uint32_t(Time::time()));
    const int language = Settings::rantLanguage();
    const std::vector<AudioClipPtr>* clips = &rantsFor(language);
    if (clips->empty() && language != 0) {
        // The flag is static, so the message appears once for all enemies and languages together.
        static bool told = false;
        if (!told) Log::info("enemy: no voice lines in language %d; the English ones speak", language);
        told = true;
        clips = &englishRants;
    }
    // The silence starts after the clip: a delay of 3 and a clip of 2.5 seconds free the voice
    // after 5.5. Without clips or a source the delay alone is waited, and with sound off the
    // clip's length still counts.
    float wait = rantDelay;
    AudioSource* source = rantAudioSource.get();
    if (!clips->empty() && source) {
        const AudioClipPtr& clip = (*clips)[size_t(rantRandom.range(0, int(clips->size())))];
        source->setClip(clip);
        if (Settings::soundOn()) source->play();
        wait += clip ? clip->length() : 0;
    }
    invoke(&Enemy::playAnotherRant, wait);
}

// Starts no line itself; it only lets the next playRants call through.
void Enemy::playAnotherRant() { rantPlayed = false; }

} // namespace hl
