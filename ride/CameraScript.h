#pragma once
#include "engine/core/Component.h"
#include "engine/core/GlobalInstance.h"
#include "run/RunOwner.h"
#include "engine/core/Ref.h"
#include "ride/CameraTuning.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace hl {

class Camera;
class GameObject;
class Player;

// The one game camera: a fixed pose over the garage in the menus, a start pose beside the bike at
// run start, then a follow from behind at a fixed height, shaking while the gun fires or the bike
// boosts.
class CameraScript : public Component, public GlobalInstance<CameraScript, "CameraScript"> {
public:
    static constexpr float kStartDelay = 1.5f;        // seconds of the start pose
    static constexpr float kCreepSpeed = 3;           // units per second forward during it
    static constexpr float kMenuFieldOfView = 50;

    // Authored.
    CameraTuning tuning;         // from assets/tuning/ride.json; assign it with setTuning
    Ref<GameObject> tpsCam;      // follow anchor behind the bike: the camera takes its z
    bool gameover = false;       // keep only the field-of-view easing

    // Run state.
    float targetFieldOfView = tuning.targetFieldOfView; // eased towards; the follow sets it
    float boostShakeAmount = tuning.boostShakeAmount;   // set by the bike while boosting
    glm::vec3 targetPosition{0, 0, 50};
    float timeSinceLevelLoad = 0; // scene clock at run start
    bool gunShake = false, boostShake = false;
    glm::vec3 garagePosition{0};
    glm::quat garageRotation{1, 0, 0, 0};

    // References.
    Ref<Player> player;
    Ref<RunOwner> run; // the run's owner, handed over by game/ or looked up
    Ref<Camera> cam;

    void awake() override;
    void lateUpdate() override;
    void onDestroy() override;

    // The tuning, and the run state that starts from it.
    void setTuning(const CameraTuning& t);
    void toGarage();
    void GameplayStarted();

private:
    Camera* lookUpCamera();
};

} // namespace hl
